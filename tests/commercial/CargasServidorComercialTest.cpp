/*
 * Checks that commercial data read from a database server matches the same data read from a file,
 * and that the check for filled tables costs few round trips. The first test loads identical
 * documents into both kinds of database and compares the open documents as text. The second
 * measures the difference in a running count of server exchanges around each call. Each test uses
 * a schema name of its own, so their tables do not mix.
 */
#include "commercial/data/EmissaoPagamentos.h"
#include "commercial/data/ImportacoesIniciais.h"

#include "costcontrol/FixtureControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "support/ServidorBaseDados.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A supplier's documents over two days: one open, one half paid, one paid whole, one cancelled, and
// another supplier's.
void cargasComercialRazao(db::Database &base)
{
    // Tables and rows are created in one transaction, and the same function serves file and
    // server, so any difference in the results comes from reading.
    db::Transaction t(base);
    for (const char *nome : {"Fornecedores", "Faturas", "Pagamentos", "ListaPagamentos"})
        base.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(nome)));
    const QDate dia(2024, 3, 5);
    // Listed out of date order, so the order of the result must come from the query. Number 1
    // exists for suppliers 5 and 6, so a number alone does not identify a document.
    const struct
    {
        int numero;
        int fornecedor;
        QDate data;
        double total;
        bool anulada;
    } documentos[] = {{3, 5, dia.addDays(1), 100.0, false}, {1, 5, dia, 200.0, false}, {2, 5, dia, 300.0, false},
                      {4, 5, dia, 400.0, true},           {1, 6, dia, 500.0, false}};
    // Every document is stored with pago false, so the one paid whole has to be recognised from
    // its payments.
    for (const auto &d : documentos)
        insere(base, QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", d.numero}, {"fornecedor", d.fornecedor}, {"data", d.data},
                                               {"valortotal", d.total}, {"anulada", d.anulada}, {"pago", false}});
    // Payment 1 covers 100 of the 200 of document 1; payment 2 covers all 300 of document 2.
    for (const auto &[numero, documento, valor] : {std::tuple{1, 1, 100.0}, std::tuple{2, 2, 300.0}}) {
        insere(base, QStringLiteral("Pagamentos"), {{"npagamento", numero}, {"fornecedor", 5}, {"anulada", false}});
        insere(base, QStringLiteral("ListaPagamentos"), {{"npagamento", numero}, {"fornecedor", 5}, {"tipodocumento", "FF"},
                                                       {"ndocumento", documento}, {"datadocumento", dia}, {"valorpagamento", valor}});
    }
    t.commit();
}

// Flattens each document to "number date total paid id", so one comparison covers the order and
// all five values.
std::vector<std::string> cargasComercialAbertos(db::Database &base)
{
    std::vector<std::string> abertos;
    for (const EmissaoPagamentos::Documento &d : EmissaoPagamentos::DocumentosEmAberto(base, 5))
        abertos.push_back(QStringLiteral("%1 %2 %3 %4 %5").arg(d.nfatura).arg(d.data.toString(Qt::ISODate)).arg(d.total).arg(d.liquidado).arg(d.id).toStdString());
    return abertos;
}

} // namespace

// The payment window's open documents, by date, read from a firm database on the server as from
// its file.
TEST(CargasServidorComercial, ThePaymentWindowsOpenDocumentsOnTheServerAreTheFiles)
{
    BVX_PRECISA_SERVIDOR();
    QTemporaryDir pasta;
    // Declared after pasta, so the database is closed before the temporary folder is removed.
    db::Database ficheiro = db::Database::create(pasta.filePath(QStringLiteral("BREVANTIX.CCUSTOS")));
    cargasComercialRazao(ficheiro);
    db::Database servidor = db::Database::openServer(servidorteste::esquemaProprio(QStringLiteral("cargas_comercial")));
    cargasComercialRazao(servidor);
    // Amounts come back in hundredths: 200.0 reads as 20000. The ids follow insertion, so document
    // 3, inserted first, has id 1 yet comes second by date.
    const std::vector<std::string> esperados = {"1 2024-03-05 20000 10000 2", "3 2024-03-06 10000 0 1"};
    EXPECT_EQ(cargasComercialAbertos(ficheiro), esperados);
    EXPECT_EQ(cargasComercialAbertos(servidor), esperados);
}

// A commercial window asks as it opens whether each of the tables it fills was filled: on a server
// one round trip for all of them, and one more for the recorded fills when some table is empty.
TEST(CargasServidorComercial, WhetherTheTablesWereFilledIsAskedOfTheServerAtOnce)
{
    BVX_PRECISA_SERVIDOR();
    db::Database base = db::Database::openServer(servidorteste::esquemaProprio(QStringLiteral("cargas_importadas")));
    {
        db::Transaction t(base);
        for (const char *nome : {"Fornecedores", "Clientes", "Pagamentos", "ImportacoesIniciais"})
            base.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(nome)));
        // Three cases: Fornecedores has a row, Clientes is empty but has a recorded fill of 0
        // lines, and Pagamentos has neither. The first two count as filled.
        insere(base, QStringLiteral("Fornecedores"), {{"fornecedor", 1}, {"nomefornecedor", "Um"}});
        insere(base, QStringLiteral("ImportacoesIniciais"), {{"tabela", "Clientes"}, {"linhas", 0}});
        t.commit();
    }
    const QStringList tabelas = {QStringLiteral("Fornecedores"), QStringLiteral("Clientes"), QStringLiteral("Pagamentos")};
    const QStringList cheias = {QStringLiteral("Fornecedores")};
    // Both calls run once uncounted, so exchanges needed just the first time stay out of the
    // figures below.
    ImportacoesIniciais::Importadas(base, tabelas);
    ImportacoesIniciais::Importadas(base, cheias);
    quint64 antes = db::serverExchanges();
    EXPECT_EQ(ImportacoesIniciais::Importadas(base, tabelas), (std::vector<bool>{true, true, false}));
    // One exchange looks at the three tables and a second reads the recorded fills, because two of
    // them are empty.
    EXPECT_EQ(db::serverExchanges() - antes, 2u);
    antes = db::serverExchanges();
    EXPECT_EQ(ImportacoesIniciais::Importadas(base, cheias), (std::vector<bool>{true}));
    // With no empty table in the list, the recorded fills are not needed.
    EXPECT_EQ(db::serverExchanges() - antes, 1u);
}
