#pragma once

// The e-mail of the works with open complaints: one line per site of the complaints register
// with complaints open today, with its complaints the client has not been answered on, mailed to
// the firm's quality addresses.

#include "common/MensagensUtilizador.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QString>

namespace FuncoesPublicas {

// The message, from the complaints file of the control folder as the complaints list and each
// site's complaints show it on hoje. Throws the database layer's error when the file cannot be read.
QString GeraHtmlReclamacoes(const QString &pastaControlo, const QDate &hoje);

// The mail's subject.
QString AssuntoObrasEmReclamacao();

// Builds and mails "SGQ: OBRAS EM RECLAMAÇÃO"; true when it went out, else avisos says why, for
// the window to show. The mail server is waited on no later than limite.
bool EnviaObrasEmReclamacao(MensagensUtilizador::Mensagens &avisos,
                            QDeadlineTimer limite = QDeadlineTimer(QDeadlineTimer::Forever));

} // namespace FuncoesPublicas
