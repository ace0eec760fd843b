/*
 * Builds the pattern resources of the document: gradients and tiling cells. A gradient is complete
 * in one call and is written at once as a shading pattern object. A tiling is open between
 * BeginTiling and EndTiling, while its content gathers in m_tilingBuffer, and is then written as a
 * stream. Both add a name and object reference to m_patternEntries, and a PdfError raised on the
 * way is kept through StoreError instead of reaching the caller.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "platform/codepage/Windows1252.h"

#include <utility>

namespace {

// The components of a canonical "#", "@" or "%" colour, as numbers.
std::vector<float> padroesComponentes(const QString &colour)
{
    std::vector<float> values;
    for (const QString &part : QStringView(colour).mid(1).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values.push_back(part.toFloat());
    return values;
}

// A colour as red, green and blue fractions: grey repeated, CMYK through its black.
std::vector<float> padroesEmRgb(const QString &colour)
{
    // Missing components are filled with 0 and surplus ones cut, so the indexing below stays in
    // range. "@0 1 1 0.5" gives red (1 - 0) * (1 - 0.5) = 0.5, with green and blue 0.
    std::vector<float> v = padroesComponentes(colour);
    v.resize(colour.startsWith(QLatin1Char('@')) ? 4 : colour.startsWith(QLatin1Char('%')) ? 1 : 3, 0);
    if (v.size() == 1)
        return {v[0], v[0], v[0]};
    if (v.size() == 4)
        return {(1 - v[0]) * (1 - v[3]), (1 - v[1]) * (1 - v[3]), (1 - v[2]) * (1 - v[3])};
    return v;
}

bool padroesCorSimples(const QString &colour)
{
    return !colour.isEmpty()
           && (colour.at(0) == QLatin1Char('#') || colour.at(0) == QLatin1Char('@') || colour.at(0) == QLatin1Char('%'));
}

} // namespace

void clsPDFCreator::AddGradient(const QString &Alias, qint32 Style, const QString &StartColor,
                                const QString &EndColor, float XStart, float YStart, float XEnd, float YEnd,
                                float RStart, float REnd, bool ExtendBefore, bool ExtendAfter)
{
    // ParseColor rewrites both colours in place to the canonical form that the checks below read
    // by its first character.
    try {
        QString start = StartColor;
        QString end = EndColor;
        QString ignored;
        ParseColor(start, ignored);
        ParseColor(end, ignored);
        // A shading blends colours of one model: a pattern or no colour at all cannot be an end.
        if (!padroesCorSimples(start) || !padroesCorSimples(end))
            throw pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6012) + QLatin1Char(' ') + Alias);

        QByteArray space;
        QByteArray c0;
        QByteArray c1;
        const auto joined = [this](const std::vector<float> &values) {
            QByteArrayList parts;
            for (float v : values)
                parts << NumberToText(v);
            return parts.join(' ');
        };
        // A shading has a single colour space, so ends of different models are both converted to
        // RGB. Ends of the same model keep their components as written, without a conversion.
        if (start.at(0) != end.at(0)) {
            space = "/DeviceRGB";
            c0 = joined(padroesEmRgb(start));
            c1 = joined(padroesEmRgb(end));
        } else {
            space = start.at(0) == QLatin1Char('#') ? "/DeviceRGB" : start.at(0) == QLatin1Char('@') ? "/DeviceCMYK" : "/DeviceGray";
            c0 = codepage::toWindows1252(QStringView(start).mid(1));
            c1 = codepage::toWindows1252(QStringView(end).mid(1));
        }

        // A form object is drawn in the margin space of its page: its shading is turned to match.
        if (m_formObjectOpen) {
            YStart = GetPageHeight(true) - YStart;
            YEnd = GetPageHeight(true) - YEnd;
        }

        // The matrix turns y downwards from the top of the paper: y = 0 lands at m_paperHeight.
        // Three dictionaries are now open (pattern and shading here, the function below), and the
        // last line of the text closes all three.
        QByteArray d = "<</Type /Pattern /PatternType 2 /Matrix [ 1 0 0 -1 0 " + NumberToText(m_paperHeight)
                       + "] /Shading <<\r\n";
        d += "/ColorSpace " + space + '\r';
        // Style 1 is radial and needs a radius after each centre; any other style is axial and
        // ignores both radii.
        if (Style == 1)
            d += "/ShadingType 3 /Coords [" + ScaleToText(XStart) + ' ' + ScaleToText(YStart) + ' ' + ScaleToText(RStart)
                 + ' ' + ScaleToText(XEnd) + ' ' + ScaleToText(YEnd) + ' ' + ScaleToText(REnd) + "]\r";
        else
            d += "/ShadingType 2 /Coords [" + ScaleToText(XStart) + ' ' + ScaleToText(YStart) + ' ' + ScaleToText(XEnd)
                 + ' ' + ScaleToText(YEnd) + "]\r";
        d += "/Extend [" + BoolToText(ExtendBefore) + ' ' + BoolToText(ExtendAfter) + "] \r";
        d += "/Function \r";
        // A stitching function with a single piece, so /Bounds is empty. With exponent 1 the inner
        // function blends evenly: a quarter of the way along, the colour is C0 + 0.25 * (C1 - C0).
        d += "<< /FunctionType 3 /Domain [0.000 1.000] /Bounds [] /Encode [0 1 ] \r";
        d += "/Functions [\r";
        d += "<< /FunctionType 2 /Domain [0.000 1.000] /C0 [" + c0 + "] /C1 [" + c1 + "] /N 1 >>]\r";
        d += ">>\r>>\r>>";

        const int number = BeginObj(0);
        WriteLine(d);
        EndObj();
        // Added after the object is written, so a write that throws leaves no name pointing at it.
        // The alias is trimmed and upper-cased, and content that uses the pattern must name it the
        // same way.
        m_patternEntries += '/' + m_resourcePrefix + codepage::toWindows1252(Alias.trimmed().toUpper()) + ' '
                            + QByteArray::number(number) + " 0 R \r";
    } catch (const pdf::PdfError &e) {
        StoreError("AddGradient", e);
    }
}

void clsPDFCreator::BeginTiling(const QString &Alias, float Xmin, float YMin, float Xmax, float Ymax, float XStep,
                                float YStep, qint32 Style)
{
    // A call while a tiling is open does not start another: the name, dictionary and content
    // gathered so far stay, and just the colour setting changes.
    if (m_tilingOpen) {
        m_colorsSuspended = Style == 1;
        return;
    }
    m_tilingOpen = true;
    m_tilingName = Alias.trimmed().toUpper();
    // The dictionary is left without its ">>", which WriteStream adds after the filter and length.
    m_tilingDictionary = "<< /Type /Pattern /PatternType 1 /PaintType " + QByteArray(Style == 0 ? "1" : "2")
                         + "\r/TilingType 1\r/BBox [" + ScaleToText(Xmin) + ' ' + ScaleToText(YMin) + ' '
                         + ScaleToText(Xmax) + ' ' + ScaleToText(Ymax) + "]\r/Resources 3 0 R\r/XStep "
                         + ScaleToText(XStep) + " /YStep " + ScaleToText(YStep) + "\r/Matrix [1 0 0 1 0 0]";
    // The cell is drawn with y downwards from its top edge, as a page is.
    m_tilingBuffer = "1 0 0 -1 0 " + ScaleToText(Ymax - YMin) + " cm";
    // The content of an uncoloured cell (PaintType 2) may not set colours; the colour comes from
    // where the pattern is used.
    m_colorsSuspended = Style == 1;
}

void clsPDFCreator::EndTiling()
{
    try {
        if (!m_tilingOpen)
            throw pdf::PdfError(pdf::NothingOpen, Linguagens2::Traduz(6014));
        // Closed before writing, so that a failed write does not leave later drawing going into
        // the tiling buffer.
        m_tilingOpen = false;
        m_colorsSuspended = false;
        const int number = WriteTextStream(std::exchange(m_tilingBuffer, QByteArray()), m_tilingDictionary);
        m_patternEntries += '/' + m_resourcePrefix + codepage::toWindows1252(m_tilingName) + ' '
                            + QByteArray::number(number) + " 0 R \r";
    } catch (const pdf::PdfError &e) {
        StoreError("EndTiling", e);
    }
}
