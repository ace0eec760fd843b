// The purchase cost control of a budget: 500 purchases with 20,000 invoices and the two revenue
// lines with theirs. Target: a load under 0.3 s, in a handful of statements (printed).

#include "BenchControlo.h"

#include "costcontrol/data/ControloCustosCompras.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"

#include <QDate>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Builds a budget file with generated purchases, revenue lines and invoices, then times
// ControloCustosCompras::Carrega on it. The preparation hands back a path, the benchmark opens
// that file once, and every iteration loads from the same open base. The row count tested in the
// loop follows from the insert pattern, so the two have to change together.
constexpr int kCompras = 500;
constexpr int kFaturas = 20000;

// Both invoice tables get the same columns and differ in name only. MapaComparativoID holds the ID
// of a purchase in Faturas and the ID of a revenue line in FaturasReceitasEMO; nothing in the
// definition ties it to its parent table.
db::TableDef comprasBenchFaturas(const QString &nome)
{
    return {nome,
            {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("MapaComparativoID")),
             db::FieldDef::date(QStringLiteral("data")), db::FieldDef::text(QStringLiteral("referencia")),
             db::FieldDef::text(QStringLiteral("descricao")), db::FieldDef::doubleField(QStringLiteral("valor")),
             db::FieldDef::text(QStringLiteral("observacoes")), db::FieldDef::boolean(QStringLiteral("cliente"))},
            {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
}

// The four tables the cost control reads, shaped as the budget's map schema makes them.
QString comprasBenchPrepara()
{
    const QString caminho = BenchControlo::Pasta(QStringLiteral("compras")) + QStringLiteral("orcamento.bvx");
    // A file already there is returned as it stands, so repeated calls skip the inserts. Changed
    // constants or insert patterns reach the benchmark only once the old file is gone.
    if (QFile::exists(caminho))
        return caminho;
    db::Database base = db::Database::create(caminho);
    const db::IndexDef chave{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true};
    base.createTable({QStringLiteral("MapasComparativos"),
                      {db::FieldDef::counter(QStringLiteral("Id")), db::FieldDef::text(QStringLiteral("MapaComparativo")),
                       db::FieldDef::text(QStringLiteral("nomeempresa")), db::FieldDef::longField(QStringLiteral("Grupo")),
                       db::FieldDef::boolean(QStringLiteral("Concluido")), db::FieldDef::boolean(QStringLiteral("Arquivado")),
                       db::FieldDef::doubleField(QStringLiteral("valoradjudicacao")),
                       db::FieldDef::doubleField(QStringLiteral("valororcamentado"))},
                      {chave}});
    base.createTable({QStringLiteral("ReceitasEMO"),
                      {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("descricao")),
                       db::FieldDef::doubleField(QStringLiteral("valoradjudicacao")),
                       db::FieldDef::doubleField(QStringLiteral("valororcamentado"))},
                      {chave}});
    base.createTable(comprasBenchFaturas(QStringLiteral("Faturas")));
    base.createTable(comprasBenchFaturas(QStringLiteral("FaturasReceitasEMO")));
    // One transaction spans all 21,502 rows, and the inner block ends the three writers before the
    // commit.
    db::Transaction t(base);
    {
        db::RowWriter compras(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("MapasComparativos"),
                              {QStringLiteral("MapaComparativo"), QStringLiteral("nomeempresa"), QStringLiteral("Grupo"),
                               QStringLiteral("Concluido"), QStringLiteral("Arquivado"), QStringLiteral("valoradjudicacao"),
                               QStringLiteral("valororcamentado")});
        // Every fiftieth purchase is archived, which makes 10 of the 500; the benchmark's row
        // check subtracts exactly these.
        for (int i = 0; i < kCompras; ++i)
            compras.insert({QStringLiteral("Compra %1").arg(i), QStringLiteral("Empresa %1").arg(i % 37), qint64(i % 12), i % 5 == 0,
                            i % 50 == 0, 10000.0 + i, 12000.0 + i});
        // The revenue invoices below refer to this row as ID 1 and to the next as ID 2, so the
        // order of the two inserts matters.
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ReceitasEMO (descricao, valoradjudicacao, valororcamentado) VALUES ('Cliente', 9e5, 1e6)"));
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ReceitasEMO (descricao, valoradjudicacao, valororcamentado) VALUES ('MO', 0, 0)"));
        db::RowWriter faturas(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Faturas"),
                              {QStringLiteral("MapaComparativoID"), QStringLiteral("data"), QStringLiteral("valor"), QStringLiteral("cliente")});
        // Invoices go round the purchases in turn, 40 to each. For i = 1234 the purchase is 1 +
        // 234 = 235 and the value 100 + 334 = 434.
        for (int i = 0; i < kFaturas; ++i)
            faturas.insert({qint64(1 + i % kCompras), QDate(2020, 1, 1).addDays(i % 1500), 100.0 + i % 900, false});
        db::RowWriter receitas(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("FaturasReceitasEMO"),
                               {QStringLiteral("MapaComparativoID"), QStringLiteral("data"), QStringLiteral("valor"), QStringLiteral("cliente")});
        for (int i = 0; i < 1000; ++i)
            receitas.insert({qint64(1 + i % 2), QDate(2020, 1, 1).addDays(i), 2500.0, i % 2 == 0});
    }
    t.commit();
    return caminho;
}

void BM_ControloCustosCompras500(benchmark::State &state)
{
    const db::Database base = db::Database::open(comprasBenchPrepara());
    // Read after the file is prepared and opened, so the counter below holds the statements of the
    // loads alone.
    const quint64 antes = db::statementsPrepared();
    for (auto _ : state) {
        const ControloCustosCompras::Controlo c = ControloCustosCompras::Carrega(base, 2);
        // Two revenue lines plus 500 purchases less the 10 archived ones make 492 rows; any other
        // count marks the run as failed.
        if (c.linhas.size() != std::size_t(2 + kCompras - kCompras / 50))
            state.SkipWithError("the purchases were not loaded whole");
        benchmark::DoNotOptimize(c.linhas.data());
    }
    // An average over the iterations, since the difference covers the whole loop.
    state.counters["statements"] = double(db::statementsPrepared() - antes) / double(state.iterations());
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_ControloCustosCompras500)->Unit(benchmark::kMillisecond);

} // namespace
