#include "budget/FixtureOrcamento.h"
#include "budget/JanelasOrcamento.h"
#include "budget/list/frmArtigos.h"
#include "budget/list/frmNArtigos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The article list hands the window its seven figures; a selection without a measured line
// shows zero in every one, and each opening is a new window.
TEST(frmNArtigosTest, ShowsTheFiguresOfEachOpeningZeroWithoutAMeasuredLine)
{
    FixtureOrcamento f;
    registerBudgetWindows();
    frmArtigos w;
    const QString zero = FuncoesPublicas::FormataNumero(0, DecimaisMoeda) + SimboloMoeda;
    auto abre = [&w](int r1, int r2) {
        QStringList mostrados;
        scriptedHost().expectModal([&mostrados](QWidget &d) {
            auto *janela = dynamic_cast<frmNArtigos *>(&d);
            EXPECT_NE(janela, nullptr);
            if (janela)
                for (const QLabel *l : janela->Label1)
                    mostrados << l->text();
            return 0;
        });
        w.MSFG->select(r1, frmArtigos::ColDescricao, r2, frmArtigos::ColDescricao);
        w.ExecutaComandoMenu(QStringLiteral("Nverrecursos"));
        return mostrados;
    };
    EXPECT_EQ(abre(1, 1), QStringList(7, zero)); // the chapter alone
    const QStringList artigos = abre(1, 3);
    ASSERT_EQ(artigos.size(), 7);
    EXPECT_NE(artigos[6], zero);
    EXPECT_EQ(abre(1, 1), QStringList(7, zero));
    EXPECT_TRUE(scriptedHost().drained());
}

} // namespace
