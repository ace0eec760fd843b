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

// For the layer's open and exists: the handle kept for path, while it is open (the open judges
// whether its mode serves); keeps what an open or exists made when a scope lives and nothing is
// kept for path yet (true when kept, so that exists leaves it open).
std::optional<Database> keptServerOpen(const QString &path);
bool keepServerOpen(const QString &path, const Database &db);

} // namespace db
