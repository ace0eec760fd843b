/*
 * Drives the window that shows a year's results by work and month, reading its grid, labels and
 * load counter as a user's actions change them. The fixture stores three works for 2025 and one
 * for 2024, fixes the day at 20 May 2025, and abre() opens the window in one of its two modes. The
 * tests then sort, change year, answer the deferral questions, copy cells or switch mode. Scripted
 * answers must be queued before the action that asks for them. Language, mode and deferrals are
 * globals shared with the window.
 */
#include "costcontrol/monthly/FixtureAnuais.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/monthly/frmControleMensal.h"
#include "costcontrol/monthly/frmControleMensalGlobalPorObra.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>

namespace {

using J = frmControleMensalGlobalPorObra;

// Grid row 0 is the header, rows 1 to 3 are the works of 2025, and the totals start at row 4. The
// row numbers in the tests rest on this.
class frmControleMensalGlobalPorObraTest : public FixtureAnuais
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the day and deferrals set below are the ones that
        // hold. With both deferrals at 0 there is no carrying of lines into the month after their
        // own.
        FixtureAnuais::SetUp();
        Relogio::DefineAgora(QDateTime(QDate(2025, 5, 20), QTime(9, 0)));
        DiferimentoClientes = 0;
        DiferimentoFornecedores = 0;
        obra(QStringLiteral("B2"), QString());
        obra(QStringLiteral("C3"), QString());
        // Three works of 2025 whose May results are 900, -300 and 50.
        linhaFornecedor(QStringLiteral("C3"), 1, 9, QDate(2025, 5, 2), 0.0);
        // The works are entered as C3, A1, B2, so the order A1, B2, C3 expected later is not
        // simply that of storage. A1's 1000 loses 100 of indirect costs and gives 900, while C3's
        // 50 stays whole.
        linhaFornecedor(QStringLiteral("A1"), 2, 9, QDate(2025, 5, 2), 0.0);
        linhaFornecedor(QStringLiteral("B2"), 3, 9, QDate(2025, 5, 2), 300);
        linhaCliente(QStringLiteral("A1"), 10, QDate(2025, 5, 3), 1000);
        linhaCliente(QStringLiteral("C3"), 11, QDate(2025, 5, 3), 50);
        // 2024: one work.
        linhaFornecedor(QStringLiteral("B2"), 4, 9, QDate(2024, 5, 2), 10);
    }

    // The mode is set before the window is shown, so the first display already uses the right
    // source. Calling it again while the window is open gives back the same window, in the mode
    // now asked for.
    J *abre(std::optional<bool> modo = true)
    {
        auto *j = qobject_cast<J *>(WindowRegistry::create(QStringLiteral("frmControleMensalGlobalPorObra")));
        if (modo)
            j->setProperty("ModoControloCustos", *modo);
        WindowRegistry::show(j);
        return j;
    }

    // Starts at row 1 to leave the header out, and includes the totals below the works.
    static QStringList coluna(J *j, int c)
    {
        QStringList v;
        for (int r = 1; r < j->MSFG->Rows(); ++r)
            v << j->MSFG->TextMatrix(r, c);
        return v;
    }

    static QStringList legendas()
    {
        QStringList v;
        for (int t = 0; t < ResultadosAnuais::NumTotais; ++t)
            v << ResultadosAnuais::LegendaTotal(t);
        return v;
    }
};

TEST_F(frmControleMensalGlobalPorObraTest, ShowsTheWorksAndTotalsOfTheCurrentYear)
{
    // May is ColJaneiro + 4, as January is the first month column. The balance row is found from
    // row 4, the first after the three works.
    J *j = abre();
    EXPECT_EQ(j->anoCarregado(), 2025);
    EXPECT_EQ(j->Label2->text(), QStringLiteral("2025"));
    EXPECT_EQ(j->MSFG->TextMatrix(0, J::ColObra), QStringLiteral("Obra"));
    EXPECT_EQ(j->MSFG->TextMatrix(0, J::ColJaneiro + 4), QStringLiteral("mai/2025"));
    EXPECT_EQ(coluna(j, J::ColObra), QStringList({QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}) + legendas());
    EXPECT_EQ(j->MSFG->TextMatrix(1, J::ColJaneiro + 4), QStringLiteral("900"));
    EXPECT_EQ(j->MSFG->TextMatrix(2, J::ColJaneiro + 4), QStringLiteral("-300"));
    // 900 - 300 + 50 as the balance; June is still to come.
    EXPECT_EQ(j->MSFG->TextMatrix(4 + ResultadosAnuais::SaldoAcumulado, J::ColJaneiro + 4), QStringLiteral("650"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, J::ColJaneiro + 5), QString());
    EXPECT_EQ(j->MSFG->TextMatrix(4, J::ColJaneiro), QString());
}

TEST_F(frmControleMensalGlobalPorObraTest, SortMovesTheWorksOnlyAndAMonthHeaderReloads)
{
    J *j = abre();
    const QStringList obras{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};
    // The first click sorts upwards, which is already the order shown, and the second turns it
    // round. The totals must stay at the bottom both times.
    j->CliqueCabecalho(J::ColObra);
    EXPECT_EQ(coluna(j, J::ColObra), obras + legendas());
    j->CliqueCabecalho(J::ColObra);
    EXPECT_EQ(coluna(j, J::ColObra), QStringList({obras[2], obras[1], obras[0]}) + legendas());
    EXPECT_EQ(j->MSFG->TextMatrix(0, J::ColObra), QStringLiteral("Obra"));
    // The month's figures moved with their works, and a double-click follows the work.
    EXPECT_EQ(j->MSFG->TextMatrix(3, J::ColJaneiro + 4), QStringLiteral("900"));
    auto *mensal = qobject_cast<frmControleMensal *>(j->AbreObra(3));
    ASSERT_TRUE(mensal);
    EXPECT_EQ(mensal->obra(), QStringLiteral("A1"));
    EXPECT_EQ(ObraActual, QStringLiteral("A1"));
    // Repainting of the main window must be on again once the work has opened, or the screen would
    // stay frozen.
    EXPECT_TRUE(j->window()->updatesEnabled());
    // A second work shows in the open window; a total row opens nothing.
    EXPECT_EQ(j->AbreObra(1), mensal);
    EXPECT_EQ(mensal->obra(), QStringLiteral("C3"));
    for (int r = 4; r < j->MSFG->Rows(); ++r)
        EXPECT_EQ(j->AbreObra(r), nullptr) << r;
    EXPECT_EQ(mensal->obra(), QStringLiteral("C3"));

    const int cargas = j->cargas();
    // A click on a month header loads the data again instead of sorting, and that also puts the
    // works back in A1, B2, C3 order.
    j->CliqueCabecalho(J::ColJaneiro + 3);
    EXPECT_EQ(j->cargas(), cargas + 1);
    EXPECT_EQ(coluna(j, J::ColObra), obras + legendas());
}

TEST_F(frmControleMensalGlobalPorObraTest, YearStopsAtTheCurrentOneAndReloadsOnlyOnChange)
{
    J *j = abre();
    const int cargas = j->cargas();
    // A year past the current one is pulled back to 2025, and as that year is already loaded, the
    // counter must not move.
    j->VScroll1_Change(2026);
    EXPECT_EQ(j->VScroll1->value(), 2025);
    EXPECT_EQ(j->anoCarregado(), 2025);
    EXPECT_EQ(j->cargas(), cargas);
    // Moving the scroll bar itself goes through its signal, and one change of year must cause one
    // load, not two.
    j->VScroll1->setValue(2024);
    EXPECT_EQ(j->anoCarregado(), 2024);
    EXPECT_EQ(j->cargas(), cargas + 1);
    EXPECT_EQ(j->Label2->text(), QStringLiteral("2024"));
    EXPECT_EQ(coluna(j, J::ColObra), QStringList{QStringLiteral("B2")} + legendas());
    EXPECT_EQ(j->MSFG->TextMatrix(0, J::ColJaneiro), QStringLiteral("jan/2024"));
}

TEST_F(frmControleMensalGlobalPorObraTest, DeferralAnswersOutOfRangeKeepTheValueAndEveryAnswerReloads)
{
    J *j = abre();
    // The cases run on from one another: 30 is out of range and keeps the 5, 0 is accepted, and a
    // cancelled question keeps that 0. The grid is loaded again each time, even when the value has
    // not changed.
    DiferimentoClientes = 5;
    const std::pair<std::optional<QString>, int> casos[] = {{QStringLiteral("30"), 5}, {QStringLiteral("0"), 0}, {std::nullopt, 0}};
    for (const auto &[resposta, esperado] : casos) {
        const int cargas = j->cargas();
        scriptedHost().expectInput(resposta, QStringLiteral("DIFERIMENTO_CLIENTES"));
        // Asked second, and cancelled, so the suppliers' value stays at the 0 from SetUp. That is
        // the first figure in the label, before the slash.
        scriptedHost().expectInput(std::nullopt, QStringLiteral("DIFERIMENTO_FORNECEDORES"));
        j->AlterarDiferimento_Click();
        EXPECT_EQ(DiferimentoClientes, esperado);
        EXPECT_EQ(j->cargas(), cargas + 1);
        EXPECT_EQ(j->Label5->text(), QStringLiteral("DIFERIMENTO custos/faturação= 0/%1 dias").arg(esperado));
    }
}

// In English the totals' row labels, the deferral line and its questions read in English.
TEST_F(frmControleMensalGlobalPorObraTest, InEnglishTheRowLabelsAndTheDeferralReadInEnglish)
{
    // The texts have to be loaded again after the language changes, and before the window opens,
    // for its labels to be in English.
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    J *j = abre();
    const QStringList linhas = coluna(j, J::ColObra);
    // Skips the three works to reach the first two totals.
    EXPECT_EQ(linhas.mid(3, 2), (QStringList{QStringLiteral("CREDITS IN THE MONTH:"), QStringLiteral("DEBITS IN THE MONTH:")}));
    EXPECT_EQ(linhas.back(), QStringLiteral("ACCUMULATED BALANCE:"));
    scriptedHost().expectInput(QStringLiteral("7"), QStringLiteral("CLIENT DEFERRAL (0 to 25 days): "));
    scriptedHost().expectInput(std::nullopt, QStringLiteral("SUPPLIER DEFERRAL (0 to 25 days): "));
    j->AlterarDiferimento_Click();
    EXPECT_EQ(j->Label5->text(), QStringLiteral("DEFERRAL costs/invoicing= 0/7 days"));
    // Language and texts are global, so they are put back for the tests that follow.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
}

TEST_F(frmControleMensalGlobalPorObraTest, CopySumAndCloseKeepTheSizeAndClearTheMode)
{
    J *j = abre();
    // A selection that takes in the column of work codes shows no sum.
    j->MSFG->select(1, J::ColObra, 2, J::ColJaneiro + 4);
    EXPECT_FALSE(j->soma->isVisible());
    j->MSFG->select(1, J::ColJaneiro + 3, 2, J::ColJaneiro + 5);
    j->Copiar();
    // April to June of rows 1 and 2: cells are parted by tabs and rows by CR LF, with no line
    // break at the end. June is still to come, so it is copied as an empty cell and not as 0.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0\t900\t\r\n0\t-300\t"));
    j->MSFG->select(1, J::ColJaneiro + 4, 3, J::ColJaneiro + 4);
    EXPECT_TRUE(j->soma->isVisible());
    // 900 - 300 + 50 over the three works.
    EXPECT_EQ(j->soma->text(), QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(650, 2));

    ModoControloCustos = true;
    j->Ok_Click();
    // Carries out pending deletions now, as no event loop is running to do it. The window may be
    // gone after this, so only the global and the saved settings are read below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ModoControloCustos);
    EXPECT_FALSE(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControleMensalH")).isEmpty());
    EXPECT_FALSE(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControleMensalW")).isEmpty());
}

// The menu that opens the window decides its source: the other menu reloads it in its own.
TEST_F(frmControleMensalGlobalPorObraTest, EachMenusOpeningShowsItsOwnSource)
{
    // This sale is written to the source of the other mode, so the first opening must not show it:
    // B2 is still at -300.
    Posting venda{1, QDate(2025, 5, 10)};
    venda.obra = "B2";
    escreve({venda});
    J *j = abre(true);
    EXPECT_EQ(j->MSFG->TextMatrix(2, J::ColJaneiro + 4), QStringLiteral("-300"));
    ASSERT_EQ(abre(false), j);
    EXPECT_FALSE(j->modoControloCustos());
    // B2's sale of 1.000 without indirect costs; A1's own lines count nowhere now.
    EXPECT_EQ(j->MSFG->TextMatrix(2, J::ColJaneiro + 4), QStringLiteral("700"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, J::ColJaneiro + 4), QStringLiteral("0"));
    // Resizing must not bring back the mode of the first opening.
    j->resize(j->size() + QSize(40, 40));
    EXPECT_FALSE(j->modoControloCustos());
    verificaIntactas();
}

TEST_F(frmControleMensalGlobalPorObraTest, UnreadableSourcesLeaveTheHeaderAndCaptionsWithAMessage)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), raiz.path(QStringLiteral("nada")));
    // Queued before the window opens, because the failed load shows its message during the
    // opening.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("não existe"));
    J *j = abre(false);
    EXPECT_EQ(coluna(j, J::ColObra), legendas());
    EXPECT_EQ(j->MSFG->TextMatrix(0, J::ColObra), QStringLiteral("Obra"));

    PastaControlo = raiz.path(QStringLiteral("sem controlo"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok);
    // Setting the property on the open window loads the grid again from the other source, whose
    // folder is missing as well. A second message is therefore expected.
    j->setProperty("ModoControloCustos", true);
    EXPECT_EQ(coluna(j, J::ColObra), legendas());
    // The loading flag must be down again even when a load fails.
    EXPECT_FALSE(ACarregarGrelha);
}

} // namespace
