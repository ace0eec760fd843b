#pragma once

// The administrator password of a price database, kept in a file beside it: the same folder and
// name with ".psw". The program writes a first line "BVXPSW1" and then the salted hash of the
// password's canonical number (platform/secrets). Files of 32 bytes are of the older form: four
// little-endian doubles, the password in the third. Any other file is left alone: it is neither
// read as a password nor ever overwritten.

#include "platform/fs/WholeFile.h"

#include <QChar>
#include <QString>

#include <optional>

namespace FicheiroPassword {

// ".bdd" (in any case) becomes ".psw"; any other name gets ".psw" added.
QString Caminho(const QString &caminhoBaseDados);

// The number a typed password stands for, as the one text that is hashed: a sign, digits, one
// decimal separator (the regional one or "."), an optional exponent, nothing else around them
// but blanks; written back as the shortest text that reads as the same double. "0", "0,00" and
// "-0" all give "0". Nothing for a text that is not such a number, or is out of range.
std::optional<QString> NumeroCanonico(const QString &texto, QChar separadorDecimal);
// The same with the regional settings' decimal separator.
std::optional<QString> NumeroCanonico(const QString &texto);

struct Conteudo
{
    enum class Forma {
        Inexistente, // no file: no password yet
        Antiga,      // 32 bytes: the password in clear, as a double
        Protegida,   // the hashed form
        Ilegivel,    // there, but it cannot be read or is of no known form
    };
    Forma forma = Forma::Inexistente;
    double antiga = 0;
    QString hash;
};

// Reads the file at caminho; a hidden file counts like any other.
Conteudo Le(const QString &caminho);

// Whether the canonical number is the password the file holds. No file holds the password 0.
bool Confere(const Conteudo &conteudo, const QString &canonico);

// Writes the hashed form of the canonical number, replacing the whole file at once (a failure
// leaves the file as it was). The writer's failure, with its reason, when it could not be written.
fs::WriteResult Grava(const QString &caminho, const QString &canonico);

} // namespace FicheiroPassword
