#include "budget/bc3/ExportacaoBc3.h"
#include "budget/bc3/FixtureBc3.h"
#include "budget/bc3/ImportacaoBc3.h"
#include "budget/bc3/LeitorBc3.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/ResumoCapitulos.h"
#include "budget/engine/MargensOrcamento.h"
#include "budget/engine/MedicoesArtigo.h"
#include "budget/engine/MotorPrecos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "storage/PropriedadesOrcamento.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

namespace {

Bc3::Ficheiro le(const QByteArray &bytes)
{
    Bc3::Leitura r = Bc3::Le(bytes);
    EXPECT_TRUE(r.ficheiro) << r.erro.toStdString();
    return r.ficheiro ? *r.ficheiro : Bc3::Ficheiro{};
}

class ImportacaoBc3Test : public ::testing::Test
{
protected:
    FixtureOrcamento m_fixture;
    QString m_caminho = m_fixture.pasta(QStringLiteral("Importado.bvx"));

    ImportacaoBc3::Resultado importa(const QByteArray &bytes, bool mantemFicheiro = false)
    {
        return ImportacaoBc3::ImportaOrcamento(le(bytes), m_caminho, m_fixture.caminhoBaseDados(),
                                               [=](const std::vector<ImportacaoBc3::Diferenca> &) { return mantemFicheiro; });
    }
};

TEST_F(ImportacaoBc3Test, EveryRecordBecomesItsPartOfANewBudget)
{
    const ImportacaoBc3::Resultado r = importa(kCompleto);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.capitulos, 1);
    EXPECT_EQ(r.artigos, 1);
    EXPECT_EQ(r.recursos, 3);
    EXPECT_EQ(r.medicoes, 3);
    db::Database o = db::Database::open(m_caminho);
    EXPECT_EQ(PropriedadesOrcamento::Ler(o, PropriedadesOrcamento::LinhaObra).toText(), QStringLiteral("The works"));
    db::Recordset rs = o.openRecordset(QStringLiteral("SELECT ID, Art, Descricao, Unidade, Quantidade, Capitulo, Bold, PrecoDirecto "
                                                      "FROM Artigos ORDER BY Ordem"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(1).toText(), QStringLiteral("CAP1"));
    EXPECT_EQ(rs.value(2).toText(), QStringLiteral("Walls"));
    EXPECT_TRUE(rs.value(6).toBool());
    EXPECT_EQ(rs.value(5).toLong(), 0);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    const qint64 artigo = rs.value(0).toLong();
    EXPECT_EQ(rs.value(1).toText(), QStringLiteral("M01"));
    EXPECT_EQ(rs.value(2).toText(), QStringLiteral("Brick wall, \u00e9 la main\nsecond line"));
    EXPECT_EQ(rs.value(3).toText(), QStringLiteral("m2"));
    EXPECT_DOUBLE_EQ(rs.value(4).toDouble(), 10);
    EXPECT_EQ(rs.value(5).toLong(), 1);
    EXPECT_FALSE(rs.value(6).toBool());
    EXPECT_TRUE(rs.value(7).isNull());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // The composition: 0.5 h of labour, 20 bricks and 2 % of what precedes.
    MotorPrecos motor(o, TabelasOrcamento::Conjunto::Base);
    const auto linhas = motor.LinhasArtigo(artigo);
    ASSERT_EQ(linhas.size(), 3u);
    std::map<int, double> porTipo;
    for (const auto &l : linhas)
        porTipo[l.tipo] += l.quantidade * l.preco;
    EXPECT_NEAR(porTipo[1], 7.5 * EscudosPorEuro, 1e-6);
    EXPECT_NEAR(porTipo[0], (4 + 0.23) * EscudosPorEuro, 1e-6);
    EXPECT_NEAR(motor.CustoArtigo(artigo, db::Value()), 11.73 * EscudosPorEuro, 1e-6);
    const auto medicoes = MedicoesArtigo::Le(o, artigo);
    ASSERT_EQ(medicoes.size(), 3u);
    EXPECT_EQ(medicoes[0].local, QStringLiteral("Front"));
    EXPECT_DOUBLE_EQ(medicoes[0].np, 2);
    EXPECT_DOUBLE_EQ(medicoes[0].comprimento, 2.5);
    EXPECT_DOUBLE_EQ(medicoes[1].altura, 0);
    EXPECT_DOUBLE_EQ(medicoes[1].largura, 2);
    EXPECT_DOUBLE_EQ(medicoes[2].np, -1);
    // What has no place here is listed by type and count.
    const QString naoGuardados = ImportacaoBc3::TextoNaoGuardados(r);
    for (const auto &[tipo, n] : {std::pair{"E", 2}, std::pair{"G", 1}, std::pair{"W", 1}})
        EXPECT_TRUE(naoGuardados.contains(Linguagens2::Traduz(13417).arg(QString::fromLatin1(tipo)).arg(n)))
            << naoGuardados.toStdString();
}

// The stated prices that the engine does not give are listed; kept, the engine gives them.
TEST_F(ImportacaoBc3Test, PricesTheEngineGivesOtherwiseAreListedAndKeptWhenChosen)
{
    for (const bool mantem : {false, true}) {
        QFile::remove(m_caminho);
        const ImportacaoBc3::Resultado r = importa(kCompleto, mantem);
        ASSERT_TRUE(r.erro.isEmpty());
        ASSERT_EQ(r.diferencas.size(), 3u);
        EXPECT_EQ(r.diferencas[0].codigo, QStringLiteral("M01"));
        EXPECT_DOUBLE_EQ(r.diferencas[0].precoFicheiro, 12.05);
        EXPECT_DOUBLE_EQ(r.diferencas[0].precoMotor, 11.73);
        EXPECT_FALSE(r.diferencas[0].capitulo);
        EXPECT_EQ(r.diferencas[1].codigo, QStringLiteral("CAP1"));
        EXPECT_DOUBLE_EQ(r.diferencas[1].precoMotor, 117.30);
        EXPECT_TRUE(r.diferencas[2].capitulo);
        EXPECT_EQ(r.precosDoFicheiro, mantem);
        db::Database o = db::Database::open(m_caminho);
        EXPECT_DOUBLE_EQ(ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal(), mantem ? 120.50 : 117.30);
    }
}

// The choice is asked before the budget is written: while it waits the new file is held by no
// transaction (another connection writes to it at once), and the prices chosen are the ones kept.
TEST_F(ImportacaoBc3Test, ThePriceChoiceIsAskedBeforeTheBudgetIsWritten)
{
    db::setBusyTimeoutForTests(50);
    int perguntas = 0;
    const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaOrcamento(
        le(kCompleto), m_caminho, m_fixture.caminhoBaseDados(), [&](const std::vector<ImportacaoBc3::Diferenca> &diferencas) {
            ++perguntas;
            EXPECT_EQ(diferencas.size(), 3u);
            db::Database outra = db::Database::open(m_caminho);
            EXPECT_NO_THROW(outra.executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE Ensaio (x INTEGER); DROP TABLE Ensaio")));
            EXPECT_EQ(outra.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong(), 0) << "nothing written yet";
            return true;
        });
    db::setBusyTimeoutForTests(5000);
    ASSERT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(r.precosDoFicheiro);
    db::Database o = db::Database::open(m_caminho);
    EXPECT_DOUBLE_EQ(ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal(), 120.50);
}

// A compound concept stated at another price than its breakdown gives is listed after the articles
// and before the chapters.
TEST_F(ImportacaoBc3Test, ACompoundConceptsDifferenceIsListed)
{
    const ImportacaoBc3::Resultado r = importa("~C|R##||r|6||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|6||0|\n~D|C#|A\\1\\1\\|\n"
                                               "~C|A|u|a|6||0|\n~D|A|X\\1\\2\\|\n~C|X|u|x|2.5||0|\n~D|X|M\\1\\2\\|\n"
                                               "~C|M|u|m|1||3|\n");
    ASSERT_TRUE(r.erro.isEmpty());
    ASSERT_EQ(r.diferencas.size(), 4u);
    EXPECT_EQ(r.diferencas[0].codigo, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(r.diferencas[0].precoMotor, 4);
    EXPECT_EQ(r.diferencas[1].codigo, QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(r.diferencas[1].precoFicheiro, 2.5);
    EXPECT_DOUBLE_EQ(r.diferencas[1].precoMotor, 2);
    EXPECT_FALSE(r.diferencas[1].capitulo);
    EXPECT_EQ(r.diferencas[2].codigo, QStringLiteral("C"));
    EXPECT_EQ(r.diferencas[3].codigo, QStringLiteral("R"));
}

TEST_F(ImportacaoBc3Test, AFileWithoutARootMakesNoBudgetAndAnExistingFileIsNeverReplaced)
{
    const ImportacaoBc3::Resultado r = importa("~C|A|u|a|1||0|\n");
    EXPECT_EQ(r.erro, Linguagens2::Traduz(13415));
    EXPECT_FALSE(QFileInfo::exists(m_caminho));

    {
        QFile f(m_caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    EXPECT_ANY_THROW(importa(kCompleto));
    QFile f(m_caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST_F(ImportacaoBc3Test, APriceBankBecomesThePriceDatabasesActivitiesAndResources)
{
    db::Database bd = db::Database::open(m_fixture.caminhoBaseDados());
    const qint64 recursosAntes = bd.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong();
    const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaBaseDados(le(kCompleto), bd);
    EXPECT_EQ(r.actividades, 1);
    EXPECT_EQ(r.recursos, 3);
    EXPECT_EQ(bd.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong(), recursosAntes + 3);
    const qint64 actividade = bd.scalar(QStringLiteral("SELECT ID FROM Actividades WHERE Nome LIKE 'Brick wall%'")).toLong();
    MotorPrecos motor(bd, TabelasOrcamento::Conjunto::Base);
    EXPECT_NEAR(motor.CustoActividade(actividade), 11.73 * EscudosPorEuro, 1e-6);
    // The works' root and chapters have no place in a price database: said, by code.
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16655).arg(2).arg(QStringLiteral("OBRA, CAP1"))))
        << r.naoGuardados.join(QLatin1Char('\n')).toStdString();
}

// More rows than one statement writes: every activity still finds its own resources.
TEST_F(ImportacaoBc3Test, ABankLargerThanOneBlockKeepsEachActivitysLines)
{
    QByteArray banco;
    for (int i = 0; i < 250; ++i)
        banco += "~C|R" + QByteArray::number(i) + "|u|r" + QByteArray::number(i) + "|" + QByteArray::number(i + 1) + "||3|\n";
    for (int i = 0; i < 130; ++i)
        banco += "~C|A" + QByteArray::number(i) + "|u|a" + QByteArray::number(i) + "|0||0|\n~D|A" + QByteArray::number(i) + "|R"
                 + QByteArray::number(i * 2 % 250) + "\\1\\2\\" + (i ? "A" + QByteArray::number(i - 1) + "\\1\\0.5\\" : QByteArray()) + "|\n";
    db::Database bd = db::Database::open(m_fixture.caminhoBaseDados());
    const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaBaseDados(le(banco), bd);
    EXPECT_EQ(r.recursos, 250);
    EXPECT_EQ(r.actividades, 130);
    MotorPrecos motor(bd, TabelasOrcamento::Conjunto::Base);
    double esperado = 0;
    for (int i = 0; i < 130; ++i) {
        esperado = 2.0 * (i * 2 % 250 + 1) + 0.5 * esperado;
        const qint64 id = bd.scalar(QStringLiteral("SELECT ID FROM Actividades WHERE Nome = ?"), {QStringLiteral("a%1").arg(i)}).toLong();
        EXPECT_NEAR(motor.CustoActividade(id), esperado * EscudosPorEuro, 1e-6) << i;
    }
}

// A budget of one article A (quantity 1) in one chapter, made of lines over labour MO1 (10) and
// material MT1 (5), the article stated at preco.
QByteArray umArtigo(const char *preco, const char *linhas, const char *conceitos)
{
    return QByteArray("~V||FIEBDC-3/2020||\\|ANSI|\n~C|R##||Works|0||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||Chapter|0||0|\n"
                      "~D|C#|A\\1\\1\\|\n~C|A|u|Article|")
           + preco + "||0|\n~D|A|" + linhas + "|\n~C|MO1|h|Labour|10||1|\n~C|MT1|u|Material|5||3|\n" + conceitos;
}

// A percentage line adds its yield times the lines before it that it applies to (those whose code
// begins with what precedes its '%'), its concept's price being the rate's figure; the price
// database prices it the same.
TEST_F(ImportacaoBc3Test, APercentageLineAddsItsYieldOfTheLinesItAppliesTo)
{
    struct Caso
    {
        const char *nome, *linhas, *conceitos;
        double custo;
    };
    const Caso casos[] = {
        {"a rate on every line", "MO1\\1\\1\\MT1\\1\\2\\%CI\\1\\0.03\\", "~C|%CI|%|Auxiliary|3||0|\n", 20.60},
        {"a mask: the labour lines alone", "MO1\\1\\1\\MT1\\1\\2\\MO%X\\1\\0.1\\", "~C|MO%X|%|On labour|10||0|\n", 21},
        {"the 2020 type '%'", "MO1\\1\\1\\MT1\\1\\2\\AUX\\1\\0.05\\", "~C|AUX|%|Auxiliary|5||%|\n", 21},
        {"a rate on a rate", "MO1\\1\\1\\MT1\\1\\2\\%A\\1\\0.1\\%B\\1\\0.1\\", "~C|%A|%|a|10||0|\n~C|%B|%|b|10||0|\n", 24.20},
        {"a discount", "MO1\\1\\1\\MT1\\1\\2\\%D\\1\\-0.02\\", "~C|%D|%|Discount|-2||0|\n", 19.60},
    };
    for (const Caso &c : casos) {
        QFile::remove(m_caminho);
        const QByteArray preco = QByteArray::number(c.custo, 'f', 2);
        const ImportacaoBc3::Resultado r = importa(umArtigo(preco.constData(), c.linhas, c.conceitos));
        ASSERT_TRUE(r.erro.isEmpty()) << c.nome << ": " << r.erro.toStdString();
        db::Database o = db::Database::open(m_caminho);
        const qint64 artigo = o.scalar(QStringLiteral("SELECT ID FROM Artigos WHERE Art = 'A'")).toLong();
        MotorPrecos motor(o, TabelasOrcamento::Conjunto::Base);
        EXPECT_NEAR(motor.CustoArtigo(artigo, db::Value()) / EscudosPorEuro, c.custo, 1e-9) << c.nome;
        EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16600).arg(1).arg(1))) << c.nome;
        o.close();

        db::Database bd = db::Database::open(m_fixture.caminhoBaseDados());
        ImportacaoBc3::ImportaBaseDados(le(umArtigo(preco.constData(), c.linhas, c.conceitos)), bd);
        const qint64 actividade = bd.scalar(QStringLiteral("SELECT MAX(ID) FROM Actividades WHERE Nome = 'Article'")).toLong();
        MotorPrecos motorBd(bd, TabelasOrcamento::Conjunto::Base);
        EXPECT_NEAR(motorBd.CustoActividade(actividade) / EscudosPorEuro, c.custo, 1e-9) << c.nome;
    }
}

// A file whose compound prices agree only with the price times the yield is read that way, and
// says so.
TEST_F(ImportacaoBc3Test, AFileWhosePricesTakeThePriceTimesTheYieldIsReadSo)
{
    const ImportacaoBc3::Resultado r = importa(umArtigo("20.40", "MO1\\1\\1\\MT1\\1\\2\\%MA\\1\\2\\", "~C|%MA|%|Auxiliary|0.01||0|\n"));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16606).arg(1).arg(1))) << r.naoGuardados.join(QLatin1Char('\n')).toStdString();
    // The article comes to its stated price; only the chapter and the root, stated at 0, differ.
    for (const ImportacaoBc3::Diferenca &d : r.diferencas)
        EXPECT_TRUE(d.capitulo) << d.codigo.toStdString();
}

// A code page the file declares but does not use brings its accents in wrong: the import says so,
// naming the line and a word as it reads; a file in the code page it declares is read in silence.
TEST_F(ImportacaoBc3Test, ACodePageTheFileDoesNotUseIsSaidNamingTheLine)
{
    struct Caso
    {
        const char *nome;
        QByteArray declarada, escrito;
        QString dito; // empty: nothing said
    };
    const QString ansi = QStringLiteral("ANSI (Windows-1252)");
    const Caso casos[] = {
        {"850 declared, ANSI written", "850", "c\xf3" "digo", Linguagens2::Traduz(18608).arg(QStringLiteral("850"), ansi, QStringLiteral("c\u00be" "digo"))},
        {"ANSI declared, 850 written", "ANSI", "c\xa2" "digo", Linguagens2::Traduz(18608).arg(QStringLiteral("ANSI"), QStringLiteral("850"), QStringLiteral("c\u00a2" "digo"))},
        {"none declared, ANSI written", "", "c\xf3" "digo", Linguagens2::Traduz(18609).arg(ansi, QStringLiteral("c\u00be" "digo"))},
        {"850 declared, UTF-8 written", "850", "c\xc3\xb3" "digo", Linguagens2::Traduz(18608).arg(QStringLiteral("850"), QStringLiteral("UTF-8"), QStringLiteral("c\u251c\u2502digo"))},
        {"850 as declared", "850", "c\xa2" "digo", {}},
        {"ANSI as declared", "ANSI", "c\xf3" "digo", {}},
    };
    db::Database bd = db::Database::open(m_fixture.caminhoBaseDados());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray ficheiro = "~V|Other|FIEBDC-3/2002|Other||" + c.declarada + "|\r\n~C|R1|u|Sem " + c.escrito + "|1||3|\r\n"
                                    "~C|R2|u|Outro " + c.escrito + "|1||3|\r\n";
        const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaBaseDados(le(ficheiro), bd);
        const QString lista = r.naoGuardados.join(QLatin1Char('\n'));
        if (c.dito.isEmpty())
            EXPECT_FALSE(lista.contains(Linguagens2::Traduz(18608).section(QLatin1Char('%'), 0, 0))) << lista.toStdString();
        else
            EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(13401).arg(2).arg(c.dito))) << lista.toStdString();
    }
}

// A chapter priced as a lump sum, with no breakdown, keeps its price as a line of its own.
TEST_F(ImportacaoBc3Test, ALumpSumChapterKeepsItsPriceAsALineOfItsOwn)
{
    const ImportacaoBc3::Resultado r = importa("~C|R##||Works|520||0|\n~D|R##|C1#\\1\\1\\C2#\\1\\1\\|\n~C|C1#||Site set-up|500||0|\n"
                                               "~C|C2#||Walls|20||0|\n~D|C2#|A\\1\\2\\|\n~C|A|u|Article|10||0|\n");
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.diferencas.empty()) << ImportacaoBc3::TextoDiferencas(r.diferencas, 2).toStdString();
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16607).arg(QStringLiteral("C1"), QStringLiteral("500.00"))))
        << r.naoGuardados.join(QLatin1Char('\n')).toStdString();
    db::Database o = db::Database::open(m_caminho);
    EXPECT_DOUBLE_EQ(ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal(), 520);
    EXPECT_EQ(o.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE Art = 'C1'")).toLong(), 2);
}

// An article's quantity is the sum of its measurement lines; the total field, else the yield,
// only without them; a disagreement is said, naming the article and both figures.
TEST_F(ImportacaoBc3Test, AnArticlesQuantityIsTheSumOfItsMeasurementLines)
{
    struct Caso
    {
        const char *nome, *medicao;
        double quantidade;
        bool dita;
    };
    const Caso casos[] = {
        {"lines that disagree with the total", "~M|C#\\A|1\\|10|\\x\\2\\3\\\\\\\\y\\1\\1\\\\\\|\n", 7, true},
        {"lines that agree", "~M|C#\\A|1\\|7|\\x\\2\\3\\\\\\\\y\\1\\1\\\\\\|\n", 7, false},
        {"a total and no lines", "~M|C#\\A|1\\|4||\n", 4, false},
        {"no measurement", "", 3, false},
    };
    for (const Caso &c : casos) {
        QFile::remove(m_caminho);
        const ImportacaoBc3::Resultado r = importa(QByteArray("~C|R##||r|0||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|0||0|\n~D|C#|A\\1\\3\\|\n"
                                                              "~C|A|u|a|1||0|\n")
                                                   + c.medicao);
        ASSERT_TRUE(r.erro.isEmpty()) << c.nome;
        db::Database o = db::Database::open(m_caminho);
        EXPECT_DOUBLE_EQ(o.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE Art = 'A'")).toDouble(), c.quantidade) << c.nome;
        const QString dita = Linguagens2::Traduz(16608).arg(QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("7.00"), QStringLiteral("10.00"));
        EXPECT_EQ(r.naoGuardados.contains(dita), c.dita) << c.nome << ": " << r.naoGuardados.join(QLatin1Char('\n')).toStdString();
    }
}

// A type 3 line's comment is an expression over its parts and dimensions (a, b, c, d) and pi (p);
// one that does not read is listed with its line, and the file's total, else the yield, stands.
TEST_F(ImportacaoBc3Test, AMeasurementExpressionIsWorkedOutOverItsDimensions)
{
    struct Caso
    {
        const char *nome, *medicao;
        double quantidade;
        QString dita; // empty: nothing said
    };
    const QString total = Linguagens2::Traduz(13401).arg(8).arg(
        Linguagens2::Traduz(17593).arg(QStringLiteral("sin(a)"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("5.00")));
    const QString rendimento = Linguagens2::Traduz(13401).arg(6).arg(
        Linguagens2::Traduz(17594).arg(QStringLiteral("a*d"), QStringLiteral("A"), QStringLiteral("C")));
    const Caso casos[] = {
        {"numbers alone", "~M|C#\\A|1\\|0.15|\n3\\0.125\\\\\\\\\\\n1\\\\\\\\\\\\\n3\\0.025\\\\\\\\\\\n2\\\\\\\\\\\\|\n", 0.15, {}},
        {"the dimensions", "~M|C#\\A|1\\||3\\a*b\\2\\3\\\\\\3\\(a + b) * c / 2\\1\\2\\4\\\\|\n", 12, {}},
        {"a power and pi", "~M|C#\\A|1\\||3\\a^2*p\\2\\\\\\\\|\n", 12.56636, {}}, // to the evaluator's five decimals
        {"a deduction", "~M|C#\\A|1\\||3\\-A*B\\2\\3\\\\\\0\\x\\10\\\\\\\\|\n", 4, {}},
        {"a function the layout has not", "~M|C#\\A|1\\|5|\n\\x\\2\\\\\\\\\n3\\sin(a)\\2\\\\\\\\|\n", 5, total},
        {"an empty dimension", "~M|C#\\A|1\\||3\\a*d\\2\\\\\\\\|\n", 3, rendimento},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(m_caminho);
        const ImportacaoBc3::Resultado r = importa(QByteArray("~C|R##||r|0||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|0||0|\n~D|C#|A\\1\\3\\|\n"
                                                              "~C|A|u|a|1||0|\n")
                                                   + c.medicao);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        db::Database o = db::Database::open(m_caminho);
        EXPECT_NEAR(o.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE Art = 'A'")).toDouble(), c.quantidade, 1e-9);
        const QString lista = r.naoGuardados.join(QLatin1Char('\n'));
        EXPECT_EQ(lista.contains(Linguagens2::Traduz(17593).section(QLatin1Char('"'), 0, 0))
                      || lista.contains(Linguagens2::Traduz(17594).section(QLatin1Char('"'), 0, 0)),
                  !c.dita.isEmpty())
            << lista.toStdString();
        if (!c.dita.isEmpty()) {
            EXPECT_TRUE(r.naoGuardados.contains(c.dita)) << lista.toStdString();
        }
    }
}

// An expression that does not read, or runs past the length read, keeps on the sheet what the
// article's quantity takes beyond the lines that read: the sheet adds up to the quantity, and the
// program's own export and import of the budget keep both.
TEST_F(ImportacaoBc3Test, AnExpressionThatDoesNotReadKeepsItsQuantityOnTheSheetThroughARoundTrip)
{
    QByteArray longa = "1";
    while (longa.size() <= 250)
        longa += "+1";
    const QByteArray ficheiro = "~C|R##||r|200||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|200||0|\n~D|C#|A\\1\\3\\|\n~C|A|u|a|10||0|\n"
                                "~M|C#\\A|1\\|20|3\\2*3\\\\\\\\\\3\\sin(a)\\2\\\\\\\\3\\" + longa + "\\\\\\\\\\|\n";
    const ImportacaoBc3::Resultado r = importa(ficheiro);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const QString lista = r.naoGuardados.join(QLatin1Char('\n'));
    const QString comprida = Linguagens2::Traduz(18606).arg(QString::fromLatin1(longa.left(40)) + QStringLiteral("…"), QStringLiteral("A"),
                                                            QStringLiteral("C"), QString::number(longa.size()), QStringLiteral("250"),
                                                            QStringLiteral("20.00"));
    EXPECT_TRUE(lista.contains(comprida)) << lista.toStdString();
    const auto exigeFolha = [](const QString &caminho) {
        db::Database o = db::Database::open(caminho);
        const qint64 artigo = o.scalar(QStringLiteral("SELECT ID FROM Artigos WHERE Art = 'A'")).toLong();
        EXPECT_DOUBLE_EQ(o.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE ID = ?"), {artigo}).toDouble(), 20);
        const std::vector<MedicoesArtigo::Linha> folha = MedicoesArtigo::Le(o, artigo);
        ASSERT_EQ(folha.size(), 3u);
        EXPECT_DOUBLE_EQ(folha[0].np, 6);
        EXPECT_EQ(folha[1].local, QStringLiteral("sin(a)"));
        EXPECT_DOUBLE_EQ(folha[1].np, 14) << "what the quantity takes beyond the lines that read";
        EXPECT_DOUBLE_EQ(MedicoesArtigo::Total(folha), 20);
        EXPECT_EQ(MotorPrecos::EmCentimos(ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal()), 20000);
    };
    exigeFolha(m_caminho);
    ExportacaoBc3::Exportacao e;
    {
        db::Database o = db::Database::open(m_caminho, db::Database::Mode::ReadOnly);
        e = ExportacaoBc3::Exporta(o, ExportacaoBc3::Codificacao::Utf8);
    }
    const QString volta = m_fixture.pasta(QStringLiteral("Volta.bvx"));
    const ImportacaoBc3::Resultado r2 = ImportacaoBc3::ImportaOrcamento(le(e.bytes), volta, m_fixture.caminhoBaseDados(), {});
    ASSERT_TRUE(r2.erro.isEmpty()) << r2.erro.toStdString();
    exigeFolha(volta);
}

// A percentage line of a chapter adds its yield of the chapter's lines before it that its mask
// names, as a percentage line of an article does, never its rate times its yield; the list says so.
TEST_F(ImportacaoBc3Test, AChaptersPercentageLineIsItsShareOfTheLinesBeforeIt)
{
    const QByteArray ficheiro = "~C|R##||r|123||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|123||0|\n"
                                "~D|C#|A\\1\\10\\B\\1\\1\\%CI\\1\\0.13\\A%\\1\\0.1\\|\n"
                                "~C|A|u|a|10||0|\n~C|B|u|b|0||0|\n~C|%CI|%|indirect costs|13||0|\n~C|A%|%|on A|10||0|\n";
    const ImportacaoBc3::Resultado r = importa(ficheiro);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.diferencas.empty()) << ImportacaoBc3::TextoDiferencas(r.diferencas, 2).toStdString();
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(17595).arg(2))) << r.naoGuardados.join(QLatin1Char('\n')).toStdString();
    db::Database o = db::Database::open(m_caminho);
    // %CI: 0.13 of the 100 of A; A%: 0.1 of A's 100 alone, the lines before it that its mask names.
    for (const auto &[art, quantidade, unitario] : {std::tuple{"%CI", 0.13, 100.0}, std::tuple{"A%", 0.1, 100.0}}) {
        db::Recordset rs = o.openRecordset(QStringLiteral("SELECT Quantidade, PrecoDirecto FROM Artigos WHERE Art = ?"), {QString::fromLatin1(art)});
        ASSERT_FALSE(rs.eof()) << art;
        EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), quantidade) << art;
        EXPECT_NEAR(rs.value(1).toDouble(), unitario * EscudosPorEuro, 1e-6) << art;
    }
    const ResumoCapitulos resumo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
    EXPECT_EQ(MotorPrecos::EmCentimos(resumo.PrecoTotal()), 12300);
}

// Keeping the file's prices leaves a chapter's percentage line its share of the lines before it:
// the article stated otherwise than its lines keeps the file's price, the percentage line is never
// taken for an article whose price the file states as its rate.
TEST_F(ImportacaoBc3Test, AChaptersPercentageLineKeepsItsShareWhenTheFilesPricesAreKept)
{
    const QByteArray ficheiro = "~C|R##||r|113||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|113||0|\n~D|C#|A\\1\\10\\%CI\\1\\0.13\\|\n"
                                "~C|A|u|a|10||0|\n~D|A|M\\1\\1\\|\n~C|M|u|m|9||3|\n~C|%CI|%|indirect costs|13||0|\n";
    const ImportacaoBc3::Resultado r = importa(ficheiro, true);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    ASSERT_TRUE(r.precosDoFicheiro);
    db::Database o = db::Database::open(m_caminho);
    const ResumoCapitulos resumo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
    EXPECT_EQ(MotorPrecos::EmCentimos(resumo.PrecoTotal()), 11300);
    db::Recordset rs = o.openRecordset(QStringLiteral("SELECT Quantidade, PrecoDirecto FROM Artigos WHERE Art = '%CI'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), 0.13);
    EXPECT_NEAR(rs.value(1).toDouble(), 100 * EscudosPorEuro, 1e-6);
}

// ~K's overheads become every article's and every type of cost's margin, the root the file
// states coming from them or the list saying what the budget makes of it; the percentages on the
// works' total, which the budget has no place for, and the concepts no breakdown reaches are
// listed, not lost silently.
TEST_F(ImportacaoBc3Test, TheWorksPercentagesBecomeMarginsOrAreListed)
{
    struct Caso
    {
        const char *raiz; // the root's stated price: the lines with the overheads, or without
        bool dita;        // the root listed with what the budget makes of it
    };
    for (const Caso &c : {Caso{"2.20", false}, Caso{"2", true}}) {
        QFile::remove(m_caminho);
        const ImportacaoBc3::Resultado r
            = importa(QByteArray("~K|\\2\\2\\3\\2\\2\\2\\2\\EUR\\|10\\13\\6\\2\\21|\n~C|R##||r|") + c.raiz
                      + "||0|\n~D|R##|A\\1\\2\\|\n~C|A|u|a|1||0|\n~C|ALONE|u|alone|1||0|\n~C|LOOSE#||loose|1||0|\n");
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        const std::string lista = r.naoGuardados.join(QLatin1Char('\n')).toStdString();
        db::Database o = db::Database::open(m_caminho);
        EXPECT_DOUBLE_EQ(o.scalar(QStringLiteral("SELECT Margem FROM Artigos WHERE Art = 'A'")).toDouble(), 1.1);
        const MargensTipo::Multiplicadores m = MargensTipo::Le(o, {});
        EXPECT_TRUE(std::all_of(m.begin(), m.end(), [](double v) { return v == 1.1; }));
        EXPECT_DOUBLE_EQ(ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal(), 2.2);
        EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16650).arg(Linguagens2::Traduz(16610).arg(QStringLiteral("10.00")),
                                                                           QStringLiteral("1.1"))))
            << lista;
        EXPECT_EQ(r.naoGuardados.contains(Linguagens2::Traduz(16651).arg(QStringLiteral("R"), QStringLiteral("2.20"), QStringLiteral("2.00"))),
                  c.dita)
            << lista;
        EXPECT_EQ(r.diferencas.size(), c.dita ? 1u : 0u);
        const QString naTotal = Linguagens2::Traduz(16609).arg(QStringList{Linguagens2::Traduz(16611).arg(QStringLiteral("13.00")),
                                                                           Linguagens2::Traduz(16612).arg(QStringLiteral("6.00")),
                                                                           Linguagens2::Traduz(16613).arg(QStringLiteral("2.00")),
                                                                           Linguagens2::Traduz(16614).arg(QStringLiteral("21.00"))}
                                                                   .join(QStringLiteral(", ")));
        EXPECT_TRUE(r.naoGuardados.contains(naTotal)) << lista;
        EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16615).arg(2).arg(QStringLiteral("ALONE, LOOSE")))) << lista;
    }
}

// Each price the engine gives otherwise is listed with why: its lines rounded each as the file
// rounds them give the file's price, or the file states another; a chapter whose lines do not give
// its total is named.
TEST_F(ImportacaoBc3Test, TheListSaysWhyEachPriceDiffers)
{
    const ImportacaoBc3::Resultado r = importa("~C|R##||r|99||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|99||0|\n~D|C#|A\\1\\1\\B\\1\\1\\|\n"
                                               "~C|A|u|rounded lines|0.02||0|\n~D|A|M\\1\\1\\N\\1\\1\\|\n"
                                               "~C|B|u|another price|5||0|\n~D|B|M\\1\\1\\|\n"
                                               "~C|M|u|m|0.006||3|\n~C|N|u|n|0.006||3|\n");
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const std::string lista = r.naoGuardados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16652).arg(1).arg(2))) << lista;
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16653).arg(1).arg(QStringLiteral("B")))) << lista;
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16654).arg(1).arg(QStringLiteral("C")))) << lista;
}

// A compound concept's text longer than an activity's name holds (250 characters in a budget, 100
// in the price database), from its ~T or from its summary alone, is kept whole as the activity's
// long text, the name cut at its field's length, and listed by code, never failing the import; a
// text the name holds keeps no long text, and an article keeps its whole text. A resource's name
// keeps no long text: it is cut and counted.
TEST_F(ImportacaoBc3Test, ACompoundTextLongerThanTheNameIsKeptWholeAsTheActivitysLongText)
{
    QByteArray composto;
    for (int i = 0; composto.size() < 400; ++i)
        composto += "Parede de alvenaria " + QByteArray::number(i) + ", ";
    composto.truncate(400);
    const QByteArray artigo(300, 'a'), resumo(120, 's');
    const QByteArray ficheiro = "~C|R##||r|8||0|\n~D|R##|A\\1\\1\\|\n~C|A|u|a|8||0|\n~T|A|" + artigo
                                + "|\n~D|A|X\\1\\1\\Y\\1\\1\\Z\\1\\1\\|\n"
                                  "~C|X|u|x|4||0|\n~T|X|" + composto + "|\n~D|X|M\\1\\4\\|\n"
                                  "~C|Y|u|" + resumo + "|2||0|\n~D|Y|M\\1\\2\\|\n"
                                  "~C|Z|u|curta|2||0|\n~D|Z|M\\1\\2\\|\n~C|M|u|" + QByteArray(150, 'm') + "|1||3|\n";
    struct Esperado
    {
        const char *codigo;
        QString nome;
        db::Value textoLongo;
    };
    auto exige = [](db::Database &base, const std::vector<Esperado> &esperados) {
        for (const Esperado &e : esperados) {
            SCOPED_TRACE(e.codigo);
            db::Recordset rs = base.openRecordset(QStringLiteral("SELECT Nome, TextoLongo FROM Actividades WHERE Nome LIKE ?"),
                                                  {QString(e.nome.left(5) + QLatin1Char('%'))});
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs.value(0).toText(), e.nome);
            EXPECT_EQ(rs.value(1), e.textoLongo);
        }
    };
    const QString texto = QString::fromLatin1(composto);
    const ImportacaoBc3::Resultado r = importa(ficheiro);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const QString lista = r.naoGuardados.join(QLatin1Char('\n'));
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16656).arg(1).arg(250).arg(QStringLiteral("X")))) << lista.toStdString();
    // The resource's name, which keeps no long text, is the one text cut to its field.
    EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(13418).arg(1))) << lista.toStdString();
    {
        db::Database o = db::Database::open(m_caminho);
        EXPECT_EQ(o.scalar(QStringLiteral("SELECT Descricao FROM Artigos WHERE Art = 'A'")).toText(), QString::fromLatin1(artigo));
        exige(o, {{"X", texto.left(250), texto}, {"Y", QString::fromLatin1(resumo), db::Value()}, {"Z", QStringLiteral("curta"), db::Value()}});
    }

    db::Database bd = db::Database::open(m_fixture.caminhoBaseDados());
    const ImportacaoBc3::Resultado banco = ImportacaoBc3::ImportaBaseDados(le(ficheiro), bd);
    ASSERT_TRUE(banco.erro.isEmpty()) << banco.erro.toStdString();
    EXPECT_EQ(banco.actividades, 4);
    EXPECT_TRUE(banco.naoGuardados.contains(Linguagens2::Traduz(16656).arg(3).arg(100).arg(QStringLiteral("X, Y, A"))))
        << banco.naoGuardados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(banco.naoGuardados.contains(Linguagens2::Traduz(13418).arg(1))) << banco.naoGuardados.join(QLatin1Char('\n')).toStdString();
    exige(bd, {{"X", texto.left(100), texto},
               {"Y", QString::fromLatin1(resumo.left(100)), QString::fromLatin1(resumo)},
               {"Z", QStringLiteral("curta"), db::Value()},
               {"A", QString::fromLatin1(artigo.left(100)), QString::fromLatin1(artigo)}});
}

// Chapters nested deeper than the budget holds are refused, naming the line and the chapter.
TEST_F(ImportacaoBc3Test, ChaptersDeeperThanTheBudgetHoldsAreRefusedNamingTheLine)
{
    QByteArray ficheiro = "~C|R##||r|0||0|\n~D|R##|C0#\\1\\1\\|\n";
    for (int i = 0; i < 300; ++i)
        ficheiro += "~C|C" + QByteArray::number(i) + "#||c|0||0|\n~D|C" + QByteArray::number(i) + "#|C" + QByteArray::number(i + 1)
                    + "#\\1\\1\\|\n";
    ficheiro += "~C|C300#||c|0||0|\n";
    const ImportacaoBc3::Resultado r = importa(ficheiro);
    // C255's lines would stand at level 256: it is the first that does not fit.
    EXPECT_EQ(r.erro, Linguagens2::Traduz(13400).arg(3 + 2 * 255).arg(QStringLiteral("C255"), Linguagens2::Traduz(16619).arg(256).arg(255)));
    EXPECT_FALSE(QFileInfo::exists(m_caminho));
}

// Chapters C0 to C(niveis - 1), each naming the next as often as vezes says, the last one article.
QByteArray cadeiaCapitulos(int niveis, int vezes)
{
    QByteArray f = "~C|R##||r|0||0|\n~D|R##|C0#\\1\\1\\|\n";
    for (int i = 0; i < niveis; ++i) {
        const QByteArray c = "C" + QByteArray::number(i) + "#";
        f += "~C|" + c + "||c|0||0|\n~D|" + c + "|";
        if (i + 1 < niveis)
            for (int k = 0; k < vezes; ++k)
                f += "C" + QByteArray::number(i + 1) + "#\\1\\1\\";
        else
            f += "A\\1\\1\\";
        f += "|\n";
    }
    return f + "~C|A|u|a|1||0|\n";
}

// A chapter reached by many paths is counted once; a file whose chapters would make more rows than
// an import makes is refused before anything is written, naming the first concept past the bound,
// its rows, and what the user can do.
TEST_F(ImportacaoBc3Test, AChapterGraphThatWouldMakeTooManyRowsIsRefusedAtOnce)
{
    // Each chapter names the next twice: 2^39 paths. C(n) makes 2 (1 + rows of C(n+1)), C39 one:
    // C22 393,214 and C21 786,430, the first past the bound.
    bool avisado = false;
    const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaOrcamento(
        le(cadeiaCapitulos(40, 2)), m_caminho, m_fixture.caminhoBaseDados(), {}, [&](qint64, qint64) { return avisado = true; });
    EXPECT_EQ(r.erro, Linguagens2::Traduz(13400).arg(3 + 2 * 21).arg(QStringLiteral("C21"),
                                                                    Linguagens2::Traduz(18602).arg(FuncoesPublicas::FormataNumero(786430, 0),
                                                                                                   FuncoesPublicas::FormataNumero(500000, 0))))
        << r.erro.toStdString();
    EXPECT_FALSE(avisado) << "refused before any work";
    EXPECT_FALSE(QFileInfo::exists(m_caminho));

    // A chapter the works name in three places is written in each.
    const QByteArray partilhado = "~C|R##||r|0||0|\n~D|R##|B1#\\1\\1\\B2#\\1\\1\\B3#\\1\\1\\|\n"
                                  "~C|B1#||b|0||0|\n~D|B1#|S#\\1\\1\\|\n~C|B2#||b|0||0|\n~D|B2#|S#\\1\\1\\|\n"
                                  "~C|B3#||b|0||0|\n~D|B3#|S#\\1\\1\\|\n~C|S#||s|0||0|\n~D|S#|A\\1\\2\\E\\1\\3\\|\n"
                                  "~C|A|u|a|1||0|\n~C|E|u|e|2||0|\n";
    const ImportacaoBc3::Resultado feito = importa(partilhado);
    ASSERT_TRUE(feito.erro.isEmpty()) << feito.erro.toStdString();
    EXPECT_EQ(feito.capitulos, 6);
    EXPECT_EQ(feito.artigos, 6);
}

// Budgets as estimators make them, which name the same articles in many places: sections that
// each list the same unit prices, floors that each name one typical floor. They import whole,
// every place at its own figures, however many rows the repetition makes for each line of the file.
TEST_F(ImportacaoBc3Test, BudgetsThatRepeatTheirArticlesImport)
{
    // Unit prices U1..Un of ten resources each (1 + 2 + ... + 10 = 55 a unit), named by every section.
    const auto precos = [](int artigos) {
        QByteArray b = "~K|\\2\\3\\3\\2\\2\\2\\2\\EUR\\||\\2\\\\\\\\\\\\\\\\\\\\\\\\EUR\\|\n";
        for (int r = 1; r <= 10; ++r)
            b += "~C|R" + QByteArray::number(r) + "|u|r|" + QByteArray::number(r) + "||3|\n";
        for (int a = 1; a <= artigos; ++a) {
            b += "~C|U" + QByteArray::number(a) + "|u|unit price|55||0|\n~D|U" + QByteArray::number(a) + "|";
            for (int r = 1; r <= 10; ++r)
                b += "R" + QByteArray::number(r) + "\\1\\1\\";
            b += "|\n";
        }
        return b;
    };
    const auto capitulo = [](const QByteArray &codigo, const QByteArrayList &linhas, int preco) -> QByteArray {
        QByteArray b = "~C|" + codigo + "#||" + codigo + "|" + QByteArray::number(preco) + "||0|\n~D|" + codigo + "#|";
        for (const QByteArray &l : linhas)
            b += l + "\\1\\1\\";
        return b + "|\n";
    };
    struct Caso
    {
        const char *nome;
        QByteArray ficheiro;
        int capitulos, artigos;
        double raiz;
    };
    // 40 sections of the same 20 unit prices: 8,840 rows from 1,040 lines of the file.
    QByteArrayList seccoes, unidades;
    for (int a = 1; a <= 20; ++a)
        unidades << "U" + QByteArray::number(a);
    QByteArray estrada = precos(20);
    for (int s = 1; s <= 40; ++s) {
        seccoes << "S" + QByteArray::number(s) + "#";
        estrada += capitulo("S" + QByteArray::number(s), unidades, 1100);
    }
    estrada += capitulo("R#", seccoes, 44000);
    // 12 floors each naming the typical floor of 60 unit prices.
    QByteArrayList pisos, tipo;
    for (int a = 1; a <= 60; ++a)
        tipo << "U" + QByteArray::number(a);
    QByteArray edificio = precos(60) + capitulo("TIPO", tipo, 3300);
    for (int p = 1; p <= 12; ++p) {
        pisos << "P" + QByteArray::number(p) + "#";
        edificio += capitulo("P" + QByteArray::number(p), {"TIPO#"}, 3300);
    }
    edificio += capitulo("R#", pisos, 39600);
    const Caso casos[] = {
        {"40 sections of the same unit prices", estrada, 40, 800, 44000},
        {"12 floors of one typical floor", edificio, 24, 720, 39600},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(m_caminho);
        const ImportacaoBc3::Resultado r = importa(c.ficheiro);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(r.capitulos, c.capitulos);
        EXPECT_EQ(r.artigos, c.artigos);
        EXPECT_TRUE(r.diferencas.empty()) << ImportacaoBc3::TextoDiferencas(r.diferencas, 2).toStdString();
        db::Database o = db::Database::open(m_caminho);
        EXPECT_EQ(MotorPrecos::EmCentimos(ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal()), MotorPrecos::EmCentimos(c.raiz));
    }
}

// The process's resident memory now and at its highest since the last call, in MiB; nothing where
// the system does not tell.
std::optional<std::pair<double, double>> memoriaDesdeAqui()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return std::nullopt;
    double agora = -1, pico = -1;
    for (const QByteArray &linha : estado.readAll().split('\n')) {
        if (linha.startsWith("VmRSS:"))
            agora = linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        if (linha.startsWith("VmHWM:"))
            pico = linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    if (agora < 0 || pico < 0 || !limpa.open(QIODevice::WriteOnly) || limpa.write("5") != 1)
        return std::nullopt;
    return std::pair{agora, pico};
}

// A breakdown of long codes, with a percentage line on what begins as they do, imports within
// memory that follows what it makes: its sums by the codes' beginnings hold a few branches a line,
// never one for each character of a code.
TEST_F(ImportacaoBc3Test, ABreakdownOfLongCodesImportsWithinMemoryThatFollowsItsLines)
{
    const QByteArray comum(1000, 'x');
    QByteArray ficheiro = "~C|R##||r|0||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|0||0|\n~D|C#|A\\1\\1\\|\n~C|A|u|a|0||0|\n~D|A|";
    QByteArray conceitos;
    for (int i = 0; i < 128; ++i) {
        const QByteArray codigo = comum + QByteArray::number(i) + QByteArray(1000, 'y');
        ficheiro += codigo + "\\1\\1\\";
        conceitos += "~C|" + codigo + "|u|m|1||3|\n";
    }
    ficheiro += comum + "%\\1\\0.1\\|\n" + conceitos + "~C|" + comum + "%|%|on x|10||0|\n";
    Bc3::Ficheiro lido = le(ficheiro);
    const auto antes = memoriaDesdeAqui();
    if (!antes)
        GTEST_SKIP() << "the system does not tell the process's memory";
    const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaOrcamento(lido, m_caminho, m_fixture.caminhoBaseDados(),
                                                                       [](const std::vector<ImportacaoBc3::Diferenca> &) { return false; });
    const auto depois = memoriaDesdeAqui();
    ASSERT_TRUE(depois);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    db::Database o = db::Database::open(m_caminho);
    EXPECT_EQ(MotorPrecos::EmCentimos(ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal()), MotorPrecos::EmCentimos(140.8));
    // The file is 256 KB; a character of its codes used to hold some 300 bytes (77 MiB in all).
    EXPECT_LT(depois->second - antes->first, 16.0) << "MiB above the memory before the import";
}

// A budget of 200 articles of two resource lines each, each measured.
QByteArray duzentosArtigos()
{
    QByteArray f = "~C|R##||r|0||0|\n~D|R##|C#\\1\\1\\|\n~C|C#||c|0||0|\n~D|C#|";
    for (int i = 0; i < 200; ++i)
        f += "A" + QByteArray::number(i) + "\\1\\1\\";
    f += "|\n~C|M1|u|m1|1||3|\n~C|M2|u|m2|2||3|\n";
    for (int i = 0; i < 200; ++i)
        f += "~C|A" + QByteArray::number(i) + "|u|a|3||0|\n~D|A" + QByteArray::number(i) + "|M1\\1\\1\\M2\\1\\1\\|\n~M|C#\\A"
             + QByteArray::number(i) + "|1\\|2|\\x\\2\\\\\\\\|\n";
    return f;
}

// The import reports its steps as it goes, the last one its total, taken before the budget is
// committed; told to stop at any of them, the last included, it leaves no budget behind.
TEST_F(ImportacaoBc3Test, TheProgressReachesItsEndAndACancelAtAnyStepLeavesNothing)
{
    const Bc3::Ficheiro f = le(duzentosArtigos());
    for (const double paraEm : {0.0, 0.5, 1.0, -1.0}) {
        SCOPED_TRACE(paraEm);
        QFile::remove(m_caminho);
        std::vector<std::pair<qint64, qint64>> avisos;
        const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaOrcamento(
            f, m_caminho, m_fixture.caminhoBaseDados(), {}, [&](qint64 feitas, qint64 todas) {
                const bool primeiro = avisos.empty();
                avisos.push_back({feitas, todas});
                return !(paraEm == 0 ? primeiro : paraEm > 0 && feitas >= paraEm * double(todas));
            });
        ASSERT_FALSE(avisos.empty());
        for (std::size_t i = 1; i < avisos.size(); ++i) {
            EXPECT_GT(avisos[i].first, avisos[i - 1].first);
            EXPECT_EQ(avisos[i].second, avisos[0].second);
        }
        if (paraEm < 0) {
            ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
            EXPECT_EQ(avisos.back().first, avisos.back().second) << "the bar at its end";
            EXPECT_GT(avisos.size(), 4u);
            db::Database o = db::Database::open(m_caminho);
            EXPECT_EQ(o.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong(), 201);
        } else {
            EXPECT_TRUE(r.cancelada);
            EXPECT_EQ(r.erro, Linguagens2::Traduz(17591));
            EXPECT_EQ(r.artigos, 0);
            EXPECT_FALSE(QFileInfo::exists(m_caminho));
        }
    }
}

// The same of a bank going into the price database: stopped at any step, the database is as it was.
TEST_F(ImportacaoBc3Test, APriceBanksImportReachesItsEndAndACancelLeavesTheDatabaseAsItWas)
{
    QByteArray banco;
    for (int i = 0; i < 1500; ++i)
        banco += "~C|R" + QByteArray::number(i) + "|u|r|" + QByteArray::number(i + 1) + "||3|\n";
    for (int i = 0; i < 1200; ++i)
        banco += "~C|P" + QByteArray::number(i) + "|u|p" + QByteArray::number(i) + "|0||0|\n~D|P" + QByteArray::number(i) + "|R"
                 + QByteArray::number(i) + "\\1\\2\\|\n";
    const Bc3::Ficheiro f = le(banco);
    db::Database bd = db::Database::open(m_fixture.caminhoBaseDados());
    const auto linhas = [&] {
        return std::tuple{bd.scalar(QStringLiteral("SELECT COUNT(*) FROM Recursos")).toLong(),
                          bd.scalar(QStringLiteral("SELECT COUNT(*) FROM Actividades")).toLong(),
                          bd.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos")).toLong()};
    };
    const auto antes = linhas();
    for (const double paraEm : {0.0, 0.5, 1.0, -1.0}) {
        SCOPED_TRACE(paraEm);
        std::vector<qint64> feitas;
        qint64 total = 0;
        const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaBaseDados(f, bd, [&](qint64 n, qint64 todas) {
            const bool primeiro = feitas.empty();
            feitas.push_back(n);
            total = todas;
            return !(paraEm == 0 ? primeiro : paraEm > 0 && n >= paraEm * double(todas));
        });
        ASSERT_FALSE(feitas.empty());
        if (paraEm < 0) {
            EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
            EXPECT_EQ(feitas.back(), total) << "the bar at its end";
            EXPECT_EQ(r.recursos, 1500);
            EXPECT_EQ(r.actividades, 1200);
            EXPECT_EQ(linhas(), std::tuple(std::get<0>(antes) + 1500, std::get<1>(antes) + 1200, std::get<2>(antes) + 1200));
        } else {
            EXPECT_TRUE(r.cancelada);
            EXPECT_EQ(r.erro, Linguagens2::Traduz(18603));
            EXPECT_EQ(linhas(), antes);
        }
    }
}

} // namespace
