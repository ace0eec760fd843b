/*
 * Turns a secret into one line of text that can be stored, and later checks a secret against such
 * a line. hashSecret draws a salt, derives a key and joins method, count, salt and key with '$';
 * matchesHash splits the line, derives again with the salt and count found there and compares the
 * keys. Both go through secretHashDerive, so a change to its result makes stored lines stop
 * matching.
 */
#include "platform/secrets/SecretHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace secrets {

namespace {

const QLatin1String secretHashMethod("pbkdf2-sha256");
// What a password hash should cost today; the hashes made before with fewer keep their own count.
constexpr int secretHashIterations = 600000;
int secretHashIterationsForTests = 0;
constexpr int secretHashSaltBytes = 16;
constexpr int secretHashKeyBytes = 32;

QByteArray secretHashDerive(const QString &secret, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret.toUtf8(), salt, iterations,
                                             secretHashKeyBytes);
}

// Compares every byte whatever the first difference, so that the time taken says nothing.
bool secretHashEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

int hashIterations()
{
    return secretHashIterationsForTests > 0 ? secretHashIterationsForTests : secretHashIterations;
}

void setHashIterationsForTests(int iterations)
{
    secretHashIterationsForTests = iterations > 0 ? iterations : 0;
}

QString hashSecret(const QString &secret)
{
    QByteArray salt(secretHashSaltBytes, Qt::Uninitialized);
    // fillRange counts 32-bit words, so the 16 bytes are 4 of them; a salt size that is not a
    // multiple of 4 would leave its last bytes uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), secretHashSaltBytes / 4);
    const int iterations = hashIterations();
    const QByteArray hash = secretHashDerive(secret, salt, iterations);
    return secretHashMethod + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool matchesHash(const QString &secret, const QString &stored)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != secretHashMethod)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // The time of a derivation grows with the count, so a damaged line must not ask for any
    // number; new hashes made with more than 10,000,000 would be refused here.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The salt may have any length but zero; the key must have the 32 bytes that secretHashDerive
    // gives.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != secretHashKeyBytes)
        return false;
    return secretHashEqual(secretHashDerive(secret, salt.decoded, iterations), hash.decoded);
}

} // namespace secrets
