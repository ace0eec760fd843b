/*
 * Lays a selection frame over the grid of an ordinary window. Six coloured boxes are made as
 * children of the window, and the grid's own signals then drive them: a selection change or a
 * scroll redraws the frame, and a mouse move updates the pointer. Both jobs go to the shared grid
 * functions, which get the grid and all six boxes at each call. Two hidden helper controls for
 * such windows are built here too.
 */
#include "common/grid/MolduraSeleccao.h"

#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/JanelaGrelha.h"
#include "platform/ui/FlexGrid.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

MolduraSeleccao::MolduraSeleccao(QWidget &janela, ui::FlexGrid &grelha) : m_grelha(grelha)
{
    const QColor verde(0, 128, 0), cinzento(64, 64, 64);
    const auto caixa = [&janela](const char *nome, const QColor &cor) {
        auto *pic = new CaixaImagem(cor, &janela);
        pic->setObjectName(QString::fromLatin1(nome));
        // No size and hidden, so nothing shows over the window before the first redraw.
        pic->setGeometry(0, 0, 0, 0);
        pic->hide();
        return pic;
    };
    pictop = caixa("pictop", verde);
    picbottom = caixa("picbottom", verde);
    picleft = caixa("picleft", verde);
    picright = caixa("picright", verde);
    pic1 = caixa("pic1", cinzento);
    pic2 = caixa("pic2", cinzento);
    // The lambdas hold this object's address, while the connections last as long as the window and
    // the grid do. The object must therefore stay in place and alive for as long as the grid can
    // emit.
    QObject::connect(&grelha, &ui::FlexGrid::SelChange, &janela, [this] { Desenha(); });
    QObject::connect(&grelha, &ui::FlexGrid::Scroll, &janela, [this] { Desenha(); });
    QObject::connect(&grelha, &ui::FlexGrid::MouseMove, &janela, [this](int, int, double, double) {
        FuncoesPublicas::AtualizaCursorGrelha(m_grelha, *pic1, *pic2, *pictop, *picbottom, *picleft, *picright);
    });
}

void MolduraSeleccao::Desenha()
{
    FuncoesPublicas::DesenhaMolduraCelula(m_grelha, *pic1, *pic2, *pictop, *picbottom, *picleft, *picright);
}

namespace ControlosSeleccao {

QPushButton *BotaoPorOmissao(QWidget &janela)
{
    auto *botao = new QPushButton(QStringLiteral("default"), &janela);
    botao->setObjectName(QStringLiteral("Command1"));
    botao->setDefault(true);
    // It only carries Enter to the grid: never seen, and never in the way of the buttons laid out
    // beside it (a fixed size of nothing would flatten their row to nothing).
    botao->hide();
    return botao;
}

QLabel *EtiquetaMedida(QWidget &janela)
{
    auto *etiqueta = new QLabel(QStringLiteral("Label de apoio"), &janela);
    etiqueta->setObjectName(QStringLiteral("Label"));
    etiqueta->setWordWrap(true);
    etiqueta->hide();
    return etiqueta;
}

} // namespace ControlosSeleccao
