/*
 * Days reach the register through GravaDias, which runs the whole batch in one transaction and
 * starts it over on a write conflict; GravaDia is a batch of one. Each day is matched to its first
 * row by ID, the same row LeDia reads, and LinhaMostrada::Grava decides whether it may still be
 * written. The functions on dates and drags touch no database and only work out which days a write
 * should cover. HorasPorObra sums the register by label, whereas LancaCustosMaoObra sums by the
 * code CodigoObra draws from the label.
 */
#include "hr/data/EntradaDias.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/LancamentoMaoObra.h"
#include "hr/data/RegistoMes.h"
#include "hr/data/RotuloObra.h"
#include "platform/db/RowReader.h"

#include <QMap>

namespace EntradaDias {

namespace {

// The values follow the order of the placeholders: employee, day, next day. The half-open range
// also finds a row whose date carries a time of day, which an equality would miss.
db::Params entradaDiaInteiro(qint64 funcionario, const QDate &dia)
{
    return {funcionario, db::Value(dia), db::Value(dia.addDays(1))};
}

std::optional<qint64> entradaIdDia(db::Database &base, qint64 funcionario, const QDate &dia)
{
    const db::Value id = base.scalar(QStringLiteral("SELECT ID FROM Registos WHERE reffuncionario = ? AND data >= ? AND data < ? "
                                                    "ORDER BY ID LIMIT 1"),
                                     entradaDiaInteiro(funcionario, dia));
    if (id.isNull())
        return std::nullopt;
    return id.toLong();
}

} // namespace

std::optional<Dia> LeDia(db::Database &base, qint64 funcionario, const QDate &dia)
{
    db::RowReader r(base,
                    QStringLiteral("SELECT horas, obra FROM Registos WHERE reffuncionario = ? AND data >= ? AND data < ? "
                                   "ORDER BY ID LIMIT 1"),
                    entradaDiaInteiro(funcionario, dia));
    if (!r.next())
        return std::nullopt;
    // The last member stays empty, so a day read here and handed to GravaDias is written without
    // comparing it with what was read.
    return Dia{dia, r.toText(0), r.toText(1), {}};
}

namespace {

Gravacao entradaGravaDias(db::Database &base, qint64 funcionario, const std::vector<Dia> &dias)
{
    // One immediate transaction: two users writing the same day never both add a row for it.
    db::Transaction t(base);
    Gravacao g;
    // Checked inside the transaction, before any row is touched, so that no day rows are added for
    // an employee already deleted. The first day of the batch is reported as the one refused.
    if (base.scalar(QStringLiteral("SELECT id FROM funcionarios WHERE id = ?"), {funcionario}).isNull()) {
        g.resultado.outcome = db::SaveResult::Outcome::Gone;
        g.dia = dias.empty() ? QDate() : dias.front().data;
        return g;
    }
    QString ultimaObra;
    for (const Dia &d : dias) {
        // A code is kept as its three letters, without a site.
        const bool codigo = !d.horas.isEmpty() && !FuncoesPublicas::LeNumeroSimples(d.horas);
        // Typed as "FERIAS", the hours are stored as "FER". Empty hours are no code: they erase
        // the day and keep whatever site came with it.
        const QString horas = codigo ? d.horas.left(3) : d.horas;
        const QString obra = codigo ? QString() : d.obra;
        // Looked up again for each day, so a date given twice in one batch finds the row its first
        // entry added.
        const std::optional<qint64> agora = entradaIdDia(base, funcionario, d.data);
        const db::SaveResult r = LinhaMostrada::Grava(base, QStringLiteral("Registos"), QStringLiteral("ID"), d.lida,
                                                      agora ? db::Value(*agora) : db::Value(),
                                                      {{QStringLiteral("horas"), horas}, {QStringLiteral("obra"), obra}},
                                                      {{QStringLiteral("reffuncionario"), funcionario}, {QStringLiteral("data"), db::Value(d.data)}});
        // Returning before the commit drops the days already written in this loop: a batch is
        // stored whole or not at all.
        if (!r.saved()) {
            g.resultado = r;
            g.dia = d.data;
            return g;
        }
        // Tests the site as given, not the one stored, so a code entered with a site still counts.
        // The last one in the order of dias wins, whatever the dates.
        if (!d.obra.isEmpty())
            ultimaObra = d.obra;
    }
    if (!ultimaObra.isEmpty())
        base.execute(db::Replacement::upkeep("the employee's last site follows the days entered"), QStringLiteral("UPDATE funcionarios SET ultimaobra = ? WHERE id = ?"), {ultimaObra, funcionario});
    t.commit();
    return g;
}

db::SaveResult entradaGravaDireito(db::Database &base, qint64 funcionario, int ano, const std::optional<qint64> &linha,
                                   const std::optional<qint64> &lido, qint64 dias)
{
    db::Transaction t(base);
    const db::Value agora = base.scalar(
        QStringLiteral("SELECT id FROM direitoaferias WHERE reffuncionario = ? AND ano = ? ORDER BY id LIMIT 1"), {funcionario, ano});
    // The row and value the grid showed are put in the form Grava compares; a value that was
    // missing goes in as Null.
    const db::SaveResult r = LinhaMostrada::Grava(
        base, QStringLiteral("direitoaferias"), QStringLiteral("id"),
        {linha, {{QStringLiteral("diasdeferias"), lido ? db::Value(*lido) : db::Value()}}}, agora,
        {{QStringLiteral("diasdeferias"), dias}}, {{QStringLiteral("reffuncionario"), funcionario}, {QStringLiteral("ano"), ano}});
    if (r.saved())
        t.commit();
    return r;
}

} // namespace

// Each begun again whole when the server ended it for another user's write.
Gravacao GravaDias(db::Database &base, qint64 funcionario, const std::vector<Dia> &dias)
{
    // Every attempt runs the function from its first line, so the rows are looked up again and
    // nothing from a failed attempt is carried over.
    return db::retryingWriteConflicts(base, [&] { return entradaGravaDias(base, funcionario, dias); });
}

Gravacao GravaDia(db::Database &base, qint64 funcionario, const QDate &dia, const QString &horas, const QString &obra)
{
    // With nothing given as read, the day is written over whatever its row holds now.
    return GravaDias(base, funcionario, {Dia{dia, horas, obra, {}}});
}

db::SaveResult GravaDireito(db::Database &base, qint64 funcionario, int ano, const std::optional<qint64> &linha,
                            const std::optional<qint64> &lido, qint64 dias)
{
    return db::retryingWriteConflicts(base, [&] { return entradaGravaDireito(base, funcionario, ano, linha, lido, dias); });
}

QDate MesDoDia(const QDate &dia)
{
    const QDate mes(dia.year(), dia.month(), 1);
    // 25 January stays in January, 26 January belongs to February, and 26 December to January of
    // the next year.
    return dia.day() >= 26 ? mes.addMonths(1) : mes;
}

std::vector<QDate> DiasFaltaInjustificada(const QDate &dia, const QSet<QDate> &feriados)
{
    std::vector<QDate> dias;
    if (dia.dayOfWeek() == Qt::Monday)
        dias = {dia.addDays(-2), dia.addDays(-1)};
    else if (dia.dayOfWeek() == Qt::Friday)
        dias = {dia.addDays(1), dia.addDays(2)};
    // A holiday that falls on a weekend day already listed is not added twice. For a Friday after
    // a Thursday holiday the result is Saturday, Sunday, Thursday: it is not in date order and
    // leaves out dia itself.
    for (const QDate &vizinho : {dia.addDays(-1), dia.addDays(1)})
        if (feriados.contains(vizinho) && std::find(dias.begin(), dias.end(), vizinho) == dias.end())
            dias.push_back(vizinho);
    return dias;
}

bool AlgumPreenchido(const std::vector<DiaArrasto> &seguintes)
{
    return std::any_of(seguintes.begin(), seguintes.end(), [](const DiaArrasto &d) { return d.preenchido; });
}

std::vector<QDate> DiasAPreencher(const std::vector<DiaArrasto> &seguintes, bool sobrepor)
{
    std::vector<QDate> dias;
    // A rest day is skipped even when overwriting; sobrepor only opens up the filled working days.
    for (const DiaArrasto &d : seguintes)
        if (!d.descanso && (sobrepor || !d.preenchido))
            dias.push_back(d.data);
    return dias;
}

std::vector<HorasObra> HorasPorObra(db::Database &base, const QDate &mes)
{
    const RegistoMes::Periodo p = RegistoMes::PeriodoDoMes(mes);
    const std::vector<LancamentoMaoObra::Periodo> semanas = LancamentoMaoObra::SemanasDoMes(mes);
    QMap<QString, HorasObra> obras;
    // The end of the period is inclusive, hence the extra day with the strict comparison.
    db::RowReader r(base,
                    QStringLiteral("SELECT obra, horas, data FROM Registos WHERE data >= ? AND data < ? AND obra IS NOT NULL "
                                   "AND obra <> ''"),
                    {db::Value(p.inicio), db::Value(p.fim.addDays(1))});
    while (r.next()) {
        // The map makes one entry for each label and keeps them sorted, which gives the list its
        // order.
        HorasObra &o = obras[r.toText(0)];
        o.rotulo = r.toText(0);
        // A row whose hours are no number adds 0 but still makes the site's entry and counts for
        // its week below.
        o.horas += FuncoesPublicas::LeNumeroSimples(r.toText(1)).value_or(0.0);
        const QDate dia = r.toDay(2);
        // Rows on Tuesday and Thursday of week 0 and on Monday of week 2 leave the set {0, 2}, so
        // 2 trips. A day outside the examined weeks adds its hours and no trip.
        for (int s = 0; s < int(semanas.size()); ++s)
            if (dia >= semanas[std::size_t(s)].inicio && dia <= semanas[std::size_t(s)].fim)
                o.semanas.insert(s);
    }
    std::vector<HorasObra> lista;
    for (HorasObra &o : obras) {
        o.deslocacoes = int(o.semanas.size());
        lista.push_back(std::move(o));
    }
    return lista;
}

QString CodigoObra(const QString &rotulo)
{
    // When Descodifica gives nothing, "abc-12" becomes "12" and "ab1" stays whole; a label of
    // exactly four characters gives an empty code.
    if (const std::optional<RotuloObra::Partes> partes = RotuloObra::Descodifica(rotulo))
        return partes->obra;
    // A label made some other way: past its abbreviation and hyphen, or whole when short.
    return (rotulo.size() > 3 ? rotulo.mid(4) : rotulo).trimmed();
}

void LancaCustosMaoObra(db::Database &registo, db::Database &controlo, const QDate &mes)
{
    // The comparison goes by the first of the month, so any day of it may be passed as mes.
    if (QDate(mes.year(), mes.month(), 1) < RegistoMes::InicioRegisto())
        return;
    // Two labels of one site post together: their hours added, a week with either one trip.
    LancamentoMaoObra::Lanca(controlo, mes,
                             LancamentoMaoObra::HorasPorObra(LancamentoMaoObra::LeRegistos(registo, mes), mes, CodigoObra));
}

} // namespace EntradaDias
