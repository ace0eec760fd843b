#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"
#include "planning/print/ImprimirPlanoSemanalPDF.h"
#include "support/Fixture.h"
#include "support/PdfChecks.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

namespace Col = planosemanal::Coluna;
using ImprimirPlanoSemanalPDF::Resultado;

// A list measured in characters.
double porCaracteres(const QString &t)
{
    return double(t.size());
}

// A snapshot in the board's 53 columns: the titles row and `tarefas` activities from row 2.
planosemanal::FotografiaPlanoSemanal pdfPlano(const QString &obra, const QStringList &tarefas, int semanas = 5, int linhas = 26)
{
    planosemanal::FotografiaPlanoSemanal f;
    f.obra = obra;
    f.semanas = semanas;
    f.segunda = QDate(2025, 3, 10);
    f.cabecalho = QStringLiteral("PLANO %1 SEMANAS (PTn)").arg(semanas);
    f.linhas.assign(std::size_t(linhas), planosemanal::FotografiaPlanoSemanal::Linha{});
    f.linhas[1][Col::Tarefa] = QStringLiteral("Atividade");
    f.linhas[1][Col::Requisitos] = QStringLiteral("Requisitos Obs.");
    for (int k = 1; k <= 8; ++k)
        f.linhas[1][std::size_t(Col::terco(k, 1))] = QStringLiteral("%1/03 %2/03").arg(10 + k).arg(14 + k);
    for (int i = 0; i < tarefas.size(); ++i) {
        f.linhas[std::size_t(i + 2)][Col::Tarefa] = tarefas[i];
        f.linhas[std::size_t(i + 2)][std::size_t(Col::terco(1, 2))] = QString(QChar(220));
        f.linhas[std::size_t(i + 2)][Col::Requisitos] = QStringLiteral("Req %1").arg(i + 1);
    }
    return f;
}

// A firm's control folder with its configuration and cost-control databases, the planning folder
// beside it.
class WeeklyPlanPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        antesControlo = PastaControlo;
        antesEmpresa = NomeEmpresaActiva;
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        QDir().mkpath(planeamento());
        BaseConfiguracao::CriaFicheiro(BaseConfiguracao::CaminhoFicheiro(PastaControlo));
        defineParametro(planeamento());
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    void TearDown() override
    {
        PastaControlo = antesControlo;
        NomeEmpresaActiva = antesEmpresa;
    }

    QString planeamento() const { return pasta.path(QStringLiteral("planeamento")); }
    void defineParametro(const db::Value &valor)
    {
        db::Database base = db::Database::open(BaseConfiguracao::CaminhoFicheiro(PastaControlo));
        if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM configur")).toLong() == 0)
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO configur (pastaplaneamento) VALUES (?)"), {valor});
        else
            base.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET pastaplaneamento = ?"), {valor});
    }
    void atraso(const QString &obra, const QString &compras, const db::Value &preparacoes = {})
    {
        BaseControlo::Abre(PastaControlo)
            .execute(fixtureDoor(), QStringLiteral("INSERT INTO registosatrasos (Obra, nomedecomprasatrasadas, nomedepreparacoesatrasadas) "
                                    "VALUES (?, ?, ?)"),
                     {obra, compras, preparacoes});
    }
    static QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempDir pasta;
    QString antesControlo, antesEmpresa;
};

TEST_F(WeeklyPlanPdfTest, NamesTheFileAfterTheSiteCodeWithoutBlanksAndRefusesCodesThatAreNotFileNames)
{
    const QStringList tarefas{QStringLiteral("Betonagem")};
    EXPECT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, pdfPlano(QStringLiteral("OBRA 12 A"), tarefas), QStringLiteral("Eng. Silva")),
              Resultado::Escrito);
    const QString ficheiro = QDir(planeamento()).filePath(QStringLiteral("OBRA12A.pdf"));
    ASSERT_TRUE(QFile::exists(ficheiro));
    EXPECT_TRUE(pdfcheck::isValid(ficheiro));
    const QString texto = pdfcheck::text(ficheiro);
    for (const char *esperado : {"OBRA 12 A", "Eng. Silva", "Betonagem", "Atividade", "11/03", "Req 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    for (const char *codigo : {"../fora", "A/B", "C:\\x", ".oculto", "A\tB"}) {
        SCOPED_TRACE(codigo);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("não pode dar nome a um ficheiro"));
        EXPECT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, pdfPlano(QString::fromLatin1(codigo), tarefas), {}),
                  Resultado::CodigoInvalido);
    }
    EXPECT_EQ(QDir(planeamento()).entryList(QDir::Files), QStringList{QStringLiteral("OBRA12A.pdf")});
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(WeeklyPlanPdfTest, WritesNothingAndSaysNothingWithoutAFolderOrAnActivity)
{
    const auto nada = [this] { return QDir(planeamento()).entryList(QDir::Files).isEmpty(); };
    // Activities only in other columns, or below the grid's data rows, are no activity.
    planosemanal::FotografiaPlanoSemanal semActividade = pdfPlano(QStringLiteral("A1"), {});
    semActividade.linhas[3][Col::Requisitos] = QStringLiteral("só requisitos");
    EXPECT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, semActividade, {}), Resultado::SemActividade);
    for (const db::Value &valor : {db::Value(QStringLiteral("   ")), db::Value()}) {
        defineParametro(valor);
        EXPECT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, pdfPlano(QStringLiteral("A1"), {QStringLiteral("x")}), {}),
                  Resultado::SemPasta);
    }
    EXPECT_TRUE(nada());
}

TEST_F(WeeklyPlanPdfTest, AMissingFolderIsTheWritersToTell)
{
    defineParametro(pasta.path(QStringLiteral("naoexiste")));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("naoexiste"));
    EXPECT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, pdfPlano(QStringLiteral("A1"), {QStringLiteral("x")}), {}),
              Resultado::Falhou);
}

TEST_F(WeeklyPlanPdfTest, EightWeeksWidenTheTableTo582PointsAndTheListsGoUnderTheBox)
{
    // 300 characters, label included, with ";" at 100, 190 and 260.
    const QString rotulo = QStringLiteral("Compras em atraso: ");
    QString lista = QString(300 - rotulo.size(), QLatin1Char('a'));
    for (int p : {100, 190, 260})
        lista[p - 1 - rotulo.size()] = QLatin1Char(';');
    lista.replace(0, 3, QStringLiteral("AAA"));
    lista.replace(100 - rotulo.size(), 3, QStringLiteral("BBB"));
    lista.replace(190 - rotulo.size(), 3, QStringLiteral("CCC"));
    atraso(QStringLiteral("B2"), QStringLiteral("antiga"));
    atraso(QStringLiteral("A1"), QStringLiteral("antiga"));
    atraso(QStringLiteral("A1"), lista, QStringLiteral("Cofragem"));

    ASSERT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, pdfPlano(QStringLiteral("A1"), {QStringLiteral("Betonagem")}, 8), {}),
              Resultado::Escrito);
    const QString ficheiro = QDir(planeamento()).filePath(QStringLiteral("A1.pdf"));
    EXPECT_TRUE(pdfcheck::isValid(ficheiro));
    const QByteArray bytes = conteudo(ficheiro);
    // The table runs from 42 pt to 582.4 pt; eight weeks' titles are all there.
    EXPECT_TRUE(bytes.contains("582.40 ")) << "right rule";
    EXPECT_TRUE(bytes.contains("42.00 ")) << "left rule";
    const QString texto = pdfcheck::text(ficheiro);
    EXPECT_TRUE(texto.contains(QStringLiteral("18/03"))) << "week 8's title";

    // Three pieces cut at the ";" signs, a blank line, then the preparations; the older rows and
    // the other site's are not read.
    const QStringList partes = ImprimirPlanoSemanalPDF::PartesLista(rotulo + lista, 139, porCaracteres);
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[0].size(), 100);
    EXPECT_EQ(partes[1].size(), 90);
    EXPECT_EQ(partes[2].size(), 110);
    QList<double> ys;
    for (const QString &parte : partes) {
        const QRegularExpression re(QStringLiteral("([0-9.]+) ([0-9.]+) Td\\s+\\S+ \\S+ Tf\\s+\\(") + QRegularExpression::escape(parte) + QStringLiteral("\\) Tj"));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(bytes));
        ASSERT_TRUE(m.hasMatch()) << parte.left(10).toStdString();
        ys << m.captured(2).toDouble();
    }
    const QRegularExpressionMatch prep =
        QRegularExpression(QStringLiteral("([0-9.]+) ([0-9.]+) Td\\s+\\S+ \\S+ Tf\\s+\\(Prepara\\S* em atraso: Cofragem\\) Tj")).match(QString::fromLatin1(bytes));
    ASSERT_TRUE(prep.hasMatch());
    EXPECT_NEAR(ys[0] - ys[1], 10, 0.01);
    EXPECT_NEAR(ys[1] - ys[2], 10, 0.01);
    EXPECT_NEAR(ys[2] - prep.captured(2).toDouble(), 20, 0.01) << "a blank line before the preparations";
    EXPECT_FALSE(texto.contains(QStringLiteral("antiga")));
}

TEST_F(WeeklyPlanPdfTest, ListsWithoutSemicolonsAreCutSoNothingIsLost)
{
    const QString semCorte = QString(300, QLatin1Char('x'));
    EXPECT_EQ(ImprimirPlanoSemanalPDF::PartesLista(semCorte, 139, porCaracteres).join(QString()), semCorte);
    EXPECT_EQ(ImprimirPlanoSemanalPDF::PartesLista(semCorte, 139, porCaracteres).size(), 3);
    EXPECT_EQ(ImprimirPlanoSemanalPDF::PartesLista(QStringLiteral("curta"), 139, porCaracteres), QStringList{QStringLiteral("curta")});
    // A character wider than the line still goes on a line of its own.
    EXPECT_EQ(ImprimirPlanoSemanalPDF::PartesLista(QStringLiteral("abc"), 0.5, porCaracteres), (QStringList{"a", "b", "c"}));
}

TEST_F(WeeklyPlanPdfTest, ListsOfCapitalsAndDigitsAreCutByTheirWidthInsideTheBox)
{
    // Pieces of 118 characters between the ";", as wide as capitals and digits make them.
    QString lista;
    for (int i = 0; i < 4; ++i)
        lista += QStringLiteral("BETONAGEM DA LAJE %1 COM BOMBA E VIBRADOR 0123456789 ").arg(i).repeated(3).left(117) + QLatin1Char(';');
    atraso(QStringLiteral("A1"), lista);
    ASSERT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, pdfPlano(QStringLiteral("A1"), {QStringLiteral("Betonagem")}), {}),
              Resultado::Escrito);
    const QString ficheiro = QDir(planeamento()).filePath(QStringLiteral("A1.pdf"));
    ASSERT_TRUE(pdfcheck::isValid(ficheiro));
    // The box's right rule is at 560 pt for five weeks.
    for (const pdfcheck::Word &w : pdfcheck::words(ficheiro))
        EXPECT_LE(w.xMax, 560.0) << w.text.toStdString();
    QString lido = pdfcheck::text(ficheiro);
    lido.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(lido.contains(QString(lista).remove(QLatin1Char(' ')))) << "nothing of the list is lost";
}

// The wrap was measured in a narrow face and written in the writer's own: a 60-character
// activity ran under the first week's mark, and a two-line requirement reached into the next row,
// past the table's right rule, and lost its tail. Read back, each text keeps to its cell and row.
TEST_F(WeeklyPlanPdfTest, TextsKeepToTheirCellAndRowInTheFaceTheyAreWrittenIn)
{
    const QString actividade = QStringLiteral("Betonagem da laje do piso dois com bomba e cura húmida longa");
    ASSERT_EQ(actividade.size(), 60);
    planosemanal::FotografiaPlanoSemanal plano =
        pdfPlano(QStringLiteral("A1"), {actividade, QStringLiteral("Cofragem"), QStringLiteral("Armaduras")});
    const QString requisito = QStringLiteral("Grua disponível, betão C30/37 encomendado, bomba marcada e equipa de cura");
    plano.linhas[3][Col::Requisitos] = requisito;
    ASSERT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, plano, {}), Resultado::Escrito);
    const QString ficheiro = QDir(planeamento()).filePath(QStringLiteral("A1.pdf"));
    ASSERT_TRUE(pdfcheck::isValid(ficheiro));
    const QList<pdfcheck::Word> palavras = pdfcheck::words(ficheiro);
    const auto linhaDe = [&](const QString &palavra) {
        for (const pdfcheck::Word &w : palavras)
            if (w.text == palavra)
                return w;
        ADD_FAILURE() << palavra.toStdString();
        return pdfcheck::Word{};
    };
    // The activity's row: its mark stands right of every word of the activity.
    const pdfcheck::Word primeira = linhaDe(QStringLiteral("Betonagem"));
    double marca = 1e9, fimActividade = 0;
    for (const pdfcheck::Word &w : palavras) {
        if (w.text == QString(QChar(220)) && std::abs(w.yMax - primeira.yMax) < 8)
            marca = std::min(marca, w.xMin);
        if (w.yMin >= primeira.yMin - 8 && w.yMax <= primeira.yMax + 14 && w.xMax < 300 && w.text != QString(QChar(220)))
            fimActividade = std::max(fimActividade, w.xMax);
    }
    EXPECT_LT(fimActividade, marca);
    // The requirement on its lines, whole, inside the right rule at 560 pt and above the next row.
    QString lido;
    double fundo = 0;
    const pdfcheck::Word grua = linhaDe(QStringLiteral("Grua"));
    const double seguinte = linhaDe(QStringLiteral("Armaduras")).yMin;
    for (const pdfcheck::Word &w : palavras) {
        if (w.page != 1 || w.xMin < grua.xMin - 1 || w.yMin < grua.yMin - 1 || w.yMin >= seguinte - 1)
            continue;
        lido += w.text;
        fundo = std::max(fundo, w.yMax);
        EXPECT_LE(w.xMax, 560.0) << w.text.toStdString();
    }
    EXPECT_EQ(lido, QString(requisito).remove(QLatin1Char(' ')));
    // The next row starts below the requirement's last line, its rule between them.
    EXPECT_GT(seguinte, fundo);
}

// The rows were placed by one measure of a line and their texts by the writer's own: every row's
// rule ran through the bottom of its texts, the title and the headings were crossed, a requirement
// on three lines had rules through its second and third, and an activity in 8 points sat inside
// the row above. Read back from the rendered page, no rule runs through any text.
TEST_F(WeeklyPlanPdfTest, NoRuleRunsThroughATitleAHeadingOrAnyLineOfARow)
{
    // A firm's name wider than its box.
    NomeEmpresaActiva = QStringLiteral("Construções Exemplo, Lda");
    planosemanal::FotografiaPlanoSemanal plano =
        pdfPlano(QStringLiteral("A1"), {QStringLiteral("Betonagem"), QStringLiteral("Betonagem da laje do piso dois com bomba e cura húmida longa"),
                                        QStringLiteral("Armaduras"), QStringLiteral("Impermeabilização")});
    plano.linhas[4][Col::Requisitos] = QStringLiteral("Grua disponível, betão C30/37 encomendado, bomba marcada e equipa de cura");
    atraso(QStringLiteral("A1"), QStringLiteral("Aço A500; Cimento; Madeira"));
    ASSERT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, plano, QStringLiteral("Eng. Silva")), Resultado::Escrito);
    const QString ficheiro = QDir(planeamento()).filePath(QStringLiteral("A1.pdf"));
    ASSERT_TRUE(pdfcheck::isValid(ficheiro));
    const QList<pdfcheck::Word> palavras = pdfcheck::words(ficheiro);
    const QList<pdfcheck::Rule> regras = pdfcheck::rules(ficheiro);
    // The table's rules are all there to be crossed: every row's, and the header's.
    EXPECT_GE(std::count_if(regras.begin(), regras.end(), [](const pdfcheck::Rule &r) { return r.horizontal; }), 9);
    const QString texto = pdfcheck::text(ficheiro);
    for (const char *esperado : {"PLANO 5 SEMANAS (PTn)", "Construções Exemplo", "Atividade", "equipa de cura", "longa", "Madeira"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    const QStringList riscadas = pdfcheck::struckWords(palavras, regras);
    EXPECT_TRUE(riscadas.isEmpty()) << riscadas.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WeeklyPlanPdfTest, LongPlansGoOnUnderARepeatedHeaderAndLongListsOnANewPage)
{
    QStringList tarefas;
    for (int i = 1; i <= 150; ++i)
        tarefas << QStringLiteral("Tarefa %1").arg(i);
    QString lista;
    for (int i = 0; i < 400; ++i)
        lista += QStringLiteral("Compra %1; ").arg(i);
    atraso(QStringLiteral("A1"), lista);
    RecordingSurface medida;
    ASSERT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, pdfPlano(QStringLiteral("A1"), tarefas, 5, 152), {}, &medida),
              Resultado::Escrito);
    const QString ficheiro = QDir(planeamento()).filePath(QStringLiteral("A1.pdf"));
    EXPECT_TRUE(pdfcheck::isValid(ficheiro));
    const QString texto = pdfcheck::text(ficheiro);
    for (const char *esperado : {"Tarefa 1", "Tarefa 150", "Compra 0;", "Compra 399;"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado;
    const int paginas = pdfcheck::info(ficheiro).value(QStringLiteral("Pages")).toInt();
    EXPECT_GE(paginas, 3);
    EXPECT_EQ(texto.count(QStringLiteral("PLANO 5 SEMANAS")), paginas) << "a header on every page";
    EXPECT_EQ(texto.count(QStringLiteral("Atividade")), 1) << "the titles row on the first page only";
}

// On an 8-week board a word longer than the activity column is broken where the column ends: the
// wrap measured the column from where the text was asked for, the writer set it a point further
// right, and the piece ended past the column's rule. Read back, no piece of any length reaches it.
TEST_F(WeeklyPlanPdfTest, AWordBrokenInTheActivityColumnEndsBeforeItsRule)
{
    const QString palavra = QStringLiteral("Impermeabilizaçãodacoberturaedosterraçosacessíveisdopisodoisedacasadasmáquinas");
    QStringList actividades;
    // The word from each of its letters on: pieces of every width the column breaks it into.
    for (int k = 0; k < 20; ++k)
        actividades << QString(palavra.mid(k) + palavra.left(k)).left(60);
    ASSERT_EQ(ImprimirPlanoSemanalPDF::Imprimir(nullptr, pdfPlano(QStringLiteral("A1"), actividades, 8), {}), Resultado::Escrito);
    const QString ficheiro = QDir(planeamento()).filePath(QStringLiteral("A1.pdf"));
    const QList<pdfcheck::Rule> regras = pdfcheck::rules(ficheiro);
    int pedacos = 0;
    for (const pdfcheck::Word &w : pdfcheck::words(ficheiro)) {
        if (!QString(palavra + palavra).contains(w.text))
            continue;
        ++pedacos;
        for (const pdfcheck::Rule &r : regras)
            EXPECT_FALSE(!r.horizontal && pdfcheck::strikes(r, w, 0.05))
                << w.text.toStdString() << " (" << w.xMin << ".." << w.xMax << ") reaches the rule at " << r.at;
    }
    EXPECT_GT(pedacos, actividades.size());
}

} // namespace
