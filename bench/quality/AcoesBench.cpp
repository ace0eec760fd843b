// The action plan of 20,000 actions read from a local file, given their stages and grouped by
// stage: what the register does before it fills its grid.

#include "platform/db/Database.h"
#include "quality/data/ModeloRegistoAcoes.h"
#include "quality/data/DadosAcoes.h"
#include "quality/data/EsquemaQualidade.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kAcoes = 20000;

// pasta must end in a slash, since the file name is simply appended to it.
void acoesPrepara(const QString &pasta)
{
    using EsquemaQualidade::Ficheiro;
    EsquemaQualidade::CriaFicheiro(Ficheiro::Acoes, pasta + EsquemaQualidade::NomeFicheiro(Ficheiro::Acoes));
    db::Database f = db::Database::open(pasta + EsquemaQualidade::NomeFicheiro(Ficheiro::Acoes));
    db::Transaction tr(f);
    const QDate inicio(2015, 1, 1);
    const QDate sem = DadosAcoes::SemData();
    for (int i = 0; i < kAcoes; ++i) {
        // Five actions share each day, so the last ones fall 3,999 days after the start, in
        // December 2025, before the reference date used below.
        const QDate dia = inicio.addDays(i / 5);
        // The stages are nested: am_data is filled only where ac_data is, and "S" appears only
        // where both are. Action 1 has both dates and "S", action 5 both dates without it, and
        // action 2 neither.
        f.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Acoes (Id_Data, am_tipo, Id_Descricao, am_melhoria, ac_data, am_data, ve_data, "
                                 "ve_eficaz, origem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {dia, i % 3 == 0 ? QStringLiteral("AP") : QStringLiteral("AC"),
                   QStringLiteral("Não conformidade %1 detetada em obra").arg(i), QStringLiteral("Ação a implementar %1").arg(i),
                   i % 2 ? dia.addDays(3) : sem, i % 4 == 1 ? dia.addDays(10) : sem, sem,
                   i % 8 == 1 ? QStringLiteral("S") : QStringLiteral(" "), QStringLiteral(" ")});
    }
    tr.commit();
}

void BM_PlanoAcoes(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    acoesPrepara(pasta);
    for (auto _ : state) {
        // Built inside the loop, so each run includes opening the data.
        DadosAcoes::Acoes s(pasta, EsquemaQualidade::Ficheiro::Acoes);
        // A fixed reference date keeps the stages the same whatever day the benchmark runs.
        const auto linhas = ModeloRegistoAcoes::Linhas(s.Lista(DadosAcoes::Plano::CorretivasPreventivas),
                                                        ModeloRegistoAcoes::Regras::PlanoAcoes, QDate(2026, 1, 1));
        benchmark::DoNotOptimize(linhas.size());
    }
}
BENCHMARK(BM_PlanoAcoes)->Unit(benchmark::kMillisecond);

} // namespace
