// The works register's first opening on a firm whose outside program holds 200,000 client
// document lines and 50,000 document headers: both tables made and filled. Target: under 3 s
// (target_ms beside the time). Each run starts from a new cost-control file, made off the clock.

#include "BenchControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/DocumentosClientes.h"
#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// Writes two xBase tables of document headers and lines, then times
// DocumentosClientes::CriaEImporta reading them into a cost-control file. The source tables are
// made once and reused, while the target file is replaced before every iteration. Headers and
// lines are generated separately and agree only because both derive type, number, client and date
// from the same document index by the same formulas.
constexpr int kCabecalhos = 50000;
constexpr int kLinhas = 200000;

// fact01 and fact02 as the outside program keeps them; one document in ten a supplier's.
void documentosBenchPrepara(const QString &empresa)
{
    const QString cabecalhos = empresa + QStringLiteral("FACT01.DBF");
    // Each table is tested for by itself, so deleting one rebuilds only that one. A table already
    // there keeps its old rows even when the constants or formulas change.
    if (!QFileInfo::exists(cabecalhos)) {
        xbase::TableWriter w(cabecalhos, {{QStringLiteral("CF"), 'C', 1},      {QStringLiteral("TIPODOC"), 'C', 3},
                                          {QStringLiteral("NRMOV"), 'C', 10},  {QStringLiteral("VNR"), 'C', 20},
                                          {QStringLiteral("CODCF"), 'N', 8},   {QStringLiteral("NOME1"), 'C', 40},
                                          {QStringLiteral("DATA"), 'D'},       {QStringLiteral("TOTILIQ"), 'N', 14, 2},
                                          {QStringLiteral("TOTIVA"), 'N', 14, 2}, {QStringLiteral("TOTAL"), 'N', 14, 2},
                                          {QStringLiteral("DATAV"), 'D'},      {QStringLiteral("ANULA"), 'L'}});
        // Here i is the document index: number i + 1, client i % 900 + 1, date i % 1500 days after
        // the start. The line loop repeats these formulas on its own index, and a change to one
        // side alone would leave lines that disagree with their header.
        for (int i = 0; i < kCabecalhos; ++i)
            w.addRow({i % 10 ? QStringLiteral("C") : QStringLiteral("F"), i % 7 ? QStringLiteral("FT") : QStringLiteral("NC"),
                      QString::number(i + 1), QStringLiteral("REF %1").arg(i), double(i % 900 + 1),
                      QStringLiteral("Cliente %1, Lda.").arg(i % 900), QDate(2020, 1, 1).addDays(i % 1500), 1000.0, 230.0,
                      1230.0, QDate(2020, 3, 1).addDays(i % 1500), i % 40 == 0});
        w.finish();
    }
    const QString linhas = empresa + QStringLiteral("FACT02.DBF");
    if (!QFileInfo::exists(linhas)) {
        xbase::TableWriter w(linhas, {{QStringLiteral("CF"), 'C', 1},       {QStringLiteral("NRMOV"), 'C', 10},
                                      {QStringLiteral("DATA"), 'D'},        {QStringLiteral("CODCF"), 'N', 8},
                                      {QStringLiteral("DESCR"), 'C', 60},   {QStringLiteral("CODSTK"), 'C', 10},
                                      {QStringLiteral("TIPODOC"), 'C', 3},  {QStringLiteral("TOTALLIN"), 'N', 14, 2},
                                      {QStringLiteral("VALIVA"), 'N', 14, 2}});
        for (int i = 0; i < kLinhas; ++i) {
            // Four lines share a document: i = 4 to 7 all give index 1, hence number 2. Their 4 ×
            // 250 and 4 × 57.5 add up to the header's 1000 and 230. The line count must stay a
            // multiple of the header count for this to hold.
            const int documento = i / (kLinhas / kCabecalhos);
            w.addRow({documento % 10 ? QStringLiteral("C") : QStringLiteral("F"), QString::number(documento + 1),
                      QDate(2020, 1, 1).addDays(documento % 1500), double(documento % 900 + 1),
                      QStringLiteral("Betão C25/30 em pilares, lote %1").arg(i % 97), QStringLiteral("OB%1").arg(i % 400 + 1),
                      documento % 7 ? QStringLiteral("FT") : QStringLiteral("NC"), 250.0, 57.5});
        }
        w.finish();
    }
}

void BM_DocumentosClientes200000Linhas(benchmark::State &state)
{
    const QString empresa = BenchControlo::Pasta(QStringLiteral("F001"));
    const QString controlo = BenchControlo::Pasta(QStringLiteral("documentos"));
    const QString caminho = controlo + QStringLiteral("BREVANTIX.CCUSTOS");
    documentosBenchPrepara(empresa);
    for (auto _ : state) {
        state.PauseTiming();
        // The import has to find neither table in the file, or it would not create both, so the
        // previous iteration's file goes first. The clock is stopped meanwhile, leaving only the
        // import in the result.
        QFile::remove(caminho);
        BaseControlo::CriaBaseControlo(caminho);
        state.ResumeTiming();
        const DocumentosClientes::Resultado r = DocumentosClientes::CriaEImporta(controlo, empresa);
        // The test is on the number of tables created, not on the rows that reached them.
        if (r.criadas.size() != 2)
            state.SkipWithError("the client documents were not imported");
    }
    state.counters["target_ms"] = 3000;
}
// The fixed count means exactly three imports per run, instead of a number chosen from the
// measured time.
BENCHMARK(BM_DocumentosClientes200000Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
