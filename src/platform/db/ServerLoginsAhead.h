#pragma once

// A build that opens several firm databases on a server one after another waits for each one's
// login in turn, several round trips apiece, though it knows from its start which it will open.
// logInAhead makes those logins at once: each database of paths on a server whose address has no
// idle connection waiting gets a new one, made on a thread of its own and given to the pool, so
// that the opens that follow take it as they take any idle one. The program's thread waits for
// them as for one login (told to the program's observer of waits as one). A password the keyring
// does not keep is asked as an open asks it, on the program's thread and once a server: that
// server's first login is made first, alone, and the others with what was typed. A login that
// fails is left unmade: the open that follows tries again and tells why as it always has. Files,
// and paths that are no database, are left alone; the pool's bounds stand.

#include "platform/db/Database.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace db {

void logInAhead(const QStringList &paths);

// A start that knows from its settings the databases it opens first begins their logins at once,
// each on a thread of its own, and goes on with its own work meanwhile (its files, its menus):
// the open that next wants a session of one of their servers, finding none idle, waits for a
// login under way instead of making its own, and logInAhead makes none for an address whose login
// is under way. Only the logins the keyring has the password for are begun; the others, and any
// that fail, are left to the opens, which ask and tell as they always have. Logins never taken are
// closed at the program's end. The reads given for a path are the first its open makes: the login's
// thread asks them with the session's check, in one exchange of its own while the program's thread
// waits on others, and the open that takes the session a moment later finds their answers kept,
// as Database::readAhead keeps them.
void beginLoginsAhead(const QStringList &paths, const QHash<QString, std::vector<AheadRead>> &reads = {});

} // namespace db
