#include "support/ServidorBaseDados.h"

#include "support/Fixture.h"

#include <QCoreApplication>

namespace servidorteste {

namespace {

std::optional<db::ServerAddress> servidorDe(const char *variavel)
{
    const QString texto = qEnvironmentVariable(variavel);
    if (texto.isEmpty())
        return std::nullopt;
    return db::ServerAddress::fromText(texto);
}

} // namespace

std::optional<db::ServerAddress> endereco()
{
    return servidorDe("BREVANTIX_TEST_DB_SERVER");
}

std::optional<db::ServerAddress> enderecoLoopback()
{
    return servidorDe("BREVANTIX_TEST_DB_LOOPBACK");
}

QString palavraPasse()
{
    return qEnvironmentVariable("BREVANTIX_TEST_DB_PASSWORD");
}

std::string semServidor()
{
    return "The database server's tests did not run: no server was started for them (scripts/test starts one where "
           "the server's packages are installed, and names it in BREVANTIX_TEST_DB_SERVER).";
}

db::ServerAddress esquemaProprio(const QString &nome)
{
    db::ServerAddress a = *endereco();
    // Test executables run side by side: the process's number keeps their schemas apart.
    const QString esquema = QStringLiteral("t_%1_%2").arg(nome.toLower()).arg(QCoreApplication::applicationPid());
    db::Database dono = db::Database::openServer(a);
    dono.executeScript(fixtureDoor(), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(esquema));
    a.schema = esquema;
    return a;
}

} // namespace servidorteste
