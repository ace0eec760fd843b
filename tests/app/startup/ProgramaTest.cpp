#include "app/startup/ProgramaProcesso.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

// A first start and a second one in the same data folder, each ended as the system ends a
// program: the firm's rights are read and every database is closed before its layer goes.
TEST(ProgramaTest, StartsAndEndsTwiceInOneDataFolderWithTheExampleFirm)
{
    TempDir casa;
    QProcessEnvironment ambiente = programaAmbiente(casa);
    const QString empresa = casa.path(QStringLiteral("dados/Brevantix/Empresa Exemplo/Controlo/carvelo.configur"));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QProcess programa;
        programa.setProcessEnvironment(ambiente);
        programa.setProcessChannelMode(QProcess::MergedChannels);
        programa.start(programaExecutavel(), {});
        ASSERT_TRUE(programa.waitForStarted(30000)) << programa.errorString().toStdString();
        for (int espera = 0; espera < 1200 && !programaAtendeFim(programa.processId()); ++espera)
            QThread::msleep(50);
        ASSERT_TRUE(programaAtendeFim(programa.processId()));
        ::kill(pid_t(programa.processId()), SIGTERM);
        const bool terminou = programa.waitForFinished(120000);
        const std::string saida = programa.readAll().toStdString();
        ASSERT_TRUE(terminou) << saida;
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << saida;
        EXPECT_EQ(programa.exitCode(), 0) << saida;
        EXPECT_TRUE(QFile::exists(empresa)) << "the example firm is made at the first start";
    }
}

// A first start whose data folder cannot be made (a file stands where it should be) says so, and
// the system's request to end still ends it while it asks: the question closes as Esc closes it,
// and so does every one the start-up asks after it.
TEST(ProgramaTest, AFirstStartWithoutItsDataFolderEndsCleanlyWhenTheSystemAsksWhileItAsks)
{
    TempDir casa;
    QDir().mkpath(casa.path(QStringLiteral("dados")));
    QFile ocupada(casa.path(QStringLiteral("dados/Brevantix")));
    ASSERT_TRUE(ocupada.open(QIODevice::WriteOnly));
    ocupada.write("not a folder");
    ocupada.close();
    QProcessEnvironment ambiente = programaAmbiente(casa);
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.setProcessChannelMode(QProcess::MergedChannels);
    programa.start(programaExecutavel(), {});
    ASSERT_TRUE(programa.waitForStarted(30000)) << programa.errorString().toStdString();
    QByteArray saida;
    // The start-up has found it cannot make the folder: what it shows next is a question.
    for (int espera = 0; espera < 1200 && !saida.contains("could not be made"); ++espera) {
        programa.waitForReadyRead(50);
        saida += programa.readAll();
    }
    ASSERT_TRUE(saida.contains("could not be made")) << saida.toStdString();
    ASSERT_TRUE(programaAtendeFim(programa.processId()));
    QThread::msleep(1000);
    ::kill(pid_t(programa.processId()), SIGTERM);
    const bool terminou = programa.waitForFinished(60000);
    saida += programa.readAll();
    if (!terminou) {
        programa.kill();
        programa.waitForFinished(10000);
    }
    ASSERT_TRUE(terminou) << "still running, asking, after the request to end:\n" << saida.toStdString();
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(programa.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(QFileInfo(casa.path(QStringLiteral("dados/Brevantix"))).isFile()) << "the file in the way is left alone";
}
