/*
 * Turns drawing calls into PDF content operators, appended to m_pageContent in call order, and
 * into records for links, bookmarks and pictures. Positions arrive in user units from the top left
 * corner; they are scaled by m_scaleFactor and subtracted from CurrentHeight, because PDF counts
 * upwards in points. Colours, alignment, borders, rotation and draw mode are set beforehand, and
 * some are used up: a rotation by one text, a border by one cell. Shapes and pictures with a link
 * go through ObjectLink to PDFLink, where m_imageLinkFlag and m_linkObjectKind decide the
 * clickable size. Texts, lines, rectangles, ellipses, cells and pictures also move the current
 * position, where a PDFTextOut with a zero coordinate starts.
 */
#include "pdf/light/tnbPDF.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "pdf/writer/clsPDFCreator.h"
#include "platform/fs/StoredPath.h"
#include "platform/shell/Shell.h"

#include <QFile>
#include <QLocale>

#include <cmath>

// What a light writer draws on its pages: colours, texts, lines and shapes, cells, links,
// bookmarks, JPEG pictures, and the print surface's names for them.

namespace {

const QByteArray Branco = "1.000 1.000 1.000 rg";
const QByteArray Azul = "0.000 0.000 1.000 rg";

// Maps 0..255 to the 0..1 range of PDF colour operands, with three decimals: 128 gives 0.502.
QByteArray componente(qint64 valor)
{
    return QByteArray::number(double(valor) / 255, 'f', 3);
}

} // namespace

// Colours, alignment and text ------------------------------------------------------------------

QByteArray tnbPDF::ColorOperator(const QVariant &value, const char *op, const QString &topic, const QString &message)
{
    qint64 r = 0, g = 0, b = 0;
    bool valido = true;
    const int tipo = value.typeId();
    if (tipo == QMetaType::QVariantList) {
        const QVariantList lista = value.toList();
        r = qint64(RoundEven(lista.value(0).toDouble()));
        g = qint64(RoundEven(lista.value(1).toDouble()));
        b = qint64(RoundEven(lista.value(2).toDouble()));
    } else if (tipo == QMetaType::QString) {
        const QString texto = value.toString();
        if (texto.startsWith(QLatin1Char('#'))) {
            // The last six characters drop the "#", so "#FF8000" gives FF8000. A shorter text
            // drags the "#" along: "#F00" becomes 00#F00, whose middle pair is no number, so it is
            // refused rather than read as a short form.
            const QString seis = QString(QStringLiteral("000000") + texto).right(6);
            bool ok1 = false, ok2 = false, ok3 = false;
            r = seis.mid(0, 2).toInt(&ok1, 16);
            g = seis.mid(2, 2).toInt(&ok2, 16);
            b = seis.mid(4, 2).toInt(&ok3, 16);
            // toInt takes a sign, so a pair such as "+F" would pass as 15; signs are therefore
            // refused separately.
            valido = ok1 && ok2 && ok3 && !seis.contains(QLatin1Char('+')) && !seis.contains(QLatin1Char('-'));
        } else {
            valido = false;
        }
    } else {
        bool ok = false;
        const double numero = value.toDouble(&ok);
        const auto n = qint64(std::floor(numero));
        valido = ok && n >= 0 && n <= 0xFFFFFF;
        if (valido) {
            // Red sits in the lowest byte. 0x0080FF is 33023, which gives b 0, g 128 and r 255,
            // written as "1.000 0.502 0.000".
            b = n / 65536;
            g = (n - b * 65536) / 256;
            r = n - b * 65536 - g * 256;
        }
    }
    if (!valido) {
        ShowMessage(message.arg(value.toString()), topic);
        // A refused value still yields a complete black operator, so the setters store something
        // that can go straight into the page.
        r = g = b = 0;
    }
    return componente(r) + ' ' + componente(g) + ' ' + componente(b) + ' ' + op;
}

void tnbPDF::PDFSetTextColor(const QVariant &value)
{
    m_textColor = ColorOperator(value, "rg", QStringLiteral("Text Color "),
                                QStringLiteral("Invalid HTMl color set%1.\r\nSet color to  black."));
}

void tnbPDF::PDFSetLineColor(const QVariant &value)
{
    m_lineColor = ColorOperator(value, "RG", QStringLiteral("Line Color - "),
                                QStringLiteral("Invalid line color set %1.\r\nSetting line color to black."));
}

void tnbPDF::PDFSetDrawColor(const QVariant &value)
{
    m_drawColor = ColorOperator(value, "rg", QStringLiteral("Draw Color - "),
                                QStringLiteral("Invalid Draw Color set %1.\r\nUsing black."));
}

// Translates the print surface's codes to those of TextAlign2: 0 and 3 become left, 1 centre and 2
// right. Another code leaves the alignment as it was, without a message, while TextAlign2 reports
// one and falls back to left.
void tnbPDF::TextAlign(float code)
{
    if (code == 0 || code == 3)
        TextAlign2(1);
    else if (code == 1)
        TextAlign2(0);
    else if (code == 2)
        TextAlign2(2);
}

void tnbPDF::TextAlign2(float code)
{
    if (code == 0) {
        m_alignment = "C";
    } else if (code == 1) {
        m_alignment = "L";
    } else if (code == 2) {
        m_alignment = "R";
    } else if (code == 3) {
        m_alignment = "FJ";
    } else {
        ShowMessage(QStringLiteral("Invalid alignment set. : %1.\r\nUsing left alignment.")
                        .arg(QLocale().toString(code, 'g', QLocale::FloatingPointShortest)),
                    QStringLiteral("Alignment - "));
        m_alignment = "L";
    }
}

// Justified text ("FJ") and an alignment not yet set are both reported as Left.
QString tnbPDF::PDFGetAlignement() const
{
    if (m_alignment == "C")
        return QStringLiteral("Center");
    if (m_alignment == "R")
        return QStringLiteral("Right");
    return QStringLiteral("Left");
}

void tnbPDF::PDFTextOut(const QString &text, double &x, double &y)
{
    if (m_failed)
        return;
    const QByteArray escapado = clsPDFCreator::EscapeString(CodePageBytes(text));
    // Zero stands for the current position, so a text cannot be asked for at coordinate 0 itself.
    // The replaced value goes back to the caller, and PDFLink relies on that to place its
    // clickable area.
    if (x == 0)
        x = m_currentX;
    if (y == 0)
        y = m_currentY;
    const int fonte = FontNumber();
    if (m_fontSize == 0)
        m_fontSize = 10;
    const double k = m_scaleFactor;
    const double H = CurrentHeight();
    if (!m_textColor.isEmpty())
        AppendLine(m_pageContent, "q " + m_textColor + ' ');
    // The underline is prepared here but appended after ET, because a PDF text object may not
    // contain path operators. It still comes before Q, while the text colour is in force.
    QByteArray sublinhado;
    if (m_linkTextFlag)
        sublinhado = UnderlineRect(false, text, x * k, y * k);
    // A line starting with a percent sign is a comment in a PDF content stream. These markers help
    // to find each drawing in the page and draw nothing.
    AppendLine(m_pageContent, "%DEBUT_TEXT/%");
    AppendLine(m_pageContent, "BT");
    if (m_rotation == 0) {
        AppendLine(m_pageContent, NumberText((m_leftMargin + x) * k) + ' ' + NumberText(H - y * k) + " Td");
    } else {
        // PDFSetRotation stores the angle negated, so these sines turn the text anticlockwise for
        // a positive angle: 90 is stored as -90 and the matrix starts with about 0 1 -1 0.
        const double a = m_rotation * 3.1416 / 180;
        AppendLine(m_pageContent, NumberText(std::cos(a), 5) + ' ' + NumberText(-std::sin(a), 5) + ' '
                                      + NumberText(std::sin(a), 5) + ' ' + NumberText(std::cos(a), 5) + ' '
                                      + NumberText(x * k) + ' ' + NumberText(H - y * k) + " Tm");
        // A rotation serves one text; the next is level again unless PDFSetRotation is called
        // before it.
        m_rotation = 0;
    }
    AppendLine(m_pageContent, "/F" + QByteArray::number(fonte) + ' ' + NumberText(m_fontSize) + " Tf");
    AppendLine(m_pageContent, '(' + escapado + ") Tj");
    AppendLine(m_pageContent, "ET");
    if (m_linkTextFlag)
        AppendLine(m_pageContent, sublinhado);
    if (!m_textColor.isEmpty())
        AppendLine(m_pageContent, "Q");
    AppendLine(m_pageContent, "%FIN_TEXT/%");
    m_linkTextFlag = false;
    m_currentX = x + StringWidth(text);
    m_currentY = y + m_fontSize;
}

void tnbPDF::TextOut(double x, double y, const QString &text)
{
    // Right aligned text ends two spaces' width before x. The other alignments start at x here,
    // centred text included.
    if (m_alignment == "R")
        x -= StringWidth(text + QStringLiteral("  "));
    // PDFTextOut places the baseline, so y is moved down by 9 to treat it as the top of the text.
    // It also means that a y of 0 is the page top here and not the current position, while an x of
    // 0 keeps that meaning.
    double abaixo = y + 9;
    PDFTextOut(text, x, abaixo);
}

// Drawing --------------------------------------------------------------------------------------

QByteArray tnbPDF::Point(double x, double y) const
{
    // Turns a position from the top left corner into PDF's from the bottom left. On a page 842
    // points high, with a scale of 1, y 100 becomes 742.
    return NumberText(x * m_scaleFactor) + ' ' + NumberText(CurrentHeight() - y * m_scaleFactor);
}

void tnbPDF::PDFDrawLine(double x1, double y1, double x2, double y2)
{
    if (m_failed)
        return;
    AppendLine(m_pageContent, "%DEBUT_LN/%");
    AppendLine(m_pageContent, m_lineStyle);
    AppendLine(m_pageContent, Point(x1, y1) + " m");
    AppendLine(m_pageContent, Point(x2, y2) + " l");
    AppendLine(m_pageContent, m_lineColor);
    AppendLine(m_pageContent, NumberText(m_lineWidth * m_scaleFactor) + " w S");
    AppendLine(m_pageContent, "%FIN_LN/%");
    // The current position becomes the lower right corner of the box around the line, whichever
    // end was given first.
    m_currentX = std::max(x1, x2);
    m_currentY = std::max(y1, y2);
}

// The initial line colour is the gray form "0 G", while PDFSetLineColor stores one ending in "RG",
// so one or two letters are replaced by their lower case fill form. The change outlasts the line:
// it holds until PDFSetDrawColor or BackColor sets another colour.
void tnbPDF::FillLikeLine()
{
    // Filled shapes drawn after a horizontal or vertical line take the colour of the line.
    m_drawColor = m_lineColor.endsWith("RG") ? QByteArray(m_lineColor.chopped(2) + "rg")
                                             : QByteArray(m_lineColor.chopped(1) + "g");
}

void tnbPDF::PDFDrawLineHor(double x, double y, double w)
{
    if (m_failed)
        return;
    FillLikeLine();
    AppendLine(m_pageContent, "%DEBUT_LNH/%");
    AppendLine(m_pageContent, m_lineStyle);
    AppendLine(m_pageContent, Point(x, y) + " m");
    AppendLine(m_pageContent, Point(x + w, y) + " l");
    AppendLine(m_pageContent, m_lineColor);
    AppendLine(m_pageContent, NumberText(m_lineWidth * m_scaleFactor) + " w S");
    AppendLine(m_pageContent, "%FIN_LNH/%");
    m_currentX = x + w;
    m_currentY = y;
}

void tnbPDF::PDFDrawLineVer(double x, double y, double h)
{
    if (m_failed)
        return;
    FillLikeLine();
    AppendLine(m_pageContent, "%DEBUT_LNV/%");
    AppendLine(m_pageContent, m_lineStyle);
    AppendLine(m_pageContent, Point(x, y) + " m");
    AppendLine(m_pageContent, Point(x, y + h) + " l");
    AppendLine(m_pageContent, m_lineColor);
    AppendLine(m_pageContent, NumberText(m_lineWidth * m_scaleFactor) + " w S");
    AppendLine(m_pageContent, "%FIN_LNV/%");
    m_currentX = x;
    m_currentY = y + h;
}

namespace {

struct Pintura
{
    QByteArray rectangulo, forma;
};

// Gives the painting operators for a draw mode: "D" fills, "DB" fills and strokes, and anything
// else, the initial empty mode included, closes and strokes. The rectangle needs no "h" because
// "re" already makes a closed path.
Pintura pinturaDoModo(const QByteArray &modo)
{
    if (modo == "D")
        return {"f", "h f"};
    if (modo == "DB")
        return {"B", "B"};
    return {"s", "s"};
}

} // namespace

void tnbPDF::AppendModeColours()
{
    // Outlines take the line colour, fills the draw colour, and both both.
    if (m_drawMode.isEmpty()) {
        // Must agree with pinturaDoModo: the empty mode strokes, so a fill colour would have no
        // effect there.
        AppendLine(m_pageContent, m_lineColor);
        return;
    }
    AppendLine(m_pageContent, m_drawColor);
    if (m_drawMode == "DB")
        AppendLine(m_pageContent, m_lineColor);
}

void tnbPDF::PDFDrawRectangle(double x, double y, double w, double h, const QString &link)
{
    if (m_failed)
        return;
    const double k = m_scaleFactor;
    AppendLine(m_pageContent, "%DEBUT_RECT/%");
    AppendModeColours();
    AppendLine(m_pageContent, m_lineStyle);
    // The height is negative because the path starts at the top left corner and PDF's y grows
    // upwards.
    AppendLine(m_pageContent, Point(x, y) + ' ' + NumberText(w * k) + ' ' + NumberText(-h * k) + " re "
                                  + pinturaDoModo(m_drawMode).rectangulo);
    AppendLine(m_pageContent, NumberText(m_lineWidth * k) + " w S");
    // White stays the text colour after the rectangle, with or without a link; a caller wanting
    // another colour for later text sets it again.
    m_textColor = Branco;
    m_linkObjectText = QStringLiteral("LINK");
    m_linkObjectKind = "RECTANGLE";
    // PDFLink takes this as the clickable width, so it has to be set before ObjectLink is called.
    // Halves go to the even neighbour: 2.5 gives 2.
    m_linkRectWidth = int(RoundEven(w));
    ObjectLink(link, "RECTANGLE", std::floor(x + 5), std::floor(y + h / 2));
    AppendLine(m_pageContent, "%FIN_RECT/%");
    // PDFLink clears the kind too, but it is not called for an empty link. A kind left behind
    // would make the next plain PDFLink hide its text and take the rectangle's width.
    m_linkObjectKind.clear();
    m_currentX = x;
    m_currentY = y + h;
}

void tnbPDF::PDFDrawPolygon(const QList<double> &coordinates)
{
    // A list without a y for its last vertex is no polygon.
    if (m_failed || coordinates.isEmpty() || coordinates.size() % 2 != 0)
        return;
    AppendModeColours();
    AppendLine(m_pageContent, "%DEBUT_POLY/%");
    AppendLine(m_pageContent, m_lineStyle);
    AppendLine(m_pageContent, Point(coordinates[0], coordinates[1]) + " m");
    // Coordinates run x, y, x, y, so six numbers make a triangle: the first pair is the start and
    // this loop draws to the other two.
    for (qsizetype i = 2; i + 1 < coordinates.size(); i += 2)
        AppendLine(m_pageContent, Point(coordinates[i], coordinates[i + 1]) + " l");
    // The outline is closed by returning to the first vertex. Unlike the other shapes, a polygon
    // leaves the current position alone.
    AppendLine(m_pageContent, Point(coordinates[0], coordinates[1]) + " l");
    AppendLine(m_pageContent, NumberText(m_lineWidth * m_scaleFactor) + " w " + pinturaDoModo(m_drawMode).forma);
    AppendLine(m_pageContent, "%FIN_POLY/%");
}

void tnbPDF::PDFDrawEllipse(double x, double y, double rx, double &ry, const QString &link)
{
    if (m_failed)
        return;
    if (ry == 0)
        ry = rx;
    // x and y are the top left corner of the surrounding box, and rx and ry its full width and
    // height, so the true radii are the halves.
    const double a = rx / 2, b = ry / 2;
    const double xc = x + a, yc = y + b;
    // Share of the radius at which the control points lie for a Bézier curve to come close to a
    // quarter of an ellipse.
    constexpr double c = 0.55;
    AppendModeColours();
    AppendLine(m_pageContent, m_lineStyle);
    AppendLine(m_pageContent, Point(x, yc) + " m");
    const auto curva = [this](double x1, double y1, double x2, double y2, double x3, double y3) {
        AppendLine(m_pageContent, Point(x1, y1) + ' ' + Point(x2, y2) + ' ' + Point(x3, y3) + " c");
    };
    // Four quarters run from the leftmost point over the top, right and bottom and back. For x 10,
    // y 10, rx 40 and ry 20 the centre is (30, 20), and this first curve uses (10, 14.5) and (19,
    // 10) to reach (30, 10).
    curva(x, yc - c * b, xc - c * a, y, xc, y);
    curva(xc + c * a, y, x + rx, yc - c * b, x + rx, yc);
    curva(x + rx, yc + c * b, xc + c * a, y + ry, xc, y + ry);
    curva(xc - c * a, y + ry, x, yc + c * b, x, yc);
    AppendLine(m_pageContent, NumberText(m_lineWidth * m_scaleFactor) + " w " + pinturaDoModo(m_drawMode).forma);
    m_textColor = Branco;
    m_linkObjectText = QStringLiteral("LINK");
    m_linkObjectKind = "ELLIPSE";
    ObjectLink(link, "ELLIPSE", std::floor(x - a), std::floor(yc - c * b));
    m_linkObjectKind.clear();
    m_currentX = x;
    // The position ends at mid-height on the left edge, whereas a rectangle leaves it at the lower
    // edge.
    m_currentY = yc;
}

// Cells ----------------------------------------------------------------------------------------

void tnbPDF::PDFSetBorder(int code)
{
    switch (code) {
    case 0:
        m_cellBorder = "0";
        return;
    case 1:
        m_cellBorder = "1";
        return;
    case 2:
        m_cellBorder = "T";
        return;
    case 3:
        m_cellBorder = "B";
        return;
    case 4:
        m_cellBorder = "L";
        return;
    case 5:
        m_cellBorder = "R";
        return;
    default:
        break;
    }
    // Other codes are read digit by digit, in whatever order: 23 and 32 both give "TB". The
    // letters are added in a fixed order, so that all four sides give the "LRTB" that PDFCell
    // takes as a full frame. A code without digits 2 to 5 gives no border.
    const QByteArray digitos = QByteArray::number(code);
    m_cellBorder.clear();
    if (digitos.contains('4'))
        m_cellBorder += 'L';
    if (digitos.contains('5'))
        m_cellBorder += 'R';
    if (digitos.contains('2'))
        m_cellBorder += 'T';
    if (digitos.contains('3'))
        m_cellBorder += 'B';
}

void tnbPDF::BackColor(const QVariant &value)
{
    // The colour and the fill stay on for later cells, but the border is used up by the next
    // PDFCell.
    PDFSetDrawColor(value);
    PDFSetBorder(1);
    PDFSetFill(true);
}

void tnbPDF::PDFCell(const QString &text, double x, double y, double w, double h, const QString &)
{
    if (m_failed || text.isEmpty())
        return;
    // No font chosen yet measures as the usual 10 points rather than dividing by zero.
    if (m_fontSize == 0)
        m_fontSize = 10;
    const double limite = (w - 2.0 * m_cellMargin) * 10 / m_fontSize;

    // The wanted border is kept here because CellLine resets m_cellBorder after each line. The
    // lines share one frame: with border 1, three lines get LRT, LR and LRB, and a single line
    // gets all four sides.
    const QByteArray b0 = m_cellBorder.toUpper();
    QByteArray primeira, seguintes;
    if (b0 == "1" || b0 == "LRTB") {
        primeira = "LRT";
        seguintes = "LR";
    } else {
        if (b0.contains('L'))
            seguintes += 'L';
        if (b0.contains('R'))
            seguintes += 'R';
        primeira = b0.contains('T') ? seguintes + 'T' : seguintes;
    }

    AppendLine(m_pageContent, "%DEBUT_CELL/%");
    const qsizetype n = text.size();
    // j is where the current line starts, i the character being measured and separador the last
    // space seen in the line, or -1.
    qsizetype i = 0, j = 0, separador = -1;
    double soma = 0;
    double yLinha = y;
    QByteArray bordaActual = primeira;
    while (i < n) {
        if (text[i] == QLatin1Char(' '))
            separador = i;
        // The sum is rounded after each character, so it stays whole: three characters of 5.56
        // count as 6, 12 and 18.
        soma = RoundEven(soma + StringWidth(QString(text[i])));
        if (soma > limite) {
            QString linha;
            double xLinha = x;
            if (separador < 0) {
                // A single character wider than the cell stands on its own line.
                if (i == j)
                    ++i;
                linha = text.mid(j, i - j);
            } else {
                linha = text.mid(j, separador - j);
                xLinha = x - m_cellMargin;
                // The line breaks at its last space, which is dropped. i goes back to just after
                // it, so the start of the broken word is measured again for the next line.
                i = separador + 1;
            }
            m_cellBorder = bordaActual;
            CellLine(linha, xLinha, yLinha, w, h);
            // CellLine has moved the position down by h. So h is the height of one line, and text
            // that wraps to three lines takes 3 * h.
            yLinha = m_currentY;
            separador = -1;
            j = i;
            soma = 0;
            bordaActual = seguintes;
        } else {
            ++i;
        }
    }
    // What is left forms the last line. It is drawn even when nothing remains, as it carries the
    // bottom border.
    m_cellBorder = bordaActual;
    if (b0 == "1" || b0.contains('B'))
        m_cellBorder += 'B';
    CellLine(text.mid(j), x - m_cellMargin, yLinha, w, h);
    m_linkTextFlag = false;
    if (m_alignment == "FJ") {
        // CellLine writes its word spacing outside the q and Q pair, so without this reset it
        // would go on widening the spaces of later text.
        AppendLine(m_pageContent, "0 Tw");
        m_wordSpacing = 0;
    }
    AppendLine(m_pageContent, "%FIN_CELL/%");
}

void tnbPDF::CellLine(const QString &text, double x, double y, double w, double h)
{
    const QByteArray escapado = clsPDFCreator::EscapeString(CodePageBytes(text));
    const int fonte = FontNumber();
    if (m_fontSize == 0)
        m_fontSize = 10;
    const double k = m_scaleFactor;
    const double H = CurrentHeight();
    if (!m_lineColor.isEmpty())
        AppendLine(m_pageContent, m_lineColor.trimmed());
    if (!m_drawColor.isEmpty())
        AppendLine(m_pageContent, m_drawColor);

    const QByteArray X = NumberText(x * k), Y = NumberText(H - y * k);
    const QByteArray Xr = NumberText(x * k + k * w), Yb = NumberText(H - (y + h) * k);
    QByteArray desenho;
    // The fill comes first in the drawing, so that the border lines added below lie on top of it.
    if (m_cellFill)
        desenho = X + ' ' + Y + ' ' + NumberText(w * k) + ' ' + NumberText(-h * k) + " re f\r";
    AppendLine(m_pageContent, NumberText(m_lineWidth * k) + " w");
    const QByteArray borda = m_cellBorder.toUpper();
    if (borda.contains('L'))
        desenho += X + ' ' + Y + " m " + X + ' ' + Yb + " l S\r";
    if (borda.contains('T'))
        desenho += X + ' ' + Y + " m " + Xr + ' ' + Y + " l S \r";
    if (borda.contains('R'))
        desenho += Xr + ' ' + Y + " m " + Xr + ' ' + Yb + " l S \r";
    if (borda.contains('B'))
        desenho += X + ' ' + Yb + " m " + Xr + ' ' + Yb + " l S \r";
    // A border serves one line. PDFCell therefore sets it before each call, and a caller sets it
    // again before each cell that should have one.
    m_cellBorder = "0";

    if (m_alignment.isEmpty())
        m_alignment = "L";
    double d = 0;
    if (m_alignment == "L") {
        d = 2.0 * m_cellMargin;
    } else if (m_alignment == "C") {
        // Half of the free width goes before the text: a cell 200 points wide with a text of 60
        // starts it at 70.
        d = RoundEven((k * w - RoundEven(StringWidth(text))) / 2);
    } else if (m_alignment == "R") {
        d = RoundEven(k * w - m_cellMargin - RoundEven(StringWidth(text)));
    } else if (m_alignment == "FJ") {
        const auto espacos = double(text.count(QLatin1Char(' ')));
        // Spreads the free width over the spaces. With a scale of 1, a cell of 200, a text of 150,
        // four spaces and a margin of 2, each space grows by (200 - 10 - 150) / 4 = 10. A text
        // without spaces divides by 1 instead of 0.
        m_wordSpacing = (k * w - (espacos + 1) * m_cellMargin - StringWidth(text)) / (espacos > 0 ? espacos : 1);
        AppendLine(m_pageContent, NumberText(k * m_wordSpacing, 3) + " Tw");
        d = 2.0 * m_cellMargin;
    }
    if (!desenho.isEmpty())
        AppendLine(m_pageContent, desenho);
    if (!m_textColor.isEmpty())
        AppendLine(m_pageContent, "q " + m_textColor + ' ');
    AppendLine(m_pageContent, "BT");
    AppendLine(m_pageContent, "/F" + QByteArray::number(fonte) + ' ' + QByteArray::number(m_fontSize) + " Tf");
    // The baseline lies 0.3 of the font size below the middle of the cell, which makes the text
    // look centred. With a scale of 1, page height 842, y 100, h 20 and size 10, it is 842 - 113 =
    // 729.
    AppendLine(m_pageContent, NumberText(d + x * k) + ' ' + NumberText(H - (y * k + h * k / 2 + 0.3 * m_fontSize)) + " Td");
    AppendLine(m_pageContent, '(' + escapado + ") Tj");
    AppendLine(m_pageContent, "ET");
    if (!m_textColor.isEmpty())
        AppendLine(m_pageContent, "Q");
    m_currentX = x + w;
    m_currentY = y + h;
}

// Links and bookmarks --------------------------------------------------------------------------

void tnbPDF::PDFLink(double &x, double &y, const QString &text, QString &link)
{
    if (m_failed)
        return;
    AppendLine(m_pageContent, "%DEBUT_LINK/%");
    // Makes PDFTextOut underline what it writes.
    m_linkTextFlag = true;
    double largura = 0, altura = m_fontSize;
    if (m_imageLinkFlag) {
        m_textColor = Azul;
        largura = RoundEven(m_lastImageWidth);
        altura = RoundEven(m_lastImageHeight);
        // A picture or shape is itself the visible part of the link, so an empty text is written.
        // The call still matters, as it replaces a zero x or y by the current position before the
        // area is recorded.
        PDFTextOut(QString(), x, y);
    } else if (m_linkObjectKind == "ELLIPSE") {
        largura = RoundEven(StringWidth(m_linkObjectText));
        PDFTextOut(QString(), x, y);
    } else if (m_linkObjectKind == "RECTANGLE") {
        largura = m_linkRectWidth;
        PDFTextOut(QString(), x, y);
    } else {
        largura = RoundEven(StringWidth(text));
        PDFTextOut(text, x, y);
    }
    m_imageLinkFlag = false;
    m_linkTextFlag = false;
    m_linkObjectKind.clear();
    if (link.isEmpty())
        link = text;
    AddLinkRecord(x, y, largura, altura, link);
    AppendLine(m_pageContent, "%FIN_LINK/%");
}

// Passes the target to PDFLink as its text, with an empty link, which PDFLink then fills from that
// text. Only the picture flag is set from kind; for a shape the caller must set m_linkObjectKind
// before the call and clear it afterwards.
void tnbPDF::ObjectLink(const QString &link, const char *kind, double x, double y)
{
    m_imageLinkFlag = qstrcmp(kind, "IMAGE") == 0;
    if (!link.isEmpty()) {
        QString vazio;
        PDFLink(x, y, link, vazio);
    }
    m_linkObjectText.clear();
    m_imageLinkFlag = false;
}

void tnbPDF::AddLinkRecord(double x, double y, double w, double h, const QString &link)
{
    const double k = m_scaleFactor;
    // The list is indexed by the page number itself, so it needs one entry more than that number.
    if (m_annotations.size() <= size_t(m_pageNumber))
        m_annotations.resize(size_t(m_pageNumber) + 1);
    // Stored in points and already measured from the bottom of the page, with y as the given
    // position and h a plain height.
    m_annotations[m_pageNumber].push_back({x * k, CurrentHeight() - y * k, w * k, h * k, link});
}

void tnbPDF::PDFSetBookmark(const QString &title, int iLevel, double &y)
{
    if (y == -1)
        y = m_currentY;
    Outline marcador;
    marcador.title = title;
    marcador.level = iLevel;
    // Kept in user units from the top, unlike the link records. The parent and neighbour indexes
    // keep their -1 here.
    marcador.y = y;
    marcador.page = m_pageNumber;
    m_outlines.push_back(marcador);
}

// Pictures -------------------------------------------------------------------------------------

bool tnbPDF::CheckImageName(const QString &path)
{
    // Judges the name alone and opens nothing; ReadJpegInfo looks at the contents.
    const QString titulo = QStringLiteral("Image File - ");
    if (!path.contains(QLatin1Char('.'))) {
        ShowMessage(QStringLiteral("File %1 does not have an extension\r\nInvalid filename specified.").arg(path), titulo);
        return false;
    }
    // Either case of the ending, as the desktop gives them.
    const QString minusculas = path.toLower();
    if (!minusculas.endsWith(QStringLiteral("jpeg")) && !minusculas.endsWith(QStringLiteral("jpg"))) {
        ShowMessage(QStringLiteral("Image format not supported.\r\nOnly JPEG images are supported.\r\n"
                                   "Impossible to include image in PDF file."),
                    titulo);
        return false;
    }
    return true;
}

bool tnbPDF::ReadJpegInfo(const QString &path, JpegImage &image)
{
    const QString titulo = QStringLiteral("File Image - ");
    const QString naoJpeg = QStringLiteral("File Image is non JPEG\r\nCannot add image to PDF file.");
    const QString marcaInvalida = QStringLiteral("Invalid JPEG marker\r\nCannot add iamge to PDF file.");
    QFile ficheiro(fs::localPath(path));
    if (!ficheiro.open(QIODevice::ReadOnly) || ficheiro.size() < 250) {
        ShowMessage(naoJpeg, titulo);
        return false;
    }
    const QByteArray dados = ficheiro.readAll();
    ficheiro.close();
    const auto S = qsizetype(dados.size());
    // b(p) with p counted from 1, as a marker's fields are described.
    const auto b = [&dados](qsizetype p) { return int(uchar(dados[p - 1])); };
    // The start marker must be the first two bytes and the end marker the last two, so a picture
    // with extra bytes after its end is refused.
    if (S < 4 || b(1) != 0xFF || b(2) != 0xD8 || b(S - 1) != 0xFF || b(S) != 0xD9) {
        ShowMessage(marcaInvalida, titulo);
        return false;
    }

    JpegImage lida;
    // Until the first scan every segment must lie whole inside the file, before its end marker:
    // one that does not is a file cut short. The walk then jumps on through the compressed data,
    // where landing past the end only ends it.
    bool dentroDaImagem = false;
    qsizetype p = 3;
    while (p < S - 1) {
        // fim is the position, counted from 1, of the last byte a segment needs. The final two
        // bytes belong to the end marker, hence S - 2.
        const auto cortado = [&](qsizetype fim) { return !dentroDaImagem && fim > S - 2; };
        if (p + 3 > S) {
            if (cortado(p + 3)) {
                ShowMessage(marcaInvalida, titulo);
                return false;
            }
            break;
        }
        int m1 = b(p), m2 = b(p + 1);
        qint64 n = b(p + 2) * 256 + b(p + 3);
        if (m1 == 0xFF && m2 == 0xFF) {
            // Extra 0xFF bytes may pad the space before a marker. The walk moves to the last of
            // them and reads the length again from there.
            while (p + 1 < S && b(p + 1) == 0xFF)
                ++p;
            if (p + 3 > S)
                break;
            n = b(p + 2) * 256 + b(p + 3);
        } else if (cortado(p + n + 1)) {
            ShowMessage(marcaInvalida, titulo);
            return false;
        } else if (m1 == 0xFF && m2 == 0xDA) {
            dentroDaImagem = true;
        } else if (m1 == 0xFF && m2 == 0xE0) {
            if (p + 11 > S) {
                ShowMessage(marcaInvalida, titulo);
                return false;
            }
            // The density unit follows the two marker bytes, two of length, five of identifier and
            // two of version, which makes it the twelfth byte of the segment.
            switch (b(p + 11)) {
            case 0:
                lida.densityUnit = QStringLiteral("Dots");
                break;
            case 1:
                lida.densityUnit = QStringLiteral("Dots/inch (DPI)");
                break;
            case 2:
                lida.densityUnit = QStringLiteral("Dots/cm");
                break;
            default:
                ShowMessage(QStringLiteral("Invalid image resolution%1Valid resolution is: 0, 1, 2.\r\n"
                                           "Cannot add image to PDF file.")
                                .arg(b(p + 11)),
                            titulo);
                return false;
            }
        } else if (m1 == 0xFF && (m2 == 0xC0 || m2 == 0xC1 || m2 == 0xC2 || m2 == 0xC3 || m2 == 0xC5 || m2 == 0xC6 || m2 == 0xC7)) {
            if (p + 9 > S) {
                ShowMessage(marcaInvalida, titulo);
                return false;
            }
            // Sizes are two bytes, high byte first: 3 and 32 give 3 * 256 + 32 = 800. The height
            // comes before the width.
            lida.width = b(p + 7) * 256 + b(p + 8);
            lida.height = b(p + 5) * 256 + b(p + 6);
            const int componentes = b(p + 9);
            switch (componentes) {
            case 1:
                lida.colourSpace = QStringLiteral("DeviceGray");
                break;
            case 3:
                lida.colourSpace = QStringLiteral("DeviceRGB");
                break;
            case 4:
                lida.colourSpace = QStringLiteral("DeviceCMYK");
                break;
            default:
                lida.bitsPerComponent = componentes * 8;
            }
        }
        // The length counts its own two bytes but not the marker's. A segment at 3 with length 16
        // ends at 20, and the next starts at 21. The 2 also keeps the walk moving when a length of
        // 0 is read from compressed data.
        p += n + 2;
    }
    // Without a frame of a known colour space there is no size to place and nothing a viewer
    // could show.
    if (lida.width <= 0 || lida.height <= 0 || lida.colourSpace.isEmpty()) {
        ShowMessage(naoJpeg, titulo);
        return false;
    }
    if (lida.bitsPerComponent == 0)
        lida.bitsPerComponent = 8;
    // The whole file is kept as it is. image is assigned only after all checks, so a failed read
    // leaves the caller's picture untouched.
    lida.data = dados;
    image = std::move(lida);
    return true;
}

void tnbPDF::PDFImage(const QString &path, double x, double y, double &w, double &h, const QString &link)
{
    if (m_failed || !CheckImageName(path))
        return;
    JpegImage imagem;
    if (!ReadJpegInfo(path, imagem))
        return;
    const double k = m_scaleFactor;
    if (w == 0 && h == 0) {
        // With no size given, one pixel becomes one point, whatever density the file states.
        w = imagem.width / k;
        h = imagem.height / k;
    }
    if (w == 0)
        w = imagem.width * h / imagem.height;
    // A picture of 800 by 600 with w 200 gets h 150. ReadJpegInfo has refused zero sizes, so
    // neither division can fail.
    if (h == 0)
        h = imagem.height * w / imagem.width;
    m_images.push_back(std::move(imagem));
    // Numbers start at 1 and follow the order of m_images, so /ImgJPEG1 is its first entry. A file
    // drawn twice is stored twice.
    const auto numero = qsizetype(m_images.size());
    AppendLine(m_pageContent, "q");
    // A PDF picture fills a unit square, which this matrix stretches to w by h and moves to the
    // lower left corner, hence y + h.
    AppendLine(m_pageContent, NumberText(w * k) + " 0 0 " + NumberText(h * k) + ' ' + NumberText(x * k) + ' '
                                  + NumberText(CurrentHeight() - (y + h) * k) + " cm /ImgJPEG"
                                  + QByteArray::number(numero) + " Do Q");
    // Must be set before ObjectLink, since PDFLink takes the clickable size from here.
    m_lastImageWidth = w;
    m_lastImageHeight = h;
    ObjectLink(link, "IMAGE", x, y);
    m_currentX = (x + w) * k;
    m_currentY = (y + h) * k;
}

double tnbPDF::PDFImageWidth(const QString &path)
{
    // Gives pixels, not user units, and 0 after a message when the file is refused. Each call
    // reads the whole file again.
    JpegImage imagem;
    return CheckImageName(path) && ReadJpegInfo(path, imagem) ? imagem.width : 0;
}

double tnbPDF::PDFImageHeight(const QString &path)
{
    JpegImage imagem;
    return CheckImageName(path) && ReadJpegInfo(path, imagem) ? imagem.height : 0;
}

// The print surface's names --------------------------------------------------------------------

void tnbPDF::MoveTo(double x, double y)
{
    // The pen is kept apart from the current position, so texts and shapes drawn in between do not
    // move it.
    m_penX = x;
    m_penY = y;
}

void tnbPDF::LineTo(double x, double y)
{
    // The pen stays put: successive lines fan out from the same point.
    PDFDrawLine(m_penX, m_penY, x, y);
}

void tnbPDF::Page(float p)
{
    // The first page needs no break. Above 1, p serves only as the bookmark's label: one new page
    // is begun, whatever the number.
    if (p <= 1)
        return;
    PDFEndPage();
    PDFNewPage();
    double topo = 0;
    PDFSetBookmark(QStringLiteral("Page ") + QString::number(p, 'g', QLocale::FloatingPointShortest), 0, topo);
}

void tnbPDF::PlaceImage(int, double x1, double y1, double x2, double y2, int)
{
    // The corners become a size. Equal x values give a width of 0, which PDFImage fills in from
    // the proportions. The picture is the one at CaminhoLogotipo, whatever number is passed.
    double largura = x2 - x1, altura = y2 - y1;
    PDFImage(CaminhoLogotipo, x1, y1, largura, altura);
}

bool tnbPDF::DoPrintPreview()
{
    // The document must be ended first, as the file is put in place only then.
    if (!PDFEndDoc()) {
        ShowMessage(Linguagens2::Traduz(6075));
        return false;
    }
    return shell::openDocument(fs::localPath(m_fileName));
}
