// The grid with the largest lists the windows show: 20,000 rows of 34 columns. Filling it and
// scrolling through it must feel immediate.
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int benchLinhas = 20000;
constexpr int benchColunas = 34;

// The cell texts, made once, so that the benchmarks measure the grid and not number formatting.
const std::vector<QString> &benchTextos()
{
    static const std::vector<QString> textos = [] {
        std::vector<QString> t;
        t.reserve(std::size_t(benchLinhas) * benchColunas);
        for (int r = 0; r < benchLinhas; ++r)
            for (int c = 0; c < benchColunas; ++c)
                t.push_back(c == 1 ? QStringLiteral("Artigo %1 - betão armado C25/30 em pilares").arg(r)
                                   : QString::number(r * 1.25 + c, 'f', 2));
        return t;
    }();
    return textos;
}

void benchEnche(ui::FlexGrid &grelha)
{
    const std::vector<QString> &textos = benchTextos();
    grelha.setRedraw(false);
    grelha.setCols(benchColunas);
    grelha.setRows(benchLinhas + 1);
    for (int r = 0; r < benchLinhas; ++r)
        for (int c = 0; c < benchColunas; ++c)
            grelha.setTextMatrix(r + 1, c, textos[std::size_t(r) * benchColunas + c]);
    grelha.setRedraw(true);
}

// A loader's usual way: TextMatrix cell by cell with Redraw off.
void BM_FillTextMatrix(benchmark::State &state)
{
    benchTextos();
    for (auto _ : state) {
        ui::FlexGrid grelha;
        benchEnche(grelha);
        benchmark::DoNotOptimize(grelha.Rows());
    }
    state.SetItemsProcessed(state.iterations() * benchLinhas * benchColunas);
}
BENCHMARK(BM_FillTextMatrix)->Unit(benchmark::kMillisecond);

// The other way: one AddItem per row.
void BM_FillAddItem(benchmark::State &state)
{
    const std::vector<QString> &textos = benchTextos();
    std::vector<QString> linhas;
    linhas.reserve(benchLinhas);
    for (int r = 0; r < benchLinhas; ++r) {
        QStringList partes;
        for (int c = 0; c < benchColunas; ++c)
            partes << textos[std::size_t(r) * benchColunas + c];
        linhas.push_back(partes.join(QLatin1Char('\t')));
    }
    for (auto _ : state) {
        ui::FlexGrid grelha;
        grelha.setCols(benchColunas);
        grelha.setRows(1);
        for (const QString &linha : linhas)
            grelha.AddItem(linha);
        benchmark::DoNotOptimize(grelha.Rows());
    }
    state.SetItemsProcessed(state.iterations() * benchLinhas);
}
BENCHMARK(BM_FillAddItem)->Unit(benchmark::kMillisecond);

// One scroll step of a full window and the repaint it causes, with rows formatted as a budget
// list formats its chapters.
void BM_ScrollAndPaint(benchmark::State &state)
{
    ui::FlexGrid grelha;
    grelha.resize(1600, 900);
    benchEnche(grelha);
    for (int r = 1; r < grelha.Rows(); r += 7) {
        grelha.setRow(r);
        grelha.setCol(1);
        grelha.setCellBackColor(0xEBEBEB);
        grelha.setCellFontBold(true);
    }
    grelha.show();
    QCoreApplication::processEvents();
    QImage imagem(grelha.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int topo = 1;
    for (auto _ : state) {
        topo = topo + 3 >= grelha.Rows() ? 1 : topo + 3;
        grelha.setTopRow(topo);
        QPainter pintor(&imagem);
        grelha.viewport()->render(&pintor);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollAndPaint)->Unit(benchmark::kMillisecond);

// Placing a row among twenty thousand after a row's height changed (the frame reads positions
// after every edit).
void BM_RowPosAfterHeightChange(benchmark::State &state)
{
    ui::FlexGrid grelha;
    benchEnche(grelha);
    grelha.setTopRow(10000);
    int linha = 1;
    for (auto _ : state) {
        linha = linha % benchLinhas + 1;
        grelha.setRowHeight(linha, 240 + linha % 3 * 15);
        benchmark::DoNotOptimize(grelha.RowPos(10010));
    }
}
BENCHMARK(BM_RowPosAfterHeightChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
