/*
 * Finds the mail exchanger of a domain by asking the first configured DNS server over UDP.
 * LookupMX drives the work: it refreshes the resolver settings, builds the question, waits for a
 * datagram that matches it, and hands that to ParseMXAnswers. Results and settings live in one
 * shared state, which the accessors expose, so what they return describes the latest lookup.
 * Failures take two forms, an ErroMX or an empty name, and a caller must handle both.
 */
#include "mail/modMXQuery.h"

#include "mail/TextosSendMail.h"
#include "platform/net/EventWait.h"
#include "platform/net/HostLookup.h"
#include "platform/net/UdpSocket.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

namespace modMXQuery {

namespace {

constexpr quint16 TipoMX = 15;
constexpr quint16 ClasseIN = 1;
constexpr int TamanhoResposta = 2048;
// One query, never repeated: the server answers at once or not at all.
constexpr int EsperaRespostaMs = 5000;
constexpr int MaximoPonteiros = 64;
constexpr int MaximoNome = 255;

struct Estado
{
    std::vector<net::DnsServer> servidores;
    QString dominioLocal;
    QString dominioBase;
    QString dominioPergunta;
    std::vector<RegistoMX> registos;
    QString melhor;
};

// Built on first use and kept until the process ends. DNSServers and MXRecords hand out references
// into it, so their contents change under a caller who holds them across another lookup.
Estado &estado()
{
    static Estado e;
    return e;
}

QString erroRecepcao()
{
    return TextosSendMail::Texto(TextosSendMail::MXErroRecepcao);
}

// A position outside the data reads as 0, so parsing a truncated reply never leaves the buffer: a
// name there ends at once, and a record type of 0 is not MX, which stops the answer loop.
quint8 byteEm(const QByteArray &dados, int posicao)
{
    return posicao >= 0 && posicao < dados.size() ? static_cast<quint8>(dados.at(posicao)) : 0;
}

quint16 palavraEm(const QByteArray &dados, int posicao)
{
    // High byte first, as DNS sends its numbers: bytes 0x01 0x02 give 258.
    return static_cast<quint16>(byteEm(dados, posicao) << 8 | byteEm(dados, posicao + 1));
}

void juntaPalavra(QByteArray &dados, quint16 valor)
{
    dados.append(static_cast<char>(valor >> 8));
    dados.append(static_cast<char>(valor & 0xFF));
}

// Only ASCII letters change. A whole encoded question can go through it, because label lengths
// stop at 63, below 'A' (65), and the type and class bytes are lower still.
QByteArray minusculas(QByteArray bytes)
{
    for (char &c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return bytes;
}

// The question as it follows the header: name, closing zero, type and class.
QByteArray pergunta(const QString &dominio)
{
    QByteArray q = EncodeQueryName(dominio);
    q.append('\0');
    juntaPalavra(q, TipoMX);
    juntaPalavra(q, ClasseIN);
    return q;
}

QByteArray datagramaPergunta(quint16 identificador, const QByteArray &questao)
{
    QByteArray d;
    juntaPalavra(d, identificador);
    d.append('\x01'); // a standard query, recursion desired
    d.append('\0');
    // The four counts that close the 12-byte header: one question, then no answer, authority or
    // additional records.
    juntaPalavra(d, 1);
    juntaPalavra(d, 0);
    juntaPalavra(d, 0);
    juntaPalavra(d, 0);
    d.append(questao);
    return d;
}

// Only the answer to this very query counts: from the server asked, carrying the query's
// identifier and question, marked as a response, without an error code. Anything else on the
// port is someone else's datagram, or a forged one.
bool eRespostaAPergunta(const net::Datagram &d, const QHostAddress &servidor, quint16 porta,
                        quint16 identificador, const QByteArray &questao)
{
    // An IPv4 sender may be reported in its IPv6-mapped form, which must still equal the plain
    // address that was asked.
    if (!d.sender.isEqual(servidor, QHostAddress::ConvertV4MappedToIPv4) || d.senderPort != porta)
        return false;
    const QByteArray &r = d.data;
    // Checked first, so that the question compared below is complete. Its letters are compared
    // without case, as a server may echo the name in another spelling.
    if (r.size() < 12 + questao.size())
        return false;
    const bool resposta = (byteEm(r, 2) & 0x80) != 0;
    const int codigo = byteEm(r, 3) & 0x0F;
    return palavraEm(r, 0) == identificador && resposta && codigo == 0 && palavraEm(r, 4) == 1
           && minusculas(r.mid(12, questao.size())) == minusculas(questao);
}

// Keeps the last two labels: "mail.example.com" gives "example.com", while a name without a dot
// stays whole.
void calculaDominioBase(const QString &texto)
{
    const QStringList rotulos = texto.split(QLatin1Char('.'));
    estado().dominioBase = rotulos.size() < 2 ? texto : rotulos.mid(rotulos.size() - 2).join(QLatin1Char('.'));
}

} // namespace

ErroMX::ErroMX(const QString &descricao) : std::runtime_error(descricao.toStdString()), m_descricao(descricao) {}

const std::vector<net::DnsServer> &DNSServers()
{
    return estado().servidores;
}

QString LocalDomain()
{
    return estado().dominioLocal;
}

QString BaseDomain()
{
    return estado().dominioBase;
}

QString QueryDomain()
{
    return estado().dominioPergunta;
}

const std::vector<RegistoMX> &MXRecords()
{
    return estado().registos;
}

QString BestMX()
{
    return estado().melhor;
}

void GetDNSInfo()
{
    // The configuration is read from the system once per process; asking again is cheap and lets
    // a changed configuration count.
    const net::ResolverConfiguration configuracao = net::resolverConfiguration();
    Estado &e = estado();
    e.servidores.clear();
    for (const net::DnsServer &servidor : configuracao.servers)
        if (!TrimAtNull(servidor.host).isEmpty())
            e.servidores.push_back(net::DnsServer{TrimAtNull(servidor.host), servidor.port});
    QString dominio = TrimAtNull(configuracao.localDomain);
    e.dominioLocal = dominio;
    // With no local domain configured, the name of the first DNS server stands in:
    // "ns.example.com" gives the local domain "example.com". A server given by anything but a
    // dotted IPv4 address yields no name, and both domains stay empty.
    if (dominio.isEmpty() && !e.servidores.empty()) {
        const QString nome = GetHostNameByAddress(e.servidores.front().host);
        if (nome.contains(QLatin1Char('.')))
            e.dominioLocal = nome.mid(nome.indexOf(QLatin1Char('.')) + 1);
        dominio = nome;
    }
    calculaDominioBase(dominio);
}

// Writes each label after its length byte: "mail.example" becomes 4, "mail", 7, "example". The
// closing zero is left to the caller, yet counted in the limit of 255. An empty label, as in
// "a..b", is refused because its zero length would end the name early.
QByteArray EncodeQueryName(const QString &dominio)
{
    QByteArray nome;
    QString texto = dominio;
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    for (const QString &rotulo : texto.split(QLatin1Char('.'))) {
        const QByteArray bytes = rotulo.toLatin1();
        if (bytes.isEmpty() || bytes.size() > 63)
            throw ErroMX(TextosSendMail::Texto(TextosSendMail::MXDominioInvalido));
        nome.append(static_cast<char>(bytes.size()));
        nome.append(bytes);
    }
    if (nome.size() + 1 > MaximoNome)
        throw ErroMX(TextosSendMail::Texto(TextosSendMail::MXDominioInvalido));
    return nome;
}

QHostAddress ResolveServerAddress(const QString &texto)
{
    QHostAddress endereco;
    if (endereco.setAddress(texto.trimmed()))
        return endereco;
    const QString ipv4 = net::lookupIPv4(texto);
    return ipv4.isEmpty() ? QHostAddress() : QHostAddress(ipv4);
}

// Leaves posicao just after the name as stored at the starting point, even when the text continues
// elsewhere. After the first pointer that is two bytes on, and later jumps must not move it, or
// the caller would read the next field from the wrong place.
QString ReadDomainName(const QByteArray &resposta, int &posicao)
{
    QString nome;
    int p = posicao;
    int ponteiros = 0;
    bool saltou = false;
    for (;;) {
        const quint8 comprimento = byteEm(resposta, p);
        if (comprimento == 0) {
            if (!saltou)
                posicao = p + 1;
            return nome;
        }
        if ((comprimento & 0xC0) == 0xC0) {
            // The low 14 bits are an offset from the start of the reply: 0xC0 0x0C leads to 12,
            // where the question's name begins.
            const int destino = (comprimento & 0x3F) << 8 | byteEm(resposta, p + 1);
            // Pointers only lead backwards and only so many times: a reply whose pointers go in a
            // circle is refused instead of read for ever.
            if (destino >= p || ++ponteiros > MaximoPonteiros)
                throw ErroMX(erroRecepcao());
            if (!saltou)
                posicao = p + 2;
            saltou = true;
            p = destino;
            continue;
        }
        if ((comprimento & 0xC0) != 0 || p + 1 + comprimento > resposta.size())
            throw ErroMX(erroRecepcao());
        nome += QString::fromLatin1(resposta.mid(p + 1, comprimento));
        p += 1 + comprimento;
        if (nome.size() > MaximoNome)
            throw ErroMX(erroRecepcao());
        // The dot goes in only when something follows: "mail" and then a pointer to "example.com"
        // reads "mail.example.com", with no dot at the end.
        if (byteEm(resposta, p) != 0)
            nome += QLatin1Char('.');
    }
}

QString ParseMXAnswers(const QByteArray &resposta, int posicao, int numeroRespostas)
{
    Estado &e = estado();
    e.registos.clear();
    e.melhor.clear();
    int p = posicao;
    ReadDomainName(resposta, p);
    // Skips the question's type and class, two bytes each, to reach the first answer.
    p += 4;
    quint16 melhorPreferencia = 0;
    for (int i = 0; i < numeroRespostas; ++i) {
        ReadDomainName(resposta, p);
        const quint16 tipo = palavraEm(resposta, p);
        p += 2;
        if (tipo != TipoMX)
            break;
        p += 2 + 4 + 2; // class, time to live, data length
        const quint16 preferencia = palavraEm(resposta, p);
        p += 2;
        const QString nome = ReadDomainName(resposta, p);
        if (nome.trimmed().isEmpty())
            continue;
        e.registos.push_back(RegistoMX{nome, preferencia});
        // The lowest preference wins, and the first of equals: 20, 10, 10 picks the second record.
        // The stable sort below keeps that same record in front.
        if (e.registos.size() == 1 || preferencia < melhorPreferencia) {
            e.melhor = nome;
            melhorPreferencia = preferencia;
        }
    }
    SortMXList(e.registos, false);
    return e.melhor;
}

void SortMXList(std::vector<RegistoMX> &lista, bool descendente)
{
    std::stable_sort(lista.begin(), lista.end(), [descendente](const RegistoMX &a, const RegistoMX &b) {
        return descendente ? a.Preferencia > b.Preferencia : a.Preferencia < b.Preferencia;
    });
}

QString GetHostNameByAddress(const QString &endereco)
{
    static const QRegularExpression pontuado(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    if (!pontuado.match(endereco.trimmed()).hasMatch())
        return {};
    return TrimAtNull(net::lookupHostName(endereco.trimmed()));
}

// Blanks are trimmed only when a null is found; other text comes back untouched.
QString TrimAtNull(const QString &texto)
{
    const qsizetype nulo = texto.indexOf(QChar(0));
    if (nulo < 0)
        return texto;
    return texto.left(nulo).trimmed();
}

QString LookupMX(const QString &dominioPedido)
{
    Estado &e = estado();
    QString dominio = dominioPedido;
    for (;;) {
        e.registos.clear();
        e.melhor.clear();
        GetDNSInfo();
        if (e.servidores.empty())
            throw ErroMX(TextosSendMail::Texto(TextosSendMail::MXSemRegistos));
        if (dominio.isEmpty())
            dominio = e.dominioLocal;
        if (dominio.size() < 5)
            throw ErroMX(TextosSendMail::Texto(TextosSendMail::MXDominioInvalido));
        e.dominioPergunta = dominio;

        const QByteArray questao = pergunta(dominio);
        net::UdpSocket socket;
        if (!socket.bindEphemeral())
            return {};
        const net::DnsServer servidor = e.servidores.front();
        const QHostAddress enderecoServidor = ResolveServerAddress(servidor.host);
        if (enderecoServidor.isNull())
            return {};
        const auto identificador = static_cast<quint16>(QRandomGenerator::system()->bounded(0x10000));
        if (!socket.sendTo(datagramaPergunta(identificador, questao), enderecoServidor, servidor.port))
            throw ErroMX(TextosSendMail::Texto(TextosSendMail::MXErroEnvio));

        QByteArray resposta;
        const bool respondida = net::waitUntil(
            [&] {
                // Datagrams that do not match are dropped and the wait goes on, so a stray one
                // cannot end the query before its deadline.
                while (const std::optional<net::Datagram> d = socket.receive(TamanhoResposta))
                    if (eRespostaAPergunta(*d, enderecoServidor, servidor.port, identificador, questao)) {
                        resposta = d->data;
                        return true;
                    }
                return false;
            },
            QDeadlineTimer(EsperaRespostaMs));
        if (!respondida)
            throw ErroMX(erroRecepcao());

        const int respostas = palavraEm(resposta, 6);
        if (respostas > 0)
            return ParseMXAnswers(resposta, 12, respostas);
        const QString &base = e.dominioBase;
        // Without answers, the question climbs one label while it still has something before the
        // base domain. With base "example.com", "a.mail.example.com" is followed by
        // "mail.example.com" and then "example.com", where the base sits at index 0 and the search
        // ends empty.
        if (!base.isEmpty() && e.dominioPergunta.indexOf(base) > 0 && e.dominioPergunta.contains(QLatin1Char('.'))) {
            dominio = e.dominioPergunta.mid(e.dominioPergunta.indexOf(QLatin1Char('.')) + 1);
            continue;
        }
        return {};
    }
}

} // namespace modMXQuery
