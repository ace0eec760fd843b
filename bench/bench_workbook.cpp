// Reading a workbook's first sheet: a bill of quantities of 15,000 rows, as the article import
// and the price-list update read them, and the first 4,999 rows of one of 300,000.
#include "platform/office/Workbook.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int benchLinhasLivro = 15000;
constexpr int benchLinhasGrande = 300000;

// A bill of quantities of the given rows, written once.
QString benchEscreveLivro(const QTemporaryDir &pasta, int linhas)
{
    const QString c = pasta.filePath(QStringLiteral("lista%1.xlsx").arg(linhas));
    office::WorkbookWriter w;
    for (int r = 1; r <= linhas; ++r) {
        w.setText(r, 1, QStringLiteral("%1.%2").arg(r / 50 + 1).arg(r % 50 + 1));
        w.setText(r, 2, QStringLiteral("Betão armado C25/30 em pilares, incluindo cofragem, linha %1").arg(r));
        w.setText(r, 3, QStringLiteral("m3"));
        w.setNumber(r, 4, r * 1.25);
    }
    w.save(c);
    return c;
}

const QString &benchLivro()
{
    static QTemporaryDir pasta;
    static const QString caminho = benchEscreveLivro(pasta, benchLinhasLivro);
    return caminho;
}

const QString &benchLivroGrande()
{
    static QTemporaryDir pasta;
    static const QString caminho = benchEscreveLivro(pasta, benchLinhasGrande);
    return caminho;
}

void BM_LeFolha15000(benchmark::State &state)
{
    const QString &caminho = benchLivro();
    for (auto _ : state) {
        const office::Sheet folha = office::readFirstSheet(caminho);
        benchmark::DoNotOptimize(folha.lastRow());
    }
}

BENCHMARK(BM_LeFolha15000)->Unit(benchmark::kMillisecond);

// The article import reads rows 1 to 4999: of a sheet of 300,000 rows, no more is unpacked and
// parsed than the rows up to the first beyond them.
void BM_LeFolhaGrandeAte4999(benchmark::State &state)
{
    const QString &caminho = benchLivroGrande();
    office::ReadOptions opcoes;
    opcoes.maxRows = 4999;
    for (auto _ : state) {
        const office::Sheet folha = office::readFirstSheet(caminho, opcoes);
        benchmark::DoNotOptimize(folha.lastRow());
    }
}

BENCHMARK(BM_LeFolhaGrandeAte4999)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
