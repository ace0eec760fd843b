/*
 * Opens the activity list from the menu, changes a resource's price in the editor that a double
 * click brings up, and checks that the list shows the newly calculated cost. The editor is modal,
 * so its part of the test is a callback handed over before the click.
 */
#include "app/FixturePrincipal.h"

#include "app/main/MenuPrincipal.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/activities/frmActividades.h"
#include "budget/activities/frmActvRec.h"
#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <gtest/gtest.h>

namespace {

class ActividadesMenuTest : public FixturePrincipal
{
};

TEST_F(ActividadesMenuTest, APriceChangedInTheEditorOpenedFromTheListShowsOnTheActivitysRow)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    registerBudgetWindows();
    m.Menus->ActualizaDisponibilidade();
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuActividades")));
    QCoreApplication::processEvents();
    auto *lista = qobject_cast<frmActividades *>(m.FormActivo());
    ASSERT_NE(lista, nullptr);
    ASSERT_GT(lista->NRegistos, 0);

    // The first activity that has a resource of its own.
    int linha = 0;
    // Starts below the header row and stops at the first match; linha stays 0 when no activity has
    // resources.
    for (int r = 1; r < lista->MSFG->Rows() && !linha; ++r)
        if (DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Actividade = ?"), {lista->IdLinha(r)}).toLong() > 0)
            linha = r;
    ASSERT_GT(linha, 0);
    const qint64 id = lista->IdLinha(linha);
    const QString antes = lista->MSFG->TextMatrix(linha, frmActividades::ColPreco);

    scriptedHost().expectModal(
        [id](QWidget &janela) {
            auto &editor = static_cast<frmActvRec &>(janela);
            EXPECT_EQ(editor.NumeroActividadeSeleccionada, id);
            // Lines that stand for another activity are skipped, so the price is changed on a
            // resource.
            for (int r = 1; r < editor.MSFG->Rows(); ++r)
                if (!editor.linha(r)->actividade) {
                    EXPECT_TRUE(editor.GravaCelula(r, frmActvRec::ColPreco, QStringLiteral("987,65")));
                    break;
                }
            editor.Ok_Click();
            return 0;
        },
        QStringLiteral("frmActvRec"));
    lista->MSFG->select(linha, frmActividades::ColNome, linha, frmActividades::ColNome);
    lista->MSFG_DblClick();

    // The expected price is worked out afresh from the database and scaled by DivisorMoeda.
    const double custo = MotorPrecos(DbOrcamento, TabelasOrcamento::Conjunto::Base).CustoActividade(id);
    // The row is looked up again by ID, since its old position may no longer hold.
    const int agora = lista->LinhaDe(id);
    ASSERT_GT(agora, 0);
    EXPECT_EQ(lista->MSFG->TextMatrix(agora, frmActividades::ColPreco), ListaArtigosTexto::Moeda(custo / DivisorMoeda));
    EXPECT_NE(lista->MSFG->TextMatrix(agora, frmActividades::ColPreco), antes);
}

} // namespace
