// The measurement-report editor on a large table: a generated budget of 5,000 articles whose
// report table holds 20 reports. Opening the editor as a user sees it (the grid filled, its
// totals, the first layout), the fitting of the rows' heights to the descriptions alone (the
// opening's figure less this one is the opening without it), one quantity commit and an insert at
// the top of the table; then the editor's companions: the summary by chapter (and two resizes of
// it), the import of a measurement file of 10 reports and the export of the report to a workbook;
// and the measurement file's summary, choice of articles to print and export.
// --pasta DIR keeps the generated budget there between runs.

#include "GeradorOrcamento.h"

#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "reports/TabelaAutos.h"
#include "budget/quantities/FicheiroAutos.h"
#include "reports/GrelhaAutos.h"
#include "reports/frmAutos.h"
#include "reports/frmAutos2.h"
#include "reports/SelecaoAutos.h"
#include "reports/frmResumoAutos.h"
#include "reports/frmResumoAutos2.h"
#include "reports/frmSeleccionarAutos.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kArtigos = 5000;
constexpr int kAutos = 20;
constexpr int kAutosFicheiro = 10;

QString benchAutosPasta;
// What the file questions answer: the measurement file to import, the workbook to export to.
QString benchAutosAbrir, benchAutosGravar;

QString benchAutosOrcamento()
{
    return QDir(benchAutosPasta).filePath(QStringLiteral("Autos-%1.bvx").arg(kArtigos));
}

// Every question is answered Yes: the benchmarks change older reports.
class BenchAutosDialogos final : public ui::DialogHost
{
public:
    ui::MsgAnswer message(const QString &, const QString &, ui::MsgButtons buttons, ui::MsgIcon, ui::MsgDefault) override
    {
        const QList<ui::MsgAnswer> botoes = ui::msgButtonAnswers(buttons);
        return botoes.contains(ui::MsgAnswer::Yes) ? ui::MsgAnswer::Yes : botoes.value(0, ui::MsgAnswer::Ok);
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> openFile(const QString &, const QString &, const QString &) override
    {
        return benchAutosAbrir.isEmpty() ? std::nullopt : std::optional<QString>(benchAutosAbrir);
    }
    std::optional<QStringList> openFiles(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> saveFile(const QString &, const QString &, const QString &) override
    {
        return benchAutosGravar.isEmpty() ? std::nullopt : std::optional<QString>(benchAutosGravar);
    }
    std::optional<QString> pickFolder(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QFont> font(const QFont &, const QString &) override { return std::nullopt; }
    std::optional<QColor> colour(const QColor &, const QString &) override { return std::nullopt; }
    int runModal(QWidget &) override { return 0; }
};

// The budget with its report table of 20 reports, made once.
void benchAutosPrepara()
{
    const QString caminho = benchAutosOrcamento();
    if (!QFileInfo::exists(caminho)) {
        GeradorOrcamento::Dimensoes d;
        d.artigos = kArtigos;
        d.actividades = 500;
        d.recursos = 1000;
        GeradorOrcamento::Gera(caminho, QDir(benchAutosPasta).filePath(QStringLiteral("Autos-%1.bdd").arg(kArtigos)), d);
        db::Database o = db::Database::open(caminho);
        TabelaAutos::CriaEPreenche(o, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(o));
        db::Transaction t(o);
        TabelaAutos::AcrescentaAutos(o, QStringLiteral("Autos0"), kAutos);
        for (int n = 1; n <= kAutos; ++n)
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("UPDATE Autos0 SET %1 = Quantidade / 40 WHERE ID % 3 <> 0").arg(TabelaAutos::CampoAuto(n)));
        t.commit();
    }
    DbOrcamento = db::Database::open(caminho);
    const QString ficheiro = QDir(benchAutosPasta).filePath(QStringLiteral("Autos-%1.aut").arg(kArtigos));
    if (!QFileInfo::exists(ficheiro)) {
        CaminhoAutos = ficheiro;
        BasesDeDados::AdicionarDadosOrcamento();
        db::Database f = db::Database::open(ficheiro);
        db::Transaction t(f);
        for (int n = 1; n <= kAutosFicheiro; ++n)
            f.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("UPDATE Artigos SET %1 = Quantidade / 20 WHERE ID % 3 <> 0").arg(TabelaAutos::CampoAuto(n)));
        t.commit();
    }
    CaminhoAutos = ficheiro;
}

std::unique_ptr<frmAutos> benchAutosAbreFicheiro()
{
    // The budget's report editor keeps its table name in the same global, so the file is named again.
    CaminhoAutos = QDir(benchAutosPasta).filePath(QStringLiteral("Autos-%1.aut").arg(kArtigos));
    auto w = std::make_unique<frmAutos>();
    w->resize(1600, 900);
    w->show();
    return w;
}

void BM_AbreFicheiroAutos(benchmark::State &state)
{
    for (auto _ : state) {
        auto w = benchAutosAbreFicheiro();
        benchmark::DoNotOptimize(w->precoTotal());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void BM_RedimensionaFicheiroAutos(benchmark::State &state)
{
    auto w = benchAutosAbreFicheiro();
    for (auto _ : state) {
        for (int vez = 0; vez < 20; ++vez)
            w->resize(vez % 2 ? 1600 : 1200, 900);
    }
}

// A commit's target is wall time, the write to the file included: the figure is printed beside it.
constexpr double kAlvoGravacaoMs = 5;

template<class Janela>
void benchAutosGrava(benchmark::State &state, Janela &w, int coluna)
{
    const int linha = w.MSFG->Rows() / 2;
    int i = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (auto _ : state) {
        w.TXT->setText(QString::number(++i % 7 + 1));
        w.registar(linha, coluna);
    }
    state.counters["parede_ms"] = benchmark::Counter(double(relogio.nsecsElapsed()) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["alvo_ms"] = kAlvoGravacaoMs;
}

void BM_GravaQuantidadeFicheiro(benchmark::State &state)
{
    auto w = benchAutosAbreFicheiro();
    benchAutosGrava(state, *w, GrelhaAutos::ColAuto);
}

void BM_InsereNoTopoFicheiro(benchmark::State &state)
{
    auto w = benchAutosAbreFicheiro();
    for (auto _ : state) {
        w->MSFG->select(GrelhaAutos::PrimeiraLinha, GrelhaAutos::ColDescricao, GrelhaAutos::PrimeiraLinha,
                        GrelhaAutos::ColDescricao);
        w->InserirArtigo_Click();
    }
}

std::unique_ptr<frmAutos2> benchAutosAbre()
{
    auto w = std::make_unique<frmAutos2>();
    w->resize(1600, 900);
    w->show();
    return w;
}

void BM_AbreAutos(benchmark::State &state)
{
    for (auto _ : state) {
        auto w = benchAutosAbre();
        benchmark::DoNotOptimize(w->precoTotal());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void BM_AlturasLinhas(benchmark::State &state)
{
    auto w = benchAutosAbre();
    for (auto _ : state) {
        FuncoesPublicas::AlturasTexto novas; // measured afresh each time, as a first opening does
        FuncoesPublicas::AjustaAlturaLinhas(*w->MSFG, frmAutos2::ColDescricao, *w->Label, &novas);
    }
}

void BM_GravaQuantidade(benchmark::State &state)
{
    auto w = benchAutosAbre();
    benchAutosGrava(state, *w, frmAutos2::ColAuto);
}

void BM_InsereNoTopo(benchmark::State &state)
{
    auto w = benchAutosAbre();
    for (auto _ : state) {
        w->MSFG->select(frmAutos2::PrimeiraLinha, frmAutos2::ColDescricao, frmAutos2::PrimeiraLinha,
                        frmAutos2::ColDescricao);
        w->InserirArtigo_Click();
    }
}

// The summary of an editor as it opens it, and two resizes of the open summary.
template <typename Resumo, typename Editor>
void benchAutosResumo(benchmark::State &state, Editor &w)
{
    for (auto _ : state) {
        Resumo resumo;
        resumo.editor = &w;
        resumo.resize(1200, 800);
        resumo.show();
        benchmark::DoNotOptimize(resumo.precoTotal());
        state.PauseTiming();
        resumo.close();
        state.ResumeTiming();
    }
}

template <typename Resumo, typename Editor>
void benchAutosRedimensionaResumo(benchmark::State &state, Editor &w)
{
    Resumo resumo;
    resumo.editor = &w;
    resumo.resize(1200, 800);
    resumo.show();
    for (auto _ : state) {
        resumo.resize(1250, 800);
        resumo.resize(1200, 800);
    }
}

void BM_ResumoAutos(benchmark::State &state)
{
    auto w = benchAutosAbre();
    benchAutosResumo<frmResumoAutos2>(state, *w);
}

void BM_RedimensionaResumo(benchmark::State &state)
{
    auto w = benchAutosAbre();
    benchAutosRedimensionaResumo<frmResumoAutos2>(state, *w);
}

void BM_ImportaFicheiroAutos(benchmark::State &state)
{
    auto w = benchAutosAbre();
    // A report with nothing measured yet takes the import.
    w->HScroll1->setValue(w->HScroll1->maximum());
    // A measurement file of as many lines as the table holds now (the inserts above add some), with
    // 10 reports.
    benchAutosAbrir = QDir(benchAutosPasta).filePath(QStringLiteral("Importar-%1.aut").arg(kArtigos));
    QFile::remove(benchAutosAbrir);
    BasesDeDados::CriarFicheiroAutos(benchAutosAbrir);
    {
        const qint64 linhas = DbOrcamento.scalar(QStringLiteral("SELECT count(*) FROM Autos0")).toLong();
        db::Database f = db::Database::open(benchAutosAbrir);
        db::Transaction t(f);
        QString campos, valores;
        for (int n = 1; n <= kAutosFicheiro; ++n) {
            campos += QStringLiteral(", ") + TabelaAutos::CampoAuto(n);
            valores += QStringLiteral(", ?");
        }
        for (qint64 i = 1; i <= linhas; ++i) {
            db::Params p{i, QStringLiteral("A%1").arg(i)};
            for (int n = 1; n <= kAutosFicheiro; ++n)
                p.push_back(double(n));
            f.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Artigos (Ordem, Art%1) VALUES (?, ?%2)").arg(campos, valores), p);
        }
        t.commit();
    }
    for (auto _ : state)
        w->mnuImportar_Click();
    benchAutosAbrir.clear();
    if (DbOrcamento.scalar(QStringLiteral("SELECT count(*) FROM Autos0 WHERE Auto10 = 10")).toLong() == 0)
        state.SkipWithError("the import changed nothing");
}

void BM_ExportaAutos(benchmark::State &state)
{
    auto w = benchAutosAbre();
    benchAutosGravar = QDir(benchAutosPasta).filePath(QStringLiteral("Auto.xlsx"));
    for (auto _ : state)
        w->ExportaExcel();
    benchAutosGravar.clear();
}

BENCHMARK(BM_AbreAutos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AlturasLinhas)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GravaQuantidade)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();
BENCHMARK(BM_InsereNoTopo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AbreFicheiroAutos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RedimensionaFicheiroAutos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GravaQuantidadeFicheiro)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();
BENCHMARK(BM_InsereNoTopoFicheiro)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResumoAutos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RedimensionaResumo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportaFicheiroAutos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportaAutos)->Unit(benchmark::kMillisecond)->Iterations(3);

// The measurement file's summary by chapter, as the editor opens it, and two resizes of it.
void BM_ResumoFicheiroAutos(benchmark::State &state)
{
    auto w = benchAutosAbreFicheiro();
    benchAutosResumo<frmResumoAutos>(state, *w);
}

void BM_RedimensionaResumoFicheiro(benchmark::State &state)
{
    auto w = benchAutosAbreFicheiro();
    benchAutosRedimensionaResumo<frmResumoAutos>(state, *w);
}

// The choice rules over one flat chapter of 5,000 articles, every one chosen.
void BM_SeleccaoCapituloPlano(benchmark::State &state)
{
    std::vector<SelecaoAutos::Linha> modelo(kArtigos + 1);
    modelo[0].capitulo = true;
    for (int k = 1; k <= kArtigos; ++k) {
        modelo[std::size_t(k)].numero = QStringLiteral("»1.") + QString::number(k);
        modelo[std::size_t(k)].nivel = 1;
        modelo[std::size_t(k)].escolhida = true;
    }
    for (auto _ : state) {
        std::vector<SelecaoAutos::Linha> linhas = modelo;
        SelecaoAutos::MarcaCapitulos(linhas);
        SelecaoAutos::MarcaArtigosPai(linhas);
        benchmark::DoNotOptimize(linhas.data());
    }
}

// The choice of articles of the measurement file: its load, ten rows toggled and "Aceitar",
// counting the rows it writes.
void BM_AceitarSeleccaoFicheiro(benchmark::State &state)
{
    auto w = benchAutosAbreFicheiro();
    DbAutos.executeScript(db::Replacement::creator("a benchmark's data"), QStringLiteral("CREATE TEMP TABLE escritas (n INTEGER); "
                                         "CREATE TEMP TRIGGER conta AFTER UPDATE OF Selecao1 ON main.Artigos "
                                         "BEGIN INSERT INTO escritas VALUES (1); END;"));
    // The offered choice stored once; then ten articles measured in no report, each beside a
    // measured one of its chapter (so that no chapter changes), are toggled each time.
    {
        frmSeleccionarAutos sel;
        sel.frm_Autos = w.get();
        sel.Form_Load();
        sel.Ok_Click();
    }
    std::vector<int> linhas;
    for (int r = GrelhaAutos::PrimeiraLinha + 1; r < w->MSFG->Rows() && linhas.size() < 10; ++r) {
        const LinhaAuto *l = w->linha(r), *antes = w->linha(r - 1);
        if (l && antes && !l->bold && !antes->bold && l->autoValor(1) == 0 && antes->autoValor(1) != 0)
            linhas.push_back(r - 1); // the selection's row
    }
    double escritas = 0;
    for (auto _ : state) {
        DbAutos.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM escritas"));
        frmSeleccionarAutos sel;
        sel.frm_Autos = w.get();
        sel.Form_Load();
        for (int r : linhas) {
            sel.MSFG->select(r, 1, r, 1);
            sel.MSFG_MouseDown(1, 0, 0, 0);
        }
        sel.Ok_Click();
        escritas = double(DbAutos.scalar(QStringLiteral("SELECT COUNT(*) FROM escritas")).toLong());
    }
    state.counters["escritas"] = escritas;
    DbAutos.executeScript(db::Replacement::creator("a benchmark's data"), QStringLiteral("DROP TRIGGER conta; DROP TABLE escritas;"));
}

void BM_ExportaFicheiroAutos(benchmark::State &state)
{
    auto w = benchAutosAbreFicheiro();
    benchAutosGravar = QDir(benchAutosPasta).filePath(QStringLiteral("AutoFicheiro.xlsx"));
    for (auto _ : state)
        w->ExportaExcel();
    benchAutosGravar.clear();
}

BENCHMARK(BM_ResumoFicheiroAutos)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RedimensionaResumoFicheiro)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SeleccaoCapituloPlano)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AceitarSeleccaoFicheiro)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportaFicheiroAutos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> restantes{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--pasta") && i + 1 < argc)
            benchAutosPasta = QString::fromLocal8Bit(argv[++i]);
        else
            restantes.push_back(argv[i]);
    }
    argc = int(restantes.size());
    argv = restantes.data();
    QTemporaryDir temporaria;
    if (benchAutosPasta.isEmpty())
        benchAutosPasta = temporaria.path();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setDialogHost(std::make_unique<BenchAutosDialogos>());
    Linguagens2::CarregaTextos();
    DivisorMoeda = 200.482;
    DecimaisMoeda = 2;
    SimboloMoeda = QStringLiteral(" €");
    benchAutosPrepara();
    std::printf("Targets: opening less the row heights < 500 ms, a quantity commit < 5 ms wall with one write (parede_ms beside alvo_ms), "
                "an insert at the top < 300 ms with at most 3 statements (it runs 2); the same for a measurement file, "
                "whose 20 resizes measure the rows once per width; the summary by chapter < 100 ms and two resizes "
                "of it without a read; the import of a 10-report file and the export of the report < 1 s each; for the measurement file "
                "its summary < 100 ms with no read on resize, the choice rules over a flat chapter of 5,000 chosen "
                "articles < 200 ms, \"Aceitar\" with ten changed marks writing ten rows, and the export < 1 s.\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DbOrcamento.close();
    ui::setDialogHost(nullptr);
    return 0;
}
