#include "platform/secrets/KeyringSecretStore.h"
#include "platform/secrets/SecretHash.h"
#include "platform/secrets/SecretStore.h"

#include <QUuid>

#include <gtest/gtest.h>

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
