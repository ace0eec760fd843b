#pragma once

// One scheduling of a chapter plan, as the plan window's load and refresh run it: read the plan
// (a handful of queries), compute it in memory (sweeps, project finish, summary spans), and only
// when the user has just stored a change, write back what differs. Looking never writes: a plain
// load or refresh stops after computing, and a locked budget is computed and never written.

#include "planning/schedule/DatasProjecto.h"
#include "planning/schedule/AgregacaoCapitulos.h"

namespace planning {

class CalendarioPlanoCapitulos
{
public:
    // Reads plan N (0 the budget's own plan, N a plan version): the project rows, the chapters
    // and sub-tasks, the links. Writes nothing; the layer's error reaches the caller when a query
    // fails (a plan version whose copies are missing, say).
    static CalendarioPlanoCapitulos le(db::Database &orcamento, int planeamentoId);

    // The sweeps: every row's start, duration and latest start, the project finish.
    void calendariza();
    // The spans of the summary chapters over the schedule, within the time axis when given.
    void agrega(const QDate &inicioEixo = {}, const QDate &fimEixo = {});
    // Both, with no time axis.
    void calcula();

    const TabelasPlano &tabelas() const { return m_tabelas; }
    const DatasProjecto &datas() const { return m_datas; }
    const EstruturaPlano &estrutura() const { return m_plano; }
    const GrafoPlanoCapitulos &grafo() const { return m_grafo; }
    const ResultadoCalendario &resultado() const { return m_resultado; }
    QDate fimProjecto() const { return m_resultado.fimProjecto; }

    // The writes the computed plan asks of the file: each row's fields whose stored value differs
    // (start, duration, latest start; the time of day of a stored date does not count), the links
    // whose ends are gone, and the start row when it holds no date. 0 when file and plan agree.
    int escritasPendentes() const;
    // Makes them (after compute) in one transaction; nothing is written when they are none.
    // Once written, the plan holds them as its stored values, so that an editor that compares
    // with what it loaded takes its own write for what the file holds. False, with nothing
    // written, on a budget opened read-only or locked. The layer's error reaches the caller,
    // with the file and the plan as they were.
    bool gravaNaBase(db::Database &orcamento);

private:
    struct Alteracao
    {
        int linha = 0; // in the plan's rows
        const QString *tabela = nullptr;
        qint64 id = 0;
        std::vector<std::pair<QString, db::Value>> campos;
    };
    std::vector<Alteracao> alteracoes() const;

    TabelasPlano m_tabelas;
    DatasProjecto m_datas;
    EstruturaPlano m_plano;
    GrafoPlanoCapitulos m_grafo;
    ResultadoCalendario m_resultado;
};

// The warnings a plan window gives about its network (links in a cycle, lags not understood,
// unknown link types, dates out of range): each kind in one message that names what it is about
// (the first tasks of each cycle and the first lines, then how many more, the whole list to the
// log), and again only when that changes. One per window.
class AvisosPlaneamento
{
public:
    // The messages to show after this computation, translated; empty when nothing is new.
    QStringList novos(const CalendarioPlanoCapitulos &plano);

private:
    QString m_vistos[4];
};

} // namespace planning
