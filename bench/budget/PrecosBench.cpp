// The budget's speed on large generated budgets (10,000 and 100,000 articles): pricing every
// article against one SQL query that computes the same costs (the floor), opening the unit-price
// list inside the program (an MDI child, maximised, as the menu opens it) the first time in a
// process and again, a quantity commit, a quantity filled over three rows, one scroll step of the list's grid, a view switch and a
// level change of 1,000 rows (each under a second on 10,000 articles), the start-up with a
// large last budget and the memory the open list takes. The figures and their targets are
// printed at the end, each beside its floor where it has one, the growing ones at 10,000, 30,000
// and 100,000 articles: the quantity commit beside one transaction writing one cell (in
// alternating pairs), the start (from its exec to the list shown and the program waiting for the
// user, and as a whole process) and the first opening beside a plain Qt
// program that reads the fields the list shows and the costs the budget keeps in one sqlite3 query
// and paints the list's columns (bench_chao_lista, in alternating runs, beside the earlier floor
// that read every field through the database layer), the peak memory of the program itself (its
// own executable, started with the 100,000-article budget as its last),
// and, given --outra-arvore BIN (another tree's bench_budget), the scroll step beside that tree's.
//
// The first open, the start-up and the memory are each measured in a process of their own (the
// program started again with --primeira, --arranque, --inteiro or --memoria; the first open as the
// user meets it, File > Open once the program has started with no budget, the start with the last
// budget to open again, each with no command line and its settings written seconds before, as a
// user's start finds them); everything else
// runs here under Google Benchmark. --pasta DIR keeps the generated budgets there between runs;
// --so-estes runs only the benchmarks the filter names (with --arranque-chao, the start and the
// first opening beside their floor too; with --pico-programa, the program's own peak memory).

#include "ConsultaCustos.h"
#include "GeradorOrcamento.h"
#include "OutraArvore.h"
#include "PicoMemoria.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "app/startup/FicheirosPrograma.h"
#include "app/startup/frmSplash.h"
#include "app/startup/Module1.h"
#include "JanelasPrograma.h"
#include "budget/JanelasOrcamento.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/list/frmArtigos.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/fs/WholeFile.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>

namespace {

// Every article's cost, one query.
const QString kConsultaCustos = QString::fromUtf8(ConsultaCustos::kCustosArtigos) + QStringLiteral("SELECT a.ID, ")
                                + QString::fromUtf8(ConsultaCustos::kCustoArtigo) + QString::fromUtf8(ConsultaCustos::kArtigosComCusto);

// Bumped whenever the generator makes different budgets, so that kept ones are made again.
constexpr int kVersaoGerador = 2;
constexpr int kTamanhos[] = {10000, 100000};
// The figures beside their floors at three sizes, to show how they grow with the budget.
constexpr int kTamanhosCrescimento[] = {10000, 30000, 100000};
constexpr int kRepeticoes = 5;
// The start-up shares the machine with whatever else runs: its median is taken of more starts.
constexpr int kRepeticoesArranque = 9;
// The whole-process start and the first opening, each beside its floor: so many alternating runs.
constexpr int kParesArranque = 11;
// The scroll step beside another tree's: so many runs of each, in turn.
constexpr int kParesPasso = 7;
// The screen the figures are stated for.
constexpr int kLargura = 1600;
constexpr int kAltura = 900;

QString benchPasta;

QString benchOrcamento(int artigos)
{
    return QDir(benchPasta).filePath(QStringLiteral("Grande-v%1-%2.bvx").arg(kVersaoGerador).arg(artigos));
}

QString benchBaseDados(int artigos)
{
    return QDir(benchPasta).filePath(QStringLiteral("Grande-v%1-%2.bdd").arg(kVersaoGerador).arg(artigos));
}

// Opens the generated budget of that size as the program's open budget.
void benchAbreOrcamento(int artigos)
{
    if (DbOrcamento.isOpen() && CaminhoOrcamento == benchOrcamento(artigos))
        return;
    if (DbOrcamento.isOpen())
        DbOrcamento.close();
    if (DbBaseDados.isOpen())
        DbBaseDados.close();
    CaminhoOrcamento = benchOrcamento(artigos);
    CaminhoBaseDados = benchBaseDados(artigos);
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    DbBaseDados = db::Database::open(CaminhoBaseDados);
}

// The display currency and the texts, as a user in euros has them.
void benchMoeda()
{
    Linguagens2::CarregaTextos();
    TipoMoeda = QStringLiteral("1");
    DivisorMoeda = EscudosPorEuro;
    DecimaisMoeda = 2;
    SimboloMoeda = QStringLiteral(" €");
}

// The main window's work area as the program has it, sized to the screen of the figures: the
// list opens in it as the menu opens it.
class AreaTrabalho
{
public:
    AreaTrabalho()
    {
        principal.resize(kLargura, kAltura);
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.show();
        QCoreApplication::processEvents();
        WindowRegistry::setMdiArea(area);
    }
    ~AreaTrabalho() { WindowRegistry::setMdiArea(nullptr); }

    // Opens the list as an MDI child and returns once it is laid out and painted.
    frmArtigos *abre()
    {
        auto *janela = qobject_cast<frmArtigos *>(WindowRegistry::open(QStringLiteral("frmArtigos")));
        QCoreApplication::processEvents();
        return janela;
    }

    static void fecha(frmArtigos *janela)
    {
        if (!janela)
            return;
        janela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QMainWindow principal;
    QMdiArea *area = nullptr;
};

// Made when first needed and gone before the application.
std::unique_ptr<AreaTrabalho> benchAreaTrabalho;

AreaTrabalho &benchArea()
{
    if (!benchAreaTrabalho)
        benchAreaTrabalho = std::make_unique<AreaTrabalho>();
    return *benchAreaTrabalho;
}

// The engine's pricing of every article, reading the articles it prices.
void BM_PrecoTodosArtigos(benchmark::State &state)
{
    benchAbreOrcamento(int(state.range(0)));
    double soma = 0;
    for (auto _ : state) {
        MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
        db::RowReader artigos(DbOrcamento, QStringLiteral("SELECT ID, PrecoDirecto FROM Artigos ORDER BY Ordem, ID"));
        while (artigos.next())
            soma += motor.CustoArtigo(artigos.toLong(0), artigos.value(1));
    }
    benchmark::DoNotOptimize(soma);
}

void BM_ConsultaSQLCustos(benchmark::State &state)
{
    benchAbreOrcamento(int(state.range(0)));
    double soma = 0;
    for (auto _ : state) {
        db::RowReader rs(DbOrcamento, kConsultaCustos);
        while (rs.next())
            soma += rs.toDouble(1);
    }
    benchmark::DoNotOptimize(soma);
}

// The list opened again in the same process; closing it is not counted.
void BM_AbreListaDeNovo(benchmark::State &state)
{
    benchAbreOrcamento(int(state.range(0)));
    AreaTrabalho &area = benchArea();
    AreaTrabalho::fecha(area.abre()); // the first open is measured on its own
    for (auto _ : state) {
        frmArtigos *janela = area.abre();
        benchmark::DoNotOptimize(janela->PrecoVenda);
        state.PauseTiming();
        AreaTrabalho::fecha(janela);
        state.ResumeTiming();
    }
}

// The article in the middle of the open budget of that size.
qint64 benchArtigoDoMeio(int artigos)
{
    return DbOrcamento
        .scalar(QStringLiteral("SELECT ID FROM Artigos ORDER BY Ordem, ID LIMIT 1 OFFSET ?"), {qint64(artigos / 2)})
        .toLong();
}

// A quantity commit's floor: one transaction writing one cell of one article, the values the
// commit types (the n-th of them), through the same layer on a copy of the same file (a write to
// the list's own file is another's change to the list, which it reads again).
void benchEscreveCelula(db::Database &copia, qint64 id, int n)
{
    db::Transaction t(copia);
    copia.execute(db::Replacement::creator("the floor of a quantity commit"),
                  QStringLiteral("UPDATE Artigos SET Quantidade = ? WHERE ID = ?"), {n % 2 ? 7.0 : 12.25, id});
    t.commit();
}

// This process's CPU time in nanoseconds (every thread's): a commit's own work, whatever else
// the core runs.
qint64 benchCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double benchMedianaDe(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The undo steps the commits pile up, dropped now and then outside the timing.
void benchAliviaAnular(benchmark::State &state)
{
    state.PauseTiming();
    if (PilhaAnular.size() > 1000)
        FuncoesPublicas::EsqueceAnular();
    state.ResumeTiming();
}

// One quantity typed into a line and committed (the file written, the line and the total shown)
// and its floor, timed in alternating pairs in the same run, each its CPU time; the medians of
// each and of the pairs' ratios, by size, and the commit's wall time (disk syncs included).
struct GravacaoPares
{
    double commitMs = 0, floorMs = 0, razao = 0, commitRealMs = 0;
    int pares = 0;
};
std::map<int, GravacaoPares> gravacaoPares;

void BM_GravaQuantidade(benchmark::State &state)
{
    const int artigos = int(state.range(0));
    benchAbreOrcamento(artigos);
    frmArtigos *w = benchArea().abre();
    const int linha = w->MSFG->Rows() / 2 + 1;
    const qint64 id = benchArtigoDoMeio(artigos);
    const QString caminhoCopia = QDir(benchPasta).filePath(QStringLiteral("chao-%1.bvx").arg(artigos));
    QFile::remove(caminhoCopia);
    QFile::copy(benchOrcamento(artigos), caminhoCopia);
    db::Database copia = db::Database::open(caminhoCopia);
    std::vector<double> commit, chao, razao, real;
    int n = 0;
    QElapsedTimer relogio;
    for (auto _ : state) {
        w->TXT->setText(n % 2 ? QStringLiteral("2*3,5") : QStringLiteral("12,25"));
        relogio.start();
        const qint64 a = benchCpuNs();
        if (!w->registar(linha, frmArtigos::ColQuantidade))
            state.SkipWithError("the commit was refused");
        const qint64 b = benchCpuNs();
        real.push_back(double(relogio.nsecsElapsed()) / 1e6);
        benchEscreveCelula(copia, id, n);
        const qint64 c = benchCpuNs();
        ++n;
        commit.push_back(double(b - a) / 1e6);
        chao.push_back(double(c - b) / 1e6);
        razao.push_back(double(b - a) / double(std::max<qint64>(1, c - b)));
        benchAliviaAnular(state);
    }
    FuncoesPublicas::EsqueceAnular();
    AreaTrabalho::fecha(w);
    copia.close();
    QFile::remove(caminhoCopia);
    gravacaoPares[artigos] = {benchMedianaDe(commit), benchMedianaDe(chao), benchMedianaDe(razao), benchMedianaDe(real), n};
}

// A quantity typed over three selected rows in the middle of the list and committed with Enter,
// as the user fills them: one transaction, the rows and the total shown.
void BM_PreencheQuantidades(benchmark::State &state)
{
    benchAbreOrcamento(int(state.range(0)));
    AreaTrabalho &area = benchArea();
    frmArtigos *w = area.abre();
    ui::FlexGrid &g = *w->MSFG;
    const int linha = g.Rows() / 2 + 1;
    QApplication::setActiveWindow(&area.principal);
    FuncoesPublicas::EsqueceAnular();
    int n = 0;
    for (auto _ : state) {
        const std::size_t passos = PilhaAnular.size();
        g.select(linha, frmArtigos::ColQuantidade, linha + 2, frmArtigos::ColQuantidade);
        g.setFocus();
        QCoreApplication::processEvents();
        const bool sete = n++ % 2 != 0;
        QKeyEvent tecla(QEvent::KeyPress, sete ? Qt::Key_7 : Qt::Key_8, Qt::NoModifier, sete ? QStringLiteral("7") : QStringLiteral("8"));
        QApplication::sendEvent(&g, &tecla);
        w->TXT->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w->TXT, &enter);
        // The commit runs once the box has lost the focus.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (PilhaAnular.size() != passos + 3) {
            state.SkipWithError("the fill did not write its three rows");
            break;
        }
        benchAliviaAnular(state);
    }
    FuncoesPublicas::EsqueceAnular();
    AreaTrabalho::fecha(w);
}

// One step of the scroll bar (three rows) and the repaint of the whole list it causes.
void BM_PassoGrelha(benchmark::State &state)
{
    benchAbreOrcamento(int(state.range(0)));
    frmArtigos *w = benchArea().abre();
    ui::FlexGrid &grelha = *w->MSFG;
    int topo = 1;
    for (auto _ : state) {
        topo = topo + 3 >= grelha.Rows() - 40 ? 1 : topo + 3;
        grelha.setTopRow(topo);
        grelha.viewport()->repaint();
    }
    AreaTrabalho::fecha(w);
}

// A view switch of the 10,000-article list: margins, then back to the normal view.
void BM_MudaVista(benchmark::State &state)
{
    benchAbreOrcamento(int(state.range(0)));
    frmArtigos *w = benchArea().abre();
    for (auto _ : state) {
        w->VerMargens();
        w->OcultarMargens();
    }
    AreaTrabalho::fecha(w);
}

// A level change of 1,000 selected rows, one level deeper and back: each is one transaction.
void BM_MudaNivel(benchmark::State &state)
{
    benchAbreOrcamento(int(state.range(0)));
    frmArtigos *w = benchArea().abre();
    const int primeira = 2;
    for (auto _ : state) {
        w->MSFG->select(primeira, frmArtigos::ColDescricao, primeira + 999, frmArtigos::ColDescricao);
        w->AumentaNivel();
        w->MSFG->select(primeira, frmArtigos::ColDescricao, primeira + 999, frmArtigos::ColDescricao);
        w->DiminuiNivel();
    }
    AreaTrabalho::fecha(w);
}

void benchArgumentos(benchmark::internal::Benchmark *b)
{
    for (const int n : kTamanhos)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->MinTime(1);
}

BENCHMARK(BM_PrecoTodosArtigos)->Apply(benchArgumentos);
BENCHMARK(BM_ConsultaSQLCustos)->Apply(benchArgumentos);
BENCHMARK(BM_AbreListaDeNovo)->Apply([](benchmark::internal::Benchmark *b) {
    b->Arg(10000)->Arg(100000)->Iterations(kRepeticoes)->Unit(benchmark::kMillisecond);
});
BENCHMARK(BM_GravaQuantidade)->Apply([](benchmark::internal::Benchmark *b) {
    for (const int n : kTamanhosCrescimento)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Iterations(400);
});
BENCHMARK(BM_PreencheQuantidades)->Apply([](benchmark::internal::Benchmark *b) {
    for (const int n : kTamanhos)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Iterations(20);
});
BENCHMARK(BM_PassoGrelha)->Apply([](benchmark::internal::Benchmark *b) {
    for (const int n : kTamanhosCrescimento)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->MinTime(1);
});
BENCHMARK(BM_MudaVista)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_MudaNivel)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1);

// Keeps each benchmark's real and CPU time per iteration, in milliseconds.
class BenchRelatorio final : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::pair<double, double>> ms;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred)
                ms[r.run_name.function_name + "/" + r.run_name.args] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    }
    double real(const std::string &nome) const { return ms.count(nome) ? ms.at(nome).first : 0; }
    double cpu(const std::string &nome) const { return ms.count(nome) ? ms.at(nome).second : 0; }
};

// The engine and the query must agree before their times mean anything.
bool benchMesmosCustos()
{
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
    db::RowReader sql(DbOrcamento, kConsultaCustos);
    db::RowReader artigos(DbOrcamento, QStringLiteral("SELECT ID, PrecoDirecto FROM Artigos ORDER BY Ordem, ID"));
    int linhas = 0;
    while (sql.next()) {
        if (!artigos.next())
            return false;
        const double a = motor.CustoArtigo(artigos.toLong(0), artigos.value(1));
        const double b = sql.toDouble(1);
        if (std::fabs(a - b) > 1e-9 * std::max(1.0, std::fabs(b)))
            return false;
        ++linhas;
    }
    return !artigos.next() && linhas > 0;
}

// Questions the benchmark never expects: any is answered with Cancel and counted.
class BenchDialogos final : public ui::DialogHost
{
public:
    int perguntas = 0;
    ui::MsgAnswer message(const QString &text, const QString &, ui::MsgButtons buttons, ui::MsgIcon, ui::MsgDefault) override
    {
        ++perguntas;
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return ui::msgCancelAnswer(buttons);
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> ficheiro; // what the user picks when a file is asked for
    std::optional<QString> openFile(const QString &, const QString &, const QString &) override { return ficheiro; }
    std::optional<QStringList> openFiles(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> saveFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> pickFolder(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QFont> font(const QFont &, const QString &) override { return std::nullopt; }
    std::optional<QColor> colour(const QColor &, const QString &) override { return std::nullopt; }
    int runModal(QWidget &) override { return 0; }
};

// ---- The figures measured in a process of their own ----------------------------------------

// The peak memory of a process that opened the list: prints MiB.
int benchMemoria(int artigos)
{
    benchMoeda();
    registerBudgetWindows();
    benchAbreOrcamento(artigos);
    frmArtigos *janela = benchArea().abre();
    if (!janela || janela->MSFG->Rows() < artigos)
        return 1;
    std::printf("%.1f\n", benchPicoMiB());
    return 0;
}

// That budget as the last one, opened again at the next start unless abreNoArranque is false.
void benchUltimoOrcamento(int artigos, bool abreNoArranque = true)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomeBaseDados"), benchBaseDados(artigos));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomeOrcamento"), benchOrcamento(artigos));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("CarregarAuto"),
                          abreNoArranque ? QStringLiteral("True") : QStringLiteral("False"));
}

// The main window's place as a first start on the stated screen leaves it: a size kept from a run
// on another screen would open a window no user of that screen has. Written by the runs'
// parent, before them: a start that found its settings just written would read them again at
// every look.
void benchGeometriaPrimeiroArranque()
{
    for (const char *chave : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave));
}

// The program's start with that budget as the last one: from the process's start until the main
// window, the list open in it, has painted. Prints the milliseconds.
int benchArranque(const QElapsedTimer &desdeInicio, int artigos)
{
    benchUltimoOrcamento(artigos);
    registerBudgetWindows();
    Module1::ConstantesProcesso();
    auto principal = std::make_unique<frmMain>();
    ui::setDialogParent(principal.get());
    principal->MDIForm_Load();
    principal->show();
    QCoreApplication::processEvents();
    const double ms = double(desdeInicio.nsecsElapsed()) / 1e6;
    auto *lista = qobject_cast<frmArtigos *>(WindowRegistry::find(QStringLiteral("frmArtigos")));
    const bool aberta = lista && lista->MSFG->Rows() >= artigos;
    principal->MDIForm_Unload();
    ui::setDialogParent(nullptr);
    principal.reset();
    if (!aberta) {
        std::fprintf(stderr, "the start-up did not open the last budget's list\n");
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// The monotonic clock in nanoseconds, the one a parent and its child read alike: a child's moment
// less its parent's before it started the child is the time from the child's exec.
qint64 benchRelogioNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The program's main window, once there is one.
frmMain *benchPrincipal()
{
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<frmMain *>(janela))
            return principal;
    return nullptr;
}

// Once the list's grid has painted for the first time, notes whether the list had every article
// then, and waits for the event loop to have nothing left to do: the window is ready for the user
// then, and the moment is kept. The main window is then closed as its close box closes it.
class BenchFechaAposPintura final : public QObject
{
public:
    explicit BenchFechaAposPintura(int artigos) : m_artigos(artigos) {}
    bool aberta = false;
    qint64 prontaNs = 0;

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override
    {
        if (m_feito || evento->type() != QEvent::Paint)
            return false;
        auto *lista = qobject_cast<frmArtigos *>(WindowRegistry::find(QStringLiteral("frmArtigos")));
        if (!lista || objecto != lista->MSFG->viewport())
            return false;
        m_feito = true;
        aberta = lista->MSFG->Rows() >= m_artigos;
        QAbstractEventDispatcher *despacho = QAbstractEventDispatcher::instance();
        m_pronta = connect(despacho, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            disconnect(m_pronta);
            prontaNs = benchRelogioNs();
            if (frmMain *principal = benchPrincipal())
                QMetaObject::invokeMethod(principal, &QWidget::close, Qt::QueuedConnection);
        });
        return false;
    }

private:
    int m_artigos;
    bool m_feito = false;
    QMetaObject::Connection m_pronta;
};

// The program's start as the program starts (Module1::Main and its event loop) with that budget
// as the last one, ended as the close box ends it once the list has painted and the program waits
// for the user: prints the moment it was ready (benchRelogioNs) after "pronta". The benchmark that
// runs this mode times the whole process, from its exec to its end, and to that moment.
int benchArranqueInteiro(int artigos)
{
    benchUltimoOrcamento(artigos);
    // Every area's windows, as the program registers them before its start.
    registerProgramWindows();
    BenchFechaAposPintura fecho(artigos);
    qApp->installEventFilter(&fecho);
    const int r = Module1::Main();
    qApp->removeEventFilter(&fecho);
    if (!fecho.aberta || fecho.prontaNs == 0) {
        std::fprintf(stderr, "the start-up did not open the last budget's list\n");
        return 1;
    }
    std::printf("pronta %lld\n", static_cast<long long>(fecho.prontaNs));
    return r;
}

// Once the start is over (the main window up, its splash gone, the program waiting for the user),
// chooses the budget through File > Open as the user does; once the list has painted and the
// program waits for the user again, keeps the time from the command and closes the main window as
// its close box closes it.
class BenchAbrePeloMenu final : public QObject
{
public:
    explicit BenchAbrePeloMenu(int artigos) : m_artigos(artigos)
    {
        m_espera = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                           [this] { emEspera(); });
    }
    double ms = -1;
    bool aberta = false;

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override
    {
        if (m_fase != Fase::Aberta || evento->type() != QEvent::Paint)
            return false;
        auto *lista = qobject_cast<frmArtigos *>(WindowRegistry::find(QStringLiteral("frmArtigos")));
        if (lista && objecto == lista->MSFG->viewport()) {
            m_fase = Fase::Pintada;
            aberta = lista->MSFG->Rows() >= m_artigos;
        }
        return false;
    }

private:
    enum class Fase { Arranque, Comando, Aberta, Pintada, Feita };

    void fecha()
    {
        disconnect(m_espera);
        if (frmMain *principal = benchPrincipal())
            QMetaObject::invokeMethod(principal, &QWidget::close, Qt::QueuedConnection);
    }

    void emEspera()
    {
        if (m_fase == Fase::Arranque) {
            frmMain *principal = benchPrincipal();
            if (!principal || !principal->isVisible() || (principal->Splash && !principal->Splash->fechado()))
                return;
            m_fase = Fase::Comando;
            QMetaObject::invokeMethod(
                this,
                [this, principal] {
                    QAction *abrir = principal->Menus->accao(QStringLiteral("mnuFileOpen"));
                    if (!abrir || !abrir->isEnabled()) {
                        std::fprintf(stderr, "File > Open cannot be chosen after the start\n");
                        m_fase = Fase::Feita;
                        fecha();
                        return;
                    }
                    m_fase = Fase::Aberta;
                    m_inicio = benchRelogioNs();
                    abrir->trigger();
                    if (m_fase == Fase::Aberta && !WindowRegistry::find(QStringLiteral("frmArtigos"))) {
                        std::fprintf(stderr, "File > Open opened no list\n");
                        m_fase = Fase::Feita;
                        fecha();
                    }
                },
                Qt::QueuedConnection);
        } else if (m_fase == Fase::Pintada) {
            ms = double(benchRelogioNs() - m_inicio) / 1e6;
            m_fase = Fase::Feita;
            fecha();
        }
    }

    int m_artigos;
    Fase m_fase = Fase::Arranque;
    qint64 m_inicio = 0;
    QMetaObject::Connection m_espera;
};

// The list's first opening as a user meets it: the program started as it starts, its price
// database known and no budget to open again, and the budget then chosen through File > Open once
// the start is over. Timed from the menu's command to the list shown and the program waiting for
// the user; prints the milliseconds. The settings are the benchmark's (benchPreparaPrimeira).
int benchPrimeiraAbertura(int artigos, BenchDialogos &dialogos)
{
    registerProgramWindows();
    dialogos.ficheiro = benchOrcamento(artigos);
    BenchAbrePeloMenu abre(artigos);
    qApp->installEventFilter(&abre);
    // Nothing keeps a run that went astray waiting for ever.
    QTimer::singleShot(300000, qApp, [] {
        std::fprintf(stderr, "the first opening did not end\n");
        if (frmMain *principal = benchPrincipal())
            principal->close();
    });
    const int r = Module1::Main();
    qApp->removeEventFilter(&abre);
    if (!abre.aberta || abre.ms < 0) {
        std::fprintf(stderr, "the list did not open with every article\n");
        return 1;
    }
    std::printf("%.3f\n", abre.ms);
    return r;
}

// A line of a process's /proc file, its first number after the label; -1 when it is not there.
double benchProcNumero(qint64 pid, const char *ficheiro, const QByteArray &rotulo)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(ficheiro)));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(rotulo))
            return linha.mid(rotulo.size()).trimmed().split(' ').value(0).toDouble();
    return -1;
}

// A process's CPU time so far, in clock ticks (user and system); -1 once it is gone.
qint64 benchTiquesCpu(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray estado = f.readAll();
    // The fields after the command's name, which may hold blanks: state is the first, utime the 12th.
    const QList<QByteArray> campos = estado.mid(estado.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 12 ? campos[11].toLongLong() + campos[12].toLongLong() : -1;
}

// Whether the process holds that file open.
bool benchTemAberto(qint64 pid, const QString &caminho)
{
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == alvo)
            return true;
    return false;
}

// The program itself (its own executable, as the user starts it) with that budget as the last one,
// once its list is open and it waits for the user (the budget held open, its CPU time still for a
// second): its own process's high-water mark of resident memory, in MiB, read before it is asked
// to end as the system asks. -1 when it did not get there or did not end cleanly.
double benchPicoPrograma(int artigos)
{
    benchUltimoOrcamento(artigos);
    benchGeometriaPrimeiroArranque();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(BREVANTIX_PROGRAMA), {});
    if (!p.waitForStarted(30000))
        return -1;
    const qint64 pid = p.processId();
    double pico = -1;
    qint64 antes = -1;
    int paradas = 0;
    // Polled every 100 ms, for two minutes at most; a tick or two a second is the idle loop's.
    for (int i = 0; i < 1200 && p.state() == QProcess::Running; ++i) {
        QThread::msleep(100);
        const qint64 agora = benchTiquesCpu(pid);
        paradas = agora >= 0 && antes >= 0 && agora - antes <= 1 ? paradas + 1 : 0;
        antes = agora;
        if (paradas >= 10 && benchTemAberto(pid, benchOrcamento(artigos))) {
            pico = benchProcNumero(pid, "status", "VmHWM:") / 1024; // kB
            break;
        }
    }
    ::kill(pid_t(pid), SIGTERM);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(10000);
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? pico : -1;
}

// One run of a program, timed whole from its start to its end and, where it says when it was ready
// for the user ("pronta" and benchRelogioNs's moment on a line), to that moment; what else it
// printed, when a number.
struct BenchCorrida
{
    double inteiroMs = -1;
    double prontaMs = -1;
    double impresso = -1;
};

BenchCorrida benchCorre(const QString &programa, const QStringList &argumentos,
                        const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
{
    BenchCorrida c;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setProcessEnvironment(ambiente);
    QElapsedTimer relogio;
    const qint64 inicioNs = benchRelogioNs();
    relogio.start();
    p.start(programa, argumentos);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return c;
    c.inteiroMs = double(relogio.nsecsElapsed()) / 1e6;
    for (const QByteArray &linha : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> partes = linha.simplified().split(' ');
        bool ok = false;
        if (partes.size() == 2 && partes[0] == "pronta") {
            const qint64 ns = partes[1].toLongLong(&ok);
            if (ok && ns > inicioNs)
                c.prontaMs = double(ns - inicioNs) / 1e6;
        } else if (const double v = linha.trimmed().toDouble(&ok); ok && c.impresso < 0) {
            c.impresso = v;
        }
    }
    return c;
}

// The settings folder of the first opening's runs (beside the start's, whose last budget opens at
// the start): a start that opens no budget, its price database the one of the budget opened.
QString benchDefinicoesPrimeira()
{
    return QDir(qEnvironmentVariable("BREVANTIX_BENCH_CASA")).filePath(QStringLiteral("XDG_CONFIG_HOME-primeira"));
}

QProcessEnvironment benchAmbientePrimeira()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), benchDefinicoesPrimeira());
    return ambiente;
}

// The program's settings as a user's start finds them, written at the last close some seconds
// before at the least: a file changed within the last two seconds is read again at each look, for
// another program may be writing it within its stamp's grain, and a start right after the run
// before would pay that on every setting it reads.
void benchDefinicoesAssentes()
{
    const QStringList pastas{settings::configFolder(), QDir(benchDefinicoesPrimeira()).filePath(QStringLiteral("Brevantix"))};
    for (;;) {
        qint64 ultima = 0;
        for (const QString &pasta : pastas)
            for (const QFileInfo &f : QDir(pasta).entryInfoList({QStringLiteral("*.ini")}, QDir::Files))
                ultima = std::max({ultima, f.lastModified().toMSecsSinceEpoch(), f.metadataChangeTime().toMSecsSinceEpoch()});
        const qint64 espera = ultima + 2100 - QDateTime::currentMSecsSinceEpoch();
        if (espera <= 0)
            return;
        QThread::msleep(static_cast<unsigned long>(espera));
    }
}

// The first opening of that budget, timed in a process of its own once the settings are settled.
BenchCorrida benchCorrePrimeira(const QStringList &pasta, int artigos)
{
    benchDefinicoesAssentes();
    return benchCorre(QCoreApplication::applicationFilePath(), pasta + QStringList{QStringLiteral("--primeira"), QString::number(artigos)},
                      benchAmbientePrimeira());
}

// The first opening's settings for that budget: its price database, no budget opened at the
// start; then one opening untimed, which leaves what any opening after it leaves (the firm's
// folders of a first start, the budget among the recent files). false when it failed.
bool benchPreparaPrimeira(const QStringList &pasta, int artigos)
{
    const QString antes = settings::configFolder();
    settings::setConfigFolder(QDir(benchDefinicoesPrimeira()).filePath(QStringLiteral("Brevantix")));
    benchUltimoOrcamento(artigos, false);
    benchGeometriaPrimeiroArranque();
    settings::setConfigFolder(antes);
    return benchCorrePrimeira(pasta, artigos).impresso >= 0;
}

// The start as a whole process and to the moment it is ready for the user, and the list's first
// opening, each beside the floor program in alternating runs (the least floor, started afresh for
// the start and with its window already up for the opening, and the earlier one that read every
// field through the database layer): the medians of each and of the ratios of each run to the
// floor's run beside it.
struct BenchArranquePares
{
    double arranqueMs = 0, chaoInteiroMs = 0, razaoArranque = 0;
    double prontaMs = 0, chaoProntaMs = 0, razaoPronta = 0;
    double aberturaMs = 0, chaoAberturaMs = 0, razaoAbertura = 0;
    double camadaInteiroMs = 0, razaoArranqueCamada = 0, camadaAberturaMs = 0, razaoAberturaCamada = 0;
    int pares = 0;
};

BenchArranquePares benchArranqueAoPeDoChao(const QStringList &pasta, int artigos, int pares)
{
    const QString programa = QCoreApplication::applicationFilePath();
    const QString chao = QStringLiteral(BREVANTIX_CHAO_LISTA);
    std::vector<double> arranque, chaoInteiro, razaoArranque, pronta, chaoPronta, razaoPronta, abertura, chaoAbertura, razaoAbertura;
    std::vector<double> camadaInteiro, razaoArranqueCamada, camadaAbertura, razaoAberturaCamada;
    // Written here, so that the starts find them as they stand, not in the start itself.
    benchUltimoOrcamento(artigos);
    benchGeometriaPrimeiroArranque();
    if (!benchPreparaPrimeira(pasta, artigos))
        return {};
    for (int i = 0; i < pares; ++i) {
        benchDefinicoesAssentes();
        const BenchCorrida a = benchCorre(programa, pasta + QStringList{QStringLiteral("--inteiro"), QString::number(artigos)});
        const BenchCorrida f = benchCorre(chao, {benchOrcamento(artigos)});
        const BenchCorrida l = benchCorrePrimeira(pasta, artigos);
        const BenchCorrida o = benchCorre(chao, {QStringLiteral("--aberta"), benchOrcamento(artigos)});
        const BenchCorrida c = benchCorre(chao, {QStringLiteral("--camada"), benchOrcamento(artigos)});
        if (a.inteiroMs < 0 || a.prontaMs < 0 || f.prontaMs < 0 || l.impresso < 0 || o.impresso < 0 || c.impresso < 0)
            return {};
        arranque.push_back(a.inteiroMs);
        chaoInteiro.push_back(f.inteiroMs);
        razaoArranque.push_back(a.inteiroMs / f.inteiroMs);
        pronta.push_back(a.prontaMs);
        chaoPronta.push_back(f.prontaMs);
        razaoPronta.push_back(a.prontaMs / f.prontaMs);
        abertura.push_back(l.impresso);
        chaoAbertura.push_back(o.impresso);
        razaoAbertura.push_back(l.impresso / o.impresso);
        camadaInteiro.push_back(c.inteiroMs);
        razaoArranqueCamada.push_back(a.inteiroMs / c.inteiroMs);
        camadaAbertura.push_back(c.impresso);
        razaoAberturaCamada.push_back(l.impresso / c.impresso);
    }
    return {benchMedianaDe(arranque),      benchMedianaDe(chaoInteiro),         benchMedianaDe(razaoArranque),
            benchMedianaDe(pronta),        benchMedianaDe(chaoPronta),          benchMedianaDe(razaoPronta),
            benchMedianaDe(abertura),      benchMedianaDe(chaoAbertura),        benchMedianaDe(razaoAbertura),
            benchMedianaDe(camadaInteiro), benchMedianaDe(razaoArranqueCamada), benchMedianaDe(camadaAbertura),
            benchMedianaDe(razaoAberturaCamada), pares};
}

// Runs this program again in one of the modes above; the number it printed, or -1.
double benchProcesso(const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), argumentos);
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const double v = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? v : -1;
}

// The median of several runs, each in a fresh process; -1 when a run failed.
double benchMediana(const QStringList &argumentos, int vezes)
{
    std::vector<double> v;
    for (int i = 0; i < vezes; ++i) {
        const double x = benchProcesso(argumentos);
        if (x < 0)
            return -1;
        v.push_back(x);
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of several first openings, each in a fresh process; -1 when one failed.
double benchMedianaPrimeira(const QStringList &pasta, int artigos, int vezes)
{
    if (!benchPreparaPrimeira(pasta, artigos))
        return -1;
    std::vector<double> v;
    for (int i = 0; i < vezes; ++i) {
        const double x = benchCorrePrimeira(pasta, artigos).impresso;
        if (x < 0)
            return -1;
        v.push_back(x);
    }
    return benchMedianaDe(v);
}

// The screen the figures are stated for, the bench's own and that of every program it starts
// (they inherit the platform): the offscreen platform's own is 800 x 800, on which the program's
// main window opens smaller than on the stated screen and paints less than its floor's window.
// Another platform the caller chose is kept as it is. Whether the screen was set here.
bool benchEcraDeclarado()
{
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (!plataforma.isEmpty() && plataforma != "offscreen")
        return false;
    const QString ficheiro = QDir(qEnvironmentVariable("BREVANTIX_BENCH_CASA")).filePath(QStringLiteral("ecra.json"));
    const QJsonObject ecra{{QStringLiteral("name"), QStringLiteral("Bench")}, {QStringLiteral("x"), 0}, {QStringLiteral("y"), 0},
                           {QStringLiteral("width"), kLargura},        {QStringLiteral("height"), kAltura},
                           {QStringLiteral("logicalDpi"), 96},         {QStringLiteral("logicalBaseDpi"), 96},
                           {QStringLiteral("dpr"), 1}};
    QDir().mkpath(QFileInfo(ficheiro).path());
    if (!fs::writeWhole(ficheiro, QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{ecra}}}).toJson())) {
        std::fprintf(stderr, "the bench's screen could not be written: %s\n", qPrintable(ficheiro));
        std::exit(1);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + ficheiro.toLocal8Bit());
    return true;
}

void benchLinha(const char *nome, double valor, double alvo, const char *unidade, bool ate = false)
{
    if (valor <= 0)
        std::printf("%-58s %14s\n", nome, "not run");
    else
        std::printf("%-58s %9.2f %-3s %s %9.2f %-3s  %s\n", nome, valor, unidade, ate ? "<=" : "< ", alvo, unidade,
                    (ate ? valor <= alvo : valor < alvo) ? "met" : "NOT MET");
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer desdeInicio;
    desdeInicio.start();
    // The modes that run in a process of their own: --primeira N, --memoria N, --arranque N, each
    // after --pasta DIR.
    QString modo;
    int artigos = 0;
    // --so-estes: only the benchmarks the filter names, none of the processes of their own;
    // with --arranque-chao, the start and the first opening beside their floor as well.
    bool soEstes = false;
    bool arranqueAoPeDoChao = false;
    // with --pico-programa, the program's own peak memory too.
    bool picoProgramaPedido = false;
    // --outra-arvore BIN: the scroll step beside that of another tree's bench_budget, in turn.
    QString outraArvore;
    std::vector<char *> restantes{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--pasta") && i + 1 < argc)
            benchPasta = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--so-estes"))
            soEstes = true;
        else if (a == QLatin1String("--arranque-chao"))
            arranqueAoPeDoChao = true;
        else if (a == QLatin1String("--pico-programa"))
            picoProgramaPedido = true;
        else if (a == QLatin1String("--outra-arvore") && i + 1 < argc)
            outraArvore = QString::fromLocal8Bit(argv[++i]);
        else if ((a == QLatin1String("--primeira") || a == QLatin1String("--memoria") || a == QLatin1String("--arranque")
                  || a == QLatin1String("--inteiro"))
                 && i + 1 < argc) {
            modo = a.mid(2);
            artigos = QString::fromLocal8Bit(argv[++i]).toInt();
        } else {
            restantes.push_back(argv[i]);
        }
    }
    argc = int(restantes.size());
    argv = restantes.data();

    // The settings and data folders of a first start, apart from the user's and the tests'. A
    // timed start is handed its parent's: it makes no folder of its own that the user's start
    // would not make.
    std::optional<QTemporaryDir> casa;
    if (qEnvironmentVariableIsEmpty("BREVANTIX_BENCH_CASA")) {
        casa.emplace();
        qputenv("BREVANTIX_BENCH_CASA", casa->path().toLocal8Bit());
        for (const char *v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(v, QDir(casa->path()).filePath(QString::fromLatin1(v)).toLocal8Bit());
    }
    const bool ecraDeclarado = benchEcraDeclarado();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Brevantix"));
    // A platform that ignores the screen it was given would time every window on another.
    if (const QScreen *ecra = QGuiApplication::primaryScreen();
        ecraDeclarado && (!ecra || ecra->geometry().size() != QSize(kLargura, kAltura))) {
        std::fprintf(stderr, "the offscreen platform did not take the bench's %dx%d screen\n", kLargura, kAltura);
        return 1;
    }
    auto dialogos = std::make_unique<BenchDialogos>();
    BenchDialogos *perguntas = dialogos.get();
    ui::setDialogHost(std::move(dialogos));

    if (!modo.isEmpty()) {
        int r = 1;
        // The user starts the program with no command line.
        Module1::setArgumentos({});
        if (modo == QLatin1String("primeira"))
            r = benchPrimeiraAbertura(artigos, *perguntas);
        else if (modo == QLatin1String("memoria"))
            r = benchMemoria(artigos);
        else if (modo == QLatin1String("inteiro"))
            r = benchArranqueInteiro(artigos);
        else
            r = benchArranque(desdeInicio, artigos);
        benchAreaTrabalho.reset();
        if (DbOrcamento.isOpen())
            DbOrcamento.close();
        if (DbBaseDados.isOpen())
            DbBaseDados.close();
        return perguntas->perguntas > 0 ? 1 : r;
    }

    benchmark::Initialize(&argc, argv);
    QTemporaryDir temporaria;
    if (benchPasta.isEmpty())
        benchPasta = temporaria.path();
    QDir().mkpath(benchPasta);
    benchPasta = QFileInfo(benchPasta).absoluteFilePath();
    benchMoeda();
    std::vector<int> gerar(std::begin(kTamanhos), std::end(kTamanhos));
    for (const int n : kTamanhosCrescimento)
        if (std::find(gerar.begin(), gerar.end(), n) == gerar.end())
            gerar.push_back(n);
    for (const int n : gerar) {
        if (QFileInfo::exists(benchOrcamento(n)) && QFileInfo::exists(benchBaseDados(n)))
            continue;
        QFile::remove(benchOrcamento(n));
        QFile::remove(benchBaseDados(n));
        std::fprintf(stderr, "Generating the budget of %d articles...\n", n);
        QElapsedTimer relogio;
        relogio.start();
        GeradorOrcamento::Dimensoes d;
        d.artigos = n;
        GeradorOrcamento::Gera(benchOrcamento(n), benchBaseDados(n), d);
        std::fprintf(stderr, "  made in %.1f s\n", double(relogio.elapsed()) / 1000);
    }
    for (const int n : kTamanhos) {
        benchAbreOrcamento(n);
        if (!benchMesmosCustos()) {
            std::fprintf(stderr, "The engine and the SQL query disagree on the articles' costs (%d articles).\n", n);
            return 1;
        }
    }
    registerBudgetWindows();

    BenchRelatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    benchAreaTrabalho.reset();
    if (DbOrcamento.isOpen())
        DbOrcamento.close();
    if (DbBaseDados.isOpen())
        DbBaseDados.close();

    const QStringList pasta{QStringLiteral("--pasta"), benchPasta};
    std::map<int, double> primeira;
    double arranque = 0, memoria = 0, picoPrograma = 0;
    if (!soEstes) {
        std::fprintf(stderr, "Measuring the first opens, the start-up and the memory in processes of their own...\n");
        for (const int n : kTamanhos)
            primeira[n] = benchMedianaPrimeira(pasta, n, kRepeticoes);
        benchGeometriaPrimeiroArranque();
        benchProcesso(pasta + QStringList{QStringLiteral("--arranque"), QStringLiteral("10000")}); // a first start makes the example files
        arranque = benchMediana(pasta + QStringList{QStringLiteral("--arranque"), QStringLiteral("10000")}, kRepeticoesArranque);
        memoria = benchProcesso(pasta + QStringList{QStringLiteral("--memoria"), QStringLiteral("100000")});
    }
    if (!soEstes || picoProgramaPedido) {
        std::fprintf(stderr, "Measuring the program's own peak memory...\n");
        // A first start of the program itself makes its example firm; the next are measured.
        benchPicoPrograma(10000);
        picoPrograma = benchPicoPrograma(100000);
        for (int i = 1; i < 3 && picoPrograma > 0; ++i)
            picoPrograma = std::min(picoPrograma, benchPicoPrograma(100000));
    }
    BenchPares passoPares;
    if (!outraArvore.isEmpty()) {
        // Each run given only the scroll step's benchmark at 10,000 articles; the other tree's goes
        // on to its processes of their own once it has reported it, and is ended there.
        std::fprintf(stderr, "Timing the scroll step beside the other tree's, in turn...\n");
        const QStringList passo = pasta + QStringList{QStringLiteral("--benchmark_filter=^BM_PassoGrelha/10000/")};
        passoPares = benchAoPeDeOutra(QCoreApplication::applicationFilePath(), passo + QStringList{QStringLiteral("--so-estes")},
                                      QFileInfo(outraArvore).absoluteFilePath(), passo, QStringLiteral("BM_PassoGrelha/10000"), kParesPasso);
    }
    std::map<int, BenchArranquePares> arranquePares;
    if (!soEstes || arranqueAoPeDoChao) {
        std::fprintf(stderr, "Timing the start and the first opening beside their floor, in alternating processes...\n");
        benchCorre(QCoreApplication::applicationFilePath(), pasta + QStringList{QStringLiteral("--inteiro"), QStringLiteral("10000")});
        for (const int n : kTamanhosCrescimento)
            arranquePares[n] = benchArranqueAoPeDoChao(pasta, n, kParesArranque);
    }

    std::printf("\n%-58s %13s    %13s\n", "figure (medians of 5 processes where a process each)", "value", "target");
    for (const int n : kTamanhos) {
        const std::string a = std::to_string(n);
        const double sql = relatorio.real("BM_ConsultaSQLCustos/" + a);
        if (sql > 0)
            std::printf("%-58s %9.2f ms\n", ("one SQL query computing the same costs, " + a).c_str(), sql);
        benchLinha(("pricing every article, " + a + " (x the query)").c_str(),
                   sql > 0 ? relatorio.real("BM_PrecoTodosArtigos/" + a) / sql : 0, 0.14, "x", true);
    }
    benchLinha("list open in the program, first open (File > Open), 10000", primeira[10000] / 1000, 0.3, "s");
    benchLinha("list open in the program, first open (File > Open), 100000", primeira[100000] / 1000, 0.5, "s");
    std::printf("%-58s %9.2f s\n", "list open in the program, again, 10000", relatorio.real("BM_AbreListaDeNovo/10000") / 1000);
    std::printf("%-58s %9.2f s\n", "list open in the program, again, 100000", relatorio.real("BM_AbreListaDeNovo/100000") / 1000);
    for (const auto &[n, p] : gravacaoPares) {
        const std::string a = std::to_string(n);
        std::printf("%-58s %9.3f ms, its floor (one transaction writing one cell) %.3f ms, %d pairs\n",
                    ("a quantity commit, CPU, " + a).c_str(), p.commitMs, p.floorMs, p.pares);
        benchLinha(("  the commit, x its floor, " + a).c_str(), p.razao, 2.5, "x", true);
        std::printf("%-58s %9.2f ms\n", ("  the commit, wall (disk syncs included), " + a).c_str(), p.commitRealMs);
    }
    for (const int n : kTamanhos) {
        const std::string a = std::to_string(n);
        std::printf("%-58s %9.2f ms\n", ("a quantity filled over three rows, " + a).c_str(), relatorio.real("BM_PreencheQuantidades/" + a));
    }
    benchLinha(("start to a usable main window, last budget 10000, " + std::to_string(kRepeticoesArranque) + " runs").c_str(),
               arranque / 1000, 0.18, "s");
    std::printf("%-58s %9.2f MiB\n", "peak memory, the list open in the benchmark, 100000", memoria);
    benchLinha("the program's own peak, started with the 100000 budget", picoPrograma, 90, "MiB");
    for (const auto &[n, p] : arranquePares) {
        const std::string a = std::to_string(n);
        if (p.pares == 0) {
            std::printf("%-58s %14s\n", ("the start and first opening beside their floor, " + a).c_str(), "not run");
            continue;
        }
        std::printf("%-58s %9.3f s, its floor (the shown fields and stored costs in one sqlite3 query) %.3f s, %d runs of each\n",
                    ("start with last budget " + a + ", exec to the list shown").c_str(), p.prontaMs / 1000, p.chaoProntaMs / 1000,
                    p.pares);
        benchLinha(("  the start, x its floor, " + a).c_str(), p.razaoPronta, 1.5, "x", true);
        std::printf("%-58s %9.3f s, its floor %.3f s, the earlier floor (every field through the layer) %.3f s\n",
                    ("  the whole process, its close included, " + a).c_str(), p.arranqueMs / 1000, p.chaoInteiroMs / 1000,
                    p.camadaInteiroMs / 1000);
        std::printf("%-58s %9.2f x\n", ("  the whole process, x its floor's, " + a).c_str(), p.razaoArranque);
        std::printf("%-58s %9.2f x\n", ("  the whole process, x the earlier floor's, " + a).c_str(), p.razaoArranqueCamada);
        std::printf("%-58s %9.3f s, its floor (read to paint, its window up) %.3f s, the earlier floor %.3f s, %d runs of each\n",
                    ("the list's first opening, " + a).c_str(), p.aberturaMs / 1000, p.chaoAberturaMs / 1000, p.camadaAberturaMs / 1000,
                    p.pares);
        benchLinha(("  the opening, x its floor, " + a).c_str(), p.razaoAbertura, 1.2, "x", true);
        std::printf("%-58s %9.2f x\n", ("  the opening, x the earlier floor, " + a).c_str(), p.razaoAberturaCamada);
    }
    for (const int n : kTamanhosCrescimento) {
        const std::string a = std::to_string(n);
        benchLinha(("one grid scroll step with repaint, 1600x900, " + a).c_str(), relatorio.real("BM_PassoGrelha/" + a), 4, "ms");
    }
    if (passoPares.pares > 0) {
        std::printf("%-58s %9.3f ms, the other tree's %.3f ms, %d pairs\n", "one grid scroll step, 10000, beside the other tree",
                    passoPares.estaMs, passoPares.outraMs, passoPares.pares);
        benchLinha("  the step, x the other tree's", passoPares.razao, 0.65, "x", true);
    }
    // Each iteration switches (or changes the level) twice.
    benchLinha("a view switch, 10000", relatorio.real("BM_MudaVista/10000") / 2000, 1, "s");
    benchLinha("a level change of 1000 rows, 10000", relatorio.real("BM_MudaNivel/10000") / 2000, 1, "s");
    benchLinha("a 100000-concept FIEBDC-3 bank read and imported", relatorio.real("BM_ImportaBanco/") / 1000, 10, "s");
    if (perguntas->perguntas > 0)
        std::printf("%d unexpected messages were shown.\n", perguntas->perguntas);
    return 0;
}
