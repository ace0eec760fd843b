/*
 * Times two operations on a map named 'Bench associacao' and prints medians beside their targets.
 * The namespace's variables carry the state: AssociacaoBenchPrepara sets the map ID the two
 * benchmarks read, they store their medians, and AssociacaoBenchResumo prints them. So the calls
 * must run in the order prepare, benchmarks, summary, with DbOrcamento open throughout. A
 * benchmark that a filter leaves out prints as zero.
 */
#include "AssociacaoBench.h"

#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/AssociacaoMapa.h"
#include "purchasing/maps/frmMapaCompAssociar.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 associacaoBenchMapa = 0;
double associacaoBenchCarga = 0;
double associacaoBenchAceitar = 0;
int associacaoBenchLinhas = 0;

constexpr int kAssociacaoBenchTroca = 100;

// Sorts the caller's vector in place and takes the element at size / 2: the second of 3 times, the
// sixth of 10, with no averaging of the middle pair.
double associacaoBenchMediana(std::vector<double> &tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos.empty() ? 0 : tempos[tempos.size() / 2];
}

void BM_CarregaSeletorArtigos(benchmark::State &state)
{
    std::vector<double> tempos;
    for (auto _ : state) {
        // A new window for each pass keeps a load from finding rows of the one before. It is built
        // before relogio starts, so the printed median leaves construction out, while the
        // library's own time includes it.
        frmMapaCompAssociar janela;
        janela.MapaComparativoID = associacaoBenchMapa;
        janela.resize(1600, 900);
        QElapsedTimer relogio;
        relogio.start();
        janela.CarregaArtigos();
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
        associacaoBenchLinhas = janela.MSFG->Rows() - 1;
    }
    associacaoBenchCarga = associacaoBenchMediana(tempos);
}
BENCHMARK(BM_CarregaSeletorArtigos)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every other pass takes 100 lines in, the next takes them out again.
void BM_AceitarCemLinhas(benchmark::State &state)
{
    const AssociacaoMapa::ArtigosOrcamento artigos = AssociacaoMapa::CarregaArtigos(DbOrcamento, associacaoBenchMapa);
    std::vector<bool> escolhidas(artigos.linhas.size(), false);
    std::vector<double> tempos;
    bool dentro = false;
    for (auto _ : state) {
        dentro = !dentro;
        // Steps of 50 up to 100 * 50 mark indexes 0, 50 ... 4950, which is 100 lines spread over
        // the list instead of one block. The size test stops a shorter list from being overrun.
        for (std::size_t i = 0; i < escolhidas.size() && i < std::size_t(kAssociacaoBenchTroca) * 50; i += 50)
            escolhidas[i] = dentro;
        QElapsedTimer relogio;
        relogio.start();
        AssociacaoMapa::GravaSeleccao(DbOrcamento, associacaoBenchMapa, artigos.linhas, escolhidas);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
    }
    associacaoBenchAceitar = associacaoBenchMediana(tempos);
}
BENCHMARK(BM_AceitarCemLinhas)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

void AssociacaoBenchPrepara()
{
    const db::Value existente =
        DbOrcamento.scalar(QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = 'Bench associacao'"));
    if (!existente.isNull()) {
        associacaoBenchMapa = existente.toLong();
        // Empties a map kept from an earlier run, to match BM_AceitarCemLinhas, which starts with
        // no line chosen and whose first pass takes lines in.
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM ArtigosMapaComparativo WHERE MapaComparativoID = ?"), {existente});
        return;
    }
    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"),
        QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido, Arquivado) VALUES ('Bench associacao', 0, 0)"));
    associacaoBenchMapa = DbOrcamento.lastInsertId();
}

void AssociacaoBenchResumo()
{
    std::printf("article picker load of %d budget lines (prices, categories, maps): %.3f s (target < 1 s)\n", associacaoBenchLinhas,
                associacaoBenchCarga);
    std::printf("\"Aceitar\" taking %d lines in or out in one write: %.3f s (target < 0.2 s)\n", kAssociacaoBenchTroca,
                associacaoBenchAceitar);
}
