#pragma once

// The price database's administrator mode: only in it may the program change the open price
// database. Any window of any area that writes to the price database (or prints its resource or
// activity lists) runs VerificaAdministrador first and gives up when it answers false.

#include <QString>

// Whether the program is in administrator mode for the price database open now. The mode is
// granted for one file: a price database opened afterwards, whatever opened it, has it off.
bool ModoAdministradorActivo();

// The administrator check: true at once, showing nothing, in administrator mode for the open
// price database; otherwise shows the security window modally and answers whether the mode is on
// for the open price database once it closes. A caller that gets false gives up its operation
// without a message of its own (the window said what was needed).
bool VerificaAdministrador();

// The security window grants or drops the mode for the open price database.
void DefineModoAdministrador(bool activo);

// After New or Save As has put caminhoNovo in the place of caminhoAnterior: a mode granted for
// the old file goes with the new one.
void MoveModoAdministrador(const QString &caminhoAnterior, const QString &caminhoNovo);
