#pragma once

// Windows the walk over the compiled code is shown on: each writes through the fixture data
// room (CaminhadaSala.h) in one ordinary way, under a name that says nothing of writing, and one
// only reads. None is registered: the walk's own test names them.

#include "common/ChildWindow.h"

#include <functional>

class QPushButton;

namespace db {
class Database;
class LoadedRecord;
} // namespace db

class CaminhadaJanela : public ChildWindow
{
    Q_OBJECT
public:
    explicit CaminhadaJanela(const QString &forma, db::Database &db);

protected:
    db::Database &m_db;
    QPushButton *Ok = nullptr;
};

// A slot connected by pointer to member, calling a room's Acrescenta….
class CaminhadaAcrescenta : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaAcrescenta(db::Database &db);
    void Ok_Click();
};

// A lambda connected to the button, setting a loaded record's field through a room's Define….
class CaminhadaDefine : public CaminhadaJanela
{
    Q_OBJECT
public:
    CaminhadaDefine(db::Database &db, db::LoadedRecord &registo);
};

// An operation the room makes, run through its base class's virtual function.
class CaminhadaAplica : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaAplica(db::Database &db);
    void Aplica();
};

// A room's function kept in a std::function and called later.
class CaminhadaRenomeia : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaRenomeia(db::Database &db);
    void Renomeia(qint64 id, const QString &nome);

private:
    std::function<void(db::Database &, qint64, const QString &)> m_renomeia;
};

// A statement the room builds over two statements.
class CaminhadaMudaGrupo : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaMudaGrupo(db::Database &db);
    void MudaGrupo(const QString &grupo);
};

// A statement whose table name sits in a constant, reached through a helper of the unit's own.
class CaminhadaRetira : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaRetira(db::Database &db);
    void Retira(qint64 id);
};

// Through doors the room keeps as data: a constant, a static member, a table of functions.
class CaminhadaArquiva : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaArquiva(db::Database &db);
    void Arquiva();
};

class CaminhadaLimpa : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaLimpa(db::Database &db);
    void Limpa();
};

class CaminhadaComanda : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaComanda(db::Database &db);
    void Comanda(const QString &comando);
};

// Through a door a start-up registrar keeps.
class CaminhadaRenumera : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaRenumera(db::Database &db);
    void Renumera();
};

// Through a door a plain initialiser hands to a registry.
class CaminhadaEsquece : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaEsquece(db::Database &db);
    void Esquece();
};

// Reads only: a count and a recordset.
class CaminhadaLeitor : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaLeitor(db::Database &db);
    double Total();
};

// Opens another walked window of its own class: what that one writes is not this one's.
class CaminhadaAbre : public CaminhadaJanela
{
    Q_OBJECT
public:
    explicit CaminhadaAbre(db::Database &db);
    void Abre();
};
