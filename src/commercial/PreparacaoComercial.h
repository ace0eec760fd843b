#pragma once

// What every commercial window runs as it opens, before it loads: the ledger's tables the
// cost-control database lacks are made, each with its message; each table the outside program
// fills is filled once, when it is empty and no earlier fill is recorded, the fill and its record
// in one transaction; the paid marks are recalculated once after the documents are filled; then
// the fields and indexes the ledger adds to its filled tables.

#include <QString>

namespace PreparacaoComercial {

// The three folder settings read into the program's globals, as each commercial window does.
void LePastas();

// False: the window does not open, the user has been told why (a database that cannot be opened
// or may only be read and lacks tables, or the user chose not to make a table empty while the
// outside program's folder is out of reach). A fill that fails is undone and named, and the
// window opens: the next opening tries it again.
bool Garante(const QString &pastaControlo, const QString &pastaEmpresa);

// The same on the folders the globals hold.
bool Garante();

} // namespace PreparacaoComercial
