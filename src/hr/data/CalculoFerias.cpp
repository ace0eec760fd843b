/*
 * Calcula builds one year's account from 24 months of the register: it fills the months first,
 * then the long sick leave, and only then turns both into credits. CalculaAnos runs it for each
 * year from the admission on and carries one value from year to year, the suspended credit last
 * shown. The functions for the typed pre-2017 figure work on direitoaferias and pick the row by
 * the same order, so reading and saving meet on the first one by ID.
 */
#include "hr/data/CalculoFerias.h"

#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"

#include <algorithm>
#include <cmath>

namespace CalculoFerias {

namespace {

constexpr int kAnoAntes2017 = 2016;

// Leaves the first day out and goes negative when ate comes before de; Calcula relies on that sign
// for months before the admission.
double feriasDias(const QDate &de, const QDate &ate)
{
    return double(de.daysTo(ate));
}

} // namespace

int DiasMostrados(double dias)
{
    return int(std::round(dias));
}

Ano Calcula(const db::Database &base, qint64 funcionario, int ano, const QDate &admissao, const QDate &fim, bool acumular)
{
    Ano r;
    r.ano = ano;
    for (int i = 0; i < 24; ++i) {
        Mes &m = r.meses[std::size_t(i)];
        // Slots 0 to 11 earn the credit and 12 to 23 belong to ano itself; the sums below split on
        // 12.
        m.primeiro = QDate(i < 12 ? ano - 1 : ano, i % 12 + 1, 1);
        m.ultimo = m.primeiro.addMonths(1).addDays(-1);
        // Working days of 21 a month counted on calendar days from the admission, capped at a
        // month, less those after the exit.
        double d = feriasDias(admissao, m.ultimo) * 21.0 / 30.0;
        // Admitted on 11 March, the 20 days to the 31st give 14. For an exit on 15 March, the 16
        // days after it take 11.2 from a full 21 and leave 9.8.
        d = std::min(d, 21.0);
        if (fim < m.ultimo)
            d -= feriasDias(fim, m.ultimo) * 21.0 / 30.0;
        // A month before the admission or long after the exit comes out negative and counts as no
        // work.
        m.diasServico = std::max(d, 0.0);
    }

    // The codes of the two years, each row counted in the month of its day: the day is read as a
    // date, never cut out of the stored text, which only the files keep as text.
    {
        db::RowReader rs(base,
                         QStringLiteral("SELECT data, horas FROM Registos WHERE reffuncionario = ? "
                                        "AND data >= ? AND data < ? AND horas IN ('FER', 'Cfe', 'Bxa', 'Fin')"),
                         {funcionario, db::Value(QDate(ano - 1, 1, 1)), db::Value(QDate(ano + 1, 1, 1))});
        while (rs.next()) {
            const QDate dia = rs.toDay(0);
            if (!dia.isValid())
                continue;
            // A day in March of ano gives 12 + 3 - 1 = 14, the slot set up for that month above.
            const int i = (dia.year() - (ano - 1)) * 12 + dia.month() - 1;
            if (i < 0 || i >= 24)
                continue;
            Mes &m = r.meses[std::size_t(i)];
            const QString horas = rs.toText(1);
            if (horas == QLatin1String("FER")) {
                ++m.ferias;
                if (i >= 12)
                    ++r.totalDoAno;
            } else if (horas == QLatin1String("Cfe")) {
                ++m.feriadosTrabalhados;
                if (i >= 12)
                    --r.totalDoAno;
            } else if (horas == QLatin1String("Bxa")) {
                ++m.baixa;
            } else {
                // The query lets four codes through, so what is left here is Fin; a code added to
                // its list needs a branch of its own.
                ++m.faltasInjustificadas;
            }
        }
    }

    // Long sick leave: the days of a run of sick-leave rows beyond 21, counted only when the
    // run reaches the last week of the year. Days without a row do not break a run.
    {
        // Starting in December two years back lets a run already under way on 1 January bring its
        // length along.
        db::RowReader rs(base,
                         QStringLiteral("SELECT horas, data FROM Registos WHERE reffuncionario = ? AND data >= ? AND data < ? "
                                        "ORDER BY data, ID"),
                         {funcionario, db::Value(QDate(ano - 2, 12, 1)), db::Value(QDate(ano, 1, 1))});
        int seguidos = 0;
        QDate ultima;
        while (rs.next()) {
            if (rs.toText(0) != QLatin1String("Bxa")) {
                seguidos = 0;
                continue;
            }
            // A run of 25 rows adds 4 days.
            if (++seguidos > 21) {
                ++r.baixaProlongada;
                const QDate dia = rs.toDay(1);
                if (dia.isValid() && (!ultima.isValid() || dia > ultima))
                    ultima = dia;
            }
        }
        if (!ultima.isValid() || ultima < QDate(ano - 1, 12, 25))
            r.baixaProlongada = 0;
    }

    int p = 0;
    for (int i = 0; i < 12; ++i) {
        // Each month is rounded before it is added, so the credit rests on the whole days
        // DiasMostrados gives.
        p += DiasMostrados(r.meses[std::size_t(i)].diasServico);
        r.faltas += r.meses[std::size_t(i)].faltasInjustificadas;
    }
    for (int i = 12; i < 24; ++i)
        r.diasQueTrabalhou += DiasMostrados(r.meses[std::size_t(i)].diasServico);

    // Twelve full months are 252 days, which earn 12 * 22 / 12 = 22.
    r.credito = p / 21.0 * 22.0 / 12.0;
    const int anoAdmissao = admissao.year();
    if (anoAdmissao == ano && admissao < QDate(ano, 5, 31))
        r.creditoAnoInicial = 12;
    if (anoAdmissao == ano - 1) {
        // Admitted on 1 July, six full months earn 12. Admitted on 1 March, ten earn 20, less the
        // 12 already granted in the admission year, which leaves 8.
        r.credito = std::min(p / 21.0 * 2.0, 20.0);
        if (admissao < QDate(ano - 1, 5, 31))
            r.credito = std::max(r.credito - 12.0, 0.0);
        // Earned and suspended credit together stop at 30: 12 earned leaves room for 18, while 8
        // earned still gets the whole 22.
        if (acumular)
            r.creditoSuspenso = r.credito + 22 > 30 ? 30 - r.credito : 22;
    }
    // Each 21 days of long sick leave or absence cost a month's 22/12, about 1.83 days. There is
    // no floor, so the result can fall below 0. The suspended credit is kept apart, and
    // CalculaAnos adds it to the total.
    r.feriasVencidas = r.creditoAnoInicial + r.credito - (22.0 / 12.0) * r.baixaProlongada / 21.0
                       - (22.0 / 12.0) * r.faltas / 21.0;
    return r;
}

Resumo CalculaAnos(const db::Database &base, qint64 funcionario, const QDate &admissao, const QDate &fim, bool acumular,
                   const QDate &hoje, std::optional<double> antes2017)
{
    Resumo r;
    double suspensaAnterior = 0;
    for (int y = admissao.year(); y <= hoje.year() + 1; ++y) {
        const Ano a = Calcula(base, funcionario, y, admissao, fim, acumular);
        LinhaResumo l;
        l.ano = y;
        l.gozadas = a.totalDoAno;
        r.totalGozadas += a.totalDoAno;
        l.vencidas = a.feriasVencidas;
        l.suspensas = a.creditoSuspenso;
        r.totalDireito += a.feriasVencidas + a.creditoSuspenso;
        l.diasServico = a.diasQueTrabalhou;
        // A year without a day at work takes back the suspended credit shown the year before.
        if (a.diasQueTrabalhou == 0 && !r.linhas.empty() && suspensaAnterior > 0) {
            l.suspensas = -suspensaAnterior;
            r.totalDireito -= suspensaAnterior;
        }
        if (y == kAnoAntes2017 && antes2017 && *antes2017 > 0) {
            l.gozadas = int(std::round(*antes2017));
            r.totalGozadas += l.gozadas;
        }
        // After a reversal this is negative, so the same credit is not taken back again the year
        // after.
        suspensaAnterior = DiasMostrados(l.suspensas);
        r.linhas.push_back(l);
    }
    return r;
}

std::optional<double> DiasAntes2017(const db::Database &base, qint64 funcionario)
{
    db::RowReader rs(base, QStringLiteral("SELECT diasdeferias FROM direitoaferias WHERE reffuncionario = ? AND ano = ? ORDER BY ID"),
                     {funcionario, kAnoAntes2017});
    if (!rs.next() || rs.isNull(0))
        return std::nullopt;
    return rs.toDouble(0);
}

LinhaMostrada::Lida LeDiasAntes2017(const db::Database &base, qint64 funcionario)
{
    db::RowReader rs(base, QStringLiteral("SELECT ID, diasdeferias FROM direitoaferias WHERE reffuncionario = ? AND ano = ? ORDER BY ID"),
                     {funcionario, kAnoAntes2017});
    // A missing row is told by its missing ID; a row holding Null still carries one, so a save can
    // tell the two apart.
    if (!rs.next())
        return {std::nullopt, {{QStringLiteral("diasdeferias"), db::Value()}}};
    return {rs.toLong(0), {{QStringLiteral("diasdeferias"), rs.value(1)}}};
}

db::SaveResult GravaDiasAntes2017(db::Database &base, qint64 funcionario, double dias, const LinhaMostrada::Lida &lida)
{
    db::Transaction t(base);
    // Looked up inside the transaction, so the comparison in Grava is made with the row present at
    // the write.
    const db::Value agora = base.scalar(
        QStringLiteral("SELECT ID FROM direitoaferias WHERE reffuncionario = ? AND ano = ? ORDER BY ID LIMIT 1"), {funcionario, kAnoAntes2017});
    const db::SaveResult r = LinhaMostrada::Grava(base, QStringLiteral("direitoaferias"), QStringLiteral("ID"), lida, agora,
                                                  {{QStringLiteral("diasdeferias"), qint64(std::llround(dias))}},
                                                  {{QStringLiteral("reffuncionario"), funcionario}, {QStringLiteral("ano"), kAnoAntes2017}});
    if (r.saved())
        t.commit();
    return r;
}

} // namespace CalculoFerias
