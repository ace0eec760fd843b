// The firm's monthly indicators from the outside program: 500,000 postings and 500,000 document
// lines of 300 works over 20 years, with the cost-control tables of those years and a backlog of
// awarded works. The postings' read, the months' computation and the end-of-load write are timed
// apart; target: under 1.4 s end to end on a local disk, on one core.

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "indicators/data/IndicadoresMensaisObras.h"
#include "platform/db/Database.h"
#include "platform/xbase/TableWriter.h"
#include "tenders/data/ObrasAdjudicadas.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

namespace WMI = IndicadoresMensaisObras;

// Builds a firm's folder on disk once and times the monthly indicators over it in three stages:
// reading the credits, computing the months and writing the results. The folder holds the
// cost-control base, the awarded works' file and two DBF tables standing for the outside program.
// The rows are derived from loop counters, so every run sees the same data. Each stage feeds the
// next: the credits go into the computation by pointer, and the computation fills the writes that
// the last stage stores.
constexpr int globaisObras = 300;
constexpr int globaisPostings = 500000;
constexpr int globaisAnos = 20;
constexpr int globaisPrimeiroAno = 2006;
// Comes out as 15 December 2025, in the last of the twenty years.
const QDate globaisHoje(globaisPrimeiroAno + globaisAnos - 1, 12, 15);

// Wraps round the 300 works: 0 gives OB1, 299 gives OB300 and 300 gives OB1 again.
QString globaisObra(int i)
{
    return QStringLiteral("OB%1").arg(i % globaisObras + 1);
}

// Spreads n rows evenly over 7,300 days from 1 January 2006. The product is taken in 64 bits
// because 499,999 x 7,300 is about 3.6 thousand million, beyond an int. That last posting lands on
// day 7,299, which is 26 December 2025.
QDateTime globaisDia(int i, int n)
{
    return QDateTime(QDate(globaisPrimeiroAno, 1, 1).addDays(qint64(i) * 365 * globaisAnos / n), QTime(0, 0));
}

const QString &globaisPasta()
{
    // Declared before the path, so the folder exists when the lambda fills it. As a static it
    // stays on disk until the program exits.
    static QTemporaryDir raiz;
    static const QString pasta = [] {
        const QString p = raiz.path() + QStringLiteral("/");
        BaseControlo::CriaBaseControlo(p + QStringLiteral("BREVANTIX.CCUSTOS"), [](db::Database &base) {
            const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QStringLiteral("Faturas"));
            // The invoices' table is created here from its schema entry, ahead of the inserts
            // further down that need it.
            base.createTable({l.tabela, l.campos, l.indices});
            for (int o = 0; o < globaisObras; ++o) {
                // Start dates are about 24 days apart, so the works begin all through the twenty
                // years: work 0 on 1 January 2006, work 1 on the 25th.
                const QDate inicio = QDate(globaisPrimeiroAno, 1, 1).addDays(qint64(o) * 365 * globaisAnos / globaisObras);
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, CustosIndiretos, datainicio, Estado, prazo, prazoprorrogacao, "
                                            "valoradjudicacao, valortrabalhosamais, ref) VALUES (?, '7,5', ?, ?, 400, 30, 900000, 0, ?)"),
                             {globaisObra(o), inicio, o % 5 == 0, qint64(10000 + o)});
                // One row a quarter: 80 for each work, 24,000 in all.
                for (int m = 0; m < 12 * globaisAnos; m += 3)
                    base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ObrasMensal (obra, data, custosmo, custoseq, valorauto, naoconfseguranca, "
                                                "classseguranca) VALUES (?, ?, 1000, 150, 5000, '0', 3)"),
                                 {globaisObra(o), QDate(globaisPrimeiroAno, 1, 1).addMonths(m)});
            }
            for (int i = 0; i < 60000; ++i)
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Faturas (nfatura, fornecedor, data, valorsemiva, anulada) VALUES (?, 1, ?, 250, 0)"),
                             {qint64(i + 1), globaisDia(i, 60000)});
            for (int i = 0; i < 5000; ++i) {
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO adiantamentos (obra, data, valor, anulada) VALUES (?, ?, 500, 0)"),
                             {globaisObra(i), globaisDia(i, 5000)});
                base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO correcaoclientes (obra, data, valor, descricao) VALUES (?, ?, 20, 'Acerto')"),
                             {globaisObra(i), globaisDia(i, 5000)});
            }
        });
        ObrasAdjudicadas::CriaFicheiro(ObrasAdjudicadas::CaminhoFicheiro(p));
        {
            // The block closes this database before the benchmark opens the same file. The store
            // and the transaction both refer to adj, so they are declared after it and destroyed
            // before it.
            db::Database adj = ObrasAdjudicadas::Abre(p);
            ObrasAdjudicadas store(adj);
            db::Transaction t(adj);
            // Every tenth work is entered once a year, 600 rows in all. The number that opens the
            // text, 10000 + o, is the ref the same work has in Obras.
            for (int m = 0; m < 12 * globaisAnos; m += 12)
                for (int o = 0; o < globaisObras; o += 10)
                    store.Acrescenta(QDate(globaisPrimeiroAno, 1, 1).addMonths(m), QStringLiteral("%1 Obra").arg(10000 + o), 100000);
            t.commit();
        }
        const QString empresa = p + QStringLiteral("empresa");
        QDir().mkpath(empresa);
        xbase::TableWriter stk(QDir(empresa).filePath(QStringLiteral("STKCC1.DBF")),
                               {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("CODIGO"), 'C', 10}, {QStringLiteral("CODCF"), 'N', 8},
                                {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("DOC"), 'C', 2}, {QStringLiteral("NR"), 'N', 8},
                                {QStringLiteral("OP"), 'C', 1}, {QStringLiteral("VUNIT"), 'N', 12, 2}, {QStringLiteral("VALOR"), 'N', 12, 2},
                                {QStringLiteral("VIVA"), 'N', 12, 2}});
        xbase::TableWriter linhas(QDir(empresa).filePath(QStringLiteral("FACT02.DBF")),
                                  {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("NRMOV"), 'N', 8}, {QStringLiteral("DESCR"), 'C', 40},
                                   {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTALLIN"), 'N', 12, 2}});
        for (int i = 0; i < globaisPostings; ++i) {
            // The same ID goes into both tables, and NR equals NRMOV, so each posting has exactly
            // one document line.
            const QString id = QString::number(i + 1);
            // The remainders mix the kinds of posting: one in four is F and the others C, one in
            // seven is E and the others S. Posting 28, for example, is F and E on OB29 with a
            // value of 2.
            stk.addRow({id, globaisObra(i), double(i % 300), i % 4 ? QStringLiteral("C") : QStringLiteral("F"), QStringLiteral("FT"),
                        double(i + 1), i % 7 ? QStringLiteral("S") : QStringLiteral("E"), 10.0, double(1 + i % 9), 0.0});
            linhas.addRow({id, double(i + 1), QStringLiteral("Trabalhos"), globaisDia(i, globaisPostings), 100.0});
        }
        stk.finish();
        linhas.finish();
        return p;
    }();
    return pasta;
}

void BM_IndicadoresGlobaisExterna(benchmark::State &state)
{
    // The first call builds the whole folder, so it stays outside the timed loop.
    const QString pasta = globaisPasta();
    const QString empresa = pasta + QStringLiteral("empresa");
    double leitura = 0, calculo = 0, escrita = 0;
    std::size_t meses = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Opening the base counts as part of the read.
        db::Database base = BaseControlo::Abre(pasta);
        // Read as the indicators read them: what the sums need, no texts.
        const auto creditos = CreditosObra::Creditos::Le(base, LancamentosLedgora::ClientesLedgora(empresa), QString(),
                                                         CreditosObra::Opcoes{.semTextos = true});
        leitura = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        db::Database adj = ObrasAdjudicadas::Abre(pasta);
        // The sources hold the addresses of adj and creditos, so both must stay alive until
        // CalculaExterna returns.
        WMI::FontesExternas fontes;
        fontes.pastaEmpresa = empresa;
        fontes.pastaControlo = pasta;
        fontes.adjudicadas = &adj;
        fontes.creditos = &creditos;
        WMI::Pedido pedido;
        pedido.hoje = globaisHoje;
        // Filled through the pointer by the computation and stored by GravaExterna below, which
        // keeps the cost of writing out of the compute figure.
        WMI::Escritas escritas;
        const WMI::Resultado r = WMI::CalculaExterna(base, fontes, pedido, &escritas);
        calculo = double(t.nsecsElapsed()) / 1e6;
        meses = r.meses.size();
        t.restart();
        // Every pass works on the same folder, so the second starts with whatever the first one
        // stored there.
        WMI::GravaExterna(base, ObrasAdjudicadas::CaminhoFicheiro(pasta), escritas);
        escrita = double(t.nsecsElapsed()) / 1e6;
    }
    // The counters and the printed line hold the last pass, while the benchmark's own time covers
    // both.
    state.counters["read_ms"] = leitura;
    state.counters["compute_ms"] = calculo;
    state.counters["write_ms"] = escrita;
    state.counters["months"] = double(meses);
    // Shown beside the results for comparison; nothing here fails when the target is missed.
    state.counters["target_ms"] = 1400;
    std::printf("read %.0f ms, compute %.0f ms, write %.0f ms, end to end %.0f ms (target 1400 ms), %zu months\n", leitura, calculo,
                escrita, leitura + calculo + escrita, meses);
}

} // namespace

// Two passes are fixed, so the library does not search for an iteration count of its own over so
// long a run.
BENCHMARK(BM_IndicadoresGlobaisExterna)->Unit(benchmark::kMillisecond)->Iterations(2);
