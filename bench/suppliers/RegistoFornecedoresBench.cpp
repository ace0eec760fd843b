// Filling the supplier register of a firm with 10,000 suppliers and 60,000 evaluations: the
// suppliers, their standing and their marks. Target: under 1 s, in a handful of statements.

#include "common/Globais.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "suppliers/register/frmControleListaFornec.h"

#include "AvaliacoesBench.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Printed and reported with the result, but not enforced.
constexpr double kAlvoMs = 1000.0;
constexpr int kFornecedores = 10000;
constexpr int kAvaliacoes = 60000;

// Fills the folder that main has put in PastaControlo. It runs once, before the benchmarks start,
// so none of it is timed.
void registoPrepara(const QString &pasta)
{
    BaseControlo::CriaBaseControlo(pasta + QStringLiteral("BREVANTIX.CCUSTOS"));
    {
        db::Database base = db::Database::open(pasta + QStringLiteral("BREVANTIX.CCUSTOS"));
        base.createTable(EsquemaControloCustos::TabelaActual(QStringLiteral("Fornecedores")));
        db::Transaction t(base);
        // The names are all different and out of step with the codes, 7919 having no factor in
        // common with 10,000: supplier 1 is Fornecedor 07919, supplier 2 is Fornecedor 05838.
        for (int i = 1; i <= kFornecedores; ++i)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Fornecedores (fornecedor, nomefornecedor, codigopostal, email, especialidades, "
                                        "excluida, encerrada) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {qint64(i), QStringLiteral("Fornecedor %1").arg((i * 7919) % kFornecedores, 5, 10, QLatin1Char('0')),
                          QStringLiteral("4700-%1 Braga").arg(i % 1000), QStringLiteral("geral@f%1.pt").arg(i),
                          QStringLiteral("%1 %2 ").arg(i % 40).arg(i % 13), i % 50 == 0, i % 70 == 0});
        t.commit();
    }
    // Here the table has its index on the supplier, unlike the one made for the indicators.
    db::Database aval = criaFicheiroAvaliacoes(pasta + QStringLiteral("carvelo.aval"), true);
    // Six evaluations for each supplier: supplier 1 gets i = 0, 10,000 and so on to 50,000. Since
    // 2,000 divides 10,000, the six share one date.
    preencheAvaliacoes(aval, kAvaliacoes, [](int i) {
        return std::tuple(qint64(i % kFornecedores + 1), QStringLiteral("OB%1").arg(i % 300), QDate(2024, 5, 10).addDays(-(i % 2000)));
    });
}

void BM_PreencheRegistoFornecedores(benchmark::State &state)
{
    frmControleListaFornec janela;
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        janela.CarregaFlexGrid();
        instrucoes = db::statementsPrepared() - antes;
        // Two rows beyond the suppliers. The excluded and closed ones are in the expected number
        // too, so a list that left them out would be reported as an error.
        if (janela.MSFG->Rows() != kFornecedores + 2)
            state.SkipWithError("the register did not list every supplier");
    }
    state.counters["statements"] = double(instrucoes);
    state.counters["target_ms"] = kAlvoMs;
}
BENCHMARK(BM_PreencheRegistoFornecedores)->Unit(benchmark::kMillisecond);

} // namespace

// A main of its own, because the windows need a QApplication and the register needs its files
// before a benchmark runs.
int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform when constructed. A value already
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    PastaControlo = temporaria.path() + QLatin1Char('/');
    // The clock stands on the day the evaluation dates count back from, so their ages are the same
    // on every run.
    Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    registoPrepara(PastaControlo);
    std::printf("Target: the supplier register filled with %d suppliers and %d evaluations in under %.0f ms, in a handful of "
                "statements.\n",
                kFornecedores, kAvaliacoes, kAlvoMs);
    // Comes after QApplication, which has by then taken its own options out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
