/*
 * Runs the spreadsheet import and the list update against a fresh budget, with each dialog
 * answered from a script. Both commands take a callback that the tests count: it must not run when
 * a guard refuses or the user cancels, and must run once after a successful import. The guards
 * read global state, so each test sets one obstacle, runs the command and removes the obstacle to
 * reach the next guard.
 */
#include "app/FixtureApp.h"

#include "app/main/ComandosExcel.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/office/Workbook.h"
#include "storage/BasesDeDados.h"

#include <gtest/gtest.h>

namespace {

// The import command's guards, in the order the user meets them, with a budget made by the
// program's creators.
class ComandosExcelTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        // The creators take no arguments and work from these two paths, so the paths must be set
        // first.
        CaminhoBaseDados = pasta.path(QStringLiteral("precos.bdd"));
        CaminhoOrcamento = pasta.path(QStringLiteral("obra.bvx"));
        BasesDeDados::CriarBaseDados();
        BasesDeDados::CriarOrcamento();
        DbOrcamento = db::Database::open(CaminhoOrcamento);
        // A single line with number and description, which is why a successful import leaves
        // exactly one row in Artigos.
        office::WorkbookWriter w;
        w.setText(1, 1, QStringLiteral("1.1"));
        w.setText(1, 2, QStringLiteral("Betão"));
        livro = pasta.path(QStringLiteral("lista.xlsx"));
        w.save(livro);
    }
    void TearDown() override
    {
        // The database is closed here because the temporary folder holding its file goes away with
        // the fixture, after TearDown.
        DbOrcamento.close();
        DbOrcamento = db::Database();
        OrcamentoBloqueado = false;
        FixtureApp::TearDown();
    }

    qint64 linhas() { return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos")).toLong(); }

    TempDir pasta;
    QString livro;
};

TEST_F(ComandosExcelTest, ImportRefusesALockedBudgetAndAMissingPriceDatabase)
{
    int fechos = 0;
    OrcamentoBloqueado = true;
    // Expectations are queued before the command runs, as the dialog is answered while the command
    // is still working.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    ComandosExcel::ImportarArtigos([&] { ++fechos; });
    OrcamentoBloqueado = false;
    const QString precos = CaminhoBaseDados;
    CaminhoBaseDados.clear();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(1003));
    ComandosExcel::ImportarArtigos([&] { ++fechos; });
    // With the lock off and the path back, the command gets as far as the file dialog, where
    // nullopt stands for a cancelled choice.
    CaminhoBaseDados = precos;
    scriptedHost().expectOpenFile(std::nullopt, Linguagens2::Traduz(5356));
    ComandosExcel::ImportarArtigos([&] { ++fechos; });
    EXPECT_EQ(fechos, 0);
    EXPECT_EQ(linhas(), 0);
}

TEST_F(ComandosExcelTest, ImportedLinesCloseTheWindowsSoTheListsAreRebuilt)
{
    int fechos = 0;
    // The file choice and the two messages are expected in this order.
    scriptedHost().expectOpenFile(livro, Linguagens2::Traduz(5356));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(1043));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(1012));
    ComandosExcel::ImportarArtigos([&] { ++fechos; });
    EXPECT_EQ(fechos, 1);
    EXPECT_EQ(linhas(), 1);
}

TEST_F(ComandosExcelTest, ListUpdateRefusesALockedBudgetAMissingPriceDatabaseAndACancelledFile)
{
    int reaberturas = 0;
    OrcamentoBloqueado = true;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    ComandosExcel::ActualizarLista([&] { ++reaberturas; });
    OrcamentoBloqueado = false;
    const QString precos = CaminhoBaseDados;
    CaminhoBaseDados.clear();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(1003));
    ComandosExcel::ActualizarLista([&] { ++reaberturas; });
    CaminhoBaseDados = precos;
    // Same guards as the import, but the file dialog has its own title, text 325 instead of 5356.
    scriptedHost().expectOpenFile(std::nullopt, Linguagens2::Traduz(325));
    ComandosExcel::ActualizarLista([&] { ++reaberturas; });
    EXPECT_EQ(reaberturas, 0);
}

} // namespace
