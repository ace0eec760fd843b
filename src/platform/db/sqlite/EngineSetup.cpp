// What every connection gets before it is handed out: the two text collations the stored files
// compare with, a case-insensitive LIKE, the busy timeout, the in-use marker and the reader's lock.

#include "platform/db/sqlite/EngineSetup.h"

#include "platform/db/Database.h"
#include "platform/db/sqlite/FileEngine.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <optional>

#include <vector>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace db {

namespace {

// Characters the comparison passes over, as the server's collation does: formatting marks (a
// soft hyphen, joiners, direction marks), variation selectors and control characters other than
// tabs and line and page breaks.
bool engineIgnorable(char32_t c)
{
    if (c < 0x80)
        return (c < 0x20 && (c < 0x09 || c > 0x0D)) || c == 0x7F;
    if (c == 0x85)
        return false;
    if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x034F)
        return true;
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Other_Format || cat == QChar::Other_Control;
}

// Compatibility forms the server's collation keeps apart from what they decompose to: the long s,
// a spacing accent (which decomposes to a space and the accent) and a few signs and letters.
bool engineKeptWhole(char32_t c)
{
    return c == 0x017F || c == 0x20A8 || c == 0x2D6F || c == 0x1D4C || (c >= 0x0675 && c <= 0x0678) || c == 0xFBDD
           || c == 0xFDFC;
}

void engineAppend(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// One character of a text already decomposed: a digit of any script as its value, the long s
// apart from s but ordered with it, the rest case folded. The primary form leaves the accents out.
void engineAppendLetter(QString &out, char32_t c, bool primary)
{
    const QChar::Category cat = QChar::category(c);
    if (primary && cat == QChar::Mark_NonSpacing)
        return;
    if (cat == QChar::Number_DecimalDigit && QChar::digitValue(c) >= 0) {
        out += QChar(char16_t(u'0' + QChar::digitValue(c)));
        return;
    }
    if (c == 0x017F) {
        engineAppend(out, primary ? U's' : c);
        return;
    }
    // The iota below a Greek vowel stays an accent: folded, it would be a letter of its own.
    engineAppend(out, c == 0x0345 ? c : QChar::toCaseFolded(c));
}

void engineAppendFolded(QString &out, char32_t c, bool primary)
{
    if (engineIgnorable(c))
        return;
    if (c == 0xFB05) { // the ligature of long s and t
        engineAppendLetter(out, 0x017F, primary);
        engineAppendLetter(out, U't', primary);
        return;
    }
    // What is left decomposable once canonically decomposed is a compatibility form: a ligature,
    // a sub- or superscript, a fraction, a full-width or circled letter, a letter with its middle dot.
    if (c >= 0x80 && QChar::decompositionTag(c) != QChar::NoDecomposition && !engineKeptWhole(c)) {
        QString one;
        engineAppend(one, c);
        const QString kd = one.normalized(QString::NormalizationForm_KD);
        if (kd.size() < 2 || kd[0] != QLatin1Char(' ')) {
            for (const char32_t k : kd.toUcs4())
                engineAppendLetter(out, k, primary);
            return;
        }
    }
    engineAppendLetter(out, c, primary);
}

// A text as the comparison sees it, equal where the server's collation finds two texts equal:
// case, canonical and compatibility forms (ﬁ and fi, ² and 2, ½ and 1⁄2, ŀl and l·l, a full-width
// letter), the digits of every script and the characters it passes over never tell two texts
// apart; accents, ß against ss and ſ against s do. The primary form, without the accents and with ſ
// as s, orders; the full form, composed again, orders texts whose primary forms are equal.
QString engineFolded(const QString &s, bool primary)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (qsizetype i = 0; i < d.size(); ++i) {
        char32_t c = d[i].unicode();
        if (d[i].isHighSurrogate() && i + 1 < d.size() && d[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(d[i], d[i + 1]);
            ++i;
        }
        engineAppendFolded(out, c, primary);
    }
    return primary ? out : out.normalized(QString::NormalizationForm_C);
}

ushort engineCodeOf(QChar c)
{
    return c.unicode();
}

ushort engineCodeOf(unsigned char c)
{
    return c;
}

// Printable ASCII, tabs and line breaks: what compares as its own lower case, a unit at a time.
bool enginePlain(ushort c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0x09 && c <= 0x0D);
}

// All of ASCII, control characters too: what the earlier comparison took a unit at a time.
bool enginePlainEarlier(ushort c)
{
    return c < 0x80;
}

// Two texts of plain characters compared with case ignored, a unit at a time; none when either
// holds any other character, which the full comparison then orders.
template <bool (*Plain)(ushort), typename Unit>
std::optional<int> engineCompareAscii(const Unit *a, int la, const Unit *b, int lb)
{
    const int n = qMin(la, lb);
    for (int i = 0; i < n; ++i) {
        ushort ca = engineCodeOf(a[i]), cb = engineCodeOf(b[i]);
        if (!Plain(ca) || !Plain(cb))
            return std::nullopt;
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    for (int i = n; i < la; ++i)
        if (!Plain(engineCodeOf(a[i])))
            return std::nullopt;
    for (int i = n; i < lb; ++i)
        if (!Plain(engineCodeOf(b[i])))
            return std::nullopt;
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

// Case never matters; accents separate two words but sort them next to each other, so "água"
// sits between "agua" and "aguardar" and equals "ÁGUA".
int engineCompareText(const QChar *a, int la, const QChar *b, int lb)
{
    if (const std::optional<int> plain = engineCompareAscii<enginePlain>(a, la, b, lb))
        return *plain;
    const QString sa = QString::fromRawData(a, la);
    const QString sb = QString::fromRawData(b, lb);
    const int primary = engineFolded(sa, true).compare(engineFolded(sb, true));
    if (primary != 0)
        return primary < 0 ? -1 : 1;
    const int secondary = engineFolded(sa, false).compare(engineFolded(sb, false));
    if (secondary != 0)
        return secondary < 0 ? -1 : 1;
    // A text of characters that are passed over (a soft hyphen, a control character) still is
    // not the empty text: a field's rule against zero-length texts, which compares with the
    // field's own comparison, keeps taking it as it did.
    if ((la == 0) != (lb == 0))
        return la == 0 ? -1 : 1;
    return 0;
}

// The comparison the files' texts had before it knew compatibility forms and other digits, kept
// as it was under its own name (kEarlierTextCollation): every index a file built with it stands
// in its order, and a file not yet built again is read and written in it. Case never matters;
// accents separate two words but sort them next to each other.
QString engineBaseLettersEarlier(const QString &s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

int engineCompareTextEarlier(const QChar *a, int la, const QChar *b, int lb)
{
    if (const std::optional<int> plain = engineCompareAscii<enginePlainEarlier>(a, la, b, lb))
        return *plain;
    const QString sa = QString::fromRawData(a, la);
    const QString sb = QString::fromRawData(b, lb);
    const int primary = engineBaseLettersEarlier(sa).compare(engineBaseLettersEarlier(sb));
    if (primary != 0)
        return primary < 0 ? -1 : 1;
    const int secondary = sa.toCaseFolded().compare(sb.toCaseFolded());
    return secondary < 0 ? -1 : (secondary > 0 ? 1 : 0);
}

using EngineTextComparison = int (*)(const QChar *, int, const QChar *, int);

template <EngineTextComparison Compare>
int engineCollation(void *, int n1, const void *p1, int n2, const void *p2)
{
    return Compare(static_cast<const QChar *>(p1), n1 / 2, static_cast<const QChar *>(p2), n2 / 2);
}

// The files store UTF-8: comparing the bytes where both texts are plain ASCII spares the engine
// a conversion to UTF-16 (and an allocation) for each side of every comparison. Any other byte
// hands both texts to the full comparison, so the order is the same as the UTF-16 one.
template <EngineTextComparison Compare, bool (*Plain)(ushort)>
int engineCollationUtf8(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    if (const std::optional<int> plain = engineCompareAscii<Plain>(a, n1, b, n2))
        return *plain;
    const QString sa = QString::fromUtf8(reinterpret_cast<const char *>(a), n1);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char *>(b), n2);
    return Compare(sa.constData(), int(sa.size()), sb.constData(), int(sb.size()));
}

// A pattern read once: an escaped character is a literal, '%' any run, '_' any one character.
struct EngineLikeToken
{
    enum class Kind { Literal, One, Any } kind;
    char32_t c;
};

std::vector<EngineLikeToken> engineLikeTokens(const QList<uint> &pat, char32_t esc)
{
    std::vector<EngineLikeToken> out;
    out.reserve(pat.size());
    for (qsizetype i = 0; i < pat.size(); ++i) {
        const char32_t p = pat[i];
        if (esc && p == esc && i + 1 < pat.size())
            out.push_back({EngineLikeToken::Kind::Literal, pat[++i]});
        else if (p == U'%')
            out.push_back({EngineLikeToken::Kind::Any, 0});
        else if (p == U'_')
            out.push_back({EngineLikeToken::Kind::One, 0});
        else
            out.push_back({EngineLikeToken::Kind::Literal, p});
    }
    return out;
}

// Only the last '%' seen is ever retried, one character further each time: whatever a
// pattern holds, matching takes at most pattern length times text length steps. A character
// is a whole one, never half of a pair of UTF-16 units, as on the server.
bool engineLikeMatch(const QList<uint> &pat, const QList<uint> &txt, char32_t esc)
{
    const std::vector<EngineLikeToken> tokens = engineLikeTokens(pat, esc);
    const qsizetype m = qsizetype(tokens.size());
    const qsizetype n = txt.size();
    qsizetype p = 0, t = 0, anyAt = -1, resumeAt = 0;
    while (t < n) {
        if (p < m && tokens[p].kind == EngineLikeToken::Kind::Any) {
            anyAt = p++;
            resumeAt = t;
        } else if (p < m && (tokens[p].kind == EngineLikeToken::Kind::One || tokens[p].c == txt[t])) {
            ++p;
            ++t;
        } else if (anyAt >= 0) {
            p = anyAt + 1;
            t = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < m && tokens[p].kind == EngineLikeToken::Kind::Any)
        ++p;
    return p == m;
}

// Read in the files' own encoding, so the engine converts nothing before the call.
QString engineArgText(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

bool engineCased(uint c)
{
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Letter_Uppercase || cat == QChar::Letter_Lowercase || cat == QChar::Letter_Titlecase;
}

bool engineCaseIgnorable(uint c)
{
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing || cat == QChar::Other_Format || cat == QChar::Letter_Modifier
           || cat == QChar::Symbol_Modifier || c == U'\'' || c == U'.' || c == U':' || c == 0x00B7 || c == 0x2019;
}

// A capital sigma that ends a word, lowered as the final sigma.
bool engineEndsWord(const QList<uint> &t, qsizetype i)
{
    qsizetype b = i - 1;
    while (b >= 0 && engineCaseIgnorable(t[b]))
        --b;
    if (b < 0 || !engineCased(t[b]))
        return false;
    qsizetype a = i + 1;
    while (a < t.size() && engineCaseIgnorable(t[a]))
        ++a;
    return a == t.size() || !engineCased(t[a]);
}

// The text as LIKE compares it: in lower case by the full mappings (a capital I with a dot as i and
// the dot, a sigma that ends a word as ς), as the server's LIKE lowers both sides by its ICU, so a
// pattern finds the same rows on both engines.
QList<uint> engineLikeText(sqlite3_value *v)
{
    const QList<uint> t = engineArgText(v).toUcs4();
    QList<uint> out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == 0x0130) {
            out << U'i' << 0x0307;
        } else if (t[i] == 0x03A3) {
            out << (engineEndsWord(t, i) ? 0x03C2 : 0x03C3);
        } else {
            out << QChar::toLower(t[i]);
        }
    }
    return out;
}

// LIKE that ignores case over all of Unicode, as the stored files' queries expect.
void engineLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t esc = 0;
    if (argc == 3) {
        const QList<uint> e = engineLikeText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e[0];
    }
    sqlite3_result_int(ctx, engineLikeMatch(engineLikeText(argv[0]), engineLikeText(argv[1]), esc) ? 1 : 0);
}

StepHook engineStepHook = nullptr;

} // namespace

void setStepHookForTests(StepHook hook)
{
    engineStepHook = hook;
}

void stepReached(const char *step)
{
    reachStep(step);
}

void reachStep(const char *step)
{
    if (engineStepHook)
        engineStepHook(step);
}

int compareText(const QString &a, const QString &b)
{
    return engineCompareText(a.constData(), int(a.size()), b.constData(), int(b.size()));
}

namespace {

std::atomic<int> engineBusyTimeout{5000};
std::atomic<quint64> engineBusyWaits{0};

// The engine's own busy handler with its deadline kept outside it, so an open can share one.
int engineBusyWait(void *arg, int count)
{
    auto *w = static_cast<BusyWait *>(arg);
    const qint64 now = busyClock();
    if (count == 0) {
        w->until = w->openDeadline > 0 ? w->openDeadline : now + engineBusyTimeout.load();
        if (now < w->until)
            engineBusyWaits.fetch_add(1, std::memory_order_relaxed);
    }
    if (now >= w->until)
        return 0;
    static constexpr int pauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const qint64 pause = count < int(std::size(pauses)) ? pauses[count] : 100;
    sqlite3_sleep(int(std::min(pause, w->until - now)));
    return 1;
}

} // namespace

qint64 busyClock()
{
    static QElapsedTimer since;
    static std::once_flag started;
    std::call_once(started, [] { since.start(); });
    return since.elapsed();
}

int busyTimeoutMs()
{
    return engineBusyTimeout.load();
}

void setBusyTimeoutForTests(int ms)
{
    engineBusyTimeout.store(ms);
}

quint64 busyWaitsBegun()
{
    return engineBusyWaits.load(std::memory_order_relaxed);
}

void registerTextCollation(sqlite3 *h, const char *name, bool current)
{
    if (current) {
        sqlite3_create_collation_v2(h, name, SQLITE_UTF16, nullptr, &engineCollation<engineCompareText>, nullptr);
        sqlite3_create_collation_v2(h, name, SQLITE_UTF8, nullptr, &engineCollationUtf8<engineCompareText, enginePlain>, nullptr);
    } else {
        sqlite3_create_collation_v2(h, name, SQLITE_UTF16, nullptr, &engineCollation<engineCompareTextEarlier>, nullptr);
        sqlite3_create_collation_v2(h, name, SQLITE_UTF8, nullptr, &engineCollationUtf8<engineCompareTextEarlier, enginePlainEarlier>,
                                    nullptr);
    }
}

void configureConnection(sqlite3 *h, BusyWait *wait)
{
    thread_local BusyWait singleWait;
    sqlite3_busy_handler(h, &engineBusyWait, wait ? wait : &singleWait);
    sqlite3_extended_result_codes(h, 0);
    registerTextCollation(h, kEarlierTextCollation, false);
    registerTextCollation(h, kTextCollation, true);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(h, "like", 2, flags, nullptr, &engineLike, nullptr, nullptr);
    sqlite3_create_function(h, "like", 3, flags, nullptr, &engineLike, nullptr, nullptr);
    fileRegisterPass(h);
    sqlite3_exec(h, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "PRAGMA recursive_triggers = OFF", nullptr, nullptr, nullptr);
}

// The in-use marker is a small file beside the database on which every program that opens it
// holds a shared lock. Maintenance that must be alone (compaction, repair) tries an exclusive
// lock: it fails while anyone holds the file open, even idle, which the engine cannot tell.
QString markerPath(const QString &dbPath)
{
    return dbPath + QStringLiteral("-lock");
}

#if defined(Q_OS_WIN)

// Opens the marker, making it when absent, and locks it shared or alone; -1 when it cannot.
int engineTakeMarker(const QString &dbPath, DWORD lockFlags)
{
    const std::wstring p = markerPath(dbPath).toStdWString();
    HANDLE f = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return -1;
    OVERLAPPED ov = {};
    if (!LockFileEx(f, LOCKFILE_FAIL_IMMEDIATELY | lockFlags, 0, 1, 0, &ov)) {
        CloseHandle(f);
        return -1;
    }
    return int(reinterpret_cast<qintptr>(f));
}

int takeInUseMarker(const QString &dbPath)
{
    return engineTakeMarker(dbPath, 0);
}

void releaseInUseMarker(const QString &dbPath, int handle)
{
    if (handle < 0)
        return;
    CloseHandle(reinterpret_cast<HANDLE>(qintptr(handle)));
    // Gone when nobody else holds it: deletion fails while another handle is open.
    DeleteFileW(markerPath(dbPath).toStdWString().c_str());
}

int takeInUseMarkerAlone(const QString &dbPath)
{
    return engineTakeMarker(dbPath, LOCKFILE_EXCLUSIVE_LOCK);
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

// The byte past the largest file the engine can write (2^32 pages of 64 KiB), which it never
// reads, writes or locks: locks are binding here, so none may sit on a byte of data.
constexpr DWORD kReaderByteHigh = 0x10000;

HANDLE engineOpenToRead(const QString &dbPath)
{
    const std::wstring p = dbPath.toStdWString();
    return CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool engineLockReaderByte(HANDLE f, DWORD flags)
{
    OVERLAPPED ov = {};
    ov.OffsetHigh = kReaderByteHigh;
    return LockFileEx(f, LOCKFILE_FAIL_IMMEDIATELY | flags, 0, 1, 0, &ov);
}

void engineUnlockReaderByte(HANDLE f)
{
    OVERLAPPED ov = {};
    ov.OffsetHigh = kReaderByteHigh;
    UnlockFileEx(f, 0, 1, 0, &ov);
}

int takeReaderLock(const QString &dbPath)
{
    HANDLE f = engineOpenToRead(dbPath);
    if (f == INVALID_HANDLE_VALUE)
        return -1;
    // A file system without locks still gives the handle: the file is read through it.
    engineLockReaderByte(f, 0);
    return int(reinterpret_cast<qintptr>(f));
}

void releaseReaderLock(int handle)
{
    if (handle >= 0)
        CloseHandle(reinterpret_cast<HANDLE>(qintptr(handle)));
}

bool readerLockHeldByOthers(const QString &dbPath, int ownHandle)
{
    HANDLE own = ownHandle >= 0 ? reinterpret_cast<HANDLE>(qintptr(ownHandle)) : nullptr;
    if (own)
        engineUnlockReaderByte(own);
    HANDLE f = engineOpenToRead(dbPath);
    bool held = false;
    if (f != INVALID_HANDLE_VALUE) {
        held = !engineLockReaderByte(f, LOCKFILE_EXCLUSIVE_LOCK);
        if (!held)
            engineUnlockReaderByte(f);
        CloseHandle(f);
    }
    if (own)
        engineLockReaderByte(own, 0);
    return held;
}

QByteArray readerFileStart(int handle, int bytes)
{
    QByteArray head(bytes, Qt::Uninitialized);
    OVERLAPPED ov = {};
    DWORD read = 0;
    if (handle < 0 || !ReadFile(reinterpret_cast<HANDLE>(qintptr(handle)), head.data(), DWORD(bytes), &read, &ov))
        return {};
    head.truncate(qsizetype(read));
    return head;
}

#else

#if defined(F_OFD_SETLK)
// Locks of the open file itself, so two handles in one process see each other.
constexpr int kSetLock = F_OFD_SETLK;
constexpr int kGetLock = F_OFD_GETLK;
#else
constexpr int kSetLock = F_SETLK;
constexpr int kGetLock = F_GETLK;
#endif

bool engineLockByte(int fd, short type, off_t byte = 0)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    return fcntl(fd, kSetLock, &fl) == 0;
}

// Asks whether an exclusive lock could be had now, without taking it: a descriptor opened only
// for reading can ask, so an account that may only read the marker still sees its holders.
bool engineHeldByOthers(int fd, off_t byte = 0)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    if (fcntl(fd, kGetLock, &fl) != 0)
        return true;
    return fl.l_type != F_UNLCK;
}

// The descriptor is still the file at the path: a marker removed by its last holder after we
// opened it counts for nothing.
bool engineIsFileAt(int fd, const QByteArray &path)
{
    struct stat a = {};
    struct stat b = {};
    return fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whoever may read the database may read its marker, whatever the umask of the one who made it;
// the marker grants nothing the database does not.
mode_t engineMarkerMode(const QString &dbPath)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(dbPath).constData(), &st) != 0)
        return 0644;
    return (st.st_mode & 0666) | 0600;
}

// Opens the marker, making it when absent; an account that may not write it opens it to read,
// which is all a shared lock needs.
int engineOpenMarker(const QByteArray &p, const QString &dbPath)
{
    for (int tries = 0; tries < 8; ++tries) {
        int fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == ENOENT) {
            fd = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                fchmod(fd, engineMarkerMode(dbPath));
                return fd;
            }
            if (errno == EEXIST)
                continue;
            return -1;
        }
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return ::open(p.constData(), O_RDONLY | O_CLOEXEC);
        return -1;
    }
    return -1;
}

int takeInUseMarker(const QString &dbPath)
{
    const QByteArray p = QFile::encodeName(markerPath(dbPath));
    // A holder releasing the marker keeps it locked alone for a moment: wait that out.
    for (int tries = 0; tries < 500; ++tries) {
        const int fd = engineOpenMarker(p, dbPath);
        if (fd < 0)
            return -1;
        if (engineLockByte(fd, F_RDLCK) && engineIsFileAt(fd, p))
            return fd;
        ::close(fd);
        usleep(2000);
    }
    return -1;
}

int takeInUseMarkerAlone(const QString &dbPath)
{
    const QByteArray p = QFile::encodeName(markerPath(dbPath));
    const int fd = engineOpenMarker(p, dbPath);
    if (fd < 0)
        return -1;
    if (engineLockByte(fd, F_WRLCK) && engineIsFileAt(fd, p))
        return fd;
    ::close(fd);
    return -1;
}

void releaseInUseMarker(const QString &dbPath, int fd)
{
    if (fd < 0)
        return;
    // The last holder removes the marker, and only while it holds it alone; whoever opened it
    // meanwhile finds, once locked, that it is no longer the file at the path and takes the new
    // one. A holder that may only read it leaves it in place.
    const QByteArray p = QFile::encodeName(markerPath(dbPath));
    if (engineLockByte(fd, F_WRLCK) && engineIsFileAt(fd, p))
        ::unlink(p.constData());
    ::close(fd);
}

// The byte past the largest file the engine can write (2^32 pages of 64 KiB): the engine never
// locks it (its own locks sit at 1 GiB), so ours never meets one of its own.
constexpr off_t kReaderByte = off_t(1) << 48;
static_assert(sizeof(off_t) >= 8, "the reader's byte lies beyond 32-bit offsets");

// Closing any descriptor of a file drops every lock this process holds on it through the system's
// older kind of lock, the engine's included: the descriptors opened on a database are closed only
// once none of ours is open on it any more, as the engine does with its own.
struct EngineReaderFile
{
    int open = 0;
    std::vector<int> idle;
};

struct EngineReaders
{
    std::mutex mutex;
    std::map<std::pair<dev_t, ino_t>, EngineReaderFile> files;
};

// Never destroyed: a database a static object still holds is closed after every static of this
// file has gone, and its descriptors must be found then too.
EngineReaders &engineReaders()
{
    static auto *readers = new EngineReaders;
    return *readers;
}

std::optional<std::pair<dev_t, ino_t>> engineFileKey(int fd)
{
    struct stat st = {};
    if (fstat(fd, &st) != 0)
        return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// Lets go of a descriptor of a database file: kept while another of ours is open on the file.
void engineParkReader(int fd, bool wasOpen)
{
    const auto key = engineFileKey(fd);
    EngineReaders &r = engineReaders();
    std::lock_guard<std::mutex> guard(r.mutex);
    const auto it = key ? r.files.find(*key) : r.files.end();
    if (it == r.files.end()) {
        ::close(fd);
        return;
    }
    it->second.idle.push_back(fd);
    if (wasOpen)
        --it->second.open;
    if (it->second.open <= 0) {
        for (int idle : it->second.idle)
            ::close(idle);
        r.files.erase(it);
    }
}

int takeReaderLock(const QString &dbPath)
{
    const int fd = ::open(QFile::encodeName(dbPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const auto key = engineFileKey(fd);
    if (!key) {
        ::close(fd);
        return -1;
    }
    {
        EngineReaders &r = engineReaders();
        std::lock_guard<std::mutex> guard(r.mutex);
        ++r.files[*key].open;
    }
    // A file system without locks still gives the descriptor: the file is read through it.
    engineLockByte(fd, F_RDLCK, kReaderByte);
    return fd;
}

void releaseReaderLock(int fd)
{
    if (fd < 0)
        return;
    engineLockByte(fd, F_UNLCK, kReaderByte);
    engineParkReader(fd, true);
}

bool readerLockHeldByOthers(const QString &dbPath, int ownFd)
{
    // Our own lock never conflicts with a question asked through the same open file.
    if (ownFd >= 0)
        return engineHeldByOthers(ownFd, kReaderByte);
    const int fd = ::open(QFile::encodeName(dbPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = engineHeldByOthers(fd, kReaderByte);
    engineParkReader(fd, false);
    return held;
}

QByteArray readerFileStart(int fd, int bytes)
{
    QByteArray head(bytes, Qt::Uninitialized);
    const ssize_t read = fd >= 0 ? ::pread(fd, head.data(), size_t(bytes), 0) : -1;
    if (read < 0)
        return {};
    head.truncate(qsizetype(read));
    return head;
}

bool markerHeldByOthers(const QString &dbPath, int ownFd)
{
    // Our own lock never conflicts with a question asked through the same open file.
    if (ownFd >= 0)
        return engineHeldByOthers(ownFd);
    const QByteArray p = QFile::encodeName(markerPath(dbPath));
    for (int tries = 0; tries < 8; ++tries) {
        const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            // A marker we may not even read is someone's we cannot see: held, to be safe.
            return errno != ENOENT;
        const bool held = engineHeldByOthers(fd);
        const bool current = engineIsFileAt(fd, p);
        ::close(fd);
        if (current)
            return held;
    }
    return true;
}

#endif

} // namespace db
