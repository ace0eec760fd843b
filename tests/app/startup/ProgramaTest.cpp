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

// A copy of the program run once from a folder of its own wrote the user's own entries for its
// file kinds; once the package holds them for the whole system, the program's start takes the
// user's away, so that a double-click no longer runs that copy.
TEST(ProgramaTest, TheStartWithThePackagesTypesTakesAwayTheEntriesAnEarlierCopyWrote)
{
    TempDir casa, sistema;
    QProcessEnvironment ambiente = programaAmbiente(casa);
    ambiente.insert(QStringLiteral("XDG_DATA_DIRS"), sistema.path());
    const QDir dados(casa.path(QStringLiteral("dados")));
    const auto doPrograma = [&dados] {
        return (QDir(dados.filePath(QStringLiteral("mime/packages"))).entryList({QStringLiteral("brevantix-*.xml")}, QDir::Files)
                + QDir(dados.filePath(QStringLiteral("applications"))).entryList({QStringLiteral("brevantix-*.desktop")}, QDir::Files))
            .join(QLatin1Char(' '))
            .toStdString();
    };
    std::string saida;
    ASSERT_TRUE(programaCorre(ambiente, {}, saida)) << saida;
    ASSERT_FALSE(doPrograma().empty()) << "the copy run without the package writes the user's entries";

    QDir().mkpath(sistema.path(QStringLiteral("mime/packages")));
    ASSERT_TRUE(QFile::copy(programaFicheiroDesktop(QStringLiteral("brevantix.xml")),
                            sistema.path(QStringLiteral("mime/packages/brevantix.xml"))));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(programaCorre(ambiente, {}, saida)) << saida;
        EXPECT_EQ(doPrograma(), "") << saida;
    }
}
