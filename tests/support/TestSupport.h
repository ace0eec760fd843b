#pragma once

#include "platform/ui/ScriptedDialogHost.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <iosfwd>
#include <string>

// The dialog host every test talks to. It starts each test empty; an expectation still queued
// when a test ends fails that test. Tests use it and never install another host.
ui::ScriptedDialogHost &scriptedHost();

// Installs the scripted host as the program's dialog host; the test main does it once.
void installScriptedHostForTests();
// Sends the scripted host's complaints to the running test as failures.
void reportDialogFailuresToTest();

// A temporary folder removed with the object.
class TempDir
{
public:
    TempDir() = default;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // The path of an entry inside the folder.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The system's data folders (XDG_DATA_DIRS) are an empty folder of the test's own for as long as
// this lives: what the machine has installed (the program's own package among it) changes nothing
// a test finds. A test puts there what it means the system to have.
class DadosSistemaProprios
{
public:
    DadosSistemaProprios();
    ~DadosSistemaProprios();
    DadosSistemaProprios(const DadosSistemaProprios &) = delete;
    DadosSistemaProprios &operator=(const DadosSistemaProprios &) = delete;

    QString path(const QString &name) const { return m_pasta.path(name); }

private:
    TempDir m_pasta;
    QByteArray m_antes;
    bool m_havia = false;
};

// A folder the running user cannot write in for as long as this lives, as a share given to read
// only: its permissions taken away, or, for an account that writes whatever the permissions say
// (root), the file system's mark that nothing in it changes. fechada() is false where neither can
// be done here; the folder is given back on destruction.
class PastaFechada
{
public:
    explicit PastaFechada(const QString &pasta);
    ~PastaFechada();
    PastaFechada(const PastaFechada &) = delete;
    PastaFechada &operator=(const PastaFechada &) = delete;

    bool fechada() const { return m_fechada; }

private:
    QString m_pasta;
    bool m_fechada = false;
    bool m_imutavel = false;
};

// Keeps the program's log lines (qInfo and up) written while the object lives, then hands the
// log back to the handler it found.
class RegistoCapturado
{
public:
    RegistoCapturado();
    ~RegistoCapturado();
    RegistoCapturado(const RegistoCapturado &) = delete;
    RegistoCapturado &operator=(const RegistoCapturado &) = delete;

    const QStringList &linhas() const;
    // Whether a line holds texto.
    bool contem(const QString &texto) const;
};

// Makes a zip package state a false unpacked size for one of its parts, in its local header and
// in the central directory alike, as a damaged or hostile file does.
void declaraTamanhoNoZip(QByteArray &zip, const QByteArray &parte, quint32 tamanho);
// The same in the package file at caminho.
void declaraTamanhoNoZip(const QString &caminho, const QByteArray &parte, quint32 tamanho);

// Runs work in a child process and answers whether the file layer's step hook killed it the
// moment an operation reached step (false: it ended without reaching it). The child never
// reports to the test; only the files it leaves count.
bool killedAtStep(const char *step, const std::function<void()> &work);
// In the child of killedAtStep, dies here when asked to die at step: work's own steps.
void killHereIfAsked(const char *step);
// How many steps of the file layer's hook work reaches, run here; and whether a child running
// work was killed at the n-th of them, whatever its name (1 is the first).
int stepsReached(const std::function<void()> &work);

// Whether this process maps a file whose path holds part, as the system's loader lists them.
bool processMaps(const std::string &part);

// Runs the one disabled test the filter names in a fresh process of this test program, with that
// environment: an empty text when it ran and passed, what it printed otherwise.
std::string failsInOwnProcess(const QString &filter, const QProcessEnvironment &environment);
bool killedAtStepNumber(int n, const std::function<void()> &work);

// How a run within bounds ended.
enum class BoundedRun {
    Done,        // work answered true
    Failed,      // work answered false
    Threw,       // work threw something other than an allocation failure
    OutOfMemory, // an allocation past the memory bound failed, or ended the process
    OutOfTime,   // the processor time bound ran out
    Crashed,     // ended by another signal
};
void PrintTo(BoundedRun r, std::ostream *os);
// Runs work in a child process whose address space may grow by at most memoryBytes beyond what it
// holds when it starts, and which may use at most cpuSeconds of processor time: a reader that
// takes memory or time out of proportion to what it is given is caught without the test waiting
// on it or the machine paying for it.
BoundedRun runWithinBounds(qint64 memoryBytes, int cpuSeconds, const std::function<bool()> &work);
