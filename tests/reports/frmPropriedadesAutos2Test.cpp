/*
 * Tests the properties window frmPropriedadesAutos2, which lists the value of each report with
 * totals and a chart and edits the budget's descriptive texts. SetUp gives the table Autos0 three
 * reports with simple prices, and most tests reach the window through the editor's menu item. The
 * fades are stepped by calling the timer handlers directly, so no test waits for real time.
 * Text1[0] belongs to the global NomeEmpresaImpressao, while Text1[1] to Text1[4] map to rows 1 to
 * 4 of Propriedades. The remaining tests cover the cases where saving or opening must be refused.
 */
#include "reports/FixtureAutos.h"

#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Timer.h"
#include "reports/JanelasAutos.h"
#include "reports/frmPropriedadesAutos2.h"
#include "platform/ui/Chart.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ui::MsgAnswer;

// Stands in for the main window and records only the selection sum; the other services do nothing.
class PropAutosSoma final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &legenda, bool mostra) override
    {
        // Hiding the sum also clears the text, so an old caption cannot satisfy a later check.
        soma = mostra ? legenda : QString();
        visivel = mostra;
    }
    QString soma;
    bool visivel = false;
};

// Holds the budget, the recorder of the sum and the editor, so that a window opened from the menu
// outlives the helper that opened it.
class frmPropriedadesAutos2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerReportsWindows();
        // Registered before any window opens, so the windows find this recorder as their main
        // window.
        JanelaPrincipal::Regista(&principal);
        TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
        TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), 3);
        // Prices of 100 € and 10 € on the first two articles, none elsewhere. Reports 1 and 3 hold
        // quantities; no line holds one in report 2.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET PrecoUnitario = NULL"));
        // Prices are stored multiplied by DivisorMoeda. Report 1 is then worth 4 × 100 + 1 × 10 =
        // 410 €, report 2 nothing and report 3 2 × 100 = 200 €.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET PrecoUnitario = ?, Auto1 = 4, Auto3 = 2 WHERE Ordem = 2"),
                            {100 * DivisorMoeda});
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET PrecoUnitario = ?, Auto1 = 1 WHERE Ordem = 3"),
                            {10 * DivisorMoeda});
    }
    void TearDown() override
    {
        // The registry holds a plain pointer to a member of this fixture, so it is withdrawn
        // before the fixture is destroyed.
        JanelaPrincipal::Regista(nullptr);
        WindowRegistry::clear();
    }

    // The window as the editor's menu item opens it.
    frmPropriedadesAutos2 *abrePeloEditor()
    {
        editor = a.abre();
        editor->mnupropriedadesautos->trigger();
        // The menu item returns nothing, so the window is looked up among the loaded ones; null
        // means that it did not open, which callers assert against.
        for (ChildWindow *w : WindowRegistry::loaded())
            if (auto *p = qobject_cast<frmPropriedadesAutos2 *>(w))
                return p;
        return nullptr;
    }
    // Eight ticks complete the fade-in, leaving the window fully opaque and Timer3 stopped.
    static void fadeIn(frmPropriedadesAutos2 &p)
    {
        for (int i = 0; i < 8; ++i)
            p.Timer3_Timer();
    }
    static QString euros(double v) { return FuncoesPublicas::FormataNumero(v, 2) + QStringLiteral(" €"); }

    FixtureAutos a;
    PropAutosSoma principal;
    // Declared last and so destroyed first, while the budget fixture and the recorder still exist.
    std::unique_ptr<frmAutos2> editor;
};

TEST_F(frmPropriedadesAutos2Test, ListsEveryReportWithItsValueAndTheTwoTotals)
{
    // Row numbers match the text box indexes: row 1 appears in Text1[1] and row 4 in Text1[4].
    PropriedadesOrcamento::Gravar(DbOrcamento, 1, QStringLiteral("Escola"));
    PropriedadesOrcamento::Gravar(DbOrcamento, 4, QStringLiteral("R-12"));
    frmPropriedadesAutos2 *p = abrePeloEditor();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->carregada());
    EXPECT_EQ(p->Text1[1]->text(), QStringLiteral("Escola"));
    EXPECT_EQ(p->Text1[4]->text(), QStringLiteral("R-12"));
    // One heading row plus three reports.
    ASSERT_EQ(p->MSFG->Rows(), 4);
    EXPECT_EQ(p->MSFG->TextMatrix(2, 0), Linguagens2::Traduz(4115) + QStringLiteral(" 2"));
    EXPECT_EQ(p->MSFG->TextMatrix(1, 1), euros(410));
    EXPECT_EQ(p->MSFG->TextMatrix(2, 1), euros(0)) << "a report no line holds counts as 0";
    EXPECT_EQ(p->MSFG->TextMatrix(3, 1), euros(200));
    EXPECT_EQ(p->Label8->text(), euros(610)) << "the sum of the reports";
    // The second total uses the budgeted quantities, 10 and 2.5, not the reported ones: 1000 + 25
    // = 1025 €, against 610 € in the reports.
    EXPECT_EQ(p->Label10->text(), euros(10 * 100 + 2.5 * 10)) << "quantity x price";
    // The chart has a bar per listed report, in thousands.
    ASSERT_EQ(p->MSChart1->items().size(), 3u);
    // The bar is compared with the unrounded value divided by 1000, so about 0.41 for report 1.
    EXPECT_DOUBLE_EQ(p->MSChart1->items()[0].value, p->valores()[0] / 1000);
    EXPECT_DOUBLE_EQ(p->MSChart1->items()[1].value, 0);
    EXPECT_EQ(p->LabelGrafico->text(), QStringLiteral("(x1000)"));
}

// The selection is dragged from row 3 up to row 1. The caption keeps that order while the sum
// covers all three rows: 200 + 0 + 410 = 610.
TEST_F(frmPropriedadesAutos2Test, SelectionSumNamesTheRowsInTheOrderDragged)
{
    frmPropriedadesAutos2 *p = abrePeloEditor();
    ASSERT_TRUE(p);
    p->MSFG->select(3, 1, 1, 1);
    p->MSFG_SelChange();
    EXPECT_TRUE(principal.visivel);
    EXPECT_EQ(principal.soma, QStringLiteral("Soma Auto 3 a 1: ") + euros(610));
    // A single row has nothing to add up, so the sum is hidden.
    p->MSFG->select(2, 1, 2, 1);
    p->MSFG_SelChange();
    EXPECT_FALSE(principal.visivel);
}

TEST_F(frmPropriedadesAutos2Test, FadesInAndOutInEightTicksAndOnlyOkWrites)
{
    frmPropriedadesAutos2 *p = abrePeloEditor();
    ASSERT_TRUE(p);
    // Each tick adds 35, reaching 245 after seven. An eighth full step would give 280, so it stops
    // at 255 and ends the timer.
    for (int i = 1; i <= 7; ++i) {
        p->Timer3_Timer();
        EXPECT_EQ(OpacidadeJanela, 35 * i);
    }
    p->Timer3_Timer();
    EXPECT_EQ(OpacidadeJanela, 255);
    EXPECT_FALSE(p->Timer3->isActive());

    // Esc after typing: the close fades out and writes nothing.
    const QString empresa = NomeEmpresaImpressao;
    // Index 0 would go to the global and index 2 to the table, so both ways of saving are checked.
    p->Text1[0]->setText(QStringLiteral("Outra"));
    p->Text1[2]->setText(QStringLiteral("Lisboa"));
    // Closing may delete the window, so the test follows it through a QPointer instead of the raw
    // pointer.
    QPointer<frmPropriedadesAutos2> janela(p);
    p->Form_KeyDown(ui::vbKeyEscape);
    EXPECT_TRUE(p->Timer2->isActive());
    // Seven ticks take the opacity from 255 to 255 − 7 × 35 = 10 with the window still visible;
    // the eighth closes it and puts the shared value back to 255.
    for (int i = 0; i < 7; ++i)
        p->Timer2_Timer();
    EXPECT_EQ(OpacidadeJanela, 10);
    EXPECT_TRUE(p->isVisible());
    p->Timer2_Timer();
    // Holds whether the window was deleted or only hidden.
    EXPECT_FALSE(janela && janela->isVisible());
    EXPECT_EQ(OpacidadeJanela, 255);
    EXPECT_EQ(NomeEmpresaImpressao, empresa);
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 2).toText(), QString());
}

// Saving has to update the rows that exist and append those that do not, ending with exactly four
// in the right order.
TEST_F(frmPropriedadesAutos2Test, OkWritesTheFourRowsAndAppendsTheMissingOnes)
{
    // An older file with two rows only.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Propriedades WHERE ID NOT IN (SELECT ID FROM Propriedades ORDER BY ID LIMIT 2)"));
    frmPropriedadesAutos2 *p = abrePeloEditor();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Text1[3]->text(), QString()) << "a missing row reads empty";
    fadeIn(*p);
    // The first text goes to NomeEmpresaImpressao and the other four to rows 1 to 4, which is why
    // the loop over the table starts at 1.
    const QStringList textos = {QStringLiteral("Firma"), QStringLiteral("Escola"), QStringLiteral("Porto"),
                                QStringLiteral("Câmara"), QStringLiteral("R-1")};
    for (int i = 0; i < 5; ++i)
        p->Text1[i]->setText(textos[i]);
    p->Ok_Click();
    EXPECT_EQ(NomeEmpresaImpressao, QStringLiteral("Firma"));
    ASSERT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), 4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, i).toText(), textos[i]);
}

// Ok compares the stored text with the one the window read on opening. A difference means another
// user saved meanwhile, so the whole save is refused.
TEST_F(frmPropriedadesAutos2Test, AWorksTextAnotherUserChangedMeanwhileIsNotReplaced)
{
    frmPropriedadesAutos2 *p = abrePeloEditor();
    ASSERT_TRUE(p);
    fadeIn(*p);
    const QString local = p->Text1[2]->text();
    // Written straight to the table after the window has loaded, as another user's save would be.
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Escola Sul"));
    p->Text1[1]->setText(QStringLiteral("Escola Norte"));
    p->Text1[2]->setText(QStringLiteral("Porto"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"Escola Sul\""));
    p->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 1).toText(), QStringLiteral("Escola Sul"));
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 2).toText(), local) << "nothing of the refused save is written";
    // The box takes over the other user's text, so the user sees what is now stored.
    EXPECT_EQ(p->Text1[1]->text(), QStringLiteral("Escola Sul"));
}

// Two refusals: saving while the budget is locked, and opening while CaminhoAutos names a
// measurement file.
TEST_F(frmPropriedadesAutos2Test, LockedBudgetRefusesOkAndAFilePathIsRefused)
{
    frmPropriedadesAutos2 *p = abrePeloEditor();
    ASSERT_TRUE(p);
    OrcamentoBloqueado = true;
    p->Text1[1]->setText(QStringLiteral("Nova"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    p->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_NE(PropriedadesOrcamento::Ler(DbOrcamento, 1).toText(), QStringLiteral("Nova"));
    // Cleared so that the second half fails only because of the open file, not because of the
    // lock.
    OrcamentoBloqueado = false;

    // Opened from the main menu while a measurement file is open: no report table to read.
    CaminhoAutos = QStringLiteral("obra.mdb");
    frmPropriedadesAutos2 semTabela;
    // Queued before show(), since the refusal comes while the window is loading; afterwards it
    // must be neither loaded nor visible.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(5715));
    semTabela.show();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(semTabela.carregada());
    EXPECT_FALSE(semTabela.isVisible());
}

} // namespace
