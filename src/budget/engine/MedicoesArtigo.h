#pragma once

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>
#include <QStringList>

#include <vector>

// The measurement lines of one article (table Medicoes): a place, a number of equal parts and up
// to three dimensions per line. A factor of 0 is absent; the line value is the product of the
// others. Lines are read at once and written by their ID; nothing stays open between writes.
namespace MedicoesArtigo {

// The place a line stores for "no place": the field takes no empty text.
inline const QString LocalVazio = QStringLiteral(" ");

struct Linha
{
    qint64 id = 0; // 0: held on screen only, not stored yet
    QString local = LocalVazio;
    double np = 0;
    double comprimento = 0;
    double largura = 0;
    double altura = 0;
};

// The fields a write sets, one bit each (for a paste or a Delete over several columns).
enum Campo { CampoLocal = 1, CampoNP = 2, CampoComprimento = 4, CampoLargura = 8, CampoAltura = 16, TodosCampos = 31 };

// The product of the factors that are not 0; 0 when all are.
double ValorLinha(const Linha &l);
// The sheet's total: the line values as shown (two decimals) added up.
double Total(const std::vector<Linha> &linhas);
// No place and no value.
bool EmBranco(const Linha &l);

// The article's lines in ID order.
std::vector<Linha> Le(db::Database &base, qint64 artigo);

// Stores the lines in one transaction: a line without ID is added (and takes its new ID), a line
// with one has the fields of campos written, only while each still holds what lidas (the lines
// as the sheet read them) hold for it. When another user changed one meanwhile, or removed the
// line, nothing is written and the answer says so. Throws the layer's error; nothing is written
// then either.
db::SaveResult Grava(db::Database &base, qint64 artigo, std::vector<Linha *> linhas, int campos, const std::vector<Linha> &lidas);
// The stored name of the field of Campo bit i (0 to 4).
QString NomeCampo(int i);

// The stored lines "Sair" removes: when every line is blank, all of them; otherwise the blank
// lines past the four that follow the last measured one.
std::vector<qint64> LinhasSobrantes(const std::vector<Linha> &linhas);
// Removes lines by ID in one transaction.
void Remove(db::Database &base, const std::vector<qint64> &ids);

// A clipboard block as rows of cells: lines split at CR LF, CR or LF, one line break at the very
// end ignored (a spreadsheet ends every line with one), short lines padded with empty cells to
// the widest. Empty text gives no rows.
std::vector<QStringList> LeBloco(const QString &texto);

} // namespace MedicoesArtigo
