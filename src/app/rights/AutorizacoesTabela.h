#pragma once

class QWidget;

// The layout the two configuration tables share: a white window, the grid filling it less a
// strip at the bottom, and the Ok button at the strip's right. Sizes in twips.
namespace AutorizacoesTabela {

struct Disposicao
{
    int larguraGrelha = 0;
    int topoBotoes = 0;
};

Disposicao ColocaGrelhaEOk(QWidget &janela, QWidget &grelha, QWidget &ok);

} // namespace AutorizacoesTabela
