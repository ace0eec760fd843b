/*
 * Reads the tasks of AcoesObras into a Lista and writes single changes back. Carrega picks one of
 * four queries and builds two parallel views: the tasks, and the rows to show, which point into
 * them by index. The save functions take values from that earlier read, so that LoadedRecord can
 * notice a row changed since. Inserting and exchanging orders take several statements and
 * therefore run in a transaction. Nothing here updates a loaded Lista, so a caller has to load
 * again after a write.
 */
#include "planning/sitetasks/ListaTarefas.h"

#include "common/MesTexto.h"
#include "common/RegraCodigoObra.h"
#include "platform/db/RowReader.h"

#include <QLocale>

namespace ListaTarefas {

namespace {

// The field a Campo writes: fixed names, never built from outside text.
const char *tarefasCampo(Campo campo)
{
    // There is no default branch, so a compiler that checks enum switches can point out a Campo
    // added without its column name.
    switch (campo) {
    case Campo::Obra:
        return "obra";
    case Campo::Data:
        return "data";
    case Campo::Descricao:
        return "descricao";
    case Campo::Datalimite:
        return "datalimite";
    case Campo::Responsavel:
        return "responsavel";
    case Campo::Area:
        return "area";
    case Campo::ConclusaoData:
        return "conclusao_data";
    case Campo::Requisitos:
        return "requisitos";
    case Campo::DataConclusao:
        return "dataconclusao";
    }
    return "descricao";
}

// A negative index stands for a column the result lacks. That case, a Null and an unreadable date
// all become "no date", so the rest of the code needs to test only the optional.
std::optional<QDate> tarefasDia(const db::RowReader &rs, int coluna)
{
    if (coluna < 0)
        return std::nullopt;
    const QDate d = rs.toDay(coluna);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Gives empty text for a column that is not there, so the caller need not check the index first.
QString tarefasTexto(const db::RowReader &rs, int coluna)
{
    return coluna < 0 ? QString() : rs.toText(coluna);
}

// Keeps Null apart from 0, which matters for the order: a task without one is shown by its ID, one
// with 0 is not.
std::optional<qint64> tarefasLong(const db::RowReader &rs, int coluna)
{
    if (coluna < 0 || rs.isNull(coluna))
        return std::nullopt;
    return rs.toLong(coluna);
}

} // namespace

const QStringList &Areas()
{
    // Built on the first call and kept, so the returned reference stays valid for the whole run.
    static const QStringList areas = {QStringLiteral("1.Aprovação de Materiais"), QStringLiteral("2.Compras"),
                                      QStringLiteral("3.Recursos"), QStringLiteral("4.Direção de Obra")};
    return areas;
}

// Only the very last character counts: "Roofing:" is a heading, "Roofing: " with a blank after it
// is a task.
bool Tarefa::cabecalho() const
{
    return descricao.isEmpty() || descricao.endsWith(QLatin1Char(':'));
}

// Positive when late, 0 on the day, negative while there is time left. A deadline of 10 January
// seen on 13 January gives 3, seen on 8 January gives -2.
std::optional<qint64> Tarefa::atraso(const QDate &hoje) const
{
    if (concluido || cabecalho() || !datalimite)
        return std::nullopt;
    return datalimite->daysTo(hoje);
}

// Null for a row past the end and for a site row. The pointer leads into tarefas, so it holds only
// as long as the list is not reloaded or changed.
const Tarefa *Lista::tarefaDaLinha(std::size_t linha) const
{
    if (linha >= linhas.size() || linhas[linha].tipo != Linha::Tipo::Tarefa)
        return nullptr;
    return &tarefas[std::size_t(linhas[linha].tarefa)];
}

// Linear search; the pointer has the same short life as that of tarefaDaLinha.
const Tarefa *Lista::tarefa(qint64 id) const
{
    for (const Tarefa &t : tarefas)
        if (t.id == id)
            return &t;
    return nullptr;
}

// todas is set before anything else because the row building below depends on it. The day is used
// only for the delays and does not affect which tasks are read.
Lista Carrega(const db::Database &base, const Seleccao &seleccao, const QDate &hoje)
{
    Lista lista;
    lista.todas = seleccao.todas;
    // No site chosen means an empty list, without a query: the site condition would otherwise be
    // built for zero values.
    if (!seleccao.todas && seleccao.obras.isEmpty())
        return lista;
    // Booleans are stored 1/0: ascending puts the open tasks first, as the list always showed.
    const QString ordem = QStringLiteral("T1.concluido, T1.ordem, T1.area, T1.datalimite, T1.ID");
    QString sql;
    db::Params params;
    if (seleccao.requisitos) {
        if (seleccao.todas) {
            sql = QStringLiteral("SELECT T1.* FROM AcoesObras AS T1 ORDER BY T1.obra, T1.datalimite, T1.ID");
        } else {
            sql = QStringLiteral("SELECT T1.* FROM AcoesObras AS T1 WHERE %1 "
                                 "ORDER BY T1.obra, T1.concluido, T1.datalimite, T1.ID")
                      .arg(RegraCodigoObra::SqlEm(QStringLiteral("T1.obra"), int(seleccao.obras.size())));
            // SqlEm was asked for as many values as there are sites, so exactly one parameter per
            // site must follow.
            for (const QString &o : seleccao.obras)
                params.push_back(RegraCodigoObra::Parametro(o));
        }
    } else if (seleccao.todas) {
        // The join drops tasks whose site has no row in obras, besides those of sites that are
        // closed or not under planning control.
        sql = QStringLiteral("SELECT T1.* FROM AcoesObras AS T1 INNER JOIN obras AS T2 ON T1.obra = T2.obra "
                             "WHERE T2.estado = ? AND T2.controleplaneamento = ? ORDER BY T1.obra, ")
              + ordem;
        params = {db::Value(true), db::Value(true)};
    } else {
        // The site leads the ordering only when there are several. That keeps each site's tasks
        // together, which the reminder's headings depend on.
        sql = QStringLiteral("SELECT T1.* FROM AcoesObras AS T1 WHERE %1 ORDER BY ")
                  .arg(RegraCodigoObra::SqlEm(QStringLiteral("T1.obra"), int(seleccao.obras.size())))
              + (seleccao.obras.size() > 1 ? QStringLiteral("T1.obra, ") : QString()) + ordem;
        for (const QString &o : seleccao.obras)
            params.push_back(RegraCodigoObra::Parametro(o));
    }
    db::RowReader rs(base, sql, params);
    // Column positions are looked up once by name, because SELECT T1.* fixes no order of its own.
    const int cId = rs.column(QStringLiteral("ID")), cObra = rs.column(QStringLiteral("obra")),
              cData = rs.column(QStringLiteral("data")), cDescricao = rs.column(QStringLiteral("descricao")),
              cLimite = rs.column(QStringLiteral("datalimite")), cResponsavel = rs.column(QStringLiteral("responsavel")),
              cConcluido = rs.column(QStringLiteral("concluido")), cTipo = rs.column(QStringLiteral("conclusao_tipo")),
              cConclusao = rs.column(QStringLiteral("conclusao_data")), cArea = rs.column(QStringLiteral("area")),
              cObs = rs.column(QStringLiteral("observacoes")), cOrdem = rs.column(QStringLiteral("ordem")),
              cRequisitos = rs.column(QStringLiteral("requisitos")), cDataConclusao = rs.column(QStringLiteral("dataconclusao"));
    QString anterior;
    bool primeira = true;
    while (rs.next()) {
        Tarefa t;
        t.id = rs.toLong(cId);
        t.obra = tarefasTexto(rs, cObra);
        t.data = tarefasDia(rs, cData);
        t.descricao = tarefasTexto(rs, cDescricao);
        t.datalimite = tarefasDia(rs, cLimite);
        // The Null is remembered beside the text, since responsavel itself is empty in both cases
        // and ValorLido has to hand back what was really stored.
        t.responsavelNulo = cResponsavel < 0 || rs.isNull(cResponsavel);
        t.responsavel = tarefasTexto(rs, cResponsavel);
        t.concluidoNulo = cConcluido < 0 || rs.isNull(cConcluido);
        // A Null state counts as open, and concluidoNulo keeps the difference for the check in
        // GravaEstado.
        t.concluido = !t.concluidoNulo && rs.toBool(cConcluido);
        t.conclusaoTipo = tarefasLong(rs, cTipo);
        t.conclusaoData = tarefasDia(rs, cConclusao);
        t.area = tarefasTexto(rs, cArea);
        t.observacoes = tarefasTexto(rs, cObs);
        t.ordem = tarefasLong(rs, cOrdem);
        t.requisitos = tarefasTexto(rs, cRequisitos);
        t.dataconclusao = tarefasDia(rs, cDataConclusao);
        // A site row goes in before the first task of each site, in the all-sites list only and
        // not in the requirements list. primeira covers a first task whose site is empty text.
        if (lista.todas && !seleccao.requisitos && (primeira || t.obra != anterior))
            lista.linhas.push_back({Linha::Tipo::Obra, t.obra, -1});
        primeira = false;
        anterior = t.obra;
        if (!t.concluido)
            lista.temAberta = true;
        // The sum is signed: delays of 5 and -2 days give 3. Done tasks, headings and tasks
        // without a deadline add nothing.
        if (const std::optional<qint64> a = t.atraso(hoje))
            lista.totalAtraso += *a;
        // The size before the push is the index the task is about to get, so this row has to be
        // added first. It also copies t.obra before t is moved away.
        lista.linhas.push_back({Linha::Tipo::Tarefa, t.obra, int(lista.tarefas.size())});
        lista.tarefas.push_back(std::move(t));
    }
    return lista;
}

// Gives the value in the form GravaCampo expects as lido. Missing dates and a Null person become
// Null again.
db::Value ValorLido(const Tarefa &tarefa, Campo campo)
{
    const auto dia = [](const std::optional<QDate> &d) { return d && d->isValid() ? db::Value(*d) : db::Value(); };
    switch (campo) {
    case Campo::Obra: return tarefa.obra;
    case Campo::Data: return dia(tarefa.data);
    case Campo::Descricao: return tarefa.descricao;
    case Campo::Datalimite: return dia(tarefa.datalimite);
    case Campo::Responsavel: return tarefa.responsavelNulo ? db::Value() : db::Value(tarefa.responsavel);
    case Campo::Area: return tarefa.area;
    case Campo::ConclusaoData: return dia(tarefa.conclusaoData);
    case Campo::Requisitos: return tarefa.requisitos;
    case Campo::DataConclusao: return dia(tarefa.dataconclusao);
    }
    return {};
}

// Shared by all single-field edits. An exception from the layer is not caught here, so the window
// has to report it.
db::SaveResult GravaCampo(db::Database &base, qint64 id, Campo campo, const db::Value &valor, const std::optional<QString> &iniciais,
                          const std::optional<db::Value> &lido)
{
    const QString nome = QString::fromLatin1(tarefasCampo(campo));
    // Left empty when the caller gives no lido, and then the field is overwritten without
    // comparing its old value.
    std::vector<std::pair<QString, db::Value>> lidos;
    if (lido)
        lidos.push_back({nome, *lido});
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("AcoesObras"), QStringLiteral("ID"), id, lidos);
    registo.set(nome, valor);
    // The stamp says who changed the task last: it is never checked, only written.
    if (iniciais)
        registo.set(QStringLiteral("observacoes"), *iniciais);
    return registo.save(base);
}

// Hands over all three state fields as read, even those not being changed, so that another user's
// change to any of them can be noticed.
db::SaveResult GravaEstado(db::Database &base, const Tarefa &lida, const Estado &estado, const std::optional<QString> &iniciais)
{
    db::LoadedRecord registo = db::LoadedRecord::fromRead(
        QStringLiteral("AcoesObras"), QStringLiteral("ID"), lida.id,
        {{QStringLiteral("concluido"), lida.concluidoNulo ? db::Value() : db::Value(lida.concluido)},
         {QStringLiteral("conclusao_tipo"), lida.conclusaoTipo ? db::Value(*lida.conclusaoTipo) : db::Value()},
         {QStringLiteral("conclusao_data"), ValorLido(lida, Campo::ConclusaoData)}});
    registo.set(QStringLiteral("concluido"), estado.concluido);
    // Estado starts with type 1, so a caller must reset tipo to leave the stored type alone.
    if (estado.tipo)
        registo.set(QStringLiteral("conclusao_tipo"), *estado.tipo);
    // Three cases: no date given leaves the column as it is, an invalid date clears it to Null, a
    // valid one is stored.
    if (estado.data)
        registo.set(QStringLiteral("conclusao_data"), estado.data->isValid() ? db::Value(*estado.data) : db::Value());
    if (iniciais)
        registo.set(QStringLiteral("observacoes"), *iniciais);
    return registo.save(base);
}

namespace {

// Runs inside the caller's transaction. The description is one blank rather than empty, since an
// empty one would make the new task a heading. The deadline is counted in calendar days: 28
// January gives 2 February.
qint64 tarefasInsere(db::Database &base, const NovaTarefa &nova, qint64 ordem)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO AcoesObras (ordem, obra, data, descricao, datalimite, responsavel, concluido, area, "
                                "observacoes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {ordem, nova.obra, db::Value(nova.hoje), QStringLiteral(" "), db::Value(nova.hoje.addDays(5)),
                  nova.responsavel.isEmpty() ? QStringLiteral(" ") : nova.responsavel, false, Areas().front(), nova.iniciais});
    // Has to follow the insert directly, because another insert on this connection would change
    // the answer.
    return base.lastInsertId();
}

} // namespace

// Reading the maximum and inserting belong to one transaction, so the order is worked out and used
// together. A site whose highest order is 7 gets 8; a site without any orders gives Null and
// starts at 1.
qint64 Acrescenta(db::Database &base, const NovaTarefa &nova)
{
    db::Transaction t(base);
    const db::Value maximo = base.scalar(QStringLiteral("SELECT MAX(ordem) FROM AcoesObras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(nova.obra)});
    const qint64 id = tarefasInsere(base, nova, maximo.isNull() ? 1 : maximo.toLong() + 1);
    t.commit();
    return id;
}

// The shift must come before the insert, or the new task would be moved down with the others. With
// orders 1, 2, 3 and k = 2 the old tasks become 1, 3, 4 and the new one takes 2. Rows without an
// order do not match the condition and stay as they are.
qint64 InsereNaOrdem(db::Database &base, const NovaTarefa &nova, qint64 k)
{
    db::Transaction t(base);
    base.execute(db::Replacement::batch("tasks below an inserted one move down"), QStringLiteral("UPDATE AcoesObras SET ordem = ordem + 1 WHERE %1 AND ordem >= ?").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(nova.obra), k});
    const qint64 id = tarefasInsere(base, nova, k);
    t.commit();
    return id;
}

// The count of deleted rows tells a real deletion from a task someone else had already removed.
bool Elimina(db::Database &base, qint64 id)
{
    return base.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM AcoesObras WHERE ID = ?"), {id}) > 0;
}

// Works with the shown orders, so a task without one takes part through its ID. If a has order 3
// and b has none but ID 57, a is stored with 57 and b with 3.
db::SaveResult TrocaOrdem(db::Database &base, const Tarefa &a, const Tarefa &b)
{
    db::Transaction t(base);
    // Each takes the other's order while it still holds its own as the list read it.
    for (const auto &[tarefa, ordem] : {std::pair{&a, b.ordemMostrada()}, std::pair{&b, a.ordemMostrada()}}) {
        // The check uses the stored order, Null included, and not the shown one, since the ID
        // standing in for a missing order is not in that column.
        db::LoadedRecord registo = db::LoadedRecord::fromRead(
            QStringLiteral("AcoesObras"), QStringLiteral("ID"), tarefa->id,
            {{QStringLiteral("ordem"), tarefa->ordem ? db::Value(*tarefa->ordem) : db::Value()}});
        registo.set(QStringLiteral("ordem"), ordem);
        const db::SaveResult r = registo.save(base);
        // Returning here skips the commit, so a first task already saved does not keep its new
        // order alone.
        if (!r.saved())
            return r;
    }
    t.commit();
    return {};
}

// "Ana Maria Sousa" gives "AM". Without a blank, or with nothing after it, the first letter is
// doubled: "Ana" gives "AA".
QString Iniciais(const QString &nome)
{
    if (nome.isEmpty())
        return {};
    const int espaco = nome.indexOf(QLatin1Char(' '));
    const QChar segunda = espaco >= 0 && espaco + 1 < nome.size() ? nome.at(espaco + 1) : nome.at(0);
    return QString(nome.at(0)) + segunda;
}

QString IniciaisDoUtilizador(const db::Database &base, const QString &utilizador)
{
    // An empty logon must stop here, or it would match every person whose computador is empty.
    if (utilizador.isEmpty())
        return {};
    QString iniciais;
    db::RowReader rs(base, QStringLiteral("SELECT nome, computador FROM responsaveis ORDER BY ID"));
    while (rs.next())
        if (rs.toText(1).compare(utilizador, Qt::CaseInsensitive) == 0)
            iniciais = Iniciais(rs.toText(0)); // the last match wins, as the list is read in order
    return iniciais;
}

// The day-first reading is tried before the regional one, so 03/04/2026 is 3 April even where the
// regional short form puts the month first. Blank text and unreadable text give the same empty
// result.
std::optional<QDate> LeData(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (const std::optional<QDate> d = FuncoesPublicas::LeDataDia(t))
        return d;
    const QDate curta = QLocale().toDate(t, QLocale::ShortFormat);
    if (curta.isValid())
        return curta;
    return std::nullopt;
}

} // namespace ListaTarefas
