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
    const auto found = m_secrets.constFind(key);
    if (found == m_secrets.constEnd())
        return std::nullopt;
    return *found;
}

bool MemorySecretStore::write(const QString &key, const QString &value)
{
    m_secrets.insert(key, value);
    return true;
}

bool MemorySecretStore::remove(const QString &key)
{
    m_secrets.remove(key);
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
