#pragma once

// The rows of a chapter plan as the plan grid lists them, read from the plan's tables (never from
// a grid): every chapter of the budget in its order (Ordem, then ID), each followed by its named
// sub-tasks (ordem, then ID), with the stored dates each row is scheduled from.

#include "planning/schedule/TabelasPlano.h"

#include <QDate>

#include <optional>
#include <unordered_set>
#include <vector>

namespace planning {

// A task of the plan: a chapter row of the articles table, or a row of the sub-task table.
struct IdNo
{
    qint64 id = 0;
    bool subTarefa = false;
    bool operator==(const IdNo &) const = default;
};

// The level the grid gives a sub-task row; chapters have their own level.
constexpr int kNivelSubTarefa = 100;

struct LinhaEstrutura
{
    IdNo no;
    int nivel = 0;         // the chapter's level, or kNivelSubTarefa
    bool resumo = false;   // a chapter that heads the rows below it: its dates span theirs
    qint64 capitulo = 0;   // the chapter the row is, or belongs to
    QString nome;          // what messages call the task
    // As stored; an invalid date or no duration where the field is empty.
    QDate inicio;
    std::optional<qint64> duracao;
    QDate inicioMaisTarde;
};

class EstruturaPlano
{
public:
    EstruturaPlano() = default;
    // Reads the chapters and the sub-tasks of the plan (two queries). A sub-task whose name is
    // empty, or whose chapter is no longer a chapter, is no row of the plan. A plan without its
    // sub-task table has no sub-tasks.
    static EstruturaPlano le(db::Database &orcamento, const TabelasPlano &tabelas);
    // The plan of rows already in the grid's order: the summary marks are set here. Sub-tasks
    // that exist in the table without being rows (unnamed, or of a deleted chapter) are named in
    // outrasSubTarefas.
    static EstruturaPlano dasLinhas(std::vector<LinhaEstrutura> linhas, const std::vector<qint64> &outrasSubTarefas = {});

    int size() const { return int(m_linhas.size()); }
    const LinhaEstrutura &operator[](int i) const { return m_linhas[std::size_t(i)]; }
    const std::vector<LinhaEstrutura> &linhas() const { return m_linhas; }
    // Row i's stored dates after they were written: what the file holds now.
    void defineGuardado(int i, const QDate &inicio, std::optional<qint64> duracao, const QDate &inicioMaisTarde)
    {
        LinhaEstrutura &l = m_linhas[std::size_t(i)];
        l.inicio = inicio;
        l.duracao = duracao;
        l.inicioMaisTarde = inicioMaisTarde;
    }

    // Whether a link's end still exists as the plan's tables go: a chapter of the plan, or any
    // row of the sub-task table.
    bool existe(const IdNo &no) const;

private:
    std::vector<LinhaEstrutura> m_linhas;
    std::unordered_set<qint64> m_capitulos;
    std::unordered_set<qint64> m_subTarefas;
};

// A row's name as messages give it: a chapter's article number and the first line of its
// description, a sub-task's name.
QString outlineNomeCapitulo(const QString &art, const QString &descricao);

} // namespace planning
