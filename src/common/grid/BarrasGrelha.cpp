/*
 * Paints proportional bars on a transparent layer over a grid's view. DesenhaBarras is the
 * measuring step: it stores the column, the largest value, the number of bars and their colours.
 * Painting then works out each bar again from the grid's present rows and columns, so scrolling
 * needs only a repaint. Geometry stays in twips until paintEvent turns it into pixels.
 */
#include "common/grid/BarrasGrelha.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

BarrasGrelha::BarrasGrelha(ui::FlexGrid &grelha, int colunaNivel, Valor valor)
    : QWidget(grelha.viewport())
    , m_grelha(grelha)
    , m_colunaNivel(colunaNivel)
    , m_valor(std::move(valor))
{
    setObjectName(QStringLiteral("Pic"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing is painted behind the bars, which leaves the cells beneath visible for them to tint.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(grelha.viewport()->rect());
    grelha.viewport()->installEventFilter(this);
    connect(&grelha, &ui::FlexGrid::Scroll, this, [this] { update(); });
    hide();
}

std::optional<double> BarrasGrelha::valorLinha(int linha) const
{
    if (m_valor)
        return m_valor(linha, m_coluna);
    return FuncoesPublicas::LeNumero(m_grelha.TextMatrix(linha, m_coluna).trimmed());
}

double BarrasGrelha::DesenhaBarras(int coluna, bool colorir)
{
    m_coluna = coluna;
    double maximo = 0;
    // Row 0 is the header, so bar i belongs to row i and its colour sits at index i - 1.
    const int dados = std::max(m_grelha.Rows() - 1, 0);
    for (int i = 1; i <= dados; ++i)
        if (const std::optional<double> v = valorLinha(i))
            maximo = std::max(maximo, std::abs(*v));
    // The list only grows. Colours set by an earlier drawing stay with their bar's number, even
    // when fewer rows are drawn in between.
    if (int(m_cores.size()) < dados)
        m_cores.resize(std::size_t(dados), CorModelo);
    if (colorir) {
        for (int i = 1; i <= dados; ++i) {
            const std::optional<double> nivel = FuncoesPublicas::LeNumero(m_grelha.TextMatrix(i, m_colunaNivel).trimmed());
            if (nivel && *nivel > 0)
                m_cores[std::size_t(i - 1)] = CorNivel;
        }
    }
    m_nPic = dados;
    m_maximo = maximo;
    setVisible(dados > 0);
    raise();
    update();
    return maximo;
}

void BarrasGrelha::PosicionaBarras(int coluna)
{
    // Before a drawing with data rows there is no largest value to scale by.
    if (m_nPic == 0)
        return;
    m_coluna = coluna;
    update();
}

std::optional<QRect> BarrasGrelha::Barra(int i) const
{
    // The grid may have lost rows since the last drawing, hence the check against Rows() as well
    // as m_nPic. A largest value of 0 would divide by zero below.
    if (i < 1 || i > m_nPic || i >= m_grelha.Rows() || m_maximo == 0 || m_coluna < 0)
        return std::nullopt;
    const std::optional<double> v = valorLinha(i);
    if (!v)
        return std::nullopt;
    const int w = m_grelha.ColWidth(m_coluna);
    const int x = m_grelha.ColPos(m_coluna);
    // A value of -50 against a largest of 200, in a column 1000 twips wide, gives 250: the sign is
    // dropped, and the bar covers the column's last quarter.
    const int largura = int(std::lround(std::abs(*v) * w / m_maximo));
    if (largura <= 0)
        return std::nullopt;
    const int topo = m_grelha.RowPos(i) + m_grelha.RowHeight(i) - AlturaBarra;
    const QScrollBar *horizontal = m_grelha.horizontalScrollBar();
    const int reserva = horizontal && horizontal->isVisible() ? std::max(250, ui::twips::fromPixelsY(horizontal->height())) : 0;
    const int topoMinimo = m_grelha.RowHeight(0);
    // The lowest top that still fits: in a grid 6000 twips high with 250 reserved for the scroll
    // bar, 6000 - 120 - 250 = 5630. A row of no height is hidden and gets no bar.
    const int topoMaximo = ui::twips::height(m_grelha) - AlturaBarra - reserva;
    if (m_grelha.RowHeight(i) <= 0 || topo < topoMinimo || topo > topoMaximo)
        return std::nullopt;
    return QRect(x + w - largura, topo, largura, AlturaBarra);
}

int BarrasGrelha::Cor(int i) const
{
    if (i < 1 || i > int(m_cores.size()))
        return CorModelo;
    return m_cores[std::size_t(i - 1)];
}

void BarrasGrelha::paintEvent(QPaintEvent *)
{
    if (m_nPic == 0)
        return;
    namespace tw = ui::twips;
    // Multiplied into what the grid drew: the bar tints the cell and the digits stay on top of it.
    QPainter pintor(this);
    pintor.setCompositionMode(QPainter::CompositionMode_Multiply);
    // Barra measures from the grid's outer corner while this layer starts at the viewport's, so
    // the offset between them is taken off.
    const QPoint origem = m_grelha.viewport()->pos();
    for (int i = std::max(m_grelha.TopRow(), 1); i <= m_nPic && i < m_grelha.Rows(); ++i) {
        const std::optional<QRect> barra = Barra(i);
        if (!barra) {
            // A missing bar alone does not end the loop, since a row without a value may have rows
            // with bars below it.
            if (m_grelha.RowPos(i) > tw::height(m_grelha))
                break; // the rows below are off the grid too
            continue;
        }
        // At least one pixel wide, so that a small value does not vanish in the rounding.
        const QRect pixeis(QPoint(tw::toPixelsX(barra->left()), tw::toPixelsY(barra->top())) - origem,
                           QSize(std::max(tw::toPixelsX(barra->width()), 1), tw::toPixelsY(AlturaBarra)));
        const int cor = Cor(i);
        pintor.fillRect(pixeis, toQColor(cor));
    }
}

bool BarrasGrelha::eventFilter(QObject *objecto, QEvent *evento)
{
    // No layout manages this layer, so it must copy the viewport's size itself.
    if (objecto == m_grelha.viewport() && evento->type() == QEvent::Resize)
        setGeometry(m_grelha.viewport()->rect());
    return QWidget::eventFilter(objecto, evento);
}
