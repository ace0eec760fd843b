// The outside program's postings: 300,000 stkcc1 postings over 20 sites and 600,000 fact02 lines
// (two per posting, one of another movement). The monthly results of one site in the outside
// mode, target under 2 s; the stock-posting list of every posting, target under 3 s. Each prints
// the process's peak memory.

#include "BenchControlo.h"
#include "PicoMemoria.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "costcontrol/sheet/frmControleCorrigirStocks.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Generates dBase tables and a control file in a folder that is reused, then times two readers
// over them. Both benchmarks go through ledgoraPrepara before their loops, so building the data is
// never in the measured time. The monthly one passes the table folder straight to its source
// object, while the list one hands the folder over through a saved setting. Row contents are
// worked out from the row index, so a rebuilt folder holds the same data.
constexpr int ledgoraPostings = 300000;

// The company folder and a control file with the site, made once per folder.
QString ledgoraPrepara()
{
    const QString pasta = BenchControlo::Pasta(QStringLiteral("ledgora"));
    const QString empresa = pasta + QStringLiteral("empresa");
    // The presence of this one table stands for the whole folder: when it is found, nothing below
    // runs. A changed row count or column therefore has no effect until the folder is emptied.
    if (QFile::exists(QDir(empresa).filePath(QStringLiteral("STKCC1.DBF"))))
        return pasta;
    QDir().mkpath(empresa);
    xbase::TableWriter stk(QDir(empresa).filePath(QStringLiteral("STKCC1.DBF")),
                           {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("CODIGO"), 'C', 10}, {QStringLiteral("CODCF"), 'N', 8},
                            {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("DOC"), 'C', 2}, {QStringLiteral("NR"), 'N', 8},
                            {QStringLiteral("OP"), 'C', 1}, {QStringLiteral("VUNIT"), 'N', 12, 2}, {QStringLiteral("VALOR"), 'N', 12, 2},
                            {QStringLiteral("VIVA"), 'N', 12, 2}, {QStringLiteral("DATA"), 'D'}});
    xbase::TableWriter linhas(QDir(empresa).filePath(QStringLiteral("FACT02.DBF")),
                              {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("NRMOV"), 'N', 8}, {QStringLiteral("TIPODOC"), 'C', 2},
                               {QStringLiteral("DESCR"), 'C', 40}, {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTALLIN"), 'N', 12, 2},
                               {QStringLiteral("CODCF"), 'N', 8}});
    const QDate inicio(2015, 1, 1);
    for (int i = 0; i < ledgoraPostings; ++i) {
        const QString id = QString::number(i + 1);
        // Dates repeat every 3,650 rows, from 1 January 2015 to 28 December 2024, so the postings
        // are not in date order.
        const QDateTime data(inicio.addDays(i % 3650), QTime(0, 0));
        // OB3 gets rows 3, 23, 43 and so on, 15,000 of the 300,000.
        const QString obra = QStringLiteral("OB%1").arg(i % 20);
        stk.addRow({id, obra, double(i % 300), QStringLiteral("C"), QStringLiteral("FT"), double(i + 1), i % 7 ? QStringLiteral("S") : QStringLiteral("E"),
                    10.0, double(1 + i % 9), 23.0, data});
        linhas.addRow({id, double(i + 1), QStringLiteral("FT"), QStringLiteral("Trabalhos"), data, 100.0, double(i % 300)});
        // This line shares its ID with the one above but differs in type and number. Posting 1 has
        // movements 1 and 900000; real numbers stop at 300000, so the two ranges never meet.
        linhas.addRow({id, double(i + 900000), QStringLiteral("GT"), QStringLiteral("Guia"), data, 100.0, double(i % 300)});
    }
    stk.finish();
    linhas.finish();
    xbase::TableWriter cl(QDir(empresa).filePath(QStringLiteral("CL01.DBF")), {{QStringLiteral("CODIGO"), 'N', 8}, {QStringLiteral("NOME1"), 'C', 40}});
    for (int c = 0; c < 300; ++c)
        cl.addRow({double(c), QStringLiteral("Cliente %1").arg(c)});
    cl.finish();
    BaseControlo::CriaBaseControlo(pasta + QStringLiteral("BREVANTIX.CCUSTOS"), [](db::Database &base) {
        // OB3 must stay the work that BM_LedgoraMensalUmaObra asks for.
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, CustosIndiretos) VALUES ('OB3', '10')"));
    });
    return pasta;
}

void BM_LedgoraMensalUmaObra(benchmark::State &state)
{
    const QString pasta = ledgoraPrepara();
    const LancamentosLedgora::ClientesLedgora fonte(pasta + QStringLiteral("empresa"));
    std::size_t meses = 0;
    for (auto _ : state) {
        // Opened inside the loop, so the time includes opening the control file.
        db::Database base = db::Database::open(pasta + QStringLiteral("BREVANTIX.CCUSTOS"));
        ResultadosMensais::Resultado r = ResultadosMensais::Calcula(base, QStringLiteral("OB3"), fonte, 25, 7, QDate(2030, 1, 1));
        meses = r.meses.size();
    }
    state.counters["months"] = double(meses);
    state.counters["peak_MiB"] = benchPicoMiB();
    state.counters["target_ms"] = 2000;
}
BENCHMARK(BM_LedgoraMensalUmaObra)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LedgoraListaLancamentos(benchmark::State &state)
{
    const QString empresa = ledgoraPrepara() + QStringLiteral("empresa");
    // The window is given no path, so the setting must be saved before it is built.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), empresa);
    int linhas = 0;
    for (auto _ : state) {
        frmControleCorrigirStocks janela;
        janela.Actualizar();
        // The heading row is left out of the count.
        linhas = janela.MSFG->Rows() - 1;
    }
    state.counters["postings"] = double(linhas);
    // The peak belongs to the whole process, so it also covers a benchmark run earlier in it.
    state.counters["peak_MiB"] = benchPicoMiB();
    state.counters["target_ms"] = 3000;
}
BENCHMARK(BM_LedgoraListaLancamentos)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
