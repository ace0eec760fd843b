// What every connection gets before it is handed out: the text collation the stored files
// compare with, a case-insensitive LIKE, the busy timeout, and the in-use marker.

#include "platform/db/EngineSetup.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace db {

namespace {

QString engineBaseLetters(const QString &s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

// Case never matters; accents separate two words but sort them next to each other, so "água"
// sits between "agua" and "aguardar" and equals "ÁGUA".
int engineCompareText(const QChar *a, int la, const QChar *b, int lb)
{
    const int n = qMin(la, lb);
    for (int i = 0; i < n; ++i) {
        ushort ca = a[i].unicode(), cb = b[i].unicode();
        if (ca >= 128 || cb >= 128)
            goto slow;
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    for (int i = n; i < la; ++i)
        if (a[i].unicode() >= 128)
            goto slow;
    for (int i = n; i < lb; ++i)
        if (b[i].unicode() >= 128)
            goto slow;
    return la == lb ? 0 : (la < lb ? -1 : 1);

slow:
    const QString sa = QString::fromRawData(a, la);
    const QString sb = QString::fromRawData(b, lb);
    const int primary = engineBaseLetters(sa).compare(engineBaseLetters(sb));
    if (primary != 0)
        return primary < 0 ? -1 : 1;
    const int secondary = sa.toCaseFolded().compare(sb.toCaseFolded());
    return secondary < 0 ? -1 : (secondary > 0 ? 1 : 0);
}

int engineCollation(void *, int n1, const void *p1, int n2, const void *p2)
{
    return engineCompareText(static_cast<const QChar *>(p1), n1 / 2, static_cast<const QChar *>(p2), n2 / 2);
}

bool engineLikeMatch(const QString &pat, int pi, const QString &txt, int ti, QChar esc)
{
    while (pi < pat.size()) {
        QChar p = pat[pi];
        if (!esc.isNull() && p == esc && pi + 1 < pat.size()) {
            if (ti >= txt.size() || txt[ti] != pat[pi + 1])
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p == QLatin1Char('%')) {
            while (pi < pat.size() && pat[pi] == QLatin1Char('%'))
                ++pi;
            if (pi == pat.size())
                return true;
            for (int k = ti; k <= txt.size(); ++k)
                if (engineLikeMatch(pat, pi, txt, k, esc))
                    return true;
            return false;
        }
        if (ti >= txt.size())
            return false;
        if (p != QLatin1Char('_') && p != txt[ti])
            return false;
        ++pi;
        ++ti;
    }
    return ti == txt.size();
}

QString engineArgText(sqlite3_value *v)
{
    const auto *p = static_cast<const QChar *>(sqlite3_value_text16(v));
    return p ? QString(p, sqlite3_value_bytes16(v) / 2) : QString();
}

// LIKE that ignores case over all of Unicode, as the stored files' queries expect.
void engineLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar esc;
    if (argc == 3) {
        const QString e = engineArgText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e[0].toCaseFolded();
    }
    const QString pattern = engineArgText(argv[0]).toCaseFolded();
    const QString text = engineArgText(argv[1]).toCaseFolded();
    sqlite3_result_int(ctx, engineLikeMatch(pattern, 0, text, 0, esc) ? 1 : 0);
}

} // namespace

int compareText(const QString &a, const QString &b)
{
    return engineCompareText(a.constData(), int(a.size()), b.constData(), int(b.size()));
}

void configureConnection(sqlite3 *h, bool readOnly)
{
    sqlite3_busy_timeout(h, 5000);
    sqlite3_extended_result_codes(h, 0);
    sqlite3_create_collation_v2(h, "UNOCASE", SQLITE_UTF16, nullptr, &engineCollation, nullptr);
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "like", 2, flags, nullptr, &engineLike, nullptr, nullptr);
    sqlite3_create_function(h, "like", 3, flags, nullptr, &engineLike, nullptr, nullptr);
    sqlite3_exec(h, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "PRAGMA recursive_triggers = OFF", nullptr, nullptr, nullptr);
    if (!readOnly)
        // Files sit on shared folders: a rollback journal, never a write-ahead log.
        sqlite3_exec(h, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
}

// The in-use marker is a small file beside the database on which every program that opens it
// holds a shared lock. Maintenance that must be alone (compaction, repair) tries an exclusive
// lock: it fails while anyone holds the file open, even idle, which the engine cannot tell.
QString markerPath(const QString &dbPath)
{
    return dbPath + QStringLiteral("-lock");
}

#if defined(Q_OS_WIN)

int takeInUseMarker(const QString &dbPath)
{
    const std::wstring p = markerPath(dbPath).toStdWString();
    HANDLE f = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return -1;
    OVERLAPPED ov = {};
    if (!LockFileEx(f, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov)) {
        CloseHandle(f);
        return -1;
    }
    return int(reinterpret_cast<qintptr>(f));
}

void releaseInUseMarker(const QString &dbPath, int handle)
{
    if (handle < 0)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(qintptr(handle)));
    // Gone when nobody else holds it: deletion fails while another handle is open.
    DeleteFileW(markerPath(dbPath).toStdWString().c_str());
}

bool markerHeldByOthers(const QString &dbPath, int ownHandle)
{
    if (!QFileInfo::exists(markerPath(dbPath)))
        return false;
    HANDLE own = ownHandle >= 0 ? reinterpret_cast<HANDLE>(qintptr(ownHandle)) : nullptr;
    OVERLAPPED ov = {};
    if (own)
        UnlockFileEx(own, 0, 1, 0, &ov);
    const std::wstring p = markerPath(dbPath).toStdWString();
    HANDLE f = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool held = false;
    if (f != INVALID_HANDLE_VALUE) {
        OVERLAPPED o2 = {};
        held = !LockFileEx(f, LOCKFILE_FAIL_IMMEDIATELY | LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &o2);
        if (!held)
            UnlockFileEx(f, 0, 1, 0, &o2);
        CloseHandle(f);
    }
    if (own) {
        OVERLAPPED o3 = {};
        LockFileEx(own, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o3);
    }
    return held;
}

#else

#if defined(F_OFD_SETLK)
// Locks of the open file itself, so two handles in one process see each other.
constexpr int kSetLock = F_OFD_SETLK;
#else
constexpr int kSetLock = F_SETLK;
#endif

bool engineLockByte(int fd, short type)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    return fcntl(fd, kSetLock, &fl) == 0;
}

int takeInUseMarker(const QString &dbPath)
{
    const QByteArray p = QFile::encodeName(markerPath(dbPath));
    const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (!engineLockByte(fd, F_RDLCK)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void releaseInUseMarker(const QString &dbPath, int fd)
{
    if (fd < 0)
        return;
    // Remove the marker when this was the last holder.
    if (engineLockByte(fd, F_WRLCK))
        ::unlink(QFile::encodeName(markerPath(dbPath)).constData());
    ::close(fd);
}

bool markerHeldByOthers(const QString &dbPath, int ownFd)
{
    const QByteArray p = QFile::encodeName(markerPath(dbPath));
    const int fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (ownFd >= 0)
        engineLockByte(ownFd, F_UNLCK);
    const bool held = !engineLockByte(fd, F_WRLCK);
    ::close(fd);
    if (ownFd >= 0)
        engineLockByte(ownFd, F_RDLCK);
    return held;
}

#endif

} // namespace db
