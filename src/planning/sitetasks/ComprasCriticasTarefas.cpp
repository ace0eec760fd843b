/*
 * Reads a site's critical purchases and the history of its task delay, and formats both as text.
 * Le and HistoricoAtrasos query the database and return plain structs, which Texto and
 * TextoHistorico turn into what is shown, without any further read. The history is rebuilt from
 * the tasks' present limit and completion dates, not from stored samples, so changing a task's
 * dates also changes its past. AvisoComprasCriticas is separate: a single shared object whose
 * signal links whoever changes a purchase to the windows listening.
 */
#include "planning/sitetasks/ComprasCriticasTarefas.h"

#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/RegraCodigoObra.h"
#include "platform/db/RowReader.h"

AvisoComprasCriticas &AvisoComprasCriticas::instancia()
{
    // Created at the first call and shared from then on, so that senders and listeners meet on the
    // same object without knowing one another.
    static AvisoComprasCriticas notificador;
    return notificador;
}

namespace ComprasCriticasTarefas {

std::vector<Compra> Le(const db::Database &base, const QString &obra)
{
    std::vector<Compra> compras;
    if (!base.hasTable(QStringLiteral("registocomprascriticas")))
        return compras;
    db::RowReader rs(base,
                     QStringLiteral("SELECT compracritica, datacompracritica FROM registocomprascriticas "
                                    "WHERE %1 AND estadocritico = ? ORDER BY ID")
                         .arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
                     {RegraCodigoObra::Parametro(obra), db::Value(true)});
    while (rs.next())
        compras.push_back({rs.toText(0), rs.toText(1)});
    return compras;
}

QString Texto(const std::vector<Compra> &compras)
{
    QString texto;
    for (const Compra &c : compras) {
        const std::optional<QDate> dia = FuncoesPublicas::LeDataDia(c.data.trimmed());
        const QString data = dia ? Linguagens2::FormataData(*dia, QStringLiteral("dd/MMM")) : c.data;
        texto += QStringLiteral("\n\n* (") + data + QStringLiteral(") ") + c.compra.trimmed();
    }
    return texto;
}

namespace {

struct TarefaHistorico
{
    std::optional<QDate> limite;
    std::optional<QDate> conclusao;
    bool concluida = false;
};

} // namespace

std::vector<Amostra> HistoricoAtrasos(const db::Database &base, const ListaTarefas::Seleccao &seleccao, const QDate &hoje)
{
    std::vector<Amostra> amostras;
    QString sql;
    db::Params params;
    if (seleccao.todas) {
        sql = QStringLiteral("SELECT T1.data, T1.descricao, T1.datalimite, T1.concluido, T1.conclusao_data FROM AcoesObras AS T1 "
                             "INNER JOIN obras AS T2 ON T1.obra = T2.obra WHERE T2.estado = ? AND T2.controleplaneamento = ? "
                             "ORDER BY T1.data, T1.ID");
        params = {db::Value(true), db::Value(true)};
    } else {
        // Leaves before the query is built, since an empty selection would give the condition no
        // codes to match.
        if (seleccao.obras.isEmpty())
            return amostras;
        // One parameter per work, matching the count handed to SqlEm below.
        for (const QString &o : seleccao.obras)
            params.push_back(RegraCodigoObra::Parametro(o));
        sql = QStringLiteral("SELECT data, descricao, datalimite, concluido, conclusao_data FROM AcoesObras WHERE %1 "
                             "ORDER BY data, ID")
                  .arg(RegraCodigoObra::SqlEm(QStringLiteral("obra"), int(seleccao.obras.size())));
    }
    std::vector<TarefaHistorico> tarefas;
    std::optional<QDate> inicio;
    {
        db::RowReader rs(base, sql, params);
        while (rs.next()) {
            const QDate data = rs.toDay(0);
            // Taken before headings are dropped, so a heading's date can start the history too.
            // The rows come sorted by date, which makes the first valid one the earliest.
            if (!inicio && data.isValid())
                inicio = data;
            const QString descricao = rs.toText(1);
            if (descricao.isEmpty() || descricao.endsWith(QLatin1Char(':')))
                continue;
            TarefaHistorico t;
            const QDate limite = rs.toDay(2), conclusao = rs.toDay(4);
            if (limite.isValid())
                t.limite = limite;
            if (conclusao.isValid())
                t.conclusao = conclusao;
            t.concluida = rs.toBool(3);
            tarefas.push_back(t);
        }
    }
    if (!inicio)
        return amostras;
    // Moves forward to the first Tuesday on or after that date. If it falls after hoje, the loop
    // below does not run and the history is empty.
    QDate d = *inicio;
    while (d.dayOfWeek() != Qt::Tuesday)
        d = d.addDays(1);
    while (d <= hoje) {
        Amostra a;
        a.dia = d;
        const QDate semanaAntes = d.addDays(-7);
        for (const TarefaHistorico &t : tarefas) {
            // A task counts as overdue at d if it was still open then, even if finished since.
            // With limit 4 March and completion 14 March 2024, it owes 8 days on Tuesday the 12th
            // and nothing on the 19th, where its 10 days go to concluidas. A finished task without
            // a completion date counts in neither figure.
            if (t.limite && *t.limite < d && (!t.concluida || (t.conclusao && *t.conclusao > d)))
                a.atraso += t.limite->daysTo(d);
            // The window excludes its first day and includes d, so a completion on a Tuesday is
            // not counted again the Tuesday after. A task finished before its limit adds a
            // negative number.
            if (t.concluida && t.conclusao && t.limite && *t.conclusao > semanaAntes && *t.conclusao <= d)
                a.concluidas += t.limite->daysTo(*t.conclusao);
        }
        amostras.push_back(a);
        // Steps by weeks but ends on hoje: from Tuesday 12 March 2024 with hoje on Friday the 15th
        // it goes to the 15th, then to the 22nd, which ends the loop. When hoje is itself a
        // Tuesday it is sampled once.
        d = (d != hoje && d.daysTo(hoje) < 7) ? hoje : d.addDays(7);
    }
    return amostras;
}

QString TextoHistorico(const std::vector<Amostra> &amostras)
{
    QString texto;
    qint64 anterior = 0;
    for (const Amostra &a : amostras) {
        // The last figure is the delay added since the previous line, worked back from the
        // balance: from 20 to 25 days with 10 concluded gives 25 - 20 + 10 = 15, printed as "25 d
        // (-10 + 15)". The first line is measured against 0.
        texto += a.dia.toString(QStringLiteral("dd/MM")) + QStringLiteral(" - ") + QString::number(a.atraso) + QStringLiteral(" d (-")
                 + QString::number(a.concluidas) + QStringLiteral(" + ") + QString::number(a.atraso - anterior + a.concluidas)
                 + QStringLiteral(")\r\n");
        anterior = a.atraso;
    }
    return texto;
}

} // namespace ComprasCriticasTarefas
