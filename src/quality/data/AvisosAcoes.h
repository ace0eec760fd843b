#pragma once

// The e-mail notices of new actions and non-conformities, sent to the quality department from
// the firm's account. Tests put a capturing sender in place of the SMTP one.

#include "quality/data/LembretesTarefas.h"

#include <QString>

#include <optional>

namespace AvisosAcoes {

// The sender every notice goes through; an empty one restores SMTP.
void DefineEnvio(LembretesTarefas::Envio envio);

// Sends assunto and corpo to the address of the firm's configuration field destinatario
// ("email_qualidade_nivel1" or "email_qualidade_nivel2"); nothing when it went, else why not,
// translated.
std::optional<QString> Envia(const QString &pastaControlo, const QString &destinatario, const QString &assunto, const QString &corpo);

} // namespace AvisosAcoes
