/*
 * Times renaming a proposal, copying it, and printing a long work list, then prints the medians
 * beside their targets. PropostasBenchPrepara builds or finds the 'BenchPropostas' map in
 * DbOrcamento, which must already be open with its tables, and stores the map and proposal IDs
 * that the rename and the copy work on. The print benchmark uses rows made in memory and no
 * database. The results wait in the namespace's variables until PropostasBenchResumo prints them,
 * so it goes last.
 */
#include "PropostasBench.h"

#include "common/Globais.h"
#include "platform/db/Database.h"
#include "purchasing/maps/ImprimirMapaComparativo.h"
#include "purchasing/maps/PropostasMapa.h"
#include "support/RecordingSurface.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each proposal has 5000 + 500 = 5500 prices, and the five together 27,500. The article and line
// IDs are plain counters from 1, not IDs read from other tables.
constexpr int kPropostasArtigos = 5000;
constexpr int kPropostasLinhas = 500;
constexpr int kPropostasNumero = 5;
constexpr int kListaLinhas = 5000;

qint64 propostasBenchMapa = 0;
qint64 propostasBenchID = 0;
double propostasBenchRenomeia = 0;
double propostasBenchCopia = 0;
double propostasBenchLista = 0;
long propostasBenchPaginas = 0;
long propostasBenchMedicoes = 0;

double propostasBenchMediana(std::vector<double> &tempos)
{
    // Reorders the caller's vector; with an even count such as the rename's six times it takes the
    // upper of the two middle ones.
    std::sort(tempos.begin(), tempos.end());
    return tempos.empty() ? 0.0 : tempos[tempos.size() / 2];
}

void BM_RenomeiaProposta(benchmark::State &state)
{
    std::vector<double> tempos;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        // Odd passes write "Proposta B" and even ones "Proposta A", so that each pass has a real
        // change to make. Six passes end on "Proposta A", the name the map was built with; an odd
        // count would leave the other one.
        PropostasMapa::Renomeia(DbOrcamento, propostasBenchMapa, propostasBenchID, ++n % 2 ? QStringLiteral("Proposta B") : QStringLiteral("Proposta A"));
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
    }
    propostasBenchRenomeia = propostasBenchMediana(tempos);
}
BENCHMARK(BM_RenomeiaProposta)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_CopiaProposta(benchmark::State &state)
{
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const qint64 copia = PropostasMapa::Copia(DbOrcamento, propostasBenchMapa, propostasBenchID);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
        // The clean-up is kept out of the library's time; the median is already clear of it, as
        // its reading was taken above. Removing the copy gives the next pass the same amount of
        // data and stops a kept budget from growing.
        state.PauseTiming();
        // The price tables refer to a proposal by its name, not its ID, so the copy's name must be
        // read before its row is deleted.
        const QString nome = DbOrcamento.scalar(QStringLiteral("SELECT Empresa FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(copia)}).toText();
        db::Transaction t(DbOrcamento);
        // A table name cannot be a bound parameter, so it is put into the text from this fixed
        // list, while the values are bound.
        for (const char *tabela : {"PrecosMapaComparativo", "PrecosLinhasAdicionais"})
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM %1 WHERE MapaComparativoID = ? AND Empresa = ?").arg(QLatin1String(tabela)),
                                {db::Value(propostasBenchMapa), db::Value(nome)});
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(copia)});
        t.commit();
        state.ResumeTiming();
    }
    propostasBenchCopia = propostasBenchMediana(tempos);
}
BENCHMARK(BM_CopiaProposta)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ListaTrabalhos(benchmark::State &state)
{
    std::vector<ImprimirMapaComparativo::LinhaMapa> linhas(kListaLinhas);
    for (int i = 0; i < kListaLinhas; ++i) {
        auto &l = linhas[std::size_t(i)];
        l.artigo = QStringLiteral("1»%1").arg(i);
        QString d;
        // Adds whole phrases of 37 characters until the target is reached: row 0 needs 200 and
        // gets six, 222 characters. The target grows with i % 200, so the descriptions differ in
        // length from row to row.
        while (d.size() < 200 + (i % 200))
            d += QStringLiteral("betão armado C25/30 em lajes e vigas ");
        l.descricao = d;
        l.unidade = QStringLiteral("m3");
        l.quantidade = 12.5;
        l.quantidadeTexto = QStringLiteral("12,50");
        l.preco = 80.25;
        l.precoTexto = QStringLiteral("80,25");
        // 12.5 * 80.25 = 1003.125, rounded to cents. The numbers and their texts are set
        // separately, so a change to one needs the same change in the other.
        l.total = 1003.13;
        l.totalTexto = QStringLiteral("1.003,13");
        // Marks one row in fifty as a chapter, 100 of the 5000.
        l.capitulo = i % 50 == 0;
    }
    ImprimirMapaComparativo::Opcoes o;
    o.comPrecos = true;
    o.nomeMapa = QStringLiteral("Bench");
    o.empresaAdjudicada = QStringLiteral("Proposta A");
    std::vector<double> tempos;
    for (auto _ : state) {
        // A new surface and a zeroed counter for each pass, so the pages and measures reported are
        // those of a single print, the last.
        RecordingSurface s;
        long medicoes = 0;
        QElapsedTimer relogio;
        relogio.start();
        ImprimirMapaComparativo::ImprimeMapa(s, linhas, o, {}, &medicoes);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
        propostasBenchPaginas = s.pageCount();
        propostasBenchMedicoes = medicoes;
    }
    propostasBenchLista = propostasBenchMediana(tempos);
    state.counters["paginas"] = double(propostasBenchPaginas);
    state.counters["medicoes"] = double(propostasBenchMedicoes);
}
BENCHMARK(BM_ListaTrabalhos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

void PropostasBenchPrepara()
{
    const db::Value existente = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = 'BenchPropostas'"));
    if (!existente.isNull()) {
        propostasBenchMapa = existente.toLong();
    } else {
        // The map's row is committed together with its 5 proposals and 27,500 prices, so a later
        // run that finds the name also finds the data and skips this branch.
        db::Transaction t(DbOrcamento);
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido, Arquivado) VALUES ('BenchPropostas', 0, 0)"));
        propostasBenchMapa = DbOrcamento.lastInsertId();
        const db::Value mapa(propostasBenchMapa);
        for (int k = 0; k < kPropostasNumero; ++k) {
            // The first proposal gets the name that the rename benchmark returns to, and k + 1
            // gives it Ordem 1, by which it is looked up below.
            const QString nome = k == 0 ? QStringLiteral("Proposta A") : QStringLiteral("Empresa %1").arg(k);
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem, Adjudicada) "
                                               "VALUES (?, ?, 1, ?, 0)"),
                                {mapa, nome, k + 1});
            for (int a = 1; a <= kPropostasArtigos; ++a)
                DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, Empresa, ArtigoID, Preco, Obs) "
                                                   "VALUES (?, ?, ?, ?, ' ')"),
                                    {mapa, nome, a, 10.0 + k});
            for (int l = 1; l <= kPropostasLinhas; ++l)
                DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PrecosLinhasAdicionais (MapaComparativoID, Empresa, LinhaadicionalID, Preco, Obs) "
                                                   "VALUES (?, ?, ?, ?, ' ')"),
                                    {mapa, nome, l, 11.0 + k});
        }
        t.commit();
    }
    // Looks the proposal up by its order, not its name, because the rename benchmark changes the
    // name. It runs for a new map and for a reused one.
    propostasBenchID = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM EmpresasMapaComparativo WHERE MapaComparativoID = ? AND Ordem = 1"),
                                          {db::Value(propostasBenchMapa)})
                           .toLong();
}

void PropostasBenchResumo()
{
    std::printf("rename of a proposal with its prices (%d articles, %d lines, %d proposals), one transaction: %.3f s (target < 0.5 s)\n",
                kPropostasArtigos, kPropostasLinhas, kPropostasNumero, propostasBenchRenomeia);
    std::printf("copy of that proposal with its prices, one transaction: %.3f s (target < 0.5 s)\n", propostasBenchCopia);
    std::printf("work list of %d rows (200-400 character descriptions) on a recording surface: %.3f s (target < 2 s), %ld pages, "
                "%ld measures\n",
                kListaLinhas, propostasBenchLista, propostasBenchPaginas, propostasBenchMedicoes);
}
