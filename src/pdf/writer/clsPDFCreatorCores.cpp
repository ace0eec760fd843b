#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "platform/codepage/Windows1252.h"

#include <QRegularExpression>

#include <cstring>

namespace {

struct NamedColour
{
    const char *name;
    const char *canonical;
};

// Written as they stand, whatever the precision.
constexpr NamedColour namedColours[] = {
    {"BLACK", "#0 0 0"},
    {"GRAY", "#0.502 0.502 0.502"},
    {"SILVER", "#0.753 0.753 0.753"},
    {"WHITE", "#1 1 1"},
    {"MAROON", "#0.502 0 0"},
    {"RED", "#1 0 0"},
    {"PURPLE", "#0.502 0 0.502"},
    {"FUCHSIA", "#1 0 1"},
    {"MAGENTA", "#1 0 1"},
    {"GREEN", "#0 0.502 0"},
    {"LIME", "#0 1 0"},
    {"OLIVE", "#0.502 0.502 0"},
    {"YELLOW", "#1 1 0"},
    {"NAVY", "#0 0 0.502"},
    {"BLUE", "#0 0 1"},
    {"TEAL", "#0 0.502 0.502"},
    {"AQUA", "#0 1 1"},
    {"CYAN", "#0 1 1"},
    {"ORANGE", "#1 0.498 0"},
    {"AZURE", "#0.941 1 1"},
    {"GOLD", "#1 0.843 0"},
    {"LIGHTBLUE", "#0.678 0.847 0.902"},
    {"LIGHTCYAN", "#0.878 1 1"},
    {"LIGHTGREEN", "#0.565 0.933 0.565"},
    {"LIGHTPINK", "#1 0.714 0.757"},
    {"LIGHTYELLOW", "#1 1 0.878"},
    {"TOMATO", "#1 0.388 0.278"},
    {"VIOLET", "#0.933 0.51 0.933"},
    {"PINK", "#1 0.753 0.796"},
    {"IVORY", "#1 1 0.941"},
    {"DARKGRAY", "#0.663 0.663 0.663"},
    {"DARKCYAN", "#0 0.545 0.545"},
    {"DARKBLUE", "#0 0 0.545"},
    {"BROWN", "#0.647 0.165 0.165"},
    {"BEIGE", "#0.961 0.961 0.863"},
};

pdf::PdfError badColour(const QString &colour)
{
    return pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(5694) + QLatin1Char(' ') + colour);
}

// A number read as far as it goes: blanks anywhere are skipped, "." is the decimal mark, and
// text that is no number counts as 0.
double lenientNumber(QStringView text)
{
    QByteArray s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c.unicode() < 0x80 ? char(c.unicode()) : '\x01';
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && std::isdigit(uchar(s[i])))
        ++i;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && std::isdigit(uchar(s[i]));)
            ++i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && std::isdigit(uchar(s[j]))) {
            while (j < s.size() && std::isdigit(uchar(s[j])))
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double v = s.left(i).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace

QString clsPDFCreator::HexColorToText(const QString &text) const
{
    bool ok = false;
    const uint v = text.mid(1, 6).toUInt(&ok, 16);
    if (!ok)
        throw badColour(text);
    const auto part = [this](uint c) { return QString::fromLatin1(NumberToText(float(c / 255.0))); };
    return part((v >> 16) & 0xFF) + QLatin1Char(' ') + part((v >> 8) & 0xFF) + QLatin1Char(' ') + part(v & 0xFF);
}

void clsPDFCreator::ParseColor(QString &colour, QString &alternate) const
{
    QString c = colour;
    alternate.clear();

    // A Windows colour number: its three low bytes are red, green and blue.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+(\\.\\d+)?\\s*$"));
    if (number.match(c).hasMatch()) {
        const double d = std::round(c.trimmed().toDouble());
        if (d > std::numeric_limits<qint32>::max() || d < std::numeric_limits<qint32>::min())
            throw badColour(colour);
        qint32 v = qint32(d);
        if (v == -1)
            v = 0;
        c = QStringLiteral("@%1;%2;%3").arg(v & 0xFF).arg((v >> 8) & 0xFF).arg((v >> 16) & 0xFF);
    }

    if (c.isEmpty()) {
        colour.clear();
        return;
    }
    const QChar tag = c.at(0);
    if (tag == QLatin1Char('#')) {
        colour = QLatin1Char('#') + HexColorToText(c.left(7));
        return;
    }
    if (tag == QLatin1Char('%')) {
        colour = QLatin1Char('%') + QString::fromLatin1(NumberToText(float((100 - lenientNumber(QStringView(c).mid(1))) / 100)));
        return;
    }
    if (tag == QLatin1Char('@')) {
        const QStringList parts = SplitText(c.mid(1).replace(QLatin1Char(','), QLatin1Char('.')), QStringLiteral(";"));
        const auto value = [&](int i, double divisor) {
            return QString::fromLatin1(NumberToText(float(lenientNumber(parts[i]) / divisor)));
        };
        if (parts.size() == 4)
            colour = QLatin1Char('@') + value(0, 100) + QLatin1Char(' ') + value(1, 100) + QLatin1Char(' ')
                     + value(2, 100) + QLatin1Char(' ') + value(3, 100);
        else if (parts.size() == 3)
            colour = QLatin1Char('#') + value(0, 255) + QLatin1Char(' ') + value(1, 255) + QLatin1Char(' ') + value(2, 255);
        else
            colour.clear();
        return;
    }

    const QStringList parts = SplitText(c, QStringLiteral("|"));
    const QString name = parts[0].trimmed().toUpper();
    for (const NamedColour &n : namedColours)
        if (name == QLatin1String(n.name)) {
            colour = QLatin1String(n.canonical);
            return;
        }
    // Any other name is a pattern; an uncoloured one carries its colour after "|".
    colour = name;
    if (parts.size() > 1) {
        QString second = parts[1].trimmed().toUpper();
        if (!second.isEmpty()) {
            QString ignored;
            ParseColor(second, ignored);
            alternate = second;
        }
    }
}

namespace {

// The operator line of a canonical colour: fill operators, or their upper-case stroke forms.
QByteArray colourOperator(const QString &colour, const QString &alternate, const QByteArray &prefix, bool stroke)
{
    const auto op = [stroke](const char *fill) { return stroke ? QByteArray(fill).toUpper() : QByteArray(fill); };
    const QByteArray rest = codepage::toWindows1252(QStringView(colour).mid(1));
    switch (colour.at(0).unicode()) {
    case '#': return rest + ' ' + op("rg");
    case '@': return rest + ' ' + op("k");
    case '%': return rest + ' ' + op("g");
    default: break;
    }
    const QByteArray pattern = " /" + prefix + codepage::toWindows1252(colour) + ' ' + op("scn");
    if (alternate.isEmpty())
        return "/Pattern " + op("cs") + pattern;
    const QByteArray space = alternate.startsWith(QLatin1Char('@'))   ? "CS-CMYK"
                             : alternate.startsWith(QLatin1Char('%')) ? "CS-GRAY"
                                                                      : "CS-RGB";
    return '/' + space + ' ' + op("cs") + ' ' + codepage::toWindows1252(QStringView(alternate).mid(1)) + pattern;
}

bool isPattern(const QString &colour)
{
    const QChar tag = colour.at(0);
    return tag != QLatin1Char('#') && tag != QLatin1Char('@') && tag != QLatin1Char('%');
}

} // namespace

void clsPDFCreator::WriteColorFill(const QString &colour, const QString &alternate)
{
    WriteColor(colour, alternate, false);
}

void clsPDFCreator::WriteColorLine(const QString &colour, const QString &alternate)
{
    WriteColor(colour, alternate, true);
}

QByteArray clsPDFCreator::PageColours() const
{
    // A page starts in the reader's black; the writer's colours may be others (its fill starts
    // white), and what it holds is what the page must paint.
    static const QString black = QStringLiteral("#0 0 0");
    QByteArray operators;
    if (!m_fillColor.isEmpty() && (m_fillColor != black || !m_fillColorAlt.isEmpty()))
        operators += colourOperator(m_fillColor, m_fillColorAlt, m_resourcePrefix, false) + '\r';
    if (!m_lineColor.isEmpty() && (m_lineColor != black || !m_lineColorAlt.isEmpty()))
        operators += colourOperator(m_lineColor, m_lineColorAlt, m_resourcePrefix, true) + '\r';
    return operators;
}

void clsPDFCreator::WriteColor(const QString &colour, const QString &alternate, bool stroke)
{
    if (m_colorsSuspended)
        return;
    bool &none = stroke ? m_noStroke : m_noFill;
    if (colour.isEmpty()) {
        none = true;
        return;
    }
    if (isPattern(colour) && alternate.isEmpty())
        (stroke ? m_lineColorAlt : m_fillColorAlt).clear();
    if (isPattern(colour)) {
        WriteContent(colourOperator(colour, alternate, m_resourcePrefix, stroke));
    } else {
        // A plain colour's operator depends on nothing else: the last ones made are kept.
        ColourOperator *made = nullptr;
        for (ColourOperator &o : m_colourOperators)
            if (o.stroke == stroke && !o.colour.isNull() && SameText(o.colour, colour)
                && SameText(o.alternate, alternate)) {
                made = &o;
                break;
            }
        if (!made) {
            made = &m_colourOperators[m_nextColourOperator];
            m_nextColourOperator = (m_nextColourOperator + 1) % m_colourOperators.size();
            *made = {colour, alternate, stroke, colourOperator(colour, alternate, m_resourcePrefix, stroke)};
        }
        // The same colour set again right after itself changes nothing: a text on a band gives
        // the band's colour back after its own, and the next text on the band sets it at once.
        const QByteArray *content = ContentBuffer();
        const qsizetype n = made->text.size();
        const bool again = content && content->size() > n && content->at(content->size() - n - 1) == '\r'
                           && std::memcmp(content->constData() + content->size() - n, made->text.constData(), std::size_t(n)) == 0;
        if (!again)
            WriteContent(made->text);
    }
    none = false;
}
