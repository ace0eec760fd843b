/*
 * Gives the program one store, made on first use, and implements the one that holds secrets in
 * memory. Calls go through SecretStoreInFront, which passes them to the store behind it and
 * records the outcome in Kept. While a StoreHeldBack lives on the calling thread, read answers
 * from that record and turns to the store only for a key not yet in it; write and remove reach the
 * store either way.
 */
#include "platform/secrets/SecretStore.h"

#include "platform/secrets/KeyringSecretStore.h"

#include <QSet>

#include <mutex>

namespace secrets {

namespace {

// A count and not a flag, so that guards may nest: with two alive it is 2, and the end of the
// inner one leaves 1, still held back.
thread_local int secretsHeldBack = 0;

// The store the program asks, in front of the one it stands for: it keeps what that one last gave
// or was given for each key this run, for the moments that one may not be asked (StoreHeldBack).
class SecretStoreInFront final : public SecretStore
{
public:
    explicit SecretStoreInFront(std::unique_ptr<SecretStore> store) : m_store(std::move(store)) {}
    std::optional<QString> read(const QString &key) override
    {
        if (secretsHeldBack > 0)
            if (const std::optional<std::optional<QString>> held = m_kept.read(key))
                return *held;
        // The lock of Kept is not held during this call: a keyring waits in an event loop, and a
        // read made from inside it would otherwise block on the same mutex.
        std::optional<QString> value = m_store->read(key);
        m_kept.keep(key, value);
        return value;
    }
    bool write(const QString &key, const QString &value) override
    {
        const bool written = m_store->write(key, value);
        // After a failed write an older value may still stand, so the store is asked what it holds
        // now.
        m_kept.keep(key, written ? std::optional<QString>(value) : m_store->read(key));
        return written;
    }
    bool remove(const QString &key) override
    {
        m_kept.keep(key, std::nullopt);
        return m_store->remove(key);
    }
    bool persistent() const override { return m_store->persistent(); }

private:
    // What the store gave for each key, found or not, in memory as a session's store holds it.
    class Kept
    {
    public:
        std::optional<std::optional<QString>> read(const QString &key)
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            if (!m_asked.contains(key))
                return std::nullopt;
            // A key asked for but not found comes back as a filled outer optional around an empty
            // one, which the caller takes as an answer.
            return m_found.read(key);
        }
        void keep(const QString &key, const std::optional<QString> &value)
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_asked.insert(key);
            if (value)
                m_found.write(key, *value);
            else
                m_found.remove(key);
        }

    private:
        std::mutex m_lock;
        QSet<QString> m_asked;
        MemorySecretStore m_found;
    };

    std::unique_ptr<SecretStore> m_store;
    Kept m_kept;
};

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
        store = std::make_unique<SecretStoreInFront>(makeSystemSecretStore());
    return *store;
}

void setSecretStore(std::unique_ptr<SecretStore> store)
{
    // Destroys the store in place, so a reference taken earlier from secretStore() ends here;
    // after null, the next call there makes the system's store.
    secretStoreInstalled() = store ? std::make_unique<SecretStoreInFront>(std::move(store)) : nullptr;
}

StoreHeldBack::StoreHeldBack()
{
    ++secretsHeldBack;
}

StoreHeldBack::~StoreHeldBack()
{
    --secretsHeldBack;
}

std::unique_ptr<SecretStore> makeSystemSecretStore()
{
    if (KeyringSecretStore::available())
        return std::make_unique<KeyringSecretStore>();
    return std::make_unique<MemorySecretStore>();
}

} // namespace secrets
