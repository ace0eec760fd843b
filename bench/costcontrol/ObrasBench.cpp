// The works list of the works register, as each opening and refresh loads it. From the own
// tables: 500 works with 60,000 client document lines, 120,000 supplier document lines, 6,000
// monthly rows and 1,000 advances, target under 0.3 s, with the statements one load hands to the
// engine. From the outside program's postings: the 500,000 postings of stkcc1 over 400 of those
// works, target under 0.3 s on one core. Opening the works register on those 500 works, target under 1 s. The
// targets are printed beside the times (target_ms).

#include "BenchControlo.h"
#include "GeradorLancamentos.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/works/frmControle.h"
#include "common/Globais.h"
#include "firm/BaseConfiguracao.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <functional>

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

void BM_ObrasLancamentos500000(benchmark::State &state)
{
    const QString lancamentos = BenchControlo::Pasta(QStringLiteral("lancamentos"));
    GeradorLancamentos::Gera(lancamentos);
    obrasBenchCarga(state, 300, [&](ModeloObras &m) { return m.CarregaLedgora(lancamentos, false).feito; }, GeradorLancamentos::Obras);
}
BENCHMARK(BM_ObrasLancamentos500000)->Unit(benchmark::kMillisecond);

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
