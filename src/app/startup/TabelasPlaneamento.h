#pragma once

#include <QStringList>

namespace db {
class Database;
}

// The planning catalogue that chapter planning draws from the price database: crews, planning
// resources, the make-up of crews and the purchases to plan. A price database is created without
// these tables; the start-up adds the ones the database it opens lacks.
namespace TabelasPlaneamento {

// Every table of the catalogue, in the order they are made.
QStringList Tabelas();
// The catalogue tables the database does not hold.
QStringList TabelasEmFalta(const db::Database &base);

// Creates each missing table on its own, the three with default rows filled, all in one
// transaction: either every missing table is there afterwards or the file is as it was (the
// error goes to the caller). The crews' make-up gets its default rows only when the crews and
// the resources it names by ID were made new in the same run; next to a catalogue the user has
// already edited it starts empty. Answers the tables made.
QStringList Verifica(db::Database &base);

// Each creator makes its table with its fields, its primary index "ID" and its default rows;
// the table must not exist yet.
void CriarTabelaRecursosPlaneamento(db::Database &base);
void CriarTabelaEquipasPlaneamento(db::Database &base);
void CriarTabelaEqRec(db::Database &base, bool comLinhasOmissao = true);
void CriarTabelaComprasPlaneamento(db::Database &base);

} // namespace TabelasPlaneamento
