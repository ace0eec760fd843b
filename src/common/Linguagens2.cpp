#include "common/Linguagens2.h"

#include "common/Globais.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/textos/TabelaTextosDados.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/print/PrintTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Linguagens2 {

namespace {

// Every number from 0 to UltimaEntrada, empty until the fill: a number without an entry keeps
// the empty text. An entry is made a string the first time it is asked for, not all of the
// compiled table (most of which a run never shows) at each fill.
struct linguagensTabelaTextos
{
    std::vector<QString> textos = std::vector<QString>(UltimaEntrada + 1);
    // Asked from any thread (a login's, a mail's): an entry is written once, under the lock, and
    // marked made after it, so that a reader finding the mark reads a text no one writes again.
    std::unique_ptr<std::atomic<bool>[]> lidos = std::make_unique<std::atomic<bool>[]>(UltimaEntrada + 1);
    std::atomic<bool> cheia = false;
    std::mutex escrita;
};

linguagensTabelaTextos &linguagensTabela()
{
    static linguagensTabelaTextos tabela;
    return tabela;
}

// The compiled row of that number (the rows go up by number, each once); null without one.
const char *linguagensTextoCompilado(int numero)
{
    const Dados::EntradaTexto *fim = Dados::Entradas + Dados::NumeroEntradas;
    const Dados::EntradaTexto *e = std::lower_bound(
        Dados::Entradas, fim, numero, [](const Dados::EntradaTexto &entrada, int n) { return entrada.numero < n; });
    return e != fim && e->numero == numero ? e->texto : nullptr;
}

// The entry as the table holds it once filled.
const QString &linguagensEntrada(int numero)
{
    linguagensTabelaTextos &tabela = linguagensTabela();
    const auto n = static_cast<std::size_t>(numero);
    if (!tabela.cheia.load(std::memory_order_acquire) || tabela.lidos[n].load(std::memory_order_acquire))
        return tabela.textos[n];
    const std::lock_guard<std::mutex> hold(tabela.escrita);
    if (!tabela.lidos[n].load(std::memory_order_relaxed)) {
        if (const char *texto = linguagensTextoCompilado(numero))
            tabela.textos[n] = QString::fromUtf8(texto);
        tabela.lidos[n].store(true, std::memory_order_release);
    }
    return tabela.textos[n];
}

// The print layer's own texts: the preview window's buttons and page counter, its messages.
QString linguagensTextoImpressao(print::Text texto)
{
    switch (texto) {
    case print::Text::Print: return Traduz(110);
    case print::Text::ZoomIn: return Traduz(5700);
    case print::Text::ZoomOut: return Traduz(5701);
    case print::Text::Close: return Traduz(5702);
    case print::Text::PreviewTitle: return Traduz(610);
    case print::Text::NoPrinter: return Traduz(5703);
    case print::Text::PrintFailed: return Traduz(5704);
    case print::Text::PreviousPage: return Traduz(6940);
    case print::Text::NextPage: return Traduz(6941);
    case print::Text::PageOf: return Traduz(6942);
    }
    return {};
}

// The table's languages in their order, each with the country whose wording the texts use.
const QLocale &linguagensLocal(float idioma)
{
    static const QLocale locais[] = {QLocale(QLocale::Portuguese, QLocale::Portugal),
                                     QLocale(QLocale::English, QLocale::UnitedKingdom),
                                     QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::French, QLocale::France)};
    return locais[CampoDoIdioma(u"0;1;2;3", idioma).toInt()];
}

} // namespace

QString FormataDataCurta(const QDate &data)
{
    const QLocale local = LocalIdioma();
    QString formato = local.dateFormat(QLocale::ShortFormat);
    formato.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    return local.toString(data, formato);
}

QLocale LocalIdioma()
{
    return linguagensLocal(IdiomaActual);
}

void CarregaTextos()
{
    // The compiled table does not change: entries already read stay as they are.
    linguagensTabela().cheia.store(true, std::memory_order_release);
    // The failure's words every window shows, read again with each language loaded.
    MsgOperacaoFalhou = Traduz(14002);
    AplicaTraducoesQt();
    print::setTextSource(linguagensTextoImpressao);
    print::setWriteFailureSource(FalhaEscrita::Texto);
}

namespace {

// Qt's own texts whose wording in its catalogues is wrong for this program ("FIcheiros do tipo:"
// in Portugal's): the text table supplies them, in every language.
class TraducoesProprias final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        struct Proprio
        {
            const char *contexto;
            const char *texto;
            int numero;
        };
        static constexpr Proprio proprios[] = {{"QFileDialog", "Files of type:", 16769}};
        for (const Proprio &p : proprios)
            if (contexto && texto && qstrcmp(contexto, p.contexto) == 0 && qstrcmp(texto, p.texto) == 0)
                return Traduz(p.numero);
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

bool AplicaTraducoesQt()
{
    QCoreApplication *aplicacao = QCoreApplication::instance();
    if (!aplicacao)
        return false;
    static std::vector<QTranslator *> instaladas;
    for (QTranslator *t : instaladas) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    instaladas.clear();
    // Qt ships Portugal's catalogue only for its older texts: Brazil's fills in the rest (button
    // captions), read after it so that Portugal's wording wins where both have one.
    struct Catalogo
    {
        QLocale local;
        const char *prefixo;
    };
    const QLocale &local = linguagensLocal(IdiomaActual);
    std::vector<Catalogo> catalogos = {{local, "qt"}};
    if (local.language() == QLocale::Portuguese)
        catalogos = {{QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase"}, {local, "qtbase"}, {local, "qt"}};
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const Catalogo &c : catalogos) {
        auto traducao = std::make_unique<QTranslator>(aplicacao);
        if (!traducao->load(c.local, QString::fromLatin1(c.prefixo), QStringLiteral("_"), pasta))
            continue;
        QCoreApplication::installTranslator(traducao.get());
        instaladas.push_back(traducao.release());
    }
    const bool carregadas = !instaladas.empty();
    // Installed last, it is asked first.
    auto proprias = std::make_unique<TraducoesProprias>(aplicacao);
    QCoreApplication::installTranslator(proprias.get());
    instaladas.push_back(proprias.release());
    return carregadas;
}

QString CampoDoIdioma(QStringView entrada, float idioma)
{
    const qsizetype campos = entrada.count(u';') + 1;
    // Each language after the first moves one separator on, wrapping to the first field past the
    // last one. Counting the moves modulo the number of fields keeps a huge language value from
    // looping; anything below 1 (or NaN, from a hand-edited setting) stays on the first field.
    qsizetype campo = 0;
    if (idioma >= 1.0f && std::isfinite(idioma)) {
        const double passos = std::floor(static_cast<double>(idioma)) - 1.0;
        campo = static_cast<qsizetype>(std::fmod(passos, static_cast<double>(campos)));
    }
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < campo; ++i)
        inicio = entrada.indexOf(u';', inicio) + 1;
    const qsizetype fim = entrada.indexOf(u';', inicio);
    return (fim < 0 ? entrada.mid(inicio) : entrada.mid(inicio, fim - inicio)).toString();
}

QString FormataData(const QDate &data, const QString &formato)
{
    return linguagensLocal(IdiomaActual).toString(data, formato);
}

QString Traduz(int numero, const QString &texto)
{
    if (numero == 0)
        return texto;
    if (numero < 0 || numero > UltimaEntrada)
        throw std::out_of_range("text table entry " + std::to_string(numero) + " does not exist");
    return CampoDoIdioma(linguagensEntrada(numero), IdiomaActual);
}

QString TraduzNoIdioma(int numero, float idioma)
{
    if (numero < 0 || numero > UltimaEntrada)
        throw std::out_of_range("text table entry " + std::to_string(numero) + " does not exist");
    return CampoDoIdioma(linguagensEntrada(numero), idioma);
}

QString TextoPortugues(int numero)
{
    const char *texto = linguagensTextoCompilado(numero);
    return texto ? CampoDoIdioma(QString::fromUtf8(texto), 1) : QString();
}

namespace {

// The texts of a server that turned the program away: the short cause that fills a message's
// "%1", and the whole message.
enum : int {
    kCausaEntradaRecusada = 16405,
    kCausaSemPalavraPasse = 16472,
    kEntradaRecusada = 16470,
    kEntradaSemPalavraPasse = 16471,
    kEntradaUtilizadorDesconhecido = 17530,
    kEntradaSemDireitoLigar = 17531,
    kEntradaSemBaseDados = 17532,
    kEntradaSemBaseEmpresa = 17533,
    kEntradaSemTls = 17534,
    kEntradaCertificadoRecusado = 17535,
    kEntradaCertificadoOutro = 17536,
    kEntradaServidorNaoVerificado = 17537,
    kEntradaSoLeitura = 17538,
    kCausaUtilizadorDesconhecido = 17539,
    kCausaLigacaoInsegura = 17540,
    kCausaSemBaseDados = 17541,
    kCausaSemDireitoLigar = 17542,
    kCausaSoLeituraServidor = 17543,
    kEntradaSemFicheiroCa = 18400,
    kEntradaFicheiroCaVazio = 18401,
    kEntradaCertificadoDesconhecido = 18402,
    kEntradaCertificadoMudou = 18403,
    kEntradaIntercetada = 18404,
    kCausaCertificadoNaoConfiado = 18405,
    kCausaIntercetada = 18406,
    kCausaFicheiroCa = 18407,
};

// The server as the texts name it: host:port/database.
QString linguagensServidor(const db::ServerRefused &r)
{
    return r.server + QLatin1Char('/') + r.database;
}

QString linguagensCausaServidor(const db::ServerRefused &r)
{
    switch (r.kind) {
    case db::ServerRefusal::PasswordRefused: return Traduz(kCausaEntradaRecusada);
    case db::ServerRefusal::NoPassword: return Traduz(kCausaSemPalavraPasse);
    case db::ServerRefusal::UnknownUser: return Traduz(kCausaUtilizadorDesconhecido).arg(r.user, linguagensServidor(r));
    case db::ServerRefusal::NoConnectRight: return Traduz(kCausaSemDireitoLigar).arg(r.user, linguagensServidor(r));
    case db::ServerRefusal::MissingDatabase: return Traduz(kCausaSemBaseDados).arg(r.database, r.server);
    case db::ServerRefusal::MissingSchema: return Traduz(kCausaSemBaseDados).arg(r.schema, linguagensServidor(r));
    case db::ServerRefusal::TlsRefused:
    case db::ServerRefusal::CertificateRejected:
    case db::ServerRefusal::CertificateOther:
    case db::ServerRefusal::ServerUnverified: return Traduz(kCausaLigacaoInsegura).arg(r.user, linguagensServidor(r));
    case db::ServerRefusal::CaFileMissing:
    case db::ServerRefusal::CaFileEmpty: return Traduz(kCausaFicheiroCa).arg(QDir::toNativeSeparators(r.caFile));
    case db::ServerRefusal::CertificateUnknown:
    case db::ServerRefusal::CertificateChanged: return Traduz(kCausaCertificadoNaoConfiado).arg(r.user, linguagensServidor(r));
    case db::ServerRefusal::Intercepted: return Traduz(kCausaIntercetada).arg(r.user, linguagensServidor(r));
    case db::ServerRefusal::ReadOnlyRole: return Traduz(kCausaSoLeituraServidor).arg(r.user, linguagensServidor(r));
    case db::ServerRefusal::None: break;
    }
    return {};
}

} // namespace

QString CausaTraduzida(const std::exception &erro)
{
    enum : int {
        kCausaOcupado = 7601,
        kCausaOcupadoServidor = 16404,
        kCausaLigacaoPerdida = 13000,
        kCausaSoLeitura = 7602,
        kCausaNaoAbre = 7603,
        kCausaEstrutura = 7604,
        kCausaDados = 7605,
        kCausaOutra = 7606,
        kCausaSemBiblioteca = 16473,
        kCausaServidorNaoLiga = 17545,
    };
    if (const auto *propria = dynamic_cast<const FalhaTraduzida *>(&erro))
        return propria->texto();
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    if (!falha)
        return Traduz(kCausaOutra);
    if (falha->serverRefused().kind != db::ServerRefusal::None)
        return linguagensCausaServidor(falha->serverRefused());
    switch (falha->code()) {
    case db::ErrorCode::Busy:
    case db::ErrorCode::InUse: return Traduz(falha->onServer() ? kCausaOcupadoServidor : kCausaOcupado);
    case db::ErrorCode::ConnectionLost: return Traduz(kCausaLigacaoPerdida);
    case db::ErrorCode::ReadOnly: return Traduz(kCausaSoLeitura);
    case db::ErrorCode::CantOpen:
        if (!falha->missingComponent().isEmpty())
            return Traduz(kCausaSemBiblioteca).arg(falha->missingComponent());
        // A firm database the program found missing on a server before opening it: the server's
        // lack, never a file's.
        if (!falha->onServer() && db::Database::isServerPath(falha->detail()))
            try {
                const db::ServerAddress a = db::ServerAddress::fromText(falha->detail());
                return Traduz(kCausaSemBaseDados).arg(a.schema, NomeServidor(a));
            } catch (const db::DbError &) {
                // An address that cannot be read is told as the server's that cannot be reached.
                return Traduz(kCausaServidorNaoLiga);
            }
        return Traduz(falha->onServer() ? kCausaServidorNaoLiga : kCausaNaoAbre);
    case db::ErrorCode::NotADatabase: return Traduz(kCausaNaoAbre);
    case db::ErrorCode::NoSuchTable:
    case db::ErrorCode::NoSuchField: return Traduz(kCausaEstrutura);
    case db::ErrorCode::TextTooLong:
    case db::ErrorCode::ZeroLength:
    case db::ErrorCode::Required:
    case db::ErrorCode::WrongType:
    case db::ErrorCode::Duplicate:
    case db::ErrorCode::RelatedRecords:
    case db::ErrorCode::MissingParent: return Traduz(kCausaDados);
    default: return Traduz(kCausaOutra);
    }
}

// The layer says how a server turned the login away as its error carries it, decided by the
// server's error code and the client library's state: the words of either are the server's
// language, not the program's.
EntradaServidor EntradaNoServidor(const std::exception &erro)
{
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    if (!falha || falha->code() != db::ErrorCode::CantOpen)
        return EntradaServidor::Aceite;
    switch (falha->serverRefused().kind) {
    case db::ServerRefusal::PasswordRefused: return EntradaServidor::Recusada;
    case db::ServerRefusal::UnknownUser: return EntradaServidor::UtilizadorDesconhecido;
    case db::ServerRefusal::NoPassword: return EntradaServidor::SemPalavraPasse;
    default: return EntradaServidor::Aceite;
    }
}

std::optional<QString> TextoEntradaRecusada(const std::exception &erro)
{
    enum : int {
        kSemBibliotecaServidor = 16474,
    };
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    if (!falha)
        return std::nullopt;
    if (falha->code() == db::ErrorCode::CantOpen && !falha->missingComponent().isEmpty()) {
        // The failure names the server as the layer opened it, "user@host:port/database" in quotes.
        const QString &texto = falha->text();
        const qsizetype inicio = texto.indexOf(QLatin1Char('"')) + 1;
        const QString onde = texto.mid(inicio, texto.lastIndexOf(QLatin1Char('"')) - inicio);
        return Traduz(kSemBibliotecaServidor).arg(onde.mid(onde.indexOf(QLatin1Char('@')) + 1), falha->missingComponent());
    }
    const db::ServerRefused &r = falha->serverRefused();
    const QString servidor = linguagensServidor(r);
    switch (r.kind) {
    case db::ServerRefusal::PasswordRefused: return Traduz(kEntradaRecusada).arg(r.user, servidor);
    case db::ServerRefusal::NoPassword: return Traduz(kEntradaSemPalavraPasse).arg(r.user, servidor);
    case db::ServerRefusal::UnknownUser: return Traduz(kEntradaUtilizadorDesconhecido).arg(r.user, servidor);
    case db::ServerRefusal::NoConnectRight: return Traduz(kEntradaSemDireitoLigar).arg(r.user, r.database, r.server);
    case db::ServerRefusal::MissingDatabase: return Traduz(kEntradaSemBaseDados).arg(r.user, r.server, r.database);
    case db::ServerRefusal::MissingSchema: return Traduz(kEntradaSemBaseEmpresa).arg(r.user, servidor, r.schema);
    case db::ServerRefusal::TlsRefused: return Traduz(kEntradaSemTls).arg(r.user, servidor);
    case db::ServerRefusal::CertificateRejected: return Traduz(kEntradaCertificadoRecusado).arg(r.user, servidor);
    case db::ServerRefusal::CertificateOther: return Traduz(kEntradaCertificadoOutro).arg(r.user, servidor);
    case db::ServerRefusal::ServerUnverified: return Traduz(kEntradaServidorNaoVerificado).arg(r.user, servidor);
    case db::ServerRefusal::CaFileMissing: return Traduz(kEntradaSemFicheiroCa).arg(r.user, servidor, QDir::toNativeSeparators(r.caFile));
    case db::ServerRefusal::CaFileEmpty: return Traduz(kEntradaFicheiroCaVazio).arg(r.user, servidor, QDir::toNativeSeparators(r.caFile));
    case db::ServerRefusal::CertificateUnknown: return Traduz(kEntradaCertificadoDesconhecido).arg(r.user, servidor, r.certificate);
    case db::ServerRefusal::CertificateChanged: return Traduz(kEntradaCertificadoMudou).arg(r.user, servidor, r.certificate, r.certificateKept);
    case db::ServerRefusal::Intercepted: return Traduz(kEntradaIntercetada).arg(r.user, servidor);
    case db::ServerRefusal::ReadOnlyRole: return Traduz(kEntradaSoLeitura).arg(r.user, servidor);
    case db::ServerRefusal::None: break;
    }
    return std::nullopt;
}

QString TextoNaoAbre(const QString &caminho, const std::exception *erro)
{
    enum : int {
        kNaoAbreFicheiro = 1002,
        kNaoAbreBaseServidor = 17544,
    };
    if (std::optional<QString> recusada = erro ? TextoEntradaRecusada(*erro) : std::nullopt)
        return *recusada;
    if (db::Database::isServerPath(caminho)) {
        try {
            const db::ServerAddress a = db::ServerAddress::fromText(caminho);
            const QString servidor = NomeServidor(a);
            if (!erro)
                return Traduz(kEntradaSemBaseEmpresa).arg(a.user, servidor, a.schema);
            return Traduz(kNaoAbreBaseServidor).arg(a.schema, servidor, CausaTraduzida(*erro));
        } catch (const db::DbError &) {
            // An address that cannot be read is named as it stands.
        }
    }
    return Traduz(kNaoAbreFicheiro) + QStringLiteral(":\n") + QDir::toNativeSeparators(caminho);
}

QString NomeServidor(const db::ServerAddress &servidor)
{
    return QStringLiteral("%1:%2/%3").arg(servidor.host).arg(servidor.port).arg(servidor.database);
}

} // namespace Linguagens2
