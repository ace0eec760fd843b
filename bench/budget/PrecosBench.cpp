// The budget's speed on a large budget: pricing every article, opening the unit-price list until
// its grid and total are shown, and committing one quantity, against one SQL query that computes
// the same costs (the floor the engine should approach).
//
// Targets, on one core: pricing within 3x the query, the list open in under a second, a quantity
// commit in under 20 ms. The figures and the targets are printed at the end.

#include "GeradorOrcamento.h"

#include "budget/MotorPrecos.h"
#include "budget/frmArtigos.h"
#include "common/FuncoesPublicasAnular.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Every activity's cost through all its paths, then every article's: standard SQL, one query.
const char *const kConsultaCustos = R"sql(
WITH RECURSIVE
 proprio(act, custo) AS (
   SELECT T.Actividade, SUM(T.QuantidadeRecurso * R.PrecoUnitario)
   FROM ActvRecursos T JOIN Recursos R ON R.ID = T.Recurso GROUP BY T.Actividade),
 caminho(raiz, act, factor, nivel) AS (
   SELECT ID, ID, 1.0, 0 FROM Actividades
   UNION ALL
   SELECT c.raiz, l.Actividade2, c.factor * l.QuantidadeActividade, c.nivel + 1
   FROM caminho c JOIN ActvActv l ON l.Actividade1 = c.act WHERE c.nivel < 16),
 custoActv(act, custo) AS (
   SELECT c.raiz, SUM(c.factor * COALESCE(p.custo, 0)) FROM caminho c LEFT JOIN proprio p ON p.act = c.act
   GROUP BY c.raiz),
 artAct(artigo, custo) AS (
   SELECT A.Artigo, SUM(A.QuantidadeActividade * ca.custo) FROM ArtgActividades A
   JOIN custoActv ca ON ca.act = A.Actividade GROUP BY A.Artigo),
 artRec(artigo, custo) AS (
   SELECT T.Artigo, SUM(T.QuantidadeRecurso * R.PrecoUnitario) FROM ArtgRecursos T
   JOIN Recursos R ON R.ID = T.Recurso GROUP BY T.Artigo)
SELECT a.ID, COALESCE(a.PrecoDirecto, 0) + COALESCE(x.custo, 0) + COALESCE(y.custo, 0)
FROM Artigos a LEFT JOIN artAct x ON x.artigo = a.ID LEFT JOIN artRec y ON y.artigo = a.ID
ORDER BY a.Ordem, a.ID
)sql";

// The engine's pricing of every article, reading the articles it prices.
void BM_PrecoTodosArtigos(benchmark::State &state)
{
    double soma = 0;
    for (auto _ : state) {
        MotorPrecos motor(DbOrcamento, false, MotorPrecos::Leitura::Completa);
        db::Recordset artigos = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, PrecoDirecto FROM Artigos ORDER BY Ordem, ID"));
        for (; !artigos.eof(); artigos.moveNext())
            soma += motor.CustoArtigo(artigos.value(0).toLong(), artigos.value(1));
    }
    benchmark::DoNotOptimize(soma);
}

void BM_ConsultaSQLCustos(benchmark::State &state)
{
    int linhas = 0;
    for (auto _ : state) {
        db::Recordset rs = DbOrcamento.openRecordset(QString::fromUtf8(kConsultaCustos));
        linhas = rs.recordCount();
    }
    benchmark::DoNotOptimize(linhas);
}

void BM_AbreListaArtigos(benchmark::State &state)
{
    for (auto _ : state) {
        frmArtigos w;
        w.resize(1400, 820);
        w.show();
        QApplication::processEvents(); // laid out and painted, the total on show
        benchmark::DoNotOptimize(w.PrecoVenda);
        state.PauseTiming();
        w.close();
        state.ResumeTiming();
    }
}

void BM_GravaQuantidade(benchmark::State &state)
{
    frmArtigos w;
    int n = 0;
    const int linha = w.MSFG->Rows() / 2;
    for (auto _ : state) {
        w.TXT->setText(n++ % 2 ? QStringLiteral("2*3,5") : QStringLiteral("12,25"));
        if (!w.registar(linha, frmArtigos::ColQuantidade))
            state.SkipWithError("the commit was refused");
        state.PauseTiming();
        if (PilhaAnular.size() > 1000)
            FuncoesPublicas::EsqueceAnular();
        state.ResumeTiming();
    }
    FuncoesPublicas::EsqueceAnular();
}

BENCHMARK(BM_PrecoTodosArtigos)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ConsultaSQLCustos)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AbreListaArtigos)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_GravaQuantidade)->Unit(benchmark::kMillisecond)->MinTime(2);

// Keeps each benchmark's time per iteration in milliseconds.
class BenchRelatorio final : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> ms;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime(); // in the benchmark's unit, ms
    }
};

// The engine and the query must agree before their times mean anything.
bool benchMesmosCustos()
{
    MotorPrecos motor(DbOrcamento, false, MotorPrecos::Leitura::Completa);
    db::Recordset sql = DbOrcamento.openRecordset(QString::fromUtf8(kConsultaCustos));
    db::Recordset artigos = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, PrecoDirecto FROM Artigos ORDER BY Ordem, ID"));
    if (sql.recordCount() != artigos.recordCount())
        return false;
    for (; !sql.eof(); sql.moveNext(), artigos.moveNext()) {
        const double a = motor.CustoArtigo(artigos.value(0).toLong(), artigos.value(1));
        const double b = sql.value(1).toDouble();
        if (std::fabs(a - b) > 1e-9 * std::max(1.0, std::fabs(b)))
            return false;
    }
    return true;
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
    std::optional<QString> openFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QStringList> openFiles(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> saveFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> pickFolder(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QFont> font(const QFont &, const QString &) override { return std::nullopt; }
    std::optional<QColor> colour(const QColor &, const QString &) override { return std::nullopt; }
    int runModal(QWidget &) override { return 0; }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto dialogos = std::make_unique<BenchDialogos>();
    BenchDialogos *perguntas = dialogos.get();
    ui::setDialogHost(std::move(dialogos));

    Linguagens2::CarregaTextos();
    TipoMoeda = QStringLiteral("1");
    DivisorMoeda = EscudosPorEuro;
    DecimaisMoeda = 2;
    SimboloMoeda = QStringLiteral(" €");

    QTemporaryDir pasta;
    const QString orcamento = pasta.filePath(QStringLiteral("Grande.bvx"));
    const QString precos = pasta.filePath(QStringLiteral("Grande.bdd"));
    std::fprintf(stderr, "Generating the budget (10,000 articles, 2,000 activities, 5,000 resources)...\n");
    GeradorOrcamento::Gera(orcamento, precos);
    CaminhoOrcamento = orcamento;
    CaminhoBaseDados = precos;
    DbOrcamento = db::Database::open(orcamento);
    DbBaseDados = db::Database::open(precos);
    if (!benchMesmosCustos()) {
        std::fprintf(stderr, "The engine and the SQL query disagree on the articles' costs.\n");
        return 1;
    }

    BenchRelatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();

    const double motor = relatorio.ms["BM_PrecoTodosArtigos/min_time:2.000"];
    const double sql = relatorio.ms["BM_ConsultaSQLCustos/min_time:2.000"];
    const double lista = relatorio.ms["BM_AbreListaArtigos/min_time:3.000"];
    const double edicao = relatorio.ms["BM_GravaQuantidade/min_time:2.000"];
    std::printf("\n%-44s %10s %12s %s\n", "figure", "time", "target", "");
    auto linha = [](const char *nome, double valor, double alvo) {
        if (valor <= 0 || alvo <= 0)
            std::printf("%-44s %11s\n", nome, "not run");
        else
            std::printf("%-44s %8.1f ms %9.1f ms  %s\n", nome, valor, alvo, valor <= alvo ? "met" : "NOT MET");
    };
    if (sql > 0)
        std::printf("%-44s %8.1f ms\n", "one SQL query computing the same costs", sql);
    linha("pricing every article (<= 3 x the query)", motor, 3 * sql);
    linha("opening the unit-price list", lista, 1000);
    linha("committing one quantity edit", edicao, 20);
    if (perguntas->perguntas > 0)
        std::printf("%d unexpected messages were shown.\n", perguntas->perguntas);
    DbOrcamento.close();
    DbBaseDados.close();
    return 0;
}
