// Opening a work's record on a work that holds a retention: the record, its guarantees and its
// complaints, and the work's invoicing read from the outside program's 500,000 postings. Target:
// under 0.5 s.

#include "BenchControlo.h"
#include "GeradorLancamentos.h"

#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "costcontrol/JanelasControloCustos.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Database.h"
#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the whole life of a work's record window, from its creation by name to its closing and
// destruction. The preparation fills a control folder and a company folder, points the global
// folder variables at them and registers the windows; only then can the loop create one. The
// work's code, OB7, links the inserted rows to the window's property.
constexpr double kAlvoMsFichaObra = 500.0;

// A control folder with the work and its guarantees, beside a company folder with the postings.
void fichaPrepara()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; this flag keeps the files from being built again on each call.
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    const QString controlo = BenchControlo::Pasta(QStringLiteral("ficha"));
    const QString empresa = BenchControlo::Pasta(QStringLiteral("lancamentos"));
    QFile::remove(controlo + QStringLiteral("BREVANTIX.CCUSTOS"));
    BaseControlo::CriaBaseControlo(controlo + QStringLiteral("BREVANTIX.CCUSTOS"));
    {
        db::Database base = db::Database::open(controlo + QStringLiteral("BREVANTIX.CCUSTOS"));
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, ref, nobra, NomeObra, Estado, retencaoobraemcurso) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("OB7"), qint64(7), qint64(7), QStringLiteral("Obra 7"), true, 10.0});
        // Guarantees start a month apart, and the first has both values at zero because they are
        // multiples of i.
        for (int i = 0; i < 12; ++i)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO garantias (numero, entidade, data, obra, valorinicial, valoratual, ativa) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {QStringLiteral("G%1").arg(i), QStringLiteral("Banco"), db::Value(QDate(2023, 1, 1).addMonths(i)),
                          QStringLiteral("OB7"), 1000.0 * i, 500.0 * i, true});
    }
    if (!QFile::exists(empresa + QStringLiteral("stk01.dbf"))) {
        xbase::TableWriter stk(empresa + QStringLiteral("stk01.dbf"), {{QStringLiteral("CODIGO"), 'C', 10}});
        stk.finish();
    }
    GeradorLancamentos::Gera(empresa);
    // The window is given only the work's code, so the folders have to be in these globals before
    // it is created.
    PastaControlo = controlo;
    PastaDadosEmpresa = empresa;
    registerCostControlWindows();
}

void BM_AbreFichaObraComRetencao(benchmark::State &state)
{
    fichaPrepara();
    for (auto _ : state) {
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QStringLiteral("frmControleObras")));
        // The unique_ptr owns the window; with the attribute on, close() would ask for its
        // deletion as well.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->setProperty("CODIGOOBRA", QStringLiteral("OB7"));
        janela->show();
        // Read straight after show() with no event loop between, so the total must be there by the
        // time show() returns. Zero counts as not read, which means the postings must give OB7 a
        // total other than zero.
        if (janela->property("valorfaturacao").toDouble() == 0)
            state.SkipWithError("the invoicing total was not read");
        janela->close();
    }
    state.counters["target_ms"] = kAlvoMsFichaObra;
}
BENCHMARK(BM_AbreFichaObraComRetencao)->Unit(benchmark::kMillisecond);

} // namespace
