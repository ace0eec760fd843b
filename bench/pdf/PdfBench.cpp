// The PDF writer's speed and memory: a million numbers written as PDF text, and a synthetic
// report of 100 and of 1,000 pages (a few hundred filled rectangles each). The writer keeps only
// the open page in memory, so its peak heap must stay flat as the page count grows tenfold:
// what grows is the few dozen bytes each page leaves for the cross-reference and page tree.

#include "common/Linguagens2.h"
#include "pdf/clsPDFCreator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Heap in use now, in bytes; 0 where the C library cannot say.
std::size_t heapInUse()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

class BenchWriter : public clsPDFCreator
{
public:
    // What a listing report draws on one page: shaded bands with their borders.
    void drawPage(int rows)
    {
        for (int r = 0; r < rows; ++r) {
            const float y = 1.5f + r * 0.55f;
            WriteColorFill(r % 2 ? QStringLiteral("%12") : QStringLiteral("#0.9 0.9 0.9"), QString());
            WriteContent(ScaleToText(1.2f) + ' ' + ScaleToText(y) + ' ' + ScaleToText(18.6f) + ' ' + ScaleToText(0.5f)
                         + " re");
            PaintPath(r % 3 == 0 ? 6 : 5);
        }
    }
};

QTemporaryDir *benchFolder = nullptr;

void BM_NumberToText(benchmark::State &state)
{
    clsPDFCreator pdf;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i)
            bytes += pdf.NumberToText(float(i) * 0.0137f - 5000.0f).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["numbers"] = 1e6;
}

struct DocumentFigures
{
    double bytes = 0;
    double peakHeapKb = 0;
};
std::map<int, DocumentFigures> documentFigures;

void BM_SyntheticDocument(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString path = benchFolder->filePath(QStringLiteral("sintetico.pdf"));
    DocumentFigures figures;
    for (auto _ : state) {
        const std::size_t base = heapInUse();
        std::size_t peak = 0;
        BenchWriter pdf;
        pdf.SetScale(3);
        pdf.BeginDoc(path);
        for (int p = 0; p < pages; ++p) {
            pdf.BeginPage();
            pdf.drawPage(300);
            peak = std::max(peak, heapInUse());
        }
        pdf.EndDoc();
        peak = std::max(peak, heapInUse());
        if (pdf.ErrNumber() != 0)
            state.SkipWithError(qPrintable(pdf.ErrDescription()));
        figures.bytes = double(QFileInfo(path).size());
        figures.peakHeapKb = peak > base ? double(peak - base) / 1024 : 0;
    }
    state.counters["bytes"] = figures.bytes;
    state.counters["peak_heap_kB"] = figures.peakHeapKb;
    documentFigures[pages] = figures;
}

BENCHMARK(BM_NumberToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntheticDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

class BenchReport : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            ms[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ms;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Linguagens2::CarregaTextos();
    QTemporaryDir folder;
    benchFolder = &folder;

    BenchReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();

    std::printf("\n%-44s %12s\n", "figure", "value");
    if (report.ms.count("BM_NumberToText"))
        std::printf("%-44s %9.1f ms\n", "NumberToText x 1,000,000", report.ms["BM_NumberToText"]);
    for (const auto &[pages, f] : documentFigures) {
        const double ms = report.ms["BM_SyntheticDocument/" + std::to_string(pages)];
        std::printf("%4d pages: %-33s %9.1f ms\n", pages, "time", ms);
        std::printf("%4d pages: %-33s %9.0f bytes\n", pages, "file", f.bytes);
        std::printf("%4d pages: %-33s %9.0f kB\n", pages, "peak heap while writing", f.peakHeapKb);
    }
    if (documentFigures.count(100) && documentFigures.count(1000)) {
        const double growth = documentFigures[1000].peakHeapKb - documentFigures[100].peakHeapKb;
        // Flat: the 900 further pages may add their bookkeeping, never a page's content.
        const double perPage = growth * 1024 / 900;
        std::printf("%-44s %9.0f bytes  %s\n", "peak heap growth per further page", perPage,
                    perPage < 1024 ? "flat" : "NOT FLAT");
    }
    return 0;
}
