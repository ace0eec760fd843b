// The monthly results of a site. 5,000 client lines over 60 months, every document already in
// adiantamentos and cancelled by a list's sweep: the load answers them all and clears the mark in
// one write transaction; target under 0.5 s. 120 months of 20,000 client and 20,000 supplier
// lines: target under 1 s, and within 2 times one SQL aggregate of the same lines by month over
// the same file (the floor, opened and read the same way); the same again with every line stamped
// at its own time of day, as documents typed one by one are. Each prints the statements it
// prepared.

#include "BenchControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

void mensaisBenchTabela(db::Database &base, const char *nome)
{
    const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QString::fromLatin1(nome));
    base.createTable({l.tabela, l.campos, l.indices});
}

// A site with linhas client lines and as many supplier lines spread over meses months, each stamped
// at 10:00 or, with distintas, at a time of day no other line has.
QString mensaisBenchPrepara(const QString &nome, int linhas, int meses, bool adiantamentos, bool distintas = false)
{
    const QString pasta = BenchControlo::Pasta(nome);
    const QString caminho = pasta + QStringLiteral("BREVANTIX.CCUSTOS");
    if (QFile::exists(caminho))
        return caminho;
    BaseControlo::CriaBaseControlo(caminho, [&](db::Database &base) {
        for (const char *t : {"Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes"})
            mensaisBenchTabela(base, t);
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, CustosIndiretos) VALUES ('A1', '10')"));
        const QDate inicio(2015, 1, 1);
        const int dias = inicio.daysTo(inicio.addMonths(meses)) - 1;
        for (int i = 0; i < linhas; ++i) {
            const QDateTime data(inicio.addDays(qint64(i) * dias / linhas), distintas ? QTime(6, 0).addSecs(i) : QTime(10, 0));
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO FaturasClientes (nfatura, tipo, cliente, nomecliente, data, anulada) VALUES (?, 'FT', 5, 'Dono', ?, 0)"),
                         {qint64(i + 1), data});
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentosClientes (nfornecimento, cliente, obra, descricao, tipodocumento, data, valorsemiva, valoriva) "
                                        "VALUES (?, 5, 'A1', 'Auto de medição', 'FT', ?, 1000, 230)"),
                         {qint64(i + 1), data});
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Faturas (nfatura, fornecedor, nomefornecedor, data, anulada) VALUES (?, ?, 'F', ?, 0)"),
                         {qint64(i + 1), qint64(i % 50), data});
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentos (nfornecimento, fornecedor, obra, descricao, data, valorsemiva, valoriva) "
                                        "VALUES (?, ?, 'A1', 'Betão', ?, 600, 138)"),
                         {qint64(i + 1), qint64(i % 50), data});
            if (adiantamentos)
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO adiantamentos (fatura, tipofatura, cliente, obra, adiantamento, valor, data, anulada) "
                                            "VALUES (?, 'FT', '5', 'A1', ?, 1000, ?, 1)"),
                             {qint64(i + 1), i % 10 == 0, data});
        }
    });
    return caminho;
}

// The best time of one load of the 120 months (with distinct stamps or not), which the floor's run
// over the same file sets itself against.
double &mensaisBenchMelhorMs(bool distintas)
{
    static double ms[2] = {0, 0};
    return ms[distintas ? 1 : 0];
}

void mensaisBenchCorre(benchmark::State &state, const QString &caminho, bool repoeAnuladas, double *melhorMs = nullptr)
{
    const ResultadosMensais::ClientesProprios fonte;
    std::size_t meses = 0;
    double creditos = 0;
    quint64 instrucoes = 0;
    for (auto _ : state) {
        if (repoeAnuladas) {
            state.PauseTiming();
            db::Database::open(caminho).execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("UPDATE adiantamentos SET anulada = 1"));
            state.ResumeTiming();
        }
        const quint64 antes = db::statementsPrepared();
        QElapsedTimer relogio;
        relogio.start();
        db::Database base = db::Database::open(caminho);
        const ResultadosMensais::Resultado r = ResultadosMensais::Calcula(base, QStringLiteral("A1"), fonte, 25, 7, QDate(2030, 1, 1));
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        if (melhorMs && (*melhorMs == 0 || ms < *melhorMs))
            *melhorMs = ms;
        meses = r.meses.size();
        creditos = r.meses.empty() ? 0 : r.meses.back().creditos;
        instrucoes = db::statementsPrepared() - antes;
    }
    state.counters["months"] = double(meses);
    // The client lines all count: their invoices are there, not cancelled.
    state.counters["credits"] = creditos;
    state.counters["statements"] = double(instrucoes);
}

void BM_ResultadosMensais5000Adiantamentos(benchmark::State &state)
{
    mensaisBenchCorre(state, mensaisBenchPrepara(QStringLiteral("mensal-adiantamentos"), 5000, 60, true), true);
    state.counters["target_ms"] = 500;
}
BENCHMARK(BM_ResultadosMensais5000Adiantamentos)->Unit(benchmark::kMillisecond)->Iterations(3);

QString mensaisBench120Meses(bool distintas)
{
    return distintas ? mensaisBenchPrepara(QStringLiteral("mensal-120-distintas"), 20000, 120, false, true)
                     : mensaisBenchPrepara(QStringLiteral("mensal-120"), 20000, 120, false);
}

void BM_ResultadosMensais120Meses20000Linhas(benchmark::State &state)
{
    mensaisBenchCorre(state, mensaisBench120Meses(false), false, &mensaisBenchMelhorMs(false));
    state.counters["target_ms"] = 1000;
}
// As many loads as the floor's runs below: the best of each is set against the other.
BENCHMARK(BM_ResultadosMensais120Meses20000Linhas)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor: the site's client and supplier lines summed by month in one statement.
void mensaisBenchChao(benchmark::State &state, bool distintas)
{
    const QString caminho = mensaisBench120Meses(distintas);
    qint64 meses = 0;
    double melhor = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        db::Database base = db::Database::open(caminho);
        db::RowReader r(base, QStringLiteral("SELECT SUBSTR(data, 1, 7) AS mes, SUM(valorsemiva), SUM(valoriva) FROM ("
                                             "SELECT data, valorsemiva, valoriva FROM ListaFornecimentosClientes WHERE obra = ? "
                                             "UNION ALL SELECT data, -valorsemiva, -valoriva FROM ListaFornecimentos WHERE obra = ?) "
                                             "GROUP BY SUBSTR(data, 1, 7)"),
                        {QStringLiteral("A1"), QStringLiteral("A1")});
        meses = 0;
        while (r.next())
            meses += r.toDouble(1) != 0 ? 1 : 0;
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        if (melhor == 0 || ms < melhor)
            melhor = ms;
    }
    state.counters["months"] = double(meses);
    // The best load of the results above over the best run of the floor.
    if (melhor > 0 && mensaisBenchMelhorMs(distintas) > 0)
        state.counters["results_over_floor"] = mensaisBenchMelhorMs(distintas) / melhor;
    state.counters["target_x"] = 2;
}

void BM_ResultadosMensais120MesesAgregadoSql(benchmark::State &state)
{
    mensaisBenchChao(state, false);
}
BENCHMARK(BM_ResultadosMensais120MesesAgregadoSql)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every line at its own time: no run of equal stamps for a reader to share.
void BM_ResultadosMensais120MesesDatasDistintas(benchmark::State &state)
{
    mensaisBenchCorre(state, mensaisBench120Meses(true), false, &mensaisBenchMelhorMs(true));
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_ResultadosMensais120MesesDatasDistintas)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResultadosMensais120MesesDatasDistintasAgregadoSql(benchmark::State &state)
{
    mensaisBenchChao(state, true);
}
BENCHMARK(BM_ResultadosMensais120MesesDatasDistintasAgregadoSql)->Unit(benchmark::kMillisecond)->Iterations(10);

// Equal stamps at every size, from 5,000 to 80,000 client lines over 120 months: each load set
// against the floor's run over the same file in the same iteration (best against best), so that a
// busy machine weighs on both alike. Target: no more over the floor than before the work's credits
// had a unit of their own (1.6 to 1.8 times, by size, on one core).
void BM_ResultadosMensaisIguaisSobreChao(benchmark::State &state)
{
    const int linhas = int(state.range(0));
    const QString caminho =
        linhas == 20000 ? mensaisBench120Meses(false) : mensaisBenchPrepara(QStringLiteral("mensal-120-%1").arg(linhas), linhas, 120, false);
    const ResultadosMensais::ClientesProprios fonte;
    double melhor = 0, melhorChao = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        {
            db::Database base = db::Database::open(caminho);
            const ResultadosMensais::Resultado r = ResultadosMensais::Calcula(base, QStringLiteral("A1"), fonte, 25, 7, QDate(2030, 1, 1));
            benchmark::DoNotOptimize(r.meses.size());
        }
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        relogio.restart();
        {
            db::Database base = db::Database::open(caminho);
            db::RowReader r(base, QStringLiteral("SELECT SUBSTR(data, 1, 7) AS mes, SUM(valorsemiva), SUM(valoriva) FROM ("
                                                 "SELECT data, valorsemiva, valoriva FROM ListaFornecimentosClientes WHERE obra = ? "
                                                 "UNION ALL SELECT data, -valorsemiva, -valoriva FROM ListaFornecimentos WHERE obra = ?) "
                                                 "GROUP BY SUBSTR(data, 1, 7)"),
                            {QStringLiteral("A1"), QStringLiteral("A1")});
            while (r.next())
                benchmark::DoNotOptimize(r.toDouble(1));
        }
        const double chao = double(relogio.nsecsElapsed()) / 1e6;
        if (melhor == 0 || ms < melhor)
            melhor = ms;
        if (melhorChao == 0 || chao < melhorChao)
            melhorChao = chao;
    }
    state.counters["results_ms"] = melhor;
    state.counters["floor_ms"] = melhorChao;
    state.counters["results_over_floor"] = melhorChao > 0 ? melhor / melhorChao : 0;
    state.counters["target_x"] = 1.8;
}
BENCHMARK(BM_ResultadosMensaisIguaisSobreChao)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
