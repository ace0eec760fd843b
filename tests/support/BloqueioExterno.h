#pragma once

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// Another program in the middle of writing a database file: it holds the file's exclusive lock
// from its construction until it goes, as a workstation saving to a shared folder does (or, begun
// with "BEGIN IMMEDIATE", the lock of a write under way, which still lets others read). The
// program is the system's own Python with its SQLite module, nothing of ours.
class BloqueioExterno
{
public:
    explicit BloqueioExterno(const QString &caminho, const char *inicio = "BEGIN EXCLUSIVE")
    {
        m_processo.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral("import sqlite3, sys\n"
                                         "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                         "c.execute(sys.argv[2])\n"
                                         "print('held', flush=True)\n"
                                         "sys.stdin.read()\n"
                                         "c.execute('ROLLBACK')\n"),
                          caminho, QString::fromLatin1(inicio)});
        m_segura = m_processo.waitForStarted() && m_processo.waitForReadyRead(10000)
                   && m_processo.readAllStandardOutput().startsWith("held");
        EXPECT_TRUE(m_segura) << "the other program could not lock " << caminho.toStdString();
    }
    ~BloqueioExterno()
    {
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
        m_processo.waitForFinished();
    }
    BloqueioExterno(const BloqueioExterno &) = delete;
    BloqueioExterno &operator=(const BloqueioExterno &) = delete;

    bool segura() const { return m_segura; }

private:
    QProcess m_processo;
    bool m_segura = false;
};
