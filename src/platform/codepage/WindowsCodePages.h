#pragma once

#include <QByteArray>
#include <QChar>
#include <QStringView>

#include <array>

// The six single-byte Windows code pages that fonts and files of the firms' machines use:
// 1250 Central European, 1251 Cyrillic, 1252 Western, 1253 Greek, 1254 Turkish, 1257 Baltic;
// and the two DOS code pages older tables of the outside program may still carry: 437 US and
// 850 Western European, where every byte stands for a character.
// Bytes 0..127 are ASCII in all of them; each upper half is the published mapping, with the
// bytes a code page leaves unassigned marked as undefined.
namespace codepage {

// The code page of a Windows character-set number: 161 1253, 162 1254, 186 1257, 204 1251,
// 238 1250, any other number 1252.
int codePageOfCharset(int charset);

// The Unicode value of byte b in codePage (one of the eight; any other number reads as 1252), or
// -1 where the code page leaves the byte undefined.
int toUnicode(int codePage, uchar b);
// All 256 bytes of codePage as toUnicode gives them.
std::array<int, 256> unicodeTable(int codePage);

// What becomes of the C1 control characters U+0080..U+009F whose byte the code page leaves
// undefined: '?' like any character the code page lacks, or the byte of the same value, so that
// such bytes read as those controls come back unchanged.
enum class UndefinedBytes { Refuse, KeepAsControls };

// The byte of character c in codePage, or '?' when the code page has none.
char fromUnicode(int codePage, QChar c, UndefinedBytes undefined = UndefinedBytes::Refuse);
// One byte per character through fromUnicode; a character outside the basic plane (two UTF-16
// units) becomes one '?'.
QByteArray fromUnicode(int codePage, QStringView text, UndefinedBytes undefined = UndefinedBytes::Refuse);

} // namespace codepage
