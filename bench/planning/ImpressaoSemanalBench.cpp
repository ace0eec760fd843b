// The weekly plan on paper. The look-ahead printout of 50 sites of 60 rows each, every site read
// from the cost-control database and drawn into one document of a recording surface: under 2 s,
// with no row changed; the site board's print-all of the same 50 sites, each week read before any is
// drawn: under 2 s. The weekly plan's PDF of 150 rows, written as the window closes: under
// 200 ms. The delay charts of a site with 300 weeks in the delay register and 40 plan lines a week,
// in two queries: under 200 ms. A site's weekly delay snapshot with the all-sites row over 200
// planned sites: under 50 ms.

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"
#include "planning/print/ImprimirPlanoSemanal.h"
#include "planning/print/ImprimirPlanoSemanalPDF.h"
#include "planning/print/ImprimirSemanaObra.h"
#include "planning/weeklyplan/RegistoAtrasos.h"
#include "planning/weeklyplan/GraficosPpc.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "platform/db/RowWriter.h"
#include "support/RecordingSurface.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times the printing and delay calculations of the weekly plan against one database, built on
// first use by impressaoPasta() and shared by the benchmarks. Each benchmark calls that function
// first, because it also sets the global PastaControlo from which the database is then opened. Two
// benchmarks print 50 sites into one document and check that no row changed; the others write a
// PDF, chart a long delay register and register one site's delays. A failed check marks the
// benchmark as an error, while the time targets are only reported as counters.
constexpr double kAlvo5SMs = 2000.0;
constexpr double kAlvoPdfMs = 200.0;
constexpr double kAlvoGraficosMs = 200.0;
constexpr double kAlvoTodasMs = 50.0;
constexpr int kSemanasRegisto = 300;
constexpr int kObrasPlaneadas = 200;
constexpr int kObras = 50;
constexpr int kLinhasImpressaoSemanal = 60;
// A Monday. The fixture's week keys are made from this date or from whole weeks before it, and the
// benchmarks read by the same date, so changing it moves both together.
const QDate kSemanaImpressaoSemanal(2025, 3, 10);

// Gives OB000 to OB049 for the 50 sites. The fixture stores its rows under these names and the
// benchmarks look them up by the same function, so the format can change only here.
QString impressaoObra(int i)
{
    return QStringLiteral("OB%1").arg(i, 3, 10, QLatin1Char('0'));
}

// A control folder whose cost-control database holds the week of 50 sites of 60 look-ahead rows,
// and whose configuration names a planning folder; made at the first use.
QTemporaryDir &impressaoPasta()
{
    // Static, so the folder and its databases outlast each benchmark and are removed at program
    // exit.
    static QTemporaryDir pasta;
    static bool feita = false;
    if (!feita) {
        feita = true;
        // Must come before the CaminhoFicheiro calls below, which take their paths from it.
        // QTemporaryDir's path has no slash at its end, so one is added.
        PastaControlo = pasta.path() + QLatin1Char('/');
        QDir().mkpath(pasta.filePath(QStringLiteral("planeamento")));
        BaseConfiguracao::CriaFicheiro(BaseConfiguracao::CaminhoFicheiro(PastaControlo), [&](db::Database &base) {
            // Clears whatever rows the new file came with, so that the row naming the planning
            // folder is the only one.
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM configur"));
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO configur (pastaplaneamento) VALUES (?)"),
                         {pasta.filePath(QStringLiteral("planeamento"))});
        });
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            // Values go in by position, so each insert must follow the order of this column list.
            db::RowWriter a(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanasA"),
                            {QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"),
                             QStringLiteral("a11"), QStringLiteral("a22"), QStringLiteral("Observacoes")});
            // Writes 3,000 rows. Ordem starts at 2, so a site's rows run from 2 to 61, and every
            // tenth description is a chapter ending in a colon: six chapters and 54 tasks a site.
            for (int o = 0; o < kObras; ++o)
                for (int i = 0; i < kLinhasImpressaoSemanal; ++i)
                    a.insert({impressaoObra(o), planosemanal::chaveSemana(kSemanaImpressaoSemanal), i + 2,
                              i % 10 == 0 ? QStringLiteral("Capítulo %1:").arg(i) : QStringLiteral("Tarefa %1 da obra").arg(i),
                              i % 2 == 0, i % 3 == 0, QStringLiteral("Grua e cofragem")});
            // The fields the delay calculation writes, where the description lacks them.
            for (const char *campo : {"desvioaoplanobase", "atrasoconsultascompras"})
                if (!base.hasField(QStringLiteral("registosatrasos"), QString::fromLatin1(campo)))
                    base.addField(QStringLiteral("registosatrasos"), db::FieldDef::doubleField(QString::fromLatin1(campo)));
            // Created after the loop above because it names the two fields that loop may have to
            // add. The same writer later serves the long site and the planned sites.
            db::RowWriter r(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("registosatrasos"),
                            {QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("nomedecomprasatrasadas"),
                             QStringLiteral("desvioaoplanoatual"), QStringLiteral("desvioaoplanobase"),
                             QStringLiteral("atrasoconsultascompras")});
            // Of the register rows written here, this is the one that carries a list of purchase
            // names; the others hold a single space.
            r.insert({impressaoObra(0), planosemanal::chaveSemana(kSemanaImpressaoSemanal), QStringLiteral("Aço; Cofragem; Tijolo"), 1.0, 1.0, 1.0});
            // A site of 300 weeks in the register and 40 plan lines a week; 200 planned sites.
            db::RowWriter b(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("PlanoSemanaB"),
                            {QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("a1"),
                             QStringLiteral("PPC")});
            // Goes back 2,100 days to 10 June 2019. The last of the 300 weeks is then 3 March
            // 2025, the one just before the printed week.
            const QDate inicio = kSemanaImpressaoSemanal.addDays(-7 * kSemanasRegisto);
            for (int w = 0; w < kSemanasRegisto; ++w) {
                const QString data = planosemanal::chaveSemana(inicio.addDays(7 * w));
                // Different cycle lengths keep the three figures from moving together: week 299
                // stores 49, 5 and 11.
                r.insert({QStringLiteral("LONGA"), data, QStringLiteral(" "), double(w % 50), double(w % 7), double(w % 12)});
                // Of the 40 lines, 20 have a1 set and 14 are at 0%; seven lines are both. Over 300
                // weeks this makes 12,000 rows.
                for (int i = 0; i < 40; ++i)
                    b.insert({QStringLiteral("LONGA"), data, i + 2, i % 2 == 0, i % 3 == 0 ? QStringLiteral("0%") : QStringLiteral("100%")});
            }
            db::RowWriter o(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Obras"), {QStringLiteral("obra"), QStringLiteral("Estado"),
                                                            QStringLiteral("controleplaneamento"), QStringLiteral("datainicio"),
                                                            QStringLiteral("prazo"), QStringLiteral("prazoprorrogacao")});
            // Sites P0 to P199 have both flags set and share one start date and term, so they
            // differ in name alone.
            for (int i = 0; i < kObrasPlaneadas; ++i) {
                o.insert({QStringLiteral("P%1").arg(i), true, true, kSemanaImpressaoSemanal, qint64(300), qint64(0)});
                // Gives each planned site the printed week and the two before it, with 0, 1 and 2
                // in the last field. That adds 600 register rows for the all-sites figures to work
                // over.
                for (int w = 0; w < 3; ++w)
                    r.insert({QStringLiteral("P%1").arg(i), planosemanal::chaveSemana(kSemanaImpressaoSemanal.addDays(-7 * w)), QStringLiteral(" "), 1.0, 1.0, double(w)});
            }
        });
    }
    return pasta;
}

// Measures reading and drawing together: inside the timed loop each site gets its own store, its
// week is loaded and turned into a snapshot, and the snapshot is drawn before the next site is
// read.
void BM_Plano5SCinquentaObras(benchmark::State &state)
{
    impressaoPasta();
    db::Database base = BaseControlo::Abre(PastaControlo);
    // Taken after the fixture is built and the database opened, so a difference at the end can
    // come only from the timed work on this connection.
    const qint64 antes = base.totalChanges();
    const planosemanal::PerfilQuadro perfil = planosemanal::PerfilQuadro::obra();
    for (auto _ : state) {
        RecordingSurface documento;
        for (int o = 0; o < kObras; ++o) {
            planosemanal::RegistoPlanoSemanal loja(base, impressaoObra(o), planosemanal::RegistoPlanoSemanal::PoliticaEsquema::Existentes);
            const planosemanal::FotografiaPlanoSemanal plano =
                planosemanal::fotografaSemana(perfil, loja.carregaSemana(kSemanaImpressaoSemanal), kSemanaImpressaoSemanal, impressaoObra(o), 5);
            // The last two flags are true for site 0 and for site 49 respectively, marking the
            // start and end of the single document that the 50 calls share.
            ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, documento, plano, {}, false, o == 0, o == kObras - 1);
        }
        benchmark::DoNotOptimize(documento.pageCount());
    }
    // Checked after the loop, so the comparison adds nothing to the measured time.
    if (base.totalChanges() != antes)
        state.SkipWithError("printing changed rows");
    state.counters["target_ms"] = kAlvo5SMs;
}
BENCHMARK(BM_Plano5SCinquentaObras)->Unit(benchmark::kMillisecond);

// Hands the whole list of sites to one call, where the benchmark above loops over them itself. The
// site names are gathered before timing starts.
void BM_ImprimeTodasAsObras(benchmark::State &state)
{
    impressaoPasta();
    db::Database base = BaseControlo::Abre(PastaControlo);
    const qint64 antes = base.totalChanges();
    QStringList obras;
    for (int o = 0; o < kObras; ++o)
        obras << impressaoObra(o);
    for (auto _ : state) {
        RecordingSurface documento;
        const QStringList feitas = planosemanal::ImprimeAntecipacaoObras(nullptr, documento, base, obras, kSemanaImpressaoSemanal, 5);
        // Guards against a fast but incomplete run: all 50 sites must be reported as done, and the
        // surface must have recorded exactly one preview, since one per site would mean separate
        // documents.
        if (feitas.size() != kObras || documento.calls(QStringLiteral("DoPrintPreview")).size() != 1)
            state.SkipWithError("not every site in one document");
    }
    if (base.totalChanges() != antes)
        state.SkipWithError("printing changed rows");
    state.counters["target_ms"] = kAlvo5SMs;
}
BENCHMARK(BM_ImprimeTodasAsObras)->Unit(benchmark::kMillisecond);

// Fills the plan by hand, so reading a week from the database is no part of this figure. The
// fixture is still needed for the control folder and the configuration it holds.
void BM_PlanoSemanalPdf150Linhas(benchmark::State &state)
{
    impressaoPasta();
    planosemanal::FotografiaPlanoSemanal plano;
    plano.obra = impressaoObra(0);
    plano.segunda = kSemanaImpressaoSemanal;
    plano.semanas = 5;
    plano.cabecalho = QStringLiteral("PLANO 5 SEMANAS (PTn)");
    // Rows 0 and 1 come before the tasks, with the title in row 1; rows 2 to 151 are the 150
    // tasks.
    plano.linhas.assign(152, {});
    plano.linhas[1][planosemanal::Coluna::Tarefa] = QStringLiteral("Atividade");
    for (int r = 2; r < 152; ++r) {
        plano.linhas[std::size_t(r)][planosemanal::Coluna::Tarefa] = QStringLiteral("  Tarefa %1 com a sua descrição").arg(r);
        plano.linhas[std::size_t(r)][std::size_t(planosemanal::Coluna::terco(1, 2))] = QString(QChar(220));
        plano.linhas[std::size_t(r)][planosemanal::Coluna::Requisitos] = QStringLiteral("Grua e cofragem");
    }
    for (auto _ : state) {
        // The file is written again on every pass, and any result other than Escrito fails the
        // benchmark, so an early return cannot pass for a quick one.
        if (ImprimirPlanoSemanalPDF::Imprimir(nullptr, plano, QStringLiteral("Eng. Silva"))
            != ImprimirPlanoSemanalPDF::Resultado::Escrito)
            state.SkipWithError("the PDF was not written");
    }
    state.counters["target_ms"] = kAlvoPdfMs;
}
BENCHMARK(BM_PlanoSemanalPdf150Linhas)->Unit(benchmark::kMillisecond);

// Times both reads and the chart calculation as one figure. The site LONGA has its rows in the
// register and in PlanoSemanaB under the same week keys.
void BM_GraficosAtrasos300Semanas(benchmark::State &state)
{
    impressaoPasta();
    db::Database base = BaseControlo::Abre(PastaControlo);
    for (auto _ : state) {
        const auto registos = planosemanal::leRegistosAtrasos(base, QStringLiteral("LONGA"));
        const auto g = planosemanal::graficosAtrasos(registos, planosemanal::linhasPlanoPorSemana(base, QStringLiteral("LONGA")));
        // One point is expected for each registered week; fewer would mean that weeks were dropped
        // and the time covers less work.
        if (g.ppc.size() != std::size_t(kSemanasRegisto))
            state.SkipWithError("not every week charted");
        benchmark::DoNotOptimize(g.mediaPpc);
    }
    state.counters["target_ms"] = kAlvoGraficosMs;
}
BENCHMARK(BM_GraficosAtrasos300Semanas)->Unit(benchmark::kMillisecond);

// Registers the same site, week and figures on every pass. P7 is one of the 200 planned sites and
// has a row for this week from the fixture, so even the first pass meets an existing one.
void BM_RegistoAtrasosTodasAsObras(benchmark::State &state)
{
    impressaoPasta();
    db::Database base = BaseControlo::Abre(PastaControlo);
    // Worked out once, outside the loop, so the time covers the registering alone. The two dates
    // lie 40 and 50 days after the week's Monday, ten days apart.
    const planosemanal::NumerosAtrasos figuras = planosemanal::numerosAtrasos(kSemanaImpressaoSemanal.addDays(40), kSemanaImpressaoSemanal.addDays(50), std::nullopt, kSemanaImpressaoSemanal);
    for (auto _ : state)
        planosemanal::registaAtrasos(base, QStringLiteral("P7"), figuras, {2.0, QStringLiteral("Aço"), QString()}, kSemanaImpressaoSemanal);
    state.counters["target_ms"] = kAlvoTodasMs;
}
BENCHMARK(BM_RegistoAtrasosTodasAsObras)->Unit(benchmark::kMillisecond);

} // namespace
