// The management indicators over a firm of 500 works whose outside program holds 10^6 stock
// postings: the works in portfolio read from one pass over the postings (the first read, then
// from the run's cache) against reading them work by work; a quarter of 40 OKR rows recomputed;
// the year's figures of the general report. The first read is also timed over 250,000 and
// 500,000 postings, each beside the read of the build before the works' credits had one unit (one
// pass over the postings alone, each posting dated by itself), timed in the same run in turns.
// Targets: the first read over 10^6 postings within 0.3 s, a portfolio from the cache under
// 100 ms, the OKR quarter and the year figures each under 1 s.

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "indicators/management/CatalogoIndicadores.h"
#include "indicators/management/IndicadoresAno.h"
#include "indicators/management/IndicadoresGestao.h"
#include "indicators/management/PainelOKR.h"
#include "platform/db/Database.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TableWriter.h"
#include "quality/data/EsquemaQualidade.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kObras = 500;
constexpr int kLancamentos = 1000000;
const QDate kHoje(2025, 5, 10);

struct Firma
{
    QTemporaryDir dir;
    QString controlo, empresa;

    explicit Firma(int lancamentos = kLancamentos)
    {
        controlo = dir.path() + QStringLiteral("/controlo/");
        empresa = dir.path() + QStringLiteral("/empresa");
        QDir().mkpath(controlo);
        QDir().mkpath(empresa);
        BaseControlo::CriaBaseControlo(controlo + QStringLiteral("BREVANTIX.CCUSTOS"), [](db::Database &b) {
            for (int o = 1; o <= kObras; ++o) {
                const QString obra = QStringLiteral("OB%1").arg(o);
                b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, datainicio, prazo, prazoprorrogacao, Estado, valoradjudicacao, "
                                         "valortrabalhosamais) VALUES (?, ?, 365, 0, ?, ?, 0)"),
                          {obra, QDate(2023, 1, 1).addDays(o), o % 3 == 0, 100000.0 + o});
                for (int m = 0; m < 12; ++m)
                    b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ObrasMensal (obra, data, classqualidade, classseguranca, classambiente) "
                                             "VALUES (?, ?, ?, 3, 4)"),
                              {obra, QDate(2024, 6, 1).addMonths(m), double(o % 5)});
                for (int w = 0; w < 20; ++w) {
                    const QDate seg = QDate(2025, 1, 6).addDays(7 * w);
                    for (int l = 0; l < 5; ++l)
                        b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO PlanoSemanaB (obra, data, ordem, a1, PPC, suspenso) VALUES (?, ?, ?, 1, ?, 0)"),
                                  {obra, seg.toString(QStringLiteral("dd-MM-yyyy")), l, l % 2 ? QStringLiteral("100%") : QStringLiteral("0%")});
                }
                b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO registosatrasos (obra, data, desvioaoplanoatual, desvioaoplanobase, "
                                         "atrasoconsultascompras) VALUES (?, '03-03-2025', 2, 1, 3)"), {obra});
            }
            for (int m = 0; m < 24; ++m)
                b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO FaturacaoMensal (Data, FaturacaoMensal, custosmensal) VALUES (?, ?, 90)"),
                          {QDate(2023, 6, 1).addMonths(m), -100000.0});
            // The supplier documents and their lines, as a firm copies them from the outside
            // program: each work's industrial cost reads them. Four documents of five lines each.
            for (const auto conjunto : {EsquemaControloCustos::Conjunto::FaturasFornecedores, EsquemaControloCustos::Conjunto::LinhasFornecedores})
                BaseControlo::AdicionaEmFalta(b, conjunto);
            for (int o = 1; o <= kObras; ++o)
                for (int d = 0; d < 4; ++d) {
                    const int numero = o * 10 + d;
                    const QDate dia = QDate(2024, 2, 1).addDays(90 * d + o % 28);
                    b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Faturas (tipo, nfatura, fornecedor, data, valorsemiva, anulada) "
                                             "VALUES ('FT', ?, ?, ?, 500, 0)"),
                              {numero, o % 40 + 1, dia});
                    for (int l = 0; l < 5; ++l)
                        b.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentos (nfornecimento, data, fornecedor, obra, "
                                                 "tipodocumento, valorsemiva) VALUES (?, ?, ?, ?, 'FT', 100)"),
                                  {numero, dia, o % 40 + 1, QStringLiteral("OB%1").arg(o)});
                }
        });
        RegistoOrcamentos::CriaFicheiro(controlo + QStringLiteral("carvelo.orcam"));
        ObrasAdjudicadas::CriaFicheiro(controlo + QStringLiteral("carvelo.obrasadj"));
        {
            db::Database a = ObrasAdjudicadas::Abre(controlo);
            ObrasAdjudicadas(a).Acrescenta(QDate(2025, 3, 1), QStringLiteral("Nova"), 5000.0);
        }
        EsquemaQualidade::CriaFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes, controlo + EsquemaQualidade::NomeFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes));
        for (auto b : {EsquemaControloCustos::Base::Outros, EsquemaControloCustos::Base::Okr})
            EsquemaControloCustos::CriaFicheiroFirma(b, controlo + EsquemaControloCustos::NomeFicheiro(b));
        {
            db::Database okr = db::Database::open(controlo + QStringLiteral("carvelo.okr"));
            db::Transaction t(okr);
            const auto &cat = FuncoesPublicas::CatalogoIndicadores();
            for (int i = 0; i < 40; ++i)
                okr.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO okr (trimestre, resultadodosgq, processoSGQ, colunaSGQ, area, responsavel, "
                                           "meta0, meta) VALUES ('T1/2025', 1, ?, ?, ?, 'todos', '0', '100')"),
                            {cat[i % cat.size()].processo, cat[i % cat.size()].indicador, QStringLiteral("OB%1").arg(i + 1)});
            t.commit();
        }
        xbase::TableWriter stk(empresa + QStringLiteral("/stk01.dbf"), {{QStringLiteral("codigo"), 'C', 10}});
        stk.addRow({db::Value("OB1")});
        stk.finish();
        // Each posting names its document (id, number, type, client) and has its line in fact02 under
        // the same id and number, as the client readers join them.
        xbase::TableWriter w(empresa + QStringLiteral("/stkcc1.dbf"),
                             {{QStringLiteral("id"), 'C', 10}, {QStringLiteral("nr"), 'N', 10}, {QStringLiteral("doc"), 'C', 2},
                              {QStringLiteral("codcf"), 'N', 8}, {QStringLiteral("codigo"), 'C', 10}, {QStringLiteral("cf"), 'C', 1},
                              {QStringLiteral("op"), 'C', 3}, {QStringLiteral("vunit"), 'N', 12, 2},
                              {QStringLiteral("valor"), 'N', 10, 3}, {QStringLiteral("data"), 'D', 8}});
        xbase::TableWriter linhas(empresa + QStringLiteral("/fact02.dbf"),
                                  {{QStringLiteral("id"), 'C', 10}, {QStringLiteral("nrmov"), 'N', 10}, {QStringLiteral("data"), 'D', 8},
                                   {QStringLiteral("descr"), 'C', 40}, {QStringLiteral("totallin"), 'N', 14, 2}});
        for (int i = 0; i < lancamentos; ++i) {
            const db::Value id(QString::number(i + 1));
            const db::Value dia(QDate(2023, 1, 1).addDays(i % 850));
            w.addRow({id, db::Value(double(i + 1)), db::Value("FT"), db::Value(double(i % 300 + 1)),
                      db::Value(QStringLiteral("OB%1").arg(i % kObras + 1)), db::Value(i % 10 < 7 ? "C" : "F"),
                      db::Value(i % 9 == 0 ? "E" : "S"), db::Value(10.0 + i % 100), db::Value(1.0 + i % 3), dia});
            linhas.addRow({id, db::Value(double(i + 1)), dia, db::Value("Trabalhos"), db::Value(100.0)});
        }
        w.finish();
        linhas.finish();
    }
};

Firma &firma(int lancamentos = kLancamentos)
{
    static std::map<int, std::unique_ptr<Firma>> firmas;
    std::unique_ptr<Firma> &f = firmas[lancamentos];
    if (!f)
        f = std::make_unique<Firma>(lancamentos);
    return *f;
}

// The read of the build before the works' credits had one unit: one pass over the postings alone,
// each client posting of some value dated by its own day, gathered per code and summed by day.
// It read no document line and no advance mark: the floor the first read is set against.
std::size_t carteiraLeituraAnterior(const QString &empresa)
{
    const xbase::Table t = xbase::Table::open(empresa, QStringLiteral("stkcc1"));
    const int cCodigo = t.requireColumn(QStringLiteral("codigo")), cCf = t.requireColumn(QStringLiteral("cf")),
              cOp = t.requireColumn(QStringLiteral("op")), cVunit = t.requireColumn(QStringLiteral("vunit")),
              cValor = t.requireColumn(QStringLiteral("valor")), cData = t.requireColumn(QStringLiteral("data"));
    std::unordered_map<QByteArray, std::vector<std::pair<qint64, double>>> porCodigo;
    t.scan([&](const xbase::Row &r) {
        if (r.trimmedBytes(cCf) != QByteArrayView("C"))
            return true;
        const double valor = r.isNull(cValor) ? 0.0 : r.number(cValor);
        const QByteArrayView b = r.bytes(cData);
        if (valor == 0 || b.size() != 8)
            return true;
        int n[8];
        for (int i = 0; i < 8; ++i) {
            if (b[i] < '0' || b[i] > '9')
                return true;
            n[i] = b[i] - '0';
        }
        const QDate d(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
        if (!d.isValid())
            return true;
        const QByteArrayView op = r.trimmedBytes(cOp);
        const double a = (r.isNull(cVunit) ? 0.0 : r.number(cVunit)) * valor;
        porCodigo[r.trimmedBytes(cCodigo).toByteArray()].emplace_back(d.toJulianDay(), !op.isEmpty() && op[0] == 'E' ? -a : a);
        return true;
    });
    std::size_t dias = 0;
    for (auto &[codigo, movimentos] : porCodigo) {
        std::stable_sort(movimentos.begin(), movimentos.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        double soma = 0;
        qint64 ultimo = 0;
        for (const auto &[dia, v] : movimentos) {
            soma += v;
            dias += dia != ultimo;
            ultimo = dia;
        }
        benchmark::DoNotOptimize(soma);
    }
    return dias;
}

// Per size: the first read and the floor, each iteration's in turn (A B A B), in ms.
struct CarteiraTempos
{
    std::vector<double> leitura, chao;
};
std::map<int, CarteiraTempos> &carteiraTempos()
{
    static std::map<int, CarteiraTempos> t;
    return t;
}

double carteiraMediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The first read of every work's credits over the postings (no cache), state.range(0) postings;
// the floor read in turn with it. The time shown is the first read's.
void BM_CarteiraUmaPassagem(benchmark::State &state)
{
    const int lancamentos = int(state.range(0));
    Firma &f = firma(lancamentos);
    const db::Database controlo = db::Database::open(f.controlo + QStringLiteral("BREVANTIX.CCUSTOS"), db::Database::Mode::ReadOnly);
    CarteiraTempos &tempos = carteiraTempos()[lancamentos];
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const auto m = FuncoesPublicas::LeMovimentosClientes(f.empresa, controlo);
        const double leitura = double(relogio.nsecsElapsed()) / 1e6;
        // The works of every tenth code's first seven hold the client postings.
        if (m.size() != std::size_t(kObras * 7 / 10))
            state.SkipWithError("not every work with client postings has its credits");
        relogio.restart();
        benchmark::DoNotOptimize(carteiraLeituraAnterior(f.empresa));
        const double chao = double(relogio.nsecsElapsed()) / 1e6;
        tempos.leitura.push_back(leitura);
        tempos.chao.push_back(chao);
        state.SetIterationTime(leitura / 1e3);
    }
    state.counters["floor_ms"] = carteiraMediana(tempos.chao);
    state.counters["x_floor"] = carteiraMediana(tempos.leitura) / carteiraMediana(tempos.chao);
    if (lancamentos == kLancamentos)
        state.counters["target_ms"] = 300;
}
BENCHMARK(BM_CarteiraUmaPassagem)->Arg(250000)->Arg(500000)->Arg(kLancamentos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CarteiraDaCache(benchmark::State &state)
{
    Firma &f = firma();
    {
        FuncoesPublicas::Contexto aquece(f.controlo, f.empresa, kHoje);
        FuncoesPublicas::CalculaObrasCarteira(aquece, kHoje, kHoje);
    }
    for (auto _ : state) {
        FuncoesPublicas::Contexto c(f.controlo, f.empresa, kHoje);
        benchmark::DoNotOptimize(FuncoesPublicas::CalculaObrasCarteira(c, kHoje, kHoje).resultado.valor);
    }
}
BENCHMARK(BM_CarteiraDaCache)->Unit(benchmark::kMillisecond);

// Read work by work, each work's postings take a pass of their own over the whole table: the
// portfolio that way takes 500 of these.
void BM_CarteiraObraAObra(benchmark::State &state)
{
    Firma &f = firma();
    for (auto _ : state) {
        const xbase::Table t = xbase::Table::open(f.empresa, QStringLiteral("stkcc1"));
        const int codigo = t.requireColumn(QStringLiteral("codigo"));
        double soma = 0;
        t.scan([&](const xbase::Row &r) {
            if (r.trimmedBytes(codigo) == QByteArrayView("OB7"))
                soma += r.number(t.requireColumn(QStringLiteral("valor")));
            return true;
        });
        benchmark::DoNotOptimize(soma);
    }
}
BENCHMARK(BM_CarteiraObraAObra)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TrimestreOKR(benchmark::State &state)
{
    Firma &f = firma();
    {
        // A firm whose works have no industrial cost would leave that part of the quarter out.
        FuncoesPublicas::Contexto c(f.controlo, f.empresa, kHoje);
        if (!FuncoesPublicas::CalculaCustoIndustrialObra(c, kHoje, QStringLiteral("OB1")).resultado.valor) {
            state.SkipWithError("the works' industrial cost has no value: the quarter would leave it out");
            return;
        }
    }
    for (auto _ : state) {
        FuncoesPublicas::Contexto c(f.controlo, f.empresa, kHoje);
        benchmark::DoNotOptimize(FuncoesPublicas::RecalculaTrimestreOKR(c, {1, 2025}).has_value());
    }
}
BENCHMARK(BM_TrimestreOKR)->Unit(benchmark::kMillisecond);

void BM_IndicadoresAno(benchmark::State &state)
{
    Firma &f = firma();
    for (auto _ : state) {
        FuncoesPublicas::Contexto c(f.controlo, f.empresa, kHoje);
        FuncoesPublicas::CalculaIndicadoresAno(c);
    }
}
BENCHMARK(BM_IndicadoresAno)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!carteiraTempos().empty()) {
        std::printf("\nThe portfolio's first read (medians of the turns; floor: the build before's one pass over the postings alone):\n");
        for (const auto &[n, t] : carteiraTempos()) {
            const double leitura = carteiraMediana(t.leitura), chao = carteiraMediana(t.chao);
            std::printf("  %8d postings: %7.1f ms, floor %6.1f ms (%.2fx)%s\n", n, leitura, chao, leitura / chao,
                        n == kLancamentos ? (leitura <= 300 ? "  target <= 300 ms: met" : "  target <= 300 ms: NOT MET") : "");
        }
    }
    std::printf("Targets: the first read over %d postings <= 300 ms; portfolio from the cache < 100 ms; OKR quarter of 40 rows < 1000 ms; "
                "year figures < 1000 ms. Work by work: 500 x the per-work time.\n",
                kLancamentos);
    return 0;
}
