#pragma once

// Where a firm keeps the databases its workstations share: the files of its control folder, as
// always, or a database server the firm's settings name. Every place that opens a firm database
// asks Base() for it and opens what it is given, a file's path or the server's address, through
// the database layer; no window builds a path to a firm database of its own. Budgets, price
// databases, measurement files, maps, plans, texts and pictures are documents and stay files.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace BasesFirma {

// A firm's place for its shared databases: its control folder's files when no server is named.
struct Lugar
{
    std::optional<db::ServerAddress> servidor; // its schema is left empty: each database has its own
    bool noServidor() const { return servidor.has_value(); }
};

// The file names of the databases a firm shares in its control folder, the ones that move to a
// server whole: the cost-control database first, then the firm's side databases.
std::span<const char *const> NomesBases();
// Whether nome (case ignored) is one of them.
bool EBaseFirma(const QString &nome);

// The place a firm of the group (EmpresasGrupo's index) keeps in the settings, beside its folders:
// key "BasesServidor-<firm>" holding the server's address, never a password (the password lives in
// the keyring under the address's secretKey()).
Lugar LugarEmpresa(int indice);
// Keeps it; false when the settings could not be written (then nothing changed).
bool GuardaLugarEmpresa(int indice, const Lugar &lugar);

// The server a move of the firm's databases was committing to, kept in the settings ("MudancaServidor-
// <firm>") from just before the server's commit until the settings name that server: a move killed
// in between leaves it, for the next start to tell. Nothing when no move was left so.
std::optional<db::ServerAddress> MudancaPorConfirmar(int indice);
// Keeps it (nothing: forgets it); false when the settings could not be written.
bool GuardaMudancaPorConfirmar(int indice, const std::optional<db::ServerAddress> &servidor);

// The place of the firm whose control folder pastaControlo is (compared as the file system finds
// folders): the firm in use first, then any other of the group; the folder when no firm that keeps
// it names a server, or when the folder is empty.
Lugar LugarDaPasta(const QString &pastaControlo);

// While it lives, the control folder pasta keeps its databases at lugar, whatever the settings
// say: a firm being built out of sight (the example firm of a first start), whose folder the
// settings do not name yet. One at a time.
class LugarEmConstrucao
{
public:
    LugarEmConstrucao(const QString &pasta, const Lugar &lugar);
    ~LugarEmConstrucao();
    LugarEmConstrucao(const LugarEmConstrucao &) = delete;
    LugarEmConstrucao &operator=(const LugarEmConstrucao &) = delete;
};

// The schema a database takes on a server, from its file's name: "BREVANTIX.CCUSTOS" gives
// "brevantix_ccustos", "carvelo.aval" "carvelo_aval".
QString EsquemaDe(const QString &nome);

// The database a firm keeps under nome in the control folder pastaControlo, as Database::open
// takes it: on the server the firm names, that server's address with the schema of nome; otherwise
// its file in the folder (its name matched ignoring case, else where it would be made). Empty when
// the folder is empty.
QString Base(const QString &pastaControlo, const QString &nome);
// The same for a place given rather than read from the settings (the move to a server, tests).
QString Base(const Lugar &lugar, const QString &pastaControlo, const QString &nome);

// Whether what Base() gave lives on a server (then nothing of the file system applies to it).
bool NoServidor(const QString &base);
// Whether what Base() gave can be opened at all now: a file that exists, or a database the server
// holds (or a server that cannot be asked now, whose open then tells why).
bool Existe(const QString &base);
// The mode a window opens what Base() gave in: a file that cannot be written is opened to read
// only, as before; a database on a server opens to read and write, the server's rights deciding.
db::Database::Mode ModoAbertura(const QString &base);

} // namespace BasesFirma
