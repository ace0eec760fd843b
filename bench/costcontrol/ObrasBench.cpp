// The works list of the works register, as each opening and refresh loads it. From the own
// tables: 500 works with 60,000 client document lines, 120,000 supplier document lines, 6,000
// monthly rows and 1,000 advances, target under 0.3 s, with the statements one load hands to the
// engine. From the outside program's postings: 250,000, 500,000 and 1,000,000 postings of stkcc1
// over 400 of those works, target under 0.3 s on one core for 500,000, and at every size no slower
// than the list as the build before the works' credits had one unit read it: its floor is this
// load with its credits read as that build read them (the postings summed per code in one pass
// over stkcc1 alone, the advances and the corrections summed per work by one SQL query each, and
// the client document lines of valid documents summed per work by the SQL join that build ran on
// every load in this mode too), the two reads of the credits timed in turns with the load in the
// same run (x_floor, target 1.0; credits_ms and credits_before_ms are the two reads alone). The
// credits read now from where its postings are summed: the works' totals from sums per document
// read once, beside one pass adding each sum to its work (floor_ms, x_floor).
// Opening the works register on those 500 works, target under 1 s. The targets are printed beside
// the times (target_ms).

#include "BenchControlo.h"
#include "GeradorLancamentos.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/works/frmControle.h"
#include "common/Globais.h"
#include "firm/BaseConfiguracao.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/Comparison.h"
#include "platform/xbase/KeySums.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int kObras = 500;
constexpr int kLinhasClientes = 60000;
constexpr int kLinhasFornecedores = 120000;
constexpr int kLinhasPorDocumento = 5;
constexpr int kMeses = 6000;
constexpr int kAdiantamentos = 1000;
constexpr int kFornecimentosPorObra = 20;

QString obrasBenchCodigo(int i)
{
    return QStringLiteral("OB%1").arg(i % kObras + 1);
}

// A party's documents, one in fifty cancelled, each number shared by two types, the lines of each
// spread over the works.
void obrasBenchDocumentos(db::Database &base, const QString &cabecalhos, const QString &linhas, const QString &parte,
                          int numeroLinhas)
{
    db::RowWriter documentos(base, db::Replacement::creator("a benchmark's data"), cabecalhos,
                             {QStringLiteral("nfatura"), parte, QStringLiteral("tipo"), QStringLiteral("anulada"),
                              QStringLiteral("data"), QStringLiteral("valorsemiva")});
    db::RowWriter escrita(base, db::Replacement::creator("a benchmark's data"), linhas,
                          {QStringLiteral("nfornecimento"), parte, QStringLiteral("tipodocumento"), QStringLiteral("obra"),
                           QStringLiteral("descricao"), QStringLiteral("valorsemiva")});
    for (int d = 0; d < numeroLinhas / kLinhasPorDocumento; ++d) {
        const qint64 numero = d / 2 + 1;
        const qint64 quem = d % 300 + 1;
        const QString tipo = d % 2 ? QStringLiteral("FT") : QStringLiteral("NC");
        documentos.insert({numero, quem, tipo, d % 50 == 0, QDate(2024, 1, 1).addDays(d % 365), 1000.0});
        for (int l = 0; l < kLinhasPorDocumento; ++l)
            escrita.insert({numero, quem, tipo, obrasBenchCodigo(d * 7 + l), QStringLiteral("Linha %1").arg(l), 100.0 + l});
    }
}

// The firm's cost-control file with its works and everything the list reads of them.
void obrasBenchPrepara(const QString &pasta)
{
    const QString caminho = pasta + QStringLiteral("BREVANTIX.CCUSTOS");
    if (QFileInfo::exists(caminho))
        return;
    BaseControlo::CriaBaseControlo(caminho);
    BaseConfiguracao::CriaFicheiro(pasta + QStringLiteral("carvelo.configur"));
    db::Database base = db::Database::open(caminho);
    db::Transaction t(base);
    for (const char *tabela : {"ListaFornecimentosClientes", "FaturasClientes", "ListaFornecimentos", "Faturas"})
        base.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(tabela)));
    {
        db::RowWriter obras(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Obras"),
                            {QStringLiteral("obra"), QStringLiteral("NomeObra"), QStringLiteral("Estado"), QStringLiteral("datainicio"),
                             QStringLiteral("prazo"), QStringLiteral("prazoprorrogacao"), QStringLiteral("valoradjudicacao"),
                             QStringLiteral("valortrabalhosamais"), QStringLiteral("controleplaneamento"),
                             QStringLiteral("CustosIndiretos"), QStringLiteral("LIMITECUSTOSMO"), QStringLiteral("donoobra"),
                             QStringLiteral("ref"), QStringLiteral("nobra"), QStringLiteral("rp1"), QStringLiteral("rp3"),
                             QStringLiteral("linkproject")});
        for (int i = 0; i < kObras; ++i)
            obras.insert({obrasBenchCodigo(i), QStringLiteral("Obra %1").arg(i), i % 5 != 0, QDate(2023, 1, 1).addDays(i), 365, 30,
                          250000.0 + i, 1000.0, i % 3 != 0, QStringLiteral("8"), QStringLiteral("15000"),
                          QStringLiteral("Director %1").arg(i % 12), i, i + 100, QStringLiteral("1234.5"),
                          QStringLiteral("FT %1").arg(i), QStringLiteral("plano.mpp")});
    }
    obrasBenchDocumentos(base, QStringLiteral("FaturasClientes"), QStringLiteral("ListaFornecimentosClientes"),
                         QStringLiteral("cliente"), kLinhasClientes);
    obrasBenchDocumentos(base, QStringLiteral("Faturas"), QStringLiteral("ListaFornecimentos"), QStringLiteral("fornecedor"),
                         kLinhasFornecedores);
    {
        db::RowWriter meses(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("ObrasMensal"),
                            {QStringLiteral("obra"), QStringLiteral("data"), QStringLiteral("valorauto"),
                             QStringLiteral("valorautotm"), QStringLiteral("custosmo"), QStringLiteral("custoseq")});
        for (int i = 0; i < kMeses; ++i)
            meses.insert({obrasBenchCodigo(i), QDate(2023, 1, 1).addMonths(i / kObras), 20000.0, 500.0, 8000.0, 1500.0});
        db::RowWriter adiantamentos(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("adiantamentos"),
                                    {QStringLiteral("obra"), QStringLiteral("valor"), QStringLiteral("anulada")});
        for (int i = 0; i < kAdiantamentos; ++i)
            adiantamentos.insert({obrasBenchCodigo(i), 5000.0, i % 10 == 0});
        db::RowWriter correcoes(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("correcaoclientes"),
                                {QStringLiteral("obra"), QStringLiteral("descricao"), QStringLiteral("valor")});
        for (int i = 0; i < kObras; ++i)
            correcoes.insert({obrasBenchCodigo(i), i % 2 ? QStringLiteral("ADIANTAMENTO") : QStringLiteral("Revisão"), 250.0});
        db::RowWriter fornecimentos(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Fornecimentos"),
                                    {QStringLiteral("obra"), QStringLiteral("valororcamento"), QStringLiteral("valoradjudicacao")});
        for (int i = 0; i < kObras * kFornecimentosPorObra; ++i)
            fornecimentos.insert({obrasBenchCodigo(i), 10000.0, i % 4 ? 9000.0 : 0.0});
    }
    t.commit();
}

void obrasBenchCarga(benchmark::State &state, double alvoMs, const std::function<bool(ModeloObras &)> &carga,
                     std::size_t linhas)
{
    const QString pasta = BenchControlo::Pasta(QStringLiteral("obras"));
    obrasBenchPrepara(pasta);
    ModeloObras modelo(pasta);
    const quint64 antes = db::statementsPrepared();
    for (auto _ : state) {
        if (!carga(modelo) || modelo.linhas().size() != linhas)
            state.SkipWithError("the list was not loaded whole");
        benchmark::DoNotOptimize(modelo.linhas().data());
    }
    state.counters["statements"] = double(db::statementsPrepared() - antes) / double(state.iterations());
    state.counters["target_ms"] = alvoMs;
}

void BM_ObrasTabelasProprias500(benchmark::State &state)
{
    obrasBenchCarga(state, 300, [](ModeloObras &m) { return m.CarregaGestaoComercial(false).feito; }, kObras);
}
BENCHMARK(BM_ObrasTabelasProprias500)->Unit(benchmark::kMillisecond);

// The works' credits as the list reads them now: every work's sums per document of the postings
// joined to their lines, and the totals by the credits' rules.
std::size_t obrasBenchCreditos(const db::Database &base, const QString &lancamentos)
{
    return CreditosObra::Creditos::TotaisDasObras(base, LancamentosLedgora::ClientesLedgora(lancamentos).Somas(base)).size();
}

// The same as the build before read them: the client entries and exits per code of the postings
// that are not the suppliers', in one pass over stkcc1 alone; the advances and the corrections
// that name no advance summed per work by one SQL query each; and the lines of the valid client
// documents summed per work by one join, which that build read on every load, the outside
// postings' included, though only the firm's own mode showed them.
std::size_t obrasBenchCreditosAntes(const db::Database &base, const QString &lancamentos)
{
    const xbase::Table postings = xbase::Table::open(lancamentos, QStringLiteral("stkcc1"));
    const int cf = postings.requireColumn(QStringLiteral("CF")), op = postings.requireColumn(QStringLiteral("OP")),
              vunit = postings.requireColumn(QStringLiteral("vunit")), valor = postings.requireColumn(QStringLiteral("valor"));
    const auto cliente = [=](xbase::Movement movimento) {
        return [=](const xbase::Row &r) -> std::optional<double> {
            if (xbase::movementOf(r, op) != movimento || !xbase::sameText(r, cf, u"C"))
                return std::nullopt;
            return r.number(vunit) * r.number(valor);
        };
    };
    const std::vector<xbase::KeySums> codigos =
        xbase::sumsByKey(postings, QStringLiteral("codigo"), [=](const xbase::Row &r) { return !xbase::sameText(r, cf, u"F"); },
                         {cliente(xbase::Movement::Entry), cliente(xbase::Movement::Exit)});
    std::size_t somas = codigos.size();
    for (db::RowReader r(base, QStringLiteral("SELECT obra, SUM(valor) FROM adiantamentos WHERE anulada IS NULL OR anulada = ? GROUP BY obra"),
                         {false});
         r.next();)
        somas += r.toDouble(1) != 0;
    for (db::RowReader r(base, QStringLiteral("SELECT obra, SUM(valor) FROM correcaoclientes WHERE descricao IS NULL OR descricao NOT LIKE ? "
                                              "GROUP BY obra"),
                         {QStringLiteral("%adiantam%")});
         r.next();)
        somas += r.toDouble(1) != 0;
    QHash<QString, double> linhas;
    for (db::RowReader r(base, QStringLiteral("SELECT l.obra, l.valorsemiva FROM ListaFornecimentosClientes l INNER JOIN (SELECT DISTINCT "
                                              "nfatura, cliente, tipo FROM FaturasClientes WHERE anulada IS NULL OR anulada = ?) d "
                                              "ON d.nfatura = l.nfornecimento AND d.cliente = l.cliente AND d.tipo = l.tipodocumento "
                                              "WHERE l.valorsemiva IS NOT NULL"),
                         {false});
         r.next();)
        linhas[r.toText(0)] += r.toDouble(1);
    return somas + std::size_t(linhas.size());
}

double obrasBenchMediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The firm's folder and the folder of n generated postings, each made the first time it is asked.
std::pair<QString, QString> obrasBenchPastas(int n)
{
    const QString pasta = BenchControlo::Pasta(QStringLiteral("obras"));
    obrasBenchPrepara(pasta);
    const QString lancamentos = BenchControlo::Pasta(QStringLiteral("lancamentos%1").arg(n));
    GeradorLancamentos::Gera(lancamentos, n);
    return {pasta, lancamentos};
}

// The list over state.range(0) postings; its credits read now and as before, in turns with it.
void BM_ObrasLancamentos(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto [pasta, lancamentos] = obrasBenchPastas(n);
    ModeloObras modelo(pasta);
    const db::Database base = db::Database::open(pasta + QStringLiteral("BREVANTIX.CCUSTOS"), db::Database::Mode::ReadOnly);
    std::vector<double> cargas, agora, antes;
    quint64 declaracoes = db::statementsPrepared(), daCargas = 0; // the statements of the loads alone
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        if (!modelo.CarregaLedgora(lancamentos, false).feito || modelo.linhas().size() != std::size_t(GeradorLancamentos::Obras))
            state.SkipWithError("the list was not loaded whole");
        cargas.push_back(double(relogio.nsecsElapsed()) / 1e6);
        state.SetIterationTime(cargas.back() / 1e3);
        const quint64 daCarga = db::statementsPrepared();
        relogio.restart();
        benchmark::DoNotOptimize(obrasBenchCreditos(base, lancamentos));
        agora.push_back(double(relogio.nsecsElapsed()) / 1e6);
        relogio.restart();
        benchmark::DoNotOptimize(obrasBenchCreditosAntes(base, lancamentos));
        antes.push_back(double(relogio.nsecsElapsed()) / 1e6);
        daCargas += daCarga - declaracoes;
        declaracoes = db::statementsPrepared();
    }
    state.counters["statements"] = double(daCargas) / double(cargas.size());
    // The load with its credits read as before: its own reads of the firm's tables are the same.
    const double carga = obrasBenchMediana(cargas);
    const double chao = carga - obrasBenchMediana(agora) + obrasBenchMediana(antes);
    state.counters["floor_ms"] = chao;
    state.counters["credits_ms"] = obrasBenchMediana(agora);
    state.counters["credits_before_ms"] = obrasBenchMediana(antes);
    state.counters["x_floor"] = carga / chao;
    state.counters["target_x"] = 1.0;
    if (n == GeradorLancamentos::Lancamentos)
        state.counters["target_ms"] = 300;
}
BENCHMARK(BM_ObrasLancamentos)
    ->Arg(250000)
    ->Arg(GeradorLancamentos::Lancamentos)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The works' totals by the credits' rules from the sums per document, read once before: what the
// credits read after the postings are summed (the advances' marks, the corrections and the first
// supplier days), over state.range(0) postings. Its floor, timed in turns with it: one pass adding
// each sum to its code, the least a read of the sums does (floor_ms, x_floor).
void BM_ObrasTotaisDasSomas(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto [pasta, lancamentos] = obrasBenchPastas(n);
    const db::Database base = db::Database::open(pasta + QStringLiteral("BREVANTIX.CCUSTOS"), db::Database::Mode::ReadOnly);
    const ResultadosMensais::SomasClientes somas = LancamentosLedgora::ClientesLedgora(lancamentos).Somas(base);
    std::vector<double> totais, chaos;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        benchmark::DoNotOptimize(CreditosObra::Creditos::TotaisDasObras(base, somas).size());
        totais.push_back(double(relogio.nsecsElapsed()) / 1e6);
        state.SetIterationTime(totais.back() / 1e3);
        relogio.restart();
        std::vector<double> porCodigo(somas.obras.size());
        for (const ResultadosMensais::SomasClientes::Soma &s : somas.somas)
            porCodigo[s.obra] += s.valor;
        benchmark::DoNotOptimize(porCodigo.data());
        chaos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    state.counters["sums"] = double(somas.somas.size());
    state.counters["floor_ms"] = obrasBenchMediana(chaos);
    state.counters["x_floor"] = obrasBenchMediana(totais) / obrasBenchMediana(chaos);
}
BENCHMARK(BM_ObrasTotaisDasSomas)
    ->Arg(250000)
    ->Arg(GeradorLancamentos::Lancamentos)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Opening the works register on the same 500 works in the cost-control mode: the upkeep of an
// up-to-date file, the folder checks and the list, target under 1 s.
void BM_RegistoObras500(benchmark::State &state)
{
    const QString pasta = BenchControlo::Pasta(QStringLiteral("obras"));
    obrasBenchPrepara(pasta);
    const QString empresa = BenchControlo::Pasta(QStringLiteral("empresa"));
    if (!QFileInfo::exists(empresa + QStringLiteral("STK01.DBF"))) {
        xbase::TableWriter stk(empresa + QStringLiteral("STK01.DBF"), {{QStringLiteral("CODIGO"), 'C', 10}});
        stk.addRow({QStringLiteral("OB1")});
        stk.finish();
    }
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    settings::SaveSetting(app, seccao, QStringLiteral("NomePastaDadosControlo"), pasta);
    settings::SaveSetting(app, seccao, QStringLiteral("NomePastaDados"), empresa);
    for (auto _ : state) {
        ModoControloCustos = true;
        frmControle *registo = frmControle::Abre();
        if (!registo || registo->MSFG->Rows() != 1 + kObras * 4 / 5)
            state.SkipWithError("the register did not open with its works in execution");
        delete registo;
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_RegistoObras500)->Unit(benchmark::kMillisecond);

} // namespace
