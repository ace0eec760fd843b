#pragma once

// The standard security handler in its AES-256 form (revision 6): a random file key encrypts
// every string and stream; /U and /O let a reader check a password, /UE and /OE give it the key.

#include <QByteArray>
#include <QString>

namespace pdf {

class StandardSecurity
{
public:
    // Permission bits outside those a reader knows are dropped. The passwords are not kept.
    StandardSecurity(qint32 permissions, const QString &ownerPassword, const QString &userPassword);

    // A fresh random IV, then the data in AES-256-CBC with PKCS#7 padding. Throws PdfError when
    // the cipher fails.
    QByteArray Encrypt(const QByteArray &data) const;
    // The key of every object: revision 6 has one key for the whole file.
    const QByteArray &ObjectKey() const { return m_fileKey; }
    // /P: the granted bits, every reserved bit set, as a signed 32-bit number.
    qint32 PermissionValue() const { return m_permissionValue; }
    // The encryption dictionary, "<<" to ">>".
    QByteArray Dictionary() const;

    // A password as the handler takes it: the UTF-8 of its NFKC form, at most 127 bytes.
    static QByteArray PreparePassword(const QString &password);
    // The hash of a password with its salt and, for the owner, the /U entry (ISO 32000-2).
    static QByteArray PasswordHash(const QByteArray &password, const QByteArray &salt, const QByteArray &userEntry);

private:
    QByteArray m_fileKey;
    qint32 m_permissionValue = 0;
    QByteArray m_owner;          // /O, 48 bytes
    QByteArray m_user;           // /U, 48 bytes
    QByteArray m_ownerKey;       // /OE, 32 bytes
    QByteArray m_userKey;        // /UE, 32 bytes
    QByteArray m_permissions;    // /Perms, 16 bytes
};

} // namespace pdf
