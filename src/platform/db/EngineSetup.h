#pragma once

// Internal to platform/db.

#include <QString>

struct sqlite3;

namespace db {

void configureConnection(sqlite3 *h, bool readOnly);

// The stored files' text order: case-insensitive over all of Unicode, accents next to their
// plain letters. Negative, zero or positive.
int compareText(const QString &a, const QString &b);

QString markerPath(const QString &dbPath);
int takeInUseMarker(const QString &dbPath);          // -1 when the marker cannot be taken
void releaseInUseMarker(const QString &dbPath, int handle);
bool markerHeldByOthers(const QString &dbPath, int ownHandle);
// The marker taken alone, -1 when anyone holds it; released by releaseInUseMarker.
int takeInUseMarkerAlone(const QString &dbPath);

// Stops a file operation at a named step when a test has asked for it.
void reachStep(const char *step);

} // namespace db
