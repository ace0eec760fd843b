/*
 * Helpers that change something process-wide for a while, or run work in a child process to see
 * how it ends. The guard classes make their change in the constructor and undo it in the
 * destructor. The kill helpers set file-level variables in the parent, fork, and let a step hook
 * in the child act on its copy of them; only the child's exit status comes back. On Windows, where
 * nothing is forked, work runs in this process or not at all.
 */
#include "support/TestSupport.h"

#include "platform/db/Database.h"
#include "platform/fs/WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <cstring>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <linux/fs.h>
#endif

namespace {

// Does not own the host, which belongs to the ui layer once installed. installScriptedHostForTests
// must run before scriptedHost is used.
ui::ScriptedDialogHost *testSupportHost = nullptr;
// The step to die at; null kills nowhere.
const char *testSupportKillStep = nullptr;

// One capture at a time: the log handler is process-wide.
QStringList testSupportCapturadas;
QStringList *testSupportLinhas = nullptr;
QtMessageHandler testSupportHandlerAnterior = nullptr;

// Debug messages are not gathered, but every message still goes on to the handler that was there
// before.
void testSupportRegista(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (testSupportLinhas && tipo != QtDebugMsg)
        testSupportLinhas->append(texto);
    if (testSupportHandlerAnterior)
        testSupportHandlerAnterior(tipo, contexto, texto);
}

} // namespace

// An unset variable and an empty one both read as empty, so whether it was set is kept apart; the
// destructor then knows whether to put the value back or unset it.
DadosSistemaProprios::DadosSistemaProprios() : m_antes(qgetenv("XDG_DATA_DIRS")), m_havia(qEnvironmentVariableIsSet("XDG_DATA_DIRS"))
{
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_pasta.path()));
}

DadosSistemaProprios::~DadosSistemaProprios()
{
    if (m_havia)
        qputenv("XDG_DATA_DIRS", m_antes);
    else
        qunsetenv("XDG_DATA_DIRS");
}

namespace {

#if defined(__linux__)
// Sets or clears the immutable mark of a folder; false where the file system or the account
// cannot.
bool testSupportImutavel(const QString &pasta, bool imutavel)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int marcas = 0;
    // The marks are read first and written back with one bit changed, so the folder's other marks
    // stay as they were.
    bool feito = ::ioctl(fd, FS_IOC_GETFLAGS, &marcas) == 0;
    if (feito) {
        marcas = imutavel ? (marcas | FS_IMMUTABLE_FL) : (marcas & ~FS_IMMUTABLE_FL);
        feito = ::ioctl(fd, FS_IOC_SETFLAGS, &marcas) == 0;
    }
    ::close(fd);
    return feito;
}
#endif

} // namespace

PastaFechada::PastaFechada(const QString &pasta) : m_pasta(pasta)
{
#if !defined(_WIN32)
    // Permissions hold back an ordinary account: the folder can still be read and entered, but
    // nothing made or removed in it. They do not hold back root, for whom the immutable mark is
    // used instead.
    if (::geteuid() != 0) {
        m_fechada = QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        return;
    }
#endif
#if defined(__linux__)
    // Both are set together, so the destructor knows which way to undo it. Where the mark is
    // refused both are false and there is nothing to undo.
    m_imutavel = m_fechada = testSupportImutavel(pasta, true);
#endif
}

PastaFechada::~PastaFechada()
{
    if (!m_fechada)
        return;
#if defined(__linux__)
    if (m_imutavel) {
        testSupportImutavel(m_pasta, false);
        return;
    }
#endif
    // Gives the owner full rights, whatever the folder had before.
    QFile::setPermissions(m_pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                                       | QFile::ExeUser);
}

RegistoCapturado::RegistoCapturado()
{
    // The list is emptied and named as the target before the handler goes in, so the first message
    // already has its place.
    testSupportCapturadas.clear();
    testSupportLinhas = &testSupportCapturadas;
    testSupportHandlerAnterior = qInstallMessageHandler(testSupportRegista);
}

RegistoCapturado::~RegistoCapturado()
{
    // The old handler goes back first, and only then are the pointers dropped that the capturing
    // one uses.
    qInstallMessageHandler(testSupportHandlerAnterior);
    testSupportHandlerAnterior = nullptr;
    testSupportLinhas = nullptr;
}

const QStringList &RegistoCapturado::linhas() const
{
    // The list is shared by all captures: the next one empties it, so copy what must last longer.
    return testSupportCapturadas;
}

bool RegistoCapturado::contem(const QString &texto) const
{
    for (const QString &l : testSupportCapturadas)
        if (l.contains(texto))
            return true;
    return false;
}

void installScriptedHostForTests()
{
    auto host = std::make_unique<ui::ScriptedDialogHost>();
    // The pointer is taken before the move, which leaves host empty.
    testSupportHost = host.get();
    ui::setDialogHost(std::move(host));
    reportDialogFailuresToTest();
}

ui::ScriptedDialogHost &scriptedHost()
{
    return *testSupportHost;
}

void reportDialogFailuresToTest()
{
    testSupportHost->setFailureHandler([](const QString &why) { ADD_FAILURE() << why.toStdString(); });
}

#if !defined(_WIN32)
void killHereIfAsked(const char *step)
{
    // SIGKILL cannot be caught: no destructor runs and no buffer is flushed, as when a program is
    // cut off in mid-step. The names are compared by their text, not by their address.
    if (testSupportKillStep && std::strcmp(testSupportKillStep, step) == 0)
        ::kill(::getpid(), SIGKILL);
}

namespace {

int testSupportStepsSeen = 0;
int testSupportKillAt = 0;

void countStep(const char *)
{
    ++testSupportStepsSeen;
    // Steps count from 1, and 0 means never.
    if (testSupportKillAt > 0 && testSupportStepsSeen == testSupportKillAt)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

// Runs work to its end here, with the database's and the file layer's steps in one count. The
// answer is the range for killedAtStepNumber: 5 steps means n from 1 to 5 can kill.
int stepsReached(const std::function<void()> &work)
{
    testSupportStepsSeen = 0;
    testSupportKillAt = 0;
    db::setStepHookForTests(&countStep);
    fs::setStepHookForTests(&countStep);
    work();
    db::setStepHookForTests(nullptr);
    fs::setStepHookForTests(nullptr);
    return testSupportStepsSeen;
}

namespace {

// Runs work in a child process whose step hook is hook, and answers whether it was killed.
bool killedInChild(db::StepHook hook, const std::function<void()> &work)
{
    const pid_t child = fork();
    if (child == 0) {
        db::setStepHookForTests(hook);
        fs::setStepHookForTests(hook);
        // An exception counts as not killed. The child leaves through _exit, as an ordinary exit
        // would run the parent's atexit handlers in it, such as the one in baseDoProcesso that
        // drops the database.
        try {
            work();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    // Only SIGKILL counts; a child that crashed in some other way answers false.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

bool killedAtStepNumber(int n, const std::function<void()> &work)
{
    // Set before the fork, so the child inherits them. With n = 3 the third step kills the child;
    // with n past the last step work ends and the answer is false. The parent's own count stays 0.
    testSupportStepsSeen = 0;
    testSupportKillAt = n;
    const bool killed = killedInChild(&countStep, work);
    testSupportKillAt = 0;
    return killed;
}

bool killedAtStep(const char *step, const std::function<void()> &work)
{
    testSupportKillStep = step;
    const bool killed = killedInChild(&killHereIfAsked, work);
    testSupportKillStep = nullptr;
    return killed;
}
BoundedRun runWithinBounds(qint64 memoryBytes, int cpuSeconds, const std::function<bool()> &work)
{
    // Exit codes that carry the outcome back from the child. A code not listed, such as 1 from a
    // call to exit inside work, is read as Threw.
    enum : int { kFeito = 0, kFalhou = 2, kLancou = 3, kSemMemoria = 4 };
    const pid_t child = fork();
    if (child == 0) {
        // The first number in statm is the process's size in pages. The limit covers all address
        // space, including what came with the fork, so the bound is added to it: 50000 pages of
        // 4096 bytes are 204800000, and 100000000 more set the limit at 304800000.
        qint64 actual = 0;
        std::ifstream estado("/proc/self/statm");
        estado >> actual;
        actual *= ::sysconf(_SC_PAGESIZE);
        const rlimit memoria{rlim_t(actual + memoryBytes), rlim_t(actual + memoryBytes)};
        ::setrlimit(RLIMIT_AS, &memoria);
        // The soft bound ends the child with SIGXCPU, the hard one past it only were that caught;
        // the child leaves no core file behind.
        const rlimit tempo{rlim_t(cpuSeconds), rlim_t(cpuSeconds + 2)};
        ::setrlimit(RLIMIT_CPU, &tempo);
        const rlimit semCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &semCore);
        int saida = kFeito;
        // bad_alloc is caught before the rest, so running out of memory is told apart from any
        // other exception.
        try {
            saida = work() ? kFeito : kFalhou;
        } catch (const std::bad_alloc &) {
            saida = kSemMemoria;
        } catch (...) {
            saida = kLancou;
        }
        ::_exit(saida);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return BoundedRun::Threw;
    if (WIFSIGNALED(status)) {
        // An allocation that fails where nothing may throw ends the process through abort.
        switch (WTERMSIG(status)) {
        case SIGXCPU: return BoundedRun::OutOfTime;
        case SIGABRT: return BoundedRun::OutOfMemory;
        default: return BoundedRun::Crashed;
        }
    }
    switch (WEXITSTATUS(status)) {
    case kFeito: return BoundedRun::Done;
    case kFalhou: return BoundedRun::Failed;
    case kSemMemoria: return BoundedRun::OutOfMemory;
    default: return BoundedRun::Threw;
    }
}

#else
// No bounds here: work runs in this process, and an exception from it reaches the caller.
BoundedRun runWithinBounds(qint64, int, const std::function<bool()> &work)
{
    return work() ? BoundedRun::Done : BoundedRun::Failed;
}

void killHereIfAsked(const char *)
{
}

bool killedAtStep(const char *, const std::function<void()> &)
{
    return false;
}

int stepsReached(const std::function<void()> &work)
{
    work();
    // With 0 steps, a loop from 1 to this answer tries no kill at all.
    return 0;
}

bool killedAtStepNumber(int, const std::function<void()> &)
{
    return false;
}
#endif

void declaraTamanhoNoZip(QByteArray &zip, const QByteArray &parte, quint32 tamanho)
{
    // Local headers keep the unpacked size 22 bytes in and the name from 30; central-directory
    // entries keep it 24 bytes in and the name from 46.
    const struct
    {
        QByteArray assinatura;
        int campoTamanho, inicioNome;
    } cabecalhos[] = {{QByteArray("PK\x03\x04", 4), 22, 30}, {QByteArray("PK\x01\x02", 4), 24, 46}};
    int mudados = 0;
    for (const auto &c : cabecalhos)
        for (qsizetype i = zip.indexOf(c.assinatura); i >= 0; i = zip.indexOf(c.assinatura, i + 1))
            if (zip.mid(i + c.inicioNome, parte.size()) == parte) {
                // The lowest byte goes first, as zip stores its numbers: 0x01020304 is written 04
                // 03 02 01.
                for (int b = 0; b < 4; ++b)
                    zip[i + c.campoTamanho + b] = char((tamanho >> (8 * b)) & 0xff);
                ++mudados;
            }
    // One local header and one central-directory entry; another count means the part is missing or
    // there more than once.
    EXPECT_EQ(mudados, 2) << parte.constData();
}

void declaraTamanhoNoZip(const QString &caminho, const QByteArray &parte, quint32 tamanho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray zip = f.readAll();
    declaraTamanhoNoZip(zip, parte, tamanho);
    // Reading left the position at the end. The size of the zip has not changed, so writing from
    // the start covers the old bytes exactly.
    f.seek(0);
    f.write(zip);
}

// Tells whether a file whose path holds part is mapped into this process, such as a loaded
// library. Where there is no such list to read, the answer is false.
bool processMaps(const std::string &part)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// Runs this same program again with only the filtered test, and answers empty when it passed, else
// what it printed. The filter must pick exactly one test.
std::string failsInOwnProcess(const QString &filter, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForStarted())
        return "the test program could not be started again";
    const bool ended = child.waitForFinished(180000);
    const std::string output = child.readAll().toStdString();
    if (!ended)
        return "it did not end:\n" + output;
    // The exit code alone would not do: a filter that matches nothing, or a test that skips, also
    // exits with 0 but does not print one test passed.
    if (child.exitCode() != 0 || output.find("[  PASSED  ] 1 test") == std::string::npos)
        return output.empty() ? std::string("it failed and printed nothing") : output;
    return {};
}

void PrintTo(BoundedRun r, std::ostream *os)
{
    // Indexed by the enum's value, so the names must keep the order of BoundedRun's own.
    static const char *const nomes[] = {"done", "failed", "threw", "out of memory", "out of time", "crashed"};
    *os << nomes[int(r)];
}
