// The travel-allowance sheets of 200 employees in one month: for each, his days away read from
// the labour register and the works, and his sheet drawn on the recording surface. Target: all
// of them under 1 s.

#include "costcontrol/data/BaseControlo.h"
#include "hr/data/AjudasMes.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RotuloObra.h"
#include "hr/employees/ImprimirAjudasCusto.h"
#include "platform/db/Database.h"
#include "support/RecordingSurface.h"

#include <QSize>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a throwaway register and works file once, then times reading and drawing against them.
// The BaseAjudas constructor fills both files and keeps their paths; the benchmark opens them
// read-only and, for each employee number, passes the days from DiasEmObra through DoMes to
// Imprimir. The fill and the timed loop share this count and the month below, so the two stay in
// step only through these constants.
constexpr int kEmpregados = 200;
const QDate kMesAjudas(2024, 5, 1);

struct BaseAjudas
{
    QTemporaryDir pasta;
    QString rh, obras;
    BaseAjudas()
    {
        rh = pasta.path() + QLatin1Char('/') + EsquemaRecursosHumanos::NomeFicheiro();
        obras = pasta.path() + QStringLiteral("/BREVANTIX.CCUSTOS");
        BaseControlo::CriaBaseControlo(obras);
        EsquemaRecursosHumanos::CriaFicheiro(rh);
        // Keeps the encoded label of each work in creation order, because the register rows below
        // store what RotuloObra::Codifica returns, not the plain code written to Obras.
        QStringList rotulos;
        {
            db::Database o = db::Database::open(obras);
            db::Transaction t(o);
            for (int i = 1; i <= 60; ++i) {
                const QString codigo = QStringLiteral("Obra %1").arg(i);
                o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, Estado, localidade) VALUES (?, ?, ?)"),
                          {codigo, true, QStringLiteral("Local %1").arg(i)});
                rotulos << RotuloObra::Codifica(codigo);
            }
            t.commit();
        }
        db::Database b = db::Database::open(rh);
        db::Transaction t(b);
        for (int i = 1; i <= kEmpregados; ++i) {
            b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO funcionarios (nome, dataadmissao) VALUES (?, ?)"),
                      {QStringLiteral("Funcionário %1").arg(i), db::Value(QDate(2015, 1, 5))});
            // Weekdays only: May 2024 has 23, so 200 employees get 4,600 rows. Employee 1 takes
            // rotulos[1], Obra 2, and employee 60 wraps to rotulos[0], Obra 1. Using i as
            // reffuncionario relies on the new file numbering employees from 1 in insertion order.
            for (QDate d = kMesAjudas; d < kMesAjudas.addMonths(1); d = d.addDays(1))
                if (d.dayOfWeek() < 6)
                    b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Registos (reffuncionario, data, horas, obra) VALUES (?, ?, ?, ?)"),
                              {qint64(i), db::Value(d), QStringLiteral("8"), rotulos[i % 60]});
        }
        t.commit();
    }
};

void BM_ImprimeAjudas200(benchmark::State &state)
{
    // Static, so the files are built once, outside the timed loop, even when the library calls
    // this function again to settle its iteration count.
    static BaseAjudas base;
    const db::Database rh = db::Database::open(base.rh, db::Database::Mode::ReadOnly);
    const db::Database obras = db::Database::open(base.obras, db::Database::Mode::ReadOnly);
    for (auto _ : state) {
        // A new surface per iteration keeps the recorded calls of earlier rounds from piling up.
        RecordingSurface s;
        for (qint64 i = 1; i <= kEmpregados; ++i) {
            const AjudasMes::DiasAjudas dias = AjudasMes::DiasEmObra(rh, obras, i, kMesAjudas, 3983);
            ImprimirAjudasCusto::Imprimir(nullptr, s, ImprimirAjudasCusto::DoMes(QStringLiteral("Funcionário"), kMesAjudas, dias, 50000));
        }
        benchmark::DoNotOptimize(s.calls().size());
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_ImprimeAjudas200)->Unit(benchmark::kMillisecond);

} // namespace
