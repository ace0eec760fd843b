// The comparison map's speed on the 10,000-article generated budget: reading a map of 1,000
// articles, 200 additional lines and 20 proposals priced on every row into its model and laying
// it into the editor's two grids, with the statements one load hands to the engine; and the map
// schema check on a file that is already up to date; and the map's workbook export. The figures
// and their targets are printed at the end, with the register's (RegistoBench.cpp). --pasta DIR
// keeps the generated budgets there between runs.

#include "GeradorOrcamento.h"
#include "PropostasBench.h"
#include "RegistoBench.h"
#include "VersoesBench.h"
#include "AssociacaoBench.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/maps/EdicaoMapa.h"
#include "purchasing/maps/ModeloMapaComparativo.h"
#include "purchasing/maps/PreencheGrelhasMapa.h"
#include "purchasing/maps/SaidasMapa.h"
#include "storage/BasesDeDados.h"
#include "storage/ModuleCriarTabelasECamposMC.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Empty until main fills it, from --pasta or with a temporary folder; mapaBenchPrepara and
// BM_ExportaLivroMapa build their paths on it.
QString mapaBenchPasta;
qint64 mapaBenchMapa = 0;
// The statement counts hold the last pass's figure, while the times are medians in seconds.
quint64 mapaBenchInstrucoes = 0;
double mapaBenchCarga = 0;
double mapaBenchVerificacao = 0;
double mapaBenchGravacao = 0;
double mapaBenchLivro = 0;
quint64 mapaBenchInstrucoesGravacao = 0;

// With these sizes the map holds (1000 + 200) * 20 = 24,000 prices.
constexpr int kMapaArtigos = 1000;
constexpr int kMapaLinhas = 200;
constexpr int kMapaPropostas = 20;

// The budget, generated once, and a map on every tenth article with its lines and proposals.
void mapaBenchPrepara()
{
    const QString orcamento = QDir(mapaBenchPasta).filePath(QStringLiteral("mapa10000.bvx"));
    const QString precos = QDir(mapaBenchPasta).filePath(QStringLiteral("mapa10000.bdd"));
    Linguagens2::CarregaTextos();
    // The budget file alone decides whether to generate. A price file left without its budget is
    // removed first, so that the generator starts with neither file present.
    if (!QFileInfo::exists(orcamento)) {
        QDir().mkpath(mapaBenchPasta);
        QFile::remove(precos);
        GeradorOrcamento::Gera(orcamento, precos);
    }
    TipoMoeda = QStringLiteral("1");
    DivisorMoeda = EscudosPorEuro;
    DecimaisMoeda = 2;
    SimboloMoeda = QStringLiteral(" €");
    CaminhoOrcamento = orcamento;
    // DbOrcamento stays open from here until main closes it. The other prepare functions and the
    // benchmarks use this same connection, so this function has to run before them.
    DbOrcamento = db::Database::open(orcamento);
    if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
        BasesDeDados::CriarTabelasMapasComparativos();
    // Brings the file up to date now, which is also what lets BM_VerificacaoActualizada time a
    // check that has nothing left to change.
    ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento);

    // A 'Bench' map in a kept folder is reused as it stands, with the sizes it was built with.
    // Changed kMapa constants show their effect only in a fresh folder.
    const db::Value existente = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = 'Bench'"));
    if (!existente.isNull()) {
        mapaBenchMapa = existente.toLong();
        return;
    }
    // One transaction covers 1 map, 20 proposals, 1000 articles and 200 lines with 20 prices each:
    // 1 + 20 + 1000 * 21 + 200 * 21 = 25,221 inserts. Since the map's own row is committed with
    // the rest, finding 'Bench' on a later run means that its data is there too.
    db::Transaction t(DbOrcamento);
    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Concluido, Arquivado) VALUES ('Bench', 0, 0)"));
    mapaBenchMapa = DbOrcamento.lastInsertId();
    const db::Value mapa(mapaBenchMapa);
    for (int k = 0; k < kMapaPropostas; ++k)
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem, Adjudicada) "
                                           "VALUES (?, ?, 1, ?, ?)"),
                            {mapa, QStringLiteral("Empresa %1").arg(k), k, k == 3});
    std::vector<std::pair<qint64, qint64>> artigos;
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, Ordem FROM Artigos ORDER BY Ordem, ID"));
    // n counts the rows read and artigos.size() the rows kept: 0, 10, 20 and so on. With 10,000
    // articles the thousandth is row 9990, and the size test then ends the loop.
    for (int n = 0; !rs.eof() && int(artigos.size()) < kMapaArtigos; rs.moveNext(), ++n)
        if (n % 10 == 0)
            artigos.emplace_back(rs.value(0).toLong(), rs.value(1).toLong());
    for (const auto &[id, ordem] : artigos) {
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, ArtigoID, ordem, MapaUnidoID) "
                                           "VALUES (?, ?, ?, 0)"),
                            {mapa, id, ordem});
        // The price is 10 + k plus an offset of 0 to 9.6 taken from the article's ID: ID 200 gives
        // 200 % 97 = 6, so Empresa 3 asks 13.6. The offset is shared by the article's 20
        // proposals, which therefore differ by exactly 1 from one to the next.
        for (int k = 0; k < kMapaPropostas; ++k)
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, Empresa, ArtigoID, Preco, Obs) "
                                               "VALUES (?, ?, ?, ?, ' ')"),
                                {mapa, QStringLiteral("Empresa %1").arg(k), id, 10.0 + k + double(id % 97) / 10});
    }
    for (int n = 0; n < kMapaLinhas; ++n) {
        // Under every fifth article, and a few whose article is not in the map.
        const qint64 ordem = n % 10 == 9 ? artigos[std::size_t(n)].second + 1 : artigos[std::size_t(n * 5)].second;
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO LinhasAdicionaisMapaComparativo (MapaComparativoID, ArtigoID, Ordem, Art, "
                                           "Descricao, Unidade, QuantidadeComp, PrecoComp, Obs, QuantidadeCompra, MapaUnidoID) "
                                           "VALUES (?, ?, ?, 'LA', 'Linha adicional', 'un', 3, 12.5, ' ', 3, 0)"),
                            {mapa, n, ordem});
        // Read before the price inserts below, which would replace the last inserted ID; the
        // prices refer to the line through it.
        const qint64 linha = DbOrcamento.lastInsertId();
        for (int k = 0; k < kMapaPropostas; ++k)
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PrecosLinhasAdicionais (MapaComparativoID, Empresa, LinhaadicionalID, Preco, Obs) "
                                               "VALUES (?, ?, ?, ?, ' ')"),
                                {mapa, QStringLiteral("Empresa %1").arg(k), linha, 11.0 + k});
    }
    t.commit();
}

// The model is new on each pass but the two grids are shared, so from the second pass on the fill
// replaces a map already laid out. One clock covers both steps, and leitura_ms is its reading
// between them, from the last pass.
void BM_CarregaEPreencheMapa(benchmark::State &state)
{
    ui::FlexGrid MSFG, MSFG2;
    MSFG.resize(1600, 800);
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        // statementsPrepared is a running total, so the cost of one load is the difference between
        // two readings. Another statement run between them would be counted as well.
        const quint64 antes = db::statementsPrepared();
        ModeloMapaComparativo modelo;
        modelo.Carrega(DbOrcamento, mapaBenchMapa);
        state.counters["leitura_ms"] = double(relogio.nsecsElapsed()) / 1e6;
        PreencheGrelhas(modelo, MSFG, MSFG2, {QStringLiteral("Bench"), true});
        mapaBenchInstrucoes = db::statementsPrepared() - antes;
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(MSFG.Rows());
    }
    std::sort(tempos.begin(), tempos.end());
    // Index 5 / 2 = 2 is the third of five sorted times. The fixed Iterations count guarantees
    // that tempos is not empty here.
    mapaBenchCarga = tempos[tempos.size() / 2];
    state.counters["instrucoes"] = double(mapaBenchInstrucoes);
    state.counters["linhas"] = double(MSFG.Rows());
}
BENCHMARK(BM_CarregaEPreencheMapa)->Unit(benchmark::kMillisecond)->Iterations(5);

// One typed price as the editor commits it: the write, the row read again and drawn, the totals.
void BM_GravaPrecoEDesenha(benchmark::State &state)
{
    // Loading the model and filling the grids happen once, outside the clock; the loop then
    // commits prices to one row, the middle one of the model.
    ui::FlexGrid MSFG, MSFG2;
    MSFG.resize(1600, 800);
    ModeloMapaComparativo modelo;
    modelo.Carrega(DbOrcamento, mapaBenchMapa);
    PreencheGrelhas(modelo, MSFG, MSFG2, {QStringLiteral("Bench"), true});
    const std::size_t i = modelo.linhas().size() / 2;
    // The edit addresses its row by these IDs, copied from the model, and adicional tells an
    // additional line from an article.
    EdicaoMapa::LinhaMapa linha;
    linha.adicional = modelo.linhas()[i].tipo == ModeloMapaComparativo::TipoLinha::LinhaAdicional;
    linha.registoID = modelo.linhas()[i].registoID;
    linha.artigoID = modelo.linhas()[i].artigoID;
    linha.linhaID = modelo.linhas()[i].linhaID;
    std::vector<double> tempos;
    double preco = 10;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const quint64 antes = db::statementsPrepared();
        // The price grows by 0.5 before each write, from 10.5 to 20 over twenty passes, so that no
        // pass writes the value of the one before. BenchPrecoLido is evaluated on the model again
        // each time, after the previous pass has reloaded the row.
        EdicaoMapa::GravaPreco(DbOrcamento, mapaBenchMapa, linha, BenchPrecoLido(modelo, i, QStringLiteral("Empresa 5")), QStringLiteral("Empresa 5"), preco += 0.5);
        // RecarregaLinha returns the indexes to redraw, so the loop follows its answer instead of
        // assuming that row i is the only one.
        for (const std::size_t j : modelo.RecarregaLinha(DbOrcamento, i))
            RedesenhaLinha(modelo, MSFG, MSFG2, j, {QStringLiteral("Bench"), true});
        mapaBenchInstrucoesGravacao = db::statementsPrepared() - antes;
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
    }
    std::sort(tempos.begin(), tempos.end());
    mapaBenchGravacao = tempos[tempos.size() / 2];
    state.counters["instrucoes"] = double(mapaBenchInstrucoesGravacao);
}
BENCHMARK(BM_GravaPrecoEDesenha)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_VerificacaoActualizada(benchmark::State &state)
{
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        benchmark::DoNotOptimize(ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento));
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
    }
    std::sort(tempos.begin(), tempos.end());
    mapaBenchVerificacao = tempos[tempos.size() / 2];
}
BENCHMARK(BM_VerificacaoActualizada)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The map's purchase lines written to a workbook and saved, as "Exportar para Excel" does.
void BM_ExportaLivroMapa(benchmark::State &state)
{
    // The model is read once, outside the clock. Each pass times building the workbook together
    // with saving it, over the same file name.
    ModeloMapaComparativo modelo;
    modelo.Carrega(DbOrcamento, mapaBenchMapa);
    const QString caminho = QDir(mapaBenchPasta).filePath(QStringLiteral("mapa.xlsx"));
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        SaidasMapa::LivroMapa(modelo).save(caminho);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
    }
    std::sort(tempos.begin(), tempos.end());
    mapaBenchLivro = tempos[tempos.size() / 2];
}
BENCHMARK(BM_ExportaLivroMapa)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Takes --pasta and its value out of the arguments and keeps the rest, program name first, for
    // Qt and the benchmark library. A --pasta with nothing after it stays in the list.
    std::vector<char *> restantes{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--pasta") && i + 1 < argc)
            mapaBenchPasta = QString::fromLocal8Bit(argv[++i]);
        else
            restantes.push_back(argv[i]);
    }
    argc = int(restantes.size());
    // argv now points into restantes, which must therefore outlive app and not grow again.
    // QApplication also keeps a reference to argc.
    argv = restantes.data();
    // Lives until main returns and then deletes its folder, which is why DbOrcamento is closed
    // before the return.
    QTemporaryDir temporaria;
    if (mapaBenchPasta.isEmpty())
        mapaBenchPasta = temporaria.path();
    // Has to come before QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // This call opens DbOrcamento and creates the map tables, so it comes before the others. The
    // benchmarks need the map IDs that the prepare calls leave behind.
    mapaBenchPrepara();
    PropostasBenchPrepara();
    VersoesBenchPrepara();
    RegistoBenchPasta(mapaBenchPasta);
    AssociacaoBenchPrepara();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The figures are filled in by the run above; a benchmark left out by a filter prints as zero.
    std::printf("\nload and fill of a %d-article map (%d lines, %d proposals): %.3f s (target < 0.5 s), %llu statements\n",
                kMapaArtigos, kMapaLinhas, kMapaPropostas, mapaBenchCarga, static_cast<unsigned long long>(mapaBenchInstrucoes));
    std::printf("one price commit (write, row read and drawn, totals): %.3f ms (target < 10 ms), %llu statements prepared, "
                "one of them a write\n",
                mapaBenchGravacao * 1000, static_cast<unsigned long long>(mapaBenchInstrucoesGravacao));
    std::printf("map schema check on an up-to-date file: %.3f ms (target < 5 ms)\n", mapaBenchVerificacao * 1000);
    std::printf("workbook export of the %d-article map: %.3f s (target < 1 s)\n", kMapaArtigos, mapaBenchLivro);
    PropostasBenchResumo();
    VersoesBenchResumo();
    RegistoBenchResumo();
    AssociacaoBenchResumo();
    DbOrcamento.close();
    return 0;
}
