/*
 * Gives tests the database server named in the environment, and makes on it the schemas, databases
 * or whole cluster a test needs to itself. An address is read from a variable, copied, given
 * another schema or database, and then opened. The functions that make or empty something read the
 * optional address without a look, so a test first checks that a server was named, as
 * BVX_PRECISA_SERVIDOR does. Names made here end in the process's number, which keeps test
 * programs running side by side apart. A cluster of a test's own is started, renewed and stopped
 * by a script run in bash.
 */
#include "support/ServidorBaseDados.h"

#include "support/Fixture.h"
#include "support/ScriptServidor.h"

#include "platform/db/Recordset.h"
#include "platform/fs/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>

namespace servidorteste {

namespace {

// Where scripts/test asks for it (BREVANTIX_TEST_SERVER_USERS naming a folder), each test that
// asks for the server is written down by its program and its name, so that all of them run once
// more with no server named: one that does not skip whole, or fails in its set-up, fails there.
void anotaQuemPede()
{
    const QString pasta = qEnvironmentVariable("BREVANTIX_TEST_SERVER_USERS");
    if (pasta.isEmpty())
        return;
    const ::testing::UnitTest &unidade = *::testing::UnitTest::GetInstance();
    // Inside a test the name is Suite.Test. In a suite's set-up no test is current yet, so Suite.*
    // stands for all of its tests; outside both nothing is noted.
    QString nome;
    if (const ::testing::TestInfo *teste = unidade.current_test_info())
        nome = QString::fromUtf8(teste->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(teste->name());
    else if (const ::testing::TestSuite *suite = unidade.current_test_suite())
        nome = QString::fromUtf8(suite->name()) + QStringLiteral(".*");
    else
        return;
    // Kept for the whole process, as the file is written anew with the full list at each new name:
    // the program's path first, then one name a line.
    static QStringList anotados;
    if (anotados.contains(nome))
        return;
    anotados << nome;
    const QString ficheiro = QDir(pasta).filePath(QStringLiteral("%1.txt").arg(QCoreApplication::applicationPid()));
    (void)fs::writeWhole(ficheiro, (QStringList{QCoreApplication::applicationFilePath()} + anotados).join(QLatin1Char('\n')).toUtf8() + '\n');
}

std::optional<db::ServerAddress> servidorDe(const char *variavel)
{
    // Noted before the variable is read, so a test that asks is written down even where no server
    // is named.
    anotaQuemPede();
    const QString texto = qEnvironmentVariable(variavel);
    // A variable set but empty counts as one not set.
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
    std::optional<db::ServerAddress> a = servidorDe("BREVANTIX_TEST_DB_LOOPBACK");
    // The tests' cluster offers no TLS: its loopback address is one the firm allowed so.
    if (a)
        a->unencryptedAllowed = true;
    return a;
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

QString outroPapel()
{
    return QStringLiteral("brevantix_outro");
}

db::ServerAddress esquemaProprio(const QString &nome)
{
    // For nome "Obras" in process 4711 the schema is t_obras_4711. It goes into the SQL unquoted,
    // so nome must be good as part of a plain identifier.
    db::ServerAddress a = *endereco();
    // Test executables run side by side: the process's number keeps their schemas apart.
    const QString esquema = QStringLiteral("t_%1_%2").arg(nome.toLower()).arg(QCoreApplication::applicationPid());
    // Opened with the address as it came, before the schema is changed: the new one does not exist
    // yet.
    db::Database dono = db::Database::openServer(a);
    dono.executeScript(fixtureDoor(), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(esquema));
    a.schema = esquema;
    return a;
}

std::optional<db::ServerAddress> baseDoProcesso()
{
    // The lambda runs at the first call and its answer is kept, even when it is none. If making
    // the database throws, nothing is kept and the next call tries again.
    static const std::optional<db::ServerAddress> base = []() -> std::optional<db::ServerAddress> {
        const std::optional<db::ServerAddress> servidor = endereco();
        if (!servidor)
            return std::nullopt;
        db::ServerAddress a = *servidor;
        a.database = QStringLiteral("firma_%1").arg(QCoreApplication::applicationPid());
        db::makeServerDatabaseForTests(*servidor, a.database);
        // atexit takes a plain function, which can capture nothing, so the address is left in a
        // static. Being built before the handler is registered, it is destroyed after the handler
        // has run; base, finished later, would already be gone by then.
        static const db::ServerAddress paraLargar = a;
        std::atexit([] {
            // An exception leaving an atexit handler would end the process through std::terminate.
            try {
                db::dropServerDatabaseForTests(*endereco(), paraLargar.database);
            } catch (...) {
                // The cluster is the run's own and goes with it.
            }
        });
        return a;
    }();
    return base;
}

void esvaziaEsquemas(const QStringList &esquemas)
{
    // All the drops go as one script over one connection; an empty list opens none.
    QStringList script;
    for (const QString &e : esquemas)
        script << QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(db::Database::quoteIdentifier(e));
    if (!script.isEmpty())
        db::Database::openServer(*baseDoProcesso()).executeScript(fixtureDoor(), script.join(QStringLiteral("; ")));
}

std::optional<db::ServerAddress> baseDadosPropria(const QString &nome, const QStringList &esquemas)
{
    db::ServerAddress a = *endereco();
    a.database = QStringLiteral("m_%1_%2").arg(nome.toLower()).arg(QCoreApplication::applicationPid());
    // The schema of the address copied belongs to the other database; the new one starts without
    // those asked for.
    a.schema.clear();
    try {
        // Dropped first, so that a second call with the same nome in this process starts from an
        // empty database again.
        db::dropServerDatabaseForTests(*endereco(), a.database);
        db::makeServerDatabaseForTests(*endereco(), a.database);
        db::Database nova = db::Database::openServer(a);
        for (const QString &e : esquemas)
            nova.executeScript(fixtureDoor(), QStringLiteral("CREATE SCHEMA %1").arg(db::Database::quoteIdentifier(e)));
    } catch (const db::DbError &e) {
        qWarning("the server's database %s could not be made: %s (%s)", qPrintable(a.database), qPrintable(e.text()), qPrintable(e.detail()));
        // The failure is only logged and answered as none, so the caller must look at the result
        // before opening it.
        return std::nullopt;
    } catch (const std::exception &e) {
        qWarning("the server's database %s could not be made: %s", qPrintable(a.database), e.what());
        return std::nullopt;
    }
    return a;
}

// The tables must not be there yet, since each is created from the file's own definition before
// its rows are put in.
void copiaParaServidor(const QString &ficheiro, const db::ServerAddress &endereco)
{
    db::Database origem = db::Database::open(ficheiro, db::Database::Mode::ReadOnly);
    db::Database destino = db::Database::openServer(endereco);
    for (const QString &t : origem.tableNames()) {
        destino.createTable(*origem.tableDef(t));
        for (db::Recordset rs = origem.openRecordset(QStringLiteral("SELECT * FROM %1").arg(origem.quotedTable(t))); !rs.eof(); rs.moveNext()) {
            // The three lists grow together, so the nth mark, column and value belong to one
            // field: three fields give three names, "?,?,?" and three values. The values are
            // bound, never written into the SQL.
            QStringList campos, marcas;
            db::Params valores;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                campos << db::Database::quoteIdentifier(rs.fieldName(i));
                marcas << QStringLiteral("?");
                valores.push_back(rs.value(i));
            }
            destino.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(db::Database::quoteIdentifier(t), campos.join(u','), marcas.join(u',')),
                            valores);
        }
    }
}

std::unique_ptr<ServidorProprio> ServidorProprio::inicia(const QString &lingua, QString &porque, bool tls)
{
    // The constructor is private, out of make_unique's reach. From here on s owns the folder,
    // which goes with it on every early return.
    std::unique_ptr<ServidorProprio> s(new ServidorProprio);
    if (!s->m_pasta.isValid()) {
        porque = QStringLiteral("no temporary folder");
        return nullptr;
    }
    QProcess script;
    // A copy of this process's environment: what is added reaches the script alone.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!lingua.isEmpty())
        ambiente.insert(QStringLiteral("BREVANTIX_DB_SERVER_MESSAGES"), lingua);
    if (tls)
        ambiente.insert(QStringLiteral("BREVANTIX_DB_SERVER_TLS"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("BREVANTIX_DB_SERVER_CONNECTIONS"), QStringLiteral("20"));
    script.setProcessEnvironment(ambiente);
    script.start(QStringLiteral("bash"), {QStringLiteral(BREVANTIX_DB_SERVER_SCRIPT), QStringLiteral("start"), s->m_pasta.filePath(QStringLiteral("servidor"))});
    // The exit code means something only once the script has ended, so the wait comes first. It
    // lasts two minutes at most.
    if (!script.waitForFinished(120000) || script.exitCode() != 0) {
        porque = QString::fromUtf8(script.readAllStandardError());
        // A start that failed half-way leaves nothing running.
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral(BREVANTIX_DB_SERVER_SCRIPT), QStringLiteral("stop"), s->m_pasta.filePath(QStringLiteral("servidor"))});
        return nullptr;
    }
    // The script prints one NAME='value' a line: BREVANTIX_TEST_DB_PASSWORD='abc' gives the name
    // as the first capture and abc as the second. Lines of another form, and names not asked for
    // below, are passed over.
    static const QRegularExpression linha(QStringLiteral("^(\\w+)='(.*)'$"), QRegularExpression::MultilineOption);
    for (QRegularExpressionMatchIterator it = linha.globalMatch(QString::fromUtf8(script.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) == QLatin1String("BREVANTIX_TEST_DB_SERVER"))
            s->socket = db::ServerAddress::fromText(m.captured(2));
        else if (m.captured(1) == QLatin1String("BREVANTIX_TEST_DB_LOOPBACK"))
            s->loopback = db::ServerAddress::fromText(m.captured(2));
        else if (m.captured(1) == QLatin1String("BREVANTIX_TEST_DB_PASSWORD"))
            s->palavraPasse = m.captured(2);
    }
    // Without TLS the address must allow a plain connection or it could not be used; with TLS it
    // must not, so that the tests really go over TLS.
    s->loopback.unencryptedAllowed = !tls;
    return s;
}

// Only the new fingerprint is answered: loopback keeps what the start gave it, and a test that
// wants the new certificate trusted must put it there itself.
QString ServidorProprio::renovaCertificado()
{
    QProcess script;
    script.start(QStringLiteral("bash"), {QStringLiteral(BREVANTIX_DB_SERVER_SCRIPT), QStringLiteral("renew"), m_pasta.filePath(QStringLiteral("servidor"))});
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        return {};
    return QString::fromLatin1(script.readAllStandardOutput()).trimmed();
}

ServidorProprio::~ServidorProprio()
{
    // A destructor's body runs before its members go, so the server is stopped while its folder
    // still exists; m_pasta then removes the folder.
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral(BREVANTIX_DB_SERVER_SCRIPT), QStringLiteral("stop"), m_pasta.filePath(QStringLiteral("servidor"))});
}

qint64 tabelasDeEscritores(db::Database &base, int registos, const QStringList &contagens)
{
    db::TableDef obras;
    obras.name = QStringLiteral("Obras");
    obras.fields = {db::FieldDef::counter(QStringLiteral("ID"))};
    // One "0" for each counting field. With contagens A and B and registos 3, the INSERT below
    // runs three times as (A, B) VALUES (0, 0). It names its columns, so contagens needs at least
    // one.
    QStringList zeros;
    for (const QString &c : contagens) {
        obras.fields.push_back(db::FieldDef::longField(c));
        zeros << QStringLiteral("0");
    }
    obras.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    base.createTable(obras);
    db::TableDef dias;
    dias.name = QStringLiteral("Dias");
    dias.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("Funcionario")),
                   db::FieldDef::longField(QStringLiteral("Dia"))};
    dias.indexes = {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}};
    base.createTable(dias);
    for (int i = 0; i < registos; ++i)
        base.execute(db::NewRecord(), QStringLiteral("INSERT INTO Obras (%1) VALUES (%2)").arg(contagens.join(QStringLiteral(", ")), zeros.join(QStringLiteral(", "))));
    // Read back from the table, so that no caller has to assume where the counter began.
    return base.scalar(QStringLiteral("SELECT min(ID) FROM Obras")).toLong();
}

} // namespace servidorteste
