#include "common/BarraBotoes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QRect>
#include <QSizePolicy>
#include <QWidget>

#include <algorithm>

namespace {

int barraLargura(const QWidget &botao)
{
    return std::max(BarraBotoes::LarguraMinima, botao.sizeHint().width());
}

int barraAltura(const QWidget &botao)
{
    // A height the window chose (a taller strip) is kept; the caption's is the least.
    return std::max(botao.height(), botao.sizeHint().height());
}

// A size fixed by hand before would cut a caption longer in another language. In a layout the
// button is never squeezed below its caption nor stretched past it, across or down: the layout
// gives it its size hint, which the style makes at least the program's button for a caption,
// or the taller height the window chose.
void barraPreparaBotao(QWidget &botao, bool emLayout)
{
    botao.setMinimumWidth(0);
    botao.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (emLayout)
        botao.setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace

QHBoxLayout *BarraBotoes::Linha(const QList<QWidget *> &botoes, const QList<QWidget *> &esquerda)
{
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(Espaco);
    for (QWidget *b : esquerda) {
        barraPreparaBotao(*b, true);
        linha->addWidget(b);
    }
    linha->addStretch(1);
    for (QWidget *b : botoes) {
        barraPreparaBotao(*b, true);
        linha->addWidget(b);
    }
    return linha;
}

BarraBotoes::BarraBotoes(QWidget &janela, const QList<QWidget *> &botoes)
    : QObject(&janela), m_janela(janela)
{
    for (QWidget *b : botoes) {
        barraPreparaBotao(*b, false);
        m_botoes.append(b);
    }
    janela.installEventFilter(this);
}

BarraBotoes *BarraBotoes::Coloca(QWidget &janela, const QList<QWidget *> &botoes)
{
    // A window has one bar at its foot: placing it again (from the window's own resize handler)
    // takes the buttons given now.
    BarraBotoes *barra = janela.findChild<BarraBotoes *>(QString(), Qt::FindDirectChildrenOnly);
    if (!barra) {
        barra = new BarraBotoes(janela, botoes);
    } else {
        barra->m_botoes.clear();
        for (QWidget *b : botoes) {
            barraPreparaBotao(*b, false);
            barra->m_botoes.append(b);
        }
    }
    barra->Reposiciona();
    return barra;
}

bool BarraBotoes::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == &m_janela && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
        Reposiciona();
    return QObject::eventFilter(objecto, evento);
}

void BarraBotoes::Reposiciona()
{
    QList<QWidget *> visiveis;
    for (const QPointer<QWidget> &b : std::as_const(m_botoes))
        if (b && !b->isHidden())
            visiveis.append(b);
    const int esquerda = Margem;
    const int direita = std::max(esquerda + 1, m_janela.width() - Margem);
    const int disponivel = direita - esquerda;
    // From the last button leftwards; a button that does not fit beside the others starts a
    // row above, so that reading the rows from the top keeps the order given.
    QList<QRect> lugares(visiveis.size());
    int x = direita, fundo = m_janela.height() - Margem, alturaLinha = 0;
    for (qsizetype i = visiveis.size() - 1; i >= 0; --i) {
        QWidget &b = *visiveis[i];
        const int w = std::min(barraLargura(b), disponivel);
        const int h = barraAltura(b);
        if (x < direita && x - w < esquerda) {
            fundo -= alturaLinha + Espaco;
            x = direita;
            alturaLinha = 0;
        }
        lugares[i] = QRect(x - w, 0, w, h);
        lugares[i].moveBottom(fundo - 1);
        alturaLinha = std::max(alturaLinha, h);
        x -= w + Espaco;
    }
    // A window too short for the bar shows its top row rather than its bottom one.
    int desvio = 0;
    for (const QRect &r : std::as_const(lugares))
        desvio = std::max(desvio, -r.top());
    m_topo = m_janela.height();
    for (qsizetype i = 0; i < visiveis.size(); ++i) {
        const QRect r = lugares[i].translated(0, desvio);
        if (visiveis[i]->geometry() != r)
            visiveis[i]->setGeometry(r);
        m_topo = std::min(m_topo, r.top());
    }
}
