#pragma once

// The budget's favourite documents and folders, kept in its table Favoritos. A document is stored
// by its folder relative to the budget file (so that a work folder moved as a whole keeps its
// favourites) and its file name; a folder by its full path, in both fields.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Favoritos {

struct Favorito
{
    qint64 id = 0;
    QString caminho;
    QString ficheiro;
    int indice = 0;
    bool pasta() const { return caminho == ficheiro; }
};

// The fixed entries of the list, at positions 0 to 10: group titles, the "---adicionar" entries
// and the separators.
const QStringList &EntradasFixas();
inline const QString AdicionarFicheiro = QStringLiteral("---adicionar ficheiro");
inline const QString AdicionarPasta = QStringLiteral("---adicionar pasta");

// The relative code of a folder (ending in its separator) seen from the budget's path: the number
// of characters to cut from the end of the budget's path, divided by 1000 and written with three
// decimals in the regional number form (five characters), followed by what of the folder is not
// shared with the budget's path. A folder that shares nothing (another drive) is kept whole.
QString CodigoPasta(const QString &caminhoOrcamento, const QString &pasta);
// The folder a code names, seen from the budget's current path; empty for a text that is not a
// code.
QString DescodificaPasta(const QString &caminhoOrcamento, const QString &codigo);

// The rows in table order.
std::vector<Favorito> Ler(db::Database &orcamento);
// Adds a row and answers its ID.
qint64 Acrescenta(db::Database &orcamento, const QString &caminho, const QString &ficheiro, int indice);
void Retira(db::Database &orcamento, qint64 id);

// What the list shows of a stored favourite.
QString TextoLista(const Favorito &f);

} // namespace Favoritos
