// The complaints register of 20,000 complaints over 500 sites (the month's selection, the figures
// of every site and the age-weighted mean, then the register window's whole load), and the action
// plan window's load of 20,000 actions (read, stages, order and grid fill), both on local files.
// Target: each window load under one second.

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "firm/BaseConfiguracao.h"
#include "common/Relogio.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "quality/actions/frmAcoes.h"
#include "quality/complaints/frmControleR1.h"
#include "quality/data/DadosAcoes.h"
#include "quality/data/EsquemaQualidade.h"
#include "quality/data/Reclamacoes.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kReclamacoes = 20000;
// 20,000 complaints over 500 sites make 40 for each site.
constexpr int kObras = 500;
constexpr int kAcoesGrelha = 20000;

// The windows read the control folder from the settings, a private settings folder holding it,
// and the complaints right from the firm's configuration there.
void definePasta(QTemporaryDir &dir, const QString &pasta)
{
    // The private folder is set before anything is saved, so that the settings of the user running
    // the benchmark aren't changed.
    settings::setConfigFolder(dir.filePath(QStringLiteral("definicoes")));
    // Both keys get the same folder, so either one leads to the benchmark's files.
    for (const char *chave : {"NomePastaDadosControlo", "NomePastaDadosControlo-Carvelo"})
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave), pasta);
    PastaControlo = pasta;
    // As with the other file names here, pasta must already end in a slash.
    const QString configuracao = pasta + QStringLiteral("carvelo.configur");
    BaseConfiguracao::CriaFicheiro(configuracao);
    db::Database c = db::Database::open(configuracao);
    // The right is given to the current user, whoever runs the benchmark.
    FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Reclamacoes"), QStringLiteral("1"));
    FuncoesPublicas::FechaConfiguracao();
}

// Creates and fills the complaints file in dir, and returns the folder with its closing slash,
// ready for Reclamacoes::Abre and definePasta.
QString reclamacoesPrepara(QTemporaryDir &dir)
{
    const QString pasta = dir.path() + QLatin1Char('/');
    using EsquemaQualidade::Ficheiro;
    const QString caminho = pasta + EsquemaQualidade::NomeFicheiro(Ficheiro::Reclamacoes);
    EsquemaQualidade::CriaFicheiro(Ficheiro::Reclamacoes, caminho);
    db::Database f = db::Database::open(caminho);
    db::Transaction tr(f);
    const QDate inicio(2012, 1, 1);
    for (int i = 0; i < kReclamacoes; ++i) {
        // A site's complaints are 500 apart in i, and five share a day, so they come 100 days
        // apart.
        const int obra = i % kObras;
        const QDate dia = inicio.addDays(i / 5);
        // Every third complaint stays open.
        const bool resolvida = i % 3 != 0;
        // Complaint 7 is for site 7, reference 1007, on 2 January 2012; it is concluded on the
        // 14th, communicated on the 17th, marked as a nonconformity and not suspended. An open
        // complaint has an empty text as its conclusion, while a missing communication date is
        // null.
        f.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Rclm (obra, obraref, data, descricao, dataconclusao, Datacomunicacao, "
                                 "naoconformidade, suspensa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("Obra %1").arg(obra), QString::number(1000 + obra), dia, QStringLiteral("Reclamação %1").arg(i),
                   resolvida ? Reclamacoes::EscreveDataConclusao(dia.addDays(12)) : QString(),
                   i % 2 ? db::Value(dia.addDays(15)) : db::Value::null(), qint64(i % 7 == 0), i % 50 == 0});
    }
    tr.commit();
    return pasta;
}

void BM_FigurasReclamacoes(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString pasta = reclamacoesPrepara(dir);
    // Later than every generated date, the last being in December 2022, so AteMes has the whole
    // set to work on, and fixed so that the ages don't change between runs.
    const QDate hoje(2026, 12, 19);
    for (auto _ : state) {
        // Opening the file is part of each run, as are the selection and both calculations, which
        // share the one list.
        db::Database f = Reclamacoes::Abre(pasta);
        const auto lista = Reclamacoes::AteMes(f, hoje);
        const auto linhas = Reclamacoes::PorObra(lista, hoje);
        benchmark::DoNotOptimize(Reclamacoes::MediaPonderada(lista, hoje));
        benchmark::DoNotOptimize(linhas.size());
    }
}
BENCHMARK(BM_FigurasReclamacoes)->Unit(benchmark::kMillisecond);

// The library may call this function several times while it settles the number of iterations; each
// call makes its files and window again and prints its line again.
void BM_JanelaReclamacoes(benchmark::State &state)
{
    QTemporaryDir dir;
    // The argument is evaluated first, so the complaints file is complete before the settings
    // point to its folder.
    definePasta(dir, reclamacoesPrepara(dir));
    // Declared after dir, so the window is destroyed before the temporary folder is removed.
    frmControleR1 janela;
    janela.resize(1600, 900);
    // The window is shown and its pending events handled before the loop, so that the runs time
    // the reload alone and not the first display.
    janela.show();
    QApplication::processEvents();
    for (auto _ : state) {
        janela.Actualizar();
        benchmark::DoNotOptimize(janela.linhas().size());
    }
    std::printf("complaints register: %zu sites (target: the load under 1 s)\n", janela.linhas().size());
}
BENCHMARK(BM_JanelaReclamacoes)->Unit(benchmark::kMillisecond);

void BM_JanelaAcoes(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    using EsquemaQualidade::Ficheiro;
    EsquemaQualidade::CriaFicheiro(Ficheiro::Acoes, pasta + EsquemaQualidade::NomeFicheiro(Ficheiro::Acoes));
    {
        // The inner block ends the transaction and closes this handle before the window opens the
        // same file.
        db::Database f = db::Database::open(pasta + EsquemaQualidade::NomeFicheiro(Ficheiro::Acoes));
        db::Transaction tr(f);
        const QDate sem = DadosAcoes::SemData();
        for (int i = 0; i < kAcoesGrelha; ++i) {
            const QDate dia = QDate(2015, 1, 1).addDays(i / 5);
            // The dates follow a nested pattern: every second action has ac_data, every fourth
            // am_data as well, and every eighth is also marked "S".
            f.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Acoes (Id_Data, am_tipo, Id_Descricao, am_melhoria, ac_data, am_data, ve_data, "
                                     "ve_eficaz, origem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {dia, i % 3 == 0 ? QStringLiteral("AP") : QStringLiteral("AC"), QStringLiteral("Caso %1").arg(i),
                       QStringLiteral("Ação %1").arg(i), i % 2 ? dia.addDays(3) : sem, i % 4 == 1 ? dia.addDays(10) : sem, sem,
                       i % 8 == 1 ? QStringLiteral("S") : QStringLiteral(" "), QStringLiteral(" ")});
        }
        tr.commit();
    }
    // Must come before the window is built, as the window finds its folder through these settings.
    definePasta(dir, pasta);
    frmAcoes janela;
    janela.resize(1600, 900);
    janela.show();
    QApplication::processEvents();
    // The frame is already on show, so each run times a full reload into the grid.
    for (auto _ : state) {
        janela.Actualizar();
        benchmark::DoNotOptimize(janela.linhas().size());
    }
    std::printf("action plan: %zu rows (target: the load under 1 s)\n", janela.linhas().size());
}
BENCHMARK(BM_JanelaAcoes)->Unit(benchmark::kMillisecond);

} // namespace
