#pragma once

// Internal to platform/db.

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace db {

// How a connection waits for another user's lock. Each wait ends after the busy timeout; while
// openDeadline is set (an open under way), every wait ends by then, so that an open made of
// several statements waits once in all.
struct BusyWait
{
    qint64 until = 0;
    qint64 openDeadline = 0;
};
// The steady clock the waits are measured on, in milliseconds.
qint64 busyClock();
int busyTimeoutMs();

// The collation, functions and settings every connection gets. wait is the connection's own
// (null: one kept for the thread, for a handle that lives a single operation).
void configureConnection(sqlite3 *h, BusyWait *wait = nullptr);

// The files' two comparisons of texts, each under a name of its own that never changes meaning:
// a column, an index or a statement says which it compares by, and a program that does not know
// a name refuses what would compare by it. kTextCollation is today's, as the server's collation
// compares (compatibility forms, other digits, characters passed over); kEarlierTextCollation is
// the one every file had before, under the name those files give it. A statement of the program
// names kEarlierTextCollation and compares by the file's own (fileStatementInFileComparison).
constexpr char kTextCollation[] = "UNOCASE2";
constexpr char kEarlierTextCollation[] = "UNOCASE";
// The comparison a file's texts were made in, as its header keeps it (the engine's user version):
// 0, the earlier one; 1, today's under the earlier name, as a version of the program between the
// two built them; kTextComparisonVersion, today's, under its own name; kTextComparisonKept, the
// earlier one, kept because today's would make two texts of a unique key one.
constexpr int kTextComparisonVersion = 2;
constexpr int kTextComparisonKept = 3;
// Registers one of the two comparisons on a handle under a name: current, today's.
void registerTextCollation(sqlite3 *h, const char *name, bool current);


QString markerPath(const QString &dbPath);
int takeInUseMarker(const QString &dbPath);          // -1 when the marker cannot be taken
void releaseInUseMarker(const QString &dbPath, int handle);
bool markerHeldByOthers(const QString &dbPath, int ownHandle);
// The marker taken alone, -1 when anyone holds it; released by releaseInUseMarker.
int takeInUseMarkerAlone(const QString &dbPath);

// The sign of use every handle also leaves on the database file itself, which needs no right to
// write anything: a shared lock on a byte the engine never uses, through a handle of its own on
// the file. -1 when the file cannot be opened to read.
int takeReaderLock(const QString &dbPath);
void releaseReaderLock(int handle);
bool readerLockHeldByOthers(const QString &dbPath, int ownHandle);
// The first bytes of the file, read through the reader's handle: opening the file once more and
// closing it would drop the locks the engine holds on it in this process.
QByteArray readerFileStart(int handle, int bytes);

// Stops a file operation at a named step when a test has asked for it.
void reachStep(const char *step);

} // namespace db
