#pragma once

#include "platform/db/Database.h"

#include <QString>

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

// The same for a window: a failure is told to the user; reading then gives the empty text,
// writing false.
QString LeOuAvisa(db::Database &base, bool cabecalho);
bool GravaOuAvisa(db::Database &base, bool cabecalho, const QString &texto);

} // namespace NotasImpressao
