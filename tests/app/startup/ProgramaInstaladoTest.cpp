#include "app/startup/FicheirosPrograma.h"
#include "app/startup/ProgramaProcesso.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

// The program as its package installs it, run from the installed folder with no checkout or build
// folder beside it (scripts/check-install names it): it starts in each of the four languages,
// makes the example where a user's data lives and writes nothing of the desktop's own, which the
// package installed for the whole system.

namespace {

// Every file under folder with its size and time of change.
QStringList instaladoFicheiros(const QString &folder)
{
    QStringList lista;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        lista << QStringLiteral("%1 %2 %3").arg(f.filePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    }
    lista.sort();
    return lista;
}

} // namespace

TEST(ProgramaInstalado, StartsInEachLanguageFromItsInstalledFolderAndLeavesTheDesktopsFilesToThePackage)
{
    const QString programa = qEnvironmentVariable("BREVANTIX_PROGRAMA_INSTALADO");
    if (programa.isEmpty())
        GTEST_SKIP() << "no installed program named (scripts/check-install runs this test)";
    ASSERT_TRUE(QFileInfo(programa).isExecutable()) << programa.toStdString();
    // The installed folder (the prefix above bin) is the package's: the program writes nothing there.
    const QString prefixo = QFileInfo(QFileInfo(programa).absolutePath()).absolutePath();
    const QStringList instalados = instaladoFicheiros(prefixo);
    for (int idioma = 1; idioma <= 4; ++idioma) {
        SCOPED_TRACE(idioma);
        TempDir casa;
        ASSERT_TRUE(programaDefinicoes(casa, QStringLiteral("[Settings]\nLinguagem=%1\n").arg(idioma).toUtf8()));
        const QProcessEnvironment ambiente = programaAmbiente(casa);
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(casa.path());
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(programa, {});
        ASSERT_TRUE(processo.waitForStarted(30000)) << processo.errorString().toStdString();
        for (int espera = 0; espera < 1200 && !programaAtendeFim(processo.processId()); ++espera)
            QThread::msleep(50);
        ASSERT_TRUE(programaAtendeFim(processo.processId()));
        ::kill(pid_t(processo.processId()), SIGTERM);
        const bool terminou = processo.waitForFinished(120000);
        const std::string saida = processo.readAll().toStdString();
        ASSERT_TRUE(terminou) << saida;
        EXPECT_EQ(processo.exitCode(), 0) << saida;
        const QString orcamento = casa.path(QStringLiteral("dados/Brevantix/") + FicheirosPrograma::NomeOrcamentoExemplo(float(idioma)));
        EXPECT_TRUE(QFileInfo(orcamento).isFile()) << orcamento.toStdString() << "\n" << saida;
        EXPECT_FALSE(QFileInfo::exists(casa.path(QStringLiteral("dados/mime")))) << saida;
        EXPECT_FALSE(QFileInfo::exists(casa.path(QStringLiteral("dados/applications")))) << saida;
        EXPECT_FALSE(QFileInfo::exists(casa.path(QStringLiteral("dados/Brevantix/brevantix.png")))) << saida;
    }
    EXPECT_EQ(instaladoFicheiros(prefixo), instalados);
}

// From the installed folder, in each language, the example budget opens, its articles' listing
// prints to a PDF in that language, and the help opens over the language's document.
TEST(ProgramaInstalado, OpensTheExamplePrintsAPdfAndShowsItsHelpInEachLanguage)
{
    const QString programa = qEnvironmentVariable("BREVANTIX_PROGRAMA_INSTALADO");
    if (programa.isEmpty())
        GTEST_SKIP() << "no installed program named (scripts/check-install runs this test)";
    TempDir casa;
    // The user's own settings, in English, and data folder stay as they were after the check's
    // four languages, and nothing it printed is handed to the desktop's viewer.
    ASSERT_TRUE(programaDefinicoes(casa, "[Settings]\nLinguagem=2\n"));
    QDir().mkpath(casa.path(QStringLiteral("dados")));
    const QStringList doUtilizador = instaladoFicheiros(casa.path(QStringLiteral("config")))
                                     + instaladoFicheiros(casa.path(QStringLiteral("dados")));
    const QProcessEnvironment ambiente = programaAmbiente(casa);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(casa.path());
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, {QStringLiteral("--verificar-instalacao"), casa.path(QStringLiteral("pdf"))});
    ASSERT_TRUE(processo.waitForFinished(180000));
    const std::string saida = processo.readAll().toStdString();
    EXPECT_EQ(processo.exitCode(), 0) << saida;
    EXPECT_EQ(instaladoFicheiros(casa.path(QStringLiteral("config"))) + instaladoFicheiros(casa.path(QStringLiteral("dados"))),
              doUtilizador);
    // What the platform says when it is asked to hand a document to the desktop.
    EXPECT_EQ(saida.find("openDocument"), std::string::npos) << saida;
    QStringList textos;
    for (const char *idioma : {"pt", "en", "es", "fr"}) {
        SCOPED_TRACE(idioma);
        QProcess leitor;
        leitor.start(QStringLiteral("pdftotext"),
                     {casa.path(QStringLiteral("pdf/%1.pdf").arg(QString::fromLatin1(idioma))), QStringLiteral("-")});
        ASSERT_TRUE(leitor.waitForFinished(60000));
        const QString texto = QString::fromUtf8(leitor.readAllStandardOutput());
        EXPECT_TRUE(texto.contains(QStringLiteral("Moradia unifamiliar"))) << texto.toStdString();
        EXPECT_FALSE(textos.contains(texto)) << "each language prints its own headings";
        textos << texto;
    }
}
