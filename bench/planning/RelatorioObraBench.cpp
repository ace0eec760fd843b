// A site's week table and the figures run of the works e-mails. The table of 500 weeks over 1,000
// purchases, worked out from what was read: under 5 ms. Reading and working out the chart figures
// of 30 sites from the cost-control database, each with 300 orders, 200 weekly delay rows and 200
// weeks of 20 plan rows (nothing sent): its time is printed.

#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/RelatoriosObra.h"
#include "planning/siteplans/reports/TabelaSemanasObra.h"
#include "planning/weeklyplan/RegrasSemana.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A Wednesday. The dates below are counted from this fixed day and not from the clock, so each run
// works on the same data.
const QDate kHojeRelatorioObra(2026, 12, 16);
constexpr int kSemanasRelatorioObra = 500;
constexpr int kComprasRelatorioObra = 1000;
constexpr int kObrasRelatorioObra = 30;

relatoriosobra::DadosSemanas dadosGrandes()
{
    relatoriosobra::DadosSemanas d;
    // Orders from a Monday 499 weeks before this week's: 500 weeks listed.
    const QDate inicio = kHojeRelatorioObra.addDays(1 - kHojeRelatorioObra.dayOfWeek() - 7 * (kSemanasRelatorioObra - 1));
    // One purchase and one order every three days. The last falls 2,997 days after the start, in
    // week 429 of 500, so the final weeks have delays and plan lines but no new orders.
    for (int i = 0; i < kComprasRelatorioObra; ++i) {
        planocompras::CompraPlano c;
        c.dataconsulta = inicio.addDays(i * 3);
        c.dataadjudicacao = c.dataconsulta.addDays(14);
        // Every third purchase stays open, without completion dates. The others finish the
        // consultation two days after its planned date and the award five days after, so both open
        // and late purchases are counted.
        if (i % 3 != 0) {
            c.dataconclusaoconsulta = c.dataconsulta.addDays(2);
            c.dataconclusaoadjudicacao = c.dataadjudicacao.addDays(5);
        }
        d.compras.push_back(c);
        d.encomendas.push_back(inicio.addDays(i * 3));
    }
    for (int s = 0; s < kSemanasRelatorioObra; ++s) {
        // Both maps are keyed by the Monday. Since inicio is itself a Monday, adding whole weeks
        // keeps every key on one.
        const QDate segunda = inicio.addDays(7 * s);
        d.atrasos[segunda] = s % 13;
        planosemanal::CalculoPpc::LinhaPpc l;
        l.resultado = s % 2 ? QStringLiteral("100%") : QStringLiteral("0%");
        // Ten equal lines, so a week is wholly 100% when s is odd and wholly 0% when it is even.
        d.plano[segunda] = std::vector<planosemanal::CalculoPpc::LinhaPpc>(10, l);
    }
    return d;
}

void BM_TabelaSemanas500x1000(benchmark::State &state)
{
    // The data is built once outside the loop and is const, so every pass works out the same
    // table.
    const relatoriosobra::DadosSemanas d = dadosGrandes();
    for (auto _ : state) {
        const relatoriosobra::TabelaSemanas t = relatoriosobra::CalculaSemanas(d, kHojeRelatorioObra);
        benchmark::DoNotOptimize(t.indicadores.ppcMedio);
        // Should read 500; another number means the data no longer spans the weeks meant to be
        // measured.
        state.counters["semanas"] = double(t.semanas.size());
    }
}
BENCHMARK(BM_TabelaSemanas500x1000)->Unit(benchmark::kMillisecond);

struct Controlo
{
    // Removes the folder when destroyed, so it has to live as long as the database in it is used.
    // The static in controlo() sees to that.
    QTemporaryDir raiz;
    QString pasta;
};

Controlo &controlo()
{
    static Controlo c = [] {
        Controlo c;
        c.pasta = c.raiz.filePath(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(c.pasta);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(c.pasta), [](db::Database &base) {
            // Over the 30 sites this makes 9,000 orders, 6,000 delay rows and 120,000 plan rows.
            for (int o = 0; o < kObrasRelatorioObra; ++o) {
                const QString obra = QStringLiteral("O%1").arg(o);
                // Orders four days apart, from 1,400 days before the fixed day to 204 days before
                // it.
                for (int e = 0; e < 300; ++e)
                    base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Encomendas (obra, data) VALUES (?, ?)"), {obra, kHojeRelatorioObra.addDays(-1400 + e * 4)});
                for (int s = 0; s < 200; ++s) {
                    // The same week key goes into the delay row and its 20 plan rows, so the two
                    // tables cover the same 200 weeks.
                    const QString semana = planosemanal::chaveSemana(planosemanal::segundaFeiraPlaneamento(kHojeRelatorioObra).addDays(-7 * s));
                    base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO registosatrasos (Obra, Data, Atraso) VALUES (?, ?, ?)"), {obra, semana, s % 9});
                    // Seven of the 20 rows (0, 3, up to 18) are 0% and the other 13 are 100%.
                    for (int r = 0; r < 20; ++r)
                        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, PPC) VALUES (?, ?, ?, ?)"),
                                     {obra, semana, r, r % 3 ? QStringLiteral("100%") : QStringLiteral("0%")});
                }
            }
        });
        return c;
    }();
    return c;
}

void BM_Figuras30Obras(benchmark::State &state)
{
    Controlo &c = controlo();
    planocompras::ComprasObra compras;
    compras.disponivel = true;
    // All the sites share these 1,000 purchases, handed over ready-made, so no plan file is read
    // in the timed part.
    compras.compras = dadosGrandes().compras;
    for (auto _ : state) {
        // Opened inside the loop, so the time includes opening the database once for each run over
        // the sites.
        db::Database base = BaseControlo::Abre(c.pasta);
        // The names must match those written by controlo(), O0 to O29 without padding; a different
        // form would find no rows for the site.
        for (int o = 0; o < kObrasRelatorioObra; ++o)
            relatoriosobra::FigurasGraficos(base, QStringLiteral("O%1").arg(o), compras, kHojeRelatorioObra, false);
    }
    state.counters["obras"] = kObrasRelatorioObra;
}
BENCHMARK(BM_Figuras30Obras)->Unit(benchmark::kMillisecond);

} // namespace
