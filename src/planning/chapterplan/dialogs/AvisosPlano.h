#pragma once

#include "common/gravacao/MensagemGravacao.h"

#include <QString>

#include <exception>

// What the chapter plan's task dialogs tell the user when a write is refused or fails.
namespace AvisosPlano {

// A locked budget refuses the write, saying so; true when the write may go on.
bool PodeGravar(bool bloqueado);

// A failed write: the lock's own text when the budget was locked meanwhile (bloqueio), the
// failure's own otherwise; janela names the dialog in the log.
void AvisaFalha(const char *janela, const std::exception &erro, bool bloqueio);

// A date field of the plan a refusal names by its caption (without its colon), the stored date
// shown as the plan's grid and boxes show it.
MensagemGravacao::Campo CampoData(const QString &campo, const QString &rotulo);

} // namespace AvisosPlano
