/*
 * Paints a window white, places its grid and Ok button, and returns the grid's width and the top
 * of the button strip.
 */
#include "app/rights/AutorizacoesTabela.h"

#include "platform/ui/Twips.h"

#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace AutorizacoesTabela {

Disposicao ColocaGrelhaEOk(QWidget &janela, QWidget &grelha, QWidget &ok)
{
    namespace tw = ui::twips;
    janela.setAutoFillBackground(true);
    QPalette paleta = janela.palette();
    paleta.setColor(QPalette::Window, Qt::white);
    janela.setPalette(paleta);
    Disposicao d;
    d.larguraGrelha = std::max(600, tw::scaleWidth(janela) - 60);
    const int alturaGrelha = std::max(600, tw::scaleHeight(janela) - 700);
    tw::move(grelha, 30, 30, d.larguraGrelha, alturaGrelha);
    // In a window 8000 high the grid gets 7300 and the buttons start at 7430.
    d.topoBotoes = 30 + alturaGrelha + 100;
    tw::move(ok, 30 + d.larguraGrelha - 100 - 1200, d.topoBotoes, 1200, 400);
    return d;
}

} // namespace AutorizacoesTabela
