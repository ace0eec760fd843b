/*
 * Shifts the stored start dates of a plan's tasks and sub-tasks together with the project's start,
 * in one transaction that writes nothing until the start reread from the database matches the one
 * the caller saw.
 */
#include "planning/chapterplan/InicioProjecto.h"

#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/db/RowReader.h"

#include <utility>
#include <vector>

namespace planning {

// A start on 14 March opens the axis on 14 February; one on 15 March opens it on that day.
QDate InicioVisivelPara(const QDate &inicio)
{
    return inicio.day() < 15 ? inicio.addMonths(-1) : inicio;
}

db::SaveResult MudaInicioProjecto(db::Database &orcamento, int planeamentoId, const QDate &antigo, const QDate &novo)
{
    // Without a valid old start nothing is shifted, but tasks before `novo` are still raised to
    // it.
    const qint64 dias = antigo.isValid() ? antigo.daysTo(novo) : 0;
    const TabelasPlano tabelas = TabelasPlano::doPlaneamento(planeamentoId);
    const auto desloca = [&](const QString &tabela, const QString &filtro, bool comLimite) {
        const QString t = orcamento.quotedTable(tabela);
        // The rows are collected first and the reader closed by its scope before the updates write
        // to the same table.
        std::vector<std::pair<qint64, QDate>> inicios;
        {
            db::RowReader r(orcamento, QStringLiteral("SELECT ID, datainicio FROM %1 WHERE datainicio IS NOT NULL%2").arg(t, filtro));
            while (r.next()) {
                const QDate d = r.toDay(1);
                if (d.isValid())
                    inicios.emplace_back(r.toLong(0), d);
            }
        }
        for (const auto &[id, d] : inicios) {
            QDate n = d.addDays(dias);
            // Moving the start from 10 to 5 March takes a task on 8 March to the 3rd, then up to
            // the 5th.
            if (comLimite && n < novo)
                n = novo;
            orcamento.execute(db::Replacement::batch("the tasks' starts moved with the project's start"), QStringLiteral("UPDATE %1 SET datainicio = ? WHERE ID = ?").arg(t), {n, id});
        }
    };
    db::Transaction t(orcamento);
    db::SaveResult gravado;
    // The start is a row of the properties found by its place, not a record the window holds: it
    // is read again here, as the plan reads it, and must still be the one the window moved from.
    const QDate guardado = DatasProjecto::le(orcamento, planeamentoId).inicio;
    if (guardado != antigo) {
        gravado.outcome = db::SaveResult::Outcome::Conflict;
        gravado.field = QStringLiteral("datainicio");
        gravado.stored = guardado;
        return gravado;
    }
    escreveInicioProjecto(orcamento, planeamentoId, novo);
    desloca(tabelas.artigos, QStringLiteral(" AND Bold <> 0"), true);
    desloca(tabelas.subTarefas, QString(), false);
    t.commit();
    return gravado;
}

} // namespace planning
