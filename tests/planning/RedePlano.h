#pragma once

#include "planning/schedule/RollUp.h"

#include <gtest/gtest.h>

// A Monday, where the plans of the tests start.
inline const QDate kSegunda{2024, 3, 4};

// A plan network built in memory, row by row in the grid's order. Chapters and sub-tasks count
// their IDs apart, so chapter 1 and sub-task 1 are two tasks, as in the files.
class RedePlano
{
public:
    planning::NodeId capitulo(int nivel, const QDate &inicio, std::optional<qint64> duracao, const QString &nome = {})
    {
        planning::OutlineRow l;
        l.no = {++m_capitulos, false};
        l.nivel = nivel;
        l.capitulo = l.no.id;
        l.nome = nome.isEmpty() ? QStringLiteral("C%1").arg(l.no.id) : nome;
        l.inicio = inicio;
        l.duracao = duracao;
        linhas.push_back(l);
        return l.no;
    }

    planning::NodeId subtarefa(const planning::NodeId &capitulo, const QDate &inicio, std::optional<qint64> duracao)
    {
        planning::OutlineRow l;
        l.no = {++m_subTarefas, true};
        l.nivel = planning::kNivelSubTarefa;
        l.capitulo = capitulo.id;
        l.nome = QStringLiteral("S%1").arg(l.no.id);
        l.inicio = inicio;
        l.duracao = duracao;
        linhas.push_back(l);
        return l.no;
    }

    void liga(const planning::NodeId &de, const planning::NodeId &para, const QString &tipo, const QString &valor)
    {
        planning::PlanLink l;
        l.id = qint64(ligacoes.size()) + 1;
        l.de = de;
        l.para = para;
        l.tipo = tipo;
        l.valor = valor;
        ligacoes.push_back(l);
    }

    // Builds the outline and the graph and schedules them.
    const planning::ScheduleResult &corre(const QDate &inicioProjecto)
    {
        plano = planning::PlanOutline::fromRows(linhas);
        grafo = planning::ChapterPlanGraph(plano, ligacoes);
        resultado = planning::Scheduler::run(plano, grafo, inicioProjecto, inicioProjecto);
        return resultado;
    }

    int linha(const planning::NodeId &no) const { return grafo.indexOf(no); }
    const planning::NodeDates &datas(const planning::NodeId &no) const { return resultado.nos[std::size_t(linha(no))]; }

    std::vector<planning::OutlineRow> linhas;
    std::vector<planning::PlanLink> ligacoes;
    planning::PlanOutline plano;
    planning::ChapterPlanGraph grafo;
    planning::ScheduleResult resultado;

private:
    qint64 m_capitulos = 0;
    qint64 m_subTarefas = 0;
};
