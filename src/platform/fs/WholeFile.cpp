#include "platform/fs/WholeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs {

namespace {

// Blocks passed on at once: a file smaller than this reaches the system only at the flush.
constexpr qint64 BlockSize = qint64(64) << 10;

QMutex &hookMutex()
{
    static QMutex m;
    return m;
}

WriteFaultHook &faultHook()
{
    static WriteFaultHook h;
    return h;
}

WriteFault faultAsked(WriteStep step, const QString &target)
{
    QMutexLocker l(&hookMutex());
    return faultHook() ? faultHook()(step, target) : WriteFault{};
}

std::atomic<StepHook> stepHook{nullptr};

void reachStep(const char *step)
{
    if (const StepHook h = stepHook.load())
        h(step);
}

// The seam between the writer and the system: each call asks the tests' hook first.
int systemOpen(const QByteArray &path, const QString &target)
{
    if (const WriteFault f = faultAsked(WriteStep::Open, target); f.error) {
        errno = f.error;
        return -1;
    }
    int fd;
    do
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte at offset at or fails: a short write is followed by another for the rest, and a call
// that takes nothing is the disk refusing more.
bool systemWriteAll(int fd, const char *data, qint64 size, WriteStep step, const QString &target, qint64 at)
{
    while (size > 0) {
        qint64 asked = size;
        const WriteFault f = faultAsked(step, target);
        if (f.error) {
            errno = f.error;
            return false;
        }
        if (f.accept >= 0)
            asked = std::min(asked, f.accept);
        const ssize_t written = asked > 0 ? ::pwrite(fd, data, std::size_t(asked), off_t(at)) : 0;
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0 && f.accept != 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
        at += written;
    }
    return true;
}

// A share that cannot set permissions may still have given the new file the same ones.
bool systemSetPermissions(int fd, mode_t mode, const QString &target)
{
    if (const WriteFault f = faultAsked(WriteStep::Open, target); f.error) {
        errno = f.error;
        return false;
    }
    if (::fchmod(fd, mode) == 0)
        return true;
    const int error = errno;
    struct stat now{};
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) == mode)
        return true;
    errno = error;
    return false;
}

bool systemSync(int fd, const QString &target)
{
    if (const WriteFault f = faultAsked(WriteStep::Sync, target); f.error) {
        errno = f.error;
        return false;
    }
    int r;
    do
        r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

bool systemRename(const QByteArray &from, const QByteArray &to, const QString &target, bool onlyNew)
{
    if (const WriteFault f = faultAsked(WriteStep::Rename, target); f.error) {
        errno = f.error;
        return false;
    }
    if (!onlyNew)
        return ::rename(from.constData(), to.constData()) == 0;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system that cannot refuse to replace in the rename: a link, which never replaces.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    struct stat there{};
    if (::lstat(to.constData(), &there) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

// The folder's entry for the new name reaches the disk too, where the file system lets a
// folder be synced; where it does not, the rename stands as the system keeps it.
void systemSyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        qWarning("Files: cannot sync the folder %s: %s", qPrintable(folder), std::strerror(errno));
    ::close(fd);
}

WriteResult copyWholeAt(const QString &source, const QString &target, const char *step, Previous previous = Previous::Replace);

// The failure at step with the system's error number; one that gave none is still a failure.
void failedAt(WriteResult &r, WriteStep step, int error)
{
    r.step = step;
    r.error = error;
    r.reason = reasonOf(error);
    if (r.reason == WriteReason::None)
        r.reason = WriteReason::Other;
}

// The file a link points to is the one replaced, so that the link stays a link.
QString realTarget(const QString &target)
{
    const QFileInfo info(target);
    if (!info.isSymLink())
        return target;
    const QString linked = info.symLinkTarget();
    return linked.isEmpty() ? target : linked;
}


// The files made beside a target are ".<name>.<eight hex digits><suffix>": the writer's own new
// file (".novo") and the ".bak" as it was while a new one takes its place (".velho").
constexpr int SideDigits = 8;
const QString NewSuffix = QStringLiteral(".novo");
const QString OldSuffix = QStringLiteral(".velho");

// The start of the names beside a file called name: the name is cut, never inside a character,
// so that the whole name stays within the folder's limit on the bytes of a name.
QString sidePrefix(const QString &folder, QString name, const QString &suffix)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    const qsizetype room = (limit > 0 ? limit : 255) - 2 - SideDigits - suffix.size();
    while (!name.isEmpty() && QFile::encodeName(name).size() > room)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + name + QLatin1Char('.');
}

QString sideName(const QString &folder, const QString &name, const QString &suffix)
{
    return QDir(folder).filePath(sidePrefix(folder, name, suffix)
                                 + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), SideDigits, 16, QLatin1Char('0'))
                                 + suffix);
}

bool isSideName(const QString &entry, const QString &prefix, const QString &suffix)
{
    if (entry.size() != prefix.size() + SideDigits + suffix.size() || !entry.startsWith(prefix) || !entry.endsWith(suffix))
        return false;
    for (const QChar c : QStringView(entry).mid(prefix.size(), SideDigits))
        if (!std::isxdigit(c.unicode() < 128 ? c.unicode() : 'g'))
            return false;
    return true;
}

// Whether path still names the file open as fd.
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat held{}, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_ino == named.st_ino
           && held.st_dev == named.st_dev;
}

// A writer holds its file beside the target locked for as long as it works on it, to the end of
// its commit; one nobody holds was left by a writer that was killed. False with errno
// EWOULDBLOCK when another holds it, ENOENT when a cleaner removed the name meanwhile.
bool holdSideFile(int fd, const QByteArray &path)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == ENOLCK || errno == EINVAL || errno == ENOTSUP)
            return true; // a share without locks
        errno = EWOULDBLOCK;
        return false;
    }
    // A cleaner may have removed the name between the open and the lock.
    if (stillNamed(fd, path))
        return true;
    errno = ENOENT;
    return false;
}

void removeIfNobodyHolds(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

// What killed writers of this file left beside it and beside its ".bak".
void removeLeftovers(const QString &real)
{
    const QFileInfo info(real);
    const QString folder = info.absolutePath(), name = info.fileName(), bak = name + QStringLiteral(".bak");
    const std::pair<QString, QString> kinds[] = {{sidePrefix(folder, name, NewSuffix), NewSuffix},
                                                 {sidePrefix(folder, bak, NewSuffix), NewSuffix},
                                                 {sidePrefix(folder, bak, OldSuffix), OldSuffix}};
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &entry : entries)
        for (const auto &[prefix, suffix] : kinds)
            if (isSideName(entry, prefix, suffix)) {
                removeIfNobodyHolds(QFile::encodeName(QDir(folder).filePath(entry)));
                break;
            }
}

} // namespace

QString WriteResult::detail() const
{
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

WriteReason reasonOf(int error)
{
    switch (error) {
    case 0: return WriteReason::None;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return WriteReason::NoRoom;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return WriteReason::NotAllowed;
    case ENOENT:
    case ENOTDIR: return WriteReason::NoFolder;
    case EISDIR: return WriteReason::IsFolder;
    case EWOULDBLOCK: return WriteReason::Busy;
    default: return WriteReason::Other;
    }
}

struct WholeFileWriter::State
{
    QString target;      // as given, for the result
    QString real;        // the file replaced
    QString temporary;   // beside it
    Previous previous = Previous::Replace;
    int fd = -1;
    // The new file's lock once its contents are closed, held until it has the target's name.
    int held = -1;
    QByteArray buffer; // the bytes from passed on, not given to the system yet
    qint64 passed = 0;
    WriteResult result;
    bool committed = false;
    const char *stepBeforeRename = nullptr;
    // The ".bak" as it was, kept under a name beside it until the new file has its name.
    QString oldBak;
    int oldBakLock = -1;
    bool hadBak = false;
    bool bakReplaced = false;

    bool fail(WriteStep step, int error)
    {
        if (result)
            failedAt(result, step, error);
        return false;
    }
    void discard()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temporary.isEmpty())
            ::unlink(QFile::encodeName(temporary).constData());
        temporary.clear();
        release();
        putBakBack();
    }
    void release()
    {
        if (held >= 0)
            ::close(held);
        held = -1;
    }
    bool keepOldBak();
    void putBakBack();
    void dropOldBak();
};

// Keeps the ".bak" as it is under a name beside it (a link, or a copy where the share has no
// links), so that a rename refused after the ".bak" was replaced can put it back.
bool WholeFileWriter::State::keepOldBak()
{
    const QString bak = real + QStringLiteral(".bak");
    const QByteArray bakName = QFile::encodeName(bak);
    struct stat there{};
    hadBak = ::lstat(bakName.constData(), &there) == 0;
    if (!hadBak)
        return errno == ENOENT || fail(WriteStep::Backup, errno);
    const QFileInfo info(bak);
    for (int attempt = 0; attempt < 16 && oldBakLock < 0; ++attempt) {
        oldBak = sideName(info.absolutePath(), info.fileName(), OldSuffix);
        const QByteArray name = QFile::encodeName(oldBak);
        if (::link(bakName.constData(), name.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK)
                break;
            const WriteResult copy = copyWhole(bak, oldBak, Previous::MustBeNew);
            if (!copy) {
                errno = copy.error ? copy.error : EIO;
                if (copy.error == EEXIST)
                    continue;
                break;
            }
        }
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 && holdSideFile(fd, name)) {
            oldBakLock = fd;
            return true;
        }
        // The link names the ".bak" itself, which another writer holds while it keeps it: ours
        // goes at once (a name a cleaner took is gone already), and the other is given a moment
        // to end.
        const int error = errno;
        if (error != ENOENT)
            ::unlink(name.constData());
        if (fd >= 0)
            ::close(fd);
        if (error == EWOULDBLOCK && attempt + 1 < 16)
            ::usleep(25000);
        errno = error;
    }
    const int error = errno;
    oldBak.clear();
    return fail(WriteStep::Backup, error);
}

void WholeFileWriter::State::putBakBack()
{
    const QByteArray bak = QFile::encodeName(real + QStringLiteral(".bak"));
    if (bakReplaced && !oldBak.isEmpty()) {
        if (::rename(QFile::encodeName(oldBak).constData(), bak.constData()) == 0)
            oldBak.clear();
        else
            qWarning("Files: cannot put %s back: %s", bak.constData(), std::strerror(errno));
    } else if (bakReplaced && !hadBak) {
        ::unlink(bak.constData());
    }
    bakReplaced = false;
    dropOldBak();
}

void WholeFileWriter::State::dropOldBak()
{
    if (!oldBak.isEmpty())
        ::unlink(QFile::encodeName(oldBak).constData());
    oldBak.clear();
    if (oldBakLock >= 0)
        ::close(oldBakLock);
    oldBakLock = -1;
}

WholeFileWriter::WholeFileWriter(const QString &target, Previous previous) : m(std::make_unique<State>())
{
    m->target = target;
    m->real = realTarget(target);
    m->previous = previous;
    m->result.path = target;
}

WholeFileWriter::~WholeFileWriter()
{
    if (!m->committed)
        m->discard();
}

const WriteResult &WholeFileWriter::result() const
{
    return m->result;
}

bool WholeFileWriter::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly) || m->target.isEmpty())
        return m->fail(WriteStep::Open, EINVAL);
    const QByteArray real = QFile::encodeName(m->real);
    struct stat before{};
    const bool exists = ::stat(real.constData(), &before) == 0;
    if (exists && S_ISDIR(before.st_mode))
        return m->fail(WriteStep::Open, EISDIR);
    if (exists && m->previous == Previous::MustBeNew)
        return m->fail(WriteStep::Open, EEXIST);
    // A read-only file is not replaced, though its folder would let the rename through.
    if (exists && ::access(real.constData(), W_OK) != 0)
        return m->fail(WriteStep::Open, errno);
    const QFileInfo info(m->real);
    const QString folder = info.absolutePath();
    removeLeftovers(m->real);
    for (int attempt = 0; attempt < 16 && m->fd < 0; ++attempt) {
        m->temporary = sideName(folder, info.fileName(), NewSuffix);
        const QByteArray name = QFile::encodeName(m->temporary);
        m->fd = systemOpen(name, m->target);
        if (m->fd < 0 && errno != EEXIST) {
            m->temporary.clear();
            return m->fail(WriteStep::Open, errno);
        }
        if (m->fd >= 0 && !holdSideFile(m->fd, name)) {
            ::close(m->fd);
            m->fd = -1;
        }
    }
    if (m->fd < 0) {
        m->temporary.clear();
        return m->fail(WriteStep::Open, EEXIST);
    }
    // The file replaced keeps its permissions; a new one has the umask's, as the open gave it.
    if (exists && !systemSetPermissions(m->fd, before.st_mode & 07777, m->target)) {
        m->fail(WriteStep::Open, errno);
        m->discard();
        return false;
    }
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 WholeFileWriter::readData(char *, qint64)
{
    return -1;
}

qint64 WholeFileWriter::size() const
{
    return m->passed + m->buffer.size();
}

qint64 WholeFileWriter::writeData(const char *data, qint64 size)
{
    if (!m->result || m->fd < 0)
        return -1;
    const qint64 wanted = size;
    qint64 at = pos();
    // Bytes already passed on and written again (a header mended at the end) go in their place.
    if (at < m->passed) {
        const qint64 again = std::min(size, m->passed - at);
        if (!systemWriteAll(m->fd, data, again, WriteStep::Write, m->target, at)) {
            m->fail(WriteStep::Write, errno);
            m->discard();
            return -1;
        }
        data += again;
        size -= again;
        at += again;
    }
    const qsizetype inBuffer = qsizetype(at - m->passed);
    if (inBuffer > m->buffer.size())
        m->buffer.resize(inBuffer, '\0');
    m->buffer.replace(inBuffer, std::min(qsizetype(size), m->buffer.size() - inBuffer), data, qsizetype(size));
    // Whole blocks are passed on; what is left over waits for more, or for the flush.
    if (const qint64 blocks = m->buffer.size() / BlockSize * BlockSize; blocks > 0) {
        if (!systemWriteAll(m->fd, m->buffer.constData(), blocks, WriteStep::Write, m->target, m->passed)) {
            m->fail(WriteStep::Write, errno);
            m->discard();
            return -1;
        }
        m->buffer.remove(0, qsizetype(blocks));
        m->passed += blocks;
    }
    return wanted;
}

bool WholeFileWriter::commit()
{
    if (m->committed)
        return bool(m->result);
    if (!isOpen() || m->fd < 0) {
        if (m->result)
            m->fail(WriteStep::Open, EBADF);
        m->discard();
        return false;
    }
    QIODevice::close();
    const auto fails = [this](WriteStep step) {
        m->fail(step, errno);
        m->discard();
        return false;
    };
    if (!m->result) {
        m->discard();
        return false;
    }
    if (!systemWriteAll(m->fd, m->buffer.constData(), m->buffer.size(), WriteStep::Flush, m->target, m->passed))
        return fails(WriteStep::Flush);
    m->buffer.clear();
    if (!systemSync(m->fd, m->target))
        return fails(WriteStep::Sync);
    // The lock stays with a second handle on the file, so that no other writer of the target
    // takes the file for one a killed writer left while this one keeps the ".bak".
    m->held = ::dup(m->fd);
    if (m->held < 0)
        return fails(WriteStep::Sync);
    const int fd = m->fd;
    m->fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return fails(WriteStep::Sync);
    if (!m->stepBeforeRename)
        reachStep("office-new-written");
    if (m->previous == Previous::KeepAsBak && QFileInfo::exists(m->real)) {
        if (!m->keepOldBak()) {
            m->discard();
            return false;
        }
        const WriteResult copy = copyWholeAt(m->real, m->real + QStringLiteral(".bak"), "office-backup-written");
        if (!copy) {
            m->fail(WriteStep::Backup, copy.error ? copy.error : EIO);
            m->discard();
            return false;
        }
        m->bakReplaced = true;
        reachStep("office-backup-kept");
    }
    if (m->stepBeforeRename)
        reachStep(m->stepBeforeRename);
    if (!systemRename(QFile::encodeName(m->temporary), QFile::encodeName(m->real), m->target, m->previous == Previous::MustBeNew))
        return fails(WriteStep::Rename);
    m->temporary.clear();
    m->committed = true;
    m->release();
    m->bakReplaced = false;
    m->dropOldBak();
    systemSyncFolder(QFileInfo(m->real).absolutePath());
    return true;
}

void WholeFileWriter::cancel()
{
    if (isOpen())
        QIODevice::close();
    if (m->result) {
        m->result.reason = WriteReason::GaveUp;
        m->result.error = 0;
    }
    m->discard();
}

WriteResult writeWhole(const QString &target, const QByteArray &bytes, Previous previous)
{
    return writeWhole(target, [&bytes](QIODevice &out) { return out.write(bytes) == bytes.size(); }, previous);
}

WriteResult writeWhole(const QString &target, const std::function<bool(QIODevice &)> &write, Previous previous)
{
    WholeFileWriter out(target, previous);
    if (!out.open())
        return out.result();
    if (!write(out)) {
        if (out.result())
            out.cancel();
        return out.result();
    }
    out.commit();
    return out.result();
}

void WholeFileWriter::setStepBeforeRename(const char *step)
{
    m->stepBeforeRename = step;
}

WriteResult copyWhole(const QString &source, const QString &target, Previous previous)
{
    return copyWholeAt(source, target, nullptr, previous);
}

WriteResult appendWhole(const QString &target, const QByteArray &bytes)
{
    WriteResult r;
    r.path = target;
    const auto fails = [&r](WriteStep step) {
        failedAt(r, step, errno);
        return r;
    };
    if (const WriteFault f = faultAsked(WriteStep::Open, target); f.error) {
        errno = f.error;
        return fails(WriteStep::Open);
    }
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return fails(WriteStep::Open);
    // With O_APPEND every write lands at the end, whatever the offset given.
    const bool written = systemWriteAll(fd, bytes.constData(), bytes.size(), WriteStep::Flush, target, 0);
    if (!written || !systemSync(fd, target)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return fails(written ? WriteStep::Sync : WriteStep::Flush);
    }
    if (::close(fd) != 0 && errno != EINTR)
        return fails(WriteStep::Sync);
    return r;
}

namespace {

// A source that cannot be read is the copy's failure at its opening, with what the system said.
WriteResult unreadableSource(const QString &target, int error)
{
    WriteResult r;
    r.path = target;
    r.step = WriteStep::Open;
    r.error = error;
    r.reason = WriteReason::Other;
    return r;
}

// Reads a whole block from fd, or fails with the system's error in errno; empty at the end.
bool readBlock(int fd, QByteArray &block)
{
    block.resize(1 << 20);
    ssize_t got;
    do
        got = ::read(fd, block.data(), std::size_t(block.size()));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return false;
    block.resize(qsizetype(got));
    return true;
}

WriteResult copyWholeAt(const QString &source, const QString &target, const char *step, Previous previous)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return unreadableSource(target, errno);
    const std::unique_ptr<int, void (*)(int *)> closes(&fd, [](int *f) { ::close(*f); });
    WholeFileWriter out(target, previous);
    out.setStepBeforeRename(step);
    if (!out.open())
        return out.result();
    QByteArray block;
    for (;;) {
        if (!readBlock(fd, block)) {
            const int error = errno;
            out.cancel();
            return unreadableSource(target, error);
        }
        if (block.isEmpty())
            break;
        if (out.write(block) != block.size())
            return out.result();
    }
    out.commit();
    return out.result();
}

} // namespace

QByteArray readBounded(QFile &file, qint64 limit)
{
    const qint64 first = std::min(limit, std::max<qint64>(file.size(), 0) + 1);
    QByteArray bytes = file.read(first);
    if (bytes.size() == first && first < limit)
        bytes += file.read(limit - first);
    return bytes;
}

bool canWriteIn(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray probe = QFile::encodeName(QDir(folder).filePath(
            QStringLiteral(".ensaio.%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

int takeLockFile(const QString &path, int waitMs)
{
    const QByteArray nome = QFile::encodeName(path);
    QElapsedTimer espera;
    espera.start();
    for (;;) {
        const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return -1;
        if (holdSideFile(fd, nome))
            return fd;
        ::close(fd);
        if (espera.hasExpired(waitMs))
            return -1;
        QThread::msleep(20);
    }
}

void releaseLockFile(const QString &path, int handle)
{
    if (handle < 0)
        return;
    // Removed while still held: another holder that opened it meanwhile sees it gone once it holds it.
    ::unlink(QFile::encodeName(path).constData());
    ::close(handle);
}

void setStepHookForTests(StepHook hook)
{
    stepHook.store(hook);
}

void setWriteFaultHookForTests(WriteFaultHook hook)
{
    QMutexLocker l(&hookMutex());
    faultHook() = std::move(hook);
}

} // namespace fs
