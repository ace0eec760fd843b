#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// The row of buttons at the foot of a dialog (Aceitar, Cancelar, Aplicar, Sair, ...), laid out
// the one way every window shares: at the bottom right, in the order given, each button as wide
// as its translated caption and never narrower than the program's button, the program's margin
// to the window's edges and its spacing between them.
class BarraBotoes : public QObject
{
    Q_OBJECT

public:
    static constexpr int Margem = 8;           // pixels from the window's right and bottom edges
    static constexpr int Espaco = 6;           // pixels between two buttons
    static constexpr int LarguraMinima = 81;   // the program's button, 1215 twips

    // For a window laid out with Qt layouts: a row with the esquerda buttons at its left, a
    // stretch, and botoes at its right, to be added as the last row of the window's layout
    // (whose margins are the window's). Each button keeps at least the width of its caption,
    // whatever the caption becomes, and a fixed width set before is undone.
    static QHBoxLayout *Linha(const QList<QWidget *> &botoes, const QList<QWidget *> &esquerda = {});

    // For a window that places its own controls: places botoes at its bottom right now and
    // again whenever the window is resized or shown. A window too narrow for one row puts the
    // first buttons on rows above, so none leaves the window or covers another. The bar
    // belongs to the window, which has one: placing it again places the buttons given now.
    static BarraBotoes *Coloca(QWidget &janela, const QList<QWidget *> &botoes);

    // The top of the bar's highest row, in pixels of the window: the controls above stop there.
    int Topo() const { return m_topo; }
    // Places the buttons again, after a caption changed while the window kept its size.
    void Reposiciona();

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    BarraBotoes(QWidget &janela, const QList<QWidget *> &botoes);

    QWidget &m_janela;
    QList<QPointer<QWidget>> m_botoes;
    int m_topo = 0;
};
