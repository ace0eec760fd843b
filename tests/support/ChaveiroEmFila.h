#pragma once

// A keyring that answers as the system's does: each answer comes as an event of the program's
// thread, which waits for it in an event loop of its own, the user's input held back meanwhile,
// as the keyring's store waits for the system's service. What it keeps it keeps in memory.
// (Header only: the server benchmark's program keeps its passwords in one too.)

#include "platform/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

class ChaveiroEmFila final : public secrets::SecretStore
{
    // Asks pergunta of what it keeps, answered as an event waited for.
    template <typename Pergunta>
    auto responde(Pergunta pergunta)
    {
        // Only the program's thread asks the keyring; another, which has no loop of its own to
        // wait in, is answered at once.
        if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
            return pergunta();
        ++m_respostas;
        QEventLoop ciclo;
        decltype(pergunta()) resposta{};
        QMetaObject::invokeMethod(
            &ciclo,
            [&] {
                resposta = pergunta();
                ciclo.quit();
            },
            Qt::QueuedConnection);
        ciclo.exec(QEventLoop::ExcludeUserInputEvents);
        return resposta;
    }

public:
    std::optional<QString> read(const QString &key) override
    {
        return responde([&] { return m_guardados.read(key); });
    }
    bool write(const QString &key, const QString &value) override
    {
        return responde([&] { return m_guardados.write(key, value); });
    }
    bool remove(const QString &key) override
    {
        return responde([&] { return m_guardados.remove(key); });
    }
    bool persistent() const override { return true; }

    // The answers it gave, each waited for in a loop of its own.
    int respostas() const { return m_respostas; }

private:
    secrets::MemorySecretStore m_guardados;
    int m_respostas = 0;
};
