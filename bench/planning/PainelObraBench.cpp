// A site's figures as the reports and e-mails ask for them: a plan of 3,000 linked tasks with 400
// purchases, judged and rescheduled, with the site's weekly row stored beside 200 earlier weeks,
// under 250 ms with the plan already read. The general plan's rows over 3,000 tasks and 60
// months under 1 s.

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/data/PlanoGeral.h"
#include "planning/siteplans/data/NumerosObra.h"
#include "platform/office/ProjectPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Generates one project file and one control database on first use, then times two readings of
// them. The plan is written as XML, reopened through ProjectPlan to receive the purchases'
// deadlines, and saved; the database gets the site and its past weeks. Both benchmarks open the
// plan before their loop, so its parsing stays out of the time. Only the site's figures use the
// database; the general plan works from the project alone.
constexpr int kTarefasPainelObra = 3000;
constexpr int kComprasPainelObra = 400;
constexpr int kSemanasPainelObra = 200;
// A fixed day in place of the real one, so that the share of started tasks and late purchases does
// not change with the date of the run.
const QDate kHoje(2026, 12, 16);

struct PainelObra
{
    QTemporaryDir raiz;
    QString plano, controlo;
};

// Tasks of five days chained finish-to-start in runs of ten, five years from the start; every
// purchase on two tasks.
PainelObra &painelObra()
{
    static PainelObra o = [] {
        PainelObra o;
        QByteArray t, r, a;
        const QDate inicio(2024, 1, 1);
        for (int i = 1; i <= kTarefasPainelObra; ++i) {
            // Integer division puts five tasks on each date, three days apart: tasks 5 to 9 start
            // on day 3, and task 3,000 on day 1,800, in December 2028, just inside the project's
            // 60 months.
            const QDate s = inicio.addDays((i * 600 / kTarefasPainelObra) * 3);
            QString ligacao;
            // Tasks 1, 11, 21 and so on open a new run and get no link, which leaves 2,700 links.
            if (i % 10 != 1)
                ligacao = QStringLiteral("<PredecessorLink><PredecessorUID>%1</PredecessorUID><Type>1</Type></PredecessorLink>").arg(i - 1);
            // Each arg call fills the lowest markers still open, so the order of the calls must
            // follow the numbers. Tasks 1 to 1,799 start before kHoje and are half done; task
            // 1,800 starts on that very day and stays at 0.
            t += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>Tarefa %1</Name><OutlineLevel>1</OutlineLevel><Summary>0</Summary>"
                                "<Start>%2T08:00:00</Start><Finish>%3T16:00:00</Finish><Duration>PT40H0M0S</Duration>"
                                "<PercentComplete>%4</PercentComplete>%5</Task>")
                     .arg(i)
                     .arg(s.toString(Qt::ISODate), s.addDays(6).toString(Qt::ISODate))
                     .arg(s < kHoje ? 50 : 0)
                     .arg(ligacao)
                     .toUtf8();
        }
        int atribuicao = 0;
        for (int c = 0; c < kComprasPainelObra; ++c) {
            r += QStringLiteral("<Resource><UID>%1</UID><ID>%1</ID><Name>Compra %2</Name><ExtendedAttribute><FieldID>205520904</FieldID>"
                                "<Value>c</Value></ExtendedAttribute></Resource>")
                     .arg(c + 1)
                     .arg(c)
                     .toUtf8();
            // The two tasks are 1,500 apart, wrapping at 3,000, so they always differ: purchase 0
            // takes tasks 1 and 1,501, purchase 399 takes 2,794 and 1,294.
            for (int k = 0; k < 2; ++k)
                a += QStringLiteral("<Assignment><UID>%1</UID><TaskUID>%2</TaskUID><ResourceUID>%3</ResourceUID><Units>1</Units></Assignment>")
                         .arg(++atribuicao)
                         .arg((c * 7 + k * 1500) % kTarefasPainelObra + 1)
                         .arg(c + 1)
                         .toUtf8();
        }
        o.plano = o.raiz.filePath(QStringLiteral("plano.xml"));
        QFile f(o.plano);
        f.open(QIODevice::WriteOnly);
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                "<StartDate>2024-01-01T08:00:00</StartDate><FinishDate>2028-12-29T16:00:00</FinishDate><Tasks>"
                "<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>"
                + t + "</Tasks><Resources>" + r + "</Resources><Assignments>" + a + "</Assignments></Project>");
        // The plan is reopened below while f is still in scope, so what it buffers must reach the
        // disk first.
        f.close();
        office::ProjectPlan p;
        p.open(o.plano);
        // Consultation deadlines run from 1 November 2026 to 29 January 2027, each award 19 days
        // later, so kHoje falls among them and some purchases are past their dates while others
        // are not.
        for (int c = 1; c <= kComprasPainelObra; ++c) {
            p.setResourceDate(c, office::ResourceField::ConsultationDeadline, QDate(2026, 11, 1).addDays(c % 90));
            p.setResourceDate(c, office::ResourceField::AwardDeadline, QDate(2026, 11, 20).addDays(c % 90));
        }
        // The benchmarks open the file afresh, so the deadlines count only once saved.
        p.save();
        o.controlo = o.raiz.filePath(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(o.controlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(o.controlo), [](db::Database &base) {
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, datainicio, prazo, prazoprorrogacao) "
                                        "VALUES ('OBC', 1, 1, ?, 1500, 0)"),
                         {QDate(2024, 1, 1)});
            // Weeks go in oldest first and end on 7 December 2026; the week of kHoje, which begins
            // on the 14th, has no row yet.
            for (int s = kSemanasPainelObra; s > 0; --s)
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO registosatrasos (Obra, Data) VALUES ('OBC', ?)"),
                             {QDate(2026, 12, 14).addDays(-7 * s).toString(QStringLiteral("dd-MM-yyyy"))});
        });
        return o;
    }();
    return o;
}

void BM_PainelFigurasObra(benchmark::State &state)
{
    PainelObra &o = painelObra();
    office::ProjectPlan p;
    p.open(o.plano);
    db::Database base = BaseControlo::Abre(o.controlo);
    for (auto _ : state) {
        // The plan and the connection are kept across iterations: the first pass meets the 200
        // stored weeks, the later ones also whatever it left behind.
        const planocompras::NumerosObra f = planocompras::NumerosObra::calcula(base, QStringLiteral("OBC"), &p, kHoje);
        benchmark::DoNotOptimize(f.atrasos.percentagemAtraso);
        // Shown with the time, so a run that found no purchases can be told from a fast one.
        state.counters["compras"] = double(f.compras.compras.size());
    }
}
BENCHMARK(BM_PainelFigurasObra)->Unit(benchmark::kMillisecond);

void BM_PlanoGeralLinhas(benchmark::State &state)
{
    PainelObra &o = painelObra();
    office::ProjectPlan p;
    p.open(o.plano);
    for (auto _ : state) {
        const planogeral::PlanoGeral g = planogeral::CarregaPlanoGeral(p, kHoje, true);
        state.counters["meses"] = double(g.meses.size());
        state.counters["linhas"] = double(g.linhas.size());
    }
}
BENCHMARK(BM_PlanoGeralLinhas)->Unit(benchmark::kMillisecond);

} // namespace
