#pragma once

#include "platform/office/ProjectPlan.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace planosemanal {

// One look-ahead line taken from a plan: the indented task text and its marks, week k third t
// at 3 (k − 1) + t − 1, as the look-ahead rows keep them.
struct LinhaAntevisaoImportada
{
    QString descricao;
    std::array<bool, 24> marcas{};
    bool resumo = false; // a summary task: a heading, no marks
};

// Whether one of the task's work intervals meets the days [inicio, fim].
bool EstaEmExecucao(const QList<office::WorkInterval> &intervalos, const QDate &fim, const QDate &inicio);

// The look-ahead lines a plan gives the eight weeks from the Monday `segunda`: every task that
// runs in them, building-site overheads ("estaleiro" in the name) left out, a summary only when
// one of its direct subtasks runs inside the period, a plain task only when it falls in at least
// one third of a week. Texts are cut to `comprimento` characters, a heading keeping its ":".
std::vector<LinhaAntevisaoImportada> LinhasAntecipacao(const office::ProjectPlan &plano, const QDate &segunda, int comprimento);

} // namespace planosemanal
