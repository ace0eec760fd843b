#pragma once

// A build that reads several firm databases through loaders that each open their own (the
// scorecard's areas, each with its month table) pays a server's round trips at every open and at
// every question whether the database is there, though it reads them one after another. While a
// KeptServerOpens lives on a thread, the thread's opens of a database on a server by its address
// take the handle its first open there gave (while that handle is open; in the other mode only
// once no one else holds it), and whether it is there is asked once (a database found there is
// kept open for the opens that follow). Files are opened as always: they cost no round trips. The kept handles close with the
// scope; nested scopes share the outermost one's.

#include "platform/db/Database.h"

#include <QStringList>

#include <optional>

namespace db {

class KeptServerOpens
{
public:
    KeptServerOpens();
    ~KeptServerOpens();
    KeptServerOpens(const KeptServerOpens &) = delete;
    KeptServerOpens &operator=(const KeptServerOpens &) = delete;

private:
    bool m_outermost;
};

// A build that asks whether each of several firm databases on a server is there (the example
// firm's check at every start) pays an exchange for each, one after another. While a
// ThereAskedAhead lives on a thread, exists answers each of the paths it was given from one
// question its making asked of their server (one exchange for all of a server's); one the layer
// makes meanwhile is there from then on. Files, paths it was not given, and those of a server that
// could not be asked then are asked as always. Nested scopes share the outermost one's answers.
class ThereAskedAhead
{
public:
    explicit ThereAskedAhead(const QStringList &paths);
    // The one question its making asks of the server of paths' first on a server, and the path of
    // the session it asks it on: what a login begun ahead for that path may ask with its check
    // (beginLoginsAhead), the making then taking its answer. None where no path is on a server.
    struct Question
    {
        QString path;
        AheadRead read;
    };
    static std::optional<Question> question(const QStringList &paths);
    ~ThereAskedAhead();
    ThereAskedAhead(const ThereAskedAhead &) = delete;
    ThereAskedAhead &operator=(const ThereAskedAhead &) = delete;

private:
    bool m_outermost;
};

// For the layer's open and exists: the handle kept for path, while it is open (the open judges
// whether its mode serves); keeps what an open or exists made when a scope lives and nothing is
// kept for path yet (true when kept, so that exists leaves it open).
std::optional<Database> keptServerOpen(const QString &path);
bool keepServerOpen(const QString &path, const Database &db);
// Whether a KeptServerOpens lives on this thread.
bool serverOpensKeptHere();

} // namespace db
