#pragma once

#include <QLatin1String>

// The mail client's own texts: error texts, reported by SendFailed, and the Status texts of a send.
namespace TextosSendMail {

// Ends every command and every line of a message.
inline constexpr char FimDeLinha[] = "\r\n";

inline constexpr QLatin1String RemetenteInvalido("Missing or Invalid Sender E-mail Address");
inline constexpr QLatin1String DestinatarioInvalido("Missing or Invalid Recipient E-mail Address");
inline constexpr QLatin1String CcInvalido("Invalid Cc: Recipient E-mail Address");
inline constexpr QLatin1String SemDestinatarios("No Recipient E-mail Address Specified");
inline constexpr QLatin1String DestinatariosDemais("Too many recipients");
inline constexpr QLatin1String HostSmtpInvalido("Invalid or Missing SMTP Host Name");
inline constexpr QLatin1String PortaInvalida("Invalid Remote Port");
inline constexpr QLatin1String TempoEsgotado("Timeout occurred: The SMTP Host did not respond to the request");
inline constexpr QLatin1String LoginFalhou("Host Login Failed!");

inline constexpr QLatin1String EstadoConsultaMX("Performing MX Query");
inline constexpr QLatin1String EstadoConsultaMXDominio("Performing MX Query, Domain: ");
inline constexpr QLatin1String EstadoLigando("Connecting to SMTP Server (");
inline constexpr QLatin1String EstadoIniciando("Initializing Communications...");
inline constexpr QLatin1String EstadoSemLogin("Login Not Supported by Host, Continuing...");
inline constexpr QLatin1String EstadoEnviandoLogin("Sending Login Authentication...");
inline constexpr QLatin1String EstadoLoginOk("Host Login OK!");
inline constexpr QLatin1String EstadoErroLigacao("Connect error: ");
inline constexpr QLatin1String EstadoRemetente("Sending Sender Information...");
inline constexpr QLatin1String EstadoDestinatarios("Sending Recipient Information...");
inline constexpr QLatin1String EstadoMensagem("Sending Message...");
inline constexpr QLatin1String EstadoConcluido("Transmission Complete...");
inline constexpr QLatin1String EstadoFechando("Closing Connection...");

} // namespace TextosSendMail
