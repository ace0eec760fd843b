#include "platform/codepage/Windows1252.h"

#include "platform/codepage/WindowsCodePages.h"

namespace codepage {

QChar fromWindows1252(uchar b)
{
    // The five bytes 1252 leaves undefined stand for the C1 controls of the same value.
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
    return fromUnicode(1252, c, UndefinedBytes::KeepAsControls);
}

QByteArray toWindows1252(QStringView text)
{
    return fromUnicode(1252, text, UndefinedBytes::KeepAsControls);
}

} // namespace codepage
