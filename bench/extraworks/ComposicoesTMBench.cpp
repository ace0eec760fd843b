// A proposal's activity and resource lists on a generated budget: 5,000 re-budgeting activities,
// 20,000 activity resource rows, 8,000 sub-activity links in diamond chains twelve levels deep
// (every level two activities, each holding both of the next, so that the paths double at every
// level) and 1,000 lines in three proposals. Each list is meant to load in under a second. The
// same lists are then timed on chains of 6, 12 and 24 levels: the time must grow with the depth,
// not with the number of paths.

#include "GeradorOrcamento.h"

#include "common/Globais.h"
#include "extraworks/Propostas.h"
#include "extraworks/frmActividadesTM.h"
#include "extraworks/frmRecursosTM.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "storage/BasesDeDados.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kComposicoesActividades = 5000;
constexpr int kComposicoesRecursosActv = 20000;
constexpr int kComposicoesLigacoes = 8000;
constexpr int kComposicoesLinhas = 1000;
constexpr int kComposicoesPropostas = 3;

struct ComposicoesFicheiro
{
    QString caminho;
    qint64 proposta = 0;
};

QTemporaryDir &composicoesPasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

// Diamond chains of the given depth over the activities, as many as the links allow; returns the
// chains' tops, which the proposals' lines use.
std::vector<qint64> composicoesCadeias(const std::vector<qint64> &actividades, int niveis, int ligacoes)
{
    std::vector<qint64> topos;
    const int porCadeia = 4 * (niveis - 1);
    std::size_t proxima = 0;
    for (int feitas = 0; feitas + porCadeia <= ligacoes && proxima + 2 * std::size_t(niveis) <= actividades.size(); feitas += porCadeia) {
        topos.push_back(actividades[proxima]);
        for (int n = 0; n + 1 < niveis; ++n)
            for (int de = 0; de < 2; ++de)
                for (int para = 0; para < 2; ++para)
                    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)"),
                                        {actividades[proxima + std::size_t(2 * n + de)], actividades[proxima + std::size_t(2 * n + 2 + para)],
                                         1.0 + 0.01 * para});
        proxima += 2 * std::size_t(niveis);
    }
    return topos;
}

// One generated file per depth, made once per run.
const ComposicoesFicheiro &composicoesFicheiro(int niveis, int ligacoes)
{
    static std::map<int, ComposicoesFicheiro> feitos;
    ComposicoesFicheiro &f = feitos[niveis];
    if (!f.caminho.isEmpty())
        return f;
    const QString nome = QStringLiteral("Composicoes%1").arg(niveis);
    f.caminho = QDir(composicoesPasta().path()).filePath(nome + QStringLiteral(".bvx"));
    GeradorOrcamento::Dimensoes d;
    d.artigos = 200;
    d.actividades = kComposicoesActividades;
    d.recursos = 2000;
    GeradorOrcamento::Gera(f.caminho, QDir(composicoesPasta().path()).filePath(nome + QStringLiteral(".bdd")), d);
    GeradorOrcamento::OrcamentoAberto aberto(f.caminho);
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    Propostas::CriaTabela();
    std::vector<qint64> propostas;
    for (int i = 0; i < kComposicoesPropostas; ++i)
        propostas.push_back(Propostas::Cria());
    f.proposta = propostas.front();
    auto ids = [](const char *sql) {
        std::vector<qint64> v;
        db::RowReader rs(DbOrcamento, QString::fromLatin1(sql));
        while (rs.next())
            v.push_back(rs.toLong(0));
        return v;
    };
    const std::vector<qint64> actividades = ids("SELECT ID FROM ROActividades ORDER BY ID");
    const std::vector<qint64> recursos = ids("SELECT ID FROM RORecursos ORDER BY ID");
    db::Transaction t(DbOrcamento);
    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM ROActvActv"));
    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM ROActvRecursos"));
    for (int i = 0; i < kComposicoesRecursosActv; ++i)
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ROActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                            {actividades[std::size_t(i) % actividades.size()], recursos[std::size_t(i * 7) % recursos.size()], 0.5 + i % 3});
    const std::vector<qint64> topos = composicoesCadeias(actividades, niveis, ligacoes);
    for (qint64 p : propostas)
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TMArtigos WHERE TMID = ?"), {p});
    for (int l = 0; l < kComposicoesLinhas; ++l) {
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtigos (Ordem, Art, Descricao, Unidade, Quantidade, Margem, Capitulo, Bold, TMID) "
                                           "VALUES (?, ?, 'linha', 'm2', 2, 1.2, 0, 0, ?)"),
                            {l, QString::number(l), propostas[std::size_t(l) % propostas.size()]});
        const qint64 artigo = DbOrcamento.lastInsertId();
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 1.5)"),
                            {artigo, topos[std::size_t(l) % topos.size()]});
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, 2)"),
                            {artigo, recursos[std::size_t(l * 3) % recursos.size()]});
    }
    t.commit();
    return f;
}

template<class Janela>
void composicoesAbre(benchmark::State &state, int niveis, int ligacoes)
{
    const ComposicoesFicheiro &f = composicoesFicheiro(niveis, ligacoes);
    GeradorOrcamento::OrcamentoAberto aberto(f.caminho);
    OpcaoFiltro = 0;
    for (auto _ : state) {
        auto w = std::make_unique<Janela>();
        w->setProperty("TMId", f.proposta);
        w->show();
        benchmark::DoNotOptimize(w->NRegistos);
        state.PauseTiming();
        state.counters["linhas"] = w->NRegistos;
        w.reset();
        state.ResumeTiming();
    }
}

// Target: under 1 s each.
void BM_AbreActividadesTM(benchmark::State &state)
{
    composicoesAbre<frmActividadesTM>(state, 12, kComposicoesLigacoes);
}

void BM_AbreRecursosTM(benchmark::State &state)
{
    composicoesAbre<frmRecursosTM>(state, 12, kComposicoesLigacoes);
}

// The same number of chains at every depth: the time follows the links, not the paths (2^depth).
void BM_ActividadesTMProfundidade(benchmark::State &state)
{
    const int niveis = int(state.range(0));
    composicoesAbre<frmActividadesTM>(state, niveis, 100 * 4 * (niveis - 1));
}

BENCHMARK(BM_AbreActividadesTM)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AbreRecursosTM)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ActividadesTMProfundidade)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
