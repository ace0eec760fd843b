/*
 * Times two operations on the map named VERSOES in the global budget: reading it and filling both
 * grids, and saving one price with the affected rows drawn again. VersoesBenchPrepara must run
 * first, since it finds or builds the map and leaves its ID in versoesBenchMapa for both
 * benchmarks. Each benchmark then leaves its median time in seconds in a global, which
 * VersoesBenchResumo prints after the run. BenchPrecoLido supplies the price last read, which a
 * save needs.
 */
#include "VersoesBench.h"

#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/EdicaoMapa.h"
#include "purchasing/maps/ModeloMapaComparativo.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 versoesBenchMapa = 0;
double versoesBenchCarga = 0;
double versoesBenchGravacao = 0;

constexpr int kVersoesBenchLinhas = 3000;
constexpr int kVersoesBenchVersoes = 10;

// Sorts the caller's times in place and takes the upper middle one: the third of 5, the eleventh
// of 20. No times give 0.
double versoesBenchMediana(std::vector<double> &tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos.empty() ? 0 : tempos[tempos.size() / 2];
}

void BM_CarregaVersoes(benchmark::State &state)
{
    // The grids outlive the loop, so every run after the first fills grids that already hold the
    // map.
    ui::FlexGrid MSFG, MSFG2;
    MSFG.resize(1600, 800);
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        // A new model each time, so that every run reads the whole map. It is destroyed after the
        // time is noted, so the printed figure leaves that out while the library's own time
        // includes it.
        ModeloMapaComparativo modelo;
        modelo.Carrega(DbOrcamento, versoesBenchMapa, ModeloMapaComparativo::Variante::Versoes);
        PreencheGrelhas(modelo, MSFG, MSFG2, {QStringLiteral("VERSOES"), true});
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(MSFG.Rows());
    }
    versoesBenchCarga = versoesBenchMediana(tempos);
}
BENCHMARK(BM_CarregaVersoes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GravaValorVersao(benchmark::State &state)
{
    ui::FlexGrid MSFG, MSFG2;
    MSFG.resize(1600, 800);
    ModeloMapaComparativo modelo;
    modelo.Carrega(DbOrcamento, versoesBenchMapa, ModeloMapaComparativo::Variante::Versoes);
    PreencheGrelhas(modelo, MSFG, MSFG2, {QStringLiteral("VERSOES"), true});
    // The middle row, 1500 of 3,000, stands for a typical edit. The map must have at least one
    // line.
    const std::size_t i = modelo.linhas().size() / 2;
    EdicaoMapa::LinhaMapa linha;
    linha.registoID = modelo.linhas()[i].registoID;
    linha.artigoID = modelo.linhas()[i].artigoID;
    std::vector<double> tempos;
    double valor = 1;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        // The value grows before each save, 1.01 and then 1.02, so every save changes the stored
        // price. The price last read is looked up again each time, because the previous run's save
        // has changed it.
        EdicaoMapa::GravaPreco(DbOrcamento, versoesBenchMapa, linha, BenchPrecoLido(modelo, i, QStringLiteral("V4")), QStringLiteral("V4"), valor += 0.01);
        // Reloading row i returns the rows whose display is affected, and only those are drawn. It
        // also brings the stored price into the model for the next save's check.
        for (const std::size_t j : modelo.RecarregaLinha(DbOrcamento, i))
            RedesenhaLinha(modelo, MSFG, MSFG2, j, {QStringLiteral("VERSOES"), true});
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
    }
    versoesBenchGravacao = versoesBenchMediana(tempos);
}
BENCHMARK(BM_GravaValorVersao)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

void VersoesBenchPrepara()
{
    const db::Value existente = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = 'VERSOES'"));
    // A map from an earlier run is used as it stands, so new sizes need a new budget or the map's
    // removal.
    if (!existente.isNull()) {
        versoesBenchMapa = existente.toLong();
        return;
    }
    db::Transaction t(DbOrcamento);
    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido, Arquivado) VALUES ('VERSOES', 0, 0)"));
    versoesBenchMapa = DbOrcamento.lastInsertId();
    const db::Value mapa(versoesBenchMapa);
    // Versions V0 to V9, with V7 inactive and V2 awarded. V4 must stay among them, as the save
    // benchmark writes to it.
    for (int k = 0; k < kVersoesBenchVersoes; ++k)
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem, Adjudicada) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {mapa, QStringLiteral("V%1").arg(k), k != 7, k, k == 2});
    // The articles are taken in the budget's order and keep its Ordem value, up to 3,000 or the
    // end of the budget.
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, Ordem FROM Artigos ORDER BY Ordem, ID"));
    for (int n = 0; !rs.eof() && n < kVersoesBenchLinhas; rs.moveNext(), ++n) {
        const qint64 id = rs.value(0).toLong();
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, ArtigoID, ordem, MapaUnidoID) "
                                           "VALUES (?, ?, ?, 0)"),
                            {mapa, id, rs.value(1)});
        // The price varies by version and by article: V4 on article 20 costs 1 + 0.4 + 0.07 =
        // 1.47. A full map has 30,000 prices.
        for (int k = 0; k < kVersoesBenchVersoes; ++k)
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, Empresa, ArtigoID, Preco, Obs) "
                                               "VALUES (?, ?, ?, ?, ' ')"),
                                {mapa, QStringLiteral("V%1").arg(k), id, 1.0 + k / 10.0 + double(id % 13) / 100});
    }
    t.commit();
}

void VersoesBenchResumo()
{
    std::printf("load and fill of a versions map of %d lines and %d versions: %.3f s (target < 0.5 s)\n", kVersoesBenchLinhas,
                kVersoesBenchVersoes, versoesBenchCarga);
    std::printf("one version value committed (write, row read and drawn, totals): %.3f ms (target < 10 ms)\n",
                versoesBenchGravacao * 1000);
}

EdicaoMapa::PrecoLido BenchPrecoLido(const ModeloMapaComparativo &modelo, std::size_t linha, const QString &empresa)
{
    // The position of the proposal in the model's list is also its position in each line's list.
    // An unknown name gives an empty PrecoLido.
    for (std::size_t k = 0; k < modelo.propostas().size(); ++k)
        if (modelo.propostas()[k].empresa == empresa) {
            const auto &p = modelo.linhas()[linha].propostas[k];
            return {p.registoPreco, p.precoGuardado};
        }
    return {};
}
