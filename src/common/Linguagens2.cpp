#include "common/Linguagens2.h"

#include "common/Globais.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/textos/TabelaTextosDados.h"
#include "platform/db/DbError.h"
#include "platform/print/PrintTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Linguagens2 {

namespace {

// Every number from 0 to UltimaEntrada, empty until the fill: a number without an entry keeps
// the empty text.
std::vector<QString> &linguagensTabela()
{
    static std::vector<QString> tabela(UltimaEntrada + 1);
    return tabela;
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
    std::vector<QString> &tabela = linguagensTabela();
    for (std::size_t i = 0; i < Dados::NumeroEntradas; ++i) {
        const Dados::EntradaTexto &entrada = Dados::Entradas[i];
        if (entrada.numero >= 0 && entrada.numero <= UltimaEntrada)
            tabela[static_cast<std::size_t>(entrada.numero)] = QString::fromUtf8(entrada.texto);
    }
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
    return CampoDoIdioma(linguagensTabela()[static_cast<std::size_t>(numero)], IdiomaActual);
}

QString TraduzNoIdioma(int numero, float idioma)
{
    if (numero < 0 || numero > UltimaEntrada)
        throw std::out_of_range("text table entry " + std::to_string(numero) + " does not exist");
    return CampoDoIdioma(linguagensTabela()[static_cast<std::size_t>(numero)], idioma);
}

QString TextoPortugues(int numero)
{
    const Dados::EntradaTexto *fim = Dados::Entradas + Dados::NumeroEntradas;
    const Dados::EntradaTexto *e = std::lower_bound(
        Dados::Entradas, fim, numero, [](const Dados::EntradaTexto &entrada, int n) { return entrada.numero < n; });
    return e != fim && e->numero == numero ? CampoDoIdioma(QString::fromUtf8(e->texto), 1) : QString();
}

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
        kCausaEntradaRecusada = 16405,
        kCausaSemPalavraPasse = 16472,
        kCausaSemBiblioteca = 16473,
    };
    if (const auto *propria = dynamic_cast<const FalhaTraduzida *>(&erro))
        return propria->texto();
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    if (!falha)
        return Traduz(kCausaOutra);
    switch (falha->code()) {
    case db::ErrorCode::Busy:
    case db::ErrorCode::InUse: return Traduz(falha->onServer() ? kCausaOcupadoServidor : kCausaOcupado);
    case db::ErrorCode::ConnectionLost: return Traduz(kCausaLigacaoPerdida);
    case db::ErrorCode::ReadOnly: return Traduz(kCausaSoLeitura);
    case db::ErrorCode::CantOpen:
        if (!falha->missingComponent().isEmpty())
            return Traduz(kCausaSemBiblioteca).arg(falha->missingComponent());
        switch (EntradaNoServidor(erro)) {
        case EntradaServidor::Recusada: return Traduz(kCausaEntradaRecusada);
        case EntradaServidor::SemPalavraPasse: return Traduz(kCausaSemPalavraPasse);
        case EntradaServidor::Aceite: break;
        }
        return Traduz(kCausaNaoAbre);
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

// The layer tells a login turned away only by what the server and the client library said, the
// failure's detail: the server's refusal of a password (its answer is the same for a user it does
// not know), and the library's own word that it had no password to give.
EntradaServidor EntradaNoServidor(const std::exception &erro)
{
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    if (!falha || falha->code() != db::ErrorCode::CantOpen)
        return EntradaServidor::Aceite;
    const QString &dito = falha->detail();
    if (dito.contains(QLatin1String("password authentication failed")))
        return EntradaServidor::Recusada;
    if (dito.contains(QLatin1String("no password supplied")))
        return EntradaServidor::SemPalavraPasse;
    return EntradaServidor::Aceite;
}

// The failure names the server as the layer opened it, "user@host:port/database" in quotes.
std::optional<QString> TextoEntradaRecusada(const std::exception &erro)
{
    enum : int {
        kEntradaRecusada = 16470,
        kEntradaSemPalavraPasse = 16471,
        kSemBibliotecaServidor = 16474,
    };
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    const EntradaServidor entrada = EntradaNoServidor(erro);
    const bool semBiblioteca = falha && falha->code() == db::ErrorCode::CantOpen && !falha->missingComponent().isEmpty();
    if (entrada == EntradaServidor::Aceite && !semBiblioteca)
        return std::nullopt;
    const QString &texto = falha->text();
    const qsizetype inicio = texto.indexOf(QLatin1Char('"')) + 1;
    const QString onde = texto.mid(inicio, texto.lastIndexOf(QLatin1Char('"')) - inicio);
    const qsizetype arroba = onde.indexOf(QLatin1Char('@'));
    if (semBiblioteca)
        return Traduz(kSemBibliotecaServidor).arg(onde.mid(arroba + 1), falha->missingComponent());
    return Traduz(entrada == EntradaServidor::SemPalavraPasse ? kEntradaSemPalavraPasse : kEntradaRecusada)
        .arg(onde.left(std::max<qsizetype>(arroba, 0)), onde.mid(arroba + 1));
}

} // namespace Linguagens2
