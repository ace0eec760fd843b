#include "platform/codepage/Windows1252.h"

#include "platform/codepage/WindowsCodePages.h"

namespace codepage {

namespace {

// The five bytes 1252 leaves undefined stand for the C1 controls of the same value both ways.
bool isHole(char16_t u)
{
    return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
}

} // namespace

QChar fromWindows1252(uchar b)
{
    const int u = toUnicode(1252, b);
    return u < 0 ? QChar(b) : QChar(char16_t(u));
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (char b : bytes)
        *d++ = fromWindows1252(uchar(b));
    return out;
}

char toWindows1252(QChar c)
{
    return isHole(c.unicode()) ? char(c.unicode()) : fromUnicode(1252, c);
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(toWindows1252(c));
    }
    return out;
}

} // namespace codepage
