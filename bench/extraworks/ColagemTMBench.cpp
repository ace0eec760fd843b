// A proposal of 500 lines on a generated budget, 200 of them of one description: the contract
// import of 300 picked articles, the copy of one line's composition to the 200 like lines (each
// one transaction), and the cost by resource type of the 500 lines. Each is meant to stay under
// a second.

#include "GeradorOrcamento.h"

#include "budget/list/ColagemArtigos.h"
#include "budget/engine/MotorPrecos.h"
#include "common/Globais.h"
#include "extraworks/ImportacaoPropostas.h"
#include "extraworks/Propostas.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "storage/BasesDeDados.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times three operations on one proposal, which the first benchmark to run builds and the others
// share. colagemTMAbre generates the budget, adds the re-budgeting tables and writes the lines,
// keeping their ids in a static ColagemTMFicheiro; later calls only reopen the file. Each
// benchmark starts with a ColagemTMGlobais, which points the global database and path at that file
// and puts the earlier ones back at the end. What one benchmark writes and does not remove is
// still there for the next.
constexpr int kColagemLinhas = 500;
constexpr int kColagemIguais = 200;
constexpr int kColagemPicadas = 300;

// linhas keeps the ids in the order of insertion, so linhas[0] is the line with Ordem 1 and
// linhas[10] the one with Ordem 11. pasta removes its directory when the static object is
// destroyed at program exit, so caminho stays usable for the whole run.
struct ColagemTMFicheiro
{
    QTemporaryDir pasta;
    QString caminho;
    qint64 proposta = 0;
    std::vector<qint64> linhas;
};

ColagemTMFicheiro &colagemTMFicheiro()
{
    static ColagemTMFicheiro f;
    return f;
}

void colagemTMAbre()
{
    ColagemTMFicheiro &f = colagemTMFicheiro();
    // The library may call a benchmark function several times while it settles the iteration
    // count, and each call comes through here. A filled path means that only the globals have to
    // be set again.
    if (!f.caminho.isEmpty()) {
        CaminhoOrcamento = f.caminho;
        DbOrcamento = db::Database::open(f.caminho);
        return;
    }
    f.caminho = QDir(f.pasta.path()).filePath(QStringLiteral("Colagem.bvx"));
    GeradorOrcamento::Dimensoes d;
    d.artigos = 100;
    d.actividades = 1000;
    d.recursos = 500;
    GeradorOrcamento::Gera(f.caminho, QDir(f.pasta.path()).filePath(QStringLiteral("Colagem.bdd")), d);
    // The globals are set before the calls below because those are given no database of their own.
    // The tables must also exist before the data is copied into them.
    CaminhoOrcamento = f.caminho;
    DbOrcamento = db::Database::open(f.caminho);
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    Propostas::CriaTabela();
    f.proposta = Propostas::Cria();
    std::vector<qint64> actividades;
    {
        // The inner block destroys the reader before the transaction begins.
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID FROM ROActividades ORDER BY ID"));
        while (rs.next())
            actividades.push_back(rs.toLong(0));
    }
    db::Transaction t(DbOrcamento);
    // Leaves the proposal with exactly the lines inserted below, whatever Cria put in it.
    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TMArtigos WHERE TMID = ?"), {f.proposta});
    for (int l = 1; l <= kColagemLinhas; ++l) {
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtigos (Ordem, Art, Descricao, Unidade, Quantidade, Margem, Capitulo, "
                                           "Bold, TMID) VALUES (?, ?, ?, 'm2', 2, 1.2, 0, 0, ?)"),
                            {l, QString::number(l), l <= kColagemIguais + 1 ? QStringLiteral("igual") : QStringLiteral("linha %1").arg(l),
                             f.proposta});
        // Read before the inserts into TMArtgActividades, which would change the last id.
        const qint64 artigo = DbOrcamento.lastInsertId();
        f.linhas.push_back(artigo);
        for (int c = 0; c < 5; ++c)
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 1.5)"),
                                {artigo, actividades[std::size_t(l * 31 + c * 17) % actividades.size()]});
    }
    t.commit();
}

class ColagemTMGlobais
{
public:
    // The members copy the old globals before the body runs colagemTMAbre, which replaces them.
    // Declare this object first in a benchmark: it fills linhas and proposta, and being destroyed
    // last it restores the globals after everything else has gone.
    ColagemTMGlobais() : m_db(DbOrcamento), m_caminho(CaminhoOrcamento) { colagemTMAbre(); }
    ~ColagemTMGlobais()
    {
        DbOrcamento = m_db;
        CaminhoOrcamento = m_caminho;
    }

private:
    db::Database m_db;
    QString m_caminho;
};

void BM_ContratuaisTrezentas(benchmark::State &state)
{
    ColagemTMGlobais globais;
    ColagemTMFicheiro &f = colagemTMFicheiro();
    std::vector<ImportacaoPropostas::ArtigoContratual> artigos;
    for (int k = 0; k < kColagemPicadas; ++k)
        artigos.push_back({QString::number(k), QStringLiteral("picado %1").arg(k), QStringLiteral("m2"), 10.0 + k});
    for (auto _ : state) {
        const std::vector<qint64> novas = ImportacaoPropostas::GravaContratuais(DbOrcamento, f.proposta, f.linhas[10], artigos, 200.482);
        // The cleanup is not timed. It deletes only the ids just returned, so each iteration
        // starts again with the 500 lines and the ids in linhas stay valid.
        state.PauseTiming();
        db::Transaction t(DbOrcamento);
        for (const qint64 id : novas)
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TMArtigos WHERE ID = ?"), {id});
        t.commit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ContratuaisTrezentas)->Unit(benchmark::kMillisecond);

void BM_PrecoParaIguais(benchmark::State &state)
{
    ColagemTMGlobais globais;
    ColagemTMFicheiro &f = colagemTMFicheiro();
    // Positions 1 to 200, the lines with Ordem 2 to 201: every "igual" line except the source at
    // position 0.
    const std::vector<qint64> alvos(f.linhas.begin() + 1, f.linhas.begin() + 1 + kColagemIguais);
    // Nothing is undone between iterations, so from the second one on the targets already hold a
    // copy.
    for (auto _ : state)
        ColagemArtigos::ColaComposicao(DbOrcamento, TabelasOrcamento::Conjunto::TrabalhosMais, f.linhas[0], alvos,
                                       QStringLiteral("bench"), QStringLiteral("bench 01-01-2024"));
}
BENCHMARK(BM_PrecoParaIguais)->Unit(benchmark::kMillisecond);

void BM_CustoPorTipoQuinhentas(benchmark::State &state)
{
    ColagemTMGlobais globais;
    ColagemTMFicheiro &f = colagemTMFicheiro();
    for (auto _ : state) {
        // A new engine in each iteration, so nothing an earlier one has read is reused and the
        // reading is part of the time.
        MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::TrabalhosMais, MotorPrecos::Leitura::APedido);
        double total = 0;
        for (const qint64 id : f.linhas)
            for (const double v : motor.CustoComposicaoArtigoPorTipo(id))
                total += v;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CustoPorTipoQuinhentas)->Unit(benchmark::kMillisecond);

} // namespace
