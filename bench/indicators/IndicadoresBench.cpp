// Shading an indicator grid of 240 months and 28 goal columns against twenty years of goals, with
// the one goals load it takes (statements counted); and the goals editor's opening over six areas
// of 28 indicators. Targets: the shading well under a second, the editor in milliseconds, neither
// reading more than the goals file.

#include "common/Globais.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/Metas.h"
#include "indicators/quality/frmControleMetas.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Seeds a temporary goals file once, then times two things against it: shading a filled grid from
// a fresh goals load, and opening the goals editor. main points PastaControlo at the temporary
// folder, fixes the clock and fills the file before the benchmarks run, because both read through
// that global. Each benchmark also reports how many statements were prepared, as the difference
// between two readings of one running counter.
constexpr int kMeses = 240;
constexpr int kColunas = 28;
constexpr int kPrimeiroAno = 2005;
constexpr int kAnos = kMeses / 12;
const QStringList kAreas = {QStringLiteral("obras"), QStringLiteral("orcamentos"), QStringLiteral("fornecedores"),
                            QStringLiteral("pagamentos"), QStringLiteral("outros"), QStringLiteral("rh")};

// The file name is appended straight to the folder, so pasta must end in a slash, as main makes
// it.
void indicadoresPrepara(const QString &pasta)
{
    using EsquemaControloCustos::Base;
    const QString caminho = pasta + EsquemaControloCustos::NomeFicheiro(Base::Metas);
    EsquemaControloCustos::CriaFicheiroFirma(Base::Metas, caminho);
    db::Database metas = db::Database::open(caminho);
    // One transaction covers the 168 goal types and the 3,528 goals, so the seeding commits once
    // instead of once per row.
    db::Transaction t(metas);
    for (const QString &area : kAreas)
        for (int c = 0; c < kColunas; ++c) {
            metas.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO tipometas (area, coluna, tipometa) VALUES (?, ?, ?)"),
                          {area, c, c % 2 ? QStringLiteral("Total do Ano") : QStringLiteral("Média")});
            // The upper bound is inclusive: 2005 to 2025 gives 21 years for each column, one more
            // than the 240 months of the grid reach.
            for (int ano = kPrimeiroAno; ano <= kPrimeiroAno + kAnos; ++ano)
                metas.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO metas (area, coluna, ano, meta, Minimo, casasdecimais, ponderacao, "
                                             "perspetivabsc, tipometa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {area, c, ano, 100.0 + c, 50.0, 1, 3, QStringLiteral("p1"), QStringLiteral("Média")});
        }
    t.commit();
}

void BM_ColoreMetas(benchmark::State &state)
{
    // The grid is built and filled outside the timed loop, so later passes write and shade the
    // same grid again.
    ui::FlexGrid grelha;
    grelha.setCols(kColunas);
    grelha.setRows(Metas::PrimeiraLinhaMes + kMeses);
    for (int m = 0; m < kMeses; ++m) {
        const int r = Metas::PrimeiraLinhaMes + m;
        grelha.setTextMatrix(r, 1, FuncoesPublicas::TextoMes(QDate(kPrimeiroAno, 1, 1).addMonths(m)));
        // Values run from 0 to 139 and so fall on both sides of the seeded minimum of 50 and the
        // goals of 100 to 127. Month 0 in column 2 gives 26, for instance. Column 1 holds the
        // month's text, so the figures start at 2.
        for (int c = 2; c < kColunas; ++c)
            grelha.setTextMatrix(r, c, QString::number((m * 7 + c * 13) % 140));
    }
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        const Metas::GoalStore metas = Metas::GoalStore::Carrega(PastaControlo);
        // The goal rows go into the grid first, since the tones on the next line are worked out
        // from what the grid then holds. Both steps use the one store loaded above.
        TonsGrelha::EscreveLinhas(grelha, Metas::LinhasMetas(QStringLiteral("outros"), metas, Relogio::Hoje().year(), grelha.Cols()));
        TonsGrelha::Pinta(grelha, Metas::TonsMetas(TonsGrelha::DaGrelha(grelha), QStringLiteral("outros"), metas));
        // Overwritten on each pass, so the counter shows the statements of the last pass and not a
        // sum.
        instrucoes = db::statementsPrepared() - antes;
    }
    state.counters["statements"] = double(instrucoes);
}
BENCHMARK(BM_ColoreMetas)->Unit(benchmark::kMillisecond);

void BM_AbreEditorMetas(benchmark::State &state)
{
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        // The window is made inside the loop, so its construction and destruction are timed
        // together with load.
        frmControleMetas janela;
        if (!janela.load())
            state.SkipWithError("the editor did not open");
        instrucoes = db::statementsPrepared() - antes;
    }
    state.counters["statements"] = double(instrucoes);
}
BENCHMARK(BM_AbreEditorMetas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The platform must be chosen before QApplication is constructed. A value already in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    PastaControlo = temporaria.path() + QLatin1Char('/');
    // With the clock held at 10 May 2024, the current year passed to the goal rows is 2024 on
    // whatever day the benchmark runs.
    Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    indicadoresPrepara(PastaControlo);
    std::printf("Targets: %d months x %d goal columns shaded well under 1 s with one goals load (its statements counted); the goals "
                "editor over %lld indicators open in milliseconds, reading the goals file only.\n",
                kMeses, kColunas, static_cast<long long>(kAreas.size()) * kColunas);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
