#pragma once

#include "platform/db/Database.h"

#include <QString>

// What the server benchmark puts on its server: a copy of a database file made by the program's
// own creators and generators, so that both engines hold the same rows.
namespace CopiaServidor {

// The address of schema esquema on servidor.
db::ServerAddress Esquema(db::ServerAddress servidor, const QString &esquema);
// Makes schema esquema of servidor anew, empty.
void Esvazia(const db::ServerAddress &servidor, const QString &esquema);
// Makes schema esquema of servidor anew and copies into it, in one transaction, every table of the
// database file at caminho with its indexes and its rows (the counters keep their values), then has
// the server gather its statistics; answers how many rows it copied.
qint64 Copia(const QString &caminho, const db::ServerAddress &servidor, const QString &esquema);

} // namespace CopiaServidor
