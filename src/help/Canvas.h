#pragma once

#include "platform/db/LoadedRecord.h"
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
// What a save did: bloco is the block (0-based) a text longer than the field holds was refused
// for, before anything was written, or the block another user changed or deleted meanwhile
// (resultado says which); -1 when all was written.
struct Gravacao
{
    int bloco = -1;
    db::SaveResult resultado;
};
// Writes the texts that differ from lido, the canvas as the window read it (or last saved it),
// in one transaction, each only while its row still holds what was read, adding the rows the
// table lacks (a row another user added meanwhile counts as read empty). Saved, lido holds what
// was written.
Gravacao Grava(db::Database &metas, Conteudo &lido, const std::array<QString, NumeroBlocos> &textos);

} // namespace Canvas
