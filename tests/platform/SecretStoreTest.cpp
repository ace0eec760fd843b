#include "platform/secrets/KeyringSecretStore.h"
#include "platform/secrets/SecretHash.h"
#include "platform/secrets/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(SecretStoreTest, TheSessionStoreKeepsReplacesAndForgetsSecrets)
{
    secrets::MemorySecretStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.read(QStringLiteral("smtp")), std::nullopt);
    EXPECT_TRUE(store.write(QStringLiteral("smtp"), QStringLiteral("primeira")));
    EXPECT_TRUE(store.write(QStringLiteral("smtp"), QString()));
    EXPECT_EQ(store.read(QStringLiteral("smtp")), QString()) << "an empty secret is still a secret";
    EXPECT_TRUE(store.remove(QStringLiteral("smtp")));
    EXPECT_TRUE(store.remove(QStringLiteral("smtp")));
    EXPECT_EQ(store.read(QStringLiteral("smtp")), std::nullopt);
}

// Whether or not the system has a keyring: with one the secret goes there, without one (a machine
// with no secret service, as a build server) the store falls back to the session within its wait
// instead of hanging. Either way what was written reads back and a removed key is gone.
TEST(SecretStoreTest, TheKeyringStoreAnswersWithOrWithoutAKeyring)
{
    secrets::KeyringSecretStore store(QStringLiteral("Brevantix tests"), 3000);
    const QString key = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_EQ(store.read(key), std::nullopt);
    ASSERT_TRUE(store.write(key, QStringLiteral("s3gr€do")));
    EXPECT_EQ(store.read(key), QStringLiteral("s3gr€do"));
    EXPECT_TRUE(store.remove(key));
    EXPECT_EQ(store.read(key), std::nullopt);
    if (!secrets::KeyringSecretStore::available()) {
        EXPECT_FALSE(store.persistent());
    }
}

// Asked before anything else tried the keyring, the store said its secrets outlive the run, and
// Advanced Settings showed no notice on a computer without one: it says at once what it says once
// it has been used.
TEST(SecretStoreTest, AFreshKeyringStoreSaysAtOnceWhetherItsSecretsOutliveTheRun)
{
    const QString key = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    secrets::KeyringSecretStore usado(QStringLiteral("Brevantix tests"), 3000);
    ASSERT_TRUE(usado.write(key, QStringLiteral("s3gr€do")));
    EXPECT_TRUE(usado.remove(key));
    const secrets::KeyringSecretStore novo(QStringLiteral("Brevantix tests"), 3000);
    EXPECT_EQ(novo.persistent(), usado.persistent());
}

// A crash with core files allowed wrote the server's password into the core, several times over.
// A process holding a password writes none; the store's own copy is kept in memory no core holds.
TEST(SecretStoreTest, AProcessHoldingAPasswordThatCrashesLeavesNoCoreOrOneWithoutIt)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString palavra = QStringLiteral("Pa55-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const pid_t filho = fork();
    if (filho == 0) {
        // As a process that held no password yet, with core files allowed in a folder of the test's.
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        const rlimit semLimite{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &semLimite);
        if (::chdir(QFile::encodeName(pasta.path()).constData()) != 0)
            ::_exit(2);
        secrets::MemorySecretStore store;
        store.write(QStringLiteral("servidor"), palavra);
        const std::optional<QString> lida = store.read(QStringLiteral("servidor"));
        if (lida != palavra)
            ::_exit(3);
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }
    ASSERT_GT(filho, 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado)) << "exited with " << WEXITSTATUS(estado);
    EXPECT_FALSE(WCOREDUMP(estado)) << "a process holding a password wrote a core file";
    const QByteArray utf16(reinterpret_cast<const char *>(palavra.constData()), palavra.size() * qsizetype(sizeof(QChar)));
    for (const QString &nome : QDir(pasta.path()).entryList({QStringLiteral("core*")}, QDir::Files)) {
        QFile core(pasta.filePath(nome));
        ASSERT_TRUE(core.open(QIODevice::ReadOnly));
        const QByteArray bytes = core.readAll();
        EXPECT_FALSE(bytes.contains(palavra.toUtf8())) << nome.toStdString();
        EXPECT_FALSE(bytes.contains(utf16)) << nome.toStdString();
    }
}

// The bytes a store keeps lie in memory the system leaves out of a core file.
TEST(SecretStoreTest, APasswordsBytesLieInMemoryLeftOutOfACoreFile)
{
    const secrets::SecretBytes bytes(QByteArrayView("segredo"));
    ASSERT_EQ(QByteArray(bytes.data(), bytes.size()), QByteArray("segredo"));
    QFile mapas(QStringLiteral("/proc/self/smaps"));
    ASSERT_TRUE(mapas.open(QIODevice::ReadOnly | QIODevice::Text));
    const quintptr onde = reinterpret_cast<quintptr>(bytes.data());
    bool dentro = false;
    QByteArray marcas;
    for (const QByteArray &linha : mapas.readAll().split('\n')) {
        const qsizetype traco = linha.indexOf('-'), espaco = linha.indexOf(' ');
        bool inicioOk = false, fimOk = false;
        const quintptr inicio = traco > 0 && espaco > traco ? linha.left(traco).toULongLong(&inicioOk, 16) : 0;
        const quintptr fim = inicioOk ? linha.mid(traco + 1, espaco - traco - 1).toULongLong(&fimOk, 16) : 0;
        if (inicioOk && fimOk)
            dentro = inicio <= onde && onde < fim;
        else if (dentro && linha.startsWith("VmFlags:"))
            marcas = linha.mid(8);
    }
    EXPECT_TRUE(marcas.split(' ').contains("dd")) << marcas.constData();
}

TEST(SecretStoreTest, AHashRecognisesOnlyItsOwnSecretExactly)
{
    EXPECT_GE(secrets::hashIterations(), 600000) << "the program's own strength";
    // Cheaper hashes for the test; each stored text carries its own count.
    secrets::setHashIterationsForTests(1000);
    struct Restore
    {
        ~Restore() { secrets::setHashIterationsForTests(0); }
    } restore;
    const QString stored = secrets::hashSecret(QStringLiteral("20110417"));
    EXPECT_FALSE(stored.contains(QStringLiteral("20110417")));
    EXPECT_NE(stored, secrets::hashSecret(QStringLiteral("20110417"))) << "each hash has its own salt";
    EXPECT_TRUE(secrets::matchesHash(QStringLiteral("20110417"), stored));
    for (const char *other : {"2011041", "201104170", " 20110417", "20110417 ", ""})
        EXPECT_FALSE(secrets::matchesHash(QString::fromLatin1(other), stored)) << other;

    const QString letters = secrets::hashSecret(QStringLiteral("Codigo"));
    EXPECT_FALSE(secrets::matchesHash(QStringLiteral("codigo"), letters));
    for (const char *notAHash : {"", "20110417", "pbkdf2-sha256$x$AAAA$AAAA", "md5$1$AAAA$AAAA",
                                 "pbkdf2-sha256$1000$!!$AAAA"})
        EXPECT_FALSE(secrets::matchesHash(QStringLiteral("20110417"), QString::fromLatin1(notAHash))) << notAHash;

    EXPECT_TRUE(stored.contains(QStringLiteral("$1000$")));
    secrets::setHashIterationsForTests(0);
    EXPECT_TRUE(secrets::matchesHash(QStringLiteral("20110417"), stored)) << "checked with the count it was made with";
}
