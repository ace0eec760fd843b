#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The encoders of the PDF writer's barcodes: each turns a code into the digits it carries (with
// its check) and the pattern a drawing routine lays out, or refuses a code the symbology cannot
// carry as written rather than encode another one.
namespace pdf::barras {

struct Codificacao
{
    bool ok = false;
    // '1' dark and '0' light modules (Code 128, EAN, POSTNET's full and half bars), or elements
    // "b" narrow bar, "B" wide bar, "w" narrow space, "W" wide space (Code 39, Interleaved 2 of 5).
    QByteArray padrao;
    // What the symbol carries: the digits with their check (EAN, POSTNET, Interleaved 2 of 5).
    QString digitos;
    // Code 128's symbol values from the start to the check.
    std::vector<int> valores;
};

// Code sets B and C; characters 32..126 only. Modules from the start to the stop's final bar.
Codificacao code128(const QString &code);
// Full ASCII (0..127); the gap after each symbol is part of the elements, from the start "*"
// to the gap after the stop.
Codificacao code39(const QString &code, bool addCheck);
// Digits only; an odd count gets a leading 0, which keeps the value. Start, pairs, stop.
Codificacao interleaved2of5(const QString &code, bool addCheck);
// The first twelve (seven) characters, digits only, the check computed; 95 (67) modules with the
// guards.
Codificacao ean13(const QString &code);
Codificacao ean8(const QString &code);
// Five digits, or ZIP+4 as ten characters with the hyphen sixth; frame bars included.
Codificacao postnet(const QString &code);

} // namespace pdf::barras
