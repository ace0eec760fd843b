#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The rights and personal settings of the firms' users: one row per user and key in table
// ConfUtilizadores of the group's configuration database "carvelo.configur", which lives in the
// folder of setting "NomePastaDadosControlo-Carvelo" (section "Settings"). The user is the
// operating-system account running the program. Keys of section "Autorizacoes", and the rights a
// user starts with under whatever section a caller names, are rights: they come from the table
// alone, and a right the user has no row for is not granted. Other keys are personal settings
// that fall back to the settings store.
namespace FuncoesPublicas {

// The user the rows belong to.
QString UtilizadorActual();

// Where a firm database of a control folder lives, as the firm's settings say (a file of the
// folder or a server's address): firm knows it and sets it here, since this kit lies below firm.
// Until it is set, the folder's file.
using LugarBaseFirma = QString (*)(const QString &pastaControlo, const QString &nome);
void DefineLugarBaseFirma(LugarBaseFirma lugar);
QString BaseFirma(const QString &pastaControlo, const QString &nome);

// A right asked of a configuration database that is there but cannot be read now (its server
// gone, restarted twice over, refusing): no answer, never taken as refused nor written back.
// Thrown from the handler of the read's failure, it keeps whether the server turned the login
// away, which its text then says.
class AutorizacaoIlegivel : public std::runtime_error
{
public:
    explicit AutorizacaoIlegivel(const QString &lugar);
    // Where the rights are kept, as the user set it: a file's path or a server's address.
    const QString &lugar() const { return m_lugar; }
    // The translated text that says so.
    QString texto() const;

private:
    QString m_lugar;
    std::optional<QString> m_entradaRecusada; // what the user reads when the server turned the login away
};

// The user's value of key. For a right: the stored value, "0" when the user has no row for it,
// empty when the folder setting is empty or the database is not there; AutorizacaoIlegivel when
// the database is there and cannot be read. A connection the server dropped (a restart) is made
// again once before the read is given up. For a setting without a row: the settings store's
// value of (application, section, key), or the default; empty when the database cannot be read.
QString LerAutorizacao(const QString &aplicacao, const QString &seccao, const QString &chave,
                       const QString &predefinido);
// The same for a user's own value kept beside the rights (a name, an e-mail), except that a
// database that is there and cannot be read (a server that turned the login away, or cannot be
// reached) is AutorizacaoIlegivel rather than the settings' value: a caller about to ask the user
// for what it could not read says why instead.
QString LerAutorizacaoGuardada(const QString &aplicacao, const QString &seccao, const QString &chave,
                               const QString &predefinido);

// Writes the user's value of key: the user's default rows first when the user has none, then the
// key's one row, then the settings store. Nothing at all is written when the folder setting is
// empty or the database is not there; false then, and when the database refused the write.
bool GravarAutorizacao(const QString &aplicacao, const QString &seccao, const QString &chave,
                       const QString &valor);
// The same for several keys, each of its own section, in one transaction: every value is stored,
// or none when the database refuses.
struct ValorAutorizacao
{
    QString seccao;
    QString chave;
    QString valor;
};
bool GravarAutorizacoes(const QString &aplicacao, const std::vector<ValorAutorizacao> &valores);

// Creates table ConfUtilizadores when the database lacks it, and its index of one row per user
// and key when the table lacks that (a table that already holds a user's key twice keeps
// working without it).
void CriaTabelaConfUtilizadores(db::Database &configuracao);

// Adds to the table the default rows (rights and name and e-mail placeholders) the user lacks.
void CriaAutorizacoesUtilizador(db::Database &configuracao, const QString &utilizador);

// A user's stored value of key, or nothing when the user has no row for it.
std::optional<QString> LeValorUtilizador(db::Database &configuracao, const QString &utilizador,
                                         const QString &campo);

// Every stored value of a user, in one statement, by key as the table compares keys (letter case
// aside, the key's first row): ValorLido answers from it as LeValorUtilizador answers from the
// table. Empty when the database lacks the table.
using ValoresUtilizador = QHash<QString, QString>;
ValoresUtilizador LeValoresUtilizador(db::Database &configuracao, const QString &utilizador);
// The one statement LeValoresUtilizador reads them with, as a read said ahead of it.
db::AheadRead LeituraValoresUtilizador(const QString &utilizador);
std::optional<QString> ValorLido(const ValoresUtilizador &valores, const QString &campo);

// While one lives, LerAutorizacao answers from the user's rows read once, in one statement, at
// its first read: the start and a window that ask for many rights pay one exchange with the
// rights store instead of one a right. Outside a scope every read asks the store as it stands; a
// write through GravarAutorizacao or GravarAutorizacoes has the scope read the rows again. Scopes
// nest: the outermost holds the rows, and they are forgotten when it ends, so that the next
// window or start sees what another workstation changed meanwhile.
class LeituraAutorizacoes
{
public:
    LeituraAutorizacoes();
    ~LeituraAutorizacoes();
    LeituraAutorizacoes(const LeituraAutorizacoes &) = delete;
    LeituraAutorizacoes &operator=(const LeituraAutorizacoes &) = delete;
};
// The current user's rows a scope has read, where the database at caminho is the rights store
// they were read from: a user's options kept beside the rights are answered from them, not read
// again. None outside a scope or before its first read.
std::optional<ValoresUtilizador> ValoresLidosNaLeitura(const QString &caminho);
// The current user's rows, read through the connection the run keeps to the rights store, where
// the database at caminho is that store and it is open: a user's options kept beside the rights
// need no connection of their own. None when it is not open, is another database or was lost.
std::optional<ValoresUtilizador> ValoresPelaLigacaoDireitos(const QString &caminho, const QString &utilizador);
// Runs leitura on that connection, under the same conditions: false, having run nothing that
// stands, when it is not open, is another database or was lost.
bool LePelaLigacaoDireitos(const QString &caminho, const std::function<void(db::Database &)> &leitura);

// Writes one user's value of key in one transaction: the default rows when the user has none,
// then the key's single row, updated or added. Throws db::DbError when the database refuses.
void GravaValorUtilizador(db::Database &configuracao, const QString &utilizador, const QString &campo,
                          const QString &valor);
// The same for several keys (key and value each), all in the one transaction.
void GravaValoresUtilizador(db::Database &configuracao, const QString &utilizador,
                            const std::vector<std::pair<QString, QString>> &valores);

// Closes the configuration database held open since the first read or write; the next one opens
// it again from the folder setting.
void FechaConfiguracao();

// Sets NomeObraActual to the name of the work of that code in the cost-control database of
// PastaControlo and answers true; leaves it as it was, and answers false, when there is no such
// work. Throws db::DbError when the database cannot be opened or read.
bool LerNomeObra(const QString &codigoObra);

} // namespace FuncoesPublicas
