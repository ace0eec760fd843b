/*
 * Asks a web service about a taxpayer number and turns its answer into optional fields. Pesquisa
 * cleans and checks the number, checks the address, sends the request and waits for it, then hands
 * the body to LeResposta, which finds the record in the JSON and copies its members. Problems come
 * back as an Estado rather than as exceptions, and Mensagem turns that into text. A Resultado
 * starts as Inacessivel, so a return that sets no state reports the service as unreachable.
 */
#include "commercial/data/PesquisaContribuinte.h"

#include "common/Linguagens2.h"
#include "firm/BaseConfiguracao.h"
#include "platform/net/EventWait.h"
#include "platform/net/HttpClient.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <functional>

namespace PesquisaContribuinte {

const QString ColunaEndereco = QStringLiteral("pesquisa_nif_url");
const QString ColunaChave = QStringLiteral("pesquisa_nif_chave");

namespace {

// Text numbers that Mensagem passes to Traduz.
constexpr int kNumeroInvalido = 6710;
constexpr int kInacessivel = 6711;
constexpr int kRespostaInvalida = 6712;
constexpr int kEnderecoInvalido = 6714;

constexpr int kMaximoAlgarismos = 20;
constexpr qint64 kMaximoResposta = 256 * 1024;
// The widest a text field of the register takes.
constexpr int kLarguraCampo = 255;

// A value the answer gives as a string, fit for a box: control characters out, cut to the field.
std::optional<QString> pesquisaTexto(const QJsonObject &objecto, const char *membro)
{
    const QJsonValue v = objecto.value(QLatin1String(membro));
    if (!v.isString())
        return std::nullopt;
    QString limpo;
    for (const QChar c : v.toString())
        if (!c.isNull() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            limpo.append(c);
    // Cut after the cleaning, so dropped characters take none of the room.
    return limpo.left(kLarguraCampo);
}

// The first object, depth first, that names a string title.
const QJsonObject *pesquisaRegisto(const QJsonValue &v, QJsonObject &guarda)
{
    if (v.isObject()) {
        // An object is tested before its members, so the outermost title wins. In
        // {"a":{"b":{"title":"X"}}} the search goes through a and stops at b.
        const QJsonObject o = v.toObject();
        if (o.value(QLatin1String("title")).isString()) {
            guarda = o;
            return &guarda;
        }
        for (auto it = o.begin(); it != o.end(); ++it)
            if (const QJsonObject *achado = pesquisaRegisto(it.value(), guarda))
                return achado;
    } else if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            if (const QJsonObject *achado = pesquisaRegisto(e, guarda))
                return achado;
    }
    return nullptr;
}

// The contacts: in the record itself, or in its first nested object.
std::optional<QString> pesquisaContacto(const QJsonObject &registo, const char *membro)
{
    if (std::optional<QString> directo = pesquisaTexto(registo, membro))
        return directo;
    // Only the first nested object is consulted: if it lacks the member, the search ends there
    // with nothing, even when a later object has it.
    for (auto it = registo.begin(); it != registo.end(); ++it)
        if (it.value().isObject())
            return pesquisaTexto(it.value().toObject(), membro);
    return std::nullopt;
}

} // namespace

Definicoes LeDefinicoes(const QString &pastaControlo)
{
    Definicoes d;
    // If the address is read and the key then fails, the address stays but the key is empty, so
    // completas() is still false.
    try {
        if (const std::optional<db::Value> endereco = BaseConfiguracao::LeParametro(pastaControlo, ColunaEndereco))
            d.endereco = endereco->toText().trimmed();
        if (const std::optional<QString> chave = BaseConfiguracao::SegredoGuardado(pastaControlo, ColunaChave))
            d.chave = *chave;
    } catch (const std::exception &) {
        // A configuration that cannot be read leaves the lookup off.
    }
    return d;
}

QString SemEspacos(const QString &numero)
{
    QString s;
    for (const QChar c : numero)
        if (!c.isSpace())
            s.append(c);
    return s;
}

bool NumeroValido(const QString &numero)
{
    if (numero.isEmpty() || numero.size() > kMaximoAlgarismos)
        return false;
    // Compared with the plain digits 0 to 9 because QChar's isDigit also accepts the digits of
    // other scripts.
    for (const QChar c : numero)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The two phrases are looked for in the raw bytes before any parsing, so they count wherever they
// stand in the body. After that, a parse error and valid JSON without a string title both end as
// RespostaInvalida.
Resultado LeResposta(const QByteArray &corpo)
{
    Resultado r;
    // The service says these two in words, not as a record.
    if (corpo.contains("Limit per minute")) {
        r.estado = Resultado::Estado::Limite;
        return r;
    }
    if (corpo.contains("No records found")) {
        r.estado = Resultado::Estado::NaoEncontrado;
        return r;
    }
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(corpo, &erro);
    QJsonObject guarda;
    const QJsonObject *registo = nullptr;
    if (erro.error == QJsonParseError::NoError)
        registo = documento.isObject() ? pesquisaRegisto(documento.object(), guarda) : pesquisaRegisto(documento.array(), guarda);
    if (!registo) {
        r.estado = Resultado::Estado::RespostaInvalida;
        return r;
    }
    r.estado = Resultado::Estado::Encontrado;
    r.dados.nome = pesquisaTexto(*registo, "title");
    r.dados.morada = pesquisaTexto(*registo, "address");
    r.dados.pc4 = pesquisaTexto(*registo, "pc4");
    r.dados.pc3 = pesquisaTexto(*registo, "pc3");
    r.dados.localidade = pesquisaTexto(*registo, "city");
    r.dados.email = pesquisaContacto(*registo, "email");
    r.dados.telefone = pesquisaContacto(*registo, "phone");
    return r;
}

Resultado Pesquisa(const QString &numero, const Definicoes &definicoes, int timeoutMs)
{
    Resultado r;
    const QString n = SemEspacos(numero);
    // The number is tested before the address, so when both are wrong the user hears about the
    // number.
    if (!NumeroValido(n)) {
        r.estado = Resultado::Estado::NumeroInvalido;
        return r;
    }
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    QUrl url(definicoes.endereco.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        r.estado = Resultado::Estado::EnderecoInvalido;
        return r;
    }
    url = net::withQueryItems(url, {{QStringLiteral("json"), QStringLiteral("1")}, {QStringLiteral("q"), n},
                                    {QStringLiteral("key"), definicoes.chave}});

    QObject contexto;
    // Empty until the callback fills it through its reference; the wait below watches for just
    // that, so the asynchronous request serves a synchronous caller.
    std::optional<net::HttpResponse> resposta;
    net::httpGetAsync(url, &contexto, [&resposta](const net::HttpResponse &h) { resposta = h; }, timeoutMs, kMaximoResposta);
    // A little beyond the request's own limit, which ends it first.
    net::waitUntil([&resposta] { return resposta.has_value(); }, QDeadlineTimer(timeoutMs + 2000));
    // The network layer's words name the address, key included: they are never shown.
    if (!resposta || !resposta->ok())
        return r;
    return LeResposta(resposta->body);
}

QString Mensagem(Resultado::Estado estado)
{
    // There is no default label, so a compiler can warn when an Estado is added without a message
    // here.
    switch (estado) {
    case Resultado::Estado::Encontrado: return {};
    case Resultado::Estado::Limite: return QStringLiteral("Apenas é permitida uma pesquisa por minuto. Tente mais tarde.");
    case Resultado::Estado::NaoEncontrado:
        return QStringLiteral("Não foi encontrado nenhum registo com este número de contribuinte.");
    case Resultado::Estado::NumeroInvalido: return Linguagens2::Traduz(kNumeroInvalido);
    case Resultado::Estado::EnderecoInvalido: return Linguagens2::Traduz(kEnderecoInvalido);
    case Resultado::Estado::Inacessivel: return Linguagens2::Traduz(kInacessivel);
    case Resultado::Estado::RespostaInvalida: return Linguagens2::Traduz(kRespostaInvalida);
    }
    return {};
}

} // namespace PesquisaContribuinte
