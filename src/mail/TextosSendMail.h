#pragma once

#include "common/Linguagens2.h"

#include <QString>

// The mail client's own texts: error texts, reported by SendFailed, and the Status texts of a send,
// each the number of its entry in the text table, so that the user reads them in the language chosen.
namespace TextosSendMail {

// Ends every command and every line of a message.
inline constexpr char FimDeLinha[] = "\r\n";

inline constexpr int SemLigacaoCifrada = 12800; // %1 the server
inline constexpr int RemetenteInvalido = 12801;
inline constexpr int DestinatarioInvalido = 12802;
inline constexpr int CcInvalido = 12803;
inline constexpr int SemDestinatarios = 12804;
inline constexpr int DestinatariosDemais = 12805;
inline constexpr int HostSmtpInvalido = 12806;
inline constexpr int PortaInvalida = 12807;
inline constexpr int LoginFalhou = 12808;
inline constexpr int ServidorRecusou = 12822; // %1 the server, %2 its reply
inline constexpr int LigacaoFalhou = 12827;   // %1 the server, %2 the network's words
inline constexpr int PedidoDeLoginForaDeTempo = 16200; // %1 the server
// TLS that could not be had, each %1 the server and %2 its port.
inline constexpr int TlsNaoConfiado = 16201;
inline constexpr int TlsOutroNome = 16202;
inline constexpr int TlsExpirado = 16203;
inline constexpr int TlsRecusado = 16204;

inline constexpr int EstadoConsultaMX = 12809;
inline constexpr int EstadoConsultaMXDominio = 12810; // %1 the domain
inline constexpr int EstadoLigando = 12811;           // %1 the server
inline constexpr int EstadoIniciando = 12812;
inline constexpr int EstadoSemLogin = 12813;
inline constexpr int EstadoSemCifraSemLogin = 12829; // %1 the server
inline constexpr int EstadoEnviandoLogin = 12814;
inline constexpr int EstadoLoginOk = 12815;
inline constexpr int EstadoErroLigacao = 12816; // %1 the cause
inline constexpr int EstadoRemetente = 12817;
inline constexpr int EstadoDestinatarios = 12818;
inline constexpr int EstadoMensagem = 12819;
inline constexpr int EstadoConcluido = 12820;
inline constexpr int EstadoFechando = 12821;

// The MX lookup's failures.
inline constexpr int MXSemRegistos = 12823;
inline constexpr int MXDominioInvalido = 12824;
inline constexpr int MXErroEnvio = 12825;
inline constexpr int MXErroRecepcao = 12826;

inline QString Texto(int numero)
{
    return Linguagens2::Traduz(numero);
}

} // namespace TextosSendMail
