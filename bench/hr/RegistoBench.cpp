// The labour register's rebuild (Actualizar: the month's load and the grid) for 300 employees
// with five years of day records on 60 sites, about 550,000 rows, on August 2024, a month of 40
// day columns. Target: under 0.5 s on a local file, with the same number of statements whatever
// the number of employees. A picker's choice (the day written and the window rebuilt): under
// 100 ms. The posting of that month's labour costs to its 60 sites is timed and printed, and an
// employee's yearly vacation summary (under 200 ms).

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "hr/data/CalculoFerias.h"
#include "hr/data/EntradaDias.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RotuloObra.h"
#include "hr/register/frmACRegistos.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kAlvoMs = 500.0;
constexpr double kAlvoEscolhaMs = 100.0;
constexpr int kFuncionarios = 300;
constexpr int kObras = 60;
const QDate kMes(2024, 8, 1);

void registoPrepara(const QString &pasta)
{
    BaseControlo::CriaBaseControlo(pasta + QStringLiteral("BREVANTIX.CCUSTOS"));
    EsquemaRecursosHumanos::CriaFicheiro(pasta + EsquemaRecursosHumanos::NomeFicheiro());
    db::Database base = db::Database::open(pasta + EsquemaRecursosHumanos::NomeFicheiro());
    db::Transaction t(base);
    const QString codigos[] = {QStringLiteral("FER"), QStringLiteral("Fjs"), QStringLiteral("Bxa"), QStringLiteral("Cfe")};
    for (int i = 1; i <= kFuncionarios; ++i) {
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO funcionarios (nome, dataadmissao, naooperario, vliquido, vhora, duodecimos) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("Funcionário %1").arg(i), db::Value(QDate(2015, 1, 5)), false, 900.0 + i, 7.5, i % 2 == 0});
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO direitoaferias (reffuncionario, ano, diasdeferias) VALUES (?, ?, ?)"),
                     {qint64(i), 2024, 22});
    }
    QStringList rotulos;
    for (int o = 0; o < kObras; ++o)
        rotulos << RotuloObra::Codifica(QStringLiteral("Obra %1").arg(o + 1));
    for (QDate d(2019, 9, 1); d < QDate(2024, 9, 1); d = d.addDays(1))
        for (int i = 1; i <= kFuncionarios; ++i) {
            const int k = (d.dayOfYear() + i) % 23;
            const bool codigo = k < 4;
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Registos (reffuncionario, data, horas, obra) VALUES (?, ?, ?, ?)"),
                         {qint64(i), db::Value(d), codigo ? codigos[k] : QStringLiteral("8"),
                          codigo ? QString() : rotulos[i % kObras]});
        }
    t.commit();
}

void BM_ActualizarMes40Colunas(benchmark::State &state)
{
    frmACRegistos janela;
    janela.MesActual = kMes;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        janela.Actualizar();
        state.counters["statements"] = double(db::statementsPrepared() - antes);
        if (janela.MSFG->Rows() != 2 + kFuncionarios || janela.MSFG->Cols() != 60)
            state.SkipWithError("the month was not loaded whole");
    }
    state.counters["target_ms"] = kAlvoMs;
}
BENCHMARK(BM_ActualizarMes40Colunas)->Unit(benchmark::kMillisecond);

// The month's figures alone, without the grid: what the load costs in the database.
void BM_CarregaMes40Colunas(benchmark::State &state)
{
    db::Database base = db::Database::open(PastaControlo + EsquemaRecursosHumanos::NomeFicheiro(), db::Database::Mode::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(RegistoMes::Carrega(base, kMes, RegistoMes::Vista::Operarios, QDate(2024, 8, 20)).funcionarios.size());
}
BENCHMARK(BM_CarregaMes40Colunas)->Unit(benchmark::kMillisecond);

// A choice in the pickers: the day written in its transaction, then the window rebuilt.
void BM_EscolhaDia(benchmark::State &state)
{
    frmACRegistos janela;
    janela.MesActual = kMes;
    janela.Actualizar();
    const QString rotulo = RotuloObra::Codifica(QStringLiteral("Obra 1"));
    int n = 0;
    for (auto _ : state) {
        const QString horas = (++n % 2) ? QStringLiteral("8") : QStringLiteral("7,5");
        EntradaDias::GravaDia(janela.BdAjudasCusto, 150, QDate(2024, 8, 6), horas, rotulo);
        janela.Actualizar();
    }
    state.counters["target_ms"] = kAlvoEscolhaMs;
}
BENCHMARK(BM_EscolhaDia)->Unit(benchmark::kMillisecond);

// One employee's yearly vacation summary from 2010 to next year (16 years, each from a grouped
// count and one sick-leave scan) over the same five years of day records. Target: under 200 ms.
void BM_ResumoFeriasAnos(benchmark::State &state)
{
    db::Database base = db::Database::open(PastaControlo + EsquemaRecursosHumanos::NomeFicheiro(), db::Database::Mode::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalculoFerias::CalculaAnos(base, 150, QDate(2010, 1, 4), QDate(2024, 8, 20), true, QDate(2024, 8, 20), std::nullopt)
                .totalDireito);
    state.counters["target_ms"] = 200;
}
BENCHMARK(BM_ResumoFeriasAnos)->Unit(benchmark::kMillisecond);

// The month's labour costs posted to its 60 sites, in one transaction on the cost-control file.
void BM_LancaMes60Obras(benchmark::State &state)
{
    db::Database registo = db::Database::open(PastaControlo + EsquemaRecursosHumanos::NomeFicheiro());
    db::Database controlo = db::Database::open(PastaControlo + QStringLiteral("BREVANTIX.CCUSTOS"));
    for (auto _ : state)
        EntradaDias::LancaCustosMaoObra(registo, controlo, kMes);
    state.counters["sites"] = controlo.scalar(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal WHERE custosmohoras > 0")).toDouble();
}
BENCHMARK(BM_LancaMes60Obras)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    PastaControlo = temporaria.path() + QLatin1Char('/');
    std::printf("Preparing 300 employees with five years of day records...\n");
    registoPrepara(PastaControlo);
    std::printf("Target: the labour register's rebuild of a 40-column month in under %.0f ms.\n", kAlvoMs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
