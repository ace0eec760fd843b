#pragma once

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <string>

// The program started as a process of its own, in a home of the test's: its settings and data
// folders inside it, no display.

// The program this build made, or the one the environment names (a sanitizer build's).
inline QString programaExecutavel()
{
    const QString dado = qEnvironmentVariable("BREVANTIX_PROGRAMA");
    return dado.isEmpty() ? QStringLiteral(BREVANTIX_PROGRAMA) : dado;
}

// A file of what the build tells the desktop (the desktop entry, the MIME package, the manual page).
inline QString programaFicheiroDesktop(const QString &nome)
{
    const QString dado = qEnvironmentVariable("BREVANTIX_AMBIENTE");
    return QDir(dado.isEmpty() ? QStringLiteral(BREVANTIX_AMBIENTE) : dado).filePath(nome);
}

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

// Writes the user's settings file in casa as a user's earlier runs left it.
inline bool programaDefinicoes(const TempDir &casa, const QByteArray &ini)
{
    QDir().mkpath(casa.path(QStringLiteral("config/Brevantix")));
    QFile definicoes(casa.path(QStringLiteral("config/Brevantix/VidAdud.ini")));
    return definicoes.open(QIODevice::WriteOnly) && definicoes.write(ini) == ini.size();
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

// Starts the program with the arguments, asks it to end as soon as it listens for that, and
// answers whether it ended cleanly; saida gets what it wrote.
inline bool programaCorre(const QProcessEnvironment &ambiente, const QStringList &argumentos, std::string &saida)
{
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.setProcessChannelMode(QProcess::MergedChannels);
    programa.start(programaExecutavel(), argumentos);
    if (!programa.waitForStarted(30000)) {
        saida = programa.errorString().toStdString();
        return false;
    }
    for (int espera = 0; espera < 2400 && !programaAtendeFim(programa.processId()); ++espera)
        QThread::msleep(50);
    // Asked to end while it starts, the program closes every question of the start-up as Esc
    // closes it, and goes on to show what it opened before it ends.
    ::kill(pid_t(programa.processId()), SIGTERM);
    const bool terminou = programa.waitForFinished(240000);
    if (!terminou) {
        programa.kill();
        programa.waitForFinished(10000);
    }
    saida = programa.readAll().toStdString();
    return terminou && programa.exitStatus() == QProcess::NormalExit && programa.exitCode() == 0;
}
