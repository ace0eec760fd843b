// A proposal's article list on a generated budget: 20 proposals, one of 1,000 lines holding
// 20,000 activity lines, over 2,000 re-budgeting sub-activity links five levels deep whose
// children are shared. Opening the list and reloading it are timed; the list's total is checked
// once against the proposal's lines priced without the window. Inserting at the top and changing
// the level of every line are timed on the same list.

#include "GeradorOrcamento.h"

#include "common/Globais.h"
#include "extraworks/LinhasProposta.h"
#include "extraworks/Propostas.h"
#include "extraworks/frmArtigosTM.h"
#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kListaPropostas = 20;
constexpr int kListaLinhas = 1000;
constexpr int kListaActividadesPorLinha = 20;
constexpr int kListaLigacoes = 2000;
constexpr int kListaNiveis = 6; // five links deep

struct ListaTMFicheiro
{
    QTemporaryDir pasta;
    QString caminho;
    qint64 grande = 0;
};

ListaTMFicheiro &listaTMFicheiro()
{
    static ListaTMFicheiro f;
    return f;
}

// The budget is made once per run, in a folder of its own, and opened in the globals for each
// benchmark (the register's benchmarks use another file).
void listaTMAbre()
{
    ListaTMFicheiro &f = listaTMFicheiro();
    if (!f.caminho.isEmpty()) {
        CaminhoOrcamento = f.caminho;
        DbOrcamento = db::Database::open(f.caminho);
        return;
    }
    f.caminho = QDir(f.pasta.path()).filePath(QStringLiteral("Lista.bvx"));
    GeradorOrcamento::Dimensoes d;
    d.artigos = 500;
    d.actividades = 2400;
    d.recursos = 1000;
    GeradorOrcamento::Gera(f.caminho, QDir(f.pasta.path()).filePath(QStringLiteral("Lista.bdd")), d);
    CaminhoOrcamento = f.caminho;
    DbOrcamento = db::Database::open(f.caminho);
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();
    Propostas::CriaTabela();
    for (int i = 0; i < kListaPropostas; ++i)
        f.grande = Propostas::Cria();

    std::vector<qint64> actividades;
    {
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID FROM ROActividades ORDER BY ID"));
        while (rs.next())
            actividades.push_back(rs.toLong(0));
    }
    db::Transaction t(DbOrcamento);
    // Six layers; each activity of a layer links to children of the next one, shared by many.
    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM ROActvActv"));
    const std::size_t porNivel = actividades.size() / kListaNiveis;
    const int porPai = kListaLigacoes / int(porNivel * (kListaNiveis - 1)) + 1;
    int ligacoes = 0;
    for (int nivel = 0; nivel + 1 < kListaNiveis && ligacoes < kListaLigacoes; ++nivel)
        for (std::size_t i = 0; i < porNivel && ligacoes < kListaLigacoes; ++i)
            for (int k = 0; k < porPai && ligacoes < kListaLigacoes; ++k, ++ligacoes)
                DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ROActvActv (Actividade1, Actividade2, QuantidadeActividade) "
                                                   "VALUES (?, ?, ?)"),
                                    {actividades[nivel * porNivel + i],
                                     actividades[(nivel + 1) * porNivel + (i * 7 + std::size_t(k) * 13) % porNivel], 1.0 + k * 0.5});
    DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("DELETE FROM TMArtigos WHERE TMID = ?"), {f.grande});
    for (int l = 1; l <= kListaLinhas; ++l) {
        DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtigos (Ordem, Art, Descricao, Unidade, Quantidade, Margem, Capitulo, "
                                           "Bold, TMID) VALUES (?, ?, 'linha', 'm2', 2, 1.2, 0, 0, ?)"),
                            {l, QString::number(l), f.grande});
        const qint64 artigo = DbOrcamento.lastInsertId();
        for (int c = 0; c < kListaActividadesPorLinha; ++c)
            DbOrcamento.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO TMArtgActividades (Artigo, Actividade, QuantidadeActividade) "
                                               "VALUES (?, ?, 1.5)"),
                                {artigo, actividades[std::size_t(l * 31 + c * 17) % actividades.size()]});
    }
    t.commit();
}

std::unique_ptr<frmArtigosTM> listaTMJanela()
{
    auto w = std::make_unique<frmArtigosTM>();
    w->TMId = listaTMFicheiro().grande;
    w->TMref = QStringLiteral("TM");
    w->TMNome = QStringLiteral("grande");
    w->show();
    return w;
}

// The list's total is the proposal's lines priced without a window, line by line as shown.
void listaTMConfereTotal(const frmArtigosTM &w)
{
    qint64 centimos = 0;
    LinhasProposta::Percorre(DbOrcamento, listaTMFicheiro().grande, [&](const TabelaAutos::LinhaFonte &l) {
        if (l.preco.isNull())
            return;
        centimos += MotorPrecos::EmCentimos(MotorPrecos::TotalLinha(l.quantidade.toDouble(), l.preco.toDouble() / DivisorMoeda));
    });
    if (MotorPrecos::EmCentimos(w.PrecoVenda) != centimos) {
        std::fprintf(stderr, "The list's total differs from its lines' sum.\n");
        std::abort();
    }
}

// The globals as the other benchmarks left them, given back at the end.
class ListaTMGlobais
{
public:
    ListaTMGlobais() : m_db(DbOrcamento), m_caminho(CaminhoOrcamento) { listaTMAbre(); }
    ~ListaTMGlobais()
    {
        DbOrcamento = m_db;
        CaminhoOrcamento = m_caminho;
    }
    ListaTMGlobais(const ListaTMGlobais &) = delete;
    ListaTMGlobais &operator=(const ListaTMGlobais &) = delete;

private:
    db::Database m_db;
    QString m_caminho;
};

void BM_AbreListaTM(benchmark::State &state)
{
    ListaTMGlobais globais;
    bool conferido = false;
    for (auto _ : state) {
        auto w = listaTMJanela();
        benchmark::DoNotOptimize(w->MSFG->Rows());
        state.PauseTiming();
        if (!conferido) {
            listaTMConfereTotal(*w);
            state.counters["linhas"] = w->MSFG->Rows() - 1;
            conferido = true;
        }
        w.reset();
        state.ResumeTiming();
    }
}

void BM_ActualizarListaTM(benchmark::State &state)
{
    ListaTMGlobais globais;
    auto w = listaTMJanela();
    for (auto _ : state)
        w->Actualizar();
}

// A line inserted at the top: the whole proposal renumbered and the new line written in one
// transaction, then the list read again. Target: under 0.5 s.
void BM_InserirTopoListaTM(benchmark::State &state)
{
    ListaTMGlobais globais;
    auto w = listaTMJanela();
    for (auto _ : state) {
        w->MSFG->select(1, frmArtigosTM::ColDescricao, 1, frmArtigosTM::ColDescricao);
        w->InserirArtigo_Click();
    }
    state.counters["linhas"] = w->MSFG->Rows() - 1;
}

// Every line but the first one level deeper, then back: each change one transaction.
// Target: under 0.5 s each.
void BM_NivelListaTM(benchmark::State &state)
{
    ListaTMGlobais globais;
    auto w = listaTMJanela();
    bool desce = true;
    for (auto _ : state) {
        w->MSFG->select(2, frmArtigosTM::ColDescricao, w->MSFG->Rows() - 1, frmArtigosTM::ColDescricao);
        desce ? w->AumentaNivel() : w->DiminuiNivel();
        desce = !desce;
    }
}

BENCHMARK(BM_AbreListaTM)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ActualizarListaTM)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InserirTopoListaTM)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NivelListaTM)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
