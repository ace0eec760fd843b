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

// The text comparison's version a file's indexes are built in, which its header keeps (the
// engine's user version): a file that holds an earlier one has them built again when opened.
constexpr int kTextComparisonVersion = 1;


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
