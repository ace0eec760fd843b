#include "platform/secrets/SecretStore.h"

#include "platform/secrets/KeyringSecretStore.h"

namespace secrets {

namespace {

std::unique_ptr<SecretStore> &secretStoreInstalled()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

} // namespace

std::optional<QString> MemorySecretStore::read(const QString &key)
{
    const auto found = m_secrets.find(key);
    if (found == m_secrets.end())
        return std::nullopt;
    const SecretBytes &kept = found->second;
    return QString(reinterpret_cast<const QChar *>(kept.data()), kept.size() / qsizetype(sizeof(QChar)));
}

bool MemorySecretStore::write(const QString &key, const QString &value)
{
    holdPasswords();
    m_secrets.insert_or_assign(key, SecretBytes(QByteArrayView(reinterpret_cast<const char *>(value.constData()),
                                                               value.size() * qsizetype(sizeof(QChar)))));
    return true;
}

bool MemorySecretStore::remove(const QString &key)
{
    m_secrets.erase(key);
    return true;
}

SecretStore &secretStore()
{
    std::unique_ptr<SecretStore> &store = secretStoreInstalled();
    if (!store)
        store = makeSystemSecretStore();
    return *store;
}

void setSecretStore(std::unique_ptr<SecretStore> store)
{
    secretStoreInstalled() = std::move(store);
}

std::unique_ptr<SecretStore> makeSystemSecretStore()
{
    if (KeyringSecretStore::available())
        return std::make_unique<KeyringSecretStore>();
    return std::make_unique<MemorySecretStore>();
}

} // namespace secrets
