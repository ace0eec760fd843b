#include "FuzzImportacaoBc3.h"

#include "budget/bc3/ExportacaoBc3.h"
#include "budget/bc3/ImportacaoBc3.h"
#include "budget/bc3/LeitorBc3.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/ResumoCapitulos.h"
#include "budget/engine/MargensOrcamento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "budget/engine/MotorPrecos.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <iostream>
#include <tuple>
#include <map>

#include <gtest/gtest.h>

namespace {

// The folder of budgets other programs wrote: the environment's BREVANTIX_BC3_CORPUS, else the
// one beside the source tree.
QString pastaCorpus()
{
    const QString ambiente = qEnvironmentVariable("BREVANTIX_BC3_CORPUS");
    return ambiente.isEmpty() ? QStringLiteral(BREVANTIX_BC3_CORPUS) : ambiente;
}

class CorpusBc3Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(QDir(pastaCorpus()).filePath(QStringLiteral("disid-testfull.bc3"))).isFile())
            GTEST_SKIP() << "The FIEBDC-3 corpus folder was not found at " << pastaCorpus().toStdString()
                         << " (set BREVANTIX_BC3_CORPUS): its tests are skipped";
    }
    FixtureOrcamento m_fixture;
    QString m_caminho = m_fixture.pasta(QStringLiteral("Corpus.bvx"));

    ImportacaoBc3::Resultado importa(const QString &nome)
    {
        const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(nome));
        EXPECT_TRUE(l.ficheiro) << l.erro.toStdString();
        if (!l.ficheiro)
            return {};
        return ImportacaoBc3::ImportaOrcamento(*l.ficheiro, m_caminho, m_fixture.caminhoBaseDados(),
                                               [](const std::vector<ImportacaoBc3::Diferenca> &) { return false; });
    }
};

// Every chapter is at the file's price or listed with the sum of its lines, which is the
// budget's own figure for it; the articles are at the file's prices.
void exigeFigurasDoFicheiro(const QString &caminho, const ImportacaoBc3::Resultado &r, const Bc3::Ficheiro &f)
{
    db::Database o = db::Database::open(caminho);
    const ResumoCapitulos resumo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
    std::map<QString, const ImportacaoBc3::Diferenca *> listadas;
    for (const ImportacaoBc3::Diferenca &d : r.diferencas) {
        EXPECT_TRUE(d.capitulo) << d.codigo.toStdString() << " is an article the engine prices otherwise";
        listadas[d.codigo] = &d;
    }
    for (const ResumoCapitulos::Capitulo &c : resumo.Capitulos()) {
        const QString codigo = resumo.Linhas()[c.linha].art;
        const Bc3::Conceito *conceito = f.procura(codigo);
        ASSERT_TRUE(conceito) << codigo.toStdString();
        const auto it = listadas.find(codigo);
        if (it == listadas.end())
            EXPECT_DOUBLE_EQ(c.total, conceito->preco) << codigo.toStdString();
        else
            EXPECT_DOUBLE_EQ(c.total, it->second->precoMotor) << codigo.toStdString();
    }
    const Bc3::Conceito &raiz = f.conceitos[std::size_t(f.raiz)];
    const auto it = listadas.find(raiz.codigo);
    EXPECT_DOUBLE_EQ(resumo.PrecoTotal(), it == listadas.end() ? raiz.preco : it->second->precoMotor);
}

TEST_F(CorpusBc3Test, TheSmallDatabaseImportsWithItsChaptersAndMeasurements)
{
    const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("disid-test.bc3")));
    ASSERT_TRUE(l.ficheiro) << l.erro.toStdString();
    const ImportacaoBc3::Resultado r = importa(QStringLiteral("disid-test.bc3"));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.capitulos, 3);
    EXPECT_EQ(r.artigos, 5);
    EXPECT_EQ(r.medicoes, 8);
    // Chapter 01 is what its measured lines come to (10 x 10 + 20 x 2.4); 02 states a price its
    // lines do not give.
    std::map<QString, double> listadas;
    for (const ImportacaoBc3::Diferenca &d : r.diferencas)
        listadas[d.codigo] = d.precoMotor;
    EXPECT_FALSE(listadas.count(QStringLiteral("01")));
    EXPECT_EQ(listadas[QStringLiteral("02")], 148);
    exigeFigurasDoFicheiro(m_caminho, r, *l.ficheiro);
}

TEST_F(CorpusBc3Test, TheRoadBudgetImportsAtTheFilesFiguresOrListsEachDifference)
{
    const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("disid-testfull.bc3")));
    ASSERT_TRUE(l.ficheiro) << l.erro.toStdString();
    EXPECT_EQ(l.ficheiro->conceitos.size(), 306u);
    EXPECT_EQ(l.ficheiro->medicoes.size(), 358u);
    EXPECT_EQ(l.ficheiro->moeda, QStringLiteral("EUR"));
    const ImportacaoBc3::Resultado r = importa(QStringLiteral("disid-testfull.bc3"));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const auto raiz = std::find_if(r.diferencas.begin(), r.diferencas.end(),
                                   [](const ImportacaoBc3::Diferenca &d) { return d.codigo == QLatin1String("OBRA"); });
    ASSERT_NE(raiz, r.diferencas.end());
    EXPECT_DOUBLE_EQ(raiz->precoFicheiro, 1409291.73);
    exigeFigurasDoFicheiro(m_caminho, r, *l.ficheiro);
    {
        // Its lines of type 3 are expressions: in 605syb they come to the totals the file states.
        db::Database o = db::Database::open(m_caminho, db::Database::Mode::ReadOnly);
        const qint64 capitulo = o.scalar(QStringLiteral("SELECT Ordem FROM Artigos WHERE Art = '605syb'")).toLong();
        for (const auto &[artigo, quantidade] : {std::pair{"PP07036", 0.15}, std::pair{"PP07037", 0.10}})
            EXPECT_NEAR(o.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE Art = ? AND Ordem > ? ORDER BY Ordem"),
                                 {QString::fromLatin1(artigo), capitulo})
                            .toDouble(),
                        quantidade, 1e-9)
                << artigo;
    }

    // Exported and imported again, the budget keeps its chapters' and its own totals to the cent.
    db::Database o = db::Database::open(m_caminho, db::Database::Mode::ReadOnly);
    const ExportacaoBc3::Exportacao e = ExportacaoBc3::Exporta(o, ExportacaoBc3::Codificacao::Utf8);
    const ResumoCapitulos antes = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda);
    o.close();
    const Bc3::Leitura outra = Bc3::Le(e.bytes);
    ASSERT_TRUE(outra.ficheiro) << outra.erro.toStdString();
    const QString volta = m_fixture.pasta(QStringLiteral("Volta.bvx"));
    const ImportacaoBc3::Resultado r2 = ImportacaoBc3::ImportaOrcamento(
        *outra.ficheiro, volta, m_fixture.caminhoBaseDados(), [](const std::vector<ImportacaoBc3::Diferenca> &) { return false; });
    EXPECT_TRUE(r2.diferencas.empty()) << ImportacaoBc3::TextoDiferencas(r2.diferencas, 2).toStdString();
    db::Database v = db::Database::open(volta, db::Database::Mode::ReadOnly);
    const ResumoCapitulos depois = ResumoCapitulos::Le(v, ResumoCapitulos::Preco::Venda);
    ASSERT_EQ(antes.Capitulos().size(), depois.Capitulos().size());
    for (std::size_t i = 0; i < antes.Capitulos().size(); ++i)
        EXPECT_EQ(antes.Capitulos()[i].centimos, depois.Capitulos()[i].centimos) << i;
    EXPECT_EQ(MotorPrecos::EmCentimos(antes.PrecoTotal()), MotorPrecos::EmCentimos(depois.PrecoTotal()));
}

// The texts that say why the engine's prices differ from the file's.
constexpr int kPorqueDifere[] = {16652, 16653, 16654};

// The budgets and banks other programs wrote (the folder beside the two above), each against the
// figures an independent reader finds in it.
class CorpusReal : public CorpusBc3Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(QDir(pastaCorpus()).filePath(QStringLiteral("real/pres.bc3"))).isFile())
            GTEST_SKIP() << "The folder of other programs' FIEBDC-3 files was not found at " << pastaCorpus().toStdString()
                         << "/real (set BREVANTIX_BC3_CORPUS): its tests are skipped";
    }

    struct Raiz
    {
        ImportacaoBc3::Resultado resultado;
        double total = 0; // as the budget sells it, its margins applied
        double custo = 0; // at cost, before them
    };
    // The file imported as a budget, keeping the file's prices or the engine's, and its root.
    Raiz raiz(const QString &nome, bool precosDoFicheiro)
    {
        const QString caminho = m_fixture.pasta(QStringLiteral("Real%1.bvx").arg(++m_importacoes));
        const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("real/") + nome));
        EXPECT_TRUE(l.ficheiro) << nome.toStdString() << ": " << l.erro.toStdString();
        if (!l.ficheiro)
            return {};
        Raiz r;
        r.resultado = ImportacaoBc3::ImportaOrcamento(*l.ficheiro, caminho, m_fixture.caminhoBaseDados(),
                                                      [=](const std::vector<ImportacaoBc3::Diferenca> &) { return precosDoFicheiro; });
        EXPECT_TRUE(r.resultado.erro.isEmpty()) << nome.toStdString() << ": " << r.resultado.erro.toStdString();
        db::Database o = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        r.total = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Venda).PrecoTotal();
        r.custo = ResumoCapitulos::Le(o, ResumoCapitulos::Preco::Custo).PrecoTotal();
        return r;
    }
    int m_importacoes = 0;
};

TEST_F(CorpusReal, EachBudgetComesToItsFiguresWithTheFilesPricesAndTheEngines)
{
    struct Caso
    {
        const char *ficheiro;
        double dasLinhas; // the root an independent reader finds from the lines, the file's prices
                          // kept, before ~K's percentages
    };
    const Caso casos[] = {
        {"obra-018-12.bc3", 434687.42},
        {"obra-018-12-con-resumen.bc3", 434687.42},
        {"din-374-presupuesto.bc3", 19573166.73},
        {"pres.bc3", 4161500.00},
        {"autovia-2020-tipos-letra.bc3", 59548788.41},
        {"trazadora.bc3", 3605.43},
        {"mini-2002.bc3", 657.00},
        // The older corpus, whose README gives no figure from the lines.
        {"../disid-test.bc3", -1},
        {"../disid-testfull.bc3", -1},
    };
    // What the closing note of this work states per file: the root with the file's prices and with
    // the engine's, against the file's and the lines' figures, and what the list names.
    QStringList quadro{QStringLiteral("| file | stated root | from the lines | file's prices: cost / sold | engine's: cost / sold | listed |")};
    const auto dinheiro = [](double v) { return QString::number(v, 'f', 2); };
    for (const Caso &c : casos) {
        const QString nome = QString::fromLatin1(c.ficheiro);
        const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("real/") + nome));
        ASSERT_TRUE(l.ficheiro) << c.ficheiro << ": " << l.erro.toStdString();
        const Bc3::Conceito &raizFicheiro = l.ficheiro->conceitos[std::size_t(l.ficheiro->raiz)];
        double esperado = c.dasLinhas;
        // One article of this budget measures 781 in its lines and states 881: its lines' sum is
        // kept, and said.
        if (nome.startsWith(QLatin1String("din-374"))) {
            const Bc3::Conceito *medido = l.ficheiro->procura(QStringLiteral("PROIN007"));
            ASSERT_TRUE(medido);
            esperado -= 100 * medido->preco;
        }
        const Raiz comFicheiro = raiz(nome, true);
        if (c.dasLinhas >= 0) {
            EXPECT_EQ(MotorPrecos::EmCentimos(comFicheiro.custo), MotorPrecos::EmCentimos(esperado)) << c.ficheiro;
        }
        // With the engine's prices the root is the file's, or it is listed with what the engine
        // makes of it, each concept it differs by listed before it.
        const Raiz comMotor = raiz(nome, false);
        const auto listada = std::find_if(comMotor.resultado.diferencas.begin(), comMotor.resultado.diferencas.end(),
                                          [&](const ImportacaoBc3::Diferenca &d) { return d.codigo == raizFicheiro.codigo; });
        if (MotorPrecos::EmCentimos(comMotor.total) != MotorPrecos::EmCentimos(raizFicheiro.preco)) {
            ASSERT_NE(listada, comMotor.resultado.diferencas.end()) << c.ficheiro;
            EXPECT_EQ(MotorPrecos::EmCentimos(listada->precoMotor), MotorPrecos::EmCentimos(comMotor.total)) << c.ficheiro;
        } else {
            EXPECT_EQ(listada, comMotor.resultado.diferencas.end()) << c.ficheiro;
        }
        // Where the engine's root is not the one from the lines, the list says why its prices
        // differ: the lines the file rounds each, prices the file states otherwise, or chapters
        // whose lines do not give their total.
        if (c.dasLinhas >= 0 && MotorPrecos::EmCentimos(comMotor.custo) != MotorPrecos::EmCentimos(c.dasLinhas)) {
            EXPECT_GT(comMotor.resultado.diferencas.size(), 1u) << c.ficheiro;
            const bool ditoPorque = std::any_of(comMotor.resultado.naoGuardados.begin(), comMotor.resultado.naoGuardados.end(), [](const QString &linha) {
                return std::any_of(std::begin(kPorqueDifere), std::end(kPorqueDifere),
                                   [&](int texto) { return linha.contains(Linguagens2::Traduz(texto).section(QStringLiteral("%1"), 1, 1).section(QLatin1Char('%'), 0, 0)); });
            });
            EXPECT_TRUE(ditoPorque) << c.ficheiro << ": " << comMotor.resultado.naoGuardados.join(QLatin1Char('\n')).toStdString();
        }
        int artigos = 0, capitulos = 0;
        for (const ImportacaoBc3::Diferenca &d : comMotor.resultado.diferencas)
            ++(d.capitulo ? capitulos : artigos);
        quadro << QStringLiteral("| %1 | %2 | %3 | %4 / %5 | %6 / %7 | %8 articles or compounds, %9 chapters or the root |")
                      .arg(nome, dinheiro(raizFicheiro.preco), c.dasLinhas >= 0 ? dinheiro(c.dasLinhas) : QStringLiteral("—"), dinheiro(comFicheiro.custo), dinheiro(comFicheiro.total),
                           dinheiro(comMotor.custo), dinheiro(comMotor.total))
                      .arg(artigos)
                      .arg(capitulos);
        // The percentages are read as the file's writers price them, and said.
        const QString leitura = Linguagens2::Traduz(16600).section(QLatin1Char('('), 0, 0);
        const bool temPercentagens = std::any_of(l.ficheiro->conceitos.begin(), l.ficheiro->conceitos.end(),
                                                 [](const Bc3::Conceito &x) { return x.percentagem(); });
        EXPECT_EQ(comMotor.resultado.naoGuardados.filter(leitura).size(), temPercentagens ? 1 : 0) << c.ficheiro;
    }
    std::cout << quadro.join(QLatin1Char('\n')).toStdString() << std::endl;
}

// ~K's overheads on the works are the articles' margins: the root comes to the one the file states
// (its writer adds them to each article's price) or is listed with what the budget makes of it and
// why (its writer adds them to the total).
TEST_F(CorpusReal, TheWorksOverheadsBecomeTheMarginsAndTheRootTheyMake)
{
    for (const auto &[ficheiro, percentagem, raizFeita, dita] :
         {std::tuple{"trazadora.bc3", 13.0, 4074.19, true}, std::tuple{"mini-2002.bc3", 10.0, 723.0, false}}) {
        const Raiz r = raiz(QString::fromLatin1(ficheiro), false);
        const std::string lista = r.resultado.naoGuardados.join(QLatin1Char('\n')).toStdString();
        const QString margem = Linguagens2::Traduz(16650).arg(Linguagens2::Traduz(16610).arg(FuncoesPublicas::FormataNumero(percentagem, 2)),
                                                              MargensTipo::TextoMultiplicador(1 + percentagem / 100));
        EXPECT_TRUE(r.resultado.naoGuardados.contains(margem)) << ficheiro << ": " << lista;
        EXPECT_EQ(MotorPrecos::EmCentimos(r.total), MotorPrecos::EmCentimos(raizFeita)) << ficheiro;
        EXPECT_EQ(r.resultado.naoGuardados.filter(Linguagens2::Traduz(16651).section(QLatin1Char('"'), 0, 0)).size(), dita ? 1 : 0)
            << ficheiro << ": " << lista;
    }
}

// A chapter priced as a lump sum keeps its price as a line of its own, and is said.
TEST_F(CorpusReal, ALumpSumChapterKeepsItsPrice)
{
    const Raiz r = raiz(QStringLiteral("pres.bc3"), false);
    EXPECT_TRUE(r.resultado.naoGuardados.contains(Linguagens2::Traduz(16607).arg(QStringLiteral("C10"), FuncoesPublicas::FormataNumero(216416.40, 2))));
}

// A file with decimal commas is refused naming its line; the price banks come in with their
// percentages priced as their writer prices them.
TEST_F(CorpusReal, TheBanksAndTheFileWithDecimalCommas)
{
    const Bc3::Leitura comas = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("real/ejemplo-comas.bc3")));
    ASSERT_FALSE(comas.ficheiro);
    EXPECT_TRUE(comas.erro.startsWith(Linguagens2::Traduz(13400).arg(3).arg(QStringLiteral("01"), QString()))) << comas.erro.toStdString();
    EXPECT_TRUE(comas.erro.contains(QStringLiteral("0,00"))) << comas.erro.toStdString();

    struct Caso
    {
        const char *ficheiro, *codigo;
        double preco; // the file's stated price, which its lines give
    };
    const Caso casos[] = {
        {"f002_cadena.bc3", "43.15", 81.55},           // percentages on percentages
        {"f002_ceros.bc3", "07.02.05", 16},            // zero yields and a discount
        {"f002_negativo.bc3", "05.06.29", 71.54},      // a negative percentage
        {"f002_codigo_largo.bc3", "09.01.04", 10.5},
        {"f002_unidad_pct.bc3", "05.01.01", 19.06},    // a percentage written as a concept of unit '%'
        {"f002_acentos.bc3", "VALV6", 55.89},          // stated otherwise than its lines: listed below
    };
    db::Database bd = db::Database::open(m_fixture.caminhoBaseDados());
    for (const Caso &c : casos) {
        const Bc3::Leitura l = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("real/fragmentos/") + QLatin1String(c.ficheiro)));
        ASSERT_TRUE(l.ficheiro) << c.ficheiro << ": " << l.erro.toStdString();
        const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaBaseDados(*l.ficheiro, bd);
        EXPECT_TRUE(r.erro.isEmpty()) << c.ficheiro;
        const Bc3::Conceito *conceito = l.ficheiro->procura(QString::fromLatin1(c.codigo));
        ASSERT_TRUE(conceito);
        const QString nome = (conceito->texto.isEmpty() ? conceito->resumo : conceito->texto).left(100);
        const qint64 id = bd.scalar(QStringLiteral("SELECT MAX(ID) FROM Actividades WHERE Nome = ?"), {nome}).toLong();
        MotorPrecos motor(bd, TabelasOrcamento::Conjunto::Base);
        const double preco = FuncoesPublicas::ArredondaMontante(motor.CustoActividade(id) / EscudosPorEuro, 2);
        if (QLatin1String(c.ficheiro) == QLatin1String("f002_acentos.bc3"))
            EXPECT_DOUBLE_EQ(preco, 55) << "two of 27.50";
        else
            EXPECT_DOUBLE_EQ(preco, c.preco) << c.ficheiro;
    }
    // A breakdown of percentages alone has nothing they apply to, a total discount or one past the
    // whole as much as a rate: the concept keeps its price, and is said.
    for (const auto &[ficheiro, codigo, preco] : {std::tuple{"f002_solo_pct.bc3", "ICV260", 291.5}, std::tuple{"f002_solo_pct.bc3", "32.03.04.32", 1117.65},
                                                   std::tuple{"f002_solo_pct_doble.bc3", "ICV270", 369.5},
                                                   std::tuple{"f002_descuento_total.bc3", "09.20.01", 500.0},
                                                   std::tuple{"f002_descuento_total.bc3", "09.20.02", 500.0}}) {
        const Bc3::Leitura so = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("real/fragmentos/") + QLatin1String(ficheiro)));
        ASSERT_TRUE(so.ficheiro) << ficheiro << ": " << so.erro.toStdString();
        const ImportacaoBc3::Resultado r = ImportacaoBc3::ImportaBaseDados(*so.ficheiro, bd);
        EXPECT_TRUE(r.naoGuardados.contains(Linguagens2::Traduz(16616).arg(QString::fromLatin1(codigo), FuncoesPublicas::FormataNumero(preco, 2))))
            << ficheiro << ": " << r.naoGuardados.join(QLatin1Char('\n')).toStdString();
        const qint64 id = bd.scalar(QStringLiteral("SELECT MAX(ID) FROM Recursos WHERE Nome = ?"), {so.ficheiro->procura(QString::fromLatin1(codigo))->resumo.left(100)}).toLong();
        EXPECT_NEAR(bd.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {id}).toDouble() / EscudosPorEuro, preco, 1e-9) << codigo;
    }
    // A '~' inside a summary starts a record there: the file is refused at that line.
    const Bc3::Leitura til = Bc3::LeFicheiro(QDir(pastaCorpus()).filePath(QStringLiteral("real/fragmentos/f002_sin_precio.bc3")));
    ASSERT_FALSE(til.ficheiro);
    EXPECT_TRUE(til.erro.startsWith(Linguagens2::Traduz(13401).arg(2).arg(QString()))) << til.erro.toStdString();
}

// The import fuzz target's committed seeds and the real files, where they are, through the target's
// own entry: each refused or imported whole, none breaking the entry's promises.
TEST(ImportacaoBc3Fuzz, TheSeedsReplayThroughTheWholeImport)
{
    QStringList ficheiros;
    for (const QString &pasta : {QStringLiteral(BREVANTIX_FUZZ_BC3), pastaCorpus()})
        for (QDirIterator it(pasta, {QStringLiteral("*.bc3")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            ficheiros << it.next();
    EXPECT_GE(ficheiros.size(), 6);
    for (const QString &caminho : std::as_const(ficheiros)) {
        SCOPED_TRACE(caminho.toStdString());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(fuzzimportacao::fuzzImportacaoBc3(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())), 0);
    }
    fuzzimportacao::removePasta();
}

} // namespace
