/*
 * Builds the application's pictures in code: toolbar and tree icons, window buttons, panel arrows,
 * and the splash and about images. An icon is a function that paints on a given painter; iconeDe
 * wraps it in an icon engine, which runs it later at the size asked for and keeps the result. The
 * small helpers (sheet, folder, badge, magnifier, arrow) are layered by those functions, so the
 * order of their calls decides what covers what. Helpers leave their pen and brush set on the
 * painter, so a drawing sets its own before going on. The splash and about images skip the engine
 * and are painted at once, at a fixed size, on each call.
 */
#include "app/main/Icones.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using DesenhoIcone = std::function<void(QPainter &)>;

// Every picture is drawn on a 32 x 32 grid and rendered at the sizes the toolbar, the menus and
// the trees ask for.
const QColor iconeTinta(55, 71, 79);
const QColor iconeContorno(96, 125, 139);
const QColor iconePapel(255, 255, 255);
const QColor iconeAzul(30, 136, 229);
const QColor iconeMarca(0, 114, 198);
const QColor iconeVerde(67, 160, 71);
const QColor iconeVermelho(229, 57, 53);
const QColor iconeLaranja(251, 140, 0);
const QColor iconeAmarelo(253, 216, 53);
// Front and back of the yellow folders; the darker one goes behind, so that the two leaves stay
// distinct.
const QColor iconePasta(255, 193, 7);
const QColor iconePastaEscura(230, 160, 0);

// The width is in grid units and shrinks or grows with the painter's scale: the default 2.0 is one
// pixel wide in a 16-pixel icon and two in a 32-pixel one.
QPen iconeCaneta(const QColor &cor, double largura = 2.0)
{
    // Round caps matter beyond looks: with them drawPoint paints a round dot as wide as the pen,
    // which is how the exclamation marks below get their dot.
    return QPen(cor, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Words of the given height in pixels, drawn from the letter the windows already use, enlarged:
// a face of each height of its own was looked up and loaded at every start, for one picture's
// words each.
void letraAmpliada(QPainter &p, const QRectF &caixa, double pixels, bool negrito, Qt::Alignment alinhamento,
                   const QString &texto)
{
    // Height of the one face that is loaded; other heights come from scaling the painter. A height
    // of 46 gives a scale of 46 / 12, about 3.83.
    constexpr int kPixelsBase = 12;
    const double escala = pixels / kPixelsBase;
    // The text takes the pen the caller has set, so the colour must be chosen before the call.
    // Font and scale are undone at the end and do not reach later drawing.
    p.save();
    p.translate(caixa.topLeft());
    p.scale(escala, escala);
    p.setFont(Icones::Letra(kPixelsBase, negrito));
    // The box is divided by the scale because the painter multiplies it again; without this the
    // alignment would work on a box several times too large.
    p.drawText(QRectF(0, 0, caixa.width() / escala, caixa.height() / escala), alinhamento, texto);
    p.restore();
}

// A picture drawn at the size it is asked for, when first asked for, and kept: the start-up
// shows one size of a few pictures, and drawing every size of every picture beforehand took a
// good part of it.
class IconeDesenhado final : public QIconEngine
{
public:
    // Only stores the function. It runs at a later request, so whatever it captures must still be
    // valid then.
    explicit IconeDesenhado(DesenhoIcone desenho) : m_desenho(std::move(desenho)) {}

    // Returns a square picture even when the requested size is not square; its side is the shorter
    // of the two.
    QPixmap pixmap(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        // The floor of 1 covers empty and invalid sizes: QSize() is -1 x -1 and gives a 1 x 1
        // picture, where a null pixmap could not be painted on.
        const int lado = std::max(1, std::min(tamanho.width(), tamanho.height()));
        // Packs side, mode and state into one number without overlap, as mode and state each fit
        // in four bits. Side 24, Disabled (1) and Off (1) give 6144 + 16 + 1 = 6161. The state
        // does not alter the drawing, but it does get an entry of its own.
        const quint64 chave = quint64(lado) << 8 | quint64(modo) << 4 | quint64(estado);
        if (const auto it = m_imagens.constFind(chave); it != m_imagens.constEnd())
            return *it;
        QPixmap imagem(lado, lado);
        // A new pixmap has undefined contents, so it is cleared first, and before a painter is
        // open on it.
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        // From here the drawing works in grid units whatever the side: for 24 pixels the factor is
        // 0.75, and grid point (16, 16) lands on pixel (12, 12).
        p.scale(lado / 32.0, lado / 32.0);
        m_desenho(p);
        // The painter must let go of the pixmap before the style reads it and before it is copied
        // into the cache.
        p.end();
        // Disabled and selected looks come from the style, as for any other icon.
        if (modo != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            // The style belongs to QApplication, so under any other kind of application object, or
            // none, every mode gets the normal picture.
            QStyleOption opcao(0);
            opcao.palette = QGuiApplication::palette();
            imagem = QApplication::style()->generatedIconPixmap(modo, imagem, &opcao);
        }
        // The cached and the returned pixmap share their pixels, so keeping one costs no second
        // copy.
        m_imagens.insert(chave, imagem);
        return imagem;
    }

    // Takes the size in logical pixels, as paint passes it, and draws with more real ones: 24 at a
    // scale of 1.5 gives a picture of 36 pixels that still takes up 24 on screen.
    QPixmap scaledPixmap(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado, qreal escala) override
    {
        QPixmap imagem = pixmap(tamanho * escala, modo, estado);
        // The ratio is set on this copy, which detaches from the cached picture; the cache keeps
        // its entry at ratio 1, and pixmap goes on returning it so.
        imagem.setDevicePixelRatio(escala);
        return imagem;
    }

    void paint(QPainter *pintor, const QRect &rect, QIcon::Mode modo, QIcon::State estado) override
    {
        // Asks the device being painted on for its pixel ratio, so that the picture is drawn sharp
        // for that screen; a painter without a device counts as ratio 1.
        const qreal escala = pintor->device() ? pintor->device()->devicePixelRatioF() : 1.0;
        pintor->drawPixmap(rect, scaledPixmap(rect.size(), modo, estado, escala));
    }

    // Tells layouts about the square that pixmap will produce: a request for 24 x 20 answers 20 x
    // 20. The two have to agree on taking the shorter side.
    QSize actualSize(const QSize &tamanho, QIcon::Mode, QIcon::State) override
    {
        const int lado = std::min(tamanho.width(), tamanho.height());
        return {lado, lado};
    }

    // Only a list of usual sizes for those who ask; pixmap draws other sizes just as well.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {20, 20}, {24, 24}, {32, 32}, {48, 48}};
    }

    // The copy shares the drawing but starts with an empty cache. The caller owns the new engine.
    QIconEngine *clone() const override { return new IconeDesenhado(m_desenho); }
    QString key() const override { return QStringLiteral("IconeDesenhado"); }

private:
    // Called with a fresh antialiased painter already scaled to the grid, once for each new
    // combination of side, mode and state. It must draw the same picture each time, because the
    // result is kept.
    DesenhoIcone m_desenho;
    QHash<quint64, QPixmap> m_imagens;
};

QIcon iconeDe(const DesenhoIcone &desenho)
{
    // QIcon takes ownership of the engine. Copies of the icon share it, and with it the pictures
    // already drawn.
    return QIcon(new IconeDesenhado(desenho));
}

// The default rectangle is that of the toolbar's sheets, whose lower right corner gets covered by
// a badge. The fold keeps its size whatever the rectangle, so r has to be wider and taller than 6
// units.
void iconeFolha(QPainter &p, const QRectF &r = QRectF(6.5, 3.5, 17, 24))
{
    QPainterPath folha;
    const double dobra = 6;
    folha.moveTo(r.left(), r.top());
    folha.lineTo(r.right() - dobra, r.top());
    folha.lineTo(r.right(), r.top() + dobra);
    folha.lineTo(r.right(), r.bottom());
    folha.lineTo(r.left(), r.bottom());
    folha.closeSubpath();
    p.setPen(iconeCaneta(iconeContorno, 1.4));
    p.setBrush(iconePapel);
    p.drawPath(folha);
    // The flap is left open on purpose: filling closes it along the diagonal, and the diagonal's
    // line is already there from the sheet's outline.
    QPainterPath canto;
    canto.moveTo(r.right() - dobra, r.top());
    canto.lineTo(r.right() - dobra, r.top() + dobra);
    canto.lineTo(r.right(), r.top() + dobra);
    p.setBrush(QColor(207, 216, 220));
    p.drawPath(canto);
}

// Every second line is 3 units shorter, to look like text with ragged ends. With x 10, y 12, width
// 10 and three lines, they end at 20, 17 and 20, at heights 12, 16 and 20.
void iconeLinhasTexto(QPainter &p, double x, double y, double largura, int linhas, double passo = 4)
{
    p.setPen(iconeCaneta(QColor(144, 164, 174), 1.5));
    for (int i = 0; i < linhas; ++i)
        p.drawLine(QPointF(x, y + i * passo), QPointF(x + largura - (i % 2) * 3, y + i * passo));
}

// The white rim sets the badge apart from the picture under it, so it is drawn after that picture.
// The sign inside is the caller's task, with a pen of its own.
void iconeDistintivo(QPainter &p, const QColor &cor, const QPointF &centro, double raio)
{
    p.setPen(iconeCaneta(Qt::white, 1.5));
    p.setBrush(cor);
    p.drawEllipse(centro, raio, raio);
}

void iconeLupa(QPainter &p, const QPointF &centro, double raio, const QColor &cor)
{
    p.setPen(iconeCaneta(cor, 2.6));
    // Slightly transparent, so that what was drawn before shows through the glass.
    p.setBrush(QColor(227, 242, 253, 200));
    p.drawEllipse(centro, raio, raio);
    // A point at 45 degrees on the circle is about 0.707 of the radius away on each axis; 0.72
    // starts the handle just on the rim. With centre (13, 13) and radius 8 it runs from 18.76 to
    // 25.16 on both axes.
    const QPointF cabo = centro + QPointF(raio * 0.72, raio * 0.72);
    p.setPen(iconeCaneta(cor, 3.6));
    p.drawLine(cabo, cabo + QPointF(raio * 0.8, raio * 0.8));
}

// The back leaf, with its tab, is painted first and the front covers it from y 13 down; the rim
// colour, a darker shade of the back, serves both.
void iconePastaFechada(QPainter &p, const QColor &frente, const QColor &costas)
{
    QPainterPath tras;
    tras.moveTo(3, 8);
    tras.lineTo(12, 8);
    tras.lineTo(15, 11);
    tras.lineTo(29, 11);
    tras.lineTo(29, 26);
    tras.lineTo(3, 26);
    tras.closeSubpath();
    p.setPen(iconeCaneta(costas.darker(115), 1.2));
    p.setBrush(costas);
    p.drawPath(tras);
    p.setBrush(frente);
    p.drawRoundedRect(QRectF(3, 13, 26, 13), 1.5, 1.5);
}

void iconePastaAberta(QPainter &p, const QColor &frente, const QColor &costas)
{
    QPainterPath tras;
    tras.moveTo(3, 7);
    tras.lineTo(12, 7);
    tras.lineTo(15, 10);
    tras.lineTo(26, 10);
    tras.lineTo(26, 26);
    tras.lineTo(3, 26);
    tras.closeSubpath();
    p.setPen(iconeCaneta(costas.darker(115), 1.2));
    p.setBrush(costas);
    p.drawPath(tras);
    p.setBrush(iconePapel);
    // A sheet between the two leaves. It starts at y 12 and the front at y 15, so only its top
    // edge stays visible; painted in another order it would vanish or hide the front.
    p.drawRect(QRectF(7, 12, 16, 10));
    QPainterPath frentePasta;
    frentePasta.moveTo(6, 15);
    frentePasta.lineTo(31, 15);
    frentePasta.lineTo(26, 26);
    frentePasta.lineTo(3, 26);
    frentePasta.closeSubpath();
    p.setBrush(frente);
    p.drawPath(frentePasta);
}

// The head reaches 2.5 units beyond para, so a caller has to leave that room at the end of the
// arrow.
void iconeSeta(QPainter &p, const QPointF &de, const QPointF &para, const QColor &cor, double largura = 2.6)
{
    p.setPen(iconeCaneta(cor, largura));
    p.drawLine(de, para);
    const QPointF d = para - de;
    const double comprimento = std::hypot(d.x(), d.y());
    // With both ends on the same point there is no direction, and the division below would be by
    // zero; only the dot left by the round caps is painted.
    if (comprimento <= 0)
        return;
    // u points along the arrow and n across it. From (4, 16) to (10, 16), u is (1, 0) and n is (0,
    // 1): the tip falls on (12.5, 16) and the back corners on (6, 20) and (6, 12).
    const QPointF u = d / comprimento;
    const QPointF n(-u.y(), u.x());
    QPainterPath ponta;
    ponta.moveTo(para + u * 2.5);
    ponta.lineTo(para - u * 4 + n * 4);
    ponta.lineTo(para - u * 4 - n * 4);
    ponta.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawPath(ponta);
}

void iconeSetaCurva(QPainter &p, bool paraDireita, const QColor &cor)
{
    p.save();
    if (paraDireita) {
        // The shape below points left; this pair turns each x into 32 - x, so the tip at 4 moves
        // to 28. The shift must come before the mirror, or the picture would land outside the
        // grid.
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    QPainterPath arco;
    // The arc begins just inside the head painted afterwards, so no gap shows between them.
    arco.moveTo(9, 13);
    arco.cubicTo(QPointF(14, 6), QPointF(27, 8), QPointF(26, 19));
    arco.cubicTo(QPointF(25.5, 24), QPointF(21, 27), QPointF(16, 27));
    p.setPen(iconeCaneta(cor, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arco);
    QPainterPath ponta;
    ponta.moveTo(4, 8);
    ponta.lineTo(13, 10.5);
    ponta.lineTo(6.5, 17.5);
    ponta.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    p.drawPath(ponta);
    p.restore();
}

// Paints frame, header fill and then lines, so that the fill does not cover them. linhas divides
// the height and must be at least 1; with one column no vertical line is drawn.
void iconeGrelha(QPainter &p, const QRectF &r, int linhas, int colunas, const QColor &cabecalho)
{
    p.setPen(iconeCaneta(iconeContorno, 1.2));
    p.setBrush(iconePapel);
    p.drawRect(r);
    // For a height of 21 and four rows this is 5.25; the first row is the coloured header.
    const double alturaLinha = r.height() / linhas;
    p.setPen(Qt::NoPen);
    p.setBrush(cabecalho);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), alturaLinha));
    p.setPen(iconeCaneta(iconeContorno, 1.0));
    for (int i = 1; i < linhas; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * alturaLinha), QPointF(r.right(), r.top() + i * alturaLinha));
    for (int j = 1; j < colunas; ++j) {
        const double x = r.left() + r.width() * j / colunas;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
}

void iconeJanelaDividida(QPainter &p, bool vertical)
{
    const QRectF r(3, 5, 26, 22);
    p.setPen(iconeCaneta(iconeTinta, 1.4));
    p.setBrush(iconePapel);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(iconeMarca);
    // Inset by 0.7, half the width of the outline, so that the title bar does not paint over the
    // frame.
    p.drawRect(QRectF(r.left() + 0.7, r.top() + 0.7, r.width() - 1.4, 3.3));
    p.setBrush(QColor(187, 222, 251));
    // The two layouts use the same three colours: blue for the main pane, already set above,
    // orange for the second and green for the pair of small ones.
    if (vertical) {
        p.drawRect(QRectF(5, 10.5, 12, 9));
        p.setBrush(QColor(255, 224, 178));
        p.drawRect(QRectF(5, 21, 12, 4));
        p.setBrush(QColor(200, 230, 201));
        p.drawRect(QRectF(19, 10.5, 4, 14.5));
        p.drawRect(QRectF(24, 10.5, 3, 14.5));
    } else {
        p.drawRect(QRectF(5, 10.5, 10.5, 14.5));
        p.setBrush(QColor(255, 224, 178));
        p.drawRect(QRectF(17, 10.5, 10, 6));
        p.setBrush(QColor(200, 230, 201));
        p.drawRect(QRectF(17, 18, 4.5, 7));
        p.drawRect(QRectF(22.5, 18, 4.5, 7));
    }
}

void iconeRecuo(QPainter &p, bool aumenta)
{
    p.setPen(iconeCaneta(iconeTinta, 2));
    p.drawLine(QPointF(4, 6), QPointF(28, 6));
    // The two middle lines start at 16 to leave the left side to the arrow, whose tip reaches 12.5
    // when it points right and 3.5 when it points left.
    p.drawLine(QPointF(16, 13), QPointF(28, 13));
    p.drawLine(QPointF(16, 19), QPointF(28, 19));
    p.drawLine(QPointF(4, 26), QPointF(28, 26));
    if (aumenta)
        iconeSeta(p, QPointF(4, 16), QPointF(10, 16), iconeAzul, 2.6);
    else
        iconeSeta(p, QPointF(12, 16), QPointF(6, 16), iconeAzul, 2.6);
}

void iconeLogotipo(QPainter &p, const QRectF &r)
{
    p.save();
    p.translate(r.topLeft());
    // Lays a 32-unit grid of its own over r, on top of any scale the painter already has, so the
    // same numbers serve an icon and the splash: for a box of 84 the factor is 2.625.
    p.scale(r.width() / 32.0, r.height() / 32.0);
    // Gradient points are in that inner grid too, so the shading always spans the whole badge.
    QLinearGradient fundo(0, 0, 0, 32);
    fundo.setColorAt(0, QColor(21, 140, 222));
    fundo.setColorAt(1, QColor(0, 96, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    // A house under construction: roof, walls and a crane's jib.
    QPainterPath telhado;
    telhado.moveTo(6, 16);
    telhado.lineTo(16, 7.5);
    telhado.lineTo(26, 16);
    p.setPen(iconeCaneta(Qt::white, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(telhado);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 16, 14, 9.5));
    p.setBrush(QColor(255, 179, 0));
    p.drawRect(QRectF(14, 19.5, 4, 6));
    p.setBrush(QColor(187, 222, 251));
    p.drawRect(QRectF(10.5, 17.5, 2.5, 2.5));
    p.drawRect(QRectF(19, 17.5, 2.5, 2.5));
    p.restore();
}

// The order is the contract: ImageList1 keeps it, and the numbers in the comments are one more
// than the position in the list. A picture added in the middle shifts all those after it.
QList<DesenhoIcone> desenhosBarra()
{
    return {
        // 1 New
        [](QPainter &p) {
            iconeFolha(p);
            iconeLinhasTexto(p, 10, 12, 10, 3);
            iconeDistintivo(p, iconeVerde, QPointF(23, 23), 6.5);
            p.setPen(iconeCaneta(Qt::white, 2.2));
            p.drawLine(QPointF(23, 19.5), QPointF(23, 26.5));
            p.drawLine(QPointF(19.5, 23), QPointF(26.5, 23));
        },
        // 2 Open
        [](QPainter &p) { iconePastaAberta(p, iconePasta, iconePastaEscura); },
        // 3 Close
        [](QPainter &p) {
            iconeFolha(p);
            iconeLinhasTexto(p, 10, 12, 10, 3);
            iconeDistintivo(p, iconeVermelho, QPointF(23, 23), 6.5);
            p.setPen(iconeCaneta(Qt::white, 2.2));
            p.drawLine(QPointF(20.5, 20.5), QPointF(25.5, 25.5));
            p.drawLine(QPointF(25.5, 20.5), QPointF(20.5, 25.5));
        },
        // 4 Print
        [](QPainter &p) {
            p.setPen(iconeCaneta(iconeContorno, 1.3));
            p.setBrush(iconePapel);
            p.drawRect(QRectF(9, 3.5, 14, 9));
            p.setBrush(QColor(84, 110, 122));
            // Covers the lower end of the paper behind it, which then seems to go into the
            // printer; the sheet painted next lies over the body and seems to come out.
            p.drawRoundedRect(QRectF(3.5, 11, 25, 11), 2.5, 2.5);
            p.setBrush(iconePapel);
            p.drawRect(QRectF(9, 18, 14, 10));
            iconeLinhasTexto(p, 11, 21.5, 10, 2, 3);
            p.setPen(Qt::NoPen);
            p.setBrush(iconeVerde);
            p.drawEllipse(QPointF(24.5, 14.5), 1.4, 1.4);
        },
        // 5 Cut: print preview
        [](QPainter &p) {
            iconeFolha(p, QRectF(4.5, 3.5, 17, 23));
            iconeLinhasTexto(p, 8, 10, 10, 3);
            iconeLupa(p, QPointF(19, 19), 5.5, iconeTinta);
        },
        // 6 Copy
        [](QPainter &p) {
            iconeFolha(p, QRectF(4.5, 3.5, 15, 19));
            // Painted second so that it covers part of the first sheet; only this front one gets
            // text lines.
            iconeFolha(p, QRectF(12.5, 9.5, 15, 19));
            iconeLinhasTexto(p, 15.5, 17, 9, 3);
        },
        // 7 Paste
        [](QPainter &p) {
            p.setPen(iconeCaneta(QColor(121, 85, 72), 1.3));
            p.setBrush(QColor(161, 136, 127));
            p.drawRoundedRect(QRectF(4.5, 5.5, 19, 23), 2, 2);
            p.setBrush(QColor(176, 190, 197));
            p.drawRoundedRect(QRectF(9.5, 3, 9, 5), 1.5, 1.5);
            iconeFolha(p, QRectF(13.5, 11.5, 14, 17));
            iconeLinhasTexto(p, 16, 18, 8, 3);
        },
        // 8 Undo
        [](QPainter &p) { iconeSetaCurva(p, false, iconeAzul); },
        // 9 Redo
        [](QPainter &p) { iconeSetaCurva(p, true, iconeAzul); },
        // 10 Procurar
        [](QPainter &p) { iconeLupa(p, QPointF(13, 13), 8, iconeTinta); },
        // 11 Google: web search
        [](QPainter &p) {
            p.setPen(iconeCaneta(iconeAzul, 1.6));
            p.setBrush(QColor(227, 242, 253));
            p.drawEllipse(QPointF(13, 13), 10, 10);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(13, 13), 4.5, 10);
            p.drawLine(QPointF(3, 13), QPointF(23, 13));
            p.drawLine(QPointF(5, 7.5), QPointF(21, 7.5));
            p.drawLine(QPointF(5, 18.5), QPointF(21, 18.5));
            iconeLupa(p, QPointF(22, 22), 4.5, iconeTinta);
        },
        // 12 Actualizar
        [](QPainter &p) {
            p.setPen(iconeCaneta(iconeVerde, 3));
            p.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree, anticlockwise from three o'clock. The arcs
            // cover 30 to 180 and 210 to 360 degrees, and the two gaps left are where the arrow
            // heads go.
            p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 150 * 16);
            p.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 150 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(iconeVerde);
            QPainterPath a;
            a.moveTo(27.5, 6.5);
            a.lineTo(27.5, 15);
            a.lineTo(19.5, 12);
            a.closeSubpath();
            p.drawPath(a);
            // The first head turned half a circle about the centre (16, 16): each point (x, y)
            // becomes (32 - x, 32 - y), as (27.5, 6.5) becomes (4.5, 25.5).
            QPainterPath b;
            b.moveTo(4.5, 25.5);
            b.lineTo(4.5, 17);
            b.lineTo(12.5, 20);
            b.closeSubpath();
            p.drawPath(b);
        },
        // 13 Explodir: composed price
        [](QPainter &p) {
            p.setPen(iconeCaneta(iconeContorno, 1.3));
            p.setBrush(iconeMarca);
            p.drawRoundedRect(QRectF(3.5, 3.5, 12, 7), 1.5, 1.5);
            p.setPen(iconeCaneta(iconeContorno, 1.6));
            p.drawLine(QPointF(8, 10.5), QPointF(8, 25));
            // The branches at 17 and 25 meet the two lower boxes at mid-height: one covers 14 to
            // 20, the other 22 to 28.
            p.drawLine(QPointF(8, 17), QPointF(13, 17));
            p.drawLine(QPointF(8, 25), QPointF(13, 25));
            p.setPen(iconeCaneta(iconeContorno, 1.2));
            p.setBrush(QColor(255, 224, 178));
            p.drawRoundedRect(QRectF(13.5, 14, 15, 6), 1.5, 1.5);
            p.setBrush(QColor(200, 230, 201));
            p.drawRoundedRect(QRectF(13.5, 22, 15, 6), 1.5, 1.5);
        },
        // 14 Ortografia
        [](QPainter &p) {
            // Twelve is already the base height of letraAmpliada, so the word needs no enlarging
            // of its own.
            p.setFont(Icones::Letra(12, true));
            p.setPen(iconeTinta);
            p.drawText(QRectF(1, 2, 30, 14), Qt::AlignCenter, QStringLiteral("ABC"));
            p.setPen(iconeCaneta(iconeVerde, 3.2));
            p.drawLine(QPointF(8, 21), QPointF(13.5, 26.5));
            p.drawLine(QPointF(13.5, 26.5), QPointF(25, 16));
        },
        // 15 DiminuiNivel
        [](QPainter &p) { iconeRecuo(p, false); },
        // 16 AumentaNivel
        [](QPainter &p) { iconeRecuo(p, true); },
        // 17 OcultarMargens: normal view
        [](QPainter &p) { iconeGrelha(p, QRectF(3.5, 5.5, 25, 21), 4, 3, QColor(187, 222, 251)); },
        // 18 VerComposicao
        [](QPainter &p) {
            iconeGrelha(p, QRectF(3.5, 5.5, 25, 21), 4, 1, QColor(187, 222, 251));
            p.setPen(Qt::NoPen);
            p.setBrush(iconeLaranja);
            // One dot further left and two indented under it stand for an item and its parts.
            p.drawEllipse(QPointF(8.5, 14.5), 1.8, 1.8);
            p.setBrush(iconeVerde);
            p.drawEllipse(QPointF(12.5, 19.7), 1.8, 1.8);
            p.drawEllipse(QPointF(12.5, 25), 1.8, 1.8);
        },
        // 19 VerMargens
        [](QPainter &p) {
            iconeDistintivo(p, iconeLaranja, QPointF(16, 16), 12.5);
            p.setPen(iconeCaneta(Qt::white, 2.6));
            p.drawLine(QPointF(10.5, 22), QPointF(21.5, 10));
            p.setBrush(Qt::NoBrush);
            p.setPen(iconeCaneta(Qt::white, 2.0));
            p.drawEllipse(QPointF(11.5, 11.5), 2.3, 2.3);
            p.drawEllipse(QPointF(20.5, 20.5), 2.3, 2.3);
        },
        // 20 VerPrecosDirectos: price tag
        [](QPainter &p) {
            QPainterPath etiqueta;
            etiqueta.moveTo(4, 15);
            etiqueta.lineTo(15, 4);
            etiqueta.lineTo(27, 4);
            etiqueta.lineTo(27, 16);
            etiqueta.lineTo(16, 27);
            etiqueta.closeSubpath();
            p.setPen(iconeCaneta(QColor(46, 125, 50), 1.4));
            p.setBrush(QColor(129, 199, 132));
            p.drawPath(etiqueta);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(21.5, 9.5), 2.2, 2.2);
        },
        // 21 VerPlaneamento: bars of a plan
        [](QPainter &p) {
            p.setPen(iconeCaneta(iconeContorno, 1.2));
            p.drawLine(QPointF(4, 4), QPointF(4, 28));
            p.drawLine(QPointF(4, 28), QPointF(29, 28));
            p.setPen(Qt::NoPen);
            p.setBrush(iconeAzul);
            // Each bar starts before the one above it ends (6 to 17, 12 to 24, 19 to 29), which
            // gives the stepped look of a plan.
            p.drawRoundedRect(QRectF(6, 6, 11, 5), 1.5, 1.5);
            p.setBrush(iconeLaranja);
            p.drawRoundedRect(QRectF(12, 13.5, 12, 5), 1.5, 1.5);
            p.setBrush(iconeVerde);
            p.drawRoundedRect(QRectF(19, 21, 10, 5), 1.5, 1.5);
        },
        // 22 VistaExpandida2: vertical
        [](QPainter &p) { iconeJanelaDividida(p, true); },
        // 23 VistaExpandida: horizontal
        [](QPainter &p) { iconeJanelaDividida(p, false); },
        // 24 ArtigosEncolhidos
        [](QPainter &p) {
            iconeLinhasTexto(p, 3, 7, 16, 5, 4.5);
            // Both arrows leave the same middle point, one up and one down. Their heads start at x
            // 21, clear of the text lines, which end at 19.
            iconeSeta(p, QPointF(25, 16), QPointF(25, 6), iconeAzul, 2.2);
            iconeSeta(p, QPointF(25, 16), QPointF(25, 26), iconeAzul, 2.2);
        },
        // 25 Precoemfalta
        [](QPainter &p) {
            p.setPen(iconeCaneta(QColor(245, 166, 35), 1.6));
            p.setBrush(iconeAmarelo);
            p.drawEllipse(QPointF(14, 16), 10.5, 10.5);
            p.setPen(QColor(121, 85, 0));
            // The box is the square around the coin, centre (14, 16) and radius 10.5, so centring
            // in it centres the sign on the coin.
            letraAmpliada(p, QRectF(3.5, 5.5, 21, 21), 14, true, Qt::AlignCenter, QStringLiteral("€"));
            iconeDistintivo(p, iconeVermelho, QPointF(24.5, 24.5), 5.5);
            p.setPen(iconeCaneta(Qt::white, 2.2));
            p.drawLine(QPointF(24.5, 21.5), QPointF(24.5, 24.8));
            p.drawPoint(QPointF(24.5, 27.3));
        },
        // 26 BloquearOrcamento
        [](QPainter &p) {
            p.setPen(iconeCaneta(iconeTinta, 3));
            p.setBrush(Qt::NoBrush);
            // The upper half of an ellipse whose middle is at y 11; the two legs carry on from
            // there to 14, and the body, painted later from 13.5, hides their ends.
            p.drawArc(QRectF(10, 4, 12, 14), 0, 180 * 16);
            p.drawLine(QPointF(10, 11), QPointF(10, 14));
            p.drawLine(QPointF(22, 11), QPointF(22, 14));
            p.setPen(iconeCaneta(QColor(230, 160, 0), 1.2));
            p.setBrush(iconePasta);
            p.drawRoundedRect(QRectF(6.5, 13.5, 19, 14), 2.5, 2.5);
            p.setPen(Qt::NoPen);
            p.setBrush(iconeTinta);
            p.drawEllipse(QPointF(16, 19.5), 2, 2);
            p.drawRect(QRectF(15.2, 19.5, 1.6, 4.5));
        },
        // 27 AbrePasta
        [](QPainter &p) { iconePastaFechada(p, iconePasta, iconePastaEscura); },
        // 28 Favoritos
        [](QPainter &p) {
            QPainterPath estrela;
            for (int i = 0; i < 10; ++i) {
                // Starts straight up, as y grows downwards, and advances 36 degrees each time.
                // Even points lie at radius 13 and odd ones at 5.5: the first is (16, 4), the
                // second about (19.2, 12.6).
                const double angulo = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
                const double raio = i % 2 ? 5.5 : 13;
                const QPointF ponto(16 + raio * std::cos(angulo), 17 + raio * std::sin(angulo));
                // The first point must open the path; a lineTo there would add an edge from the
                // origin.
                i ? estrela.lineTo(ponto) : estrela.moveTo(ponto);
            }
            estrela.closeSubpath();
            p.setPen(iconeCaneta(QColor(245, 166, 35), 1.4));
            p.setBrush(iconeAmarelo);
            p.drawPath(estrela);
        },
        // 29 Cores
        [](QPainter &p) {
            QPainterPath paleta;
            paleta.addEllipse(QPointF(16, 16), 13, 11.5);
            QPainterPath buraco;
            buraco.addEllipse(QPointF(20, 21), 2.6, 2.6);
            p.setPen(iconeCaneta(QColor(141, 110, 99), 1.3));
            p.setBrush(QColor(239, 235, 233));
            // The hole is cut out of the shape and not painted over it, so the background shows
            // through on any colour.
            p.drawPath(paleta.subtracted(buraco));
            const QColor cores[] = {iconeVermelho, iconeAzul, iconeVerde, iconeAmarelo};
            const QPointF pontos[] = {{9.5, 12}, {15, 8.5}, {21.5, 10}, {9.5, 19}};
            p.setPen(Qt::NoPen);
            // Colours and positions go in pairs, so the two arrays and this limit have to change
            // together.
            for (int i = 0; i < 4; ++i) {
                p.setBrush(cores[i]);
                p.drawEllipse(pontos[i], 2.8, 2.8);
            }
        },
        // 30 Brevantix: a new instance
        [](QPainter &p) {
            // Smaller than the grid, to leave the lower right corner to the badge.
            iconeLogotipo(p, QRectF(2, 2, 24, 24));
            iconeDistintivo(p, iconeVerde, QPointF(24.5, 24.5), 6);
            p.setPen(iconeCaneta(Qt::white, 2.2));
            p.drawLine(QPointF(24.5, 21), QPointF(24.5, 28));
            p.drawLine(QPointF(21, 24.5), QPointF(28, 24.5));
        },
    };
}

// Puts the state badge in the lower right corner: a green tick when completo, a red exclamation
// mark otherwise. It covers what is there, so the picture under it comes first.
void iconeMarcaCapitulo(QPainter &p, bool completo)
{
    if (completo) {
        iconeDistintivo(p, iconeVerde, QPointF(24, 24), 6);
        p.setPen(iconeCaneta(Qt::white, 2));
        p.drawLine(QPointF(21, 24), QPointF(23.5, 26.5));
        p.drawLine(QPointF(23.5, 26.5), QPointF(27.5, 21.5));
    } else {
        iconeDistintivo(p, iconeVermelho, QPointF(24, 24), 6);
        p.setPen(iconeCaneta(Qt::white, 2.2));
        p.drawLine(QPointF(24, 20.5), QPointF(24, 24.5));
        p.drawPoint(QPointF(24, 27.3));
    }
}

// lida selects the muted look, a pale disc with a blue mark; otherwise the disc is orange and the
// mark white, to stand out.
void iconeAjuda(QPainter &p, bool lida)
{
    p.setPen(iconeCaneta(lida ? QColor(176, 190, 197) : QColor(255, 255, 255), 1.6));
    p.setBrush(lida ? QColor(236, 239, 241) : QColor(255, 167, 38));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    // Must come before letraAmpliada, which writes with the current pen; otherwise the mark would
    // take the colour of the rim.
    p.setPen(lida ? iconeMarca : Qt::white);
    letraAmpliada(p, QRectF(3, 3, 26, 26), 19, true, Qt::AlignCenter, QStringLiteral("?"));
}

} // namespace

namespace Icones {

// Nothing is painted here, only the functions are wrapped. Each call makes new engines with empty
// caches, so a caller that keeps the list also keeps the pictures drawn.
QList<QIcon> ImageList1()
{
    QList<QIcon> lista;
    for (const DesenhoIcone &desenho : desenhosBarra())
        lista.append(iconeDe(desenho));
    return lista;
}

QList<QIcon> ImageList2()
{
    const auto pasta = [](bool aberta, bool completo) {
        // The flags are captured by value because the function runs after this call has returned;
        // references to them would then dangle.
        return [aberta, completo](QPainter &p) {
            if (aberta)
                iconePastaAberta(p, QColor(144, 202, 249), QColor(100, 181, 246));
            else
                iconePastaFechada(p, QColor(144, 202, 249), QColor(100, 181, 246));
            // A folder is marked only when incomplete, while a sheet below gets a badge in both
            // states.
            if (!completo)
                iconeMarcaCapitulo(p, false);
        };
    };
    const auto folha = [](bool completo) {
        return [completo](QPainter &p) {
            iconeFolha(p, QRectF(5.5, 3.5, 16, 22));
            iconeLinhasTexto(p, 9, 11, 9, 3);
            iconeMarcaCapitulo(p, completo);
        };
    };
    // Positions from 0: sheet complete and incomplete, closed folder complete, open folder
    // complete, open incomplete, closed incomplete, help unread and read. The closed and open
    // folders swap places between the complete and incomplete pairs, so a position can't be worked
    // out from the flags.
    return {
        iconeDe(folha(true)),
        iconeDe(folha(false)),
        iconeDe(pasta(false, true)),
        iconeDe(pasta(true, true)),
        iconeDe(pasta(true, false)),
        iconeDe(pasta(false, false)),
        iconeDe([](QPainter &p) { iconeAjuda(p, false); }),
        iconeDe([](QPainter &p) { iconeAjuda(p, true); }),
    };
}

QIcon IconeJanela()
{
    return iconeDe([](QPainter &p) { iconeLogotipo(p, QRectF(0, 0, 32, 32)); });
}

QIcon IconeAbrirPainel()
{
    return iconeDe([](QPainter &p) {
        p.setPen(iconeCaneta(iconeTinta, 3.2));
        p.drawLine(QPointF(10, 7), QPointF(19, 16));
        p.drawLine(QPointF(19, 16), QPointF(10, 25));
        p.drawLine(QPointF(17, 7), QPointF(26, 16));
        p.drawLine(QPointF(26, 16), QPointF(17, 25));
    });
}

// The mirror image of IconeAbrirPainel, each x replaced by 32 - x: the tips at 19 and 26 become 13
// and 6.
QIcon IconeFecharPainel()
{
    return iconeDe([](QPainter &p) {
        p.setPen(iconeCaneta(iconeTinta, 3.2));
        p.drawLine(QPointF(22, 7), QPointF(13, 16));
        p.drawLine(QPointF(13, 16), QPointF(22, 25));
        p.drawLine(QPointF(15, 7), QPointF(6, 16));
        p.drawLine(QPointF(6, 16), QPointF(15, 25));
    });
}

QIcon BotaoMinimizar()
{
    return iconeDe([](QPainter &p) {
        p.setPen(iconeCaneta(iconeTinta, 2.6));
        p.drawLine(QPointF(9, 22), QPointF(23, 22));
    });
}

QIcon BotaoMaximizar()
{
    return iconeDe([](QPainter &p) {
        p.setPen(iconeCaneta(iconeTinta, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(9, 9, 14, 14));
        // Lies against the top edge to thicken it into a title bar: with a pen of 2.2 the two
        // lines together cover y 7.9 to 11.6.
        p.drawLine(QPointF(9, 10.5), QPointF(23, 10.5));
    });
}

QIcon BotaoRestaurar()
{
    return iconeDe([](QPainter &p) {
        p.setPen(iconeCaneta(iconeTinta, 2.2));
        p.setBrush(Qt::NoBrush);
        // Only the part of the rear window that stays in view is traced. The front one is painted
        // without a fill, so it would not hide a full rectangle behind it.
        p.drawPolyline(QPolygonF{QPointF(12, 10), QPointF(12, 7), QPointF(25, 7), QPointF(25, 20), QPointF(21, 20)});
        p.drawRect(QRectF(7, 11, 14, 14));
    });
}

QIcon BotaoFechar()
{
    return iconeDe([](QPainter &p) {
        p.setPen(iconeCaneta(iconeTinta, 2.6));
        p.drawLine(QPointF(9, 9), QPointF(23, 23));
        p.drawLine(QPointF(23, 9), QPointF(9, 23));
    });
}

// The orientation is tested first, so direccao has no effect on a vertical bar.
QIcon BarraMais(Qt::Orientation sentido, Qt::LayoutDirection direccao)
{
    return iconeDe([sentido, direccao](QPainter &p) {
        // Two chevrons pointing past the bar's end: right (left for a right-to-left bar), or down.
        if (sentido == Qt::Vertical) {
            // Turns the right-pointing chevrons downwards: (x, y) becomes (32 - y, x), so the tip
            // (24, 16) moves to (16, 24). The painter is made for this one picture, so the change
            // needs no undoing.
            p.translate(32, 0);
            p.rotate(90);
        } else if (direccao == Qt::RightToLeft) {
            p.translate(32, 0);
            p.scale(-1, 1);
        }
        p.setPen(iconeCaneta(iconeTinta, 2.6));
        p.drawPolyline(QPolygonF{QPointF(8, 9), QPointF(15, 16), QPointF(8, 23)});
        p.drawPolyline(QPolygonF{QPointF(17, 9), QPointF(24, 16), QPointF(17, 23)});
    });
}

QFont Letra(int pixels, bool negrito)
{
    // Qt keeps a family's stand-ins in lower case and loads a face for each spelling it is asked
    // for: asked as the windows reach it, a letter of their size and weight is drawn with the face
    // they loaded.
    QFont letra(QStringLiteral("liberation sans"));
    // Pixels and not points, so the height does not depend on the screen's resolution; it must be
    // greater than zero, as QFont refuses other values.
    letra.setPixelSize(pixels);
    letra.setBold(negrito);
    return letra;
}

QPixmap ImagemSplash(const QString &versao)
{
    const QSize tamanho(520, 300);
    QPixmap imagem(tamanho);
    // The whole image starts in the key colour, and whatever the card leaves uncovered keeps it
    // exactly.
    imagem.fill(QColor::fromRgb(CorChaveSplash));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // The card: rounded corners show the desktop through the key colour around them. Edges are
    // drawn without blending into the key colour, so that no tinted fringe survives the cut.
    QPainterPath cartao;
    cartao.addRoundedRect(QRectF(0, 0, tamanho.width(), tamanho.height()), 18, 18);
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient fundo(0, 0, tamanho.width(), tamanho.height());
    fundo.setColorAt(0, QColor(0, 114, 198));
    fundo.setColorAt(1, QColor(0, 62, 120));
    p.fillPath(cartao, fundo);
    // Smoothing returns only once the card's edge is done; what follows is blended with the card
    // and not with the key colour.
    p.setRenderHint(QPainter::Antialiasing);

    // A skyline of buildings along the bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    // Left edge, width and height of each building, measured up from the bottom: {265, 55, 160}
    // covers x 265 to 320 and y 140 to 300. They do not overlap, which would show as brighter
    // strips because the brush is nearly transparent.
    const int predios[][3] = {{30, 60, 90}, {95, 45, 140}, {145, 70, 70}, {220, 40, 120},
                              {265, 55, 160}, {325, 80, 95}, {410, 50, 130}, {465, 40, 80}};
    for (const auto &predio : predios)
        p.drawRect(QRectF(predio[0], tamanho.height() - predio[2], predio[1], predio[2]));
    // A crane over the skyline.
    p.setPen(QPen(QColor(255, 193, 7), 4, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(430, 300), QPointF(430, 110));
    p.drawLine(QPointF(360, 118), QPointF(500, 118));
    // A thinner pen for the hook's cable and for the two stays from the top of the mast to the
    // jib.
    p.setPen(QPen(QColor(255, 193, 7), 2));
    p.drawLine(QPointF(380, 118), QPointF(380, 165));
    p.drawLine(QPointF(430, 110), QPointF(385, 118));
    p.drawLine(QPointF(430, 110), QPointF(480, 118));

    iconeLogotipo(p, QRectF(40, 58, 84, 84));
    p.setPen(Qt::white);
    letraAmpliada(p, QRectF(140, 62, 360, 56), 46, true, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brevantix"));
    p.setPen(QColor(187, 222, 251));
    // versao is written as it was passed, in a smaller and lighter letter under the title; an
    // empty text leaves the line blank.
    letraAmpliada(p, QRectF(142, 114, 360, 24), 15, false, Qt::AlignLeft | Qt::AlignVCenter, versao);
    p.end();
    return imagem;
}

// Unlike the splash, the picture fills its whole rectangle, with no key colour and no rounded
// corners of its own.
QPixmap ImagemAcerca()
{
    QPixmap imagem(420, 150);
    imagem.fill(QColor(250, 250, 247));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 420, 150);
    fundo.setColorAt(0, QColor(0, 114, 198));
    fundo.setColorAt(1, QColor(0, 62, 120));
    p.fillRect(QRectF(0, 0, 420, 150), fundo);
    iconeLogotipo(p, QRectF(28, 33, 84, 84));
    // Asks for the face at its real height of 40, whereas the splash enlarges the small one for
    // its title.
    const QFont titulo = Icones::Letra(40, true);
    p.setFont(titulo);
    p.setPen(Qt::white);
    p.drawText(QRectF(130, 30, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brevantix"));
    p.setPen(QPen(QColor(255, 193, 7), 3));
    p.drawLine(QPointF(132, 95), QPointF(260, 95));
    p.end();
    return imagem;
}

} // namespace Icones
