#pragma once

#include "platform/fs/WholeFile.h"

#include <QByteArray>
#include <QString>

// The comparison-map marker ("Mapa Comparativo.mcp" in a purchase folder): a file that stands for
// its map through its folder and its name alone, never read by the program. It holds one line all
// the same: the desktop takes an empty file for text whatever its name says, and would never hand
// it to the program.
namespace MarcadorMapa {

// What a marker holds: the line "BVXMCP1".
QByteArray Conteudo();

// Writes a new marker at caminho, never over a file that is there.
fs::WriteResult Cria(const QString &caminho);

// A marker an earlier version wrote empty is given its line, so that the desktop it is handed to
// knows it by its name; any other file, or one that cannot be written, is left as it is.
void Completa(const QString &caminho);

} // namespace MarcadorMapa
