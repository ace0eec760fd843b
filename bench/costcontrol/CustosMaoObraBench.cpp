// The monthly labour and equipment costs of every site: 300 sites in execution with five years of
// month rows each. The month's load, which prints the statements it prepared (a fixed number,
// whatever the number of sites); and one value typed into 20 selected rows, written in one
// transaction and followed by one reload, target under 0.3 s.

#include "BenchControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/CustosMaoObraMes.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kObras = 300;
constexpr int kMeses = 60;
const QDate kMes(2026, 11, 10);

QString custosBenchCodigo(int i)
{
    return QStringLiteral("OB%1").arg(i, 4, 10, QLatin1Char('0'));
}

QString custosBenchPrepara()
{
    const QString caminho = BenchControlo::Pasta(QStringLiteral("custosmaoobra")) + QStringLiteral("BREVANTIX.CCUSTOS");
    if (QFile::exists(caminho))
        return caminho;
    BaseControlo::CriaBaseControlo(caminho, [](db::Database &base) {
        db::RowWriter obras(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Obras"), {QStringLiteral("obra"), QStringLiteral("Estado")});
        for (int i = 0; i < kObras; ++i)
            obras.insert({custosBenchCodigo(i), qint64(1)});
        db::RowWriter meses(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("ObrasMensal"),
                            {QStringLiteral("obra"), QStringLiteral("data"), QStringLiteral("custosmohoras"),
                             QStringLiteral("custosmopunitario"), QStringLiteral("custosdesln"), QStringLiteral("custosdeslpunitario"),
                             QStringLiteral("custosalojn"), QStringLiteral("custosalojpunitario"), QStringLiteral("custosmo"),
                             QStringLiteral("custoseq")});
        // The month shown is the last: every site has a row there and in the month before.
        for (int m = kMeses - 1; m >= 0; --m)
            for (int i = 0; i < kObras; ++i)
                meses.insert({custosBenchCodigo(i), QDate(2026, 11, 1).addMonths(-m), 160.0, 9.5, 4.0, 150.0, 1.0, 250.0, 2370.0,
                              800.0});
    });
    return caminho;
}

void BM_CustosMaoObraCarga300(benchmark::State &state)
{
    db::Database base = db::Database::open(custosBenchPrepara());
    const CustosMaoObraMes::Regras regras = CustosMaoObraMes::RegrasCustos();
    const quint64 antes = db::statementsPrepared();
    for (auto _ : state) {
        const CustosMaoObraMes::Mes mes = CustosMaoObraMes::Carrega(base, kMes, regras, false);
        if (mes.linhas.size() != std::size_t(kObras))
            state.SkipWithError("the month was not loaded whole");
        benchmark::DoNotOptimize(mes.linhas.data());
    }
    state.counters["statements"] = double(db::statementsPrepared() - antes) / double(state.iterations());
}
BENCHMARK(BM_CustosMaoObraCarga300)->Unit(benchmark::kMillisecond);

void BM_CustosMaoObraGrava20(benchmark::State &state)
{
    db::Database base = db::Database::open(custosBenchPrepara());
    const CustosMaoObraMes::Regras regras = CustosMaoObraMes::RegrasCustos();
    QStringList obras;
    for (int i = 100; i < 120; ++i)
        obras << custosBenchCodigo(i);
    double preco = 9;
    CustosMaoObraMes::Mes mes = CustosMaoObraMes::Carrega(base, kMes, regras, false);
    for (auto _ : state) {
        // The rows as the window read them, as its user selects them.
        std::vector<CustosMaoObraMes::Linha> lidas;
        for (const CustosMaoObraMes::Linha &l : mes.linhas)
            if (obras.contains(l.obra))
                lidas.push_back(l);
        CustosMaoObraMes::Grava(base, kMes, lidas, CustosMaoObraMes::Campo::PrecoHora, preco, regras);
        mes = CustosMaoObraMes::Carrega(base, kMes, regras, false);
        benchmark::DoNotOptimize(mes.linhas.data());
        preco = preco == 9 ? 9.5 : 9;
    }
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_CustosMaoObraGrava20)->Unit(benchmark::kMillisecond);

} // namespace
