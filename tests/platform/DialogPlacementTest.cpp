#include "platform/ui/DialogPlacement.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

// A dialog that sized itself as it loaded is centred with its size; one that placed itself keeps
// its place; either stays within the screen, no larger than it.
TEST(DialogPlacement, CentresADialogThatSizedItselfAndKeepsEveryDialogOnTheScreen)
{
    const QRect ecra(0, 0, 1024, 768), sobre(100, 100, 800, 600);
    const struct { QPoint posto; QPoint moveSe; QSize tamanho; bool centrado; } casos[] = {
        {{500, 400}, {500, 400}, {300, 200}, true},   // still where it was put: centred over its owner
        {{500, 400}, {20, 30}, {300, 200}, false},    // moved itself as it loaded: its place kept
        {{500, 400}, {900, 700}, {400, 300}, false},  // moved itself off the screen: brought back
        {{500, 400}, {500, 400}, {1500, 1000}, true}, // larger than the screen: made to fit
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tamanho.width());
        QWidget dialogo;
        dialogo.resize(caso.tamanho);
        dialogo.move(caso.moveSe);
        dialogo.show();
        ui::placeDialog(dialogo, caso.posto, sobre, ecra);
        EXPECT_TRUE(ecra.contains(dialogo.frameGeometry()));
        if (caso.centrado && caso.tamanho.width() < ecra.width()) {
            EXPECT_LE((dialogo.frameGeometry().center() - sobre.center()).manhattanLength(), 2);
        }
        if (!caso.centrado && ecra.contains(QRect(caso.moveSe, caso.tamanho))) {
            EXPECT_EQ(dialogo.pos(), caso.moveSe);
        }
    }
}
