#pragma once

#include "platform/secrets/SecretStore.h"

// Secrets in the user's keyring (the desktop's secret service, the system's credential store).
// The keyring answers asynchronously; each call waits for it in a local event loop that takes no
// user input, for at most the time given. A keyring that is missing, refuses or does not answer
// in time is not asked again in this run: from then on secrets are kept for the session only.
namespace secrets {

class KeyringSecretStore final : public SecretStore
{
public:
    explicit KeyringSecretStore(const QString &service = QStringLiteral("Brevantix"), int timeoutMs = 5000);

    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &value) override;
    bool remove(const QString &key) override;
    // Whether the keyring answers: asked once when nothing else asked it yet this run, so that a
    // window says at once what becomes of a password; false from the keyring's first failure.
    bool persistent() const override;

    // The program was built with keyring support.
    static bool available();

private:
    QString m_service;
    int m_timeoutMs;
    mutable bool m_keyringUsable;
    mutable bool m_keyringAnswered = false;
    MemorySecretStore m_session;
};

} // namespace secrets
