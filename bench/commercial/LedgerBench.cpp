// The paid marks recalculated over 100,000 documents and 150,000 payment lines on a local file
// (target: under 2 s, target_ms beside the time), and the first fill of 1,000,000 supplier
// document lines from fact02, with its rows per second. The lists: the balances of 3,000
// suppliers (target 0.5 s), 100,000 documents loaded (target 1 s, and at most 1.25 times as long
// a document as 10,000 take), narrowed by a filter keystroke (target 100 ms) and marked against a
// folder of 30,000 PDF files. A payment's open documents and a
// current account of one supplier with 5,000 documents (target 200 ms each), the account printed
// on a surface that only counts (target 0.5 s, one logo load). The clients: the outside program's
// list from 500,000 movements (target 1 s), one client's account on a site among 10^6 stock
// movements and 200,000 receipt lines (target 1 s), 50,000 client invoices opened (target 0.5 s)
// and narrowed by a key (target 50 ms), the journal of 5,000 documents of 5 lines (target 0.5 s).
// Every file is made off the clock.

#include "commercial/clients/frmFFaturasClientes.h"
#include "commercial/clients/frmFclientes.h"
#include "commercial/data/ClientesExternos.h"
#include "commercial/data/ContaCorrente.h"
#include "commercial/payments/frmFLancamentos.h"
#include "commercial/data/EmissaoPagamentos.h"
#include "commercial/data/ImportacoesIniciais.h"
#include "commercial/data/RegraPago.h"
#include "commercial/printouts/ImprimirContaCorrente.h"
#include "commercial/suppliers/frmFFornecimentos.h"
#include "commercial/suppliers/frmFfornecedores.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"
#include "platform/print/PrintSurface.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TableWriter.h"

#include "SuperficieContada.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// kDocumentos has to stay at two thirds of kLinhasPagamento: ledgerRegisto derives each payment
// line's document as (l * 2) / 3, so 150,000 lines reach exactly documents 1 to 100,000. With more
// lines than that, some would name documents that are never written.
constexpr int kDocumentos = 100000;
constexpr int kLinhasPagamento = 150000;
constexpr int kLinhasDocumento = 1000000;

// The folder is made on the first call and deleted when the process ends. The paid marks and the
// line fill share it, so their file names must stay different.
QString ledgerPasta()
{
    static QTemporaryDir pasta;
    return pasta.path() + QLatin1Char('/');
}

// Takes the columns from the program's own schema, so the generated tables follow it. A writer
// below that names a column the schema no longer has would have to be changed with it.
void ledgerTabela(db::Database &base, const char *nome)
{
    base.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(nome)));
}

// Documents of 500 suppliers, each with one or two payment lines; one payment in twenty cancelled.
void ledgerRegisto(const QString &caminho)
{
    QFile::remove(caminho);
    db::Database base = db::Database::create(caminho);
    // One transaction spans the tables and every row, and each writer lives in its own block that
    // closes before the commit.
    db::Transaction t(base);
    for (const char *nome : {"Faturas", "Pagamentos", "ListaPagamentos"})
        ledgerTabela(base, nome);
    const QDate dia(2022, 1, 1);
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Faturas"),
                        {QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("fornecedor"), QStringLiteral("data"),
                         QStringLiteral("valortotal"), QStringLiteral("anulada"), QStringLiteral("pago")});
        // Every document starts unpaid, so the marks have to be worked out from the payment lines.
        // The type depends on i % 9, and the lines below must repeat that expression with d to
        // name the same document.
        for (int i = 0; i < kDocumentos; ++i)
            w.insert({i % 9 ? QStringLiteral("FF") : QStringLiteral("VF"), i + 1, i % 500 + 1, dia.addDays(i % 700), 100.0 + i % 50,
                      false, false});
    }
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Pagamentos"), {QStringLiteral("npagamento"), QStringLiteral("fornecedor"),
                                                              QStringLiteral("anulada")});
        // Three lines go to each payment, hence 50,000 of them. As 20 divides 500, the cancelled
        // ones fall on the same suppliers each time round: 1, 21, 41 and so on.
        for (int p = 0; p < kLinhasPagamento / 3; ++p)
            w.insert({p + 1, p % 500 + 1, p % 20 == 0});
    }
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("ListaPagamentos"),
                        {QStringLiteral("npagamento"), QStringLiteral("fornecedor"), QStringLiteral("tipodocumento"),
                         QStringLiteral("ndocumento"), QStringLiteral("datadocumento"), QStringLiteral("valorpagamento")});
        for (int l = 0; l < kLinhasPagamento; ++l) {
            const int d = (l * 2) / 3;
            w.insert({l / 3 + 1, d % 500 + 1, d % 9 ? QStringLiteral("FF") : QStringLiteral("VF"), d + 1, dia.addDays(d % 700),
                      (100.0 + d % 50) / (l % 3 == 2 ? 1 : 2)});
        }
    }
    t.commit();
}

// The ledger is generated once as a model, and each pass recalculates a fresh copy of it. Without
// the copy, the second pass would start from the marks left by the first and measure different
// work.
void BM_RecalculaVistos100000Documentos(benchmark::State &state)
{
    const QString modelo = ledgerPasta() + QStringLiteral("modelo.ccustos");
    const QString caminho = ledgerPasta() + QStringLiteral("BREVANTIX.CCUSTOS");
    if (!QFileInfo::exists(modelo))
        ledgerRegisto(modelo);
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so the last pass's file must go first. By now its
        // Database has left scope at the end of that pass.
        QFile::remove(caminho);
        QFile::copy(modelo, caminho);
        db::Database base = db::Database::open(caminho);
        state.ResumeTiming();
        benchmark::DoNotOptimize(RegraPago::Recalcula(base));
    }
    // A figure printed beside the time for the reader to compare; no code here checks it, and the
    // same holds for the other target counters.
    state.counters["target_ms"] = 2000;
}
// The count is fixed, so the library does not repeat the slow preparation while searching for a
// suitable number of passes.
BENCHMARK(BM_RecalculaVistos100000Documentos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreencheLinhas1000000(benchmark::State &state)
{
    const QString origem = ledgerPasta() + QStringLiteral("FACT02.DBF");
    // The million source rows are written only if the file is not there yet, since making them
    // costs far more than they are worth repeating.
    if (!QFileInfo::exists(origem)) {
        xbase::TableWriter w(origem, {{QStringLiteral("CF"), 'C', 1},      {QStringLiteral("NRMOV"), 'C', 10},
                                      {QStringLiteral("DATA"), 'D'},       {QStringLiteral("CODCF"), 'N', 8},
                                      {QStringLiteral("DESCR"), 'C', 60},  {QStringLiteral("CODSTK"), 'C', 10},
                                      {QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("TOTALLIN"), 'N', 14, 2},
                                      {QStringLiteral("VALIVA"), 'N', 14, 2}});
        // Four consecutive lines share a movement number: i = 0 to 3 give 1, i = 4 gives 2, up to
        // 250,000. Each seventh line, starting with the first, is an NC and the others are FF.
        for (int i = 0; i < kLinhasDocumento; ++i)
            w.addRow({QStringLiteral("F"), QString::number(i / 4 + 1), QDate(2020, 1, 1).addDays(i % 1500), double(i % 900 + 1),
                      QStringLiteral("Betão C25/30 em pilares, lote %1").arg(i % 97), QStringLiteral("OB%1").arg(i % 400 + 1),
                      i % 7 ? QStringLiteral("FF") : QStringLiteral("NC"), 250.0, 57.5});
        w.finish();
    }
    // Opened once, outside the loop, so opening the source is not part of the measured fill.
    const xbase::Table fact02 = xbase::Table::openFile(origem);
    const QString caminho = ledgerPasta() + QStringLiteral("linhas.ccustos");
    qint64 linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass fills a new, empty database, because this measures the first fill and not an
        // update over existing rows. Making the file and its table stays off the clock.
        QFile::remove(caminho);
        db::Database base = db::Database::create(caminho);
        ledgerTabela(base, "ListaFornecimentos");
        state.ResumeTiming();
        // The transaction and its commit are inside the measured time, so the rows per second
        // include the cost of writing them out.
        db::Transaction t(base);
        linhas += ImportacoesIniciais::ImportaLinhas(base, fact02);
        t.commit();
    }
    // The rows add up over all passes, and kIsRate divides that sum by the measured time. Counting
    // only the last pass would understate the rate.
    state.counters["rows_per_s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PreencheLinhas1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The lists' ledger: 3,000 suppliers, that many documents (every fourth one of a Silva), 30,000
// payments, and a folder FF of a PDF file for every third document (at most 30,000).
QString ledgerListas(int documentos = kDocumentos)
{
    // One folder for each document count, kept until the process ends. A count asked for the first
    // time gets a null pointer from operator[], which is the sign that its folder has still to be
    // made.
    static std::map<int, std::unique_ptr<QTemporaryDir>> pastas;
    std::unique_ptr<QTemporaryDir> &pasta = pastas[documentos];
    if (!pasta)
        pasta = std::make_unique<QTemporaryDir>();
    const QString controlo = pasta->path() + QLatin1Char('/');
    const QString caminho = controlo + QStringLiteral("BREVANTIX.CCUSTOS");
    // Only the database is looked for. The PDF folder is written later in the same call, so a
    // change to the files alone needs no check of its own here.
    if (QFileInfo::exists(caminho))
        return controlo;
    db::Database base = db::Database::create(caminho);
    db::Transaction t(base);
    for (const char *nome : {"Fornecedores", "Faturas", "Pagamentos"})
        ledgerTabela(base, nome);
    constexpr int fornecedores = 3000;
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Fornecedores"), {QStringLiteral("fornecedor"), QStringLiteral("nomefornecedor"),
                                                                QStringLiteral("ativo")});
        // Supplier numbers divisible by 4 get the Silva name. The documents below repeat this
        // expression, so a document and its supplier's record carry the same name.
        for (int f = 1; f <= fornecedores; ++f)
            w.insert({f, (f % 4 ? QStringLiteral("Materiais Norte %1") : QStringLiteral("Silva & Filhos %1")).arg(f), true});
    }
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Faturas"),
                        {QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("reffornecedor"), QStringLiteral("fornecedor"),
                         QStringLiteral("nomefornecedor"), QStringLiteral("data"), QStringLiteral("valorsemiva"), QStringLiteral("iva"),
                         QStringLiteral("valortotal"), QStringLiteral("datapagamento"), QStringLiteral("conferida"),
                         QStringLiteral("responsavel"), QStringLiteral("anulada"), QStringLiteral("pago")});
        const QDate dia(2022, 1, 1);
        // The suppliers come round every 3,000 documents, and 3, 4 and 50 all divide 3,000, so the
        // flags follow the supplier: supplier 1 has all its documents both cancelled and paid, and
        // supplier 4 has all of its own as a Silva, paid and not cancelled. Changing the number of
        // suppliers would change this spread.
        for (int i = 0; i < documentos; ++i) {
            const int f = i % fornecedores + 1;
            w.insert({i % 9 ? QStringLiteral("FF") : QStringLiteral("VF"), i + 1, QStringLiteral("FT %1/22").arg(i),
                      f, (f % 4 ? QStringLiteral("Materiais Norte %1") : QStringLiteral("Silva & Filhos %1")).arg(f),
                      dia.addDays(i % 700), 100.0, 23.0, 123.0, dia.addDays(i % 700 + 60), QStringLiteral("False"), QString(),
                      i % 50 == 0, i % 3 == 0});
        }
    }
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Pagamentos"), {QStringLiteral("npagamento"), QStringLiteral("fornecedor"),
                                                              QStringLiteral("valorpagamento"), QStringLiteral("anulada")});
        // Ten payments for each supplier. Since 20 divides 3,000, suppliers 1, 21, 41 and so on
        // have all ten cancelled and the others none.
        for (int p = 0; p < 30000; ++p)
            w.insert({p + 1, p % fornecedores + 1, 246.0, p % 20 == 0});
    }
    t.commit();
    QDir().mkpath(controlo + QStringLiteral("FF"));
    // Numbers 1, 4, 7 and so on, stopping at 89,998 for the large ledger, which makes 30,000
    // files; with 10,000 documents it is 3,334. The files are left empty, as opening one for
    // writing is enough to create its name in the folder, and each closes as f leaves scope.
    for (int n = 1; n <= documentos && n <= 90000; n += 3) {
        QFile f(controlo + QStringLiteral("FF/%1.pdf").arg(n));
        f.open(QIODevice::WriteOnly);
    }
    return controlo;
}

// Takes its own copy, so sorting leaves the caller's samples in the order measured. No samples
// give 0. An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3.
double ledgerMediana(std::vector<double> valores)
{
    if (valores.empty())
        return 0;
    std::sort(valores.begin(), valores.end());
    return valores[valores.size() / 2];
}

void BM_SaldosDe3000Fornecedores(benchmark::State &state)
{
    // The global must point to the ledger before the window loads, since Carrega is given no
    // folder. The first call also generates the files, which is why it stands outside the loop.
    PastaControlo = ledgerListas();
    frmFfornecedores lista;
    // Ticked before the loop, so anything the tick itself sets off stays off the clock.
    lista.Check1->setChecked(true);
    for (auto _ : state)
        lista.Carrega(QString());
    state.counters["rows"] = lista.MSFG->Rows() - 1;
    state.counters["target_ms"] = 500;
}
BENCHMARK(BM_SaldosDe3000Fornecedores)->Unit(benchmark::kMillisecond)->Iterations(3);

// The documents list opened at 100,000 documents and, between those loads and off their clock,
// at 10,000, each in ms per 1,000 documents (the median of the loads): the larger may take at
// most 1.25 times as long a document (target_x), measured side by side as the machine stands.
// 100,000 in 1 s (target_ms): a list the user opens and waits for, at the client invoices' rate.
void BM_Documentos100000(benchmark::State &state)
{
    // Both ledgers are made before the first pass, so neither generation can slip into a sample.
    const QString grande = ledgerListas(kDocumentos), pequena = ledgerListas(10000);
    // A window for each size, so each load replaces rows of its own size and not those of the
    // other ledger.
    frmFFornecimentos lista, lista10000;
    std::vector<double> ms, ms10000;
    // Times a single load with its own clock. The library keeps a total over the passes, whereas
    // the median needs each load's time by itself, and the small loads run while the library's
    // clock is paused.
    const auto mede = [](frmFFornecimentos &janela, std::vector<double> &tempos) {
        QElapsedTimer relogio;
        relogio.start();
        janela.Carrega(QString());
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    };
    for (auto _ : state) {
        state.PauseTiming();
        // The folder is switched before each load because both windows read the same global.
        // Alternating the sizes lets a slow spell of the machine touch both series instead of one.
        PastaControlo = pequena;
        mede(lista10000, ms10000);
        PastaControlo = grande;
        state.ResumeTiming();
        mede(lista, ms);
    }
    // Both medians are brought to ms per 1,000 documents so that they can be compared. For
    // example, 900 ms for 100,000 gives 9, 80 ms for 10,000 gives 8, and the ratio is 1.125, under
    // the 1.25 allowed.
    const double porMil = ledgerMediana(ms) * 1000 / kDocumentos;
    const double porMilA10000 = ledgerMediana(ms10000) * 1000 / 10000;
    state.counters["rows"] = lista.MSFG->Rows() - 1;
    state.counters["ms_per_1000"] = porMil;
    state.counters["ms_per_1000_at_10000"] = porMilA10000;
    // The check avoids a division by zero, which would print an infinity; 0 then means that no
    // ratio could be taken.
    state.counters["over_10000_x"] = porMilA10000 > 0 ? porMil / porMilA10000 : 0;
    state.counters["target_x"] = 1.25;
    state.counters["target_ms"] = 1000;
}
// An odd count, so the median is a load that was really measured, the fifth of nine once sorted.
BENCHMARK(BM_Documentos100000)->Unit(benchmark::kMillisecond)->Iterations(9);

// One key typed in the filter box of the loaded list: "SILVA" narrows it to a quarter.
void BM_Documentos100000Filtro(benchmark::State &state)
{
    PastaControlo = ledgerListas();
    frmFFornecimentos lista;
    // The load is done before the loop, so only the narrowing is timed. The names are stored as
    // "Silva", in mixed case, so the key in capitals finds them only if the comparison ignores
    // case.
    lista.Carrega(QString());
    for (auto _ : state)
        lista.Filtra(QStringLiteral("SILVA"));
    state.counters["rows"] = lista.MSFG->Rows() - 1;
    state.counters["target_ms"] = 100;
}
BENCHMARK(BM_Documentos100000Filtro)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Ver PDF": the same load marked against one listing of a folder of 30,000 files.
void BM_Documentos100000VerPdf30000(benchmark::State &state)
{
    PastaControlo = ledgerListas();
    frmFFornecimentos lista;
    // This turns the marking on, and it is the only difference from a plain load of the same
    // ledger. It is set before the loop to keep the tick's own effects out of the time.
    lista.Check1->setChecked(true);
    for (auto _ : state)
        lista.Carrega(QString());
    state.counters["rows"] = lista.MSFG->Rows() - 1;
}
BENCHMARK(BM_Documentos100000VerPdf30000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One supplier with 5,000 documents (a credit in ten), 3,000 payments of which 10,000 lines settle
// them, one in three part of a document; one payment in twenty cancelled.
QString ledgerFornecedor()
{
    // Unlike the list ledgers, this returns the database file and not its folder, because the
    // benchmarks that use it open the database themselves and pass it on.
    static QTemporaryDir pasta;
    const QString caminho = pasta.path() + QStringLiteral("/BREVANTIX.CCUSTOS");
    if (QFileInfo::exists(caminho))
        return caminho;
    db::Database base = db::Database::create(caminho);
    db::Transaction t(base);
    for (const char *nome : {"Fornecedores", "Faturas", "Pagamentos", "ListaPagamentos"})
        ledgerTabela(base, nome);
    const QDate dia(2022, 1, 1);
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Faturas"),
                        {QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("fornecedor"), QStringLiteral("data"),
                         QStringLiteral("valortotal"), QStringLiteral("anulada"), QStringLiteral("pago")});
        // Five documents a day over 1,000 days. Those with i % 10 equal to 0 are credits of -30,
        // the others invoices of 300.
        for (int i = 0; i < 5000; ++i)
            w.insert({i % 10 ? QStringLiteral("FF") : QStringLiteral("CF"), i + 1, 1, dia.addDays(i / 5),
                      i % 10 ? 300.0 : -30.0, false, false});
    }
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Pagamentos"), {QStringLiteral("npagamento"), QStringLiteral("fornecedor"),
                                                              QStringLiteral("datapagamento"), QStringLiteral("valorpagamento"),
                                                              QStringLiteral("anulada")});
        // Three payments a day, starting the day after the first documents, so the payments run
        // alongside the documents through the account.
        for (int p = 0; p < 3000; ++p)
            w.insert({p + 1, 1, dia.addDays(p / 3 + 1), 300.0, p % 20 == 0});
    }
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("ListaPagamentos"),
                        {QStringLiteral("npagamento"), QStringLiteral("fornecedor"), QStringLiteral("tipodocumento"),
                         QStringLiteral("ndocumento"), QStringLiteral("datadocumento"), QStringLiteral("valorpagamento")});
        for (int l = 0; l < 10000; ++l) {
            const int d = l / 2;
            w.insert({l % 3000 + 1, 1, d % 10 ? QStringLiteral("FF") : QStringLiteral("CF"), d + 1, dia.addDays(d / 5),
                      d % 10 ? 100.0 : -10.0});
        }
    }
    t.commit();
    return caminho;
}

void BM_DocumentosEmAberto5000(benchmark::State &state)
{
    // Opened once for all passes, so the time covers the reading of the open documents and not the
    // opening of the file.
    db::Database base = db::Database::open(ledgerFornecedor());
    std::size_t n = 0;
    for (auto _ : state)
        n = EmissaoPagamentos::DocumentosEmAberto(base, 1).size();
    state.counters["rows"] = double(n);
    state.counters["target_ms"] = 200;
}
BENCHMARK(BM_DocumentosEmAberto5000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ContaCorrente5000Documentos3000Pagamentos(benchmark::State &state)
{
    db::Database base = db::Database::open(ledgerFornecedor());
    std::size_t n = 0;
    for (auto _ : state)
        n = ContaCorrente::Le(base, 1).movimentos.size();
    state.counters["rows"] = double(n);
    state.counters["target_ms"] = 200;
}
BENCHMARK(BM_ContaCorrente5000Documentos3000Pagamentos)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImprimeContaCorrente8000(benchmark::State &state)
{
    db::Database base = db::Database::open(ledgerFornecedor());
    // The account is read once beforehand, so the loop times the printing alone.
    const ContaCorrente::Conta conta = ContaCorrente::Le(base, 1);
    static QTemporaryDir pasta;
    // The path and the visible flag are both set so that the printout has a logo to load; without
    // them the image count would say nothing. They are globals and keep these values after the
    // benchmark.
    CaminhoLogotipo = pasta.path() + QStringLiteral("/logo.png");
    QImage(120, 60, QImage::Format_RGB32).save(CaminhoLogotipo);
    LogotipoVisivel = true;
    ImprimirContaCorrente::Conta c;
    c.titular = QStringLiteral("Materiais Norte");
    c.totaldebito = conta.totaldebito;
    c.totalcredito = conta.totalcredito;
    // The printout has a row type of its own, with the date already as text, so the conversion is
    // done here, off the clock.
    for (const ContaCorrente::Movimento &m : conta.movimentos)
        c.linhas.push_back({m.tipo, m.referencia, m.data.toString(QStringLiteral("dd-MM-yyyy")), m.debito, m.credito, m.saldo});
    SuperficieContada s;
    for (auto _ : state) {
        // Set back to zero on each pass, so image_loads is the count of one printing and can be
        // compared with the single load wanted, instead of adding up over the three passes.
        s.imagens = 0;
        ImprimirContaCorrente::Imprimir(nullptr, s, c);
    }
    state.counters["rows"] = double(c.linhas.size());
    state.counters["pages"] = double(s.Page());
    state.counters["image_loads"] = double(s.imagens);
    state.counters["target_ms"] = 500;
}
BENCHMARK(BM_ImprimeContaCorrente8000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The outside program's company folder: climov1 of 500,000 movements of 2,000 clients (client 1
// with 5,000 movements, 1,000 of them receipts), stkcc1 of 10^6 stock movements and rec02 of
// 200,000 receipt lines.
QString ledgerEmpresa()
{
    static QTemporaryDir pasta;
    const QString empresa = pasta.path();
    // The first of the three files stands for the whole folder, since all three are written in the
    // same call.
    if (QFileInfo::exists(empresa + QStringLiteral("/CLIMOV1.DBF")))
        return empresa;
    const QDate dia(2024, 1, 1);
    {
        xbase::TableWriter w(empresa + QStringLiteral("/CLIMOV1.DBF"),
                             {{QStringLiteral("CODIGO"), 'N', 10}, {QStringLiteral("NOME"), 'C', 40}, {QStringLiteral("TPDOC"), 'C', 2},
                              {QStringLiteral("VALOR"), 'N', 14, 2}, {QStringLiteral("DATA"), 'D'}, {QStringLiteral("DESCRICAO"), 'C', 40},
                              {QStringLiteral("TPNRMOV"), 'N', 10}});
        for (int i = 0; i < 500000; ++i) {
            // The first 5,000 movements belong to client 1, and the rest go round clients 2 to
            // 2,000.
            const int cliente = i < 5000 ? 1 : 2 + i % 1999;
            // The receipt test comes first and wins where both apply: i = 44 is an RC although 11
            // divides it. Receipts therefore have the movement numbers 5, 10, 15 and so on, which
            // the receipt lines below rely on.
            const char *tipo = i % 5 == 4 ? "RC" : (i % 11 == 0 ? "NC" : "FT");
            w.addRow({double(cliente), QStringLiteral("Cliente %1").arg(cliente), QString::fromLatin1(tipo), 100.0 + i % 37,
                      dia.addDays(i % 365), QStringLiteral("Doc %1").arg(i), double(i + 1)});
        }
        w.finish();
    }
    {
        xbase::TableWriter w(empresa + QStringLiteral("/STKCC1.DBF"),
                             {{QStringLiteral("CODIGO"), 'C', 20}, {QStringLiteral("NR"), 'N', 10}, {QStringLiteral("DOC"), 'C', 2},
                              {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("CODCF"), 'N', 10}, {QStringLiteral("DATA"), 'D'}});
        for (int i = 0; i < 1000000; ++i) {
            // Numbers 1 to 500,000 twice over, so each movement has two stock rows. Client and
            // date use nr - 1, the index i of that movement above: i = 500,002 gives nr = 3, site
            // OB3, client 1 and the third day.
            const int nr = i % 500000 + 1;
            // The client and date of the movement of that number.
            w.addRow({QStringLiteral("OB%1").arg(nr % 7), double(nr), nr % 11 == 1 ? QStringLiteral("NC") : QStringLiteral("FT"),
                      QStringLiteral("C"), double(nr - 1 < 5000 ? 1 : 2 + (nr - 1) % 1999), dia.addDays((nr - 1) % 365)});
        }
        w.finish();
    }
    {
        xbase::TableWriter w(empresa + QStringLiteral("/REC02.DBF"),
                             {{QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'N', 10}, {QStringLiteral("DOCNR"), 'N', 10},
                              {QStringLiteral("DOCTP"), 'C', 3}, {QStringLiteral("DOCVALOR"), 'N', 12, 2},
                              {QStringLiteral("DOCCRED"), 'N', 12, 2}, {QStringLiteral("CODCF"), 'C', 10}, {QStringLiteral("DOCDATA"), 'D'}});
        for (int i = 0; i < 200000; ++i) {
            // Rows 0 and 1 give receipt 5, rows 2 and 3 receipt 10, and the last two receipt
            // 500,000, matching the RC movements.
            const int recibo = (i / 2) * 5 + 5; // the receipts' numbers, two documents each
            // The two numbers just before the receipt: receipt 5 settles documents 4 and 3. Both
            // fall short of the next receipt down, so a receipt never settles another one. The
            // client is written as text because CODCF is a character column here, while in STKCC1
            // it is numeric.
            const int documento = recibo - 1 - i % 2;
            w.addRow({QStringLiteral("RC"), double(recibo), double(documento), QStringLiteral("FT"), 100.0, 50.0,
                      QString::number(recibo - 1 < 5000 ? 1 : 2 + (recibo - 1) % 1999), dia.addDays((documento - 1) % 365)});
        }
        w.finish();
    }
    return empresa;
}

void BM_ClientesExternos500000(benchmark::State &state)
{
    // The window takes the company folder from this global, so it is set before the first load.
    PastaDadosEmpresa = ledgerEmpresa();
    frmFclientes lista;
    for (auto _ : state)
        lista.Carrega(QString());
    state.counters["rows"] = lista.MSFG->Rows() - 1;
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_ClientesExternos500000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ContaClienteNaObra(benchmark::State &state)
{
    const QString empresa = ledgerEmpresa();
    std::size_t n = 0;
    // The site is one of the seven given by nr % 7. Of client 1's 5,000 movement numbers, 714 have
    // stock rows on OB3, the first being 3, 10 and 17.
    for (auto _ : state)
        n = ClientesExternos::ContaCliente(empresa, 1, QStringLiteral("OB3")).movimentos.size();
    state.counters["rows"] = double(n);
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BM_ContaClienteNaObra)->Unit(benchmark::kMillisecond)->Iterations(3);

// 50,000 client invoices, every fourth of a Silva, and the journal's 5,000 documents of 5 lines.
QString ledgerClientes()
{
    // Holds the data of both the client invoices and the journal, so whichever of those benchmarks
    // runs first makes it for the others.
    static QTemporaryDir pasta;
    const QString controlo = pasta.path() + QLatin1Char('/');
    const QString caminho = controlo + QStringLiteral("BREVANTIX.CCUSTOS");
    if (QFileInfo::exists(caminho))
        return controlo;
    db::Database base = db::Database::create(caminho);
    db::Transaction t(base);
    for (const char *nome : {"FaturasClientes", "Faturas", "ListaFornecimentos"})
        ledgerTabela(base, nome);
    const QDate dia(2026, 1, 1);
    {
        db::RowWriter w(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("FaturasClientes"),
                        {QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("refcliente"), QStringLiteral("cliente"),
                         QStringLiteral("nomecliente"), QStringLiteral("data"), QStringLiteral("valorsemiva"), QStringLiteral("iva"),
                         QStringLiteral("valortotal"), QStringLiteral("datapagamento"), QStringLiteral("anulada"), QStringLiteral("pago")});
        // As 4 divides 700, i % 4 and i % 700 agree on the name, and each client number keeps one
        // name throughout. A client count not divisible by 4 would give the same client two names.
        for (int i = 0; i < 50000; ++i)
            w.insert({QStringLiteral("FT"), i + 1, QStringLiteral("C%1").arg(i % 700), i % 700,
                      (i % 4 ? QStringLiteral("Câmara Municipal %1") : QStringLiteral("Silva Construções %1")).arg(i % 700),
                      dia.addDays(i % 365), 100.0, 23.0, 123.0, dia.addDays(i % 365 + 30), i % 50 == 0, i % 3 == 0});
    }
    {
        db::RowWriter d(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("Faturas"),
                        {QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("fornecedor"), QStringLiteral("nomefornecedor"),
                         QStringLiteral("reffornecedor"), QStringLiteral("data"), QStringLiteral("datapagamento"), QStringLiteral("anulada")});
        // Both writers are open together, on different tables, so each document is written with
        // its five lines in one turn of the loop. A line refers to its document by the number i +
        // 1 and the supplier i % 300, which must stay the same in both inserts.
        db::RowWriter l(base, db::Replacement::creator("a benchmark's data"), QStringLiteral("ListaFornecimentos"),
                        {QStringLiteral("nfornecimento"), QStringLiteral("fornecedor"), QStringLiteral("obra"),
                         QStringLiteral("valorsemiva"), QStringLiteral("valoriva")});
        for (int i = 0; i < 5000; ++i) {
            d.insert({QStringLiteral("FF"), i + 1, i % 300, QStringLiteral("Fornecedor %1").arg(i % 300), QStringLiteral("FT %1").arg(i),
                      dia.addDays(i % 365), dia.addDays(i % 365 + 60), i % 40 == 0});
            // One line for each of the sites OB0 to OB4, with values 100 to 104. The third has no
            // VAT, so a document adds up to 510 before VAT and 92 of VAT.
            for (int k = 0; k < 5; ++k)
                l.insert({i + 1, i % 300, QStringLiteral("OB%1").arg(k), 100.0 + k, k == 2 ? 0.0 : 23.0});
        }
    }
    t.commit();
    return controlo;
}

// The window opened afresh each time: its reading and its grid, not the closing of the last one.
void BM_FaturasClientes50000(benchmark::State &state)
{
    PastaControlo = ledgerClientes();
    int linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto lista = std::make_unique<frmFFaturasClientes>();
        state.ResumeTiming();
        lista->Carrega(QString());
        state.PauseTiming();
        // Read while the window still exists and the clock is stopped; after the reset there would
        // be no grid to count.
        linhas = lista->MSFG->Rows() - 1;
        lista.reset();
        // Each pause needs its resume before the pass ends, as the library expects a running clock
        // when the next pass begins.
        state.ResumeTiming();
    }
    state.counters["rows"] = linhas;
    state.counters["target_ms"] = 500;
}
BENCHMARK(BM_FaturasClientes50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FaturasClientes50000Filtro(benchmark::State &state)
{
    PastaControlo = ledgerClientes();
    frmFFaturasClientes lista;
    // Loaded once off the clock; 12,500 of the 50,000 invoices carry the Silva name that the key
    // looks for.
    lista.Carrega(QString());
    for (auto _ : state)
        lista.Filtra(QStringLiteral("SILVA"));
    state.counters["rows"] = lista.MSFG->Rows() - 1;
    state.counters["target_ms"] = 50;
}
BENCHMARK(BM_FaturasClientes50000Filtro)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Lancamentos5000x5(benchmark::State &state)
{
    PastaControlo = ledgerClientes();
    // The program's clock is fixed inside the year the documents are dated in, before the window
    // is built, so the journal's load does not depend on the day the benchmark is run.
    Relogio::DefineAgora(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    frmFLancamentos lista;
    for (auto _ : state)
        lista.Carrega(QString());
    // The fixed time is shared by the whole process, so it is cleared here before anything else
    // reads it.
    Relogio::DefineAgora({});
    state.counters["rows"] = lista.MSFG->Rows() - 1;
    state.counters["target_ms"] = 500;
}
BENCHMARK(BM_Lancamentos5000x5)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which chooses its platform while being built. Offscreen
    // lets the windows run on a machine with no display, and a value already set by the user is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows need a live application object, so it is made before any benchmark runs and
    // lasts until main returns. It also takes Qt's own options out of argv before the benchmark
    // library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
