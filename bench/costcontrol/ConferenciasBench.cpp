// The postings awaiting check over an outside program of 500,000 stock postings and 800,000
// document lines, with 100,000 check rows of which 2,000 are still empty: target under 2 s.
// The check rows of a work of 9,000 supplier postings, 4,000 of them with their row already:
// 5,000 added, target under 0.5 s. Each run of the second starts from a fresh control file,
// made off the clock.

#include "BenchControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// One posting in three is a supplier's, so 500,000 postings hold 166,667 of them. kObraGrande +
// kConferencias (109,000) must stay within that number, or check rows would be written for
// postings that do not exist.
constexpr int kLancamentos = 500000;
constexpr int kLinhasConferencias = 800000;
constexpr int kConferencias = 100000;
constexpr int kPendentes = 2000;
constexpr int kObraGrande = 9000;    // supplier postings of the work "OBG"
constexpr int kObraGrandePresentes = 4000;

// Pads to nine digits, so 12 gives M000000012: ten characters, the full width of the ID columns
// below. The same number yields the same ID in every table, which is what ties postings, lines and
// check rows together.
QString conferenciasId(int i)
{
    return QStringLiteral("M%1").arg(i, 9, 10, QLatin1Char('0'));
}

// stkcc1: one posting in three a supplier's; the first kObraGrande supplier postings are the
// work OBG's. fact02: every posting's line, and 300,000 lines of no posting.
void conferenciasPrepara(const QString &empresa)
{
    const QString stk = empresa + QStringLiteral("STKCC1.DBF");
    // Each table is built only when absent, so both benchmarks can call this in either order or
    // alone under a filter. A folder kept between runs also keeps its old tables: after changing a
    // count or a column, delete them.
    if (!QFileInfo::exists(stk)) {
        xbase::TableWriter w(stk, {{QStringLiteral("ID"), 'C', 10},   {QStringLiteral("CODIGO"), 'C', 10},
                                   {QStringLiteral("CODCF"), 'N', 8}, {QStringLiteral("CF"), 'C', 1},
                                   {QStringLiteral("DOC"), 'C', 2},   {QStringLiteral("NR"), 'N', 8},
                                   {QStringLiteral("OP"), 'C', 1},    {QStringLiteral("VUNIT"), 'N', 12, 2},
                                   {QStringLiteral("VALOR"), 'N', 12, 2}});
        for (int i = 0; i < kLancamentos; ++i) {
            const bool fornecedor = i % 3 == 0;
            // i / 3 is the supplier posting's ordinal: i = 26997 is number 8,999, the last of OBG,
            // while i = 27000 falls to OB201.
            const QString obra = fornecedor && i / 3 < kObraGrande ? QStringLiteral("OBG") : QStringLiteral("OB%1").arg(i % 400 + 1);
            w.addRow({conferenciasId(i), obra, double(i % 900 + 1), fornecedor ? QStringLiteral("F") : QStringLiteral("C"),
                      QStringLiteral("FT"), double(i + 1), i % 2 ? QStringLiteral("E") : QStringLiteral("S"), 125.5, 1.0});
        }
        w.finish();
        QFile(empresa + QStringLiteral("STK01.DBF")).open(QIODevice::WriteOnly);
    }
    const QString linhas = empresa + QStringLiteral("FACT02.DBF");
    if (!QFileInfo::exists(linhas)) {
        xbase::TableWriter w(linhas, {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("NRMOV"), 'N', 8}, {QStringLiteral("DATA"), 'D'},
                                      {QStringLiteral("DESCR"), 'C', 60}, {QStringLiteral("TOTALLIN"), 'N', 14, 2}});
        for (int i = 0; i < kLinhasConferencias; ++i) {
            // Past the last posting the numbers jump from 499,999 to 1,000,000, so the extra lines
            // carry IDs and NRMOV values that match no posting.
            const int m = i < kLancamentos ? i : kLancamentos + i;
            w.addRow({conferenciasId(m), double(m + 1), QDate(2020, 1, 1).addDays(m % 1500),
                      QStringLiteral("Betão C25/30 em pilares, lote %1").arg(i % 97), 250.0});
        }
        w.finish();
    }
    const QString fo = empresa + QStringLiteral("FO01.DBF");
    if (!QFileInfo::exists(fo)) {
        xbase::TableWriter w(fo, {{QStringLiteral("CODIGO"), 'N', 8}, {QStringLiteral("NOME1"), 'C', 60}});
        // Covers every CODCF written above, i % 900 + 1.
        for (int i = 1; i <= 900; ++i)
            w.addRow({double(i), QStringLiteral("Fornecedor %1, Lda.").arg(i)});
        w.finish();
    }
}

// The check rows of supplier postings outside OBG: kConferencias rows, the last kPendentes empty.
void conferenciasLinhas(db::Database &base, int primeira, int quantas, int pendentes)
{
    // One transaction spans the whole batch, so up to 100,000 inserts are committed once.
    db::Transaction t(base);
    for (int k = 0; k < quantas; ++k) {
        // primeira counts supplier postings, not table rows: 9000 starts at i = 27000, just past
        // OBG, and 0 starts inside it.
        const int i = 3 * (primeira + k);
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Conferencias (ID, tipodoc, nrmov, conferencia, utilizador, observacoes) "
                                    "VALUES (?, 'FT', ?, ?, '', '')"),
                     {conferenciasId(i), qint64(i + 1), k >= quantas - pendentes ? QString() : QStringLiteral("01/02/2024")});
    }
    t.commit();
}

void BM_FaturasPorConferir(benchmark::State &state)
{
    const QString empresa = BenchControlo::Pasta(QStringLiteral("F002"));
    const QString controlo = BenchControlo::Pasta(QStringLiteral("conferencias"));
    const QString caminho = controlo + QStringLiteral("BREVANTIX.CCUSTOS");
    conferenciasPrepara(empresa);
    if (!QFileInfo::exists(caminho)) {
        BaseControlo::CriaBaseControlo(caminho);
        // This handle lives only in the block, so it is gone before Abre opens the same file for
        // the timed loop.
        db::Database base = db::Database::open(caminho);
        conferenciasLinhas(base, kObraGrande, kConferencias, kPendentes);
    }
    const db::Database base = BaseControlo::Abre(controlo);
    for (auto _ : state) {
        const ConferenciaFaturas::Pendentes p = ConferenciaFaturas::PorConferir(base, empresa, controlo);
        // Supplier postings with no check row exist too; the expected count is just the rows left
        // empty, k from 98,000 to 99,999.
        if (p.linhas.size() != std::size_t(kPendentes))
            state.SkipWithError("the postings awaiting check were not all listed");
    }
    state.counters["target_ms"] = 2000;
}
// The count is fixed at three; otherwise the library would choose it from the measured time.
BENCHMARK(BM_FaturasPorConferir)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ActualizaConferencias5000(benchmark::State &state)
{
    const QString empresa = BenchControlo::Pasta(QStringLiteral("F002"));
    const QString controlo = BenchControlo::Pasta(QStringLiteral("conferenciasobra"));
    const QString caminho = controlo + QStringLiteral("BREVANTIX.CCUSTOS");
    conferenciasPrepara(empresa);
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass's base was local to the loop body, so it is already destroyed when its
        // file is removed. That destruction comes after ResumeTiming and therefore counts in the
        // time.
        QFile::remove(caminho);
        BaseControlo::CriaBaseControlo(caminho);
        db::Database base = db::Database::open(caminho);
        // Gives rows to i = 0 to 11997, leaving OBG's postings from 12000 to 26997 for the timed
        // call to add.
        conferenciasLinhas(base, 0, kObraGrandePresentes, 0);
        state.ResumeTiming();
        const ConferenciaFaturas::Actualizacao a = ConferenciaFaturas::ActualizaConferencias(base, empresa, QStringLiteral("OBG"));
        if (a.adicionadas != kObraGrande - kObraGrandePresentes)
            state.SkipWithError("the check rows were not all added");
    }
    state.counters["target_ms"] = 500;
}
// A fixed count also bounds the rebuilding, which the library's own choice would not see because
// it is off the clock.
BENCHMARK(BM_ActualizaConferencias5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
