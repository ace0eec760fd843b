// The outside program's stock postings summed per work code, as the works list reads them: client
// entries and exits (unit value times quantity) per code over 500,000 postings, in one pass.
// Prints the Google Benchmark figures, then the time and the peak memory of a fresh process
// beside their targets. --pasta DIR keeps the generated table there between runs.
#include "GeradorLancamentos.h"
#include "PicoMemoria.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/KeySums.h"
#include "platform/xbase/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

QString benchPasta;

QString benchTabela()
{
    return QDir(benchPasta).filePath(QStringLiteral("stkcc1.dbf"));
}

// The works list's query: per code among the postings that are not the suppliers', the client
// entries and the client exits.
std::vector<xbase::KeySums> benchSomas()
{
    const xbase::Table t = xbase::Table::openFile(benchTabela());
    const int cf = t.requireColumn(QStringLiteral("cf"));
    const int op = t.requireColumn(QStringLiteral("op"));
    const int vunit = t.requireColumn(QStringLiteral("vunit"));
    const int valor = t.requireColumn(QStringLiteral("valor"));
    const auto total = [=](xbase::Movement movimento) {
        return [=](const xbase::Row &r) -> std::optional<double> {
            if (xbase::movementOf(r, op) != movimento || !xbase::sameText(r, cf, u"C"))
                return std::nullopt;
            return r.number(vunit) * r.number(valor);
        };
    };
    return xbase::sumsByKey(t, QStringLiteral("codigo"), [=](const xbase::Row &r) { return !xbase::sameText(r, cf, u"F"); },
                            {total(xbase::Movement::Entry), total(xbase::Movement::Exit)});
}

void BM_SomasPorObra500000(benchmark::State &state)
{
    for (auto _ : state) {
        const auto somas = benchSomas();
        if (somas.size() != std::size_t(GeradorLancamentos::Obras))
            state.SkipWithError("wrong number of codes");
        benchmark::DoNotOptimize(somas.data());
    }
}

BENCHMARK(BM_SomasPorObra500000)->Unit(benchmark::kMillisecond);

// What the credits' join reads of each of the first state.range(0) postings, on its own: the
// three numbers, and the key of its id and number as the join makes it. Its floor is the walk over
// the same rows reading nothing; per_row_ns is the reads' own time per row beside that floor.
void BM_NumerosEChaves(benchmark::State &state)
{
    const xbase::Table t = xbase::Table::openFile(benchTabela());
    const int id = t.requireColumn(QStringLiteral("id")), nr = t.requireColumn(QStringLiteral("nr")),
              vunit = t.requireColumn(QStringLiteral("vunit")), valor = t.requireColumn(QStringLiteral("valor"));
    const qint64 linhas = state.range(0);
    const auto percorre = [&](const std::function<void(const xbase::Row &)> &le) {
        QElapsedTimer relogio;
        relogio.start();
        t.scan([&](const xbase::Row &r) {
            le(r);
            return r.recno() < linhas;
        });
        return double(relogio.nsecsElapsed()) / 1e6;
    };
    std::vector<double> leituras, chao;
    std::string chave;
    double soma = 0;
    for (auto _ : state) {
        chao.push_back(percorre([&](const xbase::Row &r) { soma += double(r.recno()); }));
        leituras.push_back(percorre([&](const xbase::Row &r) {
            chave.clear();
            soma += r.number(vunit) * r.number(valor);
            if (xbase::appendCodeKey(r, id, false, chave) && xbase::appendCodeKey(r, nr, true, chave))
                soma += double(chave.size());
        }));
        state.SetIterationTime(leituras.back() / 1e3);
    }
    benchmark::DoNotOptimize(soma);
    std::sort(leituras.begin(), leituras.end());
    std::sort(chao.begin(), chao.end());
    const double l = leituras[leituras.size() / 2], c = chao[chao.size() / 2];
    state.counters["reads_ms"] = l;
    state.counters["floor_ms"] = c;
    state.counters["per_row_ns"] = (l - c) * 1e6 / double(linhas);
}

BENCHMARK(BM_NumerosEChaves)->Arg(125000)->Arg(250000)->Arg(500000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// In a fresh process: the sums once, then "milliseconds peak-MiB".
int benchProcessoSomas()
{
    QElapsedTimer relogio;
    relogio.start();
    const auto somas = benchSomas();
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    if (somas.size() != std::size_t(GeradorLancamentos::Obras))
        return 1;
    std::printf("%.3f %.1f\n", ms, benchPicoMiB());
    return 0;
}

bool benchCorre(double &ms, double &mib)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pasta"), benchPasta, QStringLiteral("--processo")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return false;
    const QStringList v = QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (v.size() != 2)
        return false;
    ms = v[0].toDouble();
    mib = v[1].toDouble();
    return true;
}

void benchLinha(const char *nome, double valor, double alvo, const char *unidade)
{
    if (valor <= 0)
        std::printf("%-58s %14s\n", nome, "not run");
    else
        std::printf("%-58s %9.2f %-3s <  %9.2f %-3s  %s\n", nome, valor, unidade, alvo, unidade, valor < alvo ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char **argv)
{
    bool processo = false;
    std::vector<char *> restantes{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--pasta" && i + 1 < argc)
            benchPasta = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--processo")
            processo = true;
        else
            restantes.push_back(argv[i]);
    }
    argc = int(restantes.size());
    argv = restantes.data();
    QCoreApplication app(argc, argv);
    if (processo)
        return benchProcessoSomas();

    benchmark::Initialize(&argc, argv);
    QTemporaryDir temporaria;
    if (benchPasta.isEmpty())
        benchPasta = temporaria.path();
    QDir().mkpath(benchPasta);
    benchPasta = QFileInfo(benchPasta).absoluteFilePath();
    GeradorLancamentos::Gera(benchPasta);
    benchmark::RunSpecifiedBenchmarks();

    // The medians of five fresh processes, so that no run finds the last one's memory.
    std::vector<double> tempos;
    std::vector<double> picos;
    for (int i = 0; i < 5; ++i) {
        double ms = 0;
        double mib = 0;
        if (!benchCorre(ms, mib))
            break;
        tempos.push_back(ms);
        picos.push_back(mib);
    }
    std::sort(tempos.begin(), tempos.end());
    std::sort(picos.begin(), picos.end());
    const double tamanho = double(QFileInfo(benchTabela()).size()) / (1024.0 * 1024.0);
    std::printf("\n%-58s %13s    %13s\n", "figure (medians of 5 processes)", "value", "target");
    benchLinha("sums per work over 500,000 postings", tempos.empty() ? -1 : tempos[tempos.size() / 2] / 1000.0, 0.5, "s");
    benchLinha("peak memory of the process that summed them", picos.empty() ? -1 : picos[picos.size() / 2], tamanho, "MiB");
    std::printf("(the postings table: %.1f MiB)\n", tamanho);
    benchmark::Shutdown();
    return tempos.size() == 5 ? 0 : 1;
}
