#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the single-byte code page of nearly every file written on the firms' machines:
// the program's one converter between it and Unicode. Bytes 0x80..0x9F differ from Latin-1; the
// five holes there keep their byte value both ways, so every byte 0..255 survives a round trip.
namespace codepage {

// The character byte b stands for.
QChar fromWindows1252(uchar b);
// Each byte as its character.
QString fromWindows1252(QByteArrayView bytes);

// The byte of character c, or '?' when the code page has none.
char toWindows1252(QChar c);
// One byte per character; a character the code page lacks becomes '?' (a character outside the
// basic plane, two UTF-16 units, becomes one '?').
QByteArray toWindows1252(QStringView text);

} // namespace codepage
