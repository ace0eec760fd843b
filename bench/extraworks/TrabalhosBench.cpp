// The extra-works register on a generated budget of 2,000 articles: opening the register of 200
// proposals, 50 of them with a measurement-report table, and copying a proposal of 1,000 lines
// with 10 composition rows each. --pasta DIR keeps the generated budget there between runs.

#include "GeradorOrcamento.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "extraworks/Propostas.h"
#include "extraworks/frmTrabalhosAMais.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Times two operations on one generated budget: constructing the register window and copying a
// large proposal. main sets the folder, the dialog host and the texts, then benchTrabalhosPrepara
// makes or reuses the budget, opens it in the DbOrcamento global and looks up the large proposal's
// ID. Both benchmarks work on that shared state, so they can run only after the preparation. The
// sizes below take effect only when the budget file is made; a kept file retains the sizes it was
// written with.
constexpr int kPropostas = 200;
constexpr int kComAutos = 50;
constexpr int kLinhasGrande = 1000;
constexpr int kComposicaoPorLinha = 10;

QString benchTrabalhosPasta;
// 0 until benchTrabalhosPrepara has looked the proposal up; BM_CopiaProposta copies from this ID.
qint64 benchTrabalhosGrande = 0;

// Every question is answered with its first button: the benchmarks ask none.
class BenchTrabalhosDialogos final : public ui::DialogHost
{
public:
    // The first button comes from the list for the given set, and Ok is returned if that list is
    // empty.
    ui::MsgAnswer message(const QString &, const QString &, ui::MsgButtons buttons, ui::MsgIcon, ui::MsgDefault) override
    {
        return ui::msgButtonAnswers(buttons).value(0, ui::MsgAnswer::Ok);
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> openFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QStringList> openFiles(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> saveFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> pickFolder(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QFont> font(const QFont &, const QString &) override { return std::nullopt; }
    std::optional<QColor> colour(const QColor &, const QString &) override { return std::nullopt; }
    // Returns 0, the value of QDialog::Rejected, without running the window, so a modal window
    // cannot stop an unattended run.
    int runModal(QWidget &) override { return 0; }
};

// The budget with its proposals, made once; the large proposal is the one named "grande".
void benchTrabalhosPrepara()
{
    const QString caminho = QDir(benchTrabalhosPasta).filePath(QStringLiteral("Trabalhos.bvx"));
    // Must be read before Gera creates the file. A file that is already there is taken as complete
    // and nothing is added to it, so delete it after changing a size or an insert here.
    const bool novo = !QFileInfo::exists(caminho);
    if (novo) {
        GeradorOrcamento::Dimensoes d;
        d.artigos = 2000;
        d.actividades = 500;
        d.recursos = 1000;
        GeradorOrcamento::Gera(caminho, QDir(benchTrabalhosPasta).filePath(QStringLiteral("Trabalhos.bdd")), d);
    }
    CaminhoOrcamento = caminho;
    DbOrcamento = db::Database::open(caminho);
    if (novo) {
        Propostas::CriaTabela();
        std::vector<qint64> ids;
        for (int i = 0; i < kPropostas; ++i)
            ids.push_back(Propostas::Cria());
        db::Transaction t(DbOrcamento);
        for (int i = 0; i < kComAutos; ++i) {
            const qint64 id = ids[std::size_t(i)];
            // A table name cannot be a bound parameter, so the number goes into the text: proposal
            // 7 gets Autos1007.
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("CREATE TABLE Autos%1 (ID INTEGER PRIMARY KEY, auto1 DOUBLE)").arg(id + 1000));
            // The single row holds 0, 1 or 2 in turn, so a third of these tables, rounded up, hold
            // only a zero.
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Autos%1 (auto1) VALUES (?)").arg(id + 1000), {double(i % 3)});
        }
        // This row is added to the kPropostas ones, so the table ends with one more than that
        // constant says.
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TrabalhosAMais (Ref, Nome, Adjudicado, Arquivado) VALUES ('', 'grande', 0, 1)"));
        const qint64 grande = DbOrcamento.lastInsertId();
        // The lowest IDs are starting points: each line uses this ID and the four after it, so the
        // generated activities and resources need consecutive IDs from there.
        const qint64 actividade = DbOrcamento.scalar(QStringLiteral("SELECT MIN(ID) FROM Actividades")).toLong();
        const qint64 recurso = DbOrcamento.scalar(QStringLiteral("SELECT MIN(ID) FROM Recursos")).toLong();
        for (int l = 1; l <= kLinhasGrande; ++l) {
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtigos (Ordem, Art, Descricao, Unidade, Quantidade, Margem, "
                                               "Capitulo, TMID) VALUES (?, ?, 'linha', 'm2', 2, 1.2, 1, ?)"),
                                {l, QString::number(l), grande});
            // Read before the composition inserts below, which would change the last inserted ID.
            const qint64 artigo = DbOrcamento.lastInsertId();
            // Half the rows are activities and half resources: 10 / 2 = 5 of each, 10,000 rows
            // over 1,000 lines. An odd constant would lose one row per line, 11 giving 5 + 5 = 10.
            for (int c = 0; c < kComposicaoPorLinha / 2; ++c) {
                DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) "
                                                   "VALUES (?, ?, ?)"),
                                    {artigo, actividade + c, 1.5});
                DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                                    {artigo, recurso + c, 0.5});
            }
        }
        t.commit();
    }
    // Looked up by name because a reused budget skips the block that inserted it. The benchmark's
    // copies have another name, so they do not match.
    benchTrabalhosGrande =
        DbOrcamento.scalar(QStringLiteral("SELECT MIN(ID) FROM TrabalhosAMais WHERE Nome = 'grande'")).toLong();
}

void BM_AbreRegisto(benchmark::State &state)
{
    for (auto _ : state) {
        // The timed part is the constructor and the row count; the window is never shown. It is
        // destroyed by hand while the clock is paused, as leaving that to the end of the scope
        // would add it to the time.
        auto w = std::make_unique<frmTrabalhosAMais>();
        benchmark::DoNotOptimize(w->MSFG->Rows());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void BM_CopiaProposta(benchmark::State &state)
{
    for (auto _ : state) {
        const qint64 copia = Propostas::Copia(benchTrabalhosGrande, QStringLiteral("grande (cópia)"));
        state.PauseTiming();
        // The copy goes again so that every run copies into the same file.
        db::Transaction t(DbOrcamento);
        // The composition rows go first, since their subqueries find them through TMArtigos; with
        // the lines already deleted they would match nothing and the rows would pile up from run
        // to run.
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TMArtgActividades WHERE Artigo IN (SELECT ID FROM TMArtigos WHERE TMID = ?)"), {copia});
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TMArtgRecursos WHERE Artigo IN (SELECT ID FROM TMArtigos WHERE TMID = ?)"), {copia});
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TMArtigos WHERE TMID = ?"), {copia});
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TrabalhosAMais WHERE ID = ?"), {copia});
        t.commit();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_AbreRegisto)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CopiaProposta)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Takes --pasta and its value out of the arguments before Qt and the benchmark library see
    // them: "--pasta /x --benchmark_filter=Copia" leaves the program name and the filter, argc 2.
    // A final --pasta with no value is passed on. The vector must outlive app, because argv points
    // into it.
    std::vector<char *> restantes{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--pasta") && i + 1 < argc)
            benchTrabalhosPasta = QString::fromLocal8Bit(argv[++i]);
        else
            restantes.push_back(argv[i]);
    }
    argc = int(restantes.size());
    argv = restantes.data();
    // Without --pasta the budget is made here and removed with the folder when main returns.
    QTemporaryDir temporaria;
    if (benchTrabalhosPasta.isEmpty())
        benchTrabalhosPasta = temporaria.path();
    // Qt chooses its platform plugin when QApplication is constructed, so this has to come before
    // it. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setDialogHost(std::make_unique<BenchTrabalhosDialogos>());
    Linguagens2::CarregaTextos();
    benchTrabalhosPrepara();
    std::printf("Targets: opening the register of %d proposals (%d with report tables) < 100 ms; "
                "the copy of a %d-line proposal is timed; opening a 1,000-line proposal's list < 1 s, "
                "its reload is timed; a 2,000-line proposal's summary < 0.5 s, its margins applied are timed.\n",
                kPropostas, kComAutos, kLinhasGrande);
    // Runs whatever is registered in the program, so the benchmarks of other files linked into it
    // run too. One that replaces DbOrcamento has to give it back, as ListaTMGlobais does, or the
    // two above would use the wrong budget.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed before the temporary folder holding its file is removed.
    DbOrcamento.close();
    ui::setDialogHost(nullptr);
    return 0;
}
