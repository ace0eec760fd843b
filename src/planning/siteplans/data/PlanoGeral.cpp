/*
 * Turns a project plan into the rows and month columns of a general plan grid. CarregaPlanoGeral
 * has Meses lay out the columns first, then walks the tasks once in plan order, building a row for
 * each and filling its month cells through CelulaMes. The same walk gathers late purchases, open
 * preparations and tasks that start too early into the result. MesActual works from the finished
 * month list alone. Nothing is kept between calls and the reference day is passed in, so the same
 * plan and day give the same rows.
 */
#include "planning/siteplans/data/PlanoGeral.h"

namespace planogeral {

using office::PlanField;
using office::ResourceField;

QString TituloMes(const QDate &mes)
{
    // Indexed by month() - 1, so mes must be a valid date: an invalid QDate has month 0.
    static const char *const nomes[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    return QString::fromLatin1(nomes[mes.month() - 1]) + QLatin1Char('/') + QString::number(mes.year());
}

std::vector<QDate> Meses(const QDate &inicio, const QDate &fim)
{
    std::vector<QDate> meses;
    if (!inicio.isValid() || !fim.isValid())
        return meses;
    // Starting on day 1 keeps addMonths from clipping a day 31 in shorter months. From 28 January
    // to 1 March gives January, February and March, as 1 March still passes the test.
    for (QDate m(inicio.year(), inicio.month(), 1); m <= fim; m = m.addMonths(1))
        meses.push_back(m);
    return meses;
}

QString CelulaMes(const QDate &mes, const QDate &s, const QDate &f, const QString &marca)
{
    const QString branco(4, QLatin1Char(' '));
    // Days counted from the first of the month, negative for a date before it. A task from the
    // 10th to the 20th has ds 9 and df 19: the second and third quarters are marked, the first and
    // fourth blank.
    const double ds = double(mes.daysTo(s)), df = double(mes.daysTo(f));
    QString q1 = branco, q2 = branco, q3 = branco, q4;
    if (ds < 7.5)
        q1 = marca;
    if (ds < 15)
        q2 = marca;
    if (ds < 22.5)
        q3 = marca;
    // The end tests come after the start tests because they overwrite them: quarters beyond the
    // finish go back to blanks. With start and finish both on the 10th, the third quarter is first
    // marked, then cleared, and the second alone stays.
    if (df < 22.5)
        q4 = branco;
    if (df < 15)
        q3 = branco;
    if (df < 7.5)
        q2 = branco;
    return q1 + q2 + q3 + q4;
}

namespace {

// December 2025 to February 2026 gives 12 + (2 - 12) = 2. Counted from the project start, the
// result is also the index into the plan's months.
int diferencaMeses(const QDate &a, const QDate &b)
{
    return (b.year() - a.year()) * 12 + (b.month() - a.month());
}

} // namespace

PlanoGeral CarregaPlanoGeral(const office::ProjectPlan &plano, const QDate &hoje, bool ocultarConcluidas)
{
    PlanoGeral g;
    g.inicioProjecto = plano.projectStart();
    g.meses = Meses(g.inicioProjecto.date(), plano.projectFinish().date());
    const QDate inicioProjecto = g.inicioProjecto.date();
    for (const office::PlanTask &t : plano.tasks()) {
        LinhaPlanoGeral l;
        l.uid = t.uid();
        l.nivel = t.outlineLevel();
        l.numeroFilhos = int(t.outlineChildren().size());
        l.filhos = l.numeroFilhos > 0;
        l.resumo = t.isSummary();
        l.inicio = t.start().date();
        l.fim = t.finish().date();
        l.duracao = t.durationMinutes();
        l.percentagem = t.percentComplete();
        const QString recuo(3 * std::max(0, l.nivel - 1), QLatin1Char(' '));
        if (!l.filhos && l.inicio.isValid() && !g.meses.empty()) {
            // Reported when the task starts a whole day before the project.
            if (g.inicioProjecto.addDays(-1) > QDateTime(l.inicio, QTime(0, 0)))
                g.antesDoInicio << t.name();
            // The milestone mark is four characters wide like a blank quarter, so the segments
            // stay aligned.
            const QString marca = l.duracao == 0 ? QStringLiteral(" || ") : QString();
            const int c1 = diferencaMeses(inicioProjecto, l.inicio), c2 = diferencaMeses(inicioProjecto, l.fim);
            const int ultimo = int(g.meses.size()) - 1;
            // Cells beyond either end of the grid are left out.
            for (int c = std::max(c1, 0); c <= std::min(c2, ultimo); ++c) {
                const QDate mes = g.meses[std::size_t(c)];
                // Months strictly between start and finish are full; the two end months go through
                // CelulaMes.
                if (c1 < c && c < c2)
                    l.meses.emplace_back(c, marca.repeated(4));
                else
                    l.meses.emplace_back(c, CelulaMes(mes, l.inicio, l.fim, marca));
            }
        }
        bool atrasada = false;
        for (const office::PlanAssignment &a : t.assignments()) {
            if (a.kindMark.compare(QLatin1String("c"), Qt::CaseInsensitive) != 0)
                continue;
            l.compras += a.resourceName + QStringLiteral("; ");
            const auto passou = [&](ResourceField prazo) {
                const std::optional<QDate> d = plano.resourceDate(a.resourceUid, prazo);
                // A missing deadline counts as a day in 1899, so it has passed; a deadline that
                // falls on hoje has passed too.
                return hoje.daysTo(d.value_or(QDate(1899, 12, 30))) <= 0;
            };
            if (!plano.resourceFlag(a.resourceUid, ResourceField::Consulted) && passou(ResourceField::ConsultationDeadline)) {
                // Counted per assignment: one purchase on three tasks adds three here, while late
                // awards are counted once per label.
                atrasada = true;
                ++g.numConsultasAtrasadas;
            }
            if (!plano.resourceFlag(a.resourceUid, ResourceField::Awarded) && passou(ResourceField::AwardDeadline)) {
                atrasada = true;
                QString rotulo = a.resourceName;
                const QString obs = plano.resourceText(a.resourceUid, ResourceField::Observation);
                if (!obs.isEmpty())
                    rotulo += QStringLiteral(" (") + obs + QLatin1Char(')');
                // The same purchase on several tasks is one late purchase: compared as whole
                // labels, so that one name beginning another is still counted.
                if (!g.comprasAtrasadas.contains(rotulo, Qt::CaseInsensitive)) {
                    g.comprasAtrasadas << rotulo;
                    ++g.atrasoConsultasCompras;
                }
            }
        }
        l.compraAtrasada = atrasada;
        if (ocultarConcluidas)
            l.nome = (l.filhos ? QStringLiteral("+ ") : QStringLiteral("   ")) + recuo + t.name();
        else
            l.nome = recuo + t.name();
        // Hidden rows stay in linhas and still add to the late totals.
        l.oculta = ocultarConcluidas && l.percentagem > 98 && !(l.nivel == 1 && l.filhos);
        l.preparacao = t.text(PlanField::Preparation);
        l.preparacaoFeita = t.flag(PlanField::PreparationDone);
        l.observacoes = t.text(PlanField::Observations);
        if (!l.preparacao.trimmed().isEmpty() && !l.preparacaoFeita)
            g.preparacoesAtrasadas << l.preparacao;
        g.linhas.push_back(std::move(l));
    }
    return g;
}

std::pair<int, double> MesActual(const std::vector<QDate> &meses, const QDate &hoje)
{
    // On 16 December the limit is 16 November, so 1 December is the first month past it, with
    // offset 15 / 30 = 0.5. A plan starting after today gives column 0 and a negative offset.
    const QDate mesPassado = hoje.addMonths(-1);
    for (std::size_t c = 0; c < meses.size(); ++c)
        if (meses[c] > mesPassado)
            return {int(c), double(meses[c].daysTo(hoje)) / 30.0};
    return {-1, 0};
}

} // namespace planogeral
