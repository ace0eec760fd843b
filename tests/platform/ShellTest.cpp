/*
 * Checks how the program ties into the desktop: registering file types, quoting a command line,
 * telling programs from documents, and giving print jobs their defaults. The registration tests
 * use one temporary folder as the user's data and a second as the system's, run registerFileTypes,
 * then compare the paths it returns with the files on disk. Those paths cover files removed as
 * well as files written, so an empty list means the run changed nothing. The document opener and
 * the print defaults are state kept between calls, so the tests that set them also reset them.
 */
#include "platform/shell/FileAssociations.h"
#include "platform/shell/PrintJobDefaults.h"
#include "platform/shell/Shell.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file, so tests that
// care about presence ask QFile::exists as well.
QString shellLe(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The folder must already exist, because QFile creates the file but not its parents. A failed
// ASSERT_TRUE leaves this helper and marks the test failed, but the calling test runs on.
void shellEscreve(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Two of the three types share the name brevantixicons, so they land in one package file. The last
// field says whether the program opens the type: true for .bvx, which gets a desktop entry, and
// false for the other two, which get none. The order here is the order of the paths the tests
// expect.
const QList<shell::FileType> shellTipos = {
    {QStringLiteral(".bvx"), QStringLiteral("brevantix"), QStringLiteral("ficheiro de orçamentos do Brevantix"),
     QStringLiteral("/opt/brevantix/bvx.png"), true},
    {QStringLiteral(".bdd"), QStringLiteral("brevantixicons"),
     QStringLiteral("ficheiro de base de dados do Brevantix"), QString(), false},
    {QStringLiteral(".psw"), QStringLiteral("brevantixicons"),
     QStringLiteral("ficheiro de base de dados do Brevantix"), QString(), false},
};

} // namespace

TEST(ShellFileAssociations, WritesAMimeTypePerExtensionAndADesktopEntryForTypesThatOpen)
{
    const DadosSistemaProprios sistema;
    TempDir data;
    const QStringList escritos = shell::registerFileTypes(shellTipos, QStringLiteral("/opt/brevantix/brevantix"), data.path());
    const QString pacoteBvx = data.path(QStringLiteral("mime/packages/brevantix-brevantix.xml"));
    const QString pacoteBdd = data.path(QStringLiteral("mime/packages/brevantix-brevantixicons.xml"));
    const QString entrada = data.path(QStringLiteral("applications/brevantix-brevantix.desktop"));
    // Three types give three paths, but not one each: .bvx yields its package and then its desktop
    // entry, while .bdd and .psw together yield a single package.
    EXPECT_EQ(escritos, (QStringList{pacoteBvx, entrada, pacoteBdd}));
    EXPECT_FALSE(QFile::exists(data.path(QStringLiteral("applications/brevantix-brevantixicons.desktop"))));

    const QString bvx = shellLe(pacoteBvx);
    // The type's name is built from the FileType's name and its extension without the dot:
    // brevantix and .bvx give application/x-brevantix-bvx.
    EXPECT_TRUE(bvx.contains(QStringLiteral("type=\"application/x-brevantix-bvx\"")));
    EXPECT_TRUE(bvx.contains(QStringLiteral("pattern=\"*.bvx\"")));
    EXPECT_TRUE(bvx.contains(QStringLiteral("ficheiro de orçamentos do Brevantix")));
    const QString bdd = shellLe(pacoteBdd);
    EXPECT_TRUE(bdd.contains(QStringLiteral("application/x-brevantixicons-bdd")));
    EXPECT_TRUE(bdd.contains(QStringLiteral("application/x-brevantixicons-psw")));

    const QString desktop = shellLe(entrada);
    // The newlines on both sides pin the whole line, so an extra argument or a second MIME type
    // would fail the match.
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nExec=\"/opt/brevantix/brevantix\" %f\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nMimeType=application/x-brevantix-bvx;\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nIcon=/opt/brevantix/bvx.png\n")));
}

TEST(ShellFileAssociations, WritesOnlyWhatIsMissing)
{
    const DadosSistemaProprios sistema;
    TempDir data;
    shell::registerFileTypes(shellTipos, QStringLiteral("/opt/brevantix/brevantix"), data.path());
    const QString entrada = data.path(QStringLiteral("applications/brevantix-brevantix.desktop"));
    shellEscreve(entrada, "[Desktop Entry]\nName=changed by the user\n");
    // The program's path differs from the first run's, yet nothing is rewritten: a file already
    // there is kept whatever it holds, including the user's own text.
    EXPECT_TRUE(shell::registerFileTypes(shellTipos, QStringLiteral("/elsewhere/brevantix"), data.path()).isEmpty());
    EXPECT_EQ(shellLe(entrada), QStringLiteral("[Desktop Entry]\nName=changed by the user\n"));
}

// A kind an earlier run sent to the program and this one does not: the entry that run wrote goes,
// one the user made for it stays.
TEST(ShellFileAssociations, AKindThatNoLongerOpensLosesTheEntryAnEarlierRunWrote)
{
    const DadosSistemaProprios sistema;
    TempDir data;
    const QString entrada = data.path(QStringLiteral("applications/brevantix-brevantixicons.desktop"));
    QDir().mkpath(data.path(QStringLiteral("applications")));
    // The one MIME type listed belongs to this entry's own name, which marks it as written by an
    // earlier run. The entry below adds text/plain, a type from outside the list, and so counts as
    // the user's.
    shellEscreve(entrada, "[Desktop Entry]\nType=Application\nExec=/opt/x %f\nMimeType=application/x-brevantixicons-bdd;\n");
    // The list is searched rather than compared whole, because this first run also writes the
    // missing packages. By the second run they exist, so the list there must be empty.
    EXPECT_TRUE(shell::registerFileTypes(shellTipos, QStringLiteral("/opt/brevantix/brevantix"), data.path()).contains(entrada));
    EXPECT_FALSE(QFile::exists(entrada));
    shellEscreve(entrada, "[Desktop Entry]\nType=Application\nExec=/opt/x %f\nMimeType=application/x-brevantixicons-bdd;text/plain;\n");
    EXPECT_TRUE(shell::registerFileTypes(shellTipos, QStringLiteral("/opt/brevantix/brevantix"), data.path()).isEmpty());
    EXPECT_TRUE(QFile::exists(entrada));
}

TEST(ShellFileAssociations, ExecLineQuotesTheProgramForTheDesktop)
{
    EXPECT_EQ(shell::desktopExecLine(QStringLiteral("/opt/my app/brevantix")),
              QStringLiteral("\"/opt/my app/brevantix\" %f"));
    // $ and " take a backslash, which the value's escaping doubles; % is doubled.
    EXPECT_EQ(shell::desktopExecLine(QStringLiteral("/opt/a$b\"c%d/x")),
              QStringLiteral("\"/opt/a\\\\$b\\\\\"c%%d/x\" %f"));
}

TEST(Shell, ProgramsAreNeverOpenedAsDocuments)
{
    TempDir dir;
    for (const char *nome : {"setup.exe", "instala.sh", "macro.vbs", "orcamento.bvx", "proposta.pdf"})
        shellEscreve(dir.path(QString::fromLatin1(nome)), "x");
    // With no extension to go by, this file has to be recognised by its ELF header. The literal is
    // split after \x7f because E is a hex digit and would otherwise be read as part of the escape.
    shellEscreve(dir.path(QStringLiteral("sem-extensao")), QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(120, '\0'));
    EXPECT_TRUE(shell::isProgram(dir.path(QStringLiteral("setup.exe"))));
    EXPECT_TRUE(shell::isProgram(dir.path(QStringLiteral("instala.sh"))));
    EXPECT_TRUE(shell::isProgram(dir.path(QStringLiteral("macro.vbs"))));
    EXPECT_TRUE(shell::isProgram(dir.path(QStringLiteral("sem-extensao"))));
    EXPECT_FALSE(shell::isProgram(dir.path(QStringLiteral("orcamento.bvx"))));
    EXPECT_FALSE(shell::isProgram(dir.path(QStringLiteral("proposta.pdf"))));

    // The test double stands where the desktop would: it sees only documents that passed.
    QStringList abertos;
    // The opener holds a reference to the local list, so it must be taken out before the test
    // ends. It answers true to everything, so a false from openDocument below comes from the
    // checks made before it.
    shell::setDocumentOpener([&abertos](const QString &path) {
        abertos << path;
        return true;
    });
    EXPECT_FALSE(shell::openDocument(dir.path(QStringLiteral("setup.exe"))));
    EXPECT_FALSE(shell::openDocument(dir.path(QStringLiteral("nao-existe.pdf"))));
    EXPECT_TRUE(shell::openDocument(dir.path(QStringLiteral("proposta.pdf"))));
    shell::setDocumentOpener({});
    EXPECT_EQ(abertos, QStringList{dir.path(QStringLiteral("proposta.pdf"))});
    // An existing path is not enough for openFolder: a file is refused. In the same way
    // openWebPage turns down a file URL.
    EXPECT_FALSE(shell::openFolder(dir.path(QStringLiteral("proposta.pdf"))));
    EXPECT_FALSE(shell::openWebPage(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(shell::currentUserName().isEmpty());
}

TEST(ShellPrintJobDefaults, AreAppliedToTheJobNotToThePrinter)
{
    // The defaults outlive a single call, so the test clears them first to start from a known
    // state and again at the end to leave none for later tests.
    shell::clearPrintJobDefaults();
    const QString impressora = QStringLiteral("Escritorio");
    EXPECT_TRUE(shell::setPrintJobDefault(impressora, shell::FieldOrientation, 2));
    EXPECT_TRUE(shell::setPrintJobDefault(impressora, shell::FieldPaperSize, 8));
    EXPECT_TRUE(shell::setPrintJobDefault(impressora, shell::FieldColor, 1));
    EXPECT_TRUE(shell::setPrintJobDefault(impressora, shell::FieldDuplex, 2));
    EXPECT_TRUE(shell::setPrintJobDefault(impressora, 16, 5)) << "an unknown flag changes nothing";
    // A refused value must not disturb the one already set: the 8 given above still makes the job
    // A3 below.
    EXPECT_FALSE(shell::setPrintJobDefault(impressora, shell::FieldPaperSize, 40000));

    QPrinter job;
    // PDF output lets the job be laid out on a machine with no printer installed.
    job.setOutputFormat(QPrinter::PdfFormat);
    shell::applyPrintJobDefaults(job, impressora);
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(job.pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(job.colorMode(), QPrinter::GrayScale);

    QPrinter outro;
    outro.setOutputFormat(QPrinter::PdfFormat);
    // Defaults are looked up by printer name, so a job for another name keeps QPrinter's own
    // portrait layout.
    shell::applyPrintJobDefaults(outro, QStringLiteral("Outra"));
    EXPECT_EQ(outro.pageLayout().orientation(), QPageLayout::Portrait);

    // Drops the A3 and landscape defaults, so that the size measured below comes from the width
    // and length alone.
    shell::clearPrintJobDefaults();
    shell::setPrintJobDefault(impressora, shell::FieldPaperWidth, 2000);
    shell::setPrintJobDefault(impressora, shell::FieldPaperLength, 3000);
    QPrinter medida;
    medida.setOutputFormat(QPrinter::PdfFormat);
    shell::applyPrintJobDefaults(medida, impressora);
    const QSizeF mm = medida.pageLayout().pageSize().size(QPageSize::Millimeter);
    // Width and length are given in tenths of a millimetre: 2000 becomes 200 mm and 3000 becomes
    // 300 mm. The tolerance leaves room for rounding to whole points, each about 0.35 mm.
    EXPECT_NEAR(mm.width(), 200.0, 0.5);
    EXPECT_NEAR(mm.height(), 300.0, 0.5);
    shell::clearPrintJobDefaults();

    EXPECT_FALSE(shell::printerExists(QStringLiteral("Impressora que não existe")));
}

// The package a system installs names every type, in each language, with the bytes a file of a
// kind starts with; where the system has it, a user's first start writes no copy of its own.
TEST(ShellFileAssociations, TheSystemsPackageNamesEveryTypeAndLeavesTheUsersCopyUnwritten)
{
    QList<shell::FileType> tipos = shellTipos;
    shell::FileType bc3{QStringLiteral(".bc3"), QStringLiteral("fiebdc"), QStringLiteral("FIEBDC-3 budget"), QString(), true};
    bc3.magic = "~V|";
    bc3.translations = {{QStringLiteral("pt"), QStringLiteral("orçamento FIEBDC-3")}};
    tipos.append(bc3);
    const QString pacote = QString::fromUtf8(shell::mimePackage(tipos, QStringLiteral("brevantix")));
    for (const char *tipo : {"application/x-brevantix-bvx", "application/x-brevantixicons-bdd", "application/x-brevantixicons-psw",
                             "application/x-fiebdc-bc3"})
        EXPECT_TRUE(pacote.contains(QStringLiteral("type=\"%1\"").arg(QString::fromLatin1(tipo)))) << tipo;
    EXPECT_TRUE(pacote.contains(QStringLiteral("<comment xml:lang=\"pt\">orçamento FIEBDC-3</comment>")));
    EXPECT_TRUE(pacote.contains(QStringLiteral("<match type=\"string\" offset=\"0\" value=\"~V|\"/>")));
    // One icon line for each type: the three shared ones and .bc3.
    EXPECT_EQ(pacote.count(QStringLiteral("<icon name=\"brevantix\"/>")), 4);

    const DadosSistemaProprios sistema;
    TempDir data;
    // The system folder starts without the package, so the true answer further down can come only
    // from the file written in between.
    EXPECT_FALSE(shell::systemHasMimePackage(QStringLiteral("brevantix")));
    QDir().mkpath(sistema.path(QStringLiteral("mime/packages")));
    shellEscreve(sistema.path(QStringLiteral("mime/packages/brevantix.xml")), pacote.toUtf8());
    EXPECT_TRUE(shell::systemHasMimePackage(QStringLiteral("brevantix")));
    EXPECT_TRUE(shell::registerFileTypes(tipos, QStringLiteral("/usr/bin/brevantix"), data.path()).isEmpty());
    // Even the empty folder must be absent: the check for the system's package has to come before
    // any folder is made.
    EXPECT_FALSE(QDir(data.path(QStringLiteral("mime"))).exists());
}

// A user who once ran a copy of the program from a folder of their own keeps the entries that run
// wrote; once the system's package holds the types, they would win over it and start that copy.
TEST(ShellFileAssociations, TheEntriesAnEarlierRunWroteGoOnceTheSystemHoldsTheTypes)
{
    const DadosSistemaProprios sistema;
    TempDir data;
    shell::registerFileTypes(shellTipos, QStringLiteral("/home/user/brevantix/brevantix"), data.path());
    const QString pacoteBvx = data.path(QStringLiteral("mime/packages/brevantix-brevantix.xml"));
    const QString pacoteBdd = data.path(QStringLiteral("mime/packages/brevantix-brevantixicons.xml"));
    const QString entrada = data.path(QStringLiteral("applications/brevantix-brevantix.desktop"));
    ASSERT_TRUE(QFile::exists(pacoteBvx) && QFile::exists(pacoteBdd) && QFile::exists(entrada));
    // What the user made or changed to name anything else is theirs, and stays.
    const QString propria = data.path(QStringLiteral("applications/brevantix-outro.desktop"));
    // Its MIME type is one of the program's own, as in the entries that are removed. What sets it
    // apart is the file name, which matches none of the registered names.
    shellEscreve(propria, "[Desktop Entry]\nType=Application\nExec=/opt/x %f\nMimeType=application/x-brevantix-bvx;\n");
    QDir().mkpath(sistema.path(QStringLiteral("mime/packages")));
    shellEscreve(sistema.path(QStringLiteral("mime/packages/brevantix.xml")), shell::mimePackage(shellTipos));

    const QStringList removidos = shell::registerFileTypes(shellTipos, QStringLiteral("/usr/bin/brevantix"), data.path());
    // The removed paths come back in the order in which the first run wrote them.
    EXPECT_EQ(removidos, (QStringList{pacoteBvx, entrada, pacoteBdd}));
    EXPECT_FALSE(QFile::exists(pacoteBvx));
    EXPECT_FALSE(QFile::exists(pacoteBdd));
    EXPECT_FALSE(QFile::exists(entrada));
    EXPECT_TRUE(QFile::exists(propria));

    // An entry the user changed to start something else is left where the system has the types.
    shellEscreve(entrada, "[Desktop Entry]\nType=Application\nExec=/opt/x %f\nMimeType=application/x-brevantix-bvx;text/plain;\n");
    EXPECT_TRUE(shell::registerFileTypes(shellTipos, QStringLiteral("/usr/bin/brevantix"), data.path()).isEmpty());
    EXPECT_TRUE(QFile::exists(entrada));
}
