// The cost sheet of a large work: 5 clients, 300 suppliers, 1,000 supplies, 20,000 supplier
// document lines and 120 months, with 100,000 stock postings of the outside program around its
// clients' own. Each mode is timed computing the sheet and filling the window with it, with the
// statements one load hands the database. Target: a load under 500 ms in either mode.

#include "BenchControlo.h"

#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/FolhaCustos.h"
#include "costcontrol/sheet/frmControle2.h"
#include "platform/db/Database.h"
#include "platform/xbase/TableWriter.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Generates a control folder and a company folder for one large work, OB1, and times its cost
// sheet twice over: the calculation alone, and the refresh of a window showing it.
// PreparaFolhaCustosBench has to run before either benchmark, as it writes the files and stores
// both folders in the shared FolhaBench object. The benchmark argument selects the mode, 1 for the
// cost-control tables and 0 for the outside program's postings.
constexpr double kAlvoFolhaMs = 500.0;

// The two folders every part of the benchmark works from; both stay empty until
// PreparaFolhaCustosBench fills them.
struct FolhaBench
{
    QString controlo;
    QString empresa;
};

// The single instance lives in a function-local static, made on first use, and is returned by
// reference so that the preparation can write into it.
FolhaBench &folhaBench()
{
    static FolhaBench b;
    return b;
}

// Fills the cost-control file and then a second file with the supplier evaluations. The rows are
// tied together by plain values, the work's code and the supplier, client and document numbers, so
// a changed formula in one insert has to be followed in the others.
void folhaBenchBase(const QString &controlo)
{
    BaseControlo::CriaBaseControlo(controlo + QStringLiteral("BREVANTIX.CCUSTOS"));
    db::Database base = db::Database::open(controlo + QStringLiteral("BREVANTIX.CCUSTOS"));
    // These five tables are added after the base file is created, with fields and indexes taken
    // from the application's own schema, so the inserts below follow its column names.
    for (const char *t : {"Fornecedores", "Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes"}) {
        const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QString::fromLatin1(t));
        base.createTable({l.tabela, l.campos, l.indices});
    }
    // Every insert into this base runs in one transaction; without it each of the tens of
    // thousands of statements would be committed on its own.
    db::Transaction t(base);
    const QString obra = QStringLiteral("OB1");
    base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, NomeObra, valoradjudicacao, CustosIndiretos, LIMITECUSTOSMO) "
                                "VALUES (?, 'Escola', 5000000, '8', '900000')"),
                 {obra});
    // January 2015 to December 2024. Labour rises from 7000 to 7119 a month and totals 847,140,
    // against the LIMITECUSTOSMO of 900000 given to the work.
    for (int m = 0; m < 120; ++m)
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ObrasMensal (obra, data, custosmo, custoseq) VALUES (?, ?, ?, ?)"),
                     {obra, QDate(2015, 1, 1).addMonths(m), 7000.0 + m, 1500.0});
    // The number is padded to three digits, as in Fornecedor 007, so ordering by name gives the
    // same result as ordering by number.
    for (int f = 1; f <= 300; ++f)
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Fornecedores (fornecedor, nomefornecedor) VALUES (?, ?)"),
                     {qint64(f), QStringLiteral("Fornecedor %1, Lda").arg(f, 3, 10, QLatin1Char('0'))});
    for (int i = 0; i < 1000; ++i) {
        // In each run of 310 supplies the last 10 have supplier 0, meaning none chosen: i = 299
        // gives supplier 300 and i = 300 gives 0. Over 1,000 supplies that leaves 30 without a
        // supplier.
        const qint64 fornecedor = i % 310 < 300 ? i % 310 + 1 : 0;
        // The order number goes up when the suppliers start again, so a supplier and order pair
        // never repeats: i = 0 is supplier 1 with order 1, i = 310 is supplier 1 with order 2.
        const qint64 encomenda = i / 310 + 1;
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Fornecimentos (obra, Fornecedor, NEncomenda, FORNECIMENTO, valoradjudicacao, "
                                    "valororcamento, autorizacaonome, qualidade, seguranca, fornecedordemo) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {obra, fornecedor, encomenda, QStringLiteral("Fornecimento %1").arg(i), 9000.0 + i, 10000.0 + i,
                      i % 7 == 0 ? QString() : QStringLiteral("Ana"), qint64(i % 3), qint64(i % 4), i % 50 == 0});
        // Supplies without a supplier get no order row, so 970 orders stand against 1,000
        // supplies.
        if (fornecedor != 0)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Encomendas (obra, Fornecedor, NEncomenda, ne8) VALUES (?, ?, ?, ?)"),
                         {obra, fornecedor, encomenda, QStringLiteral("03/02/2020")});
    }
    // 4,000 documents of five lines each at the work, and as many lines at other works.
    for (int d = 1; d <= 4000; ++d) {
        // Document 1 belongs to supplier 2 and document 300 to supplier 1. The invoice and all its
        // lines use this same value, which together with the number ties them.
        const qint64 fornecedor = d % 300 + 1;
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Faturas (nfatura, tipo, fornecedor, nomefornecedor, data, conferida, anulada) "
                                    "VALUES (?, 'FT', ?, 'Nome', ?, ?, ?)"),
                     {qint64(d), fornecedor, QDate(2020, 1, 1).addDays(d % 900), d % 3 == 0 ? QString() : QStringLiteral("10/03/2020"),
                      d % 97 == 0});
        // The five lines are worth 100 to 104, so each document puts 510 on the work.
        for (int l = 0; l < 5; ++l)
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentos (nfornecimento, fornecedor, obra, valorsemiva) VALUES (?, ?, ?, ?)"),
                         {qint64(d), fornecedor, obra, 100.0 + l});
        // One more line of the same document lies at another work, OB2 to OB41, so a document's
        // full value is 560 while only 510 belongs to OB1.
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentos (nfornecimento, fornecedor, obra, valorsemiva) VALUES (?, ?, ?, ?)"),
                     {qint64(d), fornecedor, QStringLiteral("OB%1").arg(2 + d % 40), 50.0});
    }
    for (int c = 1; c <= 5; ++c) {
        for (int d = 0; d < 20; ++d) {
            // Numbers are unique across clients because d stays below 100: client 1 has 100 to
            // 119, client 5 has 500 to 519.
            const qint64 n = c * 100 + d;
            // The eighth document of each client, such as 107, is cancelled, yet its line is still
            // inserted below. The other 19 come to 475,000 per client.
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO FaturasClientes (nfatura, tipo, cliente, nomecliente, data, anulada) "
                                        "VALUES (?, 'FT', ?, ?, ?, ?)"),
                         {n, qint64(c), QStringLiteral("Cliente %1").arg(c), QDate(2020, 1, 1).addDays(d), d == 7});
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentosClientes (nfornecimento, cliente, obra, valorsemiva) "
                                        "VALUES (?, ?, ?, ?)"),
                         {n, qint64(c), obra, 25000.0});
        }
        // This table and the next are given the client as text, whereas the document tables are
        // given a number.
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO adiantamentos (obra, cliente, valor, anulada) VALUES (?, ?, 5000, 0)"),
                     {obra, QString::number(c)});
        // Client 1 alone gets the description Adiantamento, so both descriptions occur in the
        // sheet's data.
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO correcaoclientes (obra, cliente, descricao, valor) VALUES (?, ?, ?, 1000)"),
                     {obra, QString::number(c), c == 1 ? QStringLiteral("Adiantamento") : QStringLiteral("Revisão")});
    }
    t.commit();

    // The evaluations live in a file of their own, which the transaction above does not cover.
    db::Database aval = db::Database::create(controlo + QStringLiteral("carvelo.aval"));
    aval.createTable({QStringLiteral("Avaliacao"),
                      {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obra"), 50, true),
                       db::FieldDef::longField(QStringLiteral("fornecedor")), db::FieldDef::boolean(QStringLiteral("atrasonacompra")),
                       db::FieldDef::boolean(QStringLiteral("atrasonaexecucao"))},
                      {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}});
    // Suppliers 1, 7, 13 and so on to 295, 50 in all. f % 3 is 1 for each of them, so
    // atrasonaexecucao is set throughout, while atrasonacompra is set on every second one.
    for (int f = 1; f <= 300; f += 6)
        aval.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Avaliacao (obra, fornecedor, atrasonacompra, atrasonaexecucao) VALUES (?, ?, ?, ?)"),
                     {obra, qint64(f), f % 4 == 1, f % 3 == 1});
}

void folhaBenchEmpresa(const QString &empresa)
{
    // Opening for writing and closing at once leaves a file of zero bytes, without even a table
    // header.
    QFile stk(QDir(empresa).filePath(QStringLiteral("STK01.DBF")));
    stk.open(QIODevice::WriteOnly);
    stk.close();
    xbase::TableWriter postings(QDir(empresa).filePath(QStringLiteral("STKCC1.DBF")),
                                {{QStringLiteral("ID"), 'C', 10},
                                 {QStringLiteral("CODIGO"), 'C', 10},
                                 {QStringLiteral("CODCF"), 'N', 8},
                                 {QStringLiteral("CF"), 'C', 1},
                                 {QStringLiteral("DOC"), 'C', 2},
                                 {QStringLiteral("NR"), 'N', 8},
                                 {QStringLiteral("OP"), 'C', 1},
                                 {QStringLiteral("VUNIT"), 'N', 12, 2},
                                 {QStringLiteral("VALOR"), 'N', 12, 2}});
    // Each posting with its document line, as the work's credits join them.
    xbase::TableWriter linhas(QDir(empresa).filePath(QStringLiteral("FACT02.DBF")),
                              {{QStringLiteral("ID"), 'C', 10},
                               {QStringLiteral("NRMOV"), 'N', 8},
                               {QStringLiteral("DATA"), 'D', 8},
                               {QStringLiteral("DESCR"), 'C', 40},
                               {QStringLiteral("TOTALLIN"), 'N', 14, 2}});
    for (int i = 0; i < 100000; ++i) {
        // One posting in a hundred is the work's, 1,000 in all; the rest are spread over OB2 to
        // OB41.
        const bool daObra = i % 100 == 0;
        // For the work, i / 100 % 5 goes round clients 1 to 5: i = 700 gives 7 % 5 = 2, hence
        // client 3. The same posting is of kind C, since 700 % 3 is 1, and has OP set to S, as all
        // the work's postings do because their i is even. Those with i divisible by 300 are of
        // kind F.
        postings.addRow({QString::number(i), daObra ? QStringLiteral("OB1") : QStringLiteral("OB%1").arg(2 + i % 40),
                         double(daObra ? 1 + i / 100 % 5 : i % 900), i % 3 == 0 ? QStringLiteral("F") : QStringLiteral("C"),
                         QStringLiteral("FT"), double(i), i % 2 == 0 ? QStringLiteral("S") : QStringLiteral("E"), 100.0 + i % 50,
                         1.0 + i % 3});
        // ID and number repeat those of the posting written just before, giving one document line
        // to each posting.
        linhas.addRow({QString::number(i), double(i), QDateTime(QDate(2020, 1, 1).addDays(i % 900), QTime(0, 0)),
                       QStringLiteral("Auto de medição"), 1.0});
    }
    postings.finish();
    linhas.finish();
    xbase::TableWriter cl01(QDir(empresa).filePath(QStringLiteral("CL01.DBF")),
                            {{QStringLiteral("CODIGO"), 'N', 8}, {QStringLiteral("NOME1"), 'C', 40}});
    // Codes 1 to 900 take in the work's five clients and every other posting code except 0.
    for (int c = 1; c <= 900; ++c)
        cl01.addRow({double(c), QStringLiteral("Cliente %1").arg(c)});
    cl01.finish();
}

// Builds the request anew from the shared folders on each call; only the mode varies between the
// two runs.
FolhaCustos::Pedido folhaBenchPedido(bool modo)
{
    FolhaCustos::Pedido p;
    p.obra = QStringLiteral("OB1");
    p.modoControloCustos = modo;
    p.pastaControlo = folhaBench().controlo;
    p.pastaEmpresa = folhaBench().empresa;
    return p;
}

// The request carries folders and not an open database, so each iteration pays for whatever
// opening the calculation does. The statements are counted within the iteration and the last one's
// figure is reported, not an average.
void BM_FolhaCustosCalcula(benchmark::State &state)
{
    const bool modo = state.range(0) != 0;
    std::size_t linhas = 0;
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        const FolhaCustos::Folha f = FolhaCustos::Calcula(folhaBenchPedido(modo));
        instrucoes = db::statementsPrepared() - antes;
        linhas = f.linhas.size();
        benchmark::DoNotOptimize(f.totalFornecedores);
    }
    state.SetLabel(modo ? "cost-control tables" : "outside program's postings");
    state.counters["rows"] = double(linhas);
    state.counters["statements"] = double(instrucoes);
    state.counters["target_ms"] = kAlvoFolhaMs;
}
BENCHMARK(BM_FolhaCustosCalcula)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole load a user waits for: the sheet read and the grid filled.
void BM_FolhaCustosJanela(benchmark::State &state)
{
    const bool modo = state.range(0) != 0;
    // These globals belong to the whole process and opening a work's record changes the folders
    // too, so they are set on each call, before the window is constructed.
    PastaControlo = folhaBench().controlo;
    PastaDadosEmpresa = folhaBench().empresa;
    ObraActual = QStringLiteral("OB1");
    ModoControloCustos = modo;
    // One window serves all iterations. Its construction and first showing fall outside the clock,
    // so the time is that of Actualizar on a window already open.
    auto janela = std::make_unique<frmControle2>();
    janela->show();
    quint64 instrucoes = 0;
    for (auto _ : state) {
        const quint64 antes = db::statementsPrepared();
        janela->Actualizar();
        instrucoes = db::statementsPrepared() - antes;
    }
    state.SetLabel(modo ? "cost-control tables" : "outside program's postings");
    // Taken from the window's own sheet after the last refresh, which lets it be compared with the
    // row count of the calculation alone.
    state.counters["rows"] = double(janela->folha().linhas.size());
    state.counters["statements"] = double(instrucoes);
    state.counters["target_ms"] = kAlvoFolhaMs;
}
BENCHMARK(BM_FolhaCustosJanela)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

// Called from outside before the benchmarks run. The folder must end in a slash, because the
// subfolder names are appended directly. Nothing here looks for or removes the files of an earlier
// run.
void PreparaFolhaCustosBench(const QString &pasta)
{
    folhaBench().controlo = pasta + QStringLiteral("controlo/");
    folhaBench().empresa = pasta + QStringLiteral("empresa/");
    // The folders come first: opening a file for writing does not create the directory it lies in.
    QDir().mkpath(folhaBench().controlo);
    QDir().mkpath(folhaBench().empresa);
    folhaBenchBase(folhaBench().controlo);
    folhaBenchEmpresa(folhaBench().empresa);
    std::printf("Target: a work's cost sheet (5 clients, 300 suppliers, 1,000 supplies, 20,000 supplier lines, 120 months) "
                "loaded in under %.0f ms in either mode.\n",
                kAlvoFolhaMs);
}
