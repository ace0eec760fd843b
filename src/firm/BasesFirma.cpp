#include "firm/BasesFirma.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "firm/EmpresasGrupo.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace BasesFirma {

namespace {

// The cost-control database, then the side databases each area keeps beside it.
constexpr const char *nomesBases[] = {
    "BREVANTIX.CCUSTOS",  "carvelo.configur", "carvelo.aval",        "carvelo.orcam",    "carvelo.obrasadj",
    "carvelo.outros",     "carvelo.metas",    "carvelo.listaeq",     "carvelo.ajudascusto", "carvelo.okr",
    "carvelo.rclm",       "carvelo.acoes",    "carvelo.acoesmelhoria", "carvelo.tarefas", "carvelo.tarefasutil",
    "carvelo.faturacao",
};

const QString aplicacao = QStringLiteral("VidAdud");
const QString seccao = QStringLiteral("Settings");

QString chaveServidor(int indice)
{
    return EmpresasGrupo::ChavePastaEmpresa("BasesServidor", indice);
}

// Spelt the same but for separators at the end: a folder named with or without its closing
// separator, as the settings keep some folders and the code joins others.
bool pastaMesmaGrafia(const QString &a, const QString &b)
{
    const auto semFecho = [](QStringView p) {
        while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
            p.chop(1);
        return p;
    };
    return semFecho(a) == semFecho(b);
}

// A folder as the file system finds it, so that two spellings of one folder compare equal.
QString pastaComparada(const QString &pasta)
{
    const QString local = fs::localPath(pasta);
    const QFileInfo info(local);
    const QString canonica = info.canonicalFilePath();
    return QDir::cleanPath(canonica.isEmpty() ? info.absoluteFilePath() : canonica);
}

// The folder of a firm being built and its place (LugarEmConstrucao).
struct EmConstrucao
{
    QString pasta;
    Lugar lugar;
};
std::optional<EmConstrucao> &emConstrucao()
{
    static std::optional<EmConstrucao> e;
    return e;
}

// The rights the common kit reads live where every other firm database does.
const bool basesFirmaNoKit = [] {
    FuncoesPublicas::DefineLugarBaseFirma([](const QString &pasta, const QString &nome) { return Base(pasta, nome); });
    return true;
}();

} // namespace

LugarEmConstrucao::LugarEmConstrucao(const QString &pasta, const Lugar &lugar)
{
    emConstrucao() = EmConstrucao{pastaComparada(pasta), lugar};
}

LugarEmConstrucao::~LugarEmConstrucao()
{
    emConstrucao().reset();
}

std::span<const char *const> NomesBases()
{
    return nomesBases;
}

bool EBaseFirma(const QString &nome)
{
    for (const char *n : nomesBases)
        if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Lugar LugarEmpresa(int indice)
{
    const QString texto = settings::GetSetting(aplicacao, seccao, chaveServidor(indice)).trimmed();
    if (texto.isEmpty())
        return {};
    try {
        db::ServerAddress endereco = db::ServerAddress::fromText(texto);
        endereco.schema.clear();
        return {endereco};
    } catch (const std::exception &) {
        // An address the settings hold that is none cannot be opened; a connection to it says so.
        db::ServerAddress invalido;
        invalido.host = texto;
        return {invalido};
    }
}

bool GuardaLugarEmpresa(int indice, const Lugar &lugar)
{
    if (!lugar.servidor)
        return settings::DeleteSetting(aplicacao, seccao, chaveServidor(indice));
    db::ServerAddress endereco = *lugar.servidor;
    endereco.schema.clear();
    return settings::SaveSetting(aplicacao, seccao, chaveServidor(indice), endereco.toText());
}

std::optional<db::ServerAddress> MudancaPorConfirmar(int indice)
{
    const QString texto = settings::GetSetting(aplicacao, seccao, EmpresasGrupo::ChavePastaEmpresa("MudancaServidor", indice)).trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    try {
        return db::ServerAddress::fromText(texto);
    } catch (const std::exception &) {
        // A mark that names no server cannot have left the firm on one.
        return std::nullopt;
    }
}

bool GuardaMudancaPorConfirmar(int indice, const std::optional<db::ServerAddress> &servidor)
{
    const QString chave = EmpresasGrupo::ChavePastaEmpresa("MudancaServidor", indice);
    if (!servidor)
        return settings::DeleteSetting(aplicacao, seccao, chave);
    db::ServerAddress endereco = *servidor;
    endereco.schema.clear();
    return settings::SaveSetting(aplicacao, seccao, chave, endereco.toText());
}

Lugar LugarDaPasta(const QString &pastaControlo)
{
    if (pastaControlo.trimmed().isEmpty())
        return {};
    // The disk is asked how it finds the folder only where a spelling has to be compared with
    // another: a start looks up the place of every database of the firm in use, whose folder the
    // settings spell the same as its firm's.
    std::optional<QString> comparada;
    const auto pasta = [&]() -> const QString & {
        if (!comparada)
            comparada = pastaComparada(pastaControlo);
        return *comparada;
    };
    if (emConstrucao() && emConstrucao()->pasta == pasta())
        return emConstrucao()->lugar;
    const int activa = EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
    auto guarda = [&](int indice) {
        const QString dela = EmpresasGrupo::PastaControloEmpresa(indice);
        // Written the same, it is the same folder: the disk is asked only about another spelling.
        return !dela.trimmed().isEmpty() && (pastaMesmaGrafia(dela, pastaControlo) || pastaComparada(dela) == pasta());
    };
    if (activa >= 0 && guarda(activa))
        return LugarEmpresa(activa);
    for (int i = 0; i < EmpresasGrupo::NumeroEmpresas; ++i)
        if (i != activa && guarda(i))
            return LugarEmpresa(i);
    return {};
}

QString EsquemaDe(const QString &nome)
{
    QString esquema;
    for (const QChar c : nome.toLower())
        esquema += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('_');
    return esquema;
}

QString Base(const QString &pastaControlo, const QString &nome)
{
    return Base(LugarDaPasta(pastaControlo), pastaControlo, nome);
}

QString Base(const Lugar &lugar, const QString &pastaControlo, const QString &nome)
{
    if (pastaControlo.trimmed().isEmpty())
        return {};
    if (lugar.servidor && EBaseFirma(nome)) {
        db::ServerAddress endereco = *lugar.servidor;
        endereco.schema = EsquemaDe(nome);
        return endereco.toText();
    }
    const QString pasta = fs::localPath(pastaControlo);
    const QString encontrado = fs::findInFolder(pasta, nome);
    return encontrado.isEmpty() ? fs::joinPath(pasta, nome) : encontrado;
}

bool NoServidor(const QString &base)
{
    return db::Database::isServerPath(base);
}

bool Existe(const QString &base)
{
    if (base.isEmpty())
        return false;
    if (!NoServidor(base))
        return QFileInfo(base).isFile();
    // A server that cannot be asked now is left for the open to tell why; one that answers says
    // whether it holds the database, so that its creator makes one it lacks.
    try {
        return db::Database::exists(base);
    } catch (const db::DbError &) {
        return true;
    }
}

db::Database::Mode ModoAbertura(const QString &base)
{
    if (NoServidor(base))
        return db::Database::Mode::ReadWrite;
    return fs::isWritableFile(base) ? db::Database::Mode::ReadWrite : db::Database::Mode::ReadOnly;
}

} // namespace BasesFirma
