#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// The codes of the active works of the site director the program runs for. The works area lists
// them; a query over them binds each code (see CondicaoObras), so a code is never SQL text.
extern QStringList ListaObrasDirector;

// The site director of the user and the director's active works, from the cost-control database
// of the control folder in use: the director is the one the works register's table responsaveis
// maps to the operating-system account running the program.
namespace ObrasDirector {

struct Director
{
    QString nome;       // as written in the works register; empty when the account maps to none
    QStringList obras;  // active works in table order, codes that are empty or "Obra" left out
};

// Whether the control folder in use holds the cost-control database: a firm set up a moment ago
// has no works register yet.
bool ExisteBaseControlo();

// Reads the director and the works. Throws db::DbError when the cost-control database cannot be
// opened or read.
Director LeDirector();
// The one statement LeDirector reads them with, as a read said ahead of it.
db::AheadRead LeituraDirector();

// For a user with the right to the works area: sets the director and ListaObrasDirector and
// answers true; a user without that right changes nothing and answers false. Throws as
// LeDirector.
bool CarregaObrasDirector(QString &dirObraActual);

// The condition "campo IN (?, ...)" over the works, their codes appended to params; a condition
// no row meets when there are none.
QString CondicaoObras(const QString &campo, const QStringList &obras, db::Params &params);

} // namespace ObrasDirector
