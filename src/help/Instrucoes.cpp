#include "help/Instrucoes.h"

#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolBar>

#include <array>

namespace Instrucoes {

namespace {

// What each button of the main toolbar does, by its place on the bar, as text-table entries; 0
// for the places that have none.
constexpr std::array<int, 29> instrucoesBarra{
    9870, 9871, 9872, 9873, 9874, 9875, 9876, 9877, 9878, 9879,
    9880, 9881, 9882, 9883, 9884, 9885, 9886, 9887, 9888, 9889,
    0, 9890, 9891, 0, 9892, 0, 9893, 9894, 9895,
};

// Picture n of the main toolbar: the icon of its n-th keyed button, as the toolbar took them.
QPixmap instrucoesImagemBarra(int n)
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (janela->objectName() != QLatin1String("frmMain"))
            continue;
        const auto *barra = janela->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
        if (!barra)
            return {};
        int posicao = 0;
        for (QAction *accao : barra->actions()) {
            if (accao->isSeparator() || accao->objectName().isEmpty())
                continue;
            if (++posicao == n)
                return accao->icon().pixmap(24, 24);
        }
    }
    return {};
}

} // namespace

void CarregaInstrucoes(const QString &chave, ui::FlexGrid &grelha, QLabel &etiqueta)
{
    if (chave != QLatin1String("tbToolBar"))
        return;
    namespace tw = ui::twips;
    grelha.setFixedRows(0);
    grelha.setFixedCols(0);
    grelha.setCols(2);
    grelha.setRows(int(instrucoesBarra.size()));
    grelha.setColWidth(0, 700);
    const int largura = std::max(0, tw::width(grelha) - 200 - 700);
    grelha.setColWidth(1, largura);
    etiqueta.setFixedWidth(std::max(1, tw::toPixelsX(largura)));
    for (int r = 0; r < int(instrucoesBarra.size()); ++r) {
        grelha.setTextMatrix(r, 1, Linguagens2::Traduz(instrucoesBarra[std::size_t(r)]));
        if (r != 20 && r != 23 && r != 25) {
            grelha.setRow(r);
            grelha.setCol(0);
            grelha.setCellAlignment(ui::FlexGrid::flexAlignCenterCenter);
            grelha.setCellPicture(instrucoesImagemBarra(r + 1));
        }
    }
    for (int r = 0; r < grelha.Rows(); ++r) {
        etiqueta.setText(QStringLiteral("    ") + grelha.TextMatrix(r, 1));
        etiqueta.setFixedHeight(std::max(1, etiqueta.heightForWidth(etiqueta.width())));
        grelha.setRowHeight(r, std::max(700, tw::height(etiqueta) + 100));
    }
    // The list opens at its first button.
    grelha.setRow(0);
    grelha.setCol(1);
    grelha.setTopRow(0);
}

} // namespace Instrucoes
