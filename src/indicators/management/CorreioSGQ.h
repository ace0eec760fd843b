#pragma once

// The quality system's management mails: the firm's mail account and the quality system's sender
// read from the configuration file of the control folder, and one HTML message sent over it with
// a mail object of its own. The password comes from the user's keyring (asked once when it is not
// kept) and never appears in a message or the log.

#include <QDeadlineTimer>
#include <QString>

#include <optional>

namespace CorreioSGQ {

// The values record of configur as the mails read it, each trimmed.
struct Conta
{
    QString smtp;
    QString utilizador;
    QString remetente;     // RemetenteSGQ
    QString nomeRemetente; // NomeRemetenteSGQ
    QString destinatarioGeral; // DestinatarioRelatorioGeral
    QString emailCompras;
    QString emailQualidade;
};

// The control folder's configuration; nothing when the file is missing or cannot be read.
std::optional<Conta> LeConta(const QString &pastaControlo);

// How a message fared. semDestinatario: no address was accepted, so nothing was tried.
struct Envio
{
    bool enviado = false;
    bool semDestinatario = false;
    QString erro; // translated, when neither of the above
};

// Sends html to destinatario (one address or several joined by ";") with the subject, as high
// priority when alta, waiting on the server no later than limite. Tells nobody: the caller says
// what it means to the user.
Envio EnviaHtml(const QString &pastaControlo, const Conta &conta, const QString &destinatario, const QString &assunto,
                const QString &html, bool alta, QDeadlineTimer limite = QDeadlineTimer(QDeadlineTimer::Forever));

// The server's port; 0 is the mail class's own. Tests point it at their own server.
extern int PortaServidor;

// A value that goes into a header (the subject): line breaks become spaces.
QString TextoCabecalho(const QString &texto);

} // namespace CorreioSGQ
