// The weekly plan on paper. The look-ahead printout of 50 sites of 60 rows each, every site read
// from the cost-control database and drawn into one document of a recording surface: under 2 s,
// with no row changed. The weekly plan's PDF of 150 rows, written as the window closes: under
// 200 ms.

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BaseConfiguracao.h"
#include "planning/print/ImprimirPlanoSemanal.h"
#include "planning/print/ImprimirPlanoSemanalPDF.h"
#include "planning/weeklyplan/WeekRules.h"
#include "planning/weeklyplan/WeeklyPlanStore.h"
#include "platform/db/RowWriter.h"
#include "support/RecordingSurface.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr double kAlvo5SMs = 2000.0;
constexpr double kAlvoPdfMs = 200.0;
constexpr int kObras = 50;
constexpr int kLinhas = 60;
const QDate kSemana(2025, 3, 10);

QString impressaoObra(int i)
{
    return QStringLiteral("OB%1").arg(i, 3, 10, QLatin1Char('0'));
}

// A control folder whose cost-control database holds the week of 50 sites of 60 look-ahead rows,
// and whose configuration names a planning folder; made at the first use.
QTemporaryDir &impressaoPasta()
{
    static QTemporaryDir pasta;
    static bool feita = false;
    if (!feita) {
        feita = true;
        PastaControlo = pasta.path() + QLatin1Char('/');
        QDir().mkpath(pasta.filePath(QStringLiteral("planeamento")));
        BaseConfiguracao::CriaFicheiro(BaseConfiguracao::CaminhoFicheiro(PastaControlo), [&](db::Database &base) {
            base.execute(QStringLiteral("DELETE FROM configur"));
            base.execute(QStringLiteral("INSERT INTO configur (pastaplaneamento) VALUES (?)"),
                         {pasta.filePath(QStringLiteral("planeamento"))});
        });
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            db::RowWriter a(base, QStringLiteral("PlanoSemanasA"),
                            {QStringLiteral("Obra"), QStringLiteral("Data"), QStringLiteral("Ordem"), QStringLiteral("Descricao"),
                             QStringLiteral("a11"), QStringLiteral("a22"), QStringLiteral("Observacoes")});
            for (int o = 0; o < kObras; ++o)
                for (int i = 0; i < kLinhas; ++i)
                    a.insert({impressaoObra(o), weeklyplan::weekKey(kSemana), i + 2,
                              i % 10 == 0 ? QStringLiteral("Capítulo %1:").arg(i) : QStringLiteral("Tarefa %1 da obra").arg(i),
                              i % 2 == 0, i % 3 == 0, QStringLiteral("Grua e cofragem")});
            db::RowWriter r(base, QStringLiteral("registosatrasos"), {QStringLiteral("Obra"), QStringLiteral("nomedecomprasatrasadas")});
            r.insert({impressaoObra(0), QStringLiteral("Aço; Cofragem; Tijolo")});
        });
    }
    return pasta;
}

void BM_Plano5SCinquentaObras(benchmark::State &state)
{
    impressaoPasta();
    db::Database base = BaseControlo::Abre(PastaControlo);
    const qint64 antes = base.totalChanges();
    const weeklyplan::BoardProfile perfil = weeklyplan::BoardProfile::obra();
    for (auto _ : state) {
        RecordingSurface documento;
        for (int o = 0; o < kObras; ++o) {
            weeklyplan::WeeklyPlanStore loja(base, impressaoObra(o), weeklyplan::WeeklyPlanStore::SchemaPolicy::Existing);
            const weeklyplan::WeeklyPlanSnapshot plano =
                weeklyplan::fotografaSemana(perfil, loja.loadWeek(kSemana), kSemana, impressaoObra(o), 5);
            ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, documento, plano, {}, false, o == 0, o == kObras - 1);
        }
        benchmark::DoNotOptimize(documento.pageCount());
    }
    if (base.totalChanges() != antes)
        state.SkipWithError("printing changed rows");
    state.counters["target_ms"] = kAlvo5SMs;
}
BENCHMARK(BM_Plano5SCinquentaObras)->Unit(benchmark::kMillisecond);

void BM_PlanoSemanalPdf150Linhas(benchmark::State &state)
{
    impressaoPasta();
    weeklyplan::WeeklyPlanSnapshot plano;
    plano.obra = impressaoObra(0);
    plano.segunda = kSemana;
    plano.semanas = 5;
    plano.cabecalho = QStringLiteral("PLANO 5 SEMANAS (PTn)");
    plano.linhas.assign(152, {});
    plano.linhas[1][weeklyplan::Coluna::Tarefa] = QStringLiteral("Atividade");
    for (int r = 2; r < 152; ++r) {
        plano.linhas[std::size_t(r)][weeklyplan::Coluna::Tarefa] = QStringLiteral("  Tarefa %1 com a sua descrição").arg(r);
        plano.linhas[std::size_t(r)][std::size_t(weeklyplan::Coluna::terco(1, 2))] = QString(QChar(220));
        plano.linhas[std::size_t(r)][weeklyplan::Coluna::Requisitos] = QStringLiteral("Grua e cofragem");
    }
    for (auto _ : state) {
        if (ImprimirPlanoSemanalPDF::Imprimir(nullptr, plano, QStringLiteral("Eng. Silva"))
            != ImprimirPlanoSemanalPDF::Resultado::Escrito)
            state.SkipWithError("the PDF was not written");
    }
    state.counters["target_ms"] = kAlvoPdfMs;
}
BENCHMARK(BM_PlanoSemanalPdf150Linhas)->Unit(benchmark::kMillisecond);

} // namespace
