// The PDF writer's speed and memory: a million numbers written as PDF text, and a synthetic
// report of 100 and of 1,000 pages (a few hundred filled rectangles each). The writer keeps only
// the open page in memory, so its peak heap must stay flat as the page count grows tenfold:
// what grows is the few dozen bytes each page leaves for the cross-reference and page tree.
//
// A listing drawn through the print surface as a report draws it (texts on their bands,
// right-aligned amounts, rules): the time and the file size of "Criar PDF" at 100, 300 and 900
// pages, the time a page staying flat; 200 of those pages also through Qt's own PDF writer.
// Targets: at least 12 times faster than Qt's, the file at most 0.65 of Qt's (give or take the
// few hundred bytes of the random resource prefix).
//
// 200 pages of justified text boxes, each continued from the last; 10,000 barcodes of each kind.
//
// The stream encoders: Flate at its six levels beside zlib's levels 1, 6 and 9 (zlib only as the
// yardstick) on the page content of a 300-page listing and on 1 MB of random data of two symbols;
// LZW on the listing; AES-256 over 1 MB. Targets: Flate level 2 at least 30 MB/s on the listing
// with output at most 1.15 x zlib level 6, LZW at least 50 MB/s, AES at least 100 MB/s.

#include "common/Linguagens2.h"
#include "pdf/filters/PdfFiltros.h"
#include "pdf/filters/PdfFlate.h"
#include "pdf/filters/PdfSeguranca.h"
#include "pdf/PdfSurface.h"
#include "pdf/writer/clsPDFCreator.h"
#include "platform/shell/Shell.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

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

// What a listing report draws on a page: each row's texts on their bands (grey on every other
// row), right-aligned amounts and a rule under the row.
template<class Draw>
void listingPages(int pages, Draw &&draw)
{
    for (int page = 1; page <= pages; ++page) {
        draw.page(page);
        for (int row = 0; row < 48; ++row) {
            const double y = 1500 + row * 460;
            const long band = row % 2 ? 0xE0E0E0 : print::White;
            draw.text(1200, y, QStringLiteral("%1.%2").arg(page).arg(row + 1), band, false);
            draw.text(2500, y, QStringLiteral("Betão armado C25/30 em lajes, incluindo cofragem"), band, false);
            draw.text(17000, y, QStringLiteral("m3"), band, true);
            draw.text(19800, y, QString::number(row * 37 % 900) + QStringLiteral(",25 €"), band, true);
            draw.line(1200, y + 440, 19800, y + 440);
        }
    }
}

struct SurfaceDraw
{
    pdf::PdfSurface &surface;
    void page(long number) { surface.Page(number); }
    void text(double x, double y, const QString &text, long band, bool right)
    {
        surface.BackColor(band);
        surface.TextAlign(right ? print::AlignRight : print::AlignLeft);
        surface.TextOut(x, y, text);
    }
    void line(double x1, double y1, double x2, double y2)
    {
        surface.MoveTo(x1, y1);
        surface.LineTo(x2, y2);
    }
};

// The same pages through Qt's PDF writer: surface units (1000 and 920 a centimetre) as points.
struct QtDraw
{
    QPdfWriter &writer;
    QPainter &painter;
    static double px(double x) { return x / 1000 * 72 / 2.54; }
    static double py(double y) { return y / 920 * 72 / 2.54; }
    void page(long number)
    {
        if (number > 1)
            writer.newPage();
    }
    void text(double x, double y, const QString &text, long band, bool right)
    {
        const QFontMetricsF metrics(painter.font());
        const double width = metrics.horizontalAdvance(text);
        const double left = right ? px(x) - width : px(x);
        // Every text on its band, white ones too, as the surface draws them.
        painter.fillRect(QRectF(left - 1.4, py(y) - 1.3, width + 1.4, metrics.height() + 1.3),
                         band == print::White ? QColor(Qt::white) : QColor(0xE0, 0xE0, 0xE0));
        painter.drawText(QPointF(left, py(y) + metrics.ascent()), text);
    }
    void line(double x1, double y1, double x2, double y2) { painter.drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2))); }
};

std::map<int, double> surfaceBytes;

void BM_SurfaceListing(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString path = benchFolder->filePath(QStringLiteral("listagem.pdf"));
    for (auto _ : state) {
        pdf::PdfSurface surface;
        surface.BeginFile(path, QPageSize(QPageSize::A4), false);
        surface.SetFont(QStringLiteral("Arial"), 80, 0);
        listingPages(pages, SurfaceDraw{surface});
        surface.DoPrintPreview();
        if (!surface.lastError().isEmpty())
            state.SkipWithError(qPrintable(surface.lastError()));
        surfaceBytes[pages] = double(QFileInfo(path).size());
    }
    state.counters["bytes"] = surfaceBytes[pages];
}

// The same 200 pages through the print surface and through Qt's writer, run in alternating pairs
// so that both meet the same load; the medians of each and of the pairs' ratios count.
struct Comparison
{
    double oursMs = 0, qtMs = 0, speed = 0, oursBytes = 0, qtBytes = 0;
    int pairs = 0;
};
Comparison comparison;
constexpr int comparedPages = 200;

void BM_ListingBesideQt(benchmark::State &state)
{
    const QString ours = benchFolder->filePath(QStringLiteral("listagem-200.pdf"));
    const QString qt = benchFolder->filePath(QStringLiteral("listagem-qt.pdf"));
    std::vector<double> oursMs, qtMs, speeds;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            pdf::PdfSurface surface;
            surface.BeginFile(ours, QPageSize(QPageSize::A4), false);
            surface.SetFont(QStringLiteral("Arial"), 80, 0);
            listingPages(comparedPages, SurfaceDraw{surface});
            surface.DoPrintPreview();
            if (!surface.lastError().isEmpty())
                state.SkipWithError(qPrintable(surface.lastError()));
        }
        oursMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        {
            QPdfWriter writer(qt);
            writer.setResolution(72);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF());
            QPainter painter(&writer);
            painter.setFont(QFont(QStringLiteral("Arial"), 8));
            listingPages(comparedPages, QtDraw{writer, painter});
        }
        qtMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        speeds.push_back(qtMs.back() / oursMs.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    comparison = {median(oursMs), median(qtMs), median(speeds), double(QFileInfo(ours).size()), double(QFileInfo(qt).size()),
                  int(speeds.size())};
    state.counters["bytes"] = comparison.oursBytes;
    state.counters["qt_bytes"] = comparison.qtBytes;
}

// The content streams of a 300-page listing: shaded bands, rules and a line of text per row.
const QByteArray &listingContent()
{
    static const QByteArray content = [] {
        clsPDFCreator pdf;
        QByteArray c;
        for (int page = 0; page < 300; ++page)
            for (int row = 0; row < 48; ++row) {
                const float y = 780 - row * 15.5f;
                c += "\r0.9 0.9 0.9 rg\r34.016 " + pdf.NumberToText(y) + " 527.244 15.5 re\rf\r0 0 0 RG\r34.016 "
                     + pdf.NumberToText(y) + " m 561.26 " + pdf.NumberToText(y) + " l S\rBT /F1 8 Tf 36 "
                     + pdf.NumberToText(y + 4) + " Td (" + QByteArray::number(page + 1) + "." + QByteArray::number(row + 1)
                     + ") Tj 60 0 Td (Betao armado C25/30 em lajes, incluindo cofragem) Tj 320 0 Td ("
                     + pdf.NumberToText(float(row * 37 % 900) + 0.25f) + ") Tj 60 0 Td (m3) Tj ET";
            }
        return c;
    }();
    return content;
}

const QByteArray &twoSymbolData()
{
    static const QByteArray data = [] {
        QByteArray d(1 << 20, 'a');
        std::uint32_t x = 67;
        for (char &c : d) {
            x = x * 1103515245u + 12345u;
            if (x & 0x10000)
                c = 'b';
        }
        return d;
    }();
    return data;
}

const QByteArray &benchInput(int which)
{
    return which == 0 ? listingContent() : twoSymbolData();
}

std::map<std::string, double> encodedSizes;

// The name the report gives a run of a benchmark with a level and an input.
std::string runName(const char *benchmark, const benchmark::State &state)
{
    return std::string(benchmark) + "/level:" + std::to_string(state.range(0)) + "/input:" + std::to_string(state.range(1));
}

void BM_Flate(benchmark::State &state)
{
    const QByteArray &input = benchInput(int(state.range(1)));
    QByteArray out;
    for (auto _ : state) {
        out = pdf::FlateEncode(input, int(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * input.size());
    state.counters["bytes"] = double(out.size());
    encodedSizes[runName("BM_Flate", state)] = double(out.size());
}

void BM_Zlib(benchmark::State &state)
{
    const QByteArray &input = benchInput(int(state.range(1)));
    std::vector<Bytef> out(compressBound(uLong(input.size())));
    uLongf size = 0;
    for (auto _ : state) {
        size = uLongf(out.size());
        compress2(out.data(), &size, reinterpret_cast<const Bytef *>(input.constData()), uLong(input.size()),
                  int(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * input.size());
    state.counters["bytes"] = double(size);
    encodedSizes[runName("BM_Zlib", state)] = double(size);
}

void BM_LZW(benchmark::State &state)
{
    const QByteArray &input = listingContent();
    QByteArray out;
    for (auto _ : state) {
        out = pdf::LZWEncode(input, 3);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * input.size());
    state.counters["bytes"] = double(out.size());
}

void BM_Aes(benchmark::State &state)
{
    const pdf::StandardSecurity security(4, QStringLiteral("dono"), QStringLiteral("leitor"));
    const QByteArray &input = twoSymbolData();
    for (auto _ : state)
        benchmark::DoNotOptimize(security.Encrypt(input).data());
    state.SetBytesProcessed(qint64(state.iterations()) * input.size());
}

// 1,000 pages, each with a frame placed by itself on every page, 20 objects drawn by hand (half
// of them defined only after the last page) and a 5 x 20 table. Target: 500 pages a second.
void BM_RepeatedObjectsAndTables(benchmark::State &state)
{
    const QString path = benchFolder->filePath(QStringLiteral("objectos.pdf"));
    for (auto _ : state) {
        clsPDFCreator pdf;
        pdf.BeginDoc(path);
        pdf.BeginObject(QStringLiteral("Frame"), 7);
        pdf.DrawRect(10, 10, 575, 820);
        pdf.EndObject();
        pdf.BeginObject(QStringLiteral("Mark"));
        pdf.DrawCircle(0, 0, 3);
        pdf.EndObject();
        for (int p = 0; p < 1000; ++p) {
            pdf.BeginPage();
            for (int i = 0; i < 10; ++i) {
                pdf.DrawObject(QStringLiteral("Mark"));
                pdf.DrawObject(QStringLiteral("Later"));
            }
            pdf.BeginTable(40, 100, 12, {100, 100, 100, 100, 100});
            for (int row = 1; row <= 20; ++row)
                for (int col = 1; col <= 5; ++col)
                    pdf.TableCell(row, col, 1, 1, 0);
            pdf.EndTable();
        }
        pdf.EndPage();
        pdf.BeginObject(QStringLiteral("Later"));
        pdf.DrawRect(0, 0, 5, 5);
        pdf.EndObject();
        pdf.EndDoc();
        if (pdf.ErrNumber() != 0)
            state.SkipWithError(qPrintable(pdf.ErrDescription()));
    }
    state.SetItemsProcessed(qint64(state.iterations()) * 1000);
}

// The object defined after those pages resolves the 10,000 placeholders they hold. Target: under
// 100 ms.
void BM_PlaceholderResolution(benchmark::State &state)
{
    const QString path = benchFolder->filePath(QStringLiteral("marcadores.pdf"));
    for (auto _ : state) {
        state.PauseTiming();
        auto pdf = std::make_unique<clsPDFCreator>();
        pdf->BeginDoc(path);
        for (int p = 0; p < 1000; ++p) {
            pdf->BeginPage();
            for (int i = 0; i < 10; ++i)
                pdf->DrawObject(QStringLiteral("Later"));
        }
        pdf->EndPage();
        pdf->BeginObject(QStringLiteral("Later"));
        pdf->DrawRect(0, 0, 5, 5);
        state.ResumeTiming();
        pdf->EndObject();
        state.PauseTiming();
        pdf->EndDoc();
        pdf.reset();
        state.ResumeTiming();
    }
}

// 200 pages of justified text boxes, each box taking what the last one left and a further page
// of about 400 words. Target: at least 300 pages a second.
void BM_JustifiedTextBoxes(benchmark::State &state)
{
    const QString path = benchFolder->filePath(QStringLiteral("caixas.pdf"));
    QStringList words;
    for (int i = 0; i < 400; ++i)
        words << QStringLiteral("palavra%1").arg(i % 37) + QString(i % 9 == 8 ? QStringLiteral(".") : QString());
    QString page = words.join(QLatin1Char(' '));
    page.replace(QStringLiteral(". palavra1"), QStringLiteral(".\r\npalavra1"));
    for (auto _ : state) {
        clsPDFCreator pdf;
        pdf.BeginDoc(path);
        pdf.SetFont(QStringLiteral("Times New Roman"), 100);
        pdf.SetBoxStyle(1, 12);
        QString rest;
        for (int p = 0; p < 200; ++p) {
            pdf.BeginPage();
            rest = pdf.DrawTextBox(40, 40, 515, 760, rest.isEmpty() ? page : rest + QStringLiteral("\r\n") + page,
                                   64 + 8);
        }
        pdf.EndDoc();
        if (pdf.ErrNumber() != 0)
            state.SkipWithError(qPrintable(pdf.ErrDescription()));
    }
    state.SetItemsProcessed(qint64(state.iterations()) * 200);
}

// 10,000 barcodes of one kind with their text. Target: under a second each kind.
void BM_Barcodes(benchmark::State &state)
{
    const int type = int(state.range(0));
    const QString codes[] = {QStringLiteral("590123412345"), QStringLiteral("CODE39-123"), QStringLiteral("12345678"),
                             QStringLiteral("12345-6789"), QStringLiteral("AB123456"), QStringLiteral("9638507")};
    const QString path = benchFolder->filePath(QStringLiteral("barras.pdf"));
    for (auto _ : state) {
        clsPDFCreator pdf;
        pdf.BeginDoc(path);
        for (int i = 0; i < 10000; ++i) {
            if (i % 50 == 0)
                pdf.BeginPage();
            pdf.DrawBarCode(type, codes[type], 20 + float(i % 5) * 110, 20 + float(i / 5 % 10) * 80);
        }
        pdf.EndDoc();
        if (pdf.ErrNumber() != 0)
            state.SkipWithError(qPrintable(pdf.ErrDescription()));
    }
    state.SetItemsProcessed(qint64(state.iterations()) * 10000);
}

// 1,000 pages carrying 10,000 bookmarks at mixed levels and 10,000 links to pages and bookmarks:
// what EndDoc does with them (the outline, the named destinations). Target: under 0.5 s, the time
// growing with the count, not its square; Arg is the count in thousands.
void BM_OutlineAndLinks(benchmark::State &state)
{
    const QString path = benchFolder->filePath(QStringLiteral("contornos.pdf"));
    const int count = int(state.range(0)) * 1000;
    for (auto _ : state) {
        state.PauseTiming();
        auto pdf = std::make_unique<clsPDFCreator>();
        pdf->BeginDoc(path);
        static const qint16 levels[] = {1, -1, -1, 0, 0, 2, -1, 1, 0, 3};
        QString last;
        for (int i = 0; i < count; ++i) {
            if (i % (count / 1000) == 0)
                pdf->BeginPage();
            const QString bookmark = pdf->AddBookmark(QStringLiteral("Capítulo %1").arg(i), levels[i % 10], i % 5, 1, 2, 3, 4);
            if (!bookmark.isEmpty())
                last = bookmark;
            pdf->DrawRect(1, 1, 20, 10);
            pdf->LinkTo(i % 2 ? QStringLiteral("page:%1").arg(i % 1000 + 1) : QStringLiteral("bookmark:") + last);
        }
        state.ResumeTiming();
        pdf->EndDoc();
        state.PauseTiming();
        pdf.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(qint64(state.iterations()) * count);
}

BENCHMARK(BM_NumberToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JustifiedTextBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Barcodes)->DenseRange(0, 5)->ArgName("type")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flate)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})->ArgNames({"level", "input"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zlib)->ArgsProduct({{1, 6, 9}, {0, 1}})->ArgNames({"level", "input"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LZW)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Aes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyntheticDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceListing)->Arg(100)->Arg(300)->Arg(900)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingBesideQt)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedObjectsAndTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceholderResolution)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineAndLinks)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

class BenchReport : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
        {
            ms[run.benchmark_name()] = run.GetAdjustedRealTime();
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end())
                mbPerSecond[run.benchmark_name()] = rate->second.value / 1e6;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ms;
    std::map<std::string, double> mbPerSecond;
};

} // namespace

int main(int argc, char **argv)
{
    // Qt's PDF writer, measured beside the print surface, needs fonts: a GUI application on the
    // offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Linguagens2::CarregaTextos();
    QTemporaryDir folder;
    benchFolder = &folder;

    // The finished listing is never handed to a viewer.
    shell::setDocumentOpener([](const QString &) { return true; });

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
    if (report.ms.count("BM_RepeatedObjectsAndTables")) {
        const double pagesPerSecond = 1000 / (report.ms["BM_RepeatedObjectsAndTables"] / 1000);
        std::printf("%-44s %9.0f pages/s  %s\n", "frames, drawn objects and tables", pagesPerSecond,
                    pagesPerSecond >= 500 ? "ok" : "BELOW 500");
    }
    if (report.ms.count("BM_PlaceholderResolution"))
        std::printf("%-44s %9.1f ms  %s\n", "10,000 placeholders resolved", report.ms["BM_PlaceholderResolution"],
                    report.ms["BM_PlaceholderResolution"] < 100 ? "ok" : "ABOVE 100");
    for (const int pages : {100, 300, 900}) {
        const std::string name = "BM_SurfaceListing/" + std::to_string(pages);
        if (!report.ms.count(name))
            continue;
        std::printf("%3d-page listing through the print surface %9.1f ms %7.3f ms a page %9.0f bytes\n", pages,
                    report.ms[name], report.ms[name] / pages, surfaceBytes[pages]);
    }
    if (report.ms.count("BM_SurfaceListing/100") && report.ms.count("BM_SurfaceListing/900")) {
        // Nine times the pages: a page costs the same whatever came before it.
        const double growth = (report.ms["BM_SurfaceListing/900"] / 900) / (report.ms["BM_SurfaceListing/100"] / 100);
        std::printf("%-44s %9.2f       %s\n", "a page at 900 / a page at 100", growth,
                    growth <= 1.3 ? "linear" : "GROWS");
    }
    if (comparison.oursMs > 0 && comparison.qtMs > 0 && comparison.qtBytes > 0) {
        // Targets: at least 12 times Qt's speed, the file at most 0.65 of Qt's.
        const double sizeRatio = comparison.oursBytes / comparison.qtBytes;
        const double speed = comparison.speed;
        std::printf("\n%d-page listing (medians of %d pairs) %10s %12s\n", comparedPages, comparison.pairs, "surface",
                    "QPdfWriter");
        std::printf("%-30s %12.1f %12.1f ms\n", "time", comparison.oursMs, comparison.qtMs);
        std::printf("%-30s %12.0f %12.0f bytes\n", "file", comparison.oursBytes, comparison.qtBytes);
        std::printf("%-44s %9.3f       %s\n", "its size / QPdfWriter's (target <= 0.65)", sizeRatio,
                    sizeRatio <= 0.65 ? "ok" : "LARGER");
        std::printf("%-44s %9.1f x     %s\n", "QPdfWriter's time / its time (target >= 12)", speed,
                    speed >= 12 ? "ok" : "BELOW 12");
    }
    const double listingMb = listingContent().size() / 1e6;
    for (int input = 0; input < 2; ++input) {
        std::printf("\n%s (%.1f MB)\n", input == 0 ? "listing content of 300 pages" : "two-symbol random data",
                    input == 0 ? listingMb : twoSymbolData().size() / 1e6);
        const auto line = [&](const char *coder, int level) {
            const std::string name = std::string(coder) + "/level:" + std::to_string(level) + "/input:" + std::to_string(input);
            if (report.mbPerSecond.count(name))
                std::printf("  %-6s level %d %9.1f MB/s %10.0f bytes\n", coder, level, report.mbPerSecond[name],
                            encodedSizes[name]);
        };
        for (int level = 0; level <= 5; ++level)
            line("BM_Flate", level);
        for (int level : {1, 6, 9})
            line("BM_Zlib", level);
    }
    const std::string flate2 = "BM_Flate/level:2/input:0";
    const std::string zlib6 = "BM_Zlib/level:6/input:0";
    if (report.mbPerSecond.count(flate2) && encodedSizes[zlib6] > 0) {
        const double ratio = encodedSizes[flate2] / encodedSizes[zlib6];
        std::printf("\n%-44s %9.1f MB/s  %s\n", "Flate level 2 on the listing", report.mbPerSecond[flate2],
                    report.mbPerSecond[flate2] >= 30 ? "ok" : "BELOW 30");
        std::printf("%-44s %9.3f       %s\n", "its size / zlib level 6", ratio, ratio <= 1.15 ? "ok" : "ABOVE 1.15");
    }
    if (report.mbPerSecond.count("BM_LZW"))
        std::printf("%-44s %9.1f MB/s  %s\n", "LZW on the listing", report.mbPerSecond["BM_LZW"],
                    report.mbPerSecond["BM_LZW"] >= 50 ? "ok" : "BELOW 50");
    const std::string outline2 = "BM_OutlineAndLinks/2", outline10 = "BM_OutlineAndLinks/10";
    if (report.ms.count(outline2) && report.ms.count(outline10)) {
        std::printf("%-44s %9.1f ms   %s\n", "EndDoc, 10,000 bookmarks and links", report.ms[outline10],
                    report.ms[outline10] < 500 ? "ok" : "ABOVE 500");
        // Five times the count: a linear time grows about fivefold, a quadratic one 25-fold.
        const double growth = report.ms[outline10] / report.ms[outline2];
        std::printf("%-44s %9.1f      %s\n", "its time / that of 2,000", growth, growth < 10 ? "ok" : "ABOVE 10");
    }
    if (report.mbPerSecond.count("BM_Aes"))
        std::printf("%-44s %9.1f MB/s  %s\n", "AES-256-CBC", report.mbPerSecond["BM_Aes"],
                    report.mbPerSecond["BM_Aes"] >= 100 ? "ok" : "BELOW 100");
    return 0;
}
