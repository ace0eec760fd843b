#pragma once

#include "platform/secrets/SecretMemory.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <optional>

// Where the program keeps passwords it must use again (mail and FTP accounts): never in the
// shared files, never in the settings file. The program asks secretStore() and does not care
// which store answers.
namespace secrets {

class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The secret kept under key, or nothing.
    virtual std::optional<QString> read(const QString &key) = 0;
    // Keeps value under key; false when it could not be kept.
    virtual bool write(const QString &key, const QString &value) = 0;
    // Forgets the key; true also when there was nothing to forget.
    virtual bool remove(const QString &key) = 0;
    // Whether what is written outlives this run of the program.
    virtual bool persistent() const = 0;
};

// Secrets held in memory for this run only: the store where there is no keyring, and in tests.
// What it holds is left out of a core file and overwritten when it goes, and the process holding
// it writes no core file at all.
class MemorySecretStore final : public SecretStore
{
public:
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &value) override;
    bool remove(const QString &key) override;
    bool persistent() const override { return false; }

private:
    std::map<QString, SecretBytes> m_secrets;
};

// The store the program uses: the system's (see makeSystemSecretStore) unless another was
// installed, as tests install a session store so that no test reaches a real keyring.
SecretStore &secretStore();
void setSecretStore(std::unique_ptr<SecretStore> store);

// While one lives on a thread, the store is not asked for what it gave or was given already this
// run: a read answers that, as the system's keyring answers through an event loop, which must not
// run at that moment (a grid painting its rows, which may read them from a server). A key never
// asked yet is asked as ever.
class StoreHeldBack
{
public:
    StoreHeldBack();
    ~StoreHeldBack();
    StoreHeldBack(const StoreHeldBack &) = delete;
    StoreHeldBack &operator=(const StoreHeldBack &) = delete;
};

// The store for this system: the keyring store where the program was built with keyring support,
// the session store otherwise.
std::unique_ptr<SecretStore> makeSystemSecretStore();

} // namespace secrets
