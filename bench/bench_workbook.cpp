// Reading a workbook's first sheet: a bill of quantities of 15,000 rows, as the article import
// and the price-list update read them.
#include "platform/office/Workbook.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int benchLinhasLivro = 15000;

const QString &benchLivro()
{
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString c = pasta.filePath(QStringLiteral("lista.xlsx"));
        office::WorkbookWriter w;
        for (int r = 1; r <= benchLinhasLivro; ++r) {
            w.setText(r, 1, QStringLiteral("%1.%2").arg(r / 50 + 1).arg(r % 50 + 1));
            w.setText(r, 2, QStringLiteral("Betão armado C25/30 em pilares, incluindo cofragem, linha %1").arg(r));
            w.setText(r, 3, QStringLiteral("m3"));
            w.setNumber(r, 4, r * 1.25);
        }
        w.save(c);
        return c;
    }();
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

} // namespace

BENCHMARK_MAIN();
