// The listings on large budgets: the resource listing of 5,000 resources, the unit-price list and
// the quantity map of 5,000 articles whose descriptions take three lines, and the itemised
// article listing of 1,000 articles read from a real file, and one measurement report and its
// balance map of 5,000 lines (also on the preview's surface). Each reports its time, the text
// measurements it asked of the surface and its pages. --pasta DIR keeps the generated budgets
// there between runs.

#include "GeradorOrcamento.h"

#include "budget/list/frmArtigos.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrintSurface.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/print/PrintTargets.h"
#include "printing/autos/ImprimirAutos.h"
#include "printing/budget/ImprimirArtigos.h"
#include "printing/budget/ImprimirMed.h"
#include "printing/listings/Listagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Times the printed listings without a printer or a user. benchAbre generates or reuses a budget
// and opens it as the global DbOrcamento; the benchmarks then fill an editor's grid, real or
// imitated, and benchImprime prints it repeatedly on a surface that only counts. The measurement
// reports can also go to the real preview surface. The main function prepares what they depend on:
// the folder, the application, the dialog host, the texts and the currency.
QString benchListagensPasta;

// Every question is answered Yes, every modal window left at once.
class BenchListagensDialogos final : public ui::DialogHost
{
public:
    ui::MsgAnswer message(const QString &, const QString &, ui::MsgButtons buttons, ui::MsgIcon, ui::MsgDefault) override
    {
        // Yes is taken when the question offers it, otherwise the first answer offered, and Ok if
        // there is none. A question with only Ok and Cancel therefore never gets a Yes it did not
        // offer.
        const QList<ui::MsgAnswer> botoes = ui::msgButtonAnswers(buttons);
        return botoes.contains(ui::MsgAnswer::Yes) ? ui::MsgAnswer::Yes : botoes.value(0, ui::MsgAnswer::Ok);
    }
    // An empty optional is returned from this and the pickers below, so nothing waits for a user
    // during the run.
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> openFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QStringList> openFiles(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> saveFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> pickFolder(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QFont> font(const QFont &, const QString &) override { return std::nullopt; }
    std::optional<QColor> colour(const QColor &, const QString &) override { return std::nullopt; }
    int runModal(QWidget &) override { return 0; }
};

// A surface that draws nothing and counts: fixed metrics, as a printer font would give them.
class SuperficieContada final : public print::PrintSurface
{
public:
    // Read by benchImprime after its loop.
    long medicoes = 0;
    long paginas = 0;

    // Starting a document clears both counts, so after several iterations they describe the last
    // printout and not the sum.
    void DocBegin() override { medicoes = paginas = 0; }
    void WindowOwner(QWidget *) override {}
    void WindowTitle(const QString &) override {}
    void PageOrientation(long) override {}
    void TextAlign(long) override {}
    void SetFont(const QString &, double, long, long = 0) override {}
    long Page() const override { return paginas; }
    // Keeps the highest page number reached: going to page 3 and then back to page 1 still leaves
    // 3 pages.
    void Page(long number) override { paginas = std::max(paginas, number); }
    // The proportions of an A4 page, 210 by 297 mm, at 100 units to the millimetre.
    double PageWidth() const override { return 21000; }
    double PageHeight() const override { return 29700; }
    void GetTextExtent(const QString &text, long &width, long &height) override
    {
        ++medicoes;
        // The width depends only on the number of characters, whatever font was set: 10 characters
        // take 900 units. Line breaks therefore come out the same on any machine.
        width = 90 * text.size();
        height = 350;
    }
    // The drawing calls do nothing, so the time is that of laying out the listing and not of
    // painting it.
    void TextOut(double, double, const QString &) override {}
    void TextOutFitted(double, double, const QString &, double) override {}
    void BackColor(long) override {}
    void ForeColor(long) override {}
    void MoveTo(double, double) override {}
    void LineTo(double, double) override {}
    void SetPen(long, double, long) override {}
    void SetBrush(long, long) override {}
    void rectangle(double, double, double, double) override {}
    void Ellipse(double, double, double, double) override {}
    void FillSolidRect(double, double, double, double, long) override {}
    // The reference arguments here and in GetImageDetails are left as the caller set them.
    void LoadImage(const QString &, long &) override {}
    void PlaceImage(long, double, double, double, double, long) override {}
    void GetImageDetails(long, long &, long &, long &) override {}
    void DoPrintPreview() override {}
    void DoPrintDirect() override {}
    void DoPrint() override {}
};

// An editor's grid as the listings read it.
class EditorBench final : public ChildWindow
{
public:
    EditorBench(const QString &nome, int colunas) : ChildWindow(nome)
    {
        // The grid is a child of the window, which deletes it, and carries an object name so that
        // it can be found by that name.
        MSFG = new ui::FlexGrid(this);
        MSFG->setObjectName(QStringLiteral("MSFG"));
        MSFG->setCols(colunas);
        // A single row to begin with; the code that fills the grid sets or extends the count.
        MSFG->setRows(1);
    }
    ui::FlexGrid *MSFG = nullptr;
};

const QString benchDescricao = QStringLiteral(
    "Fornecimento e assentamento de tubagem em PVC rígido para esgotos domésticos, incluindo acessórios, "
    "abertura e tapamento de roços, ligações às caixas de visita e todos os trabalhos necessários ao seu "
    "perfeito funcionamento, ensaios incluídos");

QString benchCaminho(int artigos, const char *extensao)
{
    // For 5000 and "bvx" this gives Listagens-5000.bvx in the chosen folder; the price database
    // has the same name with its own extension.
    return QDir(benchListagensPasta).filePath(QStringLiteral("Listagens-%1.%2").arg(artigos).arg(QLatin1String(extensao)));
}

void benchAbre(int artigos, int recursos)
{
    const QString orcamento = benchCaminho(artigos, "bvx");
    // An existing budget is used as it stands. In a folder kept with --pasta, a change to the
    // generator shows only after the old files are removed.
    if (!QFileInfo::exists(orcamento)) {
        GeradorOrcamento::Dimensoes d;
        d.artigos = artigos;
        d.actividades = 500;
        d.recursos = recursos;
        GeradorOrcamento::Gera(orcamento, benchCaminho(artigos, "bdd"), d);
    }
    // The connection is global and may still be open on the previous benchmark's budget.
    if (DbOrcamento.isOpen())
        DbOrcamento.close();
    // The path and the connection are changed together, so that both name the same budget.
    CaminhoOrcamento = orcamento;
    DbOrcamento = db::Database::open(orcamento);
}

// Runs one printout of the editor's grid per iteration and reports the last one's figures.
template <class Imprime>
void benchImprime(benchmark::State &state, QObject *origem, Imprime imprime)
{
    // One surface serves all the iterations; only its counts are taken after the loop.
    SuperficieContada s;
    for (auto _ : state) {
        // Each printout gets a fresh context, so nothing it changes there reaches the next.
        RegistoRelatorios::ContextoImpressao c;
        c.origem = origem;
        c.superficie = &s;
        c.tamanhoLetra = 8;
        imprime(c);
    }
    state.counters["GetTextExtent"] = double(s.medicoes);
    state.counters["paginas"] = double(s.paginas);
}

void BM_RecursosCincoMil(benchmark::State &state)
{
    benchAbre(1000, 5000);
    EditorBench recursos(QStringLiteral("frmRecursos"), 8);
    // The left join keeps resources that have no group, and the order puts those of one group
    // together.
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral(
        "SELECT r.Nome AS Nome, r.Unidade AS Unidade, r.PrecoUnitario AS Preco, g.Nome AS Grupo "
        "FROM Recursos r LEFT JOIN Grupos g ON g.ID = r.Grupo ORDER BY r.Grupo, r.Nome"));
    for (; !rs.eof(); rs.moveNext()) {
        // The row count before growing is the index of the new row: with only the heading there,
        // the first resource goes to row 1.
        const int r = recursos.MSFG->Rows();
        recursos.MSFG->setRows(r + 1);
        recursos.MSFG->setTextMatrix(r, 1, rs.value(QStringLiteral("Grupo")).toText());
        recursos.MSFG->setTextMatrix(r, 2, rs.value(QStringLiteral("Nome")).toText());
        recursos.MSFG->setTextMatrix(r, 3, rs.value(QStringLiteral("Unidade")).toText());
        // Columns 4 to 7 take fixed texts, already formatted, so their widths are the same on each
        // row.
        recursos.MSFG->setTextMatrix(r, 4, QStringLiteral("12,5"));
        recursos.MSFG->setTextMatrix(r, 5, QStringLiteral("1.234,56"));
        recursos.MSFG->setTextMatrix(r, 6, QStringLiteral("15.432,00"));
        recursos.MSFG->setTextMatrix(r, 7, QStringLiteral("01-02-2024"));
    }
    // The grid is filled before this call, so reading the resources is not part of the time.
    benchImprime(state, &recursos, [](RegistoRelatorios::ContextoImpressao &c) { Listagens::ImprimirRecursos(c); });
}

// The article list as the budget opens it, its descriptions made three lines long.
std::unique_ptr<frmArtigos> benchArtigos(bool descricoesLongas)
{
    auto w = std::make_unique<frmArtigos>();
    // The window is shown and its pending events handled before the descriptions are replaced, so
    // that the rows to be changed are there.
    w->show();
    QCoreApplication::processEvents();
    if (descricoesLongas)
        for (int r = 1; r < w->MSFG->Rows(); ++r)
            w->MSFG->setTextMatrix(r, frmArtigos::ColDescricao, benchDescricao);
    return w;
}

void BM_ListaPrecosCincoMil(benchmark::State &state)
{
    benchAbre(5000, 1000);
    auto artigos = benchArtigos(true);
    benchImprime(state, artigos.get(), [](RegistoRelatorios::ContextoImpressao &c) { ImprimirArtigos::Imprimir(c, {}); });
}

void BM_MapaQuantidadesCincoMil(benchmark::State &state)
{
    benchAbre(5000, 1000);
    auto artigos = benchArtigos(true);
    // Eleven columns, because the highest one copied below is 10. The cells keep the column
    // numbers they have in the article list.
    EditorBench mapa(QStringLiteral("frmQuantidades"), 11);
    mapa.MSFG->setRows(artigos->MSFG->Rows());
    for (int r = 1; r < artigos->MSFG->Rows(); ++r)
        for (int c : {2, 3, 4, 5, 9, 10})
            mapa.MSFG->setTextMatrix(r, c, artigos->MSFG->TextMatrix(r, c));
    benchImprime(state, &mapa, [](RegistoRelatorios::ContextoImpressao &c) { ImprimirMed::Imprimir(c); });
}

void BM_ArtigosDescriminadosMil(benchmark::State &state)
{
    benchAbre(1000, 1000);
    auto artigos = benchArtigos(false);
    // The descriptions stay as generated here, since this listing is measured on the data of the
    // file.
    benchImprime(state, artigos.get(), [](RegistoRelatorios::ContextoImpressao &c) { Listagens::ImprimirArtigosDescriminados(c); });
}

// A measurement report of 5,000 lines whose descriptions take three lines, in 50 chapters, every
// line measured in the report shown.
std::unique_ptr<EditorBench> benchAutos()
{
    auto autos = std::make_unique<EditorBench>(QStringLiteral("frmAutos2"), 20);
    // Totals handed over as Qt properties, which can be read by name from a plain window without
    // knowing its class.
    autos->setProperty("AutoMostrado", 2);
    autos->setProperty("PrecoTotal", 1.0e7);
    autos->setProperty("PrecoAuto", 2.5e6);
    autos->setProperty("SaldoEsteAuto", 5.0e6);
    // Two rows at the top, then 50 chapters of one title and 100 lines: 50 x 101 = 5050. Filling
    // starts at row 2 and ends at 5051, the last row.
    autos->MSFG->setRows(2 + 5050);
    int r = 2;
    for (int c = 0; c < 50; ++c) {
        autos->MSFG->setTextMatrix(r, 2, QString::number(c + 1));
        autos->MSFG->setTextMatrix(r, 3, QStringLiteral("Capítulo %1").arg(c + 1));
        // Column 9 is True on a chapter row and False on a line; column 10 is 0 on the first and 1
        // on the second.
        autos->MSFG->setTextMatrix(r, 9, QStringLiteral("True"));
        // The row advances only after the chapter's last cell. The second chapter starts at row
        // 103 and its lines take 104 to 203.
        autos->MSFG->setTextMatrix(r++, 10, QStringLiteral("0"));
        for (int k = 0; k < 100; ++k, ++r) {
            // Pairs of column number and text. The amounts agree with each other: 1.234,56 in
            // column 7 times 2,5 in column 13 is the 3.086,40 of column 14.
            const QString valores[][2] = {{QStringLiteral("2"), QStringLiteral("»%1.%2").arg(c + 1).arg(k + 1)},
                                          {QStringLiteral("3"), benchDescricao},
                                          {QStringLiteral("4"), QStringLiteral("m2")},
                                          {QStringLiteral("5"), QStringLiteral("12,5")},
                                          {QStringLiteral("7"), QStringLiteral("1.234,56")},
                                          {QStringLiteral("9"), QStringLiteral("False")},
                                          {QStringLiteral("10"), QStringLiteral("1")},
                                          {QStringLiteral("13"), QStringLiteral("2,5")},
                                          {QStringLiteral("14"), QStringLiteral("3.086,40")},
                                          {QStringLiteral("15"), QStringLiteral("7,5")}};
            for (const auto &v : valores)
                autos->MSFG->setTextMatrix(r, v[0].toInt(), v[1]);
        }
    }
    return autos;
}

void benchImprimeAutos(benchmark::State &state, bool mapa, bool previsao)
{
    auto autos = benchAutos();
    QWidget dialogo;
    // The option box is what separates the two printouts: checked for the balance map, unchecked
    // for the report. The dialog is never shown; it only carries the box and owns it.
    auto *saldo = new QCheckBox(&dialogo);
    saldo->setObjectName(QStringLiteral("Check3"));
    saldo->setChecked(mapa);
    if (!previsao) {
        // benchImprime does not set the dialog, so the lambda adds it before printing. The
        // captured dialog outlives the call.
        benchImprime(state, autos.get(), [&dialogo](RegistoRelatorios::ContextoImpressao &c) {
            c.dialogo = &dialogo;
            ImprimirAutos::Imprimir(c, false);
        });
        return;
    }
    for (auto _ : state) {
        // A new preview surface for each pass, so making and destroying it is part of the time.
        std::unique_ptr<print::PrintSurface> s = print::createTarget(print::TargetPreview);
        RegistoRelatorios::ContextoImpressao c;
        c.dialogo = &dialogo;
        c.origem = autos.get();
        c.superficie = s.get();
        ImprimirAutos::Imprimir(c, false);
        // Taken inside the loop because the surface ends with the iteration; the last value is the
        // one reported. Text measurements are not counted on this surface.
        state.counters["paginas"] = double(s->Page());
    }
}

// The first flag asks for the balance map, the second for the preview surface.
void BM_AutoCincoMil(benchmark::State &state) { benchImprimeAutos(state, false, false); }
void BM_MapaSaldoCincoMil(benchmark::State &state) { benchImprimeAutos(state, true, false); }
void BM_AutoCincoMilPrevisao(benchmark::State &state) { benchImprimeAutos(state, false, true); }
void BM_MapaSaldoCincoMilPrevisao(benchmark::State &state) { benchImprimeAutos(state, true, true); }

// Fixed counts keep these long printouts from being repeated at the library's choice; the preview
// ones run once.
BENCHMARK(BM_AutoCincoMil)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MapaSaldoCincoMil)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AutoCincoMilPrevisao)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MapaSaldoCincoMilPrevisao)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RecursosCincoMil)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListaPrecosCincoMil)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MapaQuantidadesCincoMil)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArtigosDescriminadosMil)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Replaces the library's own main, because the listings need an application object, a dialog host
// and loaded texts before the first benchmark runs.
int main(int argc, char **argv)
{
    // Collects the arguments other than --pasta and its folder, starting with the program name, so
    // that the benchmark library does not see an option it does not know.
    std::vector<char *> restantes{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // The option is taken only when a value follows it; as the last argument it is passed on
        // like any other.
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--pasta") && i + 1 < argc)
            benchListagensPasta = QString::fromLocal8Bit(argv[++i]);
        else
            restantes.push_back(argv[i]);
    }
    // QApplication keeps referring to argc and argv, so the vector has to outlive it; being
    // declared earlier, it does.
    argc = int(restantes.size());
    argv = restantes.data();
    // Removed with its content when main returns. With --pasta it stays unused and the named
    // folder is kept.
    QTemporaryDir temporaria;
    if (benchListagensPasta.isEmpty())
        benchListagensPasta = temporaria.path();
    // Set before the application is built, since Qt chooses its platform there; a value already in
    // the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Installed before any window is made, so that no question can stop the run.
    ui::setDialogHost(std::make_unique<BenchListagensDialogos>());
    Linguagens2::CarregaTextos();
    // The currency is fixed here to euros with two decimals and no benchmark changes it.
    TipoMoeda = QStringLiteral("1");
    DivisorMoeda = EscudosPorEuro;
    DecimaisMoeda = 2;
    SimboloMoeda = QStringLiteral(" €");
    std::printf("Figures: time, GetTextExtent calls and pages of each printout.\n");
    // Called with the filtered arguments, from which the library takes its own options.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed while the temporary folder still exists, so that its file is free when the folder is
    // removed.
    DbOrcamento.close();
    // The dialog host is released while the application is still alive.
    ui::setDialogHost(nullptr);
    return 0;
}
