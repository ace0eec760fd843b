/*
 * Writes the rows of the plan window into a plan file, then adds what the budget's tables hold
 * about them. The tasks go in first, in grid order, and linhaDe records where each one stands. The
 * resource assignments and the links come after, since both find their tasks through that map, and
 * a link may name a row further down. An assignment or a link whose task is not among the rows is
 * skipped.
 */
#include "planning/schedule/ExportacaoPlano.h"

#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/office/ProjectPlan.h"

#include <QLocale>

#include <cmath>
#include <unordered_map>

namespace planning {

namespace {

// Eight hours of work, so a day that opens at 8:00 closes at 16:00. Durations, finish times and
// lags in days all depend on it and must change together.
constexpr qint64 kMinutosDia = 480;
constexpr int kFormatoDias = 7, kFormatoPercentagem = 19;
constexpr int kNomeMaximo = 255;

quint64 chave(const IdNo &n)
{
    // The low bit tells the two kinds of task apart: chapter 12 gives 24 and sub-task 12 gives 25.
    return (quint64(n.id) << 1) | (n.subTarefa ? 1u : 0u);
}

// A stored lag in the file's units: tenths of a minute of work, or tenths of a percent of the
// predecessor's duration. What the plan cannot read counts no lag, as its scheduler does.
std::pair<qint64, int> atrasoFicheiro(const QString &valor)
{
    const QString t = valor.trimmed();
    if (t.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const double p = QLocale::c().toDouble(t.chopped(1).trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (ok && Desfasamento::le(t).valido())
            return {qint64(std::llround(p * 10)), kFormatoPercentagem};
        return {0, kFormatoDias};
    }
    // "2d" gives 2 x 480 x 10 = 9600. The lag is already in whole days here, halves going to the
    // even one, so "2,5d" also counts 2 days.
    return {Desfasamento::le(t).dias(0) * kMinutosDia * 10, kFormatoDias};
}

} // namespace

int tipoLigacaoFicheiro(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == QLatin1String("CI"))
        return 1;
    if (t == QLatin1String("II"))
        return 3;
    if (t == QLatin1String("IC"))
        return 2;
    if (t == QLatin1String("CC"))
        return 0;
    return -1;
}

void exportaPlano(db::Database &orcamento, const TabelasPlano &tabelas, const std::vector<LinhaExportacao> &linhas,
                  const QDate &inicioProjecto, office::ProjectPlan &plano)
{
    plano.createNew();
    if (inicioProjecto.isValid())
        plano.setProjectStart(inicioProjecto.startOfDay().addSecs(8 * 3600));

    std::vector<office::PlanTask> tarefas;
    tarefas.reserve(linhas.size());
    std::unordered_map<quint64, std::size_t> linhaDe;
    int nivelCapitulo = 1;
    for (const LinhaExportacao &l : linhas) {
        // A sub-task sits one level below the chapter it follows; the grid's indent is no part of
        // the name.
        const int nivel = l.no.subTarefa ? nivelCapitulo + 1 : std::max(l.nivel + 1, 1);
        // Kept for the sub-tasks that follow: a chapter of level 1 is written at outline level 2
        // and its sub-tasks at 3.
        if (!l.no.subTarefa)
            nivelCapitulo = nivel;
        const QString nome = l.nome.trimmed().left(kNomeMaximo);
        // The first task has none to follow, so it goes in before position 1; each later one goes
        // after the task just added, which keeps the grid's order.
        office::PlanTask t = tarefas.empty() ? plano.insertTaskBefore(1, nome, nivel)
                                             : plano.insertTaskAfter(tarefas.back(), nome, nivel);
        if (l.inicio.isValid())
            t.setStart(l.inicio.startOfDay().addSecs(8 * 3600));
        // At the close of its last working day, as the plan's working days run from 8:00.
        if (l.fim.isValid())
            t.setFinish(l.fim.startOfDay().addSecs(8 * 3600 + 60 * kMinutosDia));
        // A negative duration is written as 0; 3 days give 1440 minutes.
        t.setDurationMinutes(std::max<qint64>(l.duracao, 0) * kMinutosDia);
        t.setCost(office::PlanField::TaskValue, l.valor);
        // The index is taken before the push_back, so it is the place the task is about to get.
        // For a repeated task emplace keeps the first row.
        linhaDe.emplace(chave(l.no), tarefas.size());
        tarefas.push_back(t);
    }

    // Every assignment is a resource of its own, named as the plan's resource.
    if (orcamento.hasTable(tabelas.tarefasRecursos) && orcamento.hasTable(tabelas.recursosPlaneamento)) {
        // The inner join leaves out an assignment whose resource no longer exists.
        db::RowReader r(orcamento,
                        QStringLiteral("SELECT t.tarefa, t.tarefa_subtarefa, t.quantidade, r.descricao, r.tipo FROM %1 t "
                                       "INNER JOIN %2 r ON t.recurso = r.ID ORDER BY t.ID")
                            .arg(db::Database::quoteIdentifier(tabelas.tarefasRecursos),
                                 db::Database::quoteIdentifier(tabelas.recursosPlaneamento)));
        while (r.next()) {
            // An empty sub-task mark counts as a chapter here, unlike the empty successor mark of
            // a link, which drops the link below.
            const auto k = linhaDe.find(chave({r.toLong(0), !r.isNull(1) && r.toLong(1) != 0}));
            if (k == linhaDe.end())
                continue;
            const QString nome = r.isNull(3) ? QString() : r.toText(3);
            const bool maoObra = !r.isNull(4) && r.toLong(4) == 1;
            const qint64 recurso = plano.addResource(nome, maoObra ? QStringLiteral("m") : QStringLiteral("e"));
            // Whole units, with halves going to the even number in the default rounding mode: 2.5
            // gives 2 and 3.5 gives 4.
            const double unidades = r.isNull(2) ? 0.0 : std::nearbyint(r.toDouble(2));
            plano.addAssignment(tarefas[k->second], recurso, unidades);
        }
    }

    for (const LigacaoPlanoCapitulos &l : leLigacoes(orcamento, tabelas)) {
        const auto de = linhaDe.find(chave(l.de));
        const auto para = linhaDe.find(chave(l.para));
        const int tipo = tipoLigacaoFicheiro(l.tipo);
        if (de == linhaDe.end() || para == linhaDe.end() || l.paraSemMarca || tipo < 0)
            continue;
        office::PlanTask &sucessora = tarefas[para->second];
        // Set on tasks that receive a link; the others keep the mode they were inserted with.
        sucessora.setManual(false);
        const auto [atraso, formato] = atrasoFicheiro(l.valor);
        sucessora.addLink(tarefas[de->second], tipo, atraso, formato);
    }
}

} // namespace planning
