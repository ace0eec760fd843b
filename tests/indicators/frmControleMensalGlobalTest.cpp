/*
 * Seeds a small control database for each test, opens the monthly indicators window on it and
 * reads the result back from the grid, the labels and the shared globals. The deferral days, the
 * year filter and the cost-control mode are globals that outlive a test, so SetUp and TearDown put
 * them at known values around each one. Dialog answers are queued on the scripted host before the
 * click that asks for them.
 */
#include "indicators/FixtureObrasMensais.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "indicators/monthly/frmControleMensalGlobal.h"
#include "platform/settings/Settings.h"
#include "tenders/data/ObrasAdjudicadas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

namespace {

namespace WMI = IndicadoresMensaisObras;

// The monthly indicators window in the cost-control view, over the firm's own client documents.
class frmControleMensalGlobalTest : public FixtureObrasMensais
{
protected:
    void SetUp() override
    {
        FixtureObrasMensais::SetUp();
        // One supply of 1000 for work A1, dated in December 2024 like the invoice of the same
        // number, and 10 in the work's CustosIndiretos: the December row should show 1000 invoiced
        // and 10% of it, 100, as indirect costs.
        db::Database base = db::Database::open(caminho());
        ::insere(base, QStringLiteral("Obras"), {{"obra", QStringLiteral("A1")}, {"CustosIndiretos", QStringLiteral("10")}});
        ::insere(base, QStringLiteral("FaturasClientes"), {{"nfatura", qint64(1)}, {"data", QDate(2024, 12, 5)}, {"anulada", false}});
        ::insere(base, QStringLiteral("ListaFornecimentosClientes"),
                 {{"nfornecimento", qint64(1)}, {"obra", QStringLiteral("A1")}, {"data", QDate(2024, 12, 5)}, {"valorsemiva", 1000.0}});
        // Zero is also what the refused answers of the deferral test must leave in place.
        DiferimentoClientes = 0;
        DiferimentoFornecedores = 0;
        ApenasAnoActual = false;
    }

    void TearDown() override
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        // The QPointer is null once the window has been destroyed, in the loop above or earlier,
        // and deleting null does nothing.
        delete janela;
        ModoControloCustos = false;
        // Later tests in the same process find 25 and 7 here, not the zeros of SetUp.
        DiferimentoClientes = 25;
        DiferimentoFornecedores = 7;
        ApenasAnoActual = false;
        FixtureObrasMensais::TearDown();
    }

    frmControleMensalGlobal *abre()
    {
        janela = new frmControleMensalGlobal;
        // The mode is set on the window itself and before show, so it is in place when the window
        // first appears.
        janela->setProperty("ModoControloCustos", true);
        janela->show();
        return janela;
    }

    QPointer<frmControleMensalGlobal> janela;
};

TEST_F(frmControleMensalGlobalTest, ShowsTheMonthsUnderTheTitlesAndKeepsItsSource)
{
    frmControleMensalGlobal *j = abre();
    EXPECT_EQ(j->MSFG->TextMatrix(0, WMI::ColCD), QStringLiteral("C-D"));
    // The months start at row 7, below the titles and goal rows, so December is row 7 and January
    // row 8.
    ASSERT_EQ(j->MSFG->Rows(), 7 + 3); // Dec, Jan, Feb
    EXPECT_EQ(j->MSFG->TextMatrix(7, WMI::ColData), QStringLiteral("dez/2024"));
    EXPECT_EQ(j->MSFG->TextMatrix(7, WMI::ColFaturacao), FuncoesPublicas::FormataNumero(1000, 0));
    EXPECT_EQ(j->MSFG->TextMatrix(7, WMI::ColIndiretos), QStringLiteral("100"));
    // A month without invoicing shows the text of SemLancamentos, not a zero.
    EXPECT_EQ(j->MSFG->TextMatrix(8, WMI::ColFaturacao), WMI::SemLancamentos());
    EXPECT_FALSE(j->ListaFornec->isVisible());
    // Another works window resetting the mode changes nothing in this one.
    ModoControloCustos = false;
    j->Actualizar();
    EXPECT_TRUE(j->modoControloCustos());
    EXPECT_EQ(j->MSFG->Rows(), 10);
}

TEST_F(frmControleMensalGlobalTest, YearFilterFollowsClicksOnlyAndDeferralAnswersOutsideTheRangeKeepTheValue)
{
    ApenasAnoActual = true;
    frmControleMensalGlobal *j = abre();
    EXPECT_TRUE(j->Check1->isChecked());
    EXPECT_TRUE(ApenasAnoActual);
    // Counted after opening, so the difference below is the single reload caused by the click.
    const int cargas = j->cargas();
    j->Check1->click();
    EXPECT_FALSE(ApenasAnoActual);
    EXPECT_FALSE(j->Check1->isChecked());
    EXPECT_EQ(j->cargas(), cargas + 1);

    // The order matters, because the global carries over from case to case: the four refused
    // answers come first and keep 0, then 25,4 is stored as 25 and 12 replaces it. A refused
    // answer placed after those would have to expect their value.
    const std::pair<std::optional<QString>, int> casos[] = {{QStringLiteral("30"), 0},  {QStringLiteral("-1"), 0},
                                                            {QStringLiteral("x"), 0},   {std::nullopt, 0},
                                                            {QStringLiteral("25,4"), 25}, {QStringLiteral("12"), 12}};
    for (const auto &[resposta, esperado] : casos) {
        scriptedHost().expectInput(resposta, QStringLiteral("DIFERIMENTO_CLIENTES"));
        // Each click asks both questions, clients first. Dismissing the second leaves the
        // suppliers' days at 0, the left figure of the label.
        scriptedHost().expectInput(std::nullopt, QStringLiteral("DIFERIMENTO_FORNECEDORES"));
        j->AlterarDiferimento_Click();
        EXPECT_EQ(DiferimentoClientes, esperado) << resposta.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(j->Label5->text(), QStringLiteral("DIFERIMENTO custos/faturação= 0/%1 dias").arg(esperado));
    }
}

TEST_F(frmControleMensalGlobalTest, FiguresOpenWhatLiesBehindThemByName)
{
    ObrasAdjudicadas::CriaFicheiro(ObrasAdjudicadas::CaminhoFicheiro(pasta));
    frmControleMensalGlobal *j = abre();
    ChildWindow *adj = j->AbreCelula(7, WMI::ColAdjudicadas);
    ASSERT_TRUE(adj);
    EXPECT_EQ(adj->objectName(), QStringLiteral("frmControleObrasAdj"));
    // The opened window receives the month label of the row, not its number.
    EXPECT_EQ(adj->property("data").toString(), QStringLiteral("dez/2024"));
    // Windows not in this version say so; a column without a drill-down and a goal row open nothing.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    EXPECT_EQ(j->AbreCelula(7, WMI::ColReclamacoes), nullptr);
    EXPECT_EQ(j->AbreCelula(7, WMI::ColFaturacaoAno), nullptr);
    EXPECT_EQ(j->AbreCelula(1, WMI::ColAdjudicadas), nullptr);
    // The debts window is there, but the balances need their right.
    EXPECT_FALSE(j->Saldos->isEnabled());
    EXPECT_EQ(j->Saldos->toolTip(), Linguagens2::Traduz(5135));
}

TEST_F(frmControleMensalGlobalTest, SairKeepsTheSizeAndAnyCloseClearsTheMode)
{
    frmControleMensalGlobal *j = abre();
    // Set by hand so that the false below can only come from closing the window.
    ModoControloCustos = true;
    j->Ok_Click();
    EXPECT_FALSE(ModoControloCustos);
    EXPECT_FALSE(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Controle2H")).isEmpty());
}

} // namespace
