/*
 * Works the breakdown window frmMostrarAutos2, opened by double-clicking a line of the editor
 * frmAutos2, and the notice AvisoAutosMedicao shown when that editor opens. SetUp builds the table
 * Autos0 from the budget with two reports, and tests change its rows by SQL before opening the
 * editor. The checks on the breakdown run inside a driver that abreLinha hands to the scripted
 * host, so they execute while the modal is up. The driver ends with Command1_Click, which returns
 * the note, or with Escape, which drops it.
 */
#include "reports/FixtureAutos.h"

#include "common/Linguagens2.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "reports/AvisoAutosMedicao.h"
#include "reports/JanelasAutos.h"
#include "reports/frmMostrarAutos2.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Shared setup for the breakdown and the notice; the table is built anew for each test, so rows
// changed by SQL do not carry over.
class frmMostrarAutos2Test : public ::testing::Test
{
protected:
    // The table must exist before the report columns are added, and both before the UPDATEs, which
    // write to Auto2 and Obs.
    void SetUp() override
    {
        registerReportsWindows();
        TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
        TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), 2);
        // Report 2 holds a quantity of the second article only.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto2 = 1 WHERE Ordem = 3"));
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Obs = 'antes' WHERE Ordem = 2"));
    }
    void TearDown() override
    {
        // The setting lives outside the budget, so it has to be deleted here or it would decide
        // whether the notice appears in later tests.
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AvisaAutos"));
        WindowRegistry::clear();
    }

    // Double-clicks the line of that Ordem; the driver works the breakdown as the user would.
    void abreLinha(frmAutos2 &w, qint64 ordem, std::function<void(frmMostrarAutos2 &)> driver)
    {
        // linhaDe gives a negative row when the Ordem is not in the grid; stopping here avoids
        // selecting it.
        const int r = FixtureAutos::linhaDe(w, ordem);
        ASSERT_GE(r, 0);
        w.MSFG->select(r, frmAutos2::ColDescricao, r, frmAutos2::ColDescricao);
        // The driver is copied into the lambda because the host keeps it until the modal opens.
        scriptedHost().expectModal([driver](QWidget &janela) {
            auto *m = qobject_cast<frmMostrarAutos2 *>(&janela);
            // EXPECT rather than ASSERT, because a lambda returning int cannot contain the bare
            // return of an ASSERT; the if below guards the null pointer instead.
            EXPECT_TRUE(m);
            if (m) {
                m->show();
                driver(*m);
            }
            return 0;
        });
        Q_EMIT w.MSFG->DblClick();
        // Without this check, a double-click that opened nothing would pass, since the driver's
        // expectations would simply not run.
        EXPECT_TRUE(scriptedHost().drained());
    }

    FixtureAutos a;
};

TEST_F(frmMostrarAutos2Test, AReportQuantityWithABinaryRemainderShowsRoundedForDisplay)
{
    // Auto2 is 1.2346 − 0.5 − 0.73456, which is 0.00004 on paper but carries a tiny error in
    // binary. The cell must show "0,00004", without stray digits.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Quantidade = 1.2346, Auto1 = 0.5, Auto2 = ? WHERE Ordem = 2"),
                        {1.2346 - 0.5 - 0.73456});
    auto w = a.abre();
    abreLinha(*w, 2, [](frmMostrarAutos2 &m) {
        EXPECT_EQ(m.MSFG->TextMatrix(2, 1), QStringLiteral("0,00004"));
        m.Command1_Click();
    });
}

// An unmeasured article still gets figures: 0 per report, 0,0% billed and 100,0% left. A chapter
// has no quantity to divide by, so its labels carry no percent sign.
TEST_F(frmMostrarAutos2Test, ANeverMeasuredLineShowsZerosAndAChapterNoPercentages)
{
    auto w = a.abre();
    abreLinha(*w, 2, [](frmMostrarAutos2 &m) {
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Parede de alvenaria"));
        // One heading row plus one row per report, so row 2 is report 2.
        ASSERT_EQ(m.MSFG->Rows(), 3) << "reports 1 and 2";
        EXPECT_EQ(m.MSFG->TextMatrix(2, 0), Linguagens2::Traduz(4115) + QStringLiteral(" 2"));
        EXPECT_EQ(m.MSFG->TextMatrix(1, 1), QStringLiteral("0"));
        EXPECT_EQ(m.MSFG->TextMatrix(2, 1), QStringLiteral("0"));
        EXPECT_TRUE(m.Label2->text().contains(QStringLiteral("(0,0%)"))) << m.Label2->text().toStdString();
        EXPECT_TRUE(m.Label3->text().contains(QStringLiteral("(100,0%)"))) << m.Label3->text().toStdString();
        EXPECT_TRUE(m.Label1->text().endsWith(FuncoesPublicas::FormataNumero(4963, 2) + QStringLiteral(" €")));
        // The note written in SetUp for Ordem 2 arrives in the text box.
        EXPECT_EQ(m.Text1->toPlainText(), QStringLiteral("antes"));
        m.Command1_Click();
    });
    abreLinha(*w, 1, [](frmMostrarAutos2 &m) {
        EXPECT_FALSE(m.Label2->text().contains(QLatin1Char('%')));
        EXPECT_FALSE(m.Label3->text().contains(QLatin1Char('%')));
        m.Command1_Click();
    });
}

TEST_F(frmMostrarAutos2Test, TheBreakdownShowsTheEditorsFiguresRoundedOnce)
{
    // First case: 5 × 11.97 = 59.85, billed 2.5 × 11.97 = 29.925, shown as 29,93, so the balance
    // is 59.85 − 29.93 = 29,92 rather than a second rounding up. Second: the price 12.345 is shown
    // as 12.35, and 7.25 × 12.35 gives 89,54, where the unrounded price would give 89,50. Third:
    // 0.1 + 0.2 slightly exceeds 0.3 in binary, yet the balance must read 0.
    struct Caso
    {
        double quantidade, preco, auto1, auto2;
        const char *total, *facturado, *saldo, *saldoQuantidade;
    };
    // The price shown times the quantity, rounded once; the balance what is left of the amount.
    const Caso casos[] = {{5, 11.97, 2.5, 0, "59,85 €", "29,93 €", "29,92 €", "2,5"},
                          {7.25, 12.345, 3.625, 0, "89,54 €", "44,77 €", "44,77 €", "3,625"},
                          {0.3, 10, 0.1, 0.2, "3,00 €", "3,00 €", "0,00 €", "0"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        // Prices are stored multiplied by DivisorMoeda, so the case's price in euros is converted
        // on the way in.
        DbOrcamento.execute(fixtureDoor(),
                            QStringLiteral("UPDATE Autos0 SET Quantidade = ?, PrecoUnitario = ?, Auto1 = ?, Auto2 = ? "
                                           "WHERE Ordem = 3"),
                            {c.quantidade, c.preco * DivisorMoeda, c.auto1, c.auto2});
        // Opened again on each pass, after the UPDATE, so that the grid reads the new row.
        auto w = a.abre();
        const int r = FixtureAutos::linhaDe(*w, 3);
        // The editor's cell has no currency sign, so one is appended to compare it with the text
        // the breakdown shows.
        EXPECT_EQ(w->MSFG->TextMatrix(r, frmAutos2::ColTotal) + QStringLiteral(" €"), QString::fromUtf8(c.total));
        abreLinha(*w, 3, [&c](frmMostrarAutos2 &m) {
            EXPECT_TRUE(m.Label1->text().endsWith(QString::fromUtf8(c.total))) << m.Label1->text().toStdString();
            EXPECT_TRUE(m.Label2->text().endsWith(QString::fromUtf8(c.facturado))) << m.Label2->text().toStdString();
            EXPECT_TRUE(m.Label3->text().endsWith(QString::fromUtf8(c.saldo))) << m.Label3->text().toStdString();
            // The balance label begins with the remaining quantity, followed by a space; checking
            // that space stops "2,5" from matching a longer number.
            EXPECT_TRUE(m.Label3->text().startsWith(Linguagens2::Traduz(4114) + QStringLiteral(": ")
                                                    + QString::fromUtf8(c.saldoQuantidade) + QLatin1Char(' ')))
                << m.Label3->text().toStdString();
            m.Command1_Click();
        });
    }
}

// Escape leaves the stored note as it was, while Command1_Click passes the text back to the
// editor, which saves it.
TEST_F(frmMostrarAutos2Test, OnlySairHandsTheNoteBack)
{
    auto w = a.abre();
    // The record's ID is taken once, so both reads of Obs concern the same line.
    const qint64 id = a.linhaAuto(2);
    abreLinha(*w, 2, [](frmMostrarAutos2 &m) {
        m.Text1->setPlainText(QStringLiteral("descartada"));
        m.Form_KeyDown(ui::vbKeyEscape);
    });
    EXPECT_EQ(a.campo(id, QStringLiteral("Obs")).toText(), QStringLiteral("antes"));
    abreLinha(*w, 2, [](frmMostrarAutos2 &m) {
        m.Text1->setPlainText(QStringLiteral("medido em obra"));
        m.Command1_Click();
    });
    EXPECT_EQ(a.campo(id, QStringLiteral("Obs")).toText(), QStringLiteral("medido em obra"));
    // The editor's line in memory must follow the table, or the next breakdown would open with the
    // old note.
    EXPECT_EQ(w->linha(FixtureAutos::linhaDe(*w, 2))->obs, QStringLiteral("medido em obra"));
}

// The notice depends on the setting AvisaAutos: "1" shows it, and ticking its box stores "0", so
// the next editor opens without it.
TEST_F(frmMostrarAutos2Test, TheNoticeShowsWhileTheSettingAsksAndTheTickStopsIt)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AvisaAutos"),
                          QStringLiteral("1"));
    bool mostrado = false;
    // The driver only ticks the box and returns; no button is pressed, so the tick alone must be
    // enough for the setting to change.
    scriptedHost().expectModal([&mostrado](QWidget &janela) {
        auto *aviso = qobject_cast<AvisoAutosMedicao *>(&janela);
        mostrado = aviso != nullptr;
        if (aviso)
            aviso->Check1->setChecked(true);
        return 0;
    });
    auto w = a.abre();
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("AvisaAutos")),
              QStringLiteral("0"));
    EXPECT_FALSE(AvisoAutosMedicao::Avisa());
    // Closes the first editor so that the second opening goes through the whole start again.
    w.reset();
    auto outro = a.abre(); // no modal expected: the scripted host fails on an unexpected one
}

} // namespace
