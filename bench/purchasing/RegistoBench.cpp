// The comparison-map register's speed on a budget of its own: the purchase-control load of 300
// maps (3 proposals, 20 articles, 5 invoices and 3 consultations each; 100 of them with a report
// table), with the statements one load hands to the engine; and the copy of a 500-article map
// with 8 proposals priced on every article, which runs in one transaction.

#include "RegistoBench.h"

#include "GeradorOrcamento.h"

#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "purchasing/maps/RegistoMapasComparativos.h"
#include "storage/BasesDeDados.h"
#include "storage/ModuleCriarTabelasECamposMC.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// These sizes only shape a newly filled budget. A file kept from an earlier run that already holds
// the map to copy isn't filled again, so a change here takes effect only once registo300.bvx is
// deleted.
constexpr int kRegistoMapas = 300;
constexpr int kRegistoPropostas = 3;
constexpr int kRegistoArtigos = 20;
constexpr int kRegistoFaturas = 5;
constexpr int kRegistoConsultas = 3;
constexpr int kRegistoTabelasAutos = 100;
constexpr int kCopiaArtigos = 500;
constexpr int kCopiaPropostas = 8;

QString registoBenchPasta;
// Its being open is the sign that the register's budget is ready: registoBenchPrepara then returns
// at once, and RegistoBenchResumo prints nothing while it is closed.
db::Database registoBenchDb;
qint64 registoBenchOrigem = 0;
double registoBenchCarga = 0;
quint64 registoBenchInstrucoes = 0;
std::size_t registoBenchLinhas = 0;
double registoBenchCopia = 0;
quint64 registoBenchInstrucoesCopia = 0;

// Fills budget o with the 300 listed maps and the one map to copy. It needs at least one article
// in Artigos, since the articles are shared out by a remainder of their count.
void registoBenchGeraMapas(db::Database &o)
{
    std::vector<qint64> artigos;
    // The first 500 articles at most are read into memory, so the inserts below run with no open
    // read on Artigos.
    for (db::Recordset rs = o.openRecordset(QStringLiteral("SELECT ID FROM Artigos ORDER BY Ordem, ID"));
         !rs.eof() && int(artigos.size()) < kCopiaArtigos; rs.moveNext())
        artigos.push_back(rs.value(0).toLong());
    // Groups 1 to 3 are the ones the maps below are given. The ID is bound twice, once to insert
    // and once to test, so a group already there is left as it is.
    for (const auto &[id, nome] : {std::pair{1, "Estrutura"}, std::pair{2, "Acabamentos"}, std::pair{3, "Instalações"}})
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Grupos (ID, Nome) SELECT ?, ? WHERE NOT EXISTS (SELECT 1 FROM Grupos WHERE ID = ?)"),
                  {db::Value(qint64(id)), QString::fromUtf8(nome), db::Value(qint64(id))});

    // One transaction covers every map, and the map to copy is written within it:
    // registoBenchPrepara takes that map's presence as proof that the whole fill was done.
    db::Transaction t(o);
    auto novoMapa = [&](const QString &nome, qint64 grupo, bool arquivado) {
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, Grupo, Concluido, Arquivado) VALUES (?, ?, 0, ?)"),
                  {nome, db::Value(grupo), db::Value(arquivado)});
        // Read straight after the map's own insert, because any later insert would change it.
        return o.lastInsertId();
    };
    auto proposta = [&](qint64 mapa, int k, bool adjudicada) {
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO EmpresasMapaComparativo (MapaComparativoID, Empresa, Ativo, Ordem, Adjudicada) "
                                 "VALUES (?, ?, 1, ?, ?)"),
                  {db::Value(mapa), QStringLiteral("Empresa %1").arg(k), db::Value(qint64(k)), db::Value(adjudicada)});
    };
    for (int m = 0; m < kRegistoMapas; ++m) {
        // Map 7 is named "Compra 007" and goes into group 1 + 7 % 3 = 2.
        const qint64 mapa = novoMapa(QStringLiteral("Compra %1").arg(m, 3, 10, QLatin1Char('0')), 1 + m % 3, false);
        const db::Value id(mapa);
        // Even maps have their proposal 1 awarded and odd maps have no award, so the load meets
        // both cases.
        for (int k = 0; k < kRegistoPropostas; ++k)
            proposta(mapa, k, m % 2 == 0 && k == 1);
        // Each map takes the next 20 articles and wraps at the end of the list: with 500 articles,
        // map 24 takes positions 480 to 499 and map 25 starts again at 0.
        for (int a = 0; a < kRegistoArtigos; ++a)
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, ArtigoID, ordem, MapaUnidoID) "
                                     "VALUES (?, ?, ?, 0)"),
                      {id, db::Value(artigos[std::size_t((m * kRegistoArtigos + a) % int(artigos.size()))]), db::Value(qint64(a))});
        for (int f = 0; f < kRegistoFaturas; ++f)
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Faturas (MapaComparativoID, valor) VALUES (?, ?)"), {id, db::Value(100.0 + f)});
        // A consultation is tied to its map by the map's ID, written in especialidade.
        for (int c = 0; c < kRegistoConsultas; ++c)
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ControleConsultasObra (especialidade, fornecedor) VALUES (?, ?)"),
                      {id, QStringLiteral("Fornecedor %1").arg(c)});
        // Only the first 100 maps get a report table, so the load also meets maps that have none.
        if (m < kRegistoTabelasAutos) {
            // The name is built from the map's integer ID.
            const QString tabela = QStringLiteral("Autos") + QString::number(mapa);
            // A table name can't be bound as a parameter, so it goes into the statement's text.
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, auto1 DOUBLE)").arg(tabela));
            // The table's single quantity runs from 0 to 3, so maps 0, 4, 8 and so on have a
            // report table with nothing measured.
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO %1 (auto1) VALUES (?)").arg(tabela), {db::Value(double(m % 4))});
        }
        // The awarded value is 100 above the budgeted one on every map: 1007 against 907 for map
        // 7.
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("UPDATE MapasComparativos SET valoradjudicacao = ?, valororcamentado = ? WHERE ID = ?"),
                  {db::Value(1000.0 + m), db::Value(900.0 + m), id});
    }

    // The map copied: archived, so that the register lists the 300 alone.
    registoBenchOrigem = novoMapa(QStringLiteral("Origem da cópia"), 1, true);
    const db::Value origem(registoBenchOrigem);
    for (int k = 0; k < kCopiaPropostas; ++k)
        proposta(registoBenchOrigem, k, k == 2);
    // Every article read goes in once, with a price from each of the 8 proposals: 500 articles
    // make 4,000 price rows.
    for (std::size_t a = 0; a < artigos.size(); ++a) {
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ArtigosMapaComparativo (MapaComparativoID, ArtigoID, ordem, MapaUnidoID) "
                                 "VALUES (?, ?, ?, 0)"),
                  {origem, db::Value(artigos[a]), db::Value(qint64(a))});
        // The price depends on the proposal alone, from 10 for Empresa 0 to 17 for Empresa 7. The
        // names must match those the proposta lambda wrote, as the prices refer to a proposal by
        // name.
        for (int k = 0; k < kCopiaPropostas; ++k)
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PrecosMapaComparativo (MapaComparativoID, Empresa, ArtigoID, Preco, Obs) "
                                     "VALUES (?, ?, ?, ?, ' ')"),
                      {origem, QStringLiteral("Empresa %1").arg(k), db::Value(artigos[a]), db::Value(10.0 + k)});
    }
    t.commit();
}

// The register's budget, generated once into the benchmarks' folder. The map tables are made on
// it through the global budget, which is given back afterwards.
void registoBenchPrepara()
{
    // Both benchmarks call this first, so whichever runs first does the work and either can be run
    // alone.
    if (registoBenchDb.isOpen())
        return;
    const QString caminho = QDir(registoBenchPasta).filePath(QStringLiteral("registo300.bvx"));
    // A budget kept from an earlier run is used again. When it is missing, a price file left
    // behind is removed first, so that the two files are generated together.
    if (!QFileInfo::exists(caminho)) {
        QDir().mkpath(registoBenchPasta);
        const QString precos = QDir(registoBenchPasta).filePath(QStringLiteral("registo300.bdd"));
        QFile::remove(precos);
        GeradorOrcamento::Gera(caminho, precos, {kCopiaArtigos * 2, 50, 100, 200});
    }
    // The global budget is set aside because CriarTabelasMapasComparativos takes no argument.
    // Nothing from here to the last line may return early, or the other benchmarks would go on
    // with this budget in the global.
    db::Database principal = std::move(DbOrcamento);
    const QString caminhoPrincipal = CaminhoOrcamento;
    CaminhoOrcamento = caminho;
    DbOrcamento = db::Database::open(caminho);
    // The tables must exist before the query for the map below, which reads one of them.
    if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
        BasesDeDados::CriarTabelasMapasComparativos();
    ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento);
    const db::Value origem =
        DbOrcamento.scalar(QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = 'Origem da cópia'"));
    // No map of that name means the budget hasn't been filled yet; otherwise only its ID is
    // needed.
    if (origem.isNull())
        registoBenchGeraMapas(DbOrcamento);
    else
        registoBenchOrigem = origem.toLong();
    // The register's handle has to leave the global before the main budget is moved back into it.
    registoBenchDb = std::move(DbOrcamento);
    DbOrcamento = std::move(principal);
    CaminhoOrcamento = caminhoPrincipal;
}

// Runs passo once per iteration: the median time in seconds, and the statements of the last run
// in instrucoes. depois runs untimed after each one.
template <class Passo, class Depois>
double registoBenchMede(benchmark::State &state, quint64 &instrucoes, Passo passo, Depois depois)
{
    // The times are kept here besides the library's own, because the summary prints a median.
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        // The counter is a running total, so the statements of one run are a difference. It is
        // read again before depois, whose statements are therefore left out.
        const quint64 antes = db::statementsPrepared();
        // The result is handed to depois, so passo must return a value.
        auto resultado = passo();
        instrucoes = db::statementsPrepared() - antes;
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        depois(resultado);
        state.ResumeTiming();
    }
    // With 10 runs this takes index 5, the sixth shortest time. At least one run is needed, which
    // the fixed iterations of both benchmarks give.
    std::sort(tempos.begin(), tempos.end());
    state.counters["instrucoes"] = double(instrucoes);
    return tempos[tempos.size() / 2];
}

void BM_RegistoCargaObras(benchmark::State &state)
{
    registoBenchPrepara();
    registoBenchCarga = registoBenchMede(
        state, registoBenchInstrucoes,
        [] {
            // Reading the groups counts as part of the load, in time and in statements, though the
            // result is dropped.
            RegistoMapasComparativos::Grupos(registoBenchDb);
            // Only the size leaves the lambda, so freeing the loaded list is timed too.
            return RegistoMapasComparativos::Carrega(registoBenchDb, false, true).size();
        },
        [](std::size_t linhas) { registoBenchLinhas = linhas; });
    state.counters["mapas"] = double(registoBenchLinhas);
}
BENCHMARK(BM_RegistoCargaObras)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CopiaMapa(benchmark::State &state)
{
    registoBenchPrepara();
    registoBenchCopia = registoBenchMede(
        state, registoBenchInstrucoesCopia,
        [] {
            // The result carries the new map's ID, which the untimed step below needs to remove
            // the copy.
            return RegistoMapasComparativos::CopiarMapaComparativo(registoBenchDb, registoBenchOrigem, 1,
                                                                   QStringLiteral("Origem da cópia"), QStringLiteral("(b)"));
        },
        // The copy goes again, so that every run copies into the same file.
        [](const RegistoMapasComparativos::ResultadoCopia &r) { RegistoMapasComparativos::Remove(registoBenchDb, r.novoId); });
}
BENCHMARK(BM_CopiaMapa)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// Must be called before the benchmarks run, as the folder is read when the first of them prepares
// its budget.
void RegistoBenchPasta(const QString &pasta)
{
    registoBenchPasta = pasta;
}

void RegistoBenchResumo()
{
    // Neither benchmark ran, for example because a filter left them out, so there are no figures
    // to print.
    if (!registoBenchDb.isOpen())
        return;
    // The number of maps is what the last load returned; the other sizes are the constants.
    std::printf("register load in purchase-control mode, %zu maps (%d proposals, %d articles, %d invoices, %d consultations "
                "each; %d report tables): %.3f s (target < 0.2 s), %llu statements (target <= 110)\n",
                registoBenchLinhas, kRegistoPropostas, kRegistoArtigos, kRegistoFaturas, kRegistoConsultas,
                kRegistoTabelasAutos, registoBenchCarga, static_cast<unsigned long long>(registoBenchInstrucoes));
    std::printf("copy of a %d-article map with %d proposals, in one transaction: %.3f s (target < 0.2 s), %llu statements\n",
                kCopiaArtigos, kCopiaPropostas, registoBenchCopia, static_cast<unsigned long long>(registoBenchInstrucoesCopia));
    registoBenchDb.close();
}
