// The action plan of 20,000 actions read from a local file, given their stages and grouped by
// stage: what the register does before it fills its grid.

#include "platform/db/Database.h"
#include "quality/data/ActionRegisterModel.h"
#include "quality/data/ActionStore.h"
#include "quality/data/QualitySchema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kAcoes = 20000;

void acoesPrepara(const QString &pasta)
{
    using QualitySchema::Ficheiro;
    QualitySchema::CriaFicheiro(Ficheiro::Acoes, pasta + QualitySchema::NomeFicheiro(Ficheiro::Acoes));
    db::Database f = db::Database::open(pasta + QualitySchema::NomeFicheiro(Ficheiro::Acoes));
    db::Transaction tr(f);
    const QDate inicio(2015, 1, 1);
    const QDate sem = ActionStore::SemData();
    for (int i = 0; i < kAcoes; ++i) {
        const QDate dia = inicio.addDays(i / 5);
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
        ActionStore::Store s(pasta, QualitySchema::Ficheiro::Acoes);
        const auto linhas = ActionRegisterModel::Linhas(s.Lista(ActionStore::Plano::CorretivasPreventivas),
                                                        ActionRegisterModel::Regras::PlanoAcoes, QDate(2026, 1, 1));
        benchmark::DoNotOptimize(linhas.size());
    }
}
BENCHMARK(BM_PlanoAcoes)->Unit(benchmark::kMillisecond);

} // namespace
