// The chapter plan's chart with its scale and links: the repaint of a 1920 x 1080 view of 5,000
// rows and 10,000 links on axes of 36 and 480 months, at the top, the middle, the bottom and the
// far right (and the same view of the first 500 rows, to see that the plan's size does not count);
// building the scale and the links' connectors; one move of a drag; and the chain check of a new
// link on a 70 x 70 lattice holding a stored 2-cycle.

#include "PlanoLigacoesBench.h"

#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/chapterplan/GanttArrasto.h"
#include "planning/chapterplan/GanttTela.h"
#include "planning/chapterplan/GanttDesenho.h"
#include "planning/schedule/CalendarioPlanoCapitulos.h"
#include "planning/schedule/TabelasPlano.h"
#include "platform/db/Database.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The plan read, scheduled and laid out once, its rows 240 high; the first `linhas` rows only
// when asked.
struct PlanoGrafico
{
    planning::CalendarioPlanoCapitulos plano;
    planning::ModeloPlanoCapitulos modelo;
    std::vector<planning::LigacaoPlanoCapitulos> ligacoes;
    QDate fim;
};

PlanoGrafico &planoGrafico()
{
    static PlanoGrafico p = [] {
        PlanoGrafico r;
        db::Database o = db::Database::open(planoLigacoesBench(), db::Database::Mode::ReadOnly);
        r.plano = planning::CalendarioPlanoCapitulos::le(o, 0);
        r.plano.calendariza();
        r.fim = r.plano.fimProjecto();
        const planning::VistasPlano vistas;
        r.modelo = planning::ModeloPlanoCapitulos::carrega(o, r.plano, vistas);
        r.ligacoes = planning::leLigacoes(o, planning::TabelasPlano::doPlaneamento(0));
        return r;
    }();
    return p;
}

struct Grafico
{
    planning::EixoMeses eixo;
    planning::ModeloPlanoCapitulos modelo;
    planning::EscalaGantt escala;
    planning::LigacoesGantt ligacoes;
    std::unique_ptr<GanttTela> tela;
};

// The chart of the plan (or of its first `linhas` rows) on an axis of `meses` months, in a widget
// of a 1920 x 1080 screen's chart area.
std::unique_ptr<Grafico> grafico(int meses, int linhas)
{
    PlanoGrafico &p = planoGrafico();
    auto g = std::make_unique<Grafico>();
    g->eixo = planning::EixoMeses::constroi(kInicioImpressao, kInicioImpressao.addMonths(meses - 1));
    g->modelo = p.modelo;
    const std::vector<int> alturas(std::size_t(g->modelo.linhas()), 240);
    g->modelo.colocaBarras(g->eixo, alturas, kInicioImpressao, p.fim, planning::VistasPlano());
    if (linhas < g->modelo.linhas()) {
        // The first rows alone: the layout cut to them.
        planning::GanttDisposicao &d = const_cast<planning::GanttDisposicao &>(g->modelo.desenho());
        d.topos.resize(std::size_t(linhas));
        d.alturas.resize(std::size_t(linhas));
        d.linhas.resize(std::size_t(linhas));
    }
    g->escala = planning::EscalaGantt::constroi(g->eixo, g->eixo.fim().addDays(-1), kInicioImpressao, p.fim);
    g->ligacoes = planning::LigacoesGantt::constroi(g->modelo, p.ligacoes);
    g->tela = std::make_unique<GanttTela>();
    g->tela->resize(1500, 900);
    g->tela->setPlano(&g->modelo, &g->eixo);
    g->tela->setEscala(&g->escala);
    g->tela->setLigacoes(&g->ligacoes);
    return g;
}

// Where the view is: 0 top, 1 middle, 2 bottom, 3 bottom and far right.
void posiciona(Grafico &g, int onde)
{
    const planning::GanttDisposicao &d = g.modelo.desenho();
    const int altura = d.alturaTotal();
    const int vista = 900 * 15;
    const int y = onde == 0 ? 0 : onde == 1 ? altura / 2 : std::max(altura - vista, 0);
    const int x = onde == 3 ? std::max(g.eixo.larguraTotal() - 1500 * 15, 0) : 0;
    g.tela->setDeslocamento(x, y);
}

void BM_RepinturaGrafico(benchmark::State &state)
{
    const int meses = int(state.range(0)), linhas = int(state.range(1)), onde = int(state.range(2));
    std::unique_ptr<Grafico> g = grafico(meses, linhas);
    posiciona(*g, onde);
    QImage imagem(g->tela->size(), QImage::Format_ARGB32_Premultiplied);
    g->tela->render(&imagem);
    for (auto _ : state)
        g->tela->render(&imagem);
    state.counters["rows_painted"] = g->tela->linhasPintadas();
    state.counters["connectors"] = double(g->ligacoes.conectores().size());
}
BENCHMARK(BM_RepinturaGrafico)
    ->ArgsProduct({{36, 480}, {5000}, {0, 1, 2, 3}})
    ->Args({36, 500, 0})
    ->Args({36, 500, 2})
    ->Unit(benchmark::kMillisecond);

// The scale and the connectors of every link, as a refresh builds them after the bars.
void BM_ModeloGrafico(benchmark::State &state)
{
    std::unique_ptr<Grafico> g = grafico(36, 5000);
    const std::vector<planning::LigacaoPlanoCapitulos> &ligacoes = planoGrafico().ligacoes;
    for (auto _ : state) {
        planning::EscalaGantt e = planning::EscalaGantt::constroi(g->eixo, g->eixo.fim().addDays(-1), kInicioImpressao, planoGrafico().fim);
        planning::LigacoesGantt l = planning::LigacoesGantt::constroi(g->modelo, ligacoes);
        benchmark::DoNotOptimize(e.semanas.size() + l.conectores().size());
    }
}
BENCHMARK(BM_ModeloGrafico)->Unit(benchmark::kMillisecond);

// One move of a whole-bar drag: the mode, the outline, and the two rectangles the chart marks
// for painting.
void BM_MovimentoArrasto(benchmark::State &state)
{
    std::unique_ptr<Grafico> g = grafico(36, 5000);
    const planning::DesenhoLinha &d = g->modelo.desenho().linhas[1];
    planning::ArrastoBarra a(planning::EscalaArrasto::de(g->eixo), 1, d.barra, g->eixo.larguraTotal(), d.barra.width / 2.0, true, false);
    double x = d.barra.width / 2.0;
    for (auto _ : state) {
        x += 15;
        a.move(x, 85);
        g->tela->setPrevisao(a.previsao(), d.cor);
    }
}
BENCHMARK(BM_MovimentoArrasto)->Unit(benchmark::kMicrosecond);

// A 70 x 70 lattice (each node to its right and lower neighbours) with a stored 2-cycle in its
// middle; the new link from the last node to the first must search all of it to be refused.
void BM_VerificaCadeia(benchmark::State &state)
{
    constexpr int n = 70;
    std::vector<planning::LigacaoPlanoCapitulos> ligacoes;
    const auto no = [](int r, int c) { return planning::IdNo{qint64(r * n + c + 1), false}; };
    const auto liga = [&](planning::IdNo de, planning::IdNo para) {
        planning::LigacaoPlanoCapitulos l;
        l.de = de;
        l.para = para;
        ligacoes.push_back(l);
    };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            if (c + 1 < n)
                liga(no(r, c), no(r, c + 1));
            if (r + 1 < n)
                liga(no(r, c), no(r + 1, c));
        }
    liga(no(35, 36), no(35, 35));
    int resultado = 0;
    for (auto _ : state) {
        resultado = planning::recusaLigacao(ligacoes, no(n - 1, n - 1), no(0, 0));
        benchmark::DoNotOptimize(resultado);
    }
    state.counters["links"] = double(ligacoes.size());
    state.counters["refused_with"] = resultado;
}
BENCHMARK(BM_VerificaCadeia)->Unit(benchmark::kMillisecond);

} // namespace
