#pragma once

// The task definitions and their done marks as values: each call opens the file, runs its
// statements and lets it go, so no user holds a row or a recordset between two looks.

#include "platform/db/LoadedRecord.h"
#include "quality/data/EsquemaQualidade.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace DadosTarefas {

using EsquemaQualidade::Vista;
using Meses = std::array<bool, 12>; // January first

struct Definicao
{
    qint64 id = 0; // 0: not stored yet
    QString processo;
    qint64 ordem = 1;
    QString responsavel;
    QString nome; // the person responsible; site-direction tasks name none
    QString acao;
    QString registo;
    QString arquivo;
    QString cadencia;
    Meses meses{};

    bool operator==(const Definicao &) const = default;
};

// A work code as stored and compared: without the works list's trailing blanks.
QString CodigoObra(QString codigo);

// What a new definition starts with: site-direction tasks start in their process with the director.
Definicao Nova(Vista vista);

class Definicoes
{
public:
    // Opens the table; FormatoInvalido or the layer's error.
    Definicoes(const QString &pastaControlo, Vista vista);
    // The list of a table opened for it alone: on a server it comes with the first look at the
    // table, not in an exchange after it.
    static std::vector<Definicao> ListaDe(const QString &pastaControlo, Vista vista);

    bool soLeitura() const;
    std::vector<Definicao> Lista();            // by processo, ordem, Id
    std::optional<Definicao> Le(qint64 id);    // nothing: deleted meanwhile
    qint64 Insere(const Definicao &d);         // answers the Id the file gave it
    // Writes the fields that differ from antes; false when the definition was deleted meanwhile.
    db::SaveResult Actualiza(const Definicao &antes, const Definicao &depois);
    bool Elimina(qint64 id);
    // The fields of the twelve months, January first.
    const EsquemaQualidade::CamposMeses &CamposDosMeses() const { return m_meses; }

private:
    Definicoes(const QString &pastaControlo, Vista vista, const db::AheadRead *primeira);

    db::Database m_ficheiro;
    Vista m_vista;
    EsquemaQualidade::CamposMeses m_meses;
};

// One month's done mark of a task (and work) as a window read it, to save a change against.
struct MarcaMes
{
    qint64 idTarefa = 0;
    int ano = 0;
    QString obra;
    int mes = 1; // 1 to 12
    bool feito = false;
};

// The done marks of one table; the work is empty for the system's tasks. Work codes are stored
// without trailing blanks and found whatever blanks an older row kept.
class Marcas
{
public:
    Marcas(const QString &pastaControlo, Vista vista);
    // A year's marks of a table opened for them alone, with the first look at the table, as
    // Definicoes::ListaDe.
    static std::map<std::pair<qint64, QString>, Meses> AnoDe(const QString &pastaControlo, Vista vista, int ano);

    bool soLeitura() const;
    // Every mark of a year in one statement, keyed by task and work; where two rows share a key
    // the first stored wins.
    std::map<std::pair<qint64, QString>, Meses> Ano(int ano);
    Meses Le(qint64 idTarefa, int ano, const QString &obra = QString());
    // The mark of one month (1 to 12) as stored now.
    MarcaMes LeMes(qint64 idTarefa, int ano, const QString &obra, int mes);
    // Stores the month's mark through the shared save, against what the window read: the task's
    // row of that year (and work) is found, or added, under one write lock. A task whose
    // definition was deleted meanwhile writes nothing, not even into a row its marks left, and
    // answers Gone. Rows are never deleted.
    db::SaveResult DefineMes(const MarcaMes &lida, bool feito);

private:
    Marcas(const QString &pastaControlo, Vista vista, const db::AheadRead *primeira);
    std::optional<std::pair<qint64, Meses>> primeira(qint64 idTarefa, int ano, const QString &obra);

    QString m_pasta;
    db::Database m_ficheiro;
    Vista m_vista;
    EsquemaQualidade::CamposMeses m_meses;
};

} // namespace DadosTarefas
