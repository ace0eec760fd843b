#pragma once

#include <exception>

// What the chapter plan's task dialogs tell the user when a write is refused or fails.
namespace AvisosPlano {

// A locked budget refuses the write, saying so; true when the write may go on.
bool PodeGravar(bool bloqueado);

// A failed write: the lock's own text when the budget was locked meanwhile (bloqueio), the
// general failure otherwise; janela names the dialog in the log.
void AvisaFalha(const char *janela, const std::exception &erro, bool bloqueio);

} // namespace AvisosPlano
