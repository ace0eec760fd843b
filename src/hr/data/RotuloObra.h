#pragma once

// The site label the labour register stores in Registos.obra: the site's abbreviation, "-" and
// the site's code in the cost-control works table. The abbreviation follows from the code, so a
// label is read back by finding the one split whose code gives that abbreviation: every code
// comes back whole, a short one or one holding "-" included.

#include <QString>

#include <optional>

namespace RotuloObra {

// The site's abbreviation: with three words or more, the first letter and those after the first
// and the last space; with two, the first two characters and the one after the space; with one,
// its first three characters (all of a shorter one); in upper case. Spaces around the code are
// not part of it.
QString Sigla(const QString &obra);

// The label of a site code (trimmed).
QString Codifica(const QString &obra);

struct Partes
{
    QString sigla;
    QString obra;
};
// The abbreviation and the code of a label; nothing when no split of it gives its abbreviation
// (an empty label, an absence code, a label made some other way).
std::optional<Partes> Descodifica(const QString &rotulo);

} // namespace RotuloObra
