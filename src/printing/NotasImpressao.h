#pragma once

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <optional>

// The header and footer notes of the printouts: table Notas of the budget, and of the price
// database as the template every new budget copies. Only its first row is used.
namespace NotasImpressao {

// "Cabecalho" for the header note, "Rodape" for the footer note.
QString Campo(bool cabecalho);

// The note; empty when the file is not open, or lacks the table, the row or the text.
QString Le(db::Database &base, bool cabecalho);
// Writes the note into the first row in one transaction, making the table or the row when the
// file lacks them. Throws the file layer's error; the file is then as it was.
void Grava(db::Database &base, bool cabecalho, const QString &texto);

// The note as an editor read it: its text and the row it came from (none when the file had no
// row).
struct NotaLida
{
    std::optional<qint64> id;
    QString texto;
};
NotaLida LeLida(db::Database &base, bool cabecalho);
// What an editor saves: the note, only while it still holds what was read, in one transaction.
// An editor that read no row makes the table or the row where still missing, and compares with
// the row another user made meanwhile. The row deleted meanwhile is Gone and not made again; a
// note another user changed meanwhile is a Conflict: nothing is written.
db::SaveResult GravaLida(db::Database &base, bool cabecalho, const NotaLida &lida, const QString &texto);

// The same for a window: a failure is told to the user; reading then gives the empty text.
QString LeOuAvisa(db::Database &base, bool cabecalho);
NotaLida LeLidaOuAvisa(db::Database &base, bool cabecalho);
// Saves lida's note as texto and tells the user, naming the note by rotulo, when it was not
// saved (another user's change, the row gone, a failure). True when saved.
bool GravaLidaOuAvisa(db::Database &base, bool cabecalho, const NotaLida &lida, const QString &texto, const QString &rotulo,
                      db::SaveResult::Outcome *recusa = nullptr);

} // namespace NotasImpressao
