/*
 * Keeps secrets in the system keyring and falls back to a session store when the keyring fails.
 * Each operation starts an asynchronous keychain job and waits for it in a nested event loop, so
 * the caller sees a plain blocking call. The first failure clears m_keyringUsable, after which
 * reads, writes and removals use m_session without another wait. Without keychain support in the
 * build, m_session serves them all.
 */
#include "platform/secrets/KeyringSecretStore.h"

#ifdef BREVANTIX_HAVE_QTKEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace secrets {

#ifdef BREVANTIX_HAVE_QTKEYCHAIN

namespace {

// NotFound still means that a working keyring answered; Unavailable covers an error, a timeout and
// a job destroyed during the wait.
enum class KeyringOutcome { Done, NotFound, Unavailable };

// Starts the job and waits for it; the job is released however the wait ends. collect reads the
// answer of a finished job before it goes.
template <typename Collect>
KeyringOutcome keyringRun(QKeychain::Job *job, int timeoutMs, Collect collect)
{
    // The wait runs other events, which may destroy the job; the guard then turns null and the job
    // is not touched again.
    QPointer<QKeychain::Job> guard(job);
    job->setAutoDelete(false);
    // Without a keyring the job must fail instead of storing the secret unencrypted.
    job->setInsecureFallback(false);
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish within start(), and a quit() before exec() has no effect: waiting then
    // would last until the timeout.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!guard)
        return KeyringOutcome::Unavailable;
    // The finished handler captures locals of this call, so it is cut off before they go; from
    // then on the job deletes itself.
    if (!finished) {
        // A keyring that does not answer: the job goes when it ends, if ever.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        job->setAutoDelete(true);
        qWarning("The keyring did not answer; secrets are kept for this session only");
        return KeyringOutcome::Unavailable;
    }
    KeyringOutcome outcome = KeyringOutcome::Done;
    switch (job->error()) {
    case QKeychain::NoError:
        collect(*job);
        break;
    case QKeychain::EntryNotFound:
        outcome = KeyringOutcome::NotFound;
        break;
    default:
        // The keyring's own words name the service, never the secret.
        qWarning("The keyring is not available (%s); secrets are kept for this session only",
                 qPrintable(job->errorString()));
        outcome = KeyringOutcome::Unavailable;
        break;
    }
    job->deleteLater();
    return outcome;
}

} // namespace

KeyringSecretStore::KeyringSecretStore(const QString &service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
    , m_keyringUsable(true)
{
}

std::optional<QString> KeyringSecretStore::read(const QString &key)
{
    if (m_keyringUsable) {
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(key);
        QString value;
        switch (keyringRun(job, m_timeoutMs, [&](QKeychain::Job &done) {
            value = static_cast<QKeychain::ReadPasswordJob &>(done).textData();
        })) {
        case KeyringOutcome::Done:
            m_keyringAnswered = true;
            holdPasswords();
            return value;
        case KeyringOutcome::NotFound:
            m_keyringAnswered = true;
            break;
        case KeyringOutcome::Unavailable:
            m_keyringUsable = false;
            break;
        }
    }
    // A missing entry and a failure both go on to the session store, but only a failure stops
    // later calls from asking the keyring.
    return m_session.read(key);
}

bool KeyringSecretStore::write(const QString &key, const QString &value)
{
    holdPasswords();
    if (m_keyringUsable) {
        auto *job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(key);
        job->setTextData(value);
        if (keyringRun(job, m_timeoutMs, [](QKeychain::Job &) {}) == KeyringOutcome::Done) {
            m_keyringAnswered = true;
            // The keyring now has the newest value, so an older session copy must not be found
            // later.
            m_session.remove(key);
            return true;
        }
        m_keyringUsable = false;
    }
    return m_session.write(key, value);
}

bool KeyringSecretStore::remove(const QString &key)
{
    // The session copy goes first, whatever the keyring then answers.
    m_session.remove(key);
    if (!m_keyringUsable)
        return true;
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    switch (keyringRun(job, m_timeoutMs, [](QKeychain::Job &) {})) {
    case KeyringOutcome::Done:
    case KeyringOutcome::NotFound:
        m_keyringAnswered = true;
        return true;
    case KeyringOutcome::Unavailable:
        m_keyringUsable = false;
        break;
    }
    return true;
}

bool KeyringSecretStore::persistent() const
{
    // Asked at most once, as either result settles one of the two flags. That first call may wait
    // up to m_timeoutMs; after it, or after a read or write that got an answer, the flags alone
    // decide.
    if (m_keyringUsable && !m_keyringAnswered) {
        // A key nobody keeps: found or not, the keyring answered.
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(QStringLiteral("brevantix-keyring-check"));
        if (keyringRun(job, m_timeoutMs, [](QKeychain::Job &) {}) == KeyringOutcome::Unavailable)
            m_keyringUsable = false;
        else
            m_keyringAnswered = true;
    }
    return m_keyringUsable;
}

bool KeyringSecretStore::available()
{
    return true;
}

#else

// Built without keyring support: every secret is kept for the session only.
KeyringSecretStore::KeyringSecretStore(const QString &service, int timeoutMs)
    : m_service(service)
    , m_timeoutMs(timeoutMs)
    , m_keyringUsable(false)
{
}

std::optional<QString> KeyringSecretStore::read(const QString &key)
{
    return m_session.read(key);
}

bool KeyringSecretStore::write(const QString &key, const QString &value)
{
    return m_session.write(key, value);
}

bool KeyringSecretStore::remove(const QString &key)
{
    return m_session.remove(key);
}

bool KeyringSecretStore::persistent() const
{
    return false;
}

bool KeyringSecretStore::available()
{
    return false;
}

#endif

} // namespace secrets
