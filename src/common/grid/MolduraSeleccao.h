#pragma once

class CaixaImagem;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class FlexGrid;
}

// The selection frame and grid pointer of the editor windows, for a small window whose grid is
// not a JanelaGrelha's: the six frame pictures over the window, redrawn as the selection moves
// or the grid scrolls, and the cell or column pointer as the mouse moves over the grid.
class MolduraSeleccao
{
public:
    // Makes the pictures on janela and follows grelha from now on.
    MolduraSeleccao(QWidget &janela, ui::FlexGrid &grelha);

    void Desenha();

    CaixaImagem *pictop = nullptr, *picbottom = nullptr, *picleft = nullptr, *picright = nullptr;
    CaixaImagem *pic1 = nullptr, *pic2 = nullptr;

private:
    ui::FlexGrid &m_grelha;
};

// The two hidden controls every selection window has: the default button "Command1" that Enter
// lands on, and the word-wrapping label "Label" that row heights are measured with.
namespace ControlosSeleccao {
QPushButton *BotaoPorOmissao(QWidget &janela);
QLabel *EtiquetaMedida(QWidget &janela);
} // namespace ControlosSeleccao
