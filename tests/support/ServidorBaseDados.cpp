#include "support/ServidorBaseDados.h"

#include "support/Fixture.h"

#include <QCoreApplication>
#include <QProcess>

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

std::optional<db::ServerAddress> baseDadosPropria(const QString &nome)
{
    db::ServerAddress a = *endereco();
    a.database = QStringLiteral("m_%1_%2").arg(nome.toLower()).arg(QCoreApplication::applicationPid());
    const QStringList args = {QStringLiteral("-h"), a.host, QStringLiteral("-p"), QString::number(a.port), QStringLiteral("-U"), a.user};
    const auto corre = [](const QString &programa, const QStringList &argumentos) {
        QProcess p;
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(programa, argumentos);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    corre(QStringLiteral("dropdb"), args + QStringList{QStringLiteral("--if-exists"), a.database});
    if (corre(QStringLiteral("createdb"), args + QStringList{a.database}) != 0)
        return std::nullopt;
    return a;
}

} // namespace servidorteste
