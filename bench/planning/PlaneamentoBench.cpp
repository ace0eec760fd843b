// The chapter plan's scheduling against its targets:
// - the engine (the network built from the rows and links, then both sweeps) on a lattice and on a
//   random network of 1,000, 5,000 and 20,000 tasks against a plain critical path over the same
//   rows and links (the floor, computed here and checked to give the same dates): within 1.4 times
//   it at every size and shape, the two timed in turn in one run;
// - the sweeps (forward and backward) of 5,000 chapter tasks in under 10 ms, on a chain of 5,000
//   tasks, a lattice of 5,000 tasks and 1,000 sub-tasks with 15,000 links, and 5,000 tasks with
//   no links;
// - on a budget file holding the lattice: reading the plan in under 100 ms, the first write-back
//   (every latest start and every linked start stored) in under 0.5 s, and a second run that
//   finds the file in step and sends no statement to it.
// The weekly plan's figures come from SemanaBench.cpp, the chapter-plan window's (a refresh of
// 5,000 chapters under 300 ms, one typed duration committed and repainted under 50 ms at 500
// chapters and 300 ms at 5,000, the chart's repaint under 16 ms and at 5,000 chapters no more than
// 1.5 times the time at 500) from JanelaPlanoBench.cpp, the derived plans' from
// PlanosDerivadosBench.cpp, the work plan's printout (under 2 s) from ImpressaoPlanoBench.cpp, the
// chart with its links (a repaint under 16 ms, the scale and connectors under 10 ms, a drag's move
// under 0.2 ms, a chain check under 5 ms) from GraficoPlanoBench.cpp; all are listed here.

#include "JanelaPlanoBench.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/FuncoesPublicasDatas.h"
#include "planning/schedule/CalendarioPlanoCapitulos.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "storage/BasesDeDados.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using planning::IdNo;

constexpr int kTarefas = 5000;
constexpr int kSubTarefas = 1000;
constexpr int kLigacoesReticulado = 15000;
constexpr int kLarguraCamada = 60;

const QDate kInicio(2024, 3, 4);

enum Rede { Cadeia, Reticulado, SemLigacoes, Aleatoria };
const char *const kRedeNomes[] = {"a chain of 5000 tasks", "a lattice of 5000 tasks, 1000 sub-tasks, 15000 links",
                                  "5000 tasks without links", "a random network of 5000 tasks, 1000 sub-tasks, 15000 links"};

struct RedeGerada
{
    std::vector<planning::LinhaEstrutura> linhas;
    std::vector<planning::LigacaoPlanoCapitulos> ligacoes;
};

// Chapters (and, in the lattice, one sub-task under every fifth chapter) with starts over four
// weeks and durations of 1 to 10 days. The lattice's rows stand in layers of 60 in their order;
// each link goes from a row to a row of the next layer, of every type and with lags in days and
// in per cent: three links a task. The random network has the lattice's rows and as many links,
// each between two rows drawn from the whole plan.
RedeGerada benchGeraRede(Rede tipo, int tarefas = kTarefas)
{
    RedeGerada r;
    qint64 subTarefas = 0;
    const qint64 maximoSubTarefas = qint64(tarefas) * kSubTarefas / kTarefas;
    const int ligacoesReticulado = int(qint64(tarefas) * kLigacoesReticulado / kTarefas);
    for (int i = 0; i < tarefas; ++i) {
        planning::LinhaEstrutura c;
        c.no = {i + 1, false};
        c.nivel = 1;
        c.capitulo = c.no.id;
        c.nome = QStringLiteral("Tarefa %1").arg(i + 1);
        c.inicio = kInicio.addDays(i % 20);
        c.duracao = 1 + i % 10;
        r.linhas.push_back(c);
        if ((tipo == Reticulado || tipo == Aleatoria) && i % 5 == 0 && subTarefas < maximoSubTarefas) {
            planning::LinhaEstrutura s = c;
            s.no = {++subTarefas, true};
            s.nivel = planning::kNivelSubTarefa;
            s.nome = QStringLiteral("Subtarefa %1").arg(subTarefas);
            s.duracao = 3;
            r.linhas.push_back(s);
        }
    }
    const auto liga = [&](int de, int para, const char *tipoLigacao, const char *valor) {
        planning::LigacaoPlanoCapitulos l;
        l.id = qint64(r.ligacoes.size()) + 1;
        l.de = r.linhas[std::size_t(de)].no;
        l.para = r.linhas[std::size_t(para)].no;
        l.tipo = QLatin1String(tipoLigacao);
        l.valor = QLatin1String(valor);
        r.ligacoes.push_back(l);
    };
    if (tipo == Cadeia) {
        for (int i = 0; i + 1 < tarefas; ++i)
            liga(i, i + 1, "CI", "0d");
    } else if (tipo == Reticulado) {
        const char *const tipos[] = {"CI", "II", "CC", "IC"};
        const char *const valores[] = {"0d", "2d", "10%", "-1d"};
        QRandomGenerator aleatorio(109);
        const int origens = int(r.linhas.size()) - kLarguraCamada;
        for (int k = 0; k < ligacoesReticulado; ++k) {
            // Links leave the rows that carry work: a chapter heading a sub-task has its span
            // from the roll-up and lasts nothing in the sweeps, so its own sub-task stands in.
            int de = k % origens;
            if (!r.linhas[std::size_t(de)].no.subTarefa && r.linhas[std::size_t(de) + 1].no.subTarefa)
                ++de;
            const int camada = de / kLarguraCamada + 1;
            const int para = std::min(int(r.linhas.size()) - 1, camada * kLarguraCamada + aleatorio.bounded(kLarguraCamada));
            liga(de, para, tipos[k % 4], valores[(k / 4) % 4]);
        }
    } else if (tipo == Aleatoria) {
        // Every link goes forward in one shuffled order of the rows, so the network has no cycle,
        // and leaves a row that carries work, as in the lattice.
        const char *const tipos[] = {"CI", "II", "CC", "IC"};
        const char *const valores[] = {"0d", "2d", "10%", "-1d"};
        QRandomGenerator aleatorio(113);
        const int linhas = int(r.linhas.size());
        std::vector<int> posicao(std::size_t(linhas), 0);
        for (int v = 0; v < linhas; ++v)
            posicao[std::size_t(v)] = v;
        for (int v = linhas - 1; v > 0; --v)
            std::swap(posicao[std::size_t(v)], posicao[std::size_t(aleatorio.bounded(v + 1))]);
        const auto trabalha = [&](int v) { return r.linhas[std::size_t(v)].no.subTarefa || v + 1 == linhas || !r.linhas[std::size_t(v) + 1].no.subTarefa; };
        for (int k = 0; k < ligacoesReticulado;) {
            int de = aleatorio.bounded(linhas), para = aleatorio.bounded(linhas);
            if (posicao[std::size_t(de)] > posicao[std::size_t(para)])
                std::swap(de, para);
            if (de == para || !trabalha(de))
                continue;
            liga(de, para, tipos[k % 4], valores[(k / 4) % 4]);
            ++k;
        }
    }
    return r;
}

struct RedePronta
{
    planning::EstruturaPlano plano;
    planning::GrafoPlanoCapitulos grafo;
};

const RedePronta &benchRede(Rede tipo)
{
    static std::map<int, RedePronta> redes;
    auto it = redes.find(tipo);
    if (it == redes.end()) {
        RedeGerada g = benchGeraRede(tipo);
        RedePronta p;
        p.plano = planning::EstruturaPlano::dasLinhas(std::move(g.linhas));
        p.grafo = planning::GrafoPlanoCapitulos(p.plano, g.ligacoes);
        it = redes.emplace(tipo, std::move(p)).first;
    }
    return it->second;
}

// The sweeps alone, on a network already read and ordered.
void BM_Sweeps(benchmark::State &state)
{
    const RedePronta &r = benchRede(Rede(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(planning::Calendarizador::calcula(r.plano, r.grafo, kInicio, kInicio).fimProjecto);
    state.SetLabel(kRedeNomes[state.range(0)]);
}
BENCHMARK(BM_Sweeps)->DenseRange(Cadeia, SemLigacoes)->Unit(benchmark::kMillisecond);

// The network (its cycles and its order), the sweeps and the roll-up: a whole computation.
void BM_Computacao(benchmark::State &state)
{
    const RedeGerada g = benchGeraRede(Rede(state.range(0)));
    const planning::EstruturaPlano plano = planning::EstruturaPlano::dasLinhas(g.linhas);
    for (auto _ : state) {
        const planning::GrafoPlanoCapitulos grafo(plano, g.ligacoes);
        planning::ResultadoCalendario r = planning::Calendarizador::calcula(plano, grafo, kInicio, kInicio);
        planning::AgregacaoCapitulos::aplica(plano, r);
        benchmark::DoNotOptimize(r.fimProjecto);
    }
    state.SetLabel(kRedeNomes[state.range(0)]);
}
BENCHMARK(BM_Computacao)->DenseRange(Cadeia, SemLigacoes)->Unit(benchmark::kMillisecond);

// The floor: a plain critical path over the same rows and links. What it is given is resolved
// beforehand (each link's ends as rows, its lag as days, each row's first start and duration by
// the engine's own rules); what it times is one order of the rows, one pass forward and one back
// on the same working-day calendar.
struct ChaoRede
{
    struct Ligacao
    {
        int de = 0, para = 0;
        planning::TipoLigacao tipo = planning::TipoLigacao::CI;
        qint64 desfasamento = 0;
    };
    std::vector<qint64> inicio, duracao;
    std::vector<Ligacao> ligacoes;
};

struct ChaoDatas
{
    std::vector<qint64> inicio, maisTarde;
};

ChaoRede benchChaoPrepara(const planning::EstruturaPlano &plano, const std::vector<planning::LigacaoPlanoCapitulos> &ligacoes)
{
    ChaoRede c;
    const int n = plano.size();
    std::map<std::pair<qint64, bool>, int> linha;
    for (int v = 0; v < n; ++v)
        linha[{plano[v].no.id, plano[v].no.subTarefa}] = v;
    std::vector<bool> ligada(std::size_t(n), false);
    for (const planning::LigacaoPlanoCapitulos &l : ligacoes)
        ligada[std::size_t(linha.at({l.para.id, l.para.subTarefa}))] = true;
    const qint64 zero = QDate(1899, 12, 30).toJulianDay();
    for (int v = 0; v < n; ++v) {
        const planning::LinhaEstrutura &r = plano[v];
        c.inicio.push_back(ligada[std::size_t(v)] ? (r.no.subTarefa ? zero : kInicio.toJulianDay()) : r.inicio.toJulianDay());
        c.duracao.push_back(r.resumo ? 0 : *r.duracao);
    }
    const std::map<QString, planning::TipoLigacao> tipos = {{QStringLiteral("CI"), planning::TipoLigacao::CI},
                                                            {QStringLiteral("II"), planning::TipoLigacao::II},
                                                            {QStringLiteral("IC"), planning::TipoLigacao::IC},
                                                            {QStringLiteral("CC"), planning::TipoLigacao::CC}};
    for (const planning::LigacaoPlanoCapitulos &l : ligacoes) {
        ChaoRede::Ligacao k;
        k.de = linha.at({l.de.id, l.de.subTarefa});
        k.para = linha.at({l.para.id, l.para.subTarefa});
        k.tipo = tipos.at(l.tipo);
        k.desfasamento = planning::Desfasamento::le(l.valor).dias(c.duracao[std::size_t(k.de)]);
        c.ligacoes.push_back(k);
    }
    return c;
}

ChaoDatas benchChaoCorre(const ChaoRede &c, qint64 inicioProjecto)
{
    using FuncoesPublicas::SomaDiasUteisDia;
    const std::size_t n = c.inicio.size();
    std::vector<int> inicioSaidas(n + 1, 0), saidas(c.ligacoes.size()), porEntrar(n, 0);
    for (const ChaoRede::Ligacao &l : c.ligacoes) {
        ++inicioSaidas[std::size_t(l.de) + 1];
        ++porEntrar[std::size_t(l.para)];
    }
    for (std::size_t v = 0; v < n; ++v)
        inicioSaidas[v + 1] += inicioSaidas[v];
    {
        std::vector<int> pos(inicioSaidas.begin(), inicioSaidas.end() - 1);
        for (int i = 0; i < int(c.ligacoes.size()); ++i)
            saidas[std::size_t(pos[std::size_t(c.ligacoes[std::size_t(i)].de)]++)] = i;
    }
    std::vector<int> ordem;
    ordem.reserve(n);
    for (std::size_t v = 0; v < n; ++v)
        if (porEntrar[v] == 0)
            ordem.push_back(int(v));
    for (std::size_t k = 0; k < ordem.size(); ++k)
        for (int p = inicioSaidas[std::size_t(ordem[k])]; p < inicioSaidas[std::size_t(ordem[k]) + 1]; ++p) {
            const int s = c.ligacoes[std::size_t(saidas[std::size_t(p)])].para;
            if (--porEntrar[std::size_t(s)] == 0)
                ordem.push_back(s);
        }
    const auto avanco = [&](const ChaoRede::Ligacao &l) -> qint64 {
        const qint64 dp = c.duracao[std::size_t(l.de)], ds = c.duracao[std::size_t(l.para)];
        switch (l.tipo) {
        case planning::TipoLigacao::CI: return dp + l.desfasamento;
        case planning::TipoLigacao::II: return l.desfasamento;
        case planning::TipoLigacao::IC: return l.desfasamento - ds;
        case planning::TipoLigacao::CC: return dp - ds + l.desfasamento;
        }
        return 0;
    };
    ChaoDatas d;
    d.inicio = c.inicio;
    for (const int v : ordem)
        for (int p = inicioSaidas[std::size_t(v)]; p < inicioSaidas[std::size_t(v) + 1]; ++p) {
            const ChaoRede::Ligacao &l = c.ligacoes[std::size_t(saidas[std::size_t(p)])];
            d.inicio[std::size_t(l.para)] = std::max(d.inicio[std::size_t(l.para)], SomaDiasUteisDia(avanco(l), d.inicio[std::size_t(v)]));
        }
    qint64 fim = inicioProjecto;
    for (std::size_t v = 0; v < n; ++v)
        fim = std::max(fim, SomaDiasUteisDia(c.duracao[v], d.inicio[v]));
    d.maisTarde.resize(n);
    for (std::size_t v = 0; v < n; ++v)
        d.maisTarde[v] = SomaDiasUteisDia(-c.duracao[v], fim);
    for (auto it = ordem.rbegin(); it != ordem.rend(); ++it)
        for (int p = inicioSaidas[std::size_t(*it)]; p < inicioSaidas[std::size_t(*it) + 1]; ++p) {
            const ChaoRede::Ligacao &l = c.ligacoes[std::size_t(saidas[std::size_t(p)])];
            d.maisTarde[std::size_t(*it)] =
                std::min(d.maisTarde[std::size_t(*it)], SomaDiasUteisDia(-avanco(l), d.maisTarde[std::size_t(l.para)]));
        }
    return d;
}

struct RedeMotor
{
    planning::EstruturaPlano plano;
    std::vector<planning::LigacaoPlanoCapitulos> ligacoes;
    ChaoRede chao;
};

const RedeMotor &benchRedeMotor(Rede tipo, int tarefas)
{
    static std::map<std::pair<int, int>, RedeMotor> redes;
    auto it = redes.find({tipo, tarefas});
    if (it == redes.end()) {
        RedeGerada g = benchGeraRede(tipo, tarefas);
        RedeMotor m;
        m.plano = planning::EstruturaPlano::dasLinhas(std::move(g.linhas));
        m.ligacoes = std::move(g.ligacoes);
        m.chao = benchChaoPrepara(m.plano, m.ligacoes);
        it = redes.emplace(std::pair{int(tipo), tarefas}, std::move(m)).first;
    }
    return it->second;
}

double benchMediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The engine as a plan's load and refresh run it (the network from the rows and the links as
// stored, then both sweeps) and the floor, timed in turn: rounds of about 10 ms of each, which
// goes first alternating, so that the machine's load falls on both alike. The time is the
// engine's median round; the ratio is the median of the rounds' ratios. The dates of the two are
// compared once: the rows on which they disagree (start or latest start) are counted, -1 when the
// engine names rows out of the range of dates, which the floor does not know.
void BM_MotorPlano(benchmark::State &state)
{
    constexpr int kRondas = 15;
    const RedeMotor &m = benchRedeMotor(Rede(state.range(0)), int(state.range(1)));
    const qint64 inicio = kInicio.toJulianDay();
    const auto motor = [&] {
        const planning::GrafoPlanoCapitulos grafo(m.plano, m.ligacoes);
        benchmark::DoNotOptimize(planning::Calendarizador::calcula(m.plano, grafo, kInicio, kInicio).fimProjecto);
    };
    const auto chao = [&] { benchmark::DoNotOptimize(benchChaoCorre(m.chao, inicio).maisTarde.data()); };
    const auto ronda = [](const auto &f, int vezes) {
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < vezes; ++i)
            f();
        return double(relogio.nsecsElapsed()) / 1e6 / vezes;
    };
    std::vector<double> msMotor, msChao, razoes;
    for (auto _ : state) {
        ronda(chao, 1);
        const int vezes = std::max(1, int(10 / std::max(ronda(motor, 1), 1e-3)));
        for (int k = 0; k < kRondas; ++k) {
            const double b0 = k % 2 ? ronda(chao, vezes) : 0;
            const double a = ronda(motor, vezes);
            const double b = k % 2 ? b0 : ronda(chao, vezes);
            msMotor.push_back(a);
            msChao.push_back(b);
            razoes.push_back(a / b);
        }
        state.SetIterationTime(benchMediana(msMotor) / 1000);
    }
    const planning::ResultadoCalendario r = planning::Calendarizador::calcula(m.plano, planning::GrafoPlanoCapitulos(m.plano, m.ligacoes), kInicio, kInicio);
    const ChaoDatas d = benchChaoCorre(m.chao, inicio);
    int diferentes = r.foraDoIntervalo.empty() ? 0 : -1;
    for (std::size_t v = 0; diferentes >= 0 && v < r.nos.size(); ++v)
        if (r.nos[v].inicio.toJulianDay() != d.inicio[v] || r.nos[v].inicioMaisTarde.toJulianDay() != d.maisTarde[v])
            ++diferentes;
    state.counters["links"] = double(m.ligacoes.size());
    state.counters["floor_ms"] = benchMediana(msChao);
    state.counters["ratio"] = benchMediana(razoes);
    state.counters["rows_differing"] = diferentes;
}
BENCHMARK(BM_MotorPlano)
    ->ArgsProduct({{Reticulado, Aleatoria}, {1000, 5000, 20000}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A budget file holding the lattice, made once by the program's creators and copied for each run
// that writes.
QTemporaryDir &benchPasta()
{
    static QTemporaryDir pasta;
    return pasta;
}

QString benchFicheiro(const QString &nome)
{
    return benchPasta().filePath(nome);
}

void benchGeraOrcamento()
{
    CaminhoBaseDados = benchFicheiro(QStringLiteral("Plano.bdd"));
    BasesDeDados::CriarBaseDados();
    CaminhoOrcamento = benchFicheiro(QStringLiteral("Plano.bvx"));
    BasesDeDados::CriarOrcamento();
    db::Database o = db::Database::open(CaminhoOrcamento);
    planning::garanteTabelas(o);
    const RedeGerada g = benchGeraRede(Reticulado);
    db::Transaction t(o);
    std::map<std::pair<qint64, bool>, qint64> ids;
    int ordem = 0;
    qint64 capitulo = 0;
    for (const planning::LinhaEstrutura &l : g.linhas) {
        if (l.no.subTarefa) {
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO SubTarefas (Subtarefa, IDArtigo, ordem, datainicio, duracao) VALUES (?, ?, ?, ?, ?)"),
                      {l.nome, capitulo, qint64(++ordem), l.inicio, *l.duracao});
        } else {
            o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold, datainicio, duracao) "
                                     "VALUES (?, ?, ?, 1, ?, ?, ?)"),
                      {qint64(++ordem), QString::number(ordem), l.nome, true, l.inicio, *l.duracao});
            capitulo = o.lastInsertId();
        }
        ids[{l.no.id, l.no.subTarefa}] = o.lastInsertId();
    }
    for (const planning::LigacaoPlanoCapitulos &l : g.ligacoes)
        o.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Sucessoras (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, tipo, valor) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {ids[{l.de.id, l.de.subTarefa}], l.de.subTarefa, ids[{l.para.id, l.para.subTarefa}], l.para.subTarefa, l.tipo,
                   l.valor});
    t.commit();
    planning::escreveInicioProjecto(o, 0, kInicio);
    o.close();
}

void BM_LeituraPlano(benchmark::State &state)
{
    db::Database o = db::Database::open(benchFicheiro(QStringLiteral("Plano.bvx")), db::Database::Mode::ReadOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(planning::CalendarioPlanoCapitulos::le(o, 0).estrutura().size());
}
BENCHMARK(BM_LeituraPlano)->Unit(benchmark::kMillisecond);

void BM_PrimeiraGravacao(benchmark::State &state)
{
    const QString copia = benchFicheiro(QStringLiteral("Copia.bvx"));
    int escritas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copia);
        QFile::copy(benchFicheiro(QStringLiteral("Plano.bvx")), copia);
        db::Database o = db::Database::open(copia);
        planning::CalendarioPlanoCapitulos p = planning::CalendarioPlanoCapitulos::le(o, 0);
        p.calcula();
        escritas = p.escritasPendentes();
        state.ResumeTiming();
        p.gravaNaBase(o);
        state.PauseTiming();
        o.close();
        state.ResumeTiming();
    }
    state.counters["rows_written"] = escritas;
}
BENCHMARK(BM_PrimeiraGravacao)->Unit(benchmark::kMillisecond)->Iterations(10);

class BenchRelatorio final : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> ms;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred) {
                ms[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
                for (const auto &[nome, valor] : r.counters)
                    contadores[r.run_name.function_name + "/" + r.run_name.args][nome] = valor.value;
            }
    }
    std::map<std::string, std::map<std::string, double>> contadores;
    double real(const std::string &nome) const { return ms.count(nome) ? ms.at(nome) : 0; }
    double contador(const std::string &nome, const std::string &qual) const
    {
        const auto c = contadores.find(nome);
        return c != contadores.end() && c->second.count(qual) ? c->second.at(qual) : 0;
    }
};

void benchLinha(const std::string &nome, double valor, double alvo, const char *unidade)
{
    if (valor <= 0)
        std::printf("%-62s %14s\n", nome.c_str(), "not run");
    else
        std::printf("%-62s %9.3f %-2s  < %7.1f %-2s  %s\n", nome.c_str(), valor, unidade, alvo, unidade,
                    valor < alvo ? "met" : "NOT MET");
}

// A second run on a file the first write-back brought in step: read, compute, write back.
void benchSegundaCorrida()
{
    const QString copia = benchFicheiro(QStringLiteral("Copia.bvx"));
    QFile::remove(copia);
    QFile::copy(benchFicheiro(QStringLiteral("Plano.bvx")), copia);
    db::Database o = db::Database::open(copia);
    {
        planning::CalendarioPlanoCapitulos p = planning::CalendarioPlanoCapitulos::le(o, 0);
        p.calcula();
        p.gravaNaBase(o);
    }
    QElapsedTimer relogio;
    relogio.start();
    planning::CalendarioPlanoCapitulos p = planning::CalendarioPlanoCapitulos::le(o, 0);
    p.calcula();
    const quint64 instrucoes = db::statementsPrepared();
    const qint64 alteracoes = o.totalChanges();
    p.gravaNaBase(o);
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    const quint64 enviadas = db::statementsPrepared() - instrucoes;
    std::printf("%-62s %9llu     = %7d      %s\n", "second run: statements the write-back sends", enviadas, 0,
                enviadas == 0 ? "met" : "NOT MET");
    std::printf("%-62s %9lld\n", "second run: rows changed", o.totalChanges() - alteracoes);
    std::printf("%-62s %9.3f ms\n", "second run: read, compute and write-back together", ms);
    o.close();
}

} // namespace

int main(int argc, char **argv)
{
    // The weekly board is a widget, drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Linguagens2::CarregaTextos();
    // A message the windows give is answered at once: the benchmarks time the work, not a user.
    auto dialogos = std::make_unique<ui::ScriptedDialogHost>();
    dialogos->setFailureHandler([](const QString &) {});
    ui::setDialogHost(std::move(dialogos));
    std::fprintf(stderr, "Generating the budget file with the lattice...\n");
    benchGeraOrcamento();

    benchmark::Initialize(&argc, argv);
    BenchRelatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();

    std::printf("\n%-62s %12s    %10s\n", "figure", "value", "target");
    for (int r = Cadeia; r <= SemLigacoes; ++r)
        benchLinha(std::string("sweeps, ") + kRedeNomes[r], relatorio.real("BM_Sweeps/" + std::to_string(r)), 10, "ms");
    for (int r = Cadeia; r <= SemLigacoes; ++r)
        std::printf("%-62s %9.3f ms\n", (std::string("whole computation, ") + kRedeNomes[r]).c_str(),
                    relatorio.real("BM_Computacao/" + std::to_string(r)));
    for (const Rede tipo : {Reticulado, Aleatoria})
        for (const int tarefas : {1000, 5000, 20000}) {
            const std::string nome = "BM_MotorPlano/" + std::to_string(tipo) + "/" + std::to_string(tarefas);
            const double motor = relatorio.real(nome), razao = relatorio.contador(nome, "ratio");
            const int d = int(relatorio.contador(nome, "rows_differing"));
            const std::string mesmas = motor <= 0 ? "not compared"
                                       : d == 0   ? "same dates on every row"
                                       : d < 0    ? "dates out of range"
                                                  : std::to_string(d) + " rows with other dates";
            std::printf("%-62s %9.3f ms, floor %.3f ms, %s\n",
                        ("chapter-plan engine, " + std::string(tipo == Reticulado ? "lattice" : "random network") + " of "
                         + std::to_string(tarefas) + " tasks")
                            .c_str(),
                        motor, relatorio.contador(nome, "floor_ms"), mesmas.c_str());
            if (motor <= 0)
                std::printf("%-62s %14s\n", "  the engine over the floor", "not run");
            else
                std::printf("%-62s %9.3f x   <= %7.1f x   %s\n", "  the engine over the floor", razao, 1.4,
                            razao <= 1.4 ? "met" : "NOT MET");
        }
    benchLinha("reading the lattice's plan from the budget file", relatorio.real("BM_LeituraPlano/"), 100, "ms");
    benchLinha("first write-back of the lattice's plan", relatorio.real("BM_PrimeiraGravacao/"), 500, "ms");
    benchSegundaCorrida();
    std::printf("%-62s %9.3f ms\n", "chapter-plan window opened on 5,000 chapters, 20,000 articles",
                relatorio.real("BM_AberturaJanelaPlano/5000"));
    const std::pair<const char *, const char *> fases[] = {{"read_ms", "reading the plan"},
                                                           {"schedule_ms", "scheduling"},
                                                           {"rollup_ms", "chapter roll-up over the axis"},
                                                           {"rows_values_ms", "rows with their values"},
                                                           {"bars_ms", "bars laid on the axis"}};
    for (const auto &[contador, fase] : fases)
        std::printf("%-62s %9.3f ms\n", (std::string("  of a refresh: ") + fase).c_str(),
                    relatorio.contador("BM_FasesPlano/", contador));
    benchLinha("chapter-plan window refreshed, 5,000 chapters", relatorio.real("BM_ActualizacaoJanelaPlano/5000"), 300, "ms");
    for (const auto &[tarefas, alvo] : {std::pair{500, 50.0}, std::pair{5000, 300.0}}) {
        const std::string nome = "BM_RegistarPlano/" + std::to_string(tarefas);
        benchLinha("one typed duration committed and repainted, " + std::to_string(tarefas) + " chapters",
                   relatorio.real(nome), alvo, "ms");
        std::printf("%-62s %9.3f ms\n", "  of it: write and refresh", relatorio.contador(nome, "commit_refresh_ms"));
        std::printf("%-62s %9.3f ms\n", "  of it: chart paint", relatorio.contador(nome, "paint_ms"));
    }
    const std::vector<PinturaGantt> pinturas = medePinturaGantt();
    double no500 = 0;
    for (const PinturaGantt &p : pinturas) {
        const std::string nome = "Gantt repaint, 1920 x 1080, " + std::to_string(p.capitulos) + " chapters, " + p.onde + " ("
                                 + std::to_string(p.linhas) + " rows painted)";
        benchLinha(nome, p.ms, 16, "ms");
        if (p.capitulos == 500)
            no500 = std::max(no500, p.ms);
        else if (no500 > 0)
            benchLinha("  the same at 5,000 chapters over the slowest at 500", p.ms / no500, 1.5, "x");
    }
    benchLinha("a week of 100 + 100 rows onto the weekly board, none changed", relatorio.real("BM_CarregaSemanaNoQuadro/"),
               30, "ms");
    benchLinha("PPC of 300 weeks of 40 tasks, board and history rules", relatorio.real("BM_Ppc300Semanas/"), 5, "ms");
    benchLinha("one cell of the weekly board stored, tables of 10000 rows", relatorio.real("BM_GravaUmaCelula/"), 5, "ms");
    benchLinha("copy of the previous week's 100 look-ahead rows", relatorio.real("BM_CopiaSemanaAnterior/"), 30, "ms");
    benchLinha("clearing a week's 100 look-ahead rows", relatorio.real("BM_ApagaPlanoAntecipacao/"), 30, "ms");
    benchLinha("site board: a 60-row week among 300,000 + 300,000 rows, loaded and drawn",
               relatorio.real("BM_QuadroObraCarregaSemana/"), 100, "ms");
    benchLinha("site board: one cell stored", relatorio.real("BM_QuadroObraGravaCelula/"), 30, "ms");
    benchLinha("site board: four runs of empty rows of 60 closed up", relatorio.real("BM_QuadroObraCompacta/"), 50, "ms");
    benchLinha("site board: copy of a 60-row week", relatorio.real("BM_QuadroObraCopiaSemana/"), 50, "ms");
    benchLinha("value distribution and payment table, 5000 rows over 120 months",
               relatorio.real("BM_DistribuicaoPagamentos/"), 100, "ms");
    benchLinha("labour plan, 5000 tasks, 20000 assignments, 150 weeks", relatorio.real("BM_PlanoMaoObra/"), 100, "ms");
    benchLinha("look-ahead import, 5000-task plan (1000 split in the weeks), with its write",
               relatorio.real("BM_ImportaAntecipacao/"), 1000, "ms");
    benchLinha("task chart of 2000 coded tasks, loaded and laid out", relatorio.real("BM_GraficoPlano/"), 500, "ms");
    benchLinha("task chart of 2000 coded tasks, redrawn", relatorio.real("BM_RedesenhoPlano/"), 300, "ms");
    benchLinha("work plan printed, 5000 rows, 10000 links (" + std::to_string(int(relatorio.contador("BM_ImpressaoPlano/", "pages")))
                   + " pages)",
               relatorio.real("BM_ImpressaoPlano/"), 2000, "ms");
    const char *const ondes[] = {"top", "middle", "bottom", "far right"};
    double pior500 = 0, pior5000 = 0;
    for (const int meses : {36, 480})
        for (int onde = 0; onde < 4; ++onde) {
            const double ms = relatorio.real("BM_RepinturaGrafico/" + std::to_string(meses) + "/5000/" + std::to_string(onde));
            pior5000 = std::max(pior5000, ms);
            benchLinha("chart repaint, 5000 rows, 10000 links, " + std::to_string(meses) + " months, " + ondes[onde], ms, 16, "ms");
        }
    for (const int onde : {0, 2})
        pior500 = std::max(pior500, relatorio.real("BM_RepinturaGrafico/36/500/" + std::to_string(onde)));
    if (pior500 > 0)
        benchLinha("  slowest at 5000 rows over slowest at 500", pior5000 / pior500, 1.5, "x");
    benchLinha("chart scale and connectors of 10000 links built", relatorio.real("BM_ModeloGrafico/"), 10, "ms");
    benchLinha("one move of a bar drag", relatorio.real("BM_MovimentoArrasto/") / 1000.0, 0.2, "ms");
    benchLinha("chain check of a new link, 70 x 70 lattice with a 2-cycle", relatorio.real("BM_VerificaCadeia/"), 5, "ms");
    benchLinha("purchase plan loaded whole, 3000 tasks, 400 purchases, 300 folders", relatorio.real("BM_ComprasJanela/"), 2000, "ms");
    benchLinha("  its plan read", relatorio.real("BM_ComprasLeituraPlano/"), 2000, "ms");
    benchLinha("  its site and purchase folders listed", relatorio.real("BM_ComprasPastas/"), 2000, "ms");
    benchLinha("  its rows with their folders", relatorio.real("BM_ComprasModelo/"), 2000, "ms");
    benchLinha("one purchase saved into the plan", relatorio.real("BM_ComprasGravacao/"), 200, "ms");
    benchLinha("site figures, 3000 tasks, 400 purchases, 200 weekly rows", relatorio.real("BM_PainelFigurasObra/"), 250, "ms");
    benchLinha("general plan rows, 3000 tasks over 60 months", relatorio.real("BM_PlanoGeralLinhas/"), 1000, "ms");
    // The first search has no target: it is the disk's; the kept one must not be felt.
    std::printf("%-62s %9.3f ms\n", "work folder among 300 x 10 folders, first search", relatorio.real("BM_PastaObraFria/"));
    benchLinha("  the same, kept", relatorio.real("BM_PastaObraGuardada/") / 1000.0, 1, "ms");
    benchLinha("site tasks of 40 sites x 600, all-sites window opened (" +
                   std::to_string(int(relatorio.contador("BM_TarefasTodasAsObras/", "load_statements"))) + " statement a load)",
               relatorio.real("BM_TarefasTodasAsObras/"), 1500, "ms");
    benchLinha("site tasks, one site's window opened", relatorio.real("BM_TarefasUmaObra/"), 300, "ms");
    benchLinha("site tasks, a typed deadline saved", relatorio.real("BM_TarefaGravaCelula/"), 20, "ms");
    benchLinha("site tasks, weekly delay history of five years, 40 sites", relatorio.real("BM_HistoricoAtrasosCincoAnos/"), 200, "ms");
    benchLinha("site week table, 500 weeks, 1000 purchases", relatorio.real("BM_TabelaSemanas500x1000/"), 5, "ms");
    // The e-mails' figures run has no target: its time is printed.
    std::printf("%-62s %9.3f ms\n", "chart figures of 30 sites read and worked out", relatorio.real("BM_Figuras30Obras/"));
    benchLinha("second purchase plan's folder poll, 2000 entries unchanged", relatorio.real("BM_PlanoCompras2PastaSemAlteracao/"), 2, "ms");
    benchLinha("second purchase plan, a purchase shown (50 consultations, 2000 entries)", relatorio.real("BM_PlanoCompras2MostraCompra/"), 50,
               "ms");
    ui::setDialogHost(nullptr);
    return 0;
}
