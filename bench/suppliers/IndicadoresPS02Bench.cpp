// The purchases and subcontracting indicators of a firm with 15 years of history: 50,000 supplier
// evaluations and 80,000 orders with their supplies. Target: the window's load, and its reload
// after the "this year and the last" box, each under 1 s.

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "suppliers/register/frmControleFornecClassif.h"

#include "AvaliacoesBench.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kAnos = 15;
constexpr int kAvaliacoesPS02 = 50000;
constexpr int kEncomendas = 80000;
// A fixed day, so that the history does not shift with the date of the run. The dates below count
// back from it.
const QDate kHojePS02(2024, 5, 10);

// Writes the two files the indicators draw on: the control file with the orders and supplies, and
// the evaluation file.
void indicadoresPrepara(const QString &pasta)
{
    const QString controlo = pasta + QStringLiteral("BREVANTIX.CCUSTOS");
    BaseControlo::CriaBaseControlo(controlo);
    // 5,475 days, leap days left out. Dates are taken modulo this, so they fall from 0 to 5,474
    // days before the fixed day.
    const int dias = kAnos * 365;
    {
        db::Database base = db::Database::open(controlo);
        db::Transaction t(base);
        for (int i = 0; i < kEncomendas; ++i) {
            const QString obra = QStringLiteral("OB%1").arg(i % 400);
            const qint64 fornecedor = i % 3000 + 1;
            // Goes up by one each time the 3,000 suppliers have been gone through, from 1 to 27,
            // so a supplier never repeats an order number. Order i = 3000 is number 2 of supplier
            // 1.
            const qint64 numero = i / 3000 + 1;
            // The multiplier scatters the dates: order 1 falls 2,444 days back. The largest
            // product, about 634 million, still fits an int.
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Encomendas (obra, data, Fornecedor, NEncomenda, ne9) VALUES (?, ?, ?, ?, ?)"),
                         {obra, db::Value(kHojePS02.addDays(-(i * 7919 % dias))), fornecedor, numero, QStringLiteral("compras")});
            // Repeats the work, supplier and number of the order just written, which ties the
            // supply to it. Every fourth supply has a budget of 0. The others fall on both sides
            // of the award: supply 5 is awarded at 1,005 against 1,105, supply 5,501 at 1,501
            // against 1,101.
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Fornecimentos (obra, Fornecedor, NEncomenda, FORNECIMENTO, valoradjudicacao, "
                                        "valororcamento) VALUES (?, ?, ?, ?, ?, ?)"),
                         {obra, fornecedor, numero, QStringLiteral("Fornecimento %1").arg(i), double(1000 + i % 5000),
                          i % 4 == 0 ? db::Value(0.0) : db::Value(double(1100 + i % 5500))});
        }
        t.commit();
    }
    db::Database aval = criaFicheiroAvaliacoes(pasta + QStringLiteral("carvelo.aval"), false);
    // The product is taken in 64 bits because 49,999 times 104,729 is over five thousand million,
    // more than an int holds.
    preencheAvaliacoes(aval, kAvaliacoesPS02, [dias](int i) {
        return std::tuple(qint64(i % 3000 + 1), QStringLiteral("OB%1").arg(i % 400), kHojePS02.addDays(-(qint64(i) * 104729 % dias)));
    });
}

// The firm's folder, made once for both figures.
const QString &pastaIndicadores()
{
    static QTemporaryDir temporaria;
    static const QString pasta = [] {
        const QString p = temporaria.path() + QLatin1Char('/');
        indicadoresPrepara(p);
        return p;
    }();
    return pasta;
}

// Common body of the two benchmarks, which differ in the value given to ApenasAnoActual.
void carregaIndicadores(benchmark::State &state, bool apenasAnoActual)
{
    const QString antes = PastaControlo;
    PastaControlo = pastaIndicadores();
    frmControleFornecClassif janela;
    quint64 instrucoes = 0;
    for (auto _ : state) {
        // Set after the window is built and ahead of the load, so nothing done while building it
        // decides which of the two loads is timed.
        ApenasAnoActual = apenasAnoActual;
        const quint64 inicio = db::statementsPrepared();
        janela.CarregaFlexGrid();
        instrucoes = db::statementsPrepared() - inicio;
        // Seven rows of the grid are not months, as the rows counter below also assumes, so fewer
        // than eight means an empty result whose time would say nothing.
        if (janela.MSFG->Rows() < 8)
            state.SkipWithError("the indicators listed no month");
    }
    state.counters["statements"] = double(instrucoes);
    state.counters["rows"] = double(janela.MSFG->Rows() - 7);
    // Reported beside the time for comparison; a slower run does not fail.
    state.counters["target_ms"] = 1000.0;
    PastaControlo = antes;
}

void BM_CarregaIndicadoresPS02(benchmark::State &state)
{
    carregaIndicadores(state, false);
}
BENCHMARK(BM_CarregaIndicadoresPS02)->Unit(benchmark::kMillisecond);

void BM_RecarregaIndicadoresPS02AnoActual(benchmark::State &state)
{
    carregaIndicadores(state, true);
}
BENCHMARK(BM_RecarregaIndicadoresPS02AnoActual)->Unit(benchmark::kMillisecond);

} // namespace
