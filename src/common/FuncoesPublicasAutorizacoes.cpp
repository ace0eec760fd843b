#include "common/FuncoesPublicasAutorizacoes.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/RegraCodigoObra.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString autorizacoesTabela = QStringLiteral("ConfUtilizadores");
const QString autorizacoesIndice = QStringLiteral("UtilizadorCampo");

// The rows a user starts with, in this order: every right refused except the access to the
// works and to the first firm, and placeholders for the user's name and e-mail address.
const std::pair<const char *, const char *> autorizacoesPredefinidas[] = {
    {"Obras-acesso", "1"},
    {"Orcamentos-acesso", "0"},
    {"Orcamentos-responsaveis", "0"},
    {"Obras-editardados", "0"},
    {"Obras-verobrasconcluidas", "0"},
    {"Obras-alterarconclusaofornecimento", "0"},
    {"Obras-saldos", "0"},
    {"Obras-autorizarfornecimentos", "0"},
    {"Eliminaracoes", "0"},
    {"Empresa", "0"},
    {"PTMD", "0"},
    {"Tarefas", "0"},
    {"Acoes", "0"},
    {"RecursosHumanos", "0"},
    {"Compras", "0"},
    {"Equipamentos", "0"},
    {"Marketing", "0"},
    {"AcessoCarvelo", "1"},
    {"AcessoTornevia", "0"},
    {"AcessoSolvarin", "0"},
    {"AcessoDuravio", "0"},
    {"Reclamacoes", "0"},
    {"Obras-verrelatorio", "0"},
    {"ModoRevisao", "0"},
    {"GestaoComercial", "0"},
    {"verOKR", "0"},
    {"abrirOKR", "0"},
    {"Utilizador", "utilizador"},
    {"UtilizadorEmail", "email do utilizador"},
};

// The database opened by the first read or write, kept for the rest of the run.
db::Database &autorizacoesConfiguracao()
{
    static db::Database configuracao;
    return configuracao;
}

// The rows of a reading scope (LeituraAutorizacoes): how many scopes live, and the user's rows
// once the first read of the outermost has read them.
struct AutorizacoesLeitura
{
    int niveis = 0;
    std::optional<FuncoesPublicas::ValoresUtilizador> valores;
};

AutorizacoesLeitura &autorizacoesLeitura()
{
    static AutorizacoesLeitura leitura;
    return leitura;
}

QString autorizacoesChave(const QString &campo)
{
    return campo.toCaseFolded();
}

// Where the configuration database lives, as the folder setting and the firm's settings say;
// empty when the folder setting is empty.
QString autorizacoesCaminho()
{
    const QString pasta = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                               QStringLiteral("NomePastaDadosControlo-Carvelo"));
    if (pasta.trimmed().isEmpty())
        return {};
    return FuncoesPublicas::BaseFirma(pasta, QStringLiteral("carvelo.configur"));
}

// The configuration database, opened when the folder setting names a folder that holds it;
// null when it does not. Opening never creates the file.
db::Database *autorizacoesAbre()
{
    db::Database &configuracao = autorizacoesConfiguracao();
    if (configuracao.isOpen())
        return &configuracao;
    const QString caminho = autorizacoesCaminho();
    if (caminho.isEmpty())
        return nullptr;
    // A server that lacks the firm's configuration is a folder without its file: no rights kept
    // there, not rights that cannot be read. A server that cannot be asked throws, and is that.
    if (db::Database::isServerPath(caminho) ? !db::Database::exists(caminho) : !QFileInfo::exists(caminho))
        return nullptr;
    configuracao = db::Database::open(caminho);
    return &configuracao;
}

// A key of section "Autorizacoes" is a right, and so is every right a user starts with, whatever
// section a caller names: a right never falls back to the user's own settings file. The user's
// name and e-mail address are the default rows that are not rights.
bool autorizacoesEDireito(const QString &seccao, const QString &chave)
{
    if (seccao.compare(QLatin1String("Autorizacoes"), Qt::CaseInsensitive) == 0)
        return true;
    for (const auto &[campo, valor] : autorizacoesPredefinidas)
        if (chave.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
            return chave.compare(QLatin1String("Utilizador"), Qt::CaseInsensitive) != 0
                   && chave.compare(QLatin1String("UtilizadorEmail"), Qt::CaseInsensitive) != 0;
    return false;
}

} // namespace

namespace FuncoesPublicas {

QString UtilizadorActual()
{
    return shell::currentUserName();
}

namespace {
constinit LugarBaseFirma autorizacoesLugar = nullptr;
} // namespace

void DefineLugarBaseFirma(LugarBaseFirma lugar)
{
    autorizacoesLugar = lugar;
}

QString BaseFirma(const QString &pastaControlo, const QString &nome)
{
    return autorizacoesLugar ? autorizacoesLugar(pastaControlo, nome) : fs::pathInFolder(pastaControlo, nome);
}

void CriaTabelaConfUtilizadores(db::Database &configuracao)
{
    if (!configuracao.hasTable(autorizacoesTabela)) {
        db::TableDef tabela;
        tabela.name = autorizacoesTabela;
        tabela.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("utilizador")),
                         db::FieldDef::text(QStringLiteral("campo")), db::FieldDef::text(QStringLiteral("valor"))};
        tabela.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true},
                          {autorizacoesIndice, {QStringLiteral("utilizador"), QStringLiteral("campo")}, false, true}};
        configuracao.createTable(tabela);
        return;
    }
    // An older file may lack the index; on a server the table came with it, as every table there
    // comes in its current form, and the file's description is not the server's to give.
    if (configuracao.isOnServer())
        return;
    const std::optional<db::TableDef> existente = configuracao.tableDef(autorizacoesTabela);
    if (existente && existente->index(autorizacoesIndice))
        return;
    try {
        configuracao.createIndex(autorizacoesTabela,
                                 {autorizacoesIndice, {QStringLiteral("utilizador"), QStringLiteral("campo")}, false, true});
    } catch (const db::DbError &e) {
        // A table that already holds a key twice for a user: the first row is the one read, and
        // writes update every copy, so it stays consistent without the index.
        if (e.code() != db::ErrorCode::Duplicate)
            throw;
    }
}

void CriaAutorizacoesUtilizador(db::Database &configuracao, const QString &utilizador)
{
    db::Transaction transaccao(configuracao);
    QSet<QString> existentes;
    db::Recordset linhas = configuracao.openRecordset(
        QStringLiteral("SELECT campo FROM ConfUtilizadores WHERE utilizador = ?"), {utilizador});
    for (; !linhas.eof(); linhas.moveNext())
        existentes.insert(linhas.value(0).toText().toLower());
    for (const auto &[campo, valor] : autorizacoesPredefinidas) {
        if (existentes.contains(QString::fromLatin1(campo).toLower()))
            continue;
        configuracao.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ConfUtilizadores (utilizador, campo, valor) VALUES (?, ?, ?)"),
                             {utilizador, QString::fromLatin1(campo), QString::fromLatin1(valor)});
    }
    transaccao.commit();
}

std::optional<QString> LeValorUtilizador(db::Database &configuracao, const QString &utilizador, const QString &campo)
{
    if (!configuracao.hasTable(autorizacoesTabela))
        return std::nullopt;
    db::Recordset linha = configuracao.openRecordset(
        QStringLiteral("SELECT valor FROM ConfUtilizadores WHERE utilizador = ? AND campo = ? ORDER BY ID"),
        {utilizador, campo});
    if (linha.eof())
        return std::nullopt;
    return linha.value(0).toText();
}

db::AheadRead LeituraValoresUtilizador(const QString &utilizador)
{
    return {QStringLiteral("SELECT campo, valor FROM ConfUtilizadores WHERE utilizador = ? ORDER BY ID"), {utilizador}};
}

ValoresUtilizador LeValoresUtilizador(db::Database &configuracao, const QString &utilizador)
{
    ValoresUtilizador valores;
    const db::AheadRead leitura = LeituraValoresUtilizador(utilizador);
    // Said before the table is looked for: on a server the rows come in the exchange that tells a
    // session new to the database its tables, not in one after it.
    configuracao.readAhead({leitura});
    if (!configuracao.hasTable(autorizacoesTabela))
        return valores;
    db::Recordset linhas = configuracao.openRecordset(leitura.sql, leitura.params);
    for (; !linhas.eof(); linhas.moveNext()) {
        const QString chave = autorizacoesChave(linhas.value(0).toText());
        if (!valores.contains(chave))
            valores.insert(chave, linhas.value(1).toText());
    }
    return valores;
}

std::optional<QString> ValorLido(const ValoresUtilizador &valores, const QString &campo)
{
    const auto i = valores.constFind(autorizacoesChave(campo));
    if (i == valores.constEnd())
        return std::nullopt;
    return *i;
}

LeituraAutorizacoes::LeituraAutorizacoes()
{
    ++autorizacoesLeitura().niveis;
}

std::optional<ValoresUtilizador> ValoresLidosNaLeitura(const QString &caminho)
{
    const AutorizacoesLeitura &leitura = autorizacoesLeitura();
    if (leitura.niveis == 0 || !leitura.valores || caminho.isEmpty() || caminho != autorizacoesCaminho())
        return std::nullopt;
    return leitura.valores;
}

bool LePelaLigacaoDireitos(const QString &caminho, const std::function<void(db::Database &)> &leitura)
{
    db::Database &configuracao = autorizacoesConfiguracao();
    if (!configuracao.isOpen() || caminho.isEmpty() || caminho != autorizacoesCaminho())
        return false;
    try {
        leitura(configuracao);
        return true;
    } catch (const db::DbError &e) {
        // A server restarted since the rights were read: a connection of the caller's own asks it
        // as it now stands.
        if (e.code() == db::ErrorCode::ConnectionLost)
            return false;
        throw;
    }
}

std::optional<ValoresUtilizador> ValoresPelaLigacaoDireitos(const QString &caminho, const QString &utilizador)
{
    std::optional<ValoresUtilizador> valores;
    if (!LePelaLigacaoDireitos(caminho, [&](db::Database &configuracao) { valores = LeValoresUtilizador(configuracao, utilizador); }))
        return std::nullopt;
    return valores;
}

LeituraAutorizacoes::~LeituraAutorizacoes()
{
    AutorizacoesLeitura &leitura = autorizacoesLeitura();
    if (--leitura.niveis == 0)
        leitura.valores.reset();
}

void GravaValorUtilizador(db::Database &configuracao, const QString &utilizador, const QString &campo,
                          const QString &valor)
{
    GravaValoresUtilizador(configuracao, utilizador, {{campo, valor}});
}

void GravaValoresUtilizador(db::Database &configuracao, const QString &utilizador,
                            const std::vector<std::pair<QString, QString>> &valores)
{
    if (valores.empty())
        return;
    for (int tentativa = 0;; ++tentativa) {
        try {
            CriaTabelaConfUtilizadores(configuracao);
            db::Transaction transaccao(configuracao);
            const qint64 linhas = configuracao
                                      .scalar(QStringLiteral("SELECT COUNT(*) FROM ConfUtilizadores WHERE utilizador = ?"),
                                              {utilizador})
                                      .toLong();
            if (linhas == 0)
                CriaAutorizacoesUtilizador(configuracao, utilizador);
            // One row per user and key: the key's row is updated, or added when the user lacks it.
            for (const auto &[campo, valor] : valores)
                if (configuracao.execute(db::Replacement::batch("a user's right set to the value given"),
                        QStringLiteral("UPDATE ConfUtilizadores SET valor = ? WHERE utilizador = ? AND campo = ?"),
                        {valor, utilizador, campo})
                    == 0)
                    configuracao.execute(db::NewRecord{},
                        QStringLiteral("INSERT INTO ConfUtilizadores (utilizador, campo, valor) VALUES (?, ?, ?)"),
                        {utilizador, campo, valor});
            transaccao.commit();
            return;
        } catch (const db::DbError &e) {
            // Another program added the same table or row between our read and our write: the
            // second attempt finds it and updates it.
            if (e.code() != db::ErrorCode::Duplicate || tentativa > 0)
                throw;
        }
    }
}

AutorizacaoIlegivel::AutorizacaoIlegivel(const QString &lugar)
    : std::runtime_error("The user's rights could not be read"), m_lugar(lugar)
{
    // Made where the read's failure is handled: a server that turned the login away is the reason
    // the user is given, since trying again changes nothing until the password does.
    if (const std::exception_ptr causa = std::current_exception()) {
        try {
            std::rethrow_exception(causa);
        } catch (const std::exception &e) {
            m_entradaRecusada = Linguagens2::TextoEntradaRecusada(e);
        } catch (...) {
            // Not a failure the layer throws: the plain text says it.
        }
    }
}

QString AutorizacaoIlegivel::texto() const
{
    return m_entradaRecusada.value_or(Linguagens2::Traduz(16450).arg(m_lugar));
}

namespace {

// LerAutorizacao, or LerAutorizacaoGuardada where an unreadable database is said for every key.
QString autorizacoesLe(const QString &aplicacao, const QString &seccao, const QString &chave, const QString &predefinido, bool ilegivelDito)
{
    const QString utilizador = UtilizadorActual();
    if (utilizador.isEmpty())
        return {};
    const bool direito = autorizacoesEDireito(seccao, chave);
    for (int tentativa = 0;; ++tentativa) {
        try {
            db::Database *configuracao = autorizacoesAbre();
            if (!configuracao)
                return {};
            AutorizacoesLeitura &leitura = autorizacoesLeitura();
            if (leitura.niveis > 0 && !leitura.valores)
                leitura.valores = LeValoresUtilizador(*configuracao, utilizador);
            const std::optional<QString> valor =
                leitura.valores ? ValorLido(*leitura.valores, chave) : LeValorUtilizador(*configuracao, utilizador, chave);
            if (valor)
                return *valor;
            break;
        } catch (const db::DbError &e) {
            // The connection held since the last read is gone (the server restarted): the layer
            // connects again for the next statement, which answers as the server now stands.
            if (e.code() == db::ErrorCode::ConnectionLost && tentativa == 0)
                continue;
            qWarning("The users' configuration could not be read: %s", qPrintable(e.text()));
            if (direito || ilegivelDito)
                throw AutorizacaoIlegivel(autorizacoesCaminho());
            return {};
        }
    }
    if (direito)
        return QStringLiteral("0");
    return settings::GetSetting(aplicacao, seccao, chave, predefinido);
}

} // namespace

QString LerAutorizacao(const QString &aplicacao, const QString &seccao, const QString &chave, const QString &predefinido)
{
    return autorizacoesLe(aplicacao, seccao, chave, predefinido, false);
}

QString LerAutorizacaoGuardada(const QString &aplicacao, const QString &seccao, const QString &chave, const QString &predefinido)
{
    return autorizacoesLe(aplicacao, seccao, chave, predefinido, true);
}

bool GravarAutorizacao(const QString &aplicacao, const QString &seccao, const QString &chave, const QString &valor)
{
    return GravarAutorizacoes(aplicacao, {{seccao, chave, valor}});
}

bool GravarAutorizacoes(const QString &aplicacao, const std::vector<ValorAutorizacao> &valores)
{
    if (valores.empty())
        return true;
    const QString utilizador = UtilizadorActual();
    if (utilizador.isEmpty())
        return false;
    try {
        db::Database *configuracao = autorizacoesAbre();
        if (!configuracao)
            return false;
        // The write may add the user's default rows too: a scope reads them all again.
        autorizacoesLeitura().valores.reset();
        std::vector<std::pair<QString, QString>> campos;
        campos.reserve(valores.size());
        for (const ValorAutorizacao &v : valores)
            campos.emplace_back(v.chave, v.valor);
        GravaValoresUtilizador(*configuracao, utilizador, campos);
    } catch (const db::DbError &e) {
        qWarning("The users' configuration could not be written: %s", qPrintable(e.text()));
        return false;
    }
    for (const ValorAutorizacao &v : valores)
        settings::SaveSetting(aplicacao, v.seccao, v.chave, v.valor);
    return true;
}

void FechaConfiguracao()
{
    autorizacoesLeitura().valores.reset();
    autorizacoesConfiguracao().close();
    autorizacoesConfiguracao() = db::Database();
}

bool LerNomeObra(const QString &codigoObra)
{
    const QString nome = NomeBaseControlo.isEmpty() ? QStringLiteral("BREVANTIX.CCUSTOS") : NomeBaseControlo;
    db::Database controlo = db::Database::open(BaseFirma(PastaControlo, nome), db::Database::Mode::ReadOnly);
    db::Recordset obra = controlo.openRecordset(QStringLiteral("SELECT NomeObra FROM obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(codigoObra)});
    if (obra.eof())
        return false;
    // A work without a name gives the empty text.
    NomeObraActual = obra.value(0).toText();
    return true;
}

} // namespace FuncoesPublicas
