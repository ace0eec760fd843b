/*
 * Encrypts a PDF under passwords with the standard security handler, revision 6. The constructor
 * draws a random 32-byte file key and wraps it twice, under a key hashed from the user password
 * and under one from the owner password, so either opens the document. Encrypt then uses that file
 * key for the data, while Dictionary publishes the salted hashes, wrapped keys and permissions a
 * reader needs to recover it.
 */
#include "pdf/filters/PdfSeguranca.h"

#include "common/Linguagens2.h"
#include "pdf/filters/PdfAes.h"
#include "pdf/writer/clsPDFCreator.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace pdf {

namespace {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// Passwords leave memory as soon as their hashes are made.
void wipe(QByteArray &secret)
{
    secret.fill('\0');
    secret.clear();
}

} // namespace

QByteArray StandardSecurity::PreparePassword(const QString &password)
{
    return password.normalized(QString::NormalizationForm_KC).toUtf8().left(127);
}

// The rounds feed on each other: k supplies the AES key (first 16 bytes) and IV (next 16), and the
// ciphertext picks the hash that makes the next k. userEntry is empty for user hashes and the
// 48-byte m_user for owner hashes.
QByteArray StandardSecurity::PasswordHash(const QByteArray &password, const QByteArray &salt,
                                          const QByteArray &userEntry)
{
    QByteArray k = QCryptographicHash::hash(QByteArray(password + salt + userEntry), QCryptographicHash::Sha256);
    for (int round = 1;; ++round) {
        const QByteArray once = password + k + userEntry;
        QByteArray k1;
        // Sixty-four copies make the length a multiple of the 16-byte AES block, whatever the
        // password's length.
        k1.reserve(once.size() * 64);
        for (int i = 0; i < 64; ++i)
            k1 += once;
        const QByteArray e = aes::EncryptCbc(k.left(16), k.mid(16, 16), k1, false);
        // 256 leaves remainder 1 on division by 3, so the byte sum has the same remainder as the
        // 16 bytes read as one big number.
        int sum = 0;
        for (int i = 0; i < 16; ++i)
            sum += uchar(e[i]);
        static constexpr QCryptographicHash::Algorithm hashes[] = {
            QCryptographicHash::Sha256, QCryptographicHash::Sha384, QCryptographicHash::Sha512};
        k = QCryptographicHash::hash(e, hashes[sum % 3]);
        // At least 64 rounds run; round 64 ends the loop if the last byte is at most 32, and round
        // 287 ends it for any byte.
        if (round >= 64 && uchar(e[e.size() - 1]) <= round - 32)
            break;
    }
    return k.left(32);
}

StandardSecurity::StandardSecurity(qint32 permissions, const QString &ownerPassword, const QString &userPassword)
    : m_fileKey(randomBytes(32))
{
    // Bits 3..6 and 9..12 grant rights; the others are reserved and must be set.
    m_permissionValue = qint32((quint32(permissions) & 0xF3Cu) - 3904u);

    QByteArray user = PreparePassword(userPassword);
    qsizetype from = 0, to = ownerPassword.size();
    while (from < to && ownerPassword[from] == QLatin1Char(' '))
        ++from;
    while (to > from && ownerPassword[to - 1] == QLatin1Char(' '))
        --to;
    // An owner password that is empty or only spaces falls back to the user password.
    QByteArray owner = from == to ? user : PreparePassword(ownerPassword.mid(from, to - from));

    const QByteArray userSalts = randomBytes(16);
    // Layout is 32 bytes of hash, 8 of validation salt, 8 of key salt. m_user must be complete
    // before the owner hashes, which take it in.
    m_user = PasswordHash(user, userSalts.left(8), QByteArray()) + userSalts;
    m_userKey = aes::EncryptCbc(PasswordHash(user, userSalts.mid(8), QByteArray()), QByteArray(16, '\0'),
                                m_fileKey, false);
    const QByteArray ownerSalts = randomBytes(16);
    m_owner = PasswordHash(owner, ownerSalts.left(8), m_user) + ownerSalts;
    m_ownerKey = aes::EncryptCbc(PasswordHash(owner, ownerSalts.mid(8), m_user), QByteArray(16, '\0'),
                                 m_fileKey, false);
    wipe(user);
    wipe(owner);

    QByteArray perms(16, '\xFF');
    for (int i = 0; i < 4; ++i)
        perms[i] = char((quint32(m_permissionValue) >> (8 * i)) & 0xFF);
    // The T must agree with /EncryptMetadata true in Dictionary.
    perms.replace(8, 4, "Tadb");
    perms.replace(12, 4, randomBytes(4));
    m_permissions = aes::EncryptBlock(m_fileKey, perms);
}

QByteArray StandardSecurity::Encrypt(const QByteArray &data) const
{
    // A fresh IV per call leads the result, since decryption needs it.
    const QByteArray iv = randomBytes(16);
    try {
        return iv + aes::EncryptCbc(m_fileKey, iv, data, true);
    } catch (const std::runtime_error &) {
        // Nothing may go out in the clear: the document fails as a failed write would.
        throw PdfError(CantWriteFile, Linguagens2::Traduz(5712));
    }
}

QByteArray StandardSecurity::Dictionary() const
{
    const auto hex = [](const QByteArray &bytes) -> QByteArray { return '<' + bytes.toHex().toUpper() + '>'; };
    return "<< /Filter /Standard /V 5 /R 6 /Length 256\r"
           "/CF << /StdCF << /AuthEvent /DocOpen /CFM /AESV3 /Length 32 >> >> /StmF /StdCF /StrF /StdCF\r"
           "/O " + hex(m_owner) + "\r/U " + hex(m_user) + "\r/OE " + hex(m_ownerKey) + "\r/UE " + hex(m_userKey)
           + "\r/P " + QByteArray::number(m_permissionValue) + " /Perms " + hex(m_permissions)
           + " /EncryptMetadata true >>";
}

} // namespace pdf
