#pragma once

#include "platform/net/HttpClient.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <compare>
#include <functional>
#include <optional>

class QObject;

// The version published on the update server, read and compared with the program's own. The
// program only tells the user that a newer version exists: it never downloads or runs anything.
namespace VersaoPublicada {

struct Versao
{
    int maior = 0;
    int menor = 0;
    int revisao = 0;

    QString Texto() const;
    // Part by part, as numbers: 3.10.0 is newer than 3.9.0.
    auto operator<=>(const Versao &) const = default;
};

// "major.minor.revision", digits only, blanks and line breaks around allowed; nullopt otherwise.
std::optional<Versao> Le(const QString &texto);

// An answer longer than this is no version text.
constexpr qint64 TamanhoMaximo = 256;
// The server gets this long to answer.
constexpr int EsperaMs = 10000;

// The version file under the address of setting "EnderecoActualizacoes"; empty when the setting
// is empty or not an https address, in which case no check is made.
QUrl Endereco();

enum class Estado { MaisRecente, Actualizada, NaoVerificada };

struct Resultado
{
    Estado estado = Estado::NaoVerificada;
    std::optional<Versao> publicada; // set only after a valid answer
};

// What an answer says against the installed version: a failed, empty, oversized or malformed
// answer is "not checked", never "up to date".
Resultado Avalia(const net::HttpResponse &resposta, const Versao &instalada);

// How the request reaches the server; tests put an answer of their own in its place.
using Transporte =
    std::function<void(const QUrl &, QObject *contexto, std::function<void(const net::HttpResponse &)>)>;
void DefineTransporte(Transporte transporte); // empty: the network again

// Asks for the published version; resposta runs later on the UI thread (never when contexto
// is gone). Without an address it answers InvalidUrl.
void Pede(QObject *contexto, std::function<void(const net::HttpResponse &)> resposta);

// The start-up's two-day gate on setting "Ultimaactualizacao": stores today when it is missing;
// in a module instance never checks; otherwise checks when the stored day plus two days is on or
// before today (or unreadable), and then stores today (whatever the check will find).
bool ChegouVerificacao(bool moduloSGQ);
// The stored day: ISO, or the day/month/year an older program wrote; nullopt when unreadable.
std::optional<QDate> LeData(const QString &texto);

// The start-up's check: when the gate opens and an address is set, asks in the background and
// calls abreJanela only when a valid answer is newer than instalada. Never holds the start-up.
void VerificaArranque(QObject *contexto, const Versao &instalada, bool moduloSGQ, std::function<void()> abreJanela);

} // namespace VersaoPublicada
