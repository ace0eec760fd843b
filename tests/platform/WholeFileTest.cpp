#include "platform/fs/StagingFolder.h"
#include "platform/fs/WholeFile.h"
#include "platform/office/OfficeFile.h"
#include "platform/office/ProjectPlan.h"
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"
#include "platform/settings/Settings.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A failure the path did not give as the writer's: the test tells it from the writer's own.
fs::WriteResult falhaSemRazao()
{
    fs::WriteResult r;
    r.reason = fs::WriteReason::Other;
    r.error = -1;
    return r;
}

QByteArray leFicheiro(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void poeFicheiro(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Each path the program writes a file by: what it writes over the file at caminho (which the
// test fills first), and whether its failure came back as the writer gave it.
struct CaminhoEscrita
{
    const char *nome;
    QString ficheiro; // the file's name in the test's folder
    bool guardaBak;
    // Writes; the writer's result, or a result with the reason only where the path gives only that.
    std::function<fs::WriteResult(const QString &caminho)> escreve;
};

QByteArray conteudoGrande()
{
    QByteArray b;
    for (int i = 0; i < 20000; ++i)
        b += "linha " + QByteArray::number(i) + '\n';
    return b; // some 200 KB: several blocks before the flush
}

std::vector<CaminhoEscrita> caminhos()
{
    return {
        {"small bytes", QStringLiteral("texto.txt"), false,
         [](const QString &c) { return fs::writeWhole(c, QByteArrayLiteral("novo conteúdo")); }},
        {"large stream with its .bak", QStringLiteral("plano.xml"), true,
         [](const QString &c) {
             fs::WriteResult r;
             office::saveFileWhole(c, [](QIODevice &saida) {
                 const QByteArray grande = conteudoGrande();
                 for (qsizetype i = 0; i < grande.size(); i += 4096)
                     if (saida.write(grande.mid(i, 4096)) < 0)
                         return false;
                 return true;
             }, nullptr, office::Previous::KeepAsBak, &r);
             return r;
         }},
        {"small bytes with its .bak", QStringLiteral("tarefa.docx"), true,
         [](const QString &c) {
             fs::WriteResult r;
             office::saveFileWhole(c, QByteArrayLiteral("outro texto"), nullptr, office::Previous::KeepAsBak, &r);
             return r;
         }},
        {"a task's text of some 15 KB", QStringLiteral("tarefa.docx"), false,
         [](const QString &c) {
             office::WordDocument texto;
             texto.typeTextAtTop(QString(15000, QLatin1Char('b')));
             fs::WriteResult r;
             texto.save(c, &r);
             return r;
         }},
        {"a plan with its .bak", QStringLiteral("obra.xml"), true,
         [](const QString &c) {
             office::ProjectPlan plano;
             plano.createNew();
             plano.saveAs(c);
             return plano.lastSaveWrite();
         }},
        {"copy", QStringLiteral("copia.pdf"), false,
         [](const QString &c) { return fs::copyWhole(QFileInfo(c).dir().filePath(QStringLiteral("fonte.bin")), c); }},
        {"settings", QStringLiteral("Brevantix.ini"), false,
         [](const QString &c) {
             settings::setConfigFolder(QFileInfo(c).absolutePath());
             const bool gravado = settings::SaveSetting(QStringLiteral("Brevantix"), QStringLiteral("Janela"), QStringLiteral("Largura"), QStringLiteral("1234"));
             const std::vector<fs::WriteResult> falhas = settings::takeUnwrittenFiles();
             if (gravado != falhas.empty())
                 return falhaSemRazao();
             return falhas.empty() ? fs::WriteResult{} : falhas.front();
         }},
        {"workbook", QStringLiteral("lista.xlsx"), false,
         [](const QString &c) {
             office::WorkbookWriter w;
             w.setText(1, 1, QStringLiteral("Betão"));
             try {
                 w.save(c);
             } catch (const office::WorkbookError &e) {
                 return e.written().reason == fs::WriteReason::None ? falhaSemRazao()
                                                                    : e.written();
             }
             return fs::WriteResult{};
         }},
    };
}

// A step failed the way the system fails it.
struct FalhaPasso
{
    const char *nome;
    std::function<fs::WriteFault(fs::WriteStep, int &chamadas)> falha;
    fs::WriteReason razao;
};

std::vector<FalhaPasso> falhas()
{
    using fs::WriteStep;
    const auto escrita = [](WriteStep p) { return p == WriteStep::Write || p == WriteStep::Flush; };
    return {
        {"no room from the first byte",
         [escrita](WriteStep p, int &) { return escrita(p) ? fs::WriteFault{ENOSPC} : fs::WriteFault{}; }, fs::WriteReason::NoRoom},
        {"a short write, then no room",
         [escrita](WriteStep p, int &n) {
             if (!escrita(p))
                 return fs::WriteFault{};
             return n++ == 0 ? fs::WriteFault{0, 3} : fs::WriteFault{EFBIG};
         },
         fs::WriteReason::NoRoom},
        {"a quota at the flush", [](WriteStep p, int &) { return p == WriteStep::Flush ? fs::WriteFault{EDQUOT} : fs::WriteFault{}; },
         fs::WriteReason::NoRoom},
        {"an error at the flush", [](WriteStep p, int &) { return p == WriteStep::Flush ? fs::WriteFault{EIO} : fs::WriteFault{}; },
         fs::WriteReason::Other},
        {"an error at the sync", [](WriteStep p, int &) { return p == WriteStep::Sync ? fs::WriteFault{EIO} : fs::WriteFault{}; },
         fs::WriteReason::Other},
        {"no room at the sync", [](WriteStep p, int &) { return p == WriteStep::Sync ? fs::WriteFault{ENOSPC} : fs::WriteFault{}; },
         fs::WriteReason::NoRoom},
        {"an error at the rename", [](WriteStep p, int &) { return p == WriteStep::Rename ? fs::WriteFault{EACCES} : fs::WriteFault{}; },
         fs::WriteReason::NotAllowed},
        {"a folder that cannot be written", [](WriteStep p, int &) { return p == WriteStep::Open ? fs::WriteFault{EROFS} : fs::WriteFault{}; },
         fs::WriteReason::NotAllowed},
    };
}

class WholeFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pastaAntes = settings::configFolder();
        // What the copy copies, made before any fault or limit.
        poeFicheiro(dir.path(QStringLiteral("fonte.bin")), conteudoGrande());
    }
    void TearDown() override
    {
        fs::setWriteFaultHookForTests({});
        settings::setConfigFolder(pastaAntes);
    }
    QStringList entradas() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    TempDir dir;
    QString pastaAntes;
};

TEST_F(WholeFileTest, EachPathFailedAtEachStepLeavesTheFileAndItsBakByteForByteAndSaysWhy)
{
    const QByteArray antes = "[Janela]\r\nLargura=800\r\nAltura=600\r\n" + QByteArray(3000, 'x') + "\r\n";
    const QByteArray bakAntes = "o .bak de antes\n";
    for (const CaminhoEscrita &caminho : caminhos())
        for (const FalhaPasso &falha : falhas()) {
            SCOPED_TRACE(testing::Message() << caminho.nome << ", " << falha.nome);
            const QString alvo = dir.path(caminho.ficheiro);
            poeFicheiro(alvo, antes);
            if (caminho.guardaBak)
                poeFicheiro(alvo + QStringLiteral(".bak"), bakAntes);
            const QStringList entradasAntes = entradas();
            int chamadas = 0;
            fs::setWriteFaultHookForTests([&](fs::WriteStep passo, const QString &) { return falha.falha(passo, chamadas); });
            const fs::WriteResult r = caminho.escreve(alvo);
            fs::setWriteFaultHookForTests({});

            EXPECT_FALSE(r);
            EXPECT_EQ(int(r.reason), int(falha.razao)) << r.detail().toStdString();
            EXPECT_FALSE(r.detail().isEmpty());
            EXPECT_EQ(leFicheiro(alvo), antes);
            if (caminho.guardaBak) {
                EXPECT_EQ(leFicheiro(alvo + QStringLiteral(".bak")), bakAntes);
            }
            // Nothing made beside the file is left behind.
            EXPECT_EQ(entradas(), entradasAntes);
            QFile::remove(alvo + QStringLiteral(".bak"));
        }
}

TEST_F(WholeFileTest, WithNoFaultEachPathWritesAndAShortWriteIsCarriedOn)
{
    for (const CaminhoEscrita &caminho : caminhos()) {
        SCOPED_TRACE(caminho.nome);
        const QString alvo = dir.path(caminho.ficheiro);
        poeFicheiro(alvo, "antes");
        // Every write takes only a few bytes: the writer writes the rest.
        fs::setWriteFaultHookForTests([](fs::WriteStep p, const QString &) {
            return p == fs::WriteStep::Write || p == fs::WriteStep::Flush ? fs::WriteFault{0, 4093} : fs::WriteFault{};
        });
        const fs::WriteResult r = caminho.escreve(alvo);
        fs::setWriteFaultHookForTests({});
        EXPECT_TRUE(r) << r.detail().toStdString();
        EXPECT_NE(leFicheiro(alvo), QByteArray("antes"));
        if (caminho.guardaBak) {
            EXPECT_EQ(leFicheiro(alvo + QStringLiteral(".bak")), QByteArray("antes"));
        }
    }
}

TEST_F(WholeFileTest, AFailedBakLeavesTheFileAndTheOldBakAsTheyWere)
{
    const QString alvo = dir.path(QStringLiteral("plano.xml"));
    poeFicheiro(alvo, "o plano");
    poeFicheiro(alvo + QStringLiteral(".bak"), "o plano de ontem");
    fs::setWriteFaultHookForTests([](fs::WriteStep p, const QString &t) {
        return t.endsWith(QStringLiteral(".bak")) && p == fs::WriteStep::Flush ? fs::WriteFault{ENOSPC} : fs::WriteFault{};
    });
    fs::WriteResult r;
    EXPECT_FALSE(office::saveFileWhole(alvo, QByteArrayLiteral("o plano novo"), nullptr, office::Previous::KeepAsBak, &r));
    EXPECT_EQ(r.step, fs::WriteStep::Backup);
    EXPECT_EQ(r.reason, fs::WriteReason::NoRoom);
    EXPECT_EQ(leFicheiro(alvo), QByteArray("o plano"));
    EXPECT_EQ(leFicheiro(alvo + QStringLiteral(".bak")), QByteArray("o plano de ontem"));
}

// The .bak is replaced before the file takes its name: a rename refused then (a file another
// program holds) puts the .bak back, so the version before the file's is never lost.
TEST_F(WholeFileTest, ARefusedRenameAfterTheBakPutsTheOldBakBack)
{
    for (const bool haviaBak : {true, false}) {
        SCOPED_TRACE(haviaBak ? "an old .bak" : "no .bak");
        const QString alvo = dir.path(QStringLiteral("plano.xml"));
        poeFicheiro(alvo, "o plano");
        QFile::remove(alvo + QStringLiteral(".bak"));
        if (haviaBak)
            poeFicheiro(alvo + QStringLiteral(".bak"), "o plano de ontem");
        const QStringList entradasAntes = entradas();
        fs::setWriteFaultHookForTests([](fs::WriteStep p, const QString &t) {
            return !t.endsWith(QStringLiteral(".bak")) && p == fs::WriteStep::Rename ? fs::WriteFault{EBUSY} : fs::WriteFault{};
        });
        fs::WriteResult r;
        EXPECT_FALSE(office::saveFileWhole(alvo, QByteArrayLiteral("o plano novo"), nullptr, office::Previous::KeepAsBak, &r));
        fs::setWriteFaultHookForTests({});
        EXPECT_EQ(r.step, fs::WriteStep::Rename);
        EXPECT_EQ(r.error, EBUSY);
        EXPECT_EQ(leFicheiro(alvo), QByteArray("o plano"));
        EXPECT_EQ(leFicheiro(alvo + QStringLiteral(".bak")), haviaBak ? QByteArray("o plano de ontem") : QByteArray("<absent>"));
        EXPECT_EQ(entradas(), entradasAntes);
    }
}

// A writer killed leaves its file beside the target; the next write of that target removes it,
// but never the file of a writer still at work.
TEST_F(WholeFileTest, TheFileAKilledWriterLeftIsRemovedByTheNextWriteAndAWorkingOnesIsNot)
{
    const QString alvo = dir.path(QStringLiteral("texto.txt"));
    poeFicheiro(alvo, "antes");
    const QStringList entradasAntes = entradas();
    ASSERT_TRUE(killedAtStep("office-new-written", [&] { fs::writeWhole(alvo, QByteArrayLiteral("morto")); }));
    ASSERT_EQ(entradas().size(), entradasAntes.size() + 1);
    // One left by an older build, with nothing holding it either.
    poeFicheiro(dir.path(QStringLiteral(".texto.txt.0badf00d.novo")), "meio");

    fs::WholeFileWriter aTrabalhar(alvo);
    ASSERT_TRUE(aTrabalhar.open());
    ASSERT_EQ(aTrabalhar.write("do outro"), 8);
    ASSERT_TRUE(fs::writeWhole(alvo, QByteArrayLiteral("depois")));
    EXPECT_EQ(entradas().size(), entradasAntes.size() + 1); // the working writer's only
    ASSERT_TRUE(aTrabalhar.commit()) << aTrabalhar.result().detail().toStdString();
    EXPECT_EQ(leFicheiro(alvo), QByteArray("do outro"));
    EXPECT_EQ(entradas(), entradasAntes);
}

namespace {

const char *paraEmPasso = nullptr;

void paraSePedido(const char *passo)
{
    if (paraEmPasso && std::strcmp(paraEmPasso, passo) == 0)
        ::raise(SIGSTOP);
}

// A plan that starts on day dia of a month, saved as caminho by the save a user makes.
bool gravaPlanoQueComeca(const QString &caminho, int dia, fs::WriteResult *escrita = nullptr)
{
    office::ProjectPlan plano;
    plano.createNew();
    plano.setProjectStart(QDateTime(QDate(2026, 3, dia), QTime(8, 0)));
    const bool gravou = plano.saveAs(caminho);
    if (escrita)
        *escrita = plano.lastSaveWrite();
    return gravou;
}

// The day the plan at caminho starts on; 0 when it does not open.
int diaDoPlano(const QString &caminho)
{
    office::ProjectPlan plano;
    return plano.open(caminho) == office::PlanOpen::Opened ? plano.projectStart().date().day() : 0;
}

} // namespace

// Two users save one plan: the first is stopped before and while it keeps the plan's ".bak";
// the second neither removes the first one's files nor leaves any of its own, and is told why
// when it cannot keep the ".bak" the first holds.
TEST_F(WholeFileTest, TwoProcessesSavingOnePlanWhileOneKeepsItsBakBothEndWholeOrTheSecondIsToldWhy)
{
    const QString alvo = dir.path(QStringLiteral("obra.xml")), bak = alvo + QStringLiteral(".bak");
    const struct
    {
        const char *passo;
        bool segundoGrava;
    } casos[] = {{"office-new-written", true}, {"office-backup-written", false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.passo);
        QFile::remove(alvo);
        QFile::remove(bak);
        // The plan as it was, with a ".bak" of its own.
        ASSERT_TRUE(gravaPlanoQueComeca(alvo, 1) && gravaPlanoQueComeca(alvo, 1));
        const QByteArray original = leFicheiro(alvo);
        const QStringList entradasAntes = entradas();
        const pid_t filho = fork();
        if (filho == 0) {
            paraEmPasso = caso.passo;
            fs::setStepHookForTests(&paraSePedido);
            _exit(gravaPlanoQueComeca(alvo, 2) ? 0 : 1);
        }
        ASSERT_GT(filho, 0);
        int estado = 0;
        ASSERT_EQ(waitpid(filho, &estado, WUNTRACED), filho);
        ASSERT_TRUE(WIFSTOPPED(estado));

        fs::WriteResult segundo;
        const bool gravou = gravaPlanoQueComeca(alvo, 3, &segundo);
        EXPECT_EQ(gravou, caso.segundoGrava);
        if (!gravou) {
            EXPECT_EQ(segundo.reason, fs::WriteReason::Busy);
            EXPECT_EQ(segundo.step, fs::WriteStep::Backup);
            EXPECT_EQ(leFicheiro(alvo), original);
        }

        ::kill(filho, SIGCONT);
        ASSERT_EQ(waitpid(filho, &estado, 0), filho);
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 0) << "the first writer's save was refused";
        EXPECT_EQ(diaDoPlano(alvo), 2);
        if (caso.segundoGrava)
            EXPECT_EQ(diaDoPlano(bak), 3);
        else
            EXPECT_EQ(leFicheiro(bak), original);
        EXPECT_EQ(entradas().join(QLatin1Char(' ')).toStdString(), entradasAntes.join(QLatin1Char(' ')).toStdString());
    }
}

// The file beside the target fits the system's limit on a name whatever the target's name.
TEST_F(WholeFileTest, ATargetWithTheLongestNameTheSystemTakesIsWritten)
{
    for (const int tamanho : {240, 250, 255}) {
        SCOPED_TRACE(tamanho);
        const QString alvo = dir.path(QString(tamanho - 4, QLatin1Char('a')) + QStringLiteral(".pdf"));
        const fs::WriteResult r = fs::writeWhole(alvo, QByteArrayLiteral("%PDF-1.4"));
        EXPECT_TRUE(r) << r.detail().toStdString();
        EXPECT_EQ(leFicheiro(alvo), QByteArray("%PDF-1.4"));
        // Each ç is two bytes: the limit is on the bytes of the name.
        const QString largo = dir.path(QString(tamanho / 2 - 2, QChar(0x00e7)) + QStringLiteral(".pdf"));
        EXPECT_TRUE(fs::copyWhole(alvo, largo)) << QFile::encodeName(QFileInfo(largo).fileName()).size();
        EXPECT_EQ(leFicheiro(largo), QByteArray("%PDF-1.4"));
        QFile::remove(alvo);
        QFile::remove(largo);
    }
}

// A copy whose source cannot be read, and a replacement that cannot keep the permissions of the
// file it replaces, say what the system said and leave the target as it was.
TEST_F(WholeFileTest, ACopyFromASourceThatCannotBeReadAndPermissionsThatCannotBeKeptSayWhatTheSystemSaid)
{
    const QString alvo = dir.path(QStringLiteral("copia.pdf"));
    poeFicheiro(alvo, "antes");
    const QString pasta = dir.path(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString fechada = dir.path(QStringLiteral("fechada.bin"));
    poeFicheiro(fechada, "segredo");
    QFile::setPermissions(fechada, QFileDevice::WriteOwner);
    struct
    {
        QString fonte;
        int erro;
    } casos[] = {{dir.path(QStringLiteral("nao-existe.bin")), ENOENT}, {pasta, EISDIR}, {fechada, geteuid() == 0 ? 0 : EACCES}};
    for (const auto &c : casos) {
        if (c.erro == 0)
            continue; // the superuser reads any file
        SCOPED_TRACE(c.fonte.toStdString());
        const QStringList entradasAntes = entradas();
        const fs::WriteResult r = fs::copyWhole(c.fonte, alvo);
        EXPECT_EQ(r.reason, fs::WriteReason::Other);
        EXPECT_EQ(r.step, fs::WriteStep::Open);
        EXPECT_EQ(r.error, c.erro) << r.detail().toStdString();
        EXPECT_EQ(r.path, alvo);
        EXPECT_EQ(leFicheiro(alvo), QByteArray("antes"));
        EXPECT_EQ(entradas(), entradasAntes);
    }

    // The second call at the opening is the one that gives the new file the old one's permissions.
    int chamadas = 0;
    fs::setWriteFaultHookForTests([&chamadas](fs::WriteStep p, const QString &) {
        return p == fs::WriteStep::Open && ++chamadas == 2 ? fs::WriteFault{EPERM} : fs::WriteFault{};
    });
    const QStringList entradasAntes = entradas();
    const fs::WriteResult r = fs::writeWhole(alvo, QByteArrayLiteral("depois"));
    fs::setWriteFaultHookForTests({});
    EXPECT_EQ(r.reason, fs::WriteReason::NotAllowed);
    EXPECT_EQ(r.error, EPERM);
    EXPECT_EQ(leFicheiro(alvo), QByteArray("antes"));
    EXPECT_EQ(entradas(), entradasAntes);
}

TEST_F(WholeFileTest, ANewFileNeverReplacesOneThatAppearedAndALogIsAddedTo)
{
    const QString novo = dir.path(QStringLiteral("novo.txt"));
    ASSERT_TRUE(fs::writeWhole(novo, QByteArrayLiteral("primeiro"), fs::Previous::MustBeNew));
    const fs::WriteResult outra = fs::copyWhole(dir.path(QStringLiteral("fonte.bin")), novo, fs::Previous::MustBeNew);
    EXPECT_EQ(outra.error, EEXIST);
    EXPECT_EQ(leFicheiro(novo), QByteArray("primeiro"));

    const QString registo = dir.path(QStringLiteral("registo.log"));
    ASSERT_TRUE(fs::appendWhole(registo, QByteArrayLiteral("um\r\n")));
    ASSERT_TRUE(fs::appendWhole(registo, QByteArrayLiteral("dois\r\n")));
    for (const fs::WriteStep passo : {fs::WriteStep::Flush, fs::WriteStep::Sync}) {
        fs::setWriteFaultHookForTests([passo](fs::WriteStep p, const QString &) { return p == passo ? fs::WriteFault{EDQUOT} : fs::WriteFault{}; });
        const fs::WriteResult r = fs::appendWhole(registo, QByteArrayLiteral("tres\r\n"));
        fs::setWriteFaultHookForTests({});
        EXPECT_EQ(r.reason, fs::WriteReason::NoRoom);
        EXPECT_EQ(r.step, passo);
    }
    EXPECT_TRUE(leFicheiro(registo).startsWith("um\r\ndois\r\n"));
}

TEST_F(WholeFileTest, AReadOnlyFileIsNotReplacedAndKeepsItsPermissions)
{
    const QString alvo = dir.path(QStringLiteral("so-leitura.txt"));
    poeFicheiro(alvo, "antes");
    if (geteuid() != 0) {
        QFile::setPermissions(alvo, QFile::ReadOwner | QFile::ReadUser);
        const fs::WriteResult r = fs::writeWhole(alvo, QByteArrayLiteral("depois"));
        EXPECT_EQ(r.reason, fs::WriteReason::NotAllowed);
        EXPECT_EQ(leFicheiro(alvo), QByteArray("antes"));
    }
    const QString outro = dir.path(QStringLiteral("partilhado.txt"));
    poeFicheiro(outro, "antes");
    const auto permissoes = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup;
    QFile::setPermissions(outro, permissoes);
    ASSERT_TRUE(fs::writeWhole(outro, QByteArrayLiteral("depois")));
    EXPECT_EQ(QFile::permissions(outro), permissoes);
}

// The way a full disk or a quota meets a save, with no hook: a limit on the size of any file the
// process writes, in a child process. Every path must answer false and leave the file whole.
TEST_F(WholeFileTest, UnderALimitOnTheFileSizeEveryPathFailsAndLeavesTheFileWhole)
{
    const QByteArray antes = "o ficheiro de antes, pequeno\n";
    for (const CaminhoEscrita &caminho : caminhos())
        for (const rlim_t limite : {rlim_t(0), rlim_t(8)}) {
            SCOPED_TRACE(testing::Message() << caminho.nome << ", limit " << limite);
            const QString alvo = dir.path(caminho.ficheiro);
            poeFicheiro(alvo, antes);
            if (caminho.guardaBak)
                poeFicheiro(alvo + QStringLiteral(".bak"), "bak");
            const pid_t filho = fork();
            if (filho == 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit l{limite, limite};
                setrlimit(RLIMIT_FSIZE, &l);
                const fs::WriteResult r = caminho.escreve(alvo);
                _exit(r ? 1 : r.reason == fs::WriteReason::NoRoom ? 0 : 2);
            }
            int estado = 0;
            waitpid(filho, &estado, 0);
            ASSERT_TRUE(WIFEXITED(estado));
            EXPECT_EQ(WEXITSTATUS(estado), 0);
            EXPECT_EQ(leFicheiro(alvo), antes);
            if (caminho.guardaBak) {
                EXPECT_EQ(leFicheiro(alvo + QStringLiteral(".bak")), QByteArray("bak"));
            }
        }
}

TEST_F(WholeFileTest, ASettingsSavePastTheReadersBoundIsRefusedAndSaid)
{
    settings::setConfigFolder(dir.path());
    const QString app = QStringLiteral("Limite");
    ASSERT_TRUE(settings::SaveSetting(app, QStringLiteral("S"), QStringLiteral("pequena"), QStringLiteral("1")));
    const QString caminho = settings::settingsFilePath(app);
    const QByteArray antes = leFicheiro(caminho);
    const QString enorme(int(settings::SettingsFileLimit / 2), QLatin1Char('a'));
    // Some 4 MB fits; the second takes the file past the bound.
    ASSERT_TRUE(settings::SaveSetting(app, QStringLiteral("S"), QStringLiteral("um"), enorme));
    const QByteArray comUm = leFicheiro(caminho);
    EXPECT_TRUE(settings::takeUnwrittenFiles().empty());
    EXPECT_FALSE(settings::SaveSetting(app, QStringLiteral("S"), QStringLiteral("dois"), enorme + QStringLiteral("b")));
    const std::vector<fs::WriteResult> ditas = settings::takeUnwrittenFiles();
    ASSERT_EQ(ditas.size(), 1u);
    EXPECT_EQ(ditas.front().reason, fs::WriteReason::TooLarge);
    EXPECT_EQ(ditas.front().path, caminho);
    EXPECT_EQ(leFicheiro(caminho), comUm);
    // The file stays readable: the next read is not refused and holds what was saved before.
    settings::setConfigFolder(dir.path());
    EXPECT_EQ(settings::GetSetting(app, QStringLiteral("S"), QStringLiteral("pequena")), QStringLiteral("1"));
    EXPECT_TRUE(settings::GetSetting(app, QStringLiteral("S"), QStringLiteral("dois")).isEmpty());
    EXPECT_TRUE(settings::takeRefusedFiles().empty());
    EXPECT_NE(antes, comUm);
}

// A staging folder is one holder's at a time: another waits for it and takes it once the first
// lets it go, and a holder that ends however it ends (killed while it builds) holds nothing after.
TEST(StagingFolder, OneHolderAtATimeAndAHolderKilledHoldsNothing)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const pid_t filho = fork();
    if (filho == 0) {
        const fs::StagingFolder aparte(pasta.path(), QStringLiteral("exemplo"));
        std::raise(SIGKILL);
        ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado));

    auto primeiro = std::make_unique<fs::StagingFolder>(pasta.path(), QStringLiteral("exemplo"));
    EXPECT_TRUE(QFileInfo(primeiro->path()).isDir());
    std::promise<void> tomado;
    std::future<void> segundoTomou = tomado.get_future();
    std::thread segundo([&] {
        const fs::StagingFolder aparte(pasta.path(), QStringLiteral("exemplo"));
        tomado.set_value();
    });
    EXPECT_EQ(segundoTomou.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    primeiro.reset();
    segundoTomou.get();
    segundo.join();
    // Nothing of either is left beside the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
