#pragma once

// The tests' own database server (scripts/db-server), which scripts/test starts and names in the
// environment. A test that needs it is skipped where it was not started, and says so: it never
// passes without the server.

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace servidorteste {

// The address of the server's database through its socket, or none where no server was started.
std::optional<db::ServerAddress> endereco();
// The same server on the loopback address, where a password is asked (an address allowed an
// unencrypted connection, which that server's is), and that password.
std::optional<db::ServerAddress> enderecoLoopback();
QString palavraPasse();
// What a skipped test says.
std::string semServidor();
// Another role of the server's (scripts/db-server makes it), which owns nothing and holds only
// what a test grants it, reached through the socket.
QString outroPapel();
// A schema of the server's database for this test alone, emptied first, as the address that
// opens it.
db::ServerAddress esquemaProprio(const QString &nome);
// A database of the server's for this test alone, made anew, holding the schemas named (a firm's
// databases take fixed schema names, which tests side by side would share in one database), as
// the address that opens it with no schema. None when it could not be made.
std::optional<db::ServerAddress> baseDadosPropria(const QString &nome, const QStringList &esquemas = {});

// The server's database this test process keeps a firm's shared databases in, whose schemas have
// fixed names: made empty at its first use and dropped when the process ends, so that processes
// running side by side never meet. None where no server was started.
std::optional<db::ServerAddress> baseDoProcesso();
// Drops these schemas of it: a test begins with none of the firm's databases there.
void esvaziaEsquemas(const QStringList &esquemas);
// A database file put on the server at endereco as a move leaves it: every table, every row.
void copiaParaServidor(const QString &ficheiro, const db::ServerAddress &endereco);
// The tables of many workstations saving at once: Obras, a record for each of registos
// workstations with the counting fields named (each 0), and Dias, the day rows a save writes
// along, found by fields without an index (as a guarantee's year is). The first record's ID.
qint64 tabelasDeEscritores(db::Database &base, int registos, const QStringList &contagens);

// A cluster of the test's own, made as scripts/db-server makes the tests' one but with its
// messages in another language (lingua: "es"; empty: the server's own), or taking TLS with a
// certificate of its own as a firm's server does (tls); stopped and removed when it goes. None
// where the server's programs are missing or it did not start (naming why in porque).
class ServidorProprio
{
public:
    static std::unique_ptr<ServidorProprio> inicia(const QString &lingua, QString &porque, bool tls = false);
    ~ServidorProprio();
    // A cluster that takes TLS is given a new certificate, as its administrator renews one: its
    // fingerprint, empty where it could not be made.
    QString renovaCertificado();

    db::ServerAddress socket;   // through its socket, where its users need no password
    // Over TCP, the tests' role asked its password: an unencrypted connection allowed, or, where
    // it takes TLS, its certificate trusted (its fingerprint kept in the address).
    db::ServerAddress loopback;
    QString palavraPasse;

private:
    ServidorProprio() = default;
    QTemporaryDir m_pasta;
};

} // namespace servidorteste

#define BVX_PRECISA_SERVIDOR()                                                                                                   \
    do {                                                                                                                         \
        if (!servidorteste::endereco())                                                                                          \
            GTEST_SKIP() << servidorteste::semServidor();                                                                        \
    } while (false)
