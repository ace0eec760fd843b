#pragma once

#include "platform/shell/FileAssociations.h"

#include <QList>
#include <QString>

// The kinds of file the program opens or owns, as the desktop is told of them: by the first start
// for its user, and by the installed package for the whole system, from this one list.
namespace TiposFicheiro {

// Every kind, its description in the program's language and, for the system's package, in the
// others; icone is the picture each shows (may be empty).
QList<shell::FileType> Tipos(const QString &icone);

// The MIME types of the kinds that open in the program, as a desktop entry lists them.
QStringList TiposQueAbrem();

// The extension (".bc3") of the kind a file is, as the desktop tells it: by its name, case
// ignored, or, where the name says no kind of the program's, by the bytes it starts with. Empty
// for a file of no kind of the program's, or one that cannot be read.
QString ExtensaoDoFicheiro(const QString &caminho);

} // namespace TiposFicheiro
