// The chapter-plan window on a large budget: opening (read, schedule, grid, roll-up, bars) and a
// refresh of 5,000 chapters over 20,000 articles, one typed duration committed at 500 and 5,000
// chapters, and the chart's repaint of a 1920 x 1080 view at the top, the middle and the bottom of
// the plan, at 5,000 chapters and at 500.

#include "JanelaPlanoBench.h"
#include "PlanoLigacoesBench.h"

#include "common/Globais.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/chapterplan/GanttTela.h"
#include "planning/chapterplan/GanttDisposicao.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/schedule/CalendarioPlanoCapitulos.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "storage/BasesDeDados.h"

#include <QDate>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kArtigosPorCapitulo = 4;
const QDate kInicioPlano(2024, 3, 4);

QTemporaryDir &janelaPasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

// A budget of `capitulos` chapters, each with its articles priced directly, every fifth chapter
// a heading over the four after it, the chapters linked finish to start in a chain of tens.
QString janelaOrcamento(int capitulos)
{
    const QString caminho = janelaPasta().filePath(QStringLiteral("Plano%1.bvx").arg(capitulos));
    if (QFile::exists(caminho))
        return caminho;
    db::Database o = benchOrcamentoPlano(janelaPasta().filePath(QStringLiteral("Precos.bdd")), caminho);
    db::Transaction t(o);
    int ordem = 0;
    qint64 anterior = 0;
    for (int c = 0; c < capitulos; ++c) {
        const int nivel = c % 5 == 0 ? 1 : 2;
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold, datainicio, duracao) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {qint64(++ordem), QString::number(c + 1), QStringLiteral("Capítulo %1").arg(c + 1), nivel, true,
                   kInicioPlano.addDays(c % 200), qint64(5 + c % 20)});
        const qint64 capitulo = o.lastInsertId();
        if (nivel == 2 && anterior != 0 && c % 10 != 1)
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Sucessoras (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {anterior, false, capitulo, false, QStringLiteral("CI"), QStringLiteral("0d")});
        if (nivel == 2)
            anterior = capitulo;
        if (nivel == 1)
            continue;
        for (int a = 0; a < kArtigosPorCapitulo + (c % 5 == 1 ? kArtigosPorCapitulo : 0); ++a)
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold, Quantidade, Margem, PrecoDirecto) "
                                     "VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
                      {qint64(++ordem), QStringLiteral("%1.%2").arg(c + 1).arg(a + 1), QStringLiteral("Artigo"), false,
                       double(1 + a), 1.25, 1000.0 * (1 + c % 7)});
    }
    t.commit();
    planning::escreveInicioProjecto(o, 0, kInicioPlano);
    o.close();
    return caminho;
}

// The window open on the budget at the size of a 1920 x 1080 screen's work area.
std::unique_ptr<frmPlanoCapitulos> janelaAbre(const QString &caminho)
{
    DbOrcamento = db::Database::open(caminho);
    auto j = std::make_unique<frmPlanoCapitulos>();
    j->setPlaneamentoID(0);
    j->resize(1920, 1000);
    j->show();
    return j;
}

void janelaFecha(std::unique_ptr<frmPlanoCapitulos> &j)
{
    j.reset();
    DbOrcamento = db::Database();
}

// The chart scrolled so that the grid's row `topo` is the first in sight, as the window aligns it.
void janelaRola(frmPlanoCapitulos &j, GanttTela &grafico, int topo)
{
    int y = 0;
    for (int r = 1; r < topo; ++r)
        y += j.MSFG->RowHeight(r);
    grafico.setDeslocamento(grafico.deslocamentoX(), y);
}

// The mean time of painting the chart into an image of its size, milliseconds.
double janelaPintura(GanttTela &grafico, int vezes)
{
    QImage imagem(grafico.size(), QImage::Format_ARGB32_Premultiplied);
    grafico.render(&imagem);
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < vezes; ++i)
        grafico.render(&imagem);
    return double(relogio.nsecsElapsed()) / 1e6 / vezes;
}

void BM_AberturaJanelaPlano(benchmark::State &state)
{
    const QString caminho = janelaOrcamento(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<frmPlanoCapitulos> j = janelaAbre(caminho);
        benchmark::DoNotOptimize(j->MSFG->Rows());
        state.PauseTiming();
        janelaFecha(j);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AberturaJanelaPlano)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActualizacaoJanelaPlano(benchmark::State &state)
{
    std::unique_ptr<frmPlanoCapitulos> j = janelaAbre(janelaOrcamento(int(state.range(0))));
    for (auto _ : state)
        j->Actualizar();
    state.counters["rows"] = j->MSFG->Rows();
    janelaFecha(j);
}
BENCHMARK(BM_ActualizacaoJanelaPlano)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One typed duration committed in the grid, from the commit to the repainted chart: the write
// and the whole refresh it runs (the refresh's parts are BM_FasesPlano's), then the paint.
void BM_RegistarPlano(benchmark::State &state)
{
    std::unique_ptr<frmPlanoCapitulos> j = janelaAbre(janelaOrcamento(int(state.range(0))));
    GanttTela *grafico = j->findChild<GanttTela *>();
    // A chapter that is no heading, so its own duration is stored.
    const int linha = 2;
    double registo = 0, pintura = 0;
    int passo = 0;
    for (auto _ : state) {
        j->MSFG->select(linha, planning::ColDuracao, linha, planning::ColDuracao);
        int f2 = ui::vbKeyF2;
        Q_EMIT j->MSFG->KeyDown(f2, 0);
        j->TXT->setText(QString::number(6 + (++passo % 2)));
        QElapsedTimer relogio;
        relogio.start();
        j->registar();
        registo += double(relogio.nsecsElapsed()) / 1e6;
        relogio.restart();
        if (grafico)
            janelaPintura(*grafico, 1);
        pintura += double(relogio.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["commit_refresh_ms"] = registo / n;
    state.counters["paint_ms"] = pintura / n;
    state.counters["rows"] = j->MSFG->Rows();
    janelaFecha(j);
}
BENCHMARK(BM_RegistarPlano)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The refresh's parts one by one, as the window runs them: reading the plan, scheduling it, the
// roll-up over the axis, and the rows with their values and bars; the grid is what the refresh
// takes beyond them.
void BM_FasesPlano(benchmark::State &state)
{
    db::Database o = db::Database::open(janelaOrcamento(5000), db::Database::Mode::ReadOnly);
    const std::vector<int> alturas(30000, 240);
    double leitura = 0, calculo = 0, agregacao = 0, linhas = 0, barras = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        planning::CalendarioPlanoCapitulos plano = planning::CalendarioPlanoCapitulos::le(o, 0);
        leitura += double(relogio.nsecsElapsed()) / 1e6;
        relogio.restart();
        plano.calendariza();
        calculo += double(relogio.nsecsElapsed()) / 1e6;
        relogio.restart();
        const QDate fim = plano.fimProjecto();
        const planning::EixoMeses eixo = planning::EixoMeses::constroi(kInicioPlano, fim.addMonths(6));
        plano.agrega(eixo.primeiro(), eixo.fim().addDays(-1));
        agregacao += double(relogio.nsecsElapsed()) / 1e6;
        relogio.restart();
        const planning::VistasPlano vistas;
        planning::ModeloPlanoCapitulos modelo = planning::ModeloPlanoCapitulos::carrega(o, plano, vistas);
        linhas += double(relogio.nsecsElapsed()) / 1e6;
        relogio.restart();
        modelo.colocaBarras(eixo, alturas, kInicioPlano, fim, vistas);
        barras += double(relogio.nsecsElapsed()) / 1e6;
    }
    const double n = double(state.iterations());
    state.counters["read_ms"] = leitura / n;
    state.counters["schedule_ms"] = calculo / n;
    state.counters["rollup_ms"] = agregacao / n;
    state.counters["rows_values_ms"] = linhas / n;
    state.counters["bars_ms"] = barras / n;
}
BENCHMARK(BM_FasesPlano)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

std::vector<PinturaGantt> medePinturaGantt()
{
    std::vector<PinturaGantt> medidas;
    for (const int capitulos : {500, 5000}) {
        std::unique_ptr<frmPlanoCapitulos> j = janelaAbre(janelaOrcamento(capitulos));
        GanttTela *grafico = j->findChild<GanttTela *>();
        if (!grafico) {
            janelaFecha(j);
            continue;
        }
        const int linhas = j->MSFG->Rows();
        const int emVista = std::max(1, grafico->height() * 15 / std::max(1, j->MSFG->RowHeight(1)));
        const int topos[] = {1, std::max(1, linhas / 2), std::max(1, linhas - emVista)};
        const char *const onde[] = {"top", "middle", "bottom"};
        for (int i = 0; i < 3; ++i) {
            janelaRola(*j, *grafico, topos[i]);
            medidas.push_back({capitulos, onde[i], janelaPintura(*grafico, 20), grafico->linhasPintadas()});
        }
        janelaFecha(j);
    }
    return medidas;
}
