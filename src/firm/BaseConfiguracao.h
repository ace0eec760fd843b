#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The firm's configuration database "carvelo.configur" in each firm's control folder: table
// configur with the firm-wide parameters (mail account, recipients of notifications, the user
// whose start-up sends the automatic e-mails, purchase-order footer, FTP client, planning folder)
// in its first record and, for the editor only, short descriptions of some of them in its second;
// and, in the first firm's file, the users' rights and personal settings (ConfUtilizadores).
//
// The passwords of the mail and FTP accounts are not kept in the shared table: each user's
// keyring holds them, under the file and the column they belong to.
namespace BaseConfiguracao {

extern const QString NomeFicheiro;
extern const QString TabelaParametros; // "configur"
// The column naming the mail server that may receive the firm's login without encryption.
extern const QString CampoLoginSemCifra; // "smtp_login_sem_cifra"

// The configuration file of a control folder as stored (a Windows path is accepted, the file's
// name is matched ignoring case); empty when the folder is empty.
QString CaminhoFicheiro(const QString &pastaControlo);
bool ExisteFicheiro(const QString &pastaControlo);

// Table configur as this program makes it: its key first, then the parameters, with the five the
// descriptions record explains at positions 5, 6, 15, 16 and 18. The two last columns came later
// and are added to older files when the editor opens them.
db::TableDef TabelaConfigur(bool comCamposPosteriores = true);
// The columns older files may lack, in the order they are added.
QStringList CamposPosteriores();

// Makes a new configuration file: table configur with an empty values record and the users'
// table; completa, when given, adds to it in the same step, so that the file holds all of it or
// is not made. Refuses a path that exists.
void CriaFicheiro(const QString &caminho, const std::function<void(db::Database &)> &completa = {});

// A firm-wide parameter: column coluna of configur's values record in the configuration file of
// pastaControlo, read without writing. Nothing when the file, the table, the column or the record
// is missing or cannot be read.
std::optional<db::Value> LeParametro(const QString &pastaControlo, const QString &coluna);

// The mail server the firm allowed to receive its mail login without encryption, as named in its
// configuration, trimmed; empty (the default) when it allowed none. The mail client compares it
// with the server it talks to, so a change of server never inherits the permission.
QString LoginSemCifraPara(const QString &pastaControlo);

// The descriptions record's texts by column position (the key column counting as 0).
std::vector<std::pair<int, QString>> DescricoesConfigur();

// Adds column campo of configur when the table lacks it, and says so; true when it was added.
bool AdicionaCampoSeFaltar(db::Database &base, const QString &campo);
void CriarCampoAvisaDadosDeObra(db::Database &base);
void CriarCampoPastaPlaneamento(db::Database &base);

// ---- Passwords of the firm's accounts -------------------------------------------------------

// The columns of configur whose values are passwords.
bool CampoSecreto(const QString &coluna);
// The key a password is kept under in the keyring: the file and the column.
QString ChaveSegredo(const QString &caminhoFicheiro, const QString &coluna);
// Whether a password of that file and column is known (kept, or left in the file by an older
// program).
bool TemPalavraPasse(db::Database &base, const QString &caminhoFicheiro, const QString &coluna);
// Keeps a password typed in the editor; an empty text forgets it. The table's column is emptied
// in the same step, so no copy in the clear stays in the shared file. True when it outlives this
// session (the keyring kept it).
bool GuardaPalavraPasse(db::Database &base, const QString &caminhoFicheiro, const QString &coluna,
                        const QString &valor);
// The secret kept for that file and column, or one an older program left in the file; nothing
// when neither is, without asking anyone.
std::optional<QString> SegredoGuardado(const QString &pastaControlo, const QString &coluna);
// How the program asks the user for a password it does not know, with the prompt and the title in
// the user's language; nothing when the user cancels. The windows set it at start-up (what is
// typed is hidden); an empty function withdraws it, and then nobody is asked.
using PedidoPalavraPasse = std::function<std::optional<QString>(const QString &prompt, const QString &titulo)>;
void DefinePedidoPalavraPasse(PedidoPalavraPasse pedido);

// The password a sender needs: the one kept, or one an older program left in the file; failing
// both the user is asked through the windows' prompt and the answer is kept. Nothing when the
// user cancels or nobody can be asked.
std::optional<QString> PalavraPasse(const QString &pastaControlo, const QString &coluna);

// A text typed for a column as a value of the column's type: the text itself for texts; a number
// in the user's or the plain form for numbers; "true", "false" or a number for a Boolean; Null
// for an empty number or date. Nothing when the text cannot be such a value.
std::optional<db::Value> ValorDoTexto(db::FieldType tipo, const QString &texto);

// ---- Personal options kept like rights ------------------------------------------------------

// A user's option that the users' table may hold and the settings store otherwise keeps (the
// e-mail switches of the sending computer): the table's row, else the settings store's value or
// the default; empty when the first firm's configuration file is out of reach.
QString LerOpcaoUtilizador(const QString &seccao, const QString &chave, const QString &predefinido);
// The same for several options (key and default each), the table read once in one statement.
std::vector<QString> LerOpcoesUtilizador(const QString &seccao, const std::vector<std::pair<QString, QString>> &opcoes);

} // namespace BaseConfiguracao
