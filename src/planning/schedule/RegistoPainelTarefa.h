#pragma once

// The task panel of the chapter plan as data: what it shows of one task or sub-task (its
// resources and the links that end at it), the teams of the price database that it copies in,
// the lag texts of its links, and the one write of its Accept. Every row of the panel is checked
// before anything is written, and the write is one transaction, so a refused or failed Accept
// leaves the plan as it was. No widget.

#include "planning/schedule/GrafoPlanoCapitulos.h"
#include "planning/schedule/TabelasPlano.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace planning {

// A resource row of the panel. An empty row (id 0) is where a new resource goes; the quantity
// stays the text shown until Accept checks it.
struct RecursoPainel
{
    qint64 id = 0;
    int tipo = 0; // 1 labour, 4 equipment; other types show no mark
    QString descricao;
    QString quantidade;
    QString unidade;
    double preco = 0;
    bool vazio() const { return id == 0; }
};

// A predecessor row of the panel: the link's other end, its type and its lag as shown.
struct PredecessorPainel
{
    IdNo de;
    bool preenchido = false;
    QString nome;
    QString tipo;
    QString desfasamento;
};

struct ConteudoPainel
{
    std::vector<RecursoPainel> recursos;
    std::vector<PredecessorPainel> predecessores;
    // The task's start and duration as stored when the panel read them; none when it is gone.
    std::optional<db::LoadedRecord> tarefa;
};

// "MO" for labour, "EQ" for equipment, nothing for any other type.
QString marcaTipoRecurso(int tipo);

// The resources of the task (those whose plan copy exists, by type then name) and its incoming
// links in table order, each with its predecessor's name ("?" when the predecessor is gone): two
// joined queries. Missing tables count as empty.
ConteudoPainel carregaPainel(db::Database &orcamento, const TabelasPlano &tabelas, const IdNo &tarefa);

// ---- Teams of the price database ------------------------------------------------------------

struct EquipaBase
{
    qint64 id = 0;
    QString descricao;
};
// The teams in the table's order; none without the table.
std::vector<EquipaBase> equipasBase(db::Database &base);

// The members of a team with their resources as the price database describes them, in the
// table's order. Members whose resource is gone are left out; nullopt when the team has no
// member row at all (an empty team).
std::optional<std::vector<RecursoPainel>> membrosEquipa(db::Database &base, qint64 equipa);

// ---- Lags -----------------------------------------------------------------------------------

// The number a lag is made of: a sign, digits and at most one decimal separator ("," or ".");
// nothing else ("1e3", "(5)", "&H10" are no numbers).
std::optional<double> numeroDesfasamento(const QString &texto);
// The stored form of a lag: a number gets "d"; a number followed by "d" or "%" stays as it is;
// anything else (empty included) is stored empty.
QString formaNormalDesfasamento(const QString &texto);
// One step of the lag spin: the lag moved by delta in its own unit, "%" held within -100 to 100;
// a lag that is not understood steps from "0d". The decimal separator typed is kept.
QString passoDesfasamento(const QString &texto, double delta);

// A date as the panel's boxes show it (day-month-year with "-" or "/"); invalid otherwise.
QDate leDadosPlano(const QString &texto);

// ---- Accept ---------------------------------------------------------------------------------

struct AceitacaoPainel
{
    IdNo tarefa;
    QString inicio;
    QString duracao;
    std::vector<RecursoPainel> recursos;
    std::vector<PredecessorPainel> predecessores;
    // What the panel read, which the save compares with, and which of the boxes the user changed.
    ConteudoPainel carregado;
    bool inicioAlterado = true;
    bool duracaoAlterada = true;
};

// Why Accept refused: a text number of the table, the 1-based row of the sub-grid it is about
// (0 for the boxes) and what the user typed.
struct RecusaPainel
{
    int texto = 0;
    int linha = 0;
    QString valor;
};

// A whole number >= 0 as typed in a quantity or duration; nullopt otherwise.
std::optional<qint64> inteiroNaoNegativo(const QString &texto);

// Checks every row against the plan's network: the start a date, the duration and quantities
// whole numbers >= 0, no predecessor twice, none that closes a chain of links.
std::optional<RecusaPainel> verificaPainel(const AceitacaoPainel &painel, const GrafoPlanoCapitulos &rede);

// Writes a checked panel in one transaction, only what its user changed against what it read:
// the start and duration whose boxes changed, the resource rows added, removed or given another
// quantity (each keeping the permanent flag it had), the plan's copies of resources new to it,
// the incoming links added, removed or changed, with their lags in stored form. What another
// window or user stored meanwhile stays: a change over a row that moved since is refused (Conflict
// on the task's fields, Refused with the reason on its rows), as is a new link that closes a
// chain in the network as it stands now. Gone, with nothing written, when the task is gone. The
// layer's error reaches the caller with the file as it was.
db::SaveResult gravaPainel(db::Database &orcamento, const TabelasPlano &tabelas, const AceitacaoPainel &painel);

} // namespace planning
