#pragma once

// A year of tasks as the calendars show them: one row per task (per work and task in the
// site-direction views) with its person, colour and a state per month. The grids and the
// reminders read this model, never the grid's text.

#include "costcontrol/data/UtilizadoresControlo.h"
#include "quality/data/DadosTarefas.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ModeloCalendarioTarefas {

enum class Estado { NaoPlaneado, Planeado, Feito, FeitoNaoPlaneado };

struct Linha
{
    DadosTarefas::Definicao definicao;
    QString pessoa; // the person responsible: the definition's nome, or the work's site director
    QString obra;   // site-direction rows: the work's code, without trailing blanks
    std::array<Estado, 12> meses{};
    std::optional<std::array<int, 3>> cor; // the person's colour, when the person is known
    QString email;                         // the person's address, system rows only
    bool minha = false;                    // the user's own row
};

struct Obra
{
    QString codigo;
    QString director;
};

using Pessoas = std::vector<UtilizadoresControlo::Utilizador>;

// The responsible name of a login: the first person whose account matches it, ignoring case.
QString ResponsavelDe(const Pessoas &pessoas, const QString &login);

// Whether a planned month of ano may be marked on hoje: an earlier year, an earlier month, or
// this month after its 22nd.
bool MesMarcavel(int ano, int mes, const QDate &hoje);

// The quality system's own tasks of a year, the site directors' general tasks left out unless
// asked for. A row is the user's when its person is the user's responsible name (an empty name is
// nobody's).
std::vector<Linha> Sistema(const QString &pastaControlo, int ano, const Pessoas &pessoas, const QString &responsavel,
                           bool comDirectores = false);

// Every site-direction task for each work, grouped by work in the order given; a work is the
// user's when its director is the user's responsible name.
std::vector<Linha> Obras(const QString &pastaControlo, int ano, const std::vector<Obra> &obras,
                         const Pessoas &pessoas, const QString &responsavel);

// The definitions of a table alone, each coloured by its own person: no marks, no work.
std::vector<Linha> Definicoes(const QString &pastaControlo, EsquemaQualidade::Vista vista, const Pessoas &pessoas);

} // namespace ModeloCalendarioTarefas
