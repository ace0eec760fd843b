// The light PDF writer against its targets: 500 pages of 60 texts and 40 lines each at 500 pages
// a second or more, a peak heap that stays flat from 100 to 500 pages (only the open page is
// held), and no slower than Qt's own PDF writer drawing the same texts and lines.

#include "common/Linguagens2.h"
#include "pdf/light/tnbPDF.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Draws the same texts and lines through the light writer and through Qt's, and prints speed and
// heap growth beside their targets. The light writer is timed while the heap is sampled once a
// page, at 100 and at 500 pages, so that the two peaks show whether memory grows with the
// document. Qt's writer is only timed. The verdicts are printed, and the exit code is 0 whatever
// they say.
std::size_t heapInUse()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    // Without glibc both readings are 0, so the growth prints as 0 kB and says nothing about
    // memory.
    return 0;
#endif
}

struct Figures
{
    double ms = 0;
    double peakHeapKb = 0;
};

Figures lightWriter(const QString &fonts, const QString &path, int pages)
{
    const std::size_t before = heapInUse();
    // Starts at the first reading and can only rise, so the unsigned subtraction at the end never
    // wraps.
    std::size_t peak = before;
    QElapsedTimer timer;
    timer.start();
    {
        // The block puts the writer's destruction inside the measured time.
        tnbPDF pdf;
        pdf.PDFLoadAfm(fonts);
        pdf.PDFFileName(path);
        pdf.DocBegin();
        for (int page = 1; page <= pages; ++page) {
            // The first page gets no call of its own after DocBegin. From page 2 on, the previous
            // page is ended before a new one starts, and PDFEndDoc follows the last.
            if (page > 1) {
                pdf.PDFEndPage();
                pdf.PDFNewPage();
            }
            for (int i = 0; i < 60; ++i) {
                // Three columns and twenty rows: text 59 lands at x = 400, y = 762.
                double x = 40 + (i % 3) * 180, y = 40 + (i / 3) * 38;
                pdf.PDFTextOut(QStringLiteral("Betão C25/30 armado, %1 m³ à razão de 12,50 €").arg(i), x, y);
            }
            for (int i = 0; i < 40; ++i)
                pdf.PDFDrawLine(30, 30 + i * 19.5, 560, 30 + i * 19.5);
            // Sampled while the page is fully drawn and still open, when its content is at its
            // largest.
            peak = std::max(peak, heapInUse());
        }
        if (!pdf.PDFEndDoc())
            std::fprintf(stderr, "the light writer failed\n");
    }
    return {double(timer.nsecsElapsed()) / 1e6, double(peak - before) / 1024};
}

double qtWriter(const QString &path, int pages)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    // At 72 dots an inch one unit is one point, so the coordinates of the light writer serve here
    // unchanged.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Helvetica"), 10));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        for (int i = 0; i < 60; ++i)
            painter.drawText(QPointF(40 + (i % 3) * 180, 40 + (i / 3) * 38),
                             QStringLiteral("Betão C25/30 armado, %1 m³ à razão de 12,50 €").arg(i));
        for (int i = 0; i < 40; ++i)
            painter.drawLine(QPointF(30, 30 + i * 19.5), QPointF(560, 30 + i * 19.5));
    }
    // Ending the painter completes the PDF, so it has to come before the clock is read.
    painter.end();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Linguagens2::CarregaTextos();
    const QString fonts = QStringLiteral(BREVANTIX_AFM_PARENT);
    QTemporaryDir dir;

    // A warm-up whose figures are dropped, so that first-use costs do not weigh on the 100-page
    // run.
    lightWriter(fonts, dir.filePath(QStringLiteral("warm.pdf")), 20);
    const Figures hundred = lightWriter(fonts, dir.filePath(QStringLiteral("100.pdf")), 100);
    const Figures five = lightWriter(fonts, dir.filePath(QStringLiteral("500.pdf")), 500);
    const double qt = qtWriter(dir.filePath(QStringLiteral("qt.pdf")), 500);

    // 800 ms for the 500 pages would give 625 pages a second; the target is met at 1,000 ms or
    // less.
    const double pagesPerSecond = 500 / (five.ms / 1000);
    std::printf("%-44s %9.1f ms\n", "light writer, 500 pages", five.ms);
    std::printf("%-44s %9.0f       %s\n", "pages a second", pagesPerSecond, pagesPerSecond >= 500 ? "ok" : "BELOW 500");
    std::printf("%-44s %9.0f kB\n", "peak heap growth, 100 pages", hundred.peakHeapKb);
    // The fixed 64 kB keeps a small base from failing on noise: after 100 kB at 100 pages, up to
    // 214 kB still counts as flat.
    std::printf("%-44s %9.0f kB    %s\n", "peak heap growth, 500 pages", five.peakHeapKb,
                five.peakHeapKb <= hundred.peakHeapKb * 1.5 + 64 ? "flat" : "GROWS");
    std::printf("%-44s %9.1f ms    %s\n", "Qt's PDF writer, same 500 pages", qt, five.ms <= qt ? "ok" : "SLOWER");
    return 0;
}
