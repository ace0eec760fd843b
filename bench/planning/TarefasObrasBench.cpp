// The site task lists over 40 planned active sites of 600 tasks each, five years of them: the
// all-sites window opened (one load of the list) under 1.5 s, one site's under 300 ms, a typed
// deadline saved under 20 ms and the weekly delay history of all five years under 200 ms.

#include "common/Globais.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/sitetasks/ComprasCriticasTarefas.h"
#include "planning/sitetasks/ListaTarefas.h"
#include "planning/sitetasks/windows/frmControleComprasAcoes.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a control file of 40 sites with 600 tasks each and times the task window and the delay
// history on it. tarefasObras creates the file once, but on each call it points PastaControlo at
// the folder and sets the clock, so each benchmark calls it before opening anything. The window is
// driven through its own handlers, without real key or focus events.
constexpr int kObrasTarefasObras = 40;
constexpr int kTarefasObra = 600;
// The tasks are dated from this day and the clock is set to it, so what is late does not depend on
// the day of the run.
const QDate kHojeTarefas(2026, 12, 16);

// Keeps the temporary folder alive for as long as the static object that holds it, with its path
// ending in a slash.
struct TarefasObras
{
    QTemporaryDir raiz;
    QString pasta;
};

TarefasObras &tarefasObras()
{
    // The lambda runs only on the first call; later calls go straight to the assignments after it.
    static TarefasObras t = [] {
        TarefasObras t;
        t.pasta = t.raiz.path() + QLatin1Char('/');
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(t.pasta), [](db::Database &base) {
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO responsaveis (nome, computador, email) VALUES ('Ana Dias', 'ana', 'ana@exemplo.pt')"));
            for (int o = 1; o <= kObrasTarefasObras; ++o) {
                // Padded to two digits, from OB01 to OB40; the one-site benchmarks rely on this
                // when they ask for OB07.
                const QString obra = QStringLiteral("OB%1").arg(o, 2, 10, QLatin1Char('0'));
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, donoobra) VALUES (?, 1, 1, ?)"),
                             {obra, QStringLiteral("Director %1").arg(o % 5)});
                for (int i = 0; i < kTarefasObra; ++i) {
                    // One task every three days: the first is written 1825 days before the fixed
                    // day and the last, i = 599, 28 days before it.
                    const QDate escrita = kHojeTarefas.addDays(-1825 + i * 3);
                    // The last 60 tasks of each site stay open. With a deadline 14 days after
                    // writing, even the newest was due 14 days before the fixed day.
                    const bool feita = i < kTarefasObra - 60;
                    // Each 25th row is a phase title ending in a colon, 24 to a site.
                    const QString descricao = i % 25 == 0 ? QStringLiteral("Fase %1:").arg(i / 25)
                                                          : QStringLiteral("Tarefa %1 da obra %2, com uma descrição de algumas palavras").arg(i).arg(o);
                    // A finished task is closed 10 to 18 days after it was written, against a
                    // deadline of 14, so the history holds both punctual and late ones. Task 7
                    // closes after 17 days, three late, with type 2. Open tasks get null for type
                    // and closing date.
                    base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO AcoesObras (obra, data, descricao, datalimite, responsavel, concluido, "
                                                "conclusao_tipo, conclusao_data, area, ordem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {obra, db::Value(escrita), descricao, db::Value(escrita.addDays(14)), QStringLiteral("Ana Dias"), feita,
                                  feita ? db::Value(qint64(1 + i % 3)) : db::Value(),
                                  feita ? db::Value(escrita.addDays(10 + i % 9)) : db::Value(), QStringLiteral("2.Compras"), i + 1});
                }
            }
        });
        return t;
    }();
    PastaControlo = t.pasta;
    Relogio::DefineAgora(QDateTime(kHojeTarefas, QTime(10, 0)));
    return t;
}

void abreTarefas(benchmark::State &state, const QString &obra, double alvo)
{
    tarefasObras();
    for (auto _ : state) {
        // The window is built, loaded and destroyed inside the loop, so the time covers its whole
        // life.
        frmControleComprasAcoes janela;
        janela.obra = obra;
        // A load that reports success but leaves fewer than two rows in the grid also counts as
        // failed.
        if (!janela.Form_Load() || janela.MSFG->Rows() < 2)
            state.SkipWithError("the list did not load");
    }
    state.counters["target_ms"] = alvo;
}

void BM_TarefasTodasAsObras(benchmark::State &state)
{
    abreTarefas(state, QStringLiteral("todas"), 1500);
    // One more load, after the timed loop, only to count its statements and tasks.
    const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
    // The counter runs on across loads, so the figure is the difference between two readings.
    const quint64 antes = db::statementsPrepared();
    const ListaTarefas::Lista l = ListaTarefas::Carrega(base, ListaTarefas::Seleccao::Todas(), kHojeTarefas);
    state.counters["load_statements"] = double(db::statementsPrepared() - antes);
    state.counters["tasks"] = double(l.tarefas.size());
}
BENCHMARK(BM_TarefasTodasAsObras)->Unit(benchmark::kMillisecond);

void BM_TarefasUmaObra(benchmark::State &state)
{
    abreTarefas(state, QStringLiteral("OB07"), 300);
}
BENCHMARK(BM_TarefasUmaObra)->Unit(benchmark::kMillisecond);

// A deadline typed into an open task of the one-site list and saved with the stamp.
void BM_TarefaGravaCelula(benchmark::State &state)
{
    tarefasObras();
    frmControleComprasAcoes janela;
    janela.obra = QStringLiteral("OB07");
    janela.Form_Load();
    int n = 0;
    for (auto _ : state) {
        // The steps follow a user's order: select the deadline cell, press F2, type, leave the
        // box. Leaving it is what saves.
        janela.MSFG->select(2, frmControleComprasAcoes::ColLimite, 2, frmControleComprasAcoes::ColLimite);
        int f2 = ui::vbKeyF2;
        janela.MSFG_KeyDown(f2, 0);
        // The offset runs from 1 to 29 and then 0, so two passes in a row never type the same
        // date.
        janela.TXT->setText(kHojeTarefas.addDays(++n % 30).toString(QStringLiteral("dd/MM/yyyy")));
        janela.TXT_LostFocus();
    }
    state.counters["target_ms"] = 20;
}
BENCHMARK(BM_TarefaGravaCelula)->Unit(benchmark::kMillisecond);

// The weekly history of every planned site's delay over the five years of tasks.
void BM_HistoricoAtrasosCincoAnos(benchmark::State &state)
{
    tarefasObras();
    const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
    // Declared outside the loop so that the last result can be reported as a counter.
    std::size_t linhas = 0;
    for (auto _ : state)
        linhas = ComprasCriticasTarefas::HistoricoAtrasos(base, ListaTarefas::Seleccao::Todas(), kHojeTarefas).size();
    state.counters["samples"] = double(linhas);
    state.counters["target_ms"] = 200;
}
BENCHMARK(BM_HistoricoAtrasosCincoAnos)->Unit(benchmark::kMillisecond);

} // namespace
