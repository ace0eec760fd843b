#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

class QFile;

// The one way a file other than a database is written: the new contents go into a file beside
// the target, every write, the last flush and the sync are checked, and only then does the file
// take the target's name in one rename. Until then the file at the target (and its ".bak") is as
// it was; a failure says at which step and why.
namespace fs {

// The steps of a write, in order; a failure names the one it stopped at.
enum class WriteStep {
    Open,   // the file beside the target could not be made
    Write,  // a write of a block of the contents
    Flush,  // the write of what was held back until the end (all of a small file)
    Sync,   // the file's contents made to reach the disk, and the file closed
    Backup, // the file as it was kept as its ".bak"
    Rename, // the new file put in the target's place
};

// Why a write failed, as the user is to be told it.
enum class WriteReason {
    None,
    NoRoom,     // the disk is full, or a quota or a limit on the size of a file was reached
    NotAllowed, // the file or its folder is read-only, or the user may not write there
    NoFolder,   // the folder does not exist
    IsFolder,   // a folder has the file's name
    TooLarge,   // past the bound the file's reader keeps: nothing was written
    GaveUp,     // the contents' maker gave up (its own reason is its caller's)
    Busy,       // another writer is keeping the file's ".bak" at this moment
    Other,      // anything else the system reported (its detail says what)
};

struct WriteResult
{
    WriteReason reason = WriteReason::None;
    WriteStep step = WriteStep::Open;
    int error = 0; // the system's error number, 0 when none was given
    QString path;  // the target
    explicit operator bool() const { return reason == WriteReason::None; }
    // The system's words for the error, for the log; empty when there is none.
    QString detail() const;
};

// The reason a system error number means.
WriteReason reasonOf(int error);

// What becomes of the file a write replaces. MustBeNew: a file that appeared at the target
// meanwhile is never replaced (EEXIST at the rename).
enum class Previous { Replace, KeepAsBak, MustBeNew };

// The file beside the target as a device the contents are written into. Writes are held in a
// buffer and passed on in whole blocks, the rest at the flush; each is checked. Nothing reaches the target until commit().
class WholeFileWriter : public QIODevice
{
public:
    explicit WholeFileWriter(const QString &target, Previous previous = Previous::Replace);
    ~WholeFileWriter() override; // a writer not committed removes what it made
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Makes the file beside the target; false with result() set when it cannot.
    bool open(OpenMode mode = WriteOnly) override;
    // A seek back writes again over what was written (a header mended at the end).
    qint64 size() const override;
    // Flushes, syncs, keeps the previous file as ".bak" when asked and renames: the target is the
    // new file only when this answers true; otherwise it and its ".bak" are as they were.
    bool commit();
    // Gives up: what was made is removed, the target is left alone.
    void cancel();
    // The first failure met, or none.
    const WriteResult &result() const;
    // Tests stop the process at this step of the database layer's hook, once the file is whole
    // beside the target and before it takes its name.
    void setStepBeforeRename(const char *step);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    struct State;
    std::unique_ptr<State> m;
};

// Writes bytes as the target's whole contents.
WriteResult writeWhole(const QString &target, const QByteArray &bytes, Previous previous = Previous::Replace);
// The same for contents made as they are written: write fills the device and answers false to
// give up (GaveUp, with the target as it was).
WriteResult writeWhole(const QString &target, const std::function<bool(QIODevice &)> &write,
                       Previous previous = Previous::Replace);
// A copy of source as the target's whole contents; a source that cannot be read is Other at Open,
// with the system's error for it.
WriteResult copyWhole(const QString &source, const QString &target, Previous previous = Previous::Replace);
// Adds bytes at the end of a log others add to as well (made when absent): each addition lands
// at the end whoever wrote since; the write and the sync are checked as the writer checks them.
WriteResult appendWhole(const QString &target, const QByteArray &bytes);

// At most limit bytes of an open file, from where it stands: room is taken for what the file
// holds, not for the bound, and only a file that grew since its size was taken is read on towards
// the bound. A reader that refuses a file past its bound asks for one byte more than it takes.
QByteArray readBounded(QFile &file, qint64 limit);

// Whether a file can be made in folder: one is made there and removed at once, as the permissions
// and the share's own rules decide it.
bool canWriteIn(const QString &folder);

// A lock one holder at a time has: the file's own lock on an empty file of that name, neither
// written nor synced, which the system lets go when its holder ends however it ends. Waits up to
// waitMs for another holder; -1 when the wait ends first or the file cannot be made. A folder
// whose files take no lock gives it to every holder. releaseLockFile removes the file and lets
// the lock go; a holder that took a name just removed opens it again.
int takeLockFile(const QString &path, int waitMs);
void releaseLockFile(const QString &path, int handle);

// Tests make a step fail as the system would: the hook is asked before each call the writer makes
// and answers an error number to fail it with (0: the call goes ahead). At Write it may instead
// answer how many bytes the call takes (a short write) through accept. Nothing else sets it.
struct WriteFault
{
    int error = 0;
    qint64 accept = -1; // Write only: at most this many bytes are written by this call
};
using WriteFaultHook = std::function<WriteFault(WriteStep step, const QString &target)>;
void setWriteFaultHookForTests(WriteFaultHook hook);

// Tests stop the process at a named step of a write, to kill it there: "office-new-written" (the
// new file whole beside the target), "office-backup-written" and "office-backup-kept" (the ".bak"
// whole beside it, then in its place), or the step a caller gave setStepBeforeRename. Nothing
// else sets it.
using StepHook = void (*)(const char *step);
void setStepHookForTests(StepHook hook);

} // namespace fs
