// The price-list update from a revised workbook in silent mode: a generated budget of 5,000
// articles and a workbook of the same list with 500 codes and quantities changed. Each round
// works on a fresh copy of the budget; the figure is the time per change.

#include "GeradorOrcamento.h"

#include "budget/exchange/ActualizacaoLista.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// What the rounds share: the budget file, the edited list in memory and the number of rows edited.
// pasta owns the folder and removes it when destroyed, so caminho is good only while this object
// lives.
struct OrcamentoActualizar
{
    QTemporaryDir pasta;
    QString caminho;
    office::Sheet folha;
    int diferencas = 0;
};

OrcamentoActualizar &orcamentoActualizar()
{
    static OrcamentoActualizar o = [] {
        OrcamentoActualizar g;
        g.caminho = g.pasta.filePath(QStringLiteral("Actualizar5000.bvx"));
        GeradorOrcamento::Dimensoes d;
        d.artigos = 5000;
        std::fprintf(stderr, "Generating the budget to update (5,000 articles)...\n");
        GeradorOrcamento::Gera(g.caminho, g.pasta.filePath(QStringLiteral("Actualizar5000.bdd")), d);
        db::Database base = db::Database::open(g.caminho, db::Database::Mode::ReadOnly);
        int linha = 1;
        // A blank value gives a default cell, with neither kind nor text set, rather than a text
        // cell holding an empty string.
        const auto texto = [](const QString &t) {
            office::Cell c;
            if (!t.trimmed().isEmpty()) {
                c.kind = office::Cell::Kind::Text;
                c.text = t.trimmed();
            }
            return c;
        };
        for (db::Recordset rs = base.openRecordset(
                 QStringLiteral("SELECT Art, Descricao, Unidade, Quantidade FROM Artigos ORDER BY Ordem, ID"));
             !rs.eof(); rs.moveNext(), ++linha) {
            // Every tenth row is edited in both code and quantity but counts once. Chapter
            // headings are rows of Artigos too, so the total depends on rows, not articles, and is
            // counted here.
            const bool muda = linha % 10 == 0;
            g.diferencas += muda ? 1 : 0;
            g.folha.set(linha, 1, texto(rs.value(0).toText() + (muda ? QStringLiteral("R") : QString())));
            g.folha.set(linha, 2, texto(rs.value(1).toText()));
            g.folha.set(linha, 3, texto(rs.value(2).toText()));
            office::Cell q;
            q.kind = office::Cell::Kind::Number;
            q.number = rs.value(3).toDouble() + (muda ? 1 : 0);
            g.folha.set(linha, 4, q);
        }
        return g;
    }();
    return o;
}

void BM_ActualizaListaSilenciosa(benchmark::State &state)
{
    OrcamentoActualizar &o = orcamentoActualizar();
    const QString copia = o.pasta.filePath(QStringLiteral("copia.bvx"));
    for (auto _ : state) {
        // The update writes to its budget, so a second round on the same file would start from one
        // already updated. Copying and opening stay outside the clock.
        state.PauseTiming();
        QFile::remove(copia);
        db::Database::open(o.caminho, db::Database::Mode::ReadOnly).backupTo(copia);
        db::Database base = db::Database::open(copia);
        ActualizacaoLista::Actualizacao a(base, o.folha, FuncoesPublicas::regionalSettings());
        a.naoPerguntar = true;
        state.ResumeTiming();
        const ActualizacaoLista::Resultado r = a.Executa();
        // One log entry is expected per edited row; more or fewer fails the benchmark, so a
        // partial update cannot pass for a fast one.
        if (int(r.registo.size()) != o.diferencas)
            state.SkipWithError("the update did not make every change");
    }
    // The flags multiply the count by the rounds, divide by the time and invert: 500 changes over
    // 3 rounds in 1.5 s show as 1 ms per change.
    state.counters["per change"] = benchmark::Counter(double(o.diferencas),
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ActualizaListaSilenciosa)->Unit(benchmark::kMillisecond)->Iterations(3);
