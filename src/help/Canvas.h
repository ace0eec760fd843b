#pragma once

#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace db {
class Database;
}

// The firm's business model canvas, kept in table Canvas of its goals file: one row of text per
// block, in ascending ID. The first nine rows are those every goals file has held; the key
// resources and the distribution channels follow as rows 10 and 11.
namespace Canvas {

constexpr int NumeroBlocos = 11;

// The goals file of the firm's control folder.
QString CaminhoMetas(const QString &pastaControlo);
// The table as a new goals file gets it.
const db::TableDef &TabelaCanvas();

// The blocks' texts in row order, and the IDs of the rows that hold them (0: no row yet).
struct Conteudo
{
    std::array<QString, NumeroBlocos> textos;
    std::array<qint64, NumeroBlocos> ids{};
};
Conteudo Le(db::Database &metas);
// Writes the texts by ID in one transaction, adding the rows the table lacks. A text longer than
// the field holds is refused before anything is written: the answer is the block (0-based), or
// -1 when all was written.
int Grava(db::Database &metas, Conteudo &conteudo);

} // namespace Canvas
