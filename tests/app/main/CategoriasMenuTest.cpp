/*
 * Drives a discount from the menu to the screen with real windows and a real budget. It opens the
 * group list, the article list and the unit price list in turn, discounts the category of one
 * priced article, and then checks both the stored price and the article list that was left open.
 */
#include "app/FixturePrincipal.h"

#include "app/main/MenuPrincipal.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/list/frmArtigos.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class CategoriasMenuTest : public FixturePrincipal
{
};

TEST_F(CategoriasMenuTest, TheMenuOpensBothListsAndATenPercentDiscountRepricesTheUnitPriceList)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    registerBudgetWindows();
    // Comes after the windows are registered and the budget is open, because executa refuses a
    // command that is not available.
    m.Menus->ActualizaDisponibilidade();

    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuGrupos")));
    QCoreApplication::processEvents();
    ASSERT_NE(m.FormActivo(), nullptr);
    EXPECT_EQ(m.FormActivo()->objectName(), QStringLiteral("frmGrupos"));
    EXPECT_GT(m.FormActivo()->property("NRegistos").toInt(), 0);

    // Only a price above 0 can show a discount, since 0 less ten percent is still 0.
    db::Recordset artigo = DbOrcamento.openRecordset(
        QStringLiteral("SELECT ID, PrecoDirecto, TipoPrecoDirecto FROM Artigos WHERE PrecoDirecto > 0 ORDER BY ID"));
    ASSERT_FALSE(artigo.eof());
    const qint64 id = artigo.value(0).toLong();
    const double antes = artigo.value(1).toDouble();
    const qint64 categoria = artigo.value(2).toLong();

    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuArtigos")));
    QCoreApplication::processEvents();
    QWidget *lista = m.FormActivo();
    ASSERT_NE(lista, nullptr);
    auto *grelhaArtigos = lista->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    ASSERT_NE(grelhaArtigos, nullptr);

    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuPrecosDirectos")));
    QCoreApplication::processEvents();
    QWidget *precos = m.FormActivo();
    ASSERT_NE(precos, nullptr);
    ASSERT_EQ(precos->objectName(), QStringLiteral("frmPrecosDirectos"));
    auto *grelha = precos->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    ASSERT_NE(grelha, nullptr);
    // Stays 0, the heading row, when no row has the category, and the assertion after the loop
    // then stops the test.
    int linha = 0;
    for (int r = 1; r < grelha->Rows(); ++r)
        if (grelha->TextMatrix(r, 0).toLongLong() == categoria)
            linha = r;
    ASSERT_GT(linha, 0);
    grelha->select(linha, 1, linha, 1);
    // The answer is queued first because the click asks for the percentage before it returns.
    scriptedHost().expectInput(QStringLiteral("10"));
    precos->findChild<QPushButton *>(QStringLiteral("Desconto"))->click();

    const double depois = DbOrcamento.scalar(QStringLiteral("SELECT PrecoDirecto FROM Artigos WHERE ID = ?"), {id}).toDouble();
    // A price of 200 must become 180.
    EXPECT_NEAR(depois, antes * 0.9, 1e-6);
    int linhaArtigo = 0;
    // Rows are found by the article ID kept in RowData. The list has not been reopened, so the new
    // text proves that an open window was refreshed.
    for (int r = 1; r < grelhaArtigos->Rows(); ++r)
        if (grelhaArtigos->RowData(r) == id)
            linhaArtigo = r;
    ASSERT_GT(linhaArtigo, 0);
    EXPECT_EQ(grelhaArtigos->TextMatrix(linhaArtigo, frmArtigos::ColPrecoDirecto), ListaArtigosTexto::Moeda(depois / DivisorMoeda));
}

} // namespace
