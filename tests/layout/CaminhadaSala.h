#pragma once

// The data room of the walk's fixture windows (CaminhadaJanelas.h): each writes in one of the
// ordinary ways a room does, under a name that says nothing of writing, in a unit of its own as
// an area's room is.

#include <QString>

#include <memory>

namespace db {
class Database;
class LoadedRecord;
} // namespace db

namespace CaminhadaSala {

void acrescentaLinha(db::Database &db, const QString &descricao);
void defineEstado(db::Database &db, db::LoadedRecord &registo, int estado);
void renomeia(db::Database &db, qint64 id, const QString &nome);
void mudaGrupo(db::Database &db, const QString &grupo, qint64 desde, qint64 ate);
void retiraMapa(db::Database &db, qint64 id);
double conta(db::Database &db);
// Through doors kept as data, made before main: a constant of the unit, a class's static member,
// and a table of functions.
void arquiva(db::Database &db);
void limpa(db::Database &db);
void comanda(db::Database &db, const QString &comando);
// Through a door a registrar made before main keeps in a function of its own and leaves a pointer
// to, as the unit's start-up builds the registrar.
void renumera(db::Database &db);
// Through a door a plain initialiser of the unit hands to a registry the unit keeps in a function
// of its own (a static vector filled before main).
void esquece(db::Database &db);

// An operation the window runs through its base, so the call is dispatched through a vtable.
class Operacao
{
public:
    virtual ~Operacao() = default;
    virtual void corre(db::Database &db) = 0;
};
std::unique_ptr<Operacao> margens(double margem);

} // namespace CaminhadaSala
