// A long printout as the listings draw it: 200 A4 pages of 60 lines, each line a description, a
// unit and three right-aligned amounts over a rule, every fifth line shaded. Recording it and
// drawing it again onto a PDF-format printer must take seconds, not minutes.
#include "platform/print/PreviewSurface.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int benchPaginas = 200;
constexpr int benchLinhasPagina = 60;

// Both benchmarks draw through this one routine, so they measure the same printout: 200 pages of
// 60 lines make 12,000 lines, with 60,000 texts and 12,000 rules.
void benchDesenha(print::PrintSurface &surface)
{
    surface.DocBegin();
    surface.PageOrientation(print::Portrait);
    surface.SetFont(QStringLiteral("Arial"), 81, 0);
    for (int pagina = 1; pagina <= benchPaginas; ++pagina) {
        surface.Page(pagina);
        for (int linha = 0; linha < benchLinhasPagina; ++linha) {
            // Lines are 400 apart: the first is at 1500, the last (linha 59) at 25100, with its
            // rule at 25480.
            const double y = 1500 + linha * 400;
            surface.BackColor(linha % 5 == 4 ? 14737632 : print::White);
            // Set back on each line, because the amounts of the line before left the alignment at
            // right.
            surface.TextAlign(print::AlignLeft);
            surface.TextOut(1300, y, QStringLiteral("%1.%2 Betão armado C25/30 em pilares").arg(pagina).arg(linha));
            surface.TextOut(12000, y, QStringLiteral("m3"));
            surface.TextAlign(print::AlignRight);
            surface.TextOut(15000, y, QStringLiteral("12,50 "));
            surface.TextOut(17500, y, QStringLiteral("1.234,56 "));
            surface.TextOut(19800, y, QStringLiteral("15.432,00 "));
            surface.MoveTo(1300, y + 380);
            surface.LineTo(19800, y + 380);
        }
    }
}

void BM_RecordPrintout(benchmark::State &state)
{
    // A new surface for each iteration, so that every recording starts empty.
    for (auto _ : state) {
        print::PreviewSurface surface;
        benchDesenha(surface);
        benchmark::DoNotOptimize(surface.document().pages.size());
    }
}
BENCHMARK(BM_RecordPrintout)->Unit(benchmark::kMillisecond);

void BM_ReplayPrintoutIntoPdf(benchmark::State &state)
{
    // Recorded once, outside the timed loop, so that only the replay and the printer's own set-up
    // and closing are measured.
    print::PreviewSurface surface;
    benchDesenha(surface);
    QTemporaryDir pasta;
    for (auto _ : state) {
        QPrinter job(QPrinter::HighResolution);
        job.setOutputFormat(QPrinter::PdfFormat);
        job.setOutputFileName(pasta.filePath(QStringLiteral("listagem.pdf")));
        if (!print::printDocument(surface.document(), job))
            state.SkipWithError("the PDF could not be written");
    }
}
BENCHMARK(BM_ReplayPrintoutIntoPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform when constructed; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so anything left over ends the run before a
    // benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
