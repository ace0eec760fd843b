/*
 * Turns a project plan into the text lines and third-of-week marks of an eight-week look-ahead.
 * The tasks are first copied into a flat list in plan order, since a summary is told from a plain
 * task only by the outline level of the tasks after it. Each task then passes the date and name
 * filters and becomes either a heading without marks or a line with at least one mark.
 */
#include "planning/weeklyplan/ImportacaoAntevisao.h"

namespace planosemanal {

// Both ends count, and the end of the period comes before its start in the arguments. An empty
// list gives false, so a task without work intervals gets no mark.
bool EstaEmExecucao(const QList<office::WorkInterval> &intervalos, const QDate &fim, const QDate &inicio)
{
    for (const office::WorkInterval &i : intervalos)
        if (i.start <= fim && i.finish >= inicio)
            return true;
    return false;
}

namespace {

struct TarefaLida
{
    office::PlanTask tarefa;
    QDate inicio;
    QDate fim;
    int nivel = 1;
};

// A third of week k runs from the Monday M plus `de` to M plus `ate` days: Monday–Tuesday,
// Wednesday, Thursday–Saturday; Sunday belongs to none.
constexpr int TercoDe[3] = {0, 2, 3};
constexpr int TercoAte[3] = {1, 2, 5};

// Colons in the name become spaces, so only a heading ends in one. With 20 characters, a level 3
// heading has 6 of indent and 1 for the colon, leaving 13 for the name.
QString textoLinha(const TarefaLida &t, bool resumo, int comprimento)
{
    const QString recuo(3 * std::max(t.nivel - 1, 0), QLatin1Char(' '));
    QString nome = t.tarefa.name();
    nome.replace(QLatin1Char(':'), QLatin1Char(' '));
    const QString fimTexto = resumo ? QStringLiteral(":") : QString();
    // Held at zero because left() with a negative count returns the whole name.
    const int espaco = std::max(comprimento - int(recuo.size()) - int(fimTexto.size()), 0);
    return QString(recuo + nome.left(espaco) + fimTexto).left(comprimento);
}

} // namespace

std::vector<LinhaAntevisaoImportada> LinhasAntecipacao(const office::ProjectPlan &plano, const QDate &segunda, int comprimento)
{
    const QDate S = segunda;
    // The Sunday of the eighth week: 8 × 7 − 1 days on.
    const QDate E = S.addDays(55);
    std::vector<TarefaLida> tarefas;
    for (const office::PlanTask &t : plano.tasks())
        tarefas.push_back({t, t.start().date(), t.finish().date(), t.outlineLevel()});

    std::vector<LinhaAntevisaoImportada> linhas;
    for (std::size_t i = 0; i < tarefas.size(); ++i) {
        const TarefaLida &t = tarefas[i];
        if (!t.inicio.isValid() || !t.fim.isValid() || t.inicio > E || t.fim < S)
            continue;
        // Skips this task alone; subtasks of a summary left out here are still judged by their own
        // names.
        if (t.tarefa.name().contains(QLatin1String("estaleiro"), Qt::CaseInsensitive))
            continue;
        // A summary goes on when one of its direct subtasks runs strictly inside the period.
        const bool resumo = i + 1 < tarefas.size() && tarefas[i + 1].nivel > t.nivel;
        if (resumo) {
            bool algumDentro = false;
            // The subtree ends at the first task no deeper than this one. A subtask that ends on
            // the first Monday or starts on the last Sunday does not count.
            for (std::size_t j = i + 1; j < tarefas.size() && tarefas[j].nivel > t.nivel && !algumDentro; ++j)
                algumDentro = tarefas[j].nivel == t.nivel + 1 && tarefas[j].inicio < E && tarefas[j].fim > S;
            if (!algumDentro)
                continue;
            linhas.push_back({textoLinha(t, true, comprimento), {}, true});
            continue;
        }
        LinhaAntevisaoImportada linha;
        bool marcada = false;
        const QList<office::WorkInterval> intervalos = t.tarefa.workIntervals();
        for (int k = 0; k < 8; ++k) {
            const QDate M = S.addDays(7 * k);
            for (int terco = 0; terco < 3; ++terco) {
                const QDate de = M.addDays(TercoDe[terco]);
                const QDate ate = M.addDays(TercoAte[terco]);
                // The intervals are tested besides the dates so that a pause within the task
                // leaves its thirds unmarked.
                const bool marca = t.inicio <= ate && t.fim >= de && EstaEmExecucao(intervalos, ate, de);
                // With k from 0, Wednesday of the third week is 3 × 2 + 1 = 7.
                linha.marcas[std::size_t(3 * k + terco)] = marca;
                marcada = marcada || marca;
            }
        }
        // Drops, for example, a task whose only day in the period is a Sunday.
        if (!marcada)
            continue;
        linha.descricao = textoLinha(t, false, comprimento);
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

} // namespace planosemanal
