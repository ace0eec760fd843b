// The plans derived from a chapter plan, against their targets: the value distribution of 5,000
// rows over 120 months with its totals and the payment table, under 100 ms; the weekly labour
// plan of 5,000 tasks with 20,000 assignments over 150 weeks, under 100 ms.

#include "common/FuncoesPublicasDatas.h"
#include "planning/schedule/DistribuicaoPagamentos.h"
#include "planning/schedule/SemanasRecursos.h"

#include <benchmark/benchmark.h>

namespace {

const QDate kPrimeiroMes(2024, 1, 1);
constexpr int kLinhas = 5000;
constexpr int kMeses = 120;

void BM_DistribuicaoPagamentos(benchmark::State &state)
{
    // Tasks of 20 to 400 working days spread over the ten years, every profile.
    std::vector<planning::LinhaDistribuicao> linhas(kLinhas);
    for (int i = 0; i < kLinhas; ++i) {
        planning::LinhaDistribuicao &l = linhas[std::size_t(i)];
        l.temValor = true;
        l.valor = 1000.0 + i;
        l.inicio = kPrimeiroMes.addDays((i * 37) % 3000);
        l.duracao = 20 + (i * 13) % 380;
        l.fim = FuncoesPublicas::SomaDiasUteis(l.duracao, l.inicio);
        l.perfil = QString::number(i % 5);
    }
    const QDate inicioReal = kPrimeiroMes, fimReal = kPrimeiroMes.addMonths(kMeses).addDays(-1);
    std::vector<QString> cabecalhos(kMeses, QStringLiteral("Jan/2024"));
    for (auto _ : state) {
        std::vector<std::vector<double>> montantes;
        montantes.reserve(kLinhas);
        for (const planning::LinhaDistribuicao &l : linhas)
            montantes.push_back(planning::distribuiLinha(l, kPrimeiroMes, kMeses, inicioReal, fimReal));
        const planning::TotaisDistribuicao t = planning::calculaTotais(montantes, kMeses, 1e7);
        benchmark::DoNotOptimize(planning::tabelaPagamentos(t.corrigidos, cabecalhos));
    }
}
BENCHMARK(BM_DistribuicaoPagamentos)->Unit(benchmark::kMillisecond);

void BM_PlanoMaoObra(benchmark::State &state)
{
    // 5,000 tasks of 5 to 60 days over about 150 weeks, four assignments each among 300 names.
    const QDate inicio(2024, 1, 1), fim = inicio.addDays(7 * 150 - 3);
    std::vector<planning::UsoRecurso> usos;
    usos.reserve(20000);
    for (int i = 0; i < 5000; ++i) {
        const QDate s = inicio.addDays((i * 31) % 1000);
        const QDate f = s.addDays(5 + (i * 7) % 55);
        for (int k = 0; k < 4; ++k)
            usos.push_back({QStringLiteral("Recurso %1").arg((i * 4 + k) % 300), 1, s, f, double(1 + k), (i + k) % 97 == 0});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(planning::planoSemanal(usos, 1, inicio, fim, inicio));
}
BENCHMARK(BM_PlanoMaoObra)->Unit(benchmark::kMillisecond);

} // namespace
