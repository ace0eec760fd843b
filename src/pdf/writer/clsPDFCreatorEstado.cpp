/*
 * Turns requests for colours, transparency, line style and axis changes into operators in the
 * content being drawn. Transparency and blend modes also need an object of their own, written at
 * first use and then named again through m_extGStateEntries and the flag arrays. Colours are read
 * through a small cache shared by fill, line and text. Errors in reading a colour or writing such
 * an object go to StoreError, and the caller gets no exception for them.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"

#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double estadoRadianos = 0.0174532925199433;

// The index is the mode number given to SetBlend, which clamps it to 0..15. The names go into the
// file as they stand, so order and spelling both matter.
const char *const estadoBlendNames[16] = {"Normal",  "Multiply",   "Screen",    "Overlay",    "Darken",     "Lighten",
                                    "ColorDodge", "ColorBurn", "HardLight", "SoftLight", "Difference", "Exclusion",
                                    "Hue",     "Saturation", "Color",     "Luminosity"};

// A dash length as far as it reads as a number with "."; what does not read is 0.
float estadoDashLength(const QString &item)
{
    // Reading stops at the first character that does not fit: "3.5MM" gives 3.5, "2,5" gives 2 and
    // "ABC" gives 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(item);
    return m.hasMatch() ? m.captured(0).trimmed().toFloat() : 0.0f;
}

} // namespace

bool clsPDFCreator::ReadColorArgument(const char *operation, const QString &Color, QString &colour,
                                      QString &alternate)
{
    // A report sets the same few colours again and again: the last ones read are kept.
    for (const ColourRead &read : m_coloursRead)
        if (!read.argument.isNull() && SameText(read.argument, Color)) {
            colour = read.colour;
            alternate = read.alternate;
            return true;
        }
    try {
        colour = Color;
        ParseColor(colour, alternate);
        if (colour.isEmpty())
            throw pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(5694) + QLatin1Char(' ') + Color);
        // Only colours that were read without error get here, so a bad one is parsed and reported
        // again each time. The index wraps round, and a full cache loses its oldest entry even if
        // that one was used a moment ago.
        m_coloursRead[m_nextColourRead] = {Color, colour, alternate};
        m_nextColourRead = (m_nextColourRead + 1) % m_coloursRead.size();
        return true;
    } catch (const pdf::PdfError &e) {
        StoreError(operation, e);
        return false;
    }
}

// An empty colour switches filling off and keeps the last colour. A colour that cannot be read
// changes nothing but the stored error.
void clsPDFCreator::SetColorFill(const QString &Color)
{
    if (m_colorsSuspended)
        return;
    QString colour;
    QString alternate;
    if (Color.isEmpty()) {
        m_noFill = true;
    } else if (ReadColorArgument("SetColorFill", Color, colour, alternate)) {
        WriteColorFill(colour, alternate);
        m_fillColor = colour;
        m_fillColorAlt = alternate;
        m_fillColorChosen = true;
    }
}

void clsPDFCreator::SetColorLine(const QString &Color)
{
    if (m_colorsSuspended)
        return;
    QString colour;
    QString alternate;
    if (Color.isEmpty()) {
        m_noStroke = true;
    } else if (ReadColorArgument("SetColorLine", Color, colour, alternate)) {
        WriteColorLine(colour, alternate);
        m_lineColor = colour;
        m_lineColorAlt = alternate;
    }
}

// Unlike fill and line, nothing is written to the content here; the colour is only remembered, and
// m_noText is lifted.
void clsPDFCreator::SetColorText(const QString &Color)
{
    if (m_colorsSuspended)
        return;
    QString colour;
    QString alternate;
    if (Color.isEmpty()) {
        m_noText = true;
    } else if (ReadColorArgument("SetColorText", Color, colour, alternate)) {
        m_textColor = colour;
        m_textColorAlt = alternate;
        m_noText = false;
    }
}

// The kind, flag array and keys must belong together, since value 50 has a separate object under
// GS_, GSF_ and GSL_. A value of 150 is clamped to 100, and 50 becomes an alpha of 0.5. Each
// object also carries /BM /Normal, so setting an alpha after SetBlend undoes the blend mode;
// SetBlend's own objects leave the alpha alone.
void clsPDFCreator::WriteGraphicsState(const char *kind, std::array<bool, 101> &written, qint16 value,
                                       const QByteArray &keys)
{
    if (m_pdfaMode)
        return;
    const int v = std::clamp<int>(value, 0, 100);
    const QByteArray name = m_resourcePrefix + kind + QByteArray::number(v);
    try {
        // One object per value and document: every later use names it again.
        if (!written[std::size_t(v)]) {
            written[std::size_t(v)] = true;
            const QByteArray a = NumberToText(float(v) / 100);
            QByteArray dictionary = "<</Type /ExtGState";
            for (const QByteArray &key : keys.split(' '))
                dictionary += " /" + key + ' ' + a;
            const int number = BeginObj(0);
            WriteLine(dictionary + " /BM /Normal >>");
            EndObj();
            m_extGStateEntries += '/' + name + ' ' + QByteArray::number(number) + " 0 R ";
        }
        WriteContent('/' + name + " gs");
        RequireVersion(1);
    } catch (const pdf::PdfError &e) {
        StoreError("SetAlpha", e);
    }
}

void clsPDFCreator::SetAlpha(qint16 Value)
{
    WriteGraphicsState("GS_", m_alphaWritten, Value, "ca CA");
}

void clsPDFCreator::SetAlphaFill(qint16 Value)
{
    WriteGraphicsState("GSF_", m_alphaFillWritten, Value, "ca");
}

void clsPDFCreator::SetAlphaLine(qint16 Value)
{
    WriteGraphicsState("GSL_", m_alphaLineWritten, Value, "CA");
}

void clsPDFCreator::SetBlend(qint32 mode)
{
    if (m_pdfaMode)
        return;
    const int v = std::clamp<qint32>(mode, 0, 15);
    const QByteArray name = m_resourcePrefix + "GSB_" + QByteArray::number(v);
    try {
        if (!m_blendWritten[std::size_t(v)]) {
            m_blendWritten[std::size_t(v)] = true;
            const int number = BeginObj(0);
            WriteLine(QByteArray("<</Type /ExtGState /BM /") + estadoBlendNames[v] + " >>");
            EndObj();
            m_extGStateEntries += '/' + name + ' ' + QByteArray::number(number) + " 0 R ";
        }
        WriteContent('/' + name + " gs");
        RequireVersion(1);
    } catch (const pdf::PdfError &e) {
        StoreError("SetBlend", e);
    }
}

// A pattern is a name or a list such as "3;1", a dash of 3 and a gap of 1. Named lengths pass
// through ScaleToText just as a caller's do. DASH and DOT give one length, which PDF uses for dash
// and gap alike; an empty array draws a solid line.
void clsPDFCreator::SetDash(const QString &Pattern, float Phase)
{
    const QString pattern = Pattern.trimmed().toUpper();
    QByteArray lengths;
    const auto named = [&](std::initializer_list<float> values) {
        QByteArrayList parts;
        for (float v : values)
            parts << ScaleToText(v);
        lengths = parts.join(' ');
    };
    if (pattern.isEmpty() || pattern == QLatin1String("SOLID")) {
        Phase = 0;
    } else if (pattern == QLatin1String("DASH")) {
        named({0.1f});
    } else if (pattern == QLatin1String("DOT")) {
        named({0.05f});
    } else if (pattern == QLatin1String("DASHDOT")) {
        named({0.1f, 0.05f, 0.05f, 0.05f});
    } else if (pattern == QLatin1String("DASHDOTDOT")) {
        named({0.1f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f});
    } else {
        for (const QString &item : SplitText(pattern, QStringLiteral(";")))
            lengths += ' ' + ScaleToText(estadoDashLength(item));
    }
    WriteContent('[' + lengths + " ] " + ScaleToText(Phase) + " d");
}

// Bits 4 to 6 choose the cap and bits 0 to 2 the join: 34 is 32 + 2, so cap 1 and join 1. A cap
// part of 16 gives 0.5 and goes to 0, while 48 gives 1.5 and goes to 2. A miter limit below 1 is
// not valid in PDF and writes nothing.
void clsPDFCreator::SetLineStyle(qint32 Style, float MiterLimit)
{
    // Halves go to the even neighbour, so bit patterns between two names pick one of them.
    const auto cap = qint32(std::nearbyint(double(Style & 112) / 32));
    const auto join = qint32(std::nearbyint(double(Style & 7) / 2));
    WriteContent(QByteArray::number(cap) + " J");
    WriteContent(QByteArray::number(join) + " j");
    if (MiterLimit >= 1)
        WriteContent(NumberToText(MiterLimit) + " M");
}

void clsPDFCreator::SetLineWidth(float Width)
{
    if (Width < 0 || std::isnan(Width))
        return;
    m_lineWidth = Width * m_scaleFactor;
    if (QByteArray *content = ContentBuffer()) {
        // The 3 extra bytes are the leading return and the two of " w". Writing more here needs a
        // larger reservation.
        char *to = BeginBytes(*content, numberRoom + 3);
        *to++ = '\r';
        to = PutNumber(to, m_lineWidth);
        std::memcpy(to, " w", 2);
        EndBytes(*content, to + 2);
    }
}

// Writes nothing to the content. Indentation and paddings are stored in points, while line spacing
// and ray are kept as given; a negative line spacing keeps the current one.
void clsPDFCreator::SetBoxStyle(float LineSpacing, float Indentation, float PaddingLeft, float PaddingTop,
                                float PaddingRight, float PaddingBottom, qint32 BoxBorder, float Ray)
{
    if (LineSpacing >= 0)
        m_lineSpacing = LineSpacing;
    m_indentation = Indentation * m_scaleFactor;
    m_padding[0] = PaddingLeft * m_scaleFactor;
    m_padding[1] = PaddingTop * m_scaleFactor;
    m_padding[2] = PaddingRight * m_scaleFactor;
    m_padding[3] = PaddingBottom * m_scaleFactor;
    m_boxBorder = BoxBorder;
    m_boxRay = Ray;
}

void clsPDFCreator::AxisRotation(float Angle)
{
    // The angle is rounded to whole degrees for this test only, so 0.4 and 359.7 count as no
    // rotation.
    if (std::fmod(std::nearbyint(double(Angle)), 360.0) == 0)
        return;
    const float a = float(Angle * estadoRadianos);
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Positive angles turn clockwise while y points up: 90 gives about "0 -1 1 0", which sends the
    // x axis downwards. The turn is about the current origin, so another centre needs
    // AxisTranslation first.
    WriteContent(NumberToText(c) + ' ' + NumberToText(-s) + ' ' + NumberToText(s) + ' ' + NumberToText(c) + " 0 0 cm");
}

void clsPDFCreator::AxisScaling(float ScaleX, float ScaleY)
{
    WriteContent(NumberToText(ScaleX) + " 0 0 " + NumberToText(ScaleY) + " 0 0 cm");
}

// AngleX tilts the x axis and AngleY the y axis: 45 as AngleX moves the point (1, 0) to (1, 1).
void clsPDFCreator::AxisSkewing(float AngleX, float AngleY)
{
    WriteContent("1 " + NumberToText(std::tan(float(AngleX * estadoRadianos))) + ' '
                 + NumberToText(std::tan(float(AngleY * estadoRadianos))) + " 1 0 0 cm");
}

void clsPDFCreator::AxisTranslation(float TranslateX, float TranslateY)
{
    WriteContent("1 0 0 1 " + ScaleToText(TranslateX) + ' ' + ScaleToText(TranslateY) + " cm");
    // The origin itself has moved, so the kept position starts again from it.
    m_currentX = m_currentY = 0;
}
