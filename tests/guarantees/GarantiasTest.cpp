/*
 * Tests the guarantee windows and the data functions under them against a cost-control database
 * and a folder of outside postings made for each test. Most tests store rows, open a window by
 * name through the registry or an editor directly, drive its controls and handlers as a user
 * would, and compare the grid, the messages or the stored rows. The clock is fixed in 2024 because
 * the yearly rows in garantiasanos depend on the current year. Language, currency symbol, folders
 * and regional settings are global, so whatever a test changes has to be put back before the next
 * one runs.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/FixtureControlo.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "guarantees/JanelasGarantias.h"
#include "guarantees/data/DadosGarantias.h"
#include "guarantees/windows/frmGarantiasEditar.h"
#include "guarantees/windows/frmGarantiasEntidades.h"
#include "guarantees/windows/frmGarantiasLista.h"
#include "guarantees/windows/frmGarantiasObras.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/xbase/TableWriter.h"
#include "support/CabecalhosCortados.h"
#include "support/Fixture.h"
#include "support/PostingsExternos.h"
#include "support/CelulasCortadas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <memory>

namespace {

// The Portuguese text of the retention line, which the entities' window shows ahead of the stored
// entities. It is compared letter for letter, accents included.
const QString kRetencao = QStringLiteral("retenção de obras em execução");

// Expected amounts go through the program's own formatter, so the comparisons hold whatever
// separators the regional settings give.
QString n(double v, int decimais)
{
    return FuncoesPublicas::FormataNumero(v, decimais);
}

// A firm's control folder with the complaints right granted, the outside program's company
// folder with no posting, and today Friday 10/05/2024.
class GarantiasTest : public FixtureControlo
{
protected:
    void SetUp() override
    {
        // Kept before anything can return early: TearDown also runs after a skip or a failed
        // assertion and puts these two values back.
        antes = {PastaControlo, PastaDadosEmpresa};
        FixtureControlo::SetUp();
        // The base may have skipped the test, and that does not stop this function by itself.
        if (IsSkipped())
            return;
        ASSERT_TRUE(empresa.isValid());
        PastaControlo = pasta;
        PastaDadosEmpresa = empresa.path() + QLatin1Char('/');
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        concede(QStringLiteral("1"));
        // Writes the outside tables with no posting, so the folder is complete even for a test
        // that adds none.
        lancamentos({});
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        // Cleared first so that the names registered are the guarantee windows alone; abre finds
        // them by name.
        WindowRegistry::clear();
        registerGuaranteeWindows();
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = antes.first;
        PastaDadosEmpresa = antes.second;
        FixtureControlo::TearDown();
    }

    // Closes the program's settings after the write, so that the next window opened reads the new
    // value and not one kept from before.
    void concede(const QString &valor)
    {
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Reclamacoes"), valor);
        FuncoesPublicas::FechaConfiguracao();
    }

    // The outside program's postings: work code, side, operation, unit value, quantity.
    void lancamentos(const std::vector<std::tuple<const char *, const char *, const char *, double, double>> &linhas)
    {
        // Both tables are removed first, so each call replaces the postings instead of adding to
        // them. Calling it with an empty list therefore takes every posting away.
        QFile::remove(empresa.path(QStringLiteral("stk01.dbf")));
        QFile::remove(empresa.path(QStringLiteral("STKCC1.DBF")));
        xbase::TableWriter stk(empresa.path(QStringLiteral("stk01.dbf")), {{QStringLiteral("CODIGO"), 'C', 10}});
        stk.finish();
        std::vector<PostingExterno> postings;
        for (const auto &[codigo, cf, op, vunit, valor] : linhas)
            postings.push_back(PostingExterno::De(codigo, 7, cf, op, vunit, valor));
        EscrevePostingsExternos(empresa.path(), postings);
    }

    // The number is made from the initial value, so 2500 gives N2500 and two guarantees of the
    // same initial value share a number. The entity may hold accents, being read as UTF-8; the
    // work code is read as Latin-1.
    qint64 garantia(const char *obra, const char *entidade, double inicial, double atual, bool ativa = true,
                    const QDate &data = QDate(2023, 3, 1))
    {
        return insere(QStringLiteral("garantias"), {{"numero", QStringLiteral("N%1").arg(inicial)},
                                                    {"entidade", QString::fromUtf8(entidade)},
                                                    {"data", QDateTime(data, QTime(0, 0))},
                                                    {"obra", QString::fromLatin1(obra)},
                                                    {"valorinicial", inicial},
                                                    {"valoratual", atual},
                                                    {"ativa", ativa}});
    }

    template <class Janela>
    std::unique_ptr<Janela> abre(const QString &nome)
    {
        // Gives null when the registry makes no window, as when the right is missing, so callers
        // assert on the result before using it.
        std::unique_ptr<Janela> j(dynamic_cast<Janela *>(WindowRegistry::create(nome)));
        if (j)
            j->setAttribute(Qt::WA_DeleteOnClose, false);
        return j;
    }

    // Returns the texts a user can see: row 0 is the heading and a row filtered out has height 0,
    // so both are left out. This is how the tests tell a filtered list from a full one, and
    // positions in the result need not be grid rows.
    static QStringList coluna(const ui::FlexGrid &g, int c)
    {
        QStringList textos;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.RowHeight(r) > 0)
                textos << g.TextMatrix(r, c);
        return textos;
    }

    // The colour is read from the current cell, so the call moves it; that is why the grid is not
    // const here.
    static int corLinha(ui::FlexGrid &g, int r)
    {
        g.setRow(r);
        g.setCol(3);
        return g.CellBackColor();
    }

    TempDir empresa;
    std::pair<QString, QString> antes;
};

// What the guarantees' windows work out from stored rows, on both engines.
class FigurasGarantias : public GarantiasTest, public ::testing::WithParamInterface<Motor>
{
protected:
    // The engine is chosen in the constructor because the base's SetUp already needs it; the
    // test's parameter can be read this early.
    FigurasGarantias() { motor = GetParam(); }
};
BVX_NOS_DOIS_MOTORES(FigurasGarantias);

TEST_F(GarantiasTest, AnOlderDatabaseGetsEachMissingTableAndFieldOnceWithItsMessage)
{
    // Turns the new database into an older one: the three guarantee tables go, and so do the
    // guarantee fields of Obras.
    altera([](db::Database &base) {
        for (const char *t : {"garantias", "garantiasanos", "garantiasentidades"})
            base.execute(fixtureDoor(), QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(t)));
        semCampos(base, QStringLiteral("Obras"),
                  {QStringLiteral("naotemgarantiaativa"), QStringLiteral("aguardavistoria"), QStringLiteral("aguardareducao"),
                   QStringLiteral("rececaoprovisoria"), QStringLiteral("obracriadamanualmente"), QStringLiteral("garantiasOBS"),
                   QStringLiteral("retencaoobraemcurso")});
    });
    // Stored while the fields are missing, so it is an existing row when the window adds them.
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("OB1")}, {"ref", QStringLiteral("1")}});
    const QStringList todas = {QStringLiteral("Foi criada a tabela garantiaentidades"), QStringLiteral("Foi criada a tabela garantiasanos"),
                               QStringLiteral("Foi criada a tabela garantias"), QStringLiteral("Foram criados novos campos de garantia"),
                               QStringLiteral("Foram criados novos campos de garantia")};
    // The additions are told in the log and not in a box: this object must exist before the window
    // opens, and the empty list given to comMensagens allows no message to the user.
    const RegistoCapturado registo;
    auto j = comMensagens({}, [&] { return abre<frmGarantiasObras>(QStringLiteral("frmGarantiasObras")); });
    ASSERT_TRUE(j);
    for (const QString &m : todas)
        EXPECT_TRUE(registo.contem(m)) << m.toStdString();
    // The Booleans added to an existing work read False: it is still listed as not finished.
    EXPECT_EQ(coluna(*j->MSFG, frmGarantiasObras::colObra), QStringList{QStringLiteral("OB1")});
    // Opened again on the database already brought up to date, it has to open without a message as
    // well.
    EXPECT_TRUE(comMensagens({}, [&] { return abre<frmGarantiasObras>(QStringLiteral("frmGarantiasObras")); }));

    // A single field missing is also mended, not just the whole set.
    altera([](db::Database &base) { semCampos(base, QStringLiteral("Obras"), {QStringLiteral("retencaoobraemcurso")}); });
    EXPECT_TRUE(comMensagens({},
                             [&] { return abre<frmGarantiasObras>(QStringLiteral("frmGarantiasObras")); }));
}

TEST_F(GarantiasTest, WithoutTheComplaintsRightNoGuaranteeWindowOpens)
{
    // SetUp granted the right; this takes it away before any window is made.
    concede(QStringLiteral("0"));
    // The editor too, whichever window opens it (the site record opens it by name).
    for (const char *nome : {"frmGarantiasObras", "frmGarantiasLista", "frmGarantiasEntidades", "frmGarantiasEditar"})
        EXPECT_FALSE(comMensagens({QStringLiteral("Não tem acesso às garantias.")},
                                  [&] { return std::unique_ptr<ChildWindow>(WindowRegistry::create(QString::fromLatin1(nome))); }))
            << nome;
}

// A system whose currency is the pound or the dollar: the status lines show the amounts in the
// program's currency, as every other figure of the program.
TEST_F(GarantiasTest, TheStatusLinesShowTheProgramsCurrencyNeverTheSystems)
{
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("AV")}, {"ref", QStringLiteral("2")}, {"aguardavistoria", true}});
    garantia("AV", "Banco", 9250, 9250);
    const QString antes = SimboloMoeda;
    // The leading blank belongs to the symbol, and the check below looks for both together.
    SimboloMoeda = QStringLiteral(" €");
    // Their symbols are the pound and the dollar, neither of which is the euro, so a line that
    // took the system's symbol would show it.
    for (const QLocale &sistema : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(sistema.name().toStdString());
        FuncoesPublicas::setRegionalSettings(sistema);
        // Opened after the settings change, because the status lines are written as the windows
        // load.
        auto obras = abre<frmGarantiasObras>(QStringLiteral("frmGarantiasObras"));
        auto lista = abre<frmGarantiasLista>(QStringLiteral("frmGarantiasLista"));
        ASSERT_TRUE(obras && lista);
        for (const QString &texto : {obras->Label2->text(), lista->Label2->text()}) {
            EXPECT_TRUE(texto.contains(QStringLiteral(" €"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(sistema.currencySymbol())) << texto.toStdString();
        }
    }
    // The settings go back to the default and then the symbol, both being seen by later tests.
    FuncoesPublicas::setRegionalSettings(std::nullopt);
    SimboloMoeda = antes;
}

TEST_P(FigurasGarantias, TheWorksListAddsGuaranteesCashAndTheRetentionAndColoursTheState)
{
    // This work has no guarantee of its own; what it shows comes from its 10 % retention on
    // postings.
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("R10")}, {"ref", QStringLiteral("1")}, {"retencaoobraemcurso", 10.0},
                                     {"aguardavistoria", true}});
    // Waiting for both the inspection and the reduction, it shows below which of the two colours
    // prevails.
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("AV")}, {"ref", QStringLiteral("2")}, {"aguardavistoria", true},
                                     {"aguardareducao", true}});
    // Marked as having no active guarantee, so it stays out until the box for all works is ticked.
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("FIM")}, {"ref", QStringLiteral("3")}, {"naotemgarantiaativa", true}});
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("R10")}, {"valor", -5000.0}, {"data", QDate(2024, 3, 1)}});
    // Unit value times quantity: R10 has 1000 x 200 = 200,000 out and 100 x 200 = 20,000 back. Its
    // F line, 50 x 10, must not count, and AV's posting adds nothing since that work has no
    // retention rate.
    lancamentos({{"R10", "C", "S", 1000, 200}, {"R10", "C", "E", 100, 200}, {"R10", "F", "S", 50, 10}, {"AV", "C", "S", 1, 1}});
    garantia("AV", "Banco", 10000, 8000);
    garantia("AV", "Caixa em dinheiro", 3000, 3000, false); // inactive, still counted; cash
    garantia("AV", "Dinheiro Seguros", 1000, 1000);         // capital D: not cash

    auto j = abre<frmGarantiasObras>(QStringLiteral("frmGarantiasObras"));
    ASSERT_TRUE(j);
    const ui::FlexGrid &g = *j->MSFG;
    ASSERT_EQ(coluna(g, frmGarantiasObras::colObra), (QStringList{QStringLiteral("R10"), QStringLiteral("AV")}));
    // 200,000 out less 20,000 back less 5,000 corrected, 10 % retained.
    EXPECT_EQ(g.TextMatrix(1, frmGarantiasObras::colAberto), n(17500, 0));
    // A retention is money held, so all of it counts as cash too.
    EXPECT_EQ(g.TextMatrix(1, frmGarantiasObras::colDinheiro), n(17500, 0));
    // 10,000 + 3,000 + 1,000 at first and 8,000 + 3,000 + 1,000 now: the inactive guarantee is in
    // both sums, while only its 3,000 is cash.
    EXPECT_EQ(g.TextMatrix(2, frmGarantiasObras::colInicial), n(14000, 0));
    EXPECT_EQ(g.TextMatrix(2, frmGarantiasObras::colAberto), n(12000, 0));
    EXPECT_EQ(g.TextMatrix(2, frmGarantiasObras::colDinheiro), n(3000, 0));
    // The totals add the two works shown: 17,500 + 12,000 = 29,500 in all, and 17,500 + 3,000 =
    // 20,500 in cash.
    EXPECT_TRUE(j->Label2->text().startsWith(QStringLiteral("2 obras. Total ativas: ") + n(29500, 0)));
    EXPECT_TRUE(j->Label2->text().contains(QStringLiteral("Total em dinheiro: ") + n(20500, 0)));
    // R10 waits for the inspection only and has that state's colour; on AV the awaited reduction
    // wins and the row is red.
    EXPECT_EQ(corLinha(*j->MSFG, 1), RGB(140, 160, 170));
    EXPECT_EQ(corLinha(*j->MSFG, 2), RGB(255, 0, 0));

    // Setting the box from code does not raise a click, so the handler is called by hand here and
    // in the other tests.
    j->Check1->setChecked(true);
    j->Check1_Click();
    EXPECT_EQ(coluna(g, frmGarantiasObras::colObra).size(), 3);
    // Read once for the window: the postings are not read again by a reload.
    lancamentos({});
    // The postings are gone from the disk by now, yet the amount stays at 17,500 because the
    // window works from what it read before.
    j->Check1_Click();
    EXPECT_EQ(g.TextMatrix(1, frmGarantiasObras::colAberto), n(17500, 0));
    // A correction of a work with no posting left falls before any first month: nothing counts.
    j->Actualizar();
    // Actualizar, unlike the box's handler, reads the postings again.
    EXPECT_EQ(g.TextMatrix(1, frmGarantiasObras::colAberto), n(0, 0));
}

TEST_F(GarantiasTest, AnEmptyCompanyFolderGivesNoRetentionAndAsksNothing)
{
    // Replaces the folder SetUp prepared; TearDown puts back the value from before the test.
    PastaDadosEmpresa.clear();
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("R5")}, {"ref", QStringLiteral("1")}, {"retencaoobraemcurso", 5.0}});
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("R75")}, {"ref", QStringLiteral("2")}, {"retencaoobraemcurso", 7.5}});
    auto l = comMensagens({}, [&] { return abre<frmGarantiasLista>(QStringLiteral("frmGarantiasLista")); });
    ASSERT_TRUE(l);
    // Both works keep their line although nothing can be worked out for them: the amounts read
    // zero, and the empty message list shows that no question was asked about the folder.
    EXPECT_EQ(coluna(*l->MSFG, frmGarantiasLista::colAtual), (QStringList{n(0.00, 2), n(0.00, 2)}));
    auto e = comMensagens({}, [&] { return abre<frmGarantiasEntidades>(QStringLiteral("frmGarantiasEntidades")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->MSFG->TextMatrix(1, frmGarantiasEntidades::colSoma), QStringLiteral("0"));
}

TEST_P(FigurasGarantias, TheListShowsActiveGuaranteesThenRetentionsAndFiltersByEntity)
{
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("R5")}, {"ref", QStringLiteral("1")}, {"retencaoobraemcurso", 5.0}});
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("R75")}, {"ref", QStringLiteral("2")}, {"retencaoobraemcurso", 7.5}});
    // Each work has 1000 x 10 = 10,000 posted, so only the rates, 5 and 7.5, tell them apart.
    lancamentos({{"R5", "C", "S", 1000, 10}, {"R75", "C", "S", 1000, 10}});
    insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco Sul")}, {"obs", QString()}});
    // The name is in capitals here and not in the entities' table, so the filter below has to
    // match it without regard to case.
    garantia("A", "BANCO SUL", 500, 400, true, QDate(2023, 5, 1));
    garantia("B", "Banco Sul", 900, 900, false, QDate(2023, 1, 1));
    garantia("C", "Outro", 100, 100, true, QDate(2022, 1, 1));

    auto l = abre<frmGarantiasLista>(QStringLiteral("frmGarantiasLista"));
    ASSERT_TRUE(l);
    const ui::FlexGrid &g = *l->MSFG;
    // Guarantees come first in order of date, 2022 before 2023, and the retentions after them. B
    // is inactive and left out.
    EXPECT_EQ(coluna(g, frmGarantiasLista::colObra),
              (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("R5"), QStringLiteral("R75")}));
    // The 5 % retention gives 500. The work at 7.5 is listed with zero.
    EXPECT_EQ(coluna(g, frmGarantiasLista::colAtual),
              (QStringList{n(100.00, 2), n(400.00, 2), n(500.00, 2), n(0.00, 2)}));
    // 100 + 400 + 500 + 0 = 1,000, and the line at zero is still one of the four counted.
    EXPECT_TRUE(l->Label2->text().startsWith(QStringLiteral("4 garantias ativas: ") + n(1000, 0)));

    l->Check1->setChecked(true);
    l->Actualizar();
    // With the inactive one shown, B takes its place by date, January before A's May, and not at
    // the end.
    EXPECT_EQ(coluna(g, frmGarantiasLista::colObra).mid(0, 3),
              (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));

    l->Combo1->setCurrentIndex(l->Combo1->findText(QStringLiteral("Banco Sul")));
    l->FiltraEntidade();
    // Both spellings of the entity are kept, and the retentions, which have another entity, are
    // hidden.
    EXPECT_EQ(coluna(g, frmGarantiasLista::colObra), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    // The status line follows the filter: 900 + 400 = 1,300 for the two lines shown.
    EXPECT_TRUE(l->Label2->text().startsWith(QStringLiteral("2 garantias ativas: ") + n(1300, 0)));
    // One is counted in the singular.
    l->Check1->setChecked(false);
    l->Actualizar();
    l->Combo1->setCurrentIndex(l->Combo1->findText(QStringLiteral("Banco Sul")));
    l->FiltraEntidade();
    // With B hidden again, A alone is left at its current value of 400, not its initial 500.
    EXPECT_TRUE(l->Label2->text().startsWith(QStringLiteral("1 garantia ativa: ") + n(400, 0))) << l->Label2->text().toStdString();
    l->Check1->setChecked(true);
    l->Actualizar();
    // The second choice in the box stands for the retentions of works in progress, with no stored
    // entity behind it.
    l->Combo1->setCurrentIndex(1);
    l->FiltraEntidade();
    EXPECT_EQ(coluna(g, frmGarantiasLista::colObra), (QStringList{QStringLiteral("R5"), QStringLiteral("R75")}));
    // Copy takes only the lines shown.
    l->MSFG->select(1, frmGarantiasLista::colObra, g.Rows() - 1, frmGarantiasLista::colObra);
    // The selection runs over every row, hidden ones included, so the two codes copied show that
    // height 0 rows are passed over. Lines are parted by a carriage return and line feed.
    EXPECT_EQ(l->TextoCopia(), QStringLiteral("R5\r\nR75"));
    // A reload shows every line again, the box keeping its choice.
    l->Actualizar();
    // Three guarantees and two retentions: the filter is dropped until FiltraEntidade is called
    // again.
    EXPECT_EQ(coluna(g, frmGarantiasLista::colObra).size(), 5);
}

// In English the list reads in English, and its first choice still shows every entity.
TEST_F(GarantiasTest, TheListReadsInTheUsersLanguage)
{
    garantia("A", "Banco Sul", 500, 400, true, QDate(2023, 5, 1));
    // The language number alone is not enough here; the texts are loaded again after each change
    // of it.
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    auto l = abre<frmGarantiasLista>(QStringLiteral("frmGarantiasLista"));
    // Put back as soon as the window is built and ahead of the assertions, so a failed one cannot
    // leave later tests in English. The window keeps the texts it was built with.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("List of Guarantees"));
    EXPECT_EQ(l->MSFG->TextMatrix(0, frmGarantiasLista::colAtual), QStringLiteral("Current amount"));
    EXPECT_EQ(l->Check1->text(), QStringLiteral("Show all guarantees"));
    EXPECT_EQ(l->Combo1->itemText(0), QStringLiteral("all entities"));
    EXPECT_EQ(l->Combo1->itemText(1), QStringLiteral("retention of works in progress"));
    // Taken before the choice is made, as the full list to compare with.
    const QStringList todas = coluna(*l->MSFG, frmGarantiasLista::colObra);
    ASSERT_FALSE(todas.isEmpty());
    // The first choice has a translated text, so a filter that compared it with the Portuguese
    // words would take it for an entity and hide every line.
    l->Combo1->setCurrentIndex(0);
    l->FiltraEntidade();
    EXPECT_EQ(coluna(*l->MSFG, frmGarantiasLista::colObra), todas);
}

// The year's change of a guarantee through successive saves: (save, year) -> the year's row.
TEST_P(FigurasGarantias, EachSaveBooksTheYearsIncreaseAndDecrease)
{
    db::Database base = db::Database::open(caminho());
    using E = DadosGarantias::Edicao;
    // Saves as an editor does: the guarantee is read first and passed with the edit, so the save
    // can work out the change. Id 0 means a new guarantee, with an empty one in place of the read;
    // any other id must exist. The id returned is the stored one.
    const auto grava = [&](qint64 id, std::optional<double> inicial, std::optional<double> atual, int ano) {
        E e;
        e.entidade = QStringLiteral("Banco");
        e.inicial = inicial;
        e.atual = atual;
        const DadosGarantias::Garantia lida = id ? *DadosGarantias::LeGarantia(base, id) : DadosGarantias::Garantia{};
        return DadosGarantias::GravaGarantia(base, id, QStringLiteral("OB1"), lida, e, ano).id;
    };
    const qint64 id = grava(0, 10000, 10000, 2024);
    struct Caso
    {
        std::optional<double> inicial, atual;
        int ano;
        double mais, menos;
    };
    // The saves build on one another, so their order matters. In 2024 the value falls from 10,000
    // to 6,000, a decrease of 4,000. In 2025 the fall to 3,000 books nothing, then raising the
    // initial value by 2,000 books an increase, after which the fall from 3,000 to 2,000 is booked
    // as 1,000.
    const Caso casos[] = {
        {10000, 10000, 2024, 10000, 0}, // the first save of a new guarantee, read back
        {10000, 6000, 2024, 10000, 4000},
        {10000, 3000, 2025, 0, 0},      // no increase yet that year: no decrease booked
        {12000, 3000, 2025, 2000, 0},
        {12000, 2000, 2025, 2000, 1000},
    };
    // The first case was saved above to get the id, so here it is only read back; saving it again
    // would test something else.
    bool primeiro = true;
    for (const Caso &c : casos) {
        if (!primeiro)
            grava(id, c.inicial, c.atual, c.ano);
        primeiro = false;
        const std::optional<DadosGarantias::Ano> a = DadosGarantias::LeAno(base, id, c.ano);
        // A year's row exists even when both its amounts are zero, as in the third case.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->valorMais, c.mais) << c.ano << " " << *c.atual;
        EXPECT_EQ(a->valorMenos, c.menos) << c.ano << " " << *c.atual;
    }
    // Five saves over two years leave one row for each year, so later saves in a year update its
    // row.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM garantiasanos")).toLong(), 2);
    EXPECT_EQ(DadosGarantias::LeGarantia(base, id)->atual, 2000);
}

// The guarantees' windows on the firm's databases on a server.
class GarantiasServidor : public GarantiasTest
{
protected:
    // Set in the constructor, before SetUp prepares the database for the engine.
    GarantiasServidor() { motor = Motor::Servidor; }
};

// The editor's save reads the guarantee again with its year's change in one statement, and
// writes only what changed; saved as it was read it writes nothing and opens no transaction. On the
// server a save that writes costs the database's opening, the read of the stored guarantee (which
// begins the transaction, and has the door of a new year's row judged beside it) and its writes,
// the guarantee's and its year's, sent with the commit: three exchanges, a new year's first save
// with a value typed too. (Saved as read in a year without its row, the save reads the guarantee
// in no transaction first, and the first save of all looks its table up.)
TEST_F(GarantiasServidor, ASaveReadsTheGuaranteeWithItsYearInOneStatement)
{
    insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
    // Inserted straight into the table, so the guarantee has no row for 2024 yet; the first case
    // depends on this.
    const qint64 id = garantia("OB1", "Banco", 2500, 2500);
    // The cases run in order on the same guarantee, each starting from what the one before stored.
    const struct
    {
        const char *caso;
        const char *inicial; // the initial value typed, none for a save of what was read
        quint64 instrucoes;  // the stored row read again, and each write
        quint64 trocas;      // at most; 0: not counted
    } casos[] = {
        {"the year's first save: read, then read again and its row added", nullptr, 3, 5},
        {"nothing changed: nothing written", nullptr, 1, 2},
        {"the initial value: the guarantee and the year's change", "3000", 3, 3},
        {"again", "3500", 3, 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        frmGarantiasEditar e;
        e.Id = id;
        ASSERT_TRUE(e.Form_Load());
        if (c.inicial)
            e.Text5->setText(QString::fromLatin1(c.inicial));
        // Counted from here so that opening and loading the editor are left out and only the save
        // is measured.
        const quint64 instrucoes = db::statementsPrepared(), trocas = db::serverExchanges();
        comMensagens({}, [&] { e.Ok_Click(); return 0; });
        EXPECT_TRUE(e.gravado());
        // Exact, so one extra read or write fails the test, whereas the exchanges below only have
        // a ceiling.
        EXPECT_EQ(db::statementsPrepared() - instrucoes, c.instrucoes);
        if (c.trocas) {
            EXPECT_LE(db::serverExchanges() - trocas, c.trocas);
        }
    }
    {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        EXPECT_EQ(DadosGarantias::LeGarantia(base, id)->inicial, 3500);
        // The two typed values raise the initial amount from 2,500 to 3,000 and then to 3,500:
        // 1,000 in all, added up in one row for the year.
        EXPECT_EQ(DadosGarantias::LeAno(base, id, 2024)->valorMais, 1000);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM garantiasanos")).toLong(), 1);
    }
    // The next year's first save, a value typed: the guarantee and the year's new row.
    Relogio::DefineAgora(QDateTime(QDate(2025, 1, 6), QTime(9, 0)));
    frmGarantiasEditar e;
    e.Id = id;
    ASSERT_TRUE(e.Form_Load());
    e.Text5->setText(QStringLiteral("4000"));
    const quint64 trocas = db::serverExchanges();
    comMensagens({}, [&] { e.Ok_Click(); return 0; });
    EXPECT_TRUE(e.gravado());
    // The same three exchanges as a save in a year that already has its row: adding one must not
    // cost a further trip.
    EXPECT_LE(db::serverExchanges() - trocas, 3u);
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    EXPECT_EQ(DadosGarantias::LeGarantia(base, id)->inicial, 4000);
    // 4,000 less the 3,500 stored is booked to the new year, and the 1,000 of 2024 stays as it
    // was.
    EXPECT_EQ(DadosGarantias::LeAno(base, id, 2025)->valorMais, 500);
    EXPECT_EQ(DadosGarantias::LeAno(base, id, 2024)->valorMais, 1000);
}

TEST_F(GarantiasTest, TheEditorKeepsAGuaranteeActiveWhileItHoldsAValueAndEscWritesNothing)
{
    insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
    const qint64 id = garantia("OB1", "Banco", 2500, 2500);
    // Puts what a save could change into one text, the guarantee's number, state and value and the
    // count of yearly rows, so that one comparison shows whether anything was written.
    const auto tabelas = [&]() -> QString {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT group_concat(numero || ativa || valoratual) FROM garantias")).toText() + u'|' +
               base.scalar(QStringLiteral("SELECT COUNT(*) FROM garantiasanos")).toText();
    };
    const QString inicio = tabelas();

    frmGarantiasEditar e;
    e.Id = id;
    ASSERT_TRUE(e.Form_Load());
    EXPECT_EQ(e.Combo1->currentText(), QStringLiteral("Banco"));
    EXPECT_EQ(e.Text6->text(), n(2500.00, 2));
    e.Check1->setChecked(false);
    // The handler refuses at once, since 2,500 is still held, and ticks the box again.
    comMensagens({QStringLiteral("Não é possível efetuar esta operação, pois o valor atual da garantia não é nulo.")},
                 [&] { e.Check1_Click(); return 0; });
    EXPECT_TRUE(e.Check1->isChecked());
    e.Text1->setText(QStringLiteral("X9"));
    // Leaves with a changed number in the box; the text taken before must still match.
    e.Cancelar_Click();
    EXPECT_EQ(tabelas(), inicio);

    // Saved unticked with a value: the other changes are kept, the guarantee stays active.
    frmGarantiasEditar f;
    f.Id = id;
    ASSERT_TRUE(f.Form_Load());
    f.Text1->setText(QStringLiteral("X9"));
    // The click handler is not called this time, so the box is still unticked when the save runs
    // and the save's own check is the one tested.
    f.Check1->setChecked(false);
    comMensagens({QStringLiteral("a garantia só pode deixar de estar ativa se o valor atual for 0")}, [&] { f.Ok_Click(); return 0; });
    {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        EXPECT_EQ(DadosGarantias::LeGarantia(base, id)->numero, QStringLiteral("X9"));
        EXPECT_TRUE(DadosGarantias::LeGarantia(base, id)->ativa);
    }

    // A new guarantee of a work is written only once its entity is chosen.
    frmGarantiasEditar nova;
    // With the work given and no Id, the editor makes a new guarantee.
    nova.obra = QStringLiteral("OB2");
    ASSERT_TRUE(nova.Form_Load());
    nova.Combo1->setEditText(QString());
    nova.Text5->setText(QStringLiteral("10000"));
    // Leaving the initial value copies it into the current one, so a new guarantee starts at its
    // full amount.
    nova.Text5_LostFocus();
    EXPECT_EQ(nova.Text6->text(), n(10000.00, 2));
    // The refused save keeps the window in use: the same editor is completed and saved just below.
    comMensagens({QStringLiteral("Escolha a entidade da garantia.")}, [&] { nova.Ok_Click(); return 0; });
    EXPECT_FALSE(nova.gravado());
    nova.Combo1->setEditText(QStringLiteral("Banco"));
    nova.Check1->setChecked(false);
    // With a current value of 0 the guarantee may be inactive, so the same unticked box passes
    // without a message.
    nova.Text6->setText(QStringLiteral("0"));
    comMensagens({}, [&] { nova.Ok_Click(); return 0; });
    ASSERT_TRUE(nova.gravado());
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // The save fills in Id, by which the new row is found.
    const DadosGarantias::Garantia g = *DadosGarantias::LeGarantia(base, nova.Id);
    EXPECT_EQ(g.obra, QStringLiteral("OB2"));
    EXPECT_EQ(g.inicial, 10000);
    EXPECT_FALSE(g.ativa);
    // No date was typed, so the guarantee takes the day of the fixed clock.
    EXPECT_EQ(g.data, QDate(2024, 5, 10));
    // The whole initial 10,000 counts as the year's increase, although the current value was saved
    // as 0.
    EXPECT_EQ(DadosGarantias::LeAno(base, nova.Id, 2024)->valorMais, 10000);
}

TEST_F(GarantiasTest, TwoEditorsOnOneGuaranteeKeepEachOthersChanges)
{
    insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
    using Muda = std::function<void(frmGarantiasEditar &)>;
    // Each helper returns a function that types into an editor, so a case can hold what each user
    // does as data.
    const auto numero = [](const char *t) { return [=](frmGarantiasEditar &e) { e.Text1->setText(QString::fromLatin1(t)); }; };
    // A null leaves that box as it was loaded, which matters because the save treats an untouched
    // box as no change.
    const auto valores = [](const char *inicial, const char *atual) {
        return [=](frmGarantiasEditar &e) {
            if (inicial)
                e.Text5->setText(QString::fromLatin1(inicial));
            if (atual)
                e.Text6->setText(QString::fromLatin1(atual));
        };
    };
    // In the first case the users change different fields: A's 500 more and B's 500 less both
    // stand. In the second both change the current value, so B is refused and A's 2,000 stays;
    // with no increase that year, A's decrease is not booked.
    const struct
    {
        const char *caso;
        Muda a, b; // A saves first; B was opened before A saved
        QStringList mensagens; // what B is told
        const char *guardado;  // numero, valorinicial, valoratual after both
        double mais, menos;    // the year's change after both
    } casos[] = {
        {"A renews and raises, B enters the current value",
         [&](frmGarantiasEditar &e) { numero("G-2")(e); valores("3000", nullptr)(e); }, valores(nullptr, "2000"), {}, "G-2|3000.0|2000.0",
         500, 500},
        {"both enter the current value", valores(nullptr, "2000"), valores(nullptr, "1500"),
         {Linguagens2::Traduz(7400).arg(QStringLiteral("Valor atual"), n(2000.0, 2))}, "N2500|2500.0|2000.0", 0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new guarantee for each case, so the yearly amounts start from nothing.
        const qint64 id = garantia("OB1", "Banco", 2500, 2500);
        frmGarantiasEditar a, b;
        a.Id = b.Id = id;
        // Both load before either saves; B therefore holds the values from before A's save, and
        // that is the situation under test.
        ASSERT_TRUE(a.Form_Load() && b.Form_Load());
        c.a(a);
        comMensagens({}, [&] { a.Ok_Click(); return 0; });
        c.b(b);
        comMensagens(c.mensagens, [&] { b.Ok_Click(); return 0; });
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        // The three fields are read as one text, in which whole amounts of this engine end in .0.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT numero || '|' || valorinicial || '|' || valoratual FROM garantias WHERE ID = ?"), {id})
                      .toText(),
                  QString::fromLatin1(c.guardado));
        const std::optional<DadosGarantias::Ano> ano = DadosGarantias::LeAno(base, id, 2024);
        ASSERT_TRUE(ano);
        EXPECT_EQ(ano->valorMais, c.mais);
        EXPECT_EQ(ano->valorMenos, c.menos);
        // A refused save shows the guarantee as it is stored.
        if (!c.mensagens.isEmpty()) {
            // B typed 1,500; after the refusal its box has A's 2,000, so a second try starts from
            // the stored value.
            EXPECT_EQ(b.Text6->text(), n(2000.0, 2));
        }
    }

    // A guarantee deleted meanwhile is said to be gone and is not made again.
    const qint64 id = garantia("OB1", "Banco", 2500, 2500);
    frmGarantiasEditar e;
    e.Id = id;
    ASSERT_TRUE(e.Form_Load());
    // Deleted behind the editor's back, after it has loaded the row.
    altera([&](db::Database &base) { base.execute(fixtureDoor(), QStringLiteral("DELETE FROM garantias WHERE ID = ?"), {id}); });
    e.Text1->setText(QStringLiteral("G-9"));
    comMensagens({MensagemGravacao::TextoEliminado()}, [&] { e.Ok_Click(); return 0; });
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // Looked for by id and by the number typed, so neither the old row brought back nor a new one
    // in its place would pass.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM garantias WHERE ID = ? OR numero = 'G-9'"), {id}).toLong(), 0);
}

TEST_F(GarantiasTest, TwoEntityEditorsKeepEachOthersChanges)
{
    const struct
    {
        const char *caso;
        const char *nomeA, *obsB, *nomeB; // what A saves first and B, opened before, after
        QStringList mensagens;            // what B is told
        const char *guardado;             // entidade|obs after both
    } casos[] = {
        {"A renames, B notes", "Banco Novo", "ver contrato", "Banco", {}, "Banco Novo|ver contrato"},
        {"both rename", "Banco Novo", "", "Caixa", {Linguagens2::Traduz(7400).arg(QStringLiteral("Entidade"), QStringLiteral("Banco Novo"))},
         "Banco Novo|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Another row named Banco for each case, so the lookups go by id and not by name.
        const qint64 id = insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
        frmGarantiasEntidadesEditar a, b;
        a.Id = b.Id = id;
        ASSERT_TRUE(a.Form_Load() && b.Form_Load());
        a.Text1->setText(QString::fromUtf8(c.nomeA));
        comMensagens({}, [&] { a.Ok_Click(); return 0; });
        // In the first case this is the name B already shows. Typing the same text is no change,
        // so A's new name is kept while B's notes are added.
        b.Text1->setText(QString::fromUtf8(c.nomeB));
        b.Text2->setText(QString::fromUtf8(c.obsB));
        // In the second case B's new name meets A's, and the refusal quotes the name stored by A.
        comMensagens(c.mensagens, [&] { b.Ok_Click(); return 0; });
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT entidade || '|' || obs FROM garantiasentidades WHERE ID = ?"), {id}).toText(),
                  QString::fromUtf8(c.guardado));
    }
}

TEST_F(GarantiasTest, ARefusalNamesTheFieldByTheCaptionBesideItsBoxInTheUsersLanguage)
{
    // The caption has to be found anew in each language, so the expected text is made inside the
    // loop.
    for (const int idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "language " << idioma);
        IdiomaActual = float(idioma);
        // Drops one colon at the end and the blanks around the caption; a caption without a colon
        // is left whole.
        const auto rotulo = [](int texto) {
            QString r = Linguagens2::Traduz(texto).trimmed();
            r.chop(r.endsWith(QLatin1Char(':')) ? 1 : 0);
            return r.trimmed();
        };
        const qint64 entidade = insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
        const qint64 id = garantia("OB1", "Banco", 2500, 2500);
        frmGarantiasEditar a, b;
        frmGarantiasEntidadesEditar ea, eb;
        a.Id = b.Id = id;
        ea.Id = eb.Id = entidade;
        // All four editors load before the first save, so both of the second pair hold old values.
        ASSERT_TRUE(a.Form_Load() && b.Form_Load() && ea.Form_Load() && eb.Form_Load());
        a.Text6->setText(n(2000.0, 2));
        ea.Text1->setText(QStringLiteral("Banco Novo"));
        // The first pair saves without any message, as nobody has changed the rows yet.
        comMensagens({}, [&] {
            a.Ok_Click();
            ea.Ok_Click();
            return 0;
        });
        b.Text6->setText(n(1500.0, 2));
        eb.Text1->setText(QStringLiteral("Caixa"));
        // Two refusals are expected, in the order of the saves below: the guarantee's current
        // value, then the entity's name.
        comMensagens({Linguagens2::Traduz(7400).arg(rotulo(7230), n(2000.0, 2)),
                      Linguagens2::Traduz(7400).arg(rotulo(7226), QStringLiteral("Banco Novo"))},
                     [&] {
                         b.Ok_Click();
                         eb.Ok_Click();
                         return 0;
                     });
    }
    IdiomaActual = 1;
}

TEST_F(GarantiasTest, EntitiesAreAddedAndNeverDeleted)
{
    auto e = abre<frmGarantiasEntidades>(QStringLiteral("frmGarantiasEntidades"));
    ASSERT_TRUE(e);
    // With no entity stored the list still has the retention line, which is not a row of the
    // table.
    EXPECT_EQ(coluna(*e->MSFG, frmGarantiasEntidades::colEntidade), QStringList{kRetencao});

    // A name of blanks alone is not added, as the list compared at the end shows.
    scriptedHost().expectInput(QStringLiteral("   "));
    e->Inserir_Click();
    // The blanks around this name are typed on purpose and must reach the table.
    scriptedHost().expectInput(QStringLiteral(" Banco Norte "));
    e->Inserir_Click();
    scriptedHost().expectInput(QStringLiteral("Seguradora"));
    e->Inserir_Click();
    // Differs from the stored name by case and blanks, so its 70 must not enter the sum of " Banco
    // Norte ".
    garantia("OB1", "banco norte", 100, 70);
    // Same text as the stored name and inactive; its 30 is the whole sum expected, so inactive
    // guarantees count here.
    garantia("OB2", " Banco Norte ", 100, 30, false);
    const QString antes = coluna(*e->MSFG, frmGarantiasEntidades::colEntidade).join(u'|');
    scriptedHost().reset();
    // Removing is refused with a message whatever is selected in this test, and the list read
    // below is unchanged.
    comMensagens({QStringLiteral("Não é possível eliminar o registo")}, [&] { e->Remover_Click(); return 0; });
    {
        // A second window reads the database again, which shows that the entities were stored and
        // not only added to the first grid.
        auto f = abre<frmGarantiasEntidades>(QStringLiteral("frmGarantiasEntidades"));
        ASSERT_TRUE(f);
        EXPECT_EQ(coluna(*f->MSFG, frmGarantiasEntidades::colEntidade).join(u'|'),
                  kRetencao + QStringLiteral("| Banco Norte |Seguradora"));
        // The blanks around a name are kept; the guarantees are summed under the stored name.
        EXPECT_EQ(coluna(*f->MSFG, frmGarantiasEntidades::colSoma),
                  (QStringList{QStringLiteral("0"), QStringLiteral("30"), QString()}));
    }
    EXPECT_EQ(antes, kRetencao + QStringLiteral("| Banco Norte |Seguradora"));
}

TEST_F(GarantiasTest, NoHeadingIsCutAtTheOpeningSizeInAnyLanguage)
{
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("AV")}, {"ref", QStringLiteral("2")}, {"aguardavistoria", true}});
    garantia("AV", "Banco", 10000, 8000);
    for (const int idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "language " << idioma);
        IdiomaActual = float(idioma);
        auto j = abre<frmGarantiasObras>(QStringLiteral("frmGarantiasObras"));
        ASSERT_TRUE(j);
        // Column widths are settled when the window is laid out, so it is shown and its events are
        // handled before measuring.
        j->show();
        QApplication::processEvents();
        // Compared with an empty text and not by count, so a failure prints the headings that are
        // cut.
        EXPECT_EQ(CabecalhosCortados(*j->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
        // The window's size on a 1024 x 768 screen.
        j->resize(820, 560);
        QApplication::processEvents();
        EXPECT_EQ(CabecalhosCortados(*j->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
        // The window survives this, since abre turned off deletion on close, and is freed when j
        // goes out of scope.
        j->close();
    }
    IdiomaActual = 1;
}
// The lists write dates in the program's regional form, not the system's, whatever the interface
// language; and a row is as tall as its longest text, so nothing shown is cut at its foot.
TEST_F(GarantiasTest, TheListsWriteDatesInTheRegionalFormAndCutNoTextOfARow)
{
    // Longer than any column is wide, so it has to wrap; it is used as the notes of the work and
    // of the entity.
    const QString longa = QStringLiteral("Garantia bancária à primeira solicitação, prorrogada por mais um ano a pedido "
                                         "do dono de obra, com redução de metade do valor após a vistoria final");
    insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("AV")}, {"ref", QStringLiteral("2")},
                                     {"rececaoprovisoria", QDateTime(QDate(2026, 8, 17), QTime(0, 0))}, {"garantiasOBS", longa}});
    insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", longa}});
    garantia("AV", "Companhia de Seguros de Crédito e Caução do Norte e Centro", 10000, 8000, true, QDate(2026, 8, 17));
    // Regional settings of their own, apart from the locale the machine runs in, and a main window
    // as wide as a 1024 x 768 screen.
    struct Regional
    {
        // Set by an object so that its destructor puts everything back even when an assertion
        // leaves the test early, the language included.
        Regional()
        {
            FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
            // In twips, at 15 to the pixel: 1024 x 15 = 15,360.
            LarguraPrincipal = 1024 * 15;
        }
        ~Regional()
        {
            LarguraPrincipal = 0;
            FuncoesPublicas::setRegionalSettings(std::nullopt);
            IdiomaActual = 1;
            Linguagens2::CarregaTextos();
        }
    } regional;
    // Portugal's short form, as the budget's lists write a date.
    const QString dia = QStringLiteral("17/08/26");
    // English is the second language, and the date expected is the same, because its form follows
    // the regional settings.
    for (const int idioma : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "language " << idioma);
        IdiomaActual = float(idioma);
        Linguagens2::CarregaTextos();
        auto o = abre<frmGarantiasObras>(QStringLiteral("frmGarantiasObras"));
        auto l = abre<frmGarantiasLista>(QStringLiteral("frmGarantiasLista"));
        auto e = abre<frmGarantiasEntidades>(QStringLiteral("frmGarantiasEntidades"));
        ASSERT_TRUE(o && l && e);
        EXPECT_EQ(coluna(*o->MSFG, frmGarantiasObras::colRececao).join(u'|').toStdString(), dia.toStdString());
        // A missing first row gives an empty text, so the test fails on the comparison instead of
        // reading past the list.
        EXPECT_EQ(coluna(*l->MSFG, frmGarantiasLista::colData).value(0).toStdString(), dia.toStdString());
        // The three windows share a base class, through which the grid of each is checked in the
        // same way.
        for (JanelaGarantias *j : std::initializer_list<JanelaGarantias *>{o.get(), l.get(), e.get()}) {
            SCOPED_TRACE(j->objectName().toStdString());
            j->show();
            QApplication::processEvents();
            // The cut cells are joined into one text, so a failure says which they are.
            EXPECT_EQ(CelulasCortadas(*j->MSFG).join(QStringLiteral(" | ")).toStdString(), "");
            // It opens wide enough for every column: nothing hides past the grid's right edge.
            int colunas = 0;
            for (int c = 0; c < j->MSFG->Cols(); ++c)
                colunas += j->MSFG->ColWidth(c);
            // Compared in twips, the unit of the column widths, with the 15 allowing one pixel of
            // rounding.
            EXPECT_LE(colunas, ui::twips::width(*j->MSFG) - 320 + 15);
            // And no wider than that: the main window has room to spare.
            EXPECT_LT(j->width(), 1024 * 9 / 10);
            // Narrower, the texts wrap on more lines and the rows grow with them.
            j->resize(600, 450);
            // The rows are fitted again as the resize is handled, so the events must run before
            // the second check.
            QApplication::processEvents();
            EXPECT_EQ(CelulasCortadas(*j->MSFG).join(QStringLiteral(" | ")).toStdString(), "");
            j->close();
        }
    }
    // A filtered list fits the rows it shows again.
    auto l = abre<frmGarantiasLista>(QStringLiteral("frmGarantiasLista"));
    ASSERT_TRUE(l);
    l->show();
    // The choice of all entities hides nothing, but the filter still sets the height of each row,
    // and a fixed height would cut the long texts.
    l->Combo1->setCurrentIndex(0);
    l->FiltraEntidade();
    QApplication::processEvents();
    EXPECT_EQ(CelulasCortadas(*l->MSFG).join(QStringLiteral(" | ")).toStdString(), "");
}

} // namespace

namespace {

using ui::MsgAnswer;

// A value no money field holds, typed as the initial or the current value, is refused naming the
// box and the limit, and the guarantee stays as stored; the largest one the field holds is saved.
TEST_F(GarantiasTest, AnAmountPastWhatTheFieldHoldsIsRefusedWithTheLimit)
{
    insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
    const qint64 id = garantia("OB1", "Banco", 9000, 9000);
    // Reads both amounts at once from a fresh handle, so a save that changed the other box's value
    // would be noticed too.
    const auto guardados = [&] {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT valorinicial || '|' || valoratual FROM garantias WHERE id = ?"), {id}).toText();
    };
    const QString antes = guardados();
    for (const bool atual : {false, true}) {
        SCOPED_TRACE(atual ? "current" : "initial");
        frmGarantiasEditar e;
        e.Id = id;
        ASSERT_TRUE(e.Form_Load());
        // One pass for each box, with a new editor each time, so a refusal in one cannot affect
        // the other.
        QLineEdit *caixa = atual ? e.Text6 : e.Text5;
        caixa->setText(QStringLiteral("99999999999999999999"));
        // Registered before the click because the message is answered from this script. The box's
        // label comes from the same function the program has for it, and the limit is written
        // without decimals.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(2402).arg(MensagemGravacao::RotuloDaCaixa(*caixa),
                                                                             FuncoesPublicas::FormataNumero(FuncoesPublicas::MontanteMaximo, 0)));
        e.Ok_Click();
        // Nothing left in the script means that the message did appear; a save that stayed silent
        // would leave it waiting.
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(guardados(), antes);
    }
    frmGarantiasEditar e;
    e.Id = id;
    ASSERT_TRUE(e.Form_Load());
    // The limit itself is allowed. No message is scripted for this save, so a refusal here would
    // not go unnoticed.
    e.Text6->setText(FuncoesPublicas::FormataNumero(FuncoesPublicas::MontanteMaximo, 2));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    db::Database base = db::Database::open(caminho());
    // Compared exactly: the limit must come through formatting, reading back and storing without
    // losing a cent.
    EXPECT_EQ(DadosGarantias::LeGarantia(base, id)->atual, FuncoesPublicas::MontanteMaximo);
}

} // namespace
