// The cost sheet of a work of 2,000 client and 2,000 supplier document lines in a firm of 50,000 client
// documents and 20,000 supplier documents, whose numbers restart per type, in a file made as an
// older one stands and brought up to date by the upkeep. Timed computing the sheet with all its
// documents and with only those awaiting their check. Target: under 200 ms each.

#include "BenchControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/FolhaCustos.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr double kAlvoClientesMs = 200.0;
constexpr int kDocumentosClientes = 50000;
constexpr int kDocumentosFornecedores = 20000;

const char *const clientesTipos[] = {"FT", "NC", "VC"};
const char *const fornecedoresTipos[] = {"FF", "VF"};

QString clientesPrepara()
{
    static QString pasta;
    if (!pasta.isEmpty())
        return pasta;
    pasta = BenchControlo::Pasta(QStringLiteral("folha-clientes"));
    const QString caminho = pasta + QStringLiteral("BREVANTIX.CCUSTOS");
    QFile::remove(caminho);
    BaseControlo::CriaBaseControlo(caminho);
    db::Database base = db::Database::open(caminho);
    // The document tables as the first import made them, before the upkeep's indexes.
    for (const char *t : {"Fornecedores", "Faturas", "ListaFornecimentos", "FaturasClientes", "ListaFornecimentosClientes"}) {
        const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(QString::fromLatin1(t));
        base.createTable({l.tabela, l.campos, l.indices});
    }
    {
        db::Transaction t(base);
        base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Obras (obra, NomeObra, CustosIndiretos) VALUES ('OB1', 'Escola', '8')"));
        // Each type numbers its documents from 1, for 500 clients: every number is shared.
        for (int d = 0; d < kDocumentosClientes; ++d) {
            const qint64 numero = d / 3 + 1, cliente = d % 500 + 1;
            const QString tipo = QString::fromLatin1(clientesTipos[d % 3]);
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO FaturasClientes (nfatura, tipo, cliente, nomecliente, data, anulada) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {numero, tipo, cliente, QStringLiteral("Cliente %1").arg(cliente), QDate(2020, 1, 1).addDays(d % 1500), d % 89 == 0});
            // The work's documents carry one line in twenty-five, the others lie at other works.
            const bool daObra = d % 25 == 0;
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentosClientes (nfornecimento, cliente, obra, tipodocumento, valorsemiva) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {numero, cliente, daObra ? QStringLiteral("OB1") : QStringLiteral("OB%1").arg(2 + d % 40), tipo, 1000.0 + d % 7});
        }
        for (int d = 0; d < kDocumentosFornecedores; ++d) {
            const qint64 numero = d / 2 + 1, fornecedor = d % 300 + 1;
            const QString tipo = QString::fromLatin1(fornecedoresTipos[d % 2]);
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Faturas (nfatura, tipo, fornecedor, nomefornecedor, data, conferida, anulada) "
                                        "VALUES (?, ?, ?, 'Nome', ?, ?, ?)"),
                         {numero, tipo, fornecedor, QDate(2020, 1, 1).addDays(d % 1500),
                          d % 3 == 0 ? QString() : QStringLiteral("10/03/2020"), d % 97 == 0});
            const bool daObra = d % 10 == 0;
            base.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO ListaFornecimentos (nfornecimento, fornecedor, obra, tipodocumento, valorsemiva) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {numero, fornecedor, daObra ? QStringLiteral("OB1") : QStringLiteral("OB%1").arg(2 + d % 40), tipo, 500.0});
        }
        t.commit();
    }
    // What every opening of the works register does to an older file.
    BaseControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::DocumentosClientes);
    BaseControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::ComercialCampos);
    const qint64 clientes = base.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaFornecimentosClientes WHERE obra = 'OB1'")).toLong();
    const qint64 fornecedores = base.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaFornecimentos WHERE obra = 'OB1'")).toLong();
    const QString empresa = pasta + QStringLiteral("empresa");
    QDir().mkpath(empresa);
    QFile stk(QDir(empresa).filePath(QStringLiteral("STK01.DBF")));
    stk.open(QIODevice::WriteOnly);
    std::printf("Target: the cost sheet of a work of %lld client and %lld supplier document lines in a firm of %d client and "
                "%d supplier documents in under %.0f ms.\n",
                clientes, fornecedores, kDocumentosClientes, kDocumentosFornecedores, kAlvoClientesMs);
    return pasta;
}

void BM_FolhaCustosDocumentos(benchmark::State &state)
{
    const QString pasta = clientesPrepara();
    FolhaCustos::Pedido p;
    p.obra = QStringLiteral("OB1");
    p.pastaControlo = pasta;
    p.pastaEmpresa = pasta + QStringLiteral("empresa");
    p.apenasPorConferir = state.range(0) != 0;
    double creditos = 0;
    for (auto _ : state) {
        const FolhaCustos::Folha f = FolhaCustos::Calcula(p);
        creditos = f.totalClientes;
        benchmark::DoNotOptimize(f.totalFornecedores);
    }
    state.SetLabel(p.apenasPorConferir ? "documents awaiting check" : "every document");
    state.counters["credits"] = creditos;
    state.counters["target_ms"] = kAlvoClientesMs;
}
BENCHMARK(BM_FolhaCustosDocumentos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
