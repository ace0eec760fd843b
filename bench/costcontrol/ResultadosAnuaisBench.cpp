// The yearly results per work: 300 works with 150,000 supplier lines, 30,000 client lines, 5,000
// advances and 3,600 month rows in the year; a year's load from the own tables, target under 1 s.
// The same works from the outside program's 400,000 postings and 200,000 document lines, target
// under 3 s. Each prints the statements one load prepares (the same whatever the number of
// works) and the query plan of the largest reading.

#include "BenchControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/ResultadosAnuais.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/xbase/TableWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

// Builds one set of yearly data and times ResultadosAnuais::Calcula over it from each of the two
// sources. anuaisPrepara writes a cost control database and a folder with two DBF files beside it.
// anuaisCorre calls it, prints the query plan and only then enters the timed loop, so neither is
// measured. The rows come from formulas on the loop index, with nothing random, so a rebuild for
// the same constants gives the same data. The targets are only reported as counters: a slow load
// does not fail the run.
constexpr int anuaisObras = 300;
constexpr int anuaisFornecedores = 150000;
constexpr int anuaisClientes = 30000;
constexpr int anuaisAdiantamentos = 5000;
constexpr int anuaisPostings = 400000;
constexpr int anuaisLinhasDocumento = 200000;
constexpr int anuaisAno = 2025;

// Takes the columns and indexes from the schema's own row for the table, so the load is timed with
// the indexes the schema declares.
void anuaisTabela(db::Database &base, const char *nome)
{
    const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QString::fromLatin1(nome));
    base.createTable({l.tabela, l.campos, l.indices});
}

// Wraps the index over the works: 0 and 300 both give OB1, 299 gives OB300. The Obras rows are
// made with the same formula, so a line's code always has its work.
QString anuaisObra(int i)
{
    return QStringLiteral("OB%1").arg(i % anuaisObras + 1);
}

// A day of the year, spread over it.
QDateTime anuaisDia(int i, int n)
{
    return QDateTime(QDate(anuaisAno, 1, 1).addDays(qint64(i) * 365 / n), QTime(10, 0));
}

QString anuaisPrepara()
{
    const QString pasta = BenchControlo::Pasta(QStringLiteral("anuais"));
    const QString caminho = pasta + QStringLiteral("BREVANTIX.CCUSTOS");
    // An existing database skips all the generation, so a change to the constants or formulas
    // shows only once the old data is removed.
    if (QFile::exists(caminho))
        return pasta;
    BaseControlo::CriaBaseControlo(caminho, [](db::Database &base) {
        // Only these four tables are created here. Obras, ObrasMensal, Fornecimentos and
        // adiantamentos are filled below without being created, so they must already exist when
        // this callback runs.
        for (const char *t : {"Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes"})
            anuaisTabela(base, t);
        for (int o = 0; o < anuaisObras; ++o) {
            // CustosIndiretos is written as text with a decimal comma, not as a number.
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, CustosIndiretos) VALUES (?, '7,5')"), {anuaisObra(o)});
            for (int m = 1; m <= 12; ++m)
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ObrasMensal (obra, data, custosmo, custoseq) VALUES (?, ?, 1000, 150)"),
                             {anuaisObra(o), QDate(anuaisAno, m, 1)});
            // Suppliers 0 to 9 for each work, with fornecedordemo set for 0, 3, 6 and 9.
            for (int f = 0; f < 10; ++f)
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Fornecimentos (obra, Fornecedor, fornecedordemo) VALUES (?, ?, ?)"),
                             {anuaisObra(o), qint64(f), f % 3 == 0});
        }
        for (int i = 0; i < anuaisFornecedores; ++i) {
            const QDateTime d = anuaisDia(i, anuaisFornecedores);
            // One invoice in 50 is cancelled, 3,000 in all. As 300 is a multiple of 50, they
            // gather in six works (OB1, OB51 up to OB251), whose supplier invoices are all
            // cancelled.
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Faturas (nfatura, fornecedor, data, anulada) VALUES (?, ?, ?, ?)"),
                         {qint64(i + 1), qint64(i % 200), d, i % 50 == 0});
            // Number, supplier and date repeat those of the invoice just written, so every line
            // has exactly one invoice.
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentos (nfornecimento, fornecedor, obra, data, valorsemiva) "
                                        "VALUES (?, ?, ?, ?, 250)"),
                         {qint64(i + 1), qint64(i % 200), anuaisObra(i), d});
        }
        // 100 lines for each work, all of client 5 and none cancelled, which makes -300,000 for a
        // work in the year.
        for (int i = 0; i < anuaisClientes; ++i) {
            const QDateTime d = anuaisDia(i, anuaisClientes);
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO FaturasClientes (nfatura, cliente, data, anulada) VALUES (?, 5, ?, 0)"),
                         {qint64(i + 1), d});
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentosClientes (nfornecimento, cliente, obra, data, valorsemiva) "
                                        "VALUES (?, 5, ?, ?, -3000)"),
                         {qint64(i + 1), anuaisObra(i), d});
        }
        // One advance in four is cancelled. 300 is also a multiple of 4, so a work has either all
        // its advances cancelled (OB1, OB5, OB9) or none.
        for (int i = 0; i < anuaisAdiantamentos; ++i)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO adiantamentos (obra, data, valor, anulada) VALUES (?, ?, 500, ?)"),
                         {anuaisObra(i), anuaisDia(i, anuaisAdiantamentos), i % 4 == 0});
    });
    const QString empresa = pasta + QStringLiteral("empresa");
    QDir().mkpath(empresa);
    xbase::TableWriter stk(QDir(empresa).filePath(QStringLiteral("STKCC1.DBF")),
                           {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("CODIGO"), 'C', 10}, {QStringLiteral("CODCF"), 'N', 8},
                            {QStringLiteral("CF"), 'C', 1},
                            {QStringLiteral("DOC"), 'C', 2}, {QStringLiteral("NR"), 'N', 8}, {QStringLiteral("OP"), 'C', 1},
                            {QStringLiteral("VUNIT"), 'N', 12, 2}, {QStringLiteral("VALOR"), 'N', 12, 2}, {QStringLiteral("DATA"), 'D'}});
    xbase::TableWriter linhas(QDir(empresa).filePath(QStringLiteral("FACT02.DBF")),
                              {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("NRMOV"), 'N', 8}, {QStringLiteral("DESCR"), 'C', 40},
                               {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTALLIN"), 'N', 12, 2}});
    // Half the postings are clients' of the listed works and have their document line; the rest
    // are suppliers' or of other codes.
    for (int i = 0; i < anuaisPostings; ++i) {
        // The index wraps at 200,000, so the second half of the postings covers the whole year
        // again instead of running past its end.
        const QDateTime d = anuaisDia(i % anuaisLinhasDocumento, anuaisLinhasDocumento);
        const bool cliente = i < anuaisLinhasDocumento;
        // The values go by position and must keep the order of the fields declared for STKCC1. NR
        // is i + 1, the same number that NRMOV gets in FACT02, which ties a client posting to its
        // document line. The X codes never equal a work's code.
        stk.addRow({QString::number(i + 1), cliente ? anuaisObra(i) : QStringLiteral("X%1").arg(i % 1000), double(i % 300),
                    cliente ? QStringLiteral("C") : QStringLiteral("F"), QStringLiteral("FT"), double(i + 1),
                    i % 7 ? QStringLiteral("S") : QStringLiteral("E"), 10.0, double(1 + i % 9), d});
        if (cliente)
            linhas.addRow({QString::number(i + 1), double(i + 1), QStringLiteral("Trabalhos"), d, 100.0});
    }
    stk.finish();
    linhas.finish();
    return pasta;
}

void anuaisPlano(const QString &caminho)
{
    // Both benchmarks come through here, and the static flag lets the plan print once per process.
    static bool mostrado = false;
    if (mostrado)
        return;
    mostrado = true;
    db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    // The statement and its dates are literals: they do not follow anuaisAno or the text that
    // Calcula runs, so a change in either has to be repeated here. The upper bound is exclusive
    // and lies one month past the end of the year.
    db::Recordset plano = base.openRecordset(QStringLiteral("EXPLAIN QUERY PLAN SELECT obra, data, valorsemiva, fornecedor, nfornecimento "
                                                            "FROM ListaFornecimentos WHERE data >= ? AND data < ? ORDER BY ID"),
                                             {QStringLiteral("2025-01-01"), QStringLiteral("2026-02-01")});
    for (; !plano.eof(); plano.moveNext())
        std::printf("plan (once per load): %s\n", qPrintable(plano.value(QStringLiteral("detail")).toText()));
}

void anuaisCorre(benchmark::State &state, ResultadosAnuais::Fonte fonte, double alvo)
{
    const QString pasta = anuaisPrepara();
    const QString caminho = pasta + QStringLiteral("BREVANTIX.CCUSTOS");
    anuaisPlano(caminho);
    ResultadosAnuais::Pedido p;
    p.ano = anuaisAno;
    p.fonte = fonte;
    p.dc = 25;
    p.df = 7;
    // A fixed day well after the year, so the result does not depend on the date on which the
    // benchmark runs.
    p.hoje = QDate(2030, 1, 1);
    p.pastaEmpresa = pasta + QStringLiteral("empresa");
    std::size_t obras = 0;
    quint64 instrucoes = 0;
    for (auto _ : state) {
        // Read before the database is opened, so the count and the time both include the opening.
        // The counters below keep the values of the last iteration.
        const quint64 antes = db::statementsPrepared();
        const db::Database base = db::Database::open(caminho);
        const ResultadosAnuais::Resultado r = ResultadosAnuais::Calcula(base, p);
        obras = r.obras.size();
        instrucoes = db::statementsPrepared() - antes;
        benchmark::DoNotOptimize(r.totais);
    }
    state.counters["works"] = double(obras);
    state.counters["statements"] = double(instrucoes);
    state.counters["target_ms"] = alvo;
}

void BM_ResultadosAnuaisProprias(benchmark::State &state)
{
    anuaisCorre(state, ResultadosAnuais::Fonte::Proprias, 1000);
}
// The iteration count is fixed at three, so the library does not choose one from the measured
// time.
BENCHMARK(BM_ResultadosAnuaisProprias)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ResultadosAnuaisExterna(benchmark::State &state)
{
    anuaisCorre(state, ResultadosAnuais::Fonte::Externa, 3000);
}
BENCHMARK(BM_ResultadosAnuaisExterna)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
