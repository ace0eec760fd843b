#pragma once

#include "support/TestSupport.h"

#include <QFile>
#include <QProcessEnvironment>

#include <csignal>

// The program started as a process of its own, in a home of the test's: its settings and data
// folders inside it, no display.

// The environment of a user whose home is casa.
inline QProcessEnvironment programaAmbiente(const TempDir &casa)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.path(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), casa.path(QStringLiteral("dados")));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ambiente;
}

// Whether the process answers the system's request to end by now (its handler is in place).
inline bool programaAtendeFim(qint64 pid)
{
    QFile estado(QStringLiteral("/proc/%1/status").arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linha : estado.readAll().split('\n')) {
        if (linha.startsWith("SigCgt:"))
            return (linha.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}
