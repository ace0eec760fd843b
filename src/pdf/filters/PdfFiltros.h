#pragma once

// The stream encodings of the PDF writer other than Flate, each a pure function from the bytes of
// a stream to the data of its filter in the filter's default form (no /DecodeParms).

#include <QByteArray>

namespace pdf {

// /RunLengthDecode: literal runs and repeats of at most 128 bytes, then the end byte 128.
QByteArray RunLengthEncode(const QByteArray &data);
// /LZWDecode with early change: level 0..3 limits codes to 9 + level bits (3: the usual 12).
// Levels above 3 are taken as 3.
QByteArray LZWEncode(const QByteArray &data, int level);
// /ASCII85Decode: "z" for a whole group of zeros, no line breaks, ended by "~>".
QByteArray ASCII85Encode(const QByteArray &data);
// /ASCIIHexDecode without its end mark: two upper-case digits per byte.
QByteArray ASCIIHexEncode(const QByteArray &data);
// Pairs of hexadecimal digits (either case) as bytes; a digit without its pair is dropped.
QByteArray HexToBytes(const QByteArray &hex);

} // namespace pdf
