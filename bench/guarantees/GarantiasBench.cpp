// The loads of the guarantee windows on a firm of 500 works (50 holding a retention), 5,000
// guarantees and 200 entities, with the outside program's 500,000 stock postings: the works list,
// the guarantee list and the entities. Each load reads the postings once for all the works with a
// retention; the time of each is printed.

#include "GeradorLancamentos.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/BaseControlo.h"
#include "guarantees/data/DadosGarantias.h"
#include "guarantees/windows/frmGarantiasLista.h"
#include "guarantees/windows/frmGarantiasObras.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Times three loads on generated data: the works window, the guarantees window and the entities
// with their retentions. main points the PastaControlo and PastaDadosEmpresa globals at temporary
// folders, garantiasPrepara fills the control database in the first and GeradorLancamentos the
// second. The benchmarks write nothing themselves; they check that data came back, so that an
// empty load is not reported as a fast one.
constexpr int kObras = 500;
constexpr int kComRetencao = 50;
constexpr int kGarantias = 5000;
constexpr int kEntidades = 200;

void garantiasPrepara(const QString &pasta)
{
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
    db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pasta));
    // One transaction takes all 5,700 rows. The writers sit in an inner block, so they are
    // destroyed before the commit.
    db::Transaction t(base);
    {
        db::RowWriter obras(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Obras"),
                            {QStringLiteral("obra"), QStringLiteral("ref"), QStringLiteral("retencaoobraemcurso"),
                             QStringLiteral("aguardavistoria"), QStringLiteral("garantiasOBS")});
        // The first 50 works alternate retentions of 5 and 10 (OB1 has 5, OB2 has 10) and the
        // others have 0. The values must follow the order of the writer's column list.
        for (int i = 0; i < kObras; ++i)
            obras.insert({QStringLiteral("OB%1").arg(i + 1), QString::number(i + 1), i < kComRetencao ? (i % 2 ? 10.0 : 5.0) : 0.0,
                          i % 7 == 0, QStringLiteral("Notas %1").arg(i)});
        db::RowWriter entidades(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("garantiasentidades"), {QStringLiteral("entidade"), QStringLiteral("obs")});
        // Every twentieth entity is a cash deposit, numbers 0, 20 and so on to 180: 10 of the 200.
        // The rest are banks.
        for (int i = 0; i < kEntidades; ++i)
            entidades.insert({i % 20 == 0 ? QStringLiteral("Depósito em dinheiro %1").arg(i) : QStringLiteral("Banco %1").arg(i),
                              QString()});
        db::RowWriter garantias(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("garantias"),
                                {QStringLiteral("numero"), QStringLiteral("entidade"), QStringLiteral("data"), QStringLiteral("obra"),
                                 QStringLiteral("valorinicial"), QStringLiteral("valoratual"), QStringLiteral("ativa")});
        // The entity's name is rebuilt by the same rule as above, so it matches a row already
        // written: guarantee 220 gives 220 % 200 = 20 and then "Depósito em dinheiro 20". The
        // literal 200 has to change together with kEntidades. The works are taken in turn, 10
        // guarantees each, and the dates repeat after 1,500 days.
        for (int i = 0; i < kGarantias; ++i)
            garantias.insert({QStringLiteral("G%1").arg(i), i % 200 % 20 == 0 ? QStringLiteral("Depósito em dinheiro %1").arg(i % 200)
                                                                              : QStringLiteral("Banco %1").arg(i % 200),
                              QDateTime(QDate(2020, 1, 1).addDays(i % 1500), QTime(0, 0)), QStringLiteral("OB%1").arg(i % kObras + 1),
                              10000.0 + i, 5000.0 + i, i % 9 != 0});
    }
    t.commit();
}

void BM_ListaObras(benchmark::State &state)
{
    // Constructed once outside the loop, so only the reload is timed.
    frmGarantiasObras janela;
    for (auto _ : state) {
        janela.Actualizar();
        if (janela.MSFG->Rows() < 2)
            state.SkipWithError("the works were not loaded");
    }
}
BENCHMARK(BM_ListaObras)->Unit(benchmark::kMillisecond);

void BM_ListaGarantias(benchmark::State &state)
{
    frmGarantiasLista janela;
    for (auto _ : state) {
        janela.Actualizar();
        // Half is enough because 556 of the guarantees are written as inactive (i % 9 == 0); the
        // check holds whether or not the list shows those.
        if (janela.MSFG->Rows() < kGarantias / 2)
            state.SkipWithError("the guarantees were not loaded");
    }
}
BENCHMARK(BM_ListaGarantias)->Unit(benchmark::kMillisecond);

// The entities' load: their sums, then the retentions of the works in progress.
void BM_Entidades(benchmark::State &state)
{
    for (auto _ : state) {
        // Opened inside the loop, so each run's time includes opening the database, here
        // read-only.
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        const std::vector<DadosGarantias::Entidade> entidades = DadosGarantias::Entidades(base);
        QStringList obras;
        for (const DadosGarantias::ObraRetencao &o : DadosGarantias::ObrasComRetencao(base))
            obras << o.obra;
        // Takes the names of the works with a retention, gathered just above from the same
        // database; the last argument accepts every string it is given.
        const DadosGarantias::Faturacao f = DadosGarantias::LeFaturacao(PastaDadosEmpresa, base, obras, [](const QString &) { return true; });
        // The count must be exact and the postings must have been read; otherwise the time would
        // be that of a partial load.
        if (entidades.size() != kEntidades || f.estado != DadosGarantias::Faturacao::Estado::Lida)
            state.SkipWithError("the entities were not loaded");
    }
}
BENCHMARK(BM_Entidades)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    // Set before the texts and windows are loaded, so that the run keeps its settings in the
    // temporary folder and not in the user's own.
    settings::setConfigFolder(temporaria.path() + QStringLiteral("/definicoes"));
    auto dialogos = std::make_unique<ui::ScriptedDialogHost>();
    // Set while dialogos still owns the host; after the move below the pointer is empty.
    dialogos->setFailureHandler([](const QString &) {});
    ui::setDialogHost(std::move(dialogos));
    Linguagens2::CarregaTextos();
    // The closing slash is needed: file names are appended directly, as with stk01.dbf below,
    // which would otherwise become "empresastk01.dbf" beside the folder.
    PastaControlo = temporaria.path() + QStringLiteral("/controlo/");
    PastaDadosEmpresa = temporaria.path() + QStringLiteral("/empresa/");
    QDir().mkpath(PastaControlo);
    QDir().mkpath(PastaDadosEmpresa);
    std::printf("Preparing 500 works, 5,000 guarantees, 200 entities and 500,000 postings...\n");
    garantiasPrepara(PastaControlo);
    GeradorLancamentos::Gera(PastaDadosEmpresa);
    // Leaves a stk01.dbf of zero bytes. Opening with WriteOnly truncates, so this would also empty
    // a file of that name written by the generator.
    QFile stk01(PastaDadosEmpresa + QStringLiteral("stk01.dbf"));
    stk01.open(QIODevice::WriteOnly);
    stk01.close();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
