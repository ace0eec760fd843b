#pragma once

#include "planning/schedule/AgregacaoCapitulos.h"

#include <gtest/gtest.h>

// A Monday, where the plans of the tests start.
inline const QDate kSegunda{2024, 3, 4};

// A plan network built in memory, row by row in the grid's order. Chapters and sub-tasks count
// their IDs apart, so chapter 1 and sub-task 1 are two tasks, as in the files.
class RedePlano
{
public:
    planning::IdNo capitulo(int nivel, const QDate &inicio, std::optional<qint64> duracao, const QString &nome = {})
    {
        planning::LinhaEstrutura l;
        l.no = {++m_capitulos, false};
        l.nivel = nivel;
        l.capitulo = l.no.id;
        l.nome = nome.isEmpty() ? QStringLiteral("C%1").arg(l.no.id) : nome;
        l.inicio = inicio;
        l.duracao = duracao;
        linhas.push_back(l);
        return l.no;
    }

    planning::IdNo subtarefa(const planning::IdNo &capitulo, const QDate &inicio, std::optional<qint64> duracao)
    {
        planning::LinhaEstrutura l;
        l.no = {++m_subTarefas, true};
        l.nivel = planning::kNivelSubTarefa;
        l.capitulo = capitulo.id;
        l.nome = QStringLiteral("S%1").arg(l.no.id);
        l.inicio = inicio;
        l.duracao = duracao;
        linhas.push_back(l);
        return l.no;
    }

    void liga(const planning::IdNo &de, const planning::IdNo &para, const QString &tipo, const QString &valor)
    {
        planning::LigacaoPlanoCapitulos l;
        l.id = qint64(ligacoes.size()) + 1;
        l.de = de;
        l.para = para;
        l.tipo = tipo;
        l.valor = valor;
        ligacoes.push_back(l);
    }

    // Builds the outline and the graph and schedules them.
    const planning::ResultadoCalendario &corre(const QDate &inicioProjecto)
    {
        plano = planning::EstruturaPlano::dasLinhas(linhas);
        grafo = planning::GrafoPlanoCapitulos(plano, ligacoes);
        resultado = planning::Calendarizador::calcula(plano, grafo, inicioProjecto, inicioProjecto);
        return resultado;
    }

    int linha(const planning::IdNo &no) const { return grafo.indexOf(no); }
    const planning::DatasNo &datas(const planning::IdNo &no) const { return resultado.nos[std::size_t(linha(no))]; }

    std::vector<planning::LinhaEstrutura> linhas;
    std::vector<planning::LigacaoPlanoCapitulos> ligacoes;
    planning::EstruturaPlano plano;
    planning::GrafoPlanoCapitulos grafo;
    planning::ResultadoCalendario resultado;

private:
    qint64 m_capitulos = 0;
    qint64 m_subTarefas = 0;
};
