#pragma once

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

// What the desktop's own tools make of a file's kind, with the program's MIME package (pacote, as
// the build writes it) as the only one the system holds: the package compiled into a database by
// update-mime-database, and the file typed as the file managers type it, by GIO (`gio info`).
// Empty when the tools are missing or fail; falha then says why.
class TipoDesktop
{
public:
    explicit TipoDesktop(const QString &pacote)
    {
        const QString mime = m_dados.path(QStringLiteral("mime"));
        QDir().mkpath(mime + QStringLiteral("/packages"));
        if (!QFile::copy(pacote, mime + QStringLiteral("/packages/brevantix.xml"))) {
            m_falha = QStringLiteral("no MIME package at ") + pacote;
            return;
        }
        QProcess base;
        base.start(QStringLiteral("update-mime-database"), {mime});
        if (!base.waitForFinished(30000) || base.exitCode() != 0)
            m_falha = QStringLiteral("update-mime-database (shared-mime-info) did not run: ") + base.errorString();
    }

    QString falha() const { return m_falha; }

    // The file's content type, as GIO gives it.
    QString tipo(const QString &ficheiro) const
    {
        if (!m_falha.isEmpty())
            return {};
        QProcess gio;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("XDG_DATA_DIRS"), m_dados.path());
        ambiente.insert(QStringLiteral("XDG_DATA_HOME"), m_dados.path(QStringLiteral("utilizador")));
        gio.setProcessEnvironment(ambiente);
        gio.start(QStringLiteral("gio"), {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"), ficheiro});
        if (!gio.waitForFinished(30000) || gio.exitCode() != 0)
            return {};
        const QString saida = QString::fromUtf8(gio.readAllStandardOutput());
        const qsizetype em = saida.indexOf(QStringLiteral("standard::content-type: "));
        return em < 0 ? QString() : saida.mid(em + 24).section(QLatin1Char('\n'), 0, 0).trimmed();
    }

private:
    TempDir m_dados;
    QString m_falha;
};
