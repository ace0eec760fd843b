// The work plan on paper: 5,000 rows with 10,000 links, with precedences, critical tasks and link
// lines, drawn on the recording surface. The plan is built as the window builds it, without the
// window: a plan this long asks nothing of a user before it prints.

#include "PlanoLigacoesBench.h"

#include "common/Globais.h"
#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/chapterplan/print/ImprimirPlanoCapitulos.h"
#include "planning/schedule/CalendarioPlanoCapitulos.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/db/Database.h"
#include "storage/BasesDeDados.h"
#include "support/RecordingSurface.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLinhasImpressaoPlano = 5000;
constexpr int kLigacoes = 10000;
constexpr int kBloco = 10;

} // namespace

// Blocks of ten chapters: a heading over nine tasks, each task linked finish to start to the
// next three of its block (10,500 links, the first 10,000 kept), down the rows in even blocks and
// up them in odd ones, so that links run both ways and across pages while the plan stays a year
// or two long.
db::Database benchOrcamentoPlano(const QString &precos, const QString &caminho)
{
    CaminhoBaseDados = precos;
    if (!QFile::exists(CaminhoBaseDados))
        BasesDeDados::CriarBaseDados();
    CaminhoOrcamento = caminho;
    BasesDeDados::CriarOrcamento();
    db::Database o = db::Database::open(caminho);
    planning::garanteTabelas(o);
    return o;
}

QString planoLigacoesBench()
{
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Impressao.bvx"));
    if (QFile::exists(caminho))
        return caminho;
    db::Database o = benchOrcamentoPlano(pasta.filePath(QStringLiteral("Precos.bdd")), caminho);
    db::Transaction t(o);
    std::vector<qint64> ids;
    for (int c = 0; c < kLinhasImpressaoPlano; ++c) {
        const bool titulo = c % kBloco == 0;
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold, datainicio, duracao) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {qint64(c + 1), QString::number(c + 1),
                   titulo ? QStringLiteral("Capítulo %1").arg(c + 1)
                          : QStringLiteral("Tarefa %1 de execução de trabalhos com um nome que ocupa duas linhas").arg(c + 1),
                   titulo ? 1 : 2, true, kInicioImpressao.addDays((c / kBloco) % 200), qint64(3 + c % 12)});
        ids.push_back(o.lastInsertId());
    }
    int ligacoes = 0;
    for (int salto = 1; salto <= 3 && ligacoes < kLigacoes; ++salto)
        for (int b = 0; b < kLinhasImpressaoPlano / kBloco && ligacoes < kLigacoes; ++b)
            for (int k = 1; k + salto < kBloco && ligacoes < kLigacoes; ++k) {
                int de = b * kBloco + k, para = de + salto;
                if (b % 2 == 1)
                    std::swap(de, para);
                o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Sucessoras (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor) "
                                         "VALUES (?, 0, ?, 0, 'CI', '0d')"),
                          {ids[std::size_t(de)], ids[std::size_t(para)]});
                ++ligacoes;
            }
    t.commit();
    planning::escreveInicioProjecto(o, 0, kInicioImpressao);
    o.close();
    return caminho;
}

namespace {

void BM_ImpressaoPlano(benchmark::State &state)
{
    db::Database o = db::Database::open(planoLigacoesBench(), db::Database::Mode::ReadOnly);
    planning::CalendarioPlanoCapitulos plano = planning::CalendarioPlanoCapitulos::le(o, 0);
    plano.calendariza();
    const QDate fim = plano.fimProjecto();
    const planning::EixoMeses eixo = planning::EixoMeses::constroi(kInicioImpressao, fim.addMonths(6));
    plano.agrega(eixo.primeiro(), eixo.fim().addDays(-1));
    const planning::VistasPlano vistas;
    const planning::ModeloPlanoCapitulos modelo = planning::ModeloPlanoCapitulos::carrega(o, plano, vistas);
    const ImprimirPlanoCapitulos::Plano p{modelo, eixo, kInicioImpressao, fim, kInicioImpressao, 0, o};
    ImprimirPlanoCapitulos::Opcoes opcoes;
    opcoes.precedencias = opcoes.criticas = opcoes.ligacoes = true;
    opcoes.cabecalho[2] = QStringLiteral("Obra: Escola");
    opcoes.cabecalho[3] = QStringLiteral("Local da Obra: Braga");
    opcoes.cabecalho[14] = QStringLiteral("Prazo: 18 meses");
    long paginas = 0, chamadas = 0;
    for (auto _ : state) {
        RecordingSurface s;
        ImprimirPlanoCapitulos::Imprime(s, p, opcoes);
        paginas = s.pageCount();
        chamadas = long(s.calls().size());
    }
    state.counters["rows"] = modelo.linhas();
    state.counters["pages"] = double(paginas);
    state.counters["calls"] = double(chamadas);
    state.counters["months"] = eixo.meses();
}
BENCHMARK(BM_ImpressaoPlano)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
