/*
 * Checks the cost sheet of one work from stored rows to displayed cells. A test inserts works,
 * invoices, supplies and corrections into the control base, and writes the outside company's
 * tables where they matter. It then builds a request with pedido, passes it to Calcula and looks
 * up rows of the returned Folha by type and name. Calcula reads what is stored at the moment of
 * the call, so rows must be in place first and a later change needs another call. Amounts are
 * chosen so that a line counted twice, or taken from the wrong document, gives a visibly different
 * total.
 */
#include "costcontrol/FixtureFolha.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "support/Fixture.h"

#include <QFileInfo>

#include <cmath>

namespace folhacustos_test {

using namespace FolhaCustos;
// The cost-control schema's own Linha and Tipo stay out of the way.
using FolhaCustos::Linha;
using FolhaCustos::Tipo;

// Adds nothing to its base; it only gives these tests a suite name of their own.
class FolhaCustosTest : public FixtureFolha
{
};

// The comparison with the limit uses more than the row displays: 800 of monthly cost plus 300
// invoiced by a labour supplier make 1100, above 1000, while the debit cell still reads 800.
// Judged by the displayed figure alone, the row would stay uncoloured.
TEST_F(FolhaCustosTest, LabourAboveItsLimitColoursTheLabourRowWhichShowsTheMonthsAlone)
{
    obra(QStringLiteral("OB1"), {{"LIMITECUSTOSMO", QStringLiteral("1000")}});
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("OB1")}, {"data", QDate(2024, 3, 1)}, {"custosmo", 800.0}});
    // Another work's month, which would turn the 800 into 5800 if the sheet did not filter by
    // work.
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("OB2")}, {"data", QDate(2024, 3, 1)}, {"custosmo", 5000.0}});
    fornecedor(30, QStringLiteral("Mão de Obra Lda"));
    // The fornecedordemo flag is what makes supplier 30 count as labour, so its invoice enters
    // MaoObraTotal and its row takes a key under AC-.
    fornecimento(30, 1, QStringLiteral("Pedreiros"), 0.0, 0.0, {{"fornecedordemo", true}});
    fatura(30, 1, 300);
    escreveEmpresa({}, {});

    const Folha f = Calcula(pedido());
    const Linha *mo = linha(f, Tipo::MaoObra);
    ASSERT_NE(mo, nullptr);
    EXPECT_EQ(texto(mo, ColDebitos), QStringLiteral("800"));
    EXPECT_EQ(texto(mo, ColOrcamento), FuncoesPublicas::FormataNumero(1000, 0));
    EXPECT_EQ(mo->fundo[ColFornecimento], RGB(230, 180, 130));
    EXPECT_EQ(mo->fundo[ColGanho], RGB(230, 180, 130));
    EXPECT_EQ(f.valores.MaoObraTotal, 1100);
    EXPECT_TRUE(linha(f, Tipo::Fornecedor)->chave.startsWith(QStringLiteral("AC-B-")));
    // Indirect, labour and equipment costs, and the supplier's debit.
    EXPECT_EQ(f.totalFornecedores, 1100);

    // A limit of 0 never colours it.
    db::Database(db::Database::open(caminho())).execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET LIMITECUSTOSMO = '0'"));
    // The labour is still 1100 here; only the limit changed, so the missing colour comes from the
    // 0 and not from a lower cost.
    EXPECT_EQ(linha(Calcula(pedido()), Tipo::MaoObra)->fundo[ColFornecimento], SemCor);
}

// Of client 7's documents 600 and 400 count, while the cancelled 999 and the advance of 100 do
// not, giving 1000. Of its two corrections only the 30 counts, and the 70 is displayed in red.
TEST_F(FolhaCustosTest, ClientCreditsCorrectionsAndAdvancesMakeTheClientTotal)
{
    // The null valortrabalhosamais must act as zero in the awarded total, which is expected to
    // stay 5000.
    obra(QStringLiteral("OB1"), {{"CustosIndiretos", QStringLiteral("10")},
                                 {"valoradjudicacao", 5000.0},
                                 {"valortrabalhosamais", db::Value()},
                                 {"datainicio", QDate(2024, 1, 10)},
                                 {"prazo", qint64(30)},
                                 {"prazoprorrogacao", qint64(5)}});
    // A client renamed between its documents is one client, named as its latest document.
    faturaCliente(7, 1, 600, QStringLiteral("Câmara Antiga"));
    faturaCliente(7, 2, 400, QStringLiteral("Câmara Municipal"));
    faturaCliente(7, 3, 999, QStringLiteral("Câmara Municipal"), true);
    // An advance of client 7, named by its line, counts nowhere; a cancelled document of client 8
    // with its advance recorded gives it no row and takes nothing off.
    faturaCliente(7, 5, 100, QStringLiteral("Câmara Municipal"));
    // The helper gives no way here to describe the line, so its description is changed afterwards;
    // document number 5 is used once, which makes the number enough to find it.
    db::Database(db::Database::open(caminho()))
        .execute(fixtureDoor(), QStringLiteral("UPDATE ListaFornecimentosClientes SET descricao = ? WHERE nfornecimento = 5"), {QStringLiteral("Adiantamento")});
    faturaCliente(8, 4, 250, QStringLiteral("Anulado"), true);
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(4)}, {"tipofatura", QStringLiteral("FT")}, {"obra", QStringLiteral("OB1")},
                                             {"cliente", QStringLiteral("8")}, {"adiantamento", true}, {"valor", 250.0}, {"anulada", false}});
    // The advance is recognised by its description whatever the letter case, and with more text
    // after the word.
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("OB1")}, {"cliente", QStringLiteral("7")},
                                                {"descricao", QStringLiteral("ADIANTAMENTO de março")}, {"valor", 70.0}, {"data", QDate(2024, 3, 1)}});
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("OB1")}, {"cliente", QStringLiteral("7")},
                                                {"descricao", QStringLiteral("Revisão de preços")}, {"valor", 30.0}, {"data", QDate(2024, 3, 1)}});
    escreveEmpresa({}, {});

    const Folha f = Calcula(pedido());
    const auto clientes = linhas(f, Tipo::Cliente);
    ASSERT_EQ(clientes.size(), 1u);
    EXPECT_EQ(clientes[0]->nome, QStringLiteral("Câmara Municipal"));
    EXPECT_EQ(texto(clientes[0], ColCreditos), FuncoesPublicas::FormataNumero(1000, 0));
    EXPECT_EQ(texto(clientes[0], ColLado), QStringLiteral("C"));
    const auto correccoes = linhas(f, Tipo::Correccao);
    ASSERT_EQ(correccoes.size(), 2u);
    EXPECT_EQ(correccoes[0]->nome, QStringLiteral("7 (ADIANTAMENTO de março)"));
    EXPECT_EQ(correccoes[0]->texto[ColFixa], RGB(255, 0, 0));
    EXPECT_EQ(correccoes[0]->texto[ColGanho], RGB(255, 0, 0));
    // An unset text colour marks the correction that counts, where the advance before it is red.
    EXPECT_EQ(correccoes[1]->texto[ColNome], SemCor);
    // 1000 invoiced plus the correction that is no advance.
    EXPECT_EQ(f.totalClientes, 1030);
    // The work's CustosIndiretos is a percentage of the client total: 10% of 1030 is 103.
    EXPECT_EQ(texto(linha(f, Tipo::CustosIndirectos), ColDebitos), QStringLiteral("103"));
    EXPECT_EQ(f.valores.ValorAdjudicacaoTotal, 5000);
    // The term and its extension are added to the start in calendar days: 10 January plus 30 + 5
    // days is 14 February.
    EXPECT_EQ(f.valores.DataFimObra.date(), QDate(2024, 2, 14));
    EXPECT_FALSE(f.semEmpresa);

    // Only the documents awaiting their check: no client row, nor any advance taken off.
    const Folha conferir = Calcula(pedido(true, true));
    EXPECT_TRUE(linhas(conferir, Tipo::Cliente).empty());
    EXPECT_EQ(linhas(conferir, Tipo::Correccao).size(), 2u);
    // Corrections are not subject to the check, so the one of 30 is all that remains of the client
    // total.
    EXPECT_EQ(conferir.totalClientes, 30);
}

// Rounding each row alone would lose money from view: four corrections of 0.49 would all show 0
// and the column would add up to 1000, against a total of 1001.96 that shows as 1002. The
// displayed cells must therefore carry the two extra units between them.
TEST_F(FolhaCustosTest, TheClientTotalIsTheCreditsUnitsAndTheRowsThatCountAddUpToItAsShown)
{
    obra(QStringLiteral("OB1"));
    faturaCliente(7, 1, 1000, QStringLiteral("Câmara"));
    for (int i = 0; i < 4; ++i)
        insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("OB1")}, {"cliente", QStringLiteral("7")},
                                                    {"descricao", QStringLiteral("Revisão")}, {"valor", 0.49}, {"data", QDate(2024, 3, 1)}});
    // Not counted: shown as it is, out of the sum.
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("OB1")}, {"cliente", QStringLiteral("7")},
                                                {"descricao", QStringLiteral("Adiantamento")}, {"valor", 0.6}, {"data", QDate(2024, 3, 1)}});
    escreveEmpresa({}, {});

    const Folha f = Calcula(pedido());
    // The total itself keeps its decimals, 1000 + 4 × 0.49; only what is displayed is whole.
    EXPECT_NEAR(f.totalClientes, 1001.96, 1e-9);
    double mostrados = 0;
    for (const Linha &l : f.linhas) {
        if (l.tipo != Tipo::Cliente && l.tipo != Tipo::Correccao)
            continue;
        // A cell that cannot be read as a number becomes -1, which is more than one unit from
        // these positive credits and so fails the next check.
        const double mostrado = FuncoesPublicas::LeNumero(FolhaCustos::Texto(l, ColCreditos)).value_or(-1);
        // Making the column add up may move a row to a neighbouring whole number, but never by a
        // full unit.
        EXPECT_LT(std::abs(mostrado - *l.credito), 1) << l.nome.toStdString();
        // The name's colour tells the rows that count from the advance, whose 0.6 is rounded on
        // its own to 1 because it takes no part in the sum.
        if (l.texto[ColNome] == SemCor)
            mostrados += mostrado;
        else
            EXPECT_EQ(FolhaCustos::Texto(l, ColCreditos), QStringLiteral("1"));
    }
    // Both sides go through the same formatting, since one is a sum of whole cells and the other
    // still has decimals.
    EXPECT_EQ(FuncoesPublicas::FormataNumero(mostrados, 0), FuncoesPublicas::FormataNumero(f.totalClientes, 0));
}

// The debits as the credits: the supplier total is the units of the work's debits, as the works
// list rounds them, and the rows that count show whole units that add up to it.
TEST_F(FolhaCustosTest, TheSupplierTotalIsTheDebitsUnitsAndTheRowsAddUpToItAsShown)
{
    obra(QStringLiteral("OB1"));
    // Labour enters the same sum as the suppliers, so its 0.4 must be part of the spread: alone it
    // would show 0.
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("OB1")}, {"data", QDate(2024, 3, 1)}, {"custosmo", 0.4}});
    for (int fornecedor = 10; fornecedor <= 12; ++fornecedor) {
        // The loop variable hides the fixture's method of the same name, so the call has to be
        // qualified by the class.
        FolhaCustosTest::fornecedor(fornecedor, QStringLiteral("Fornecedor %1").arg(fornecedor));
        fatura(fornecedor, 1, 100.4);
    }
    escreveEmpresa({}, {});

    const Folha f = Calcula(pedido());
    // 3 × 100.4 + 0.4 = 301.6: 302, where each row's own units would give 300.
    EXPECT_EQ(f.totalFornecedores, 302);
    double mostrados = 0;
    for (const Linha &l : f.linhas) {
        // Client and correction rows hold credits, and a row with no debit shows nothing to add.
        if (l.tipo == Tipo::Cliente || l.tipo == Tipo::Correccao || !l.debito)
            continue;
        const double mostrado = FuncoesPublicas::LeNumero(FolhaCustos::Texto(l, ColDebitos)).value_or(-1);
        EXPECT_LT(std::abs(mostrado - *l.debito), 1) << l.nome.toStdString();
        mostrados += mostrado;
    }
    // Unlike the client total, the supplier total is already whole, so the cells can be compared
    // with it exactly.
    EXPECT_EQ(mostrados, 302);
}

// Numbers restart per type: a line is counted once, under its own party's document.
TEST_F(FolhaCustosTest, DocumentsSharingANumberAreToldApartByPartyAndType)
{
    obra(QStringLiteral("OB1"));
    faturaCliente(3, 5, 100, QStringLiteral("Cliente Três"));
    // The cancelled NC has the number and client of the valid FT. Matched without the type, its
    // -40 would reach the FT and the client's credit would read 60 instead of 100.
    faturaCliente(3, 5, -40, QStringLiteral("Cliente Três"), true, QStringLiteral("NC"));
    faturaCliente(4, 5, 70, QStringLiteral("Cliente Quatro"));
    fornecedor(10, QStringLiteral("Betões"));
    // Two valid documents of one supplier differ only in type. Matching on number and supplier
    // alone would pair both lines with both documents and give 2400 instead of 1200.
    fatura(10, 5, 1000, {}, false, QStringLiteral("OB1"), QStringLiteral("Betões"), QStringLiteral("FF"));
    fatura(10, 5, 200, {}, false, QStringLiteral("OB1"), QStringLiteral("Betões"), QStringLiteral("VF"));
    escreveEmpresa({}, {});

    const Folha f = Calcula(pedido());
    const auto clientes = linhas(f, Tipo::Cliente);
    ASSERT_EQ(clientes.size(), 2u);
    EXPECT_EQ(clientes[0]->nome, QStringLiteral("Cliente Três"));
    EXPECT_EQ(texto(clientes[0], ColCreditos), QStringLiteral("100"));
    EXPECT_EQ(clientes[1]->nome, QStringLiteral("Cliente Quatro"));
    EXPECT_EQ(texto(clientes[1], ColCreditos), QStringLiteral("70"));
    // Adds 100 of client 3 and 70 of client 4, with nothing from the cancelled document.
    EXPECT_EQ(f.totalClientes, 170);
    EXPECT_EQ(texto(linha(f, Tipo::Fornecedor), ColDebitos), FuncoesPublicas::FormataNumero(1200, 0));
}

// A line without a type belongs to its party's document of that number without one, never to a
// typed one, and a typed line never to the untyped document: the debits count each line once,
// and the client is named by the latest of the documents its lines belong to.
TEST_F(FolhaCustosTest, ALineWithoutATypeBelongsToTheDocumentWithoutOne)
{
    obra(QStringLiteral("OB1"));
    fornecedor(10, QStringLiteral("Betões"));
    // A default-constructed value is stored as null, which is what having no type means in these
    // tables.
    const db::Value semTipo;
    // The name of the party column decides the rest: "cliente" selects party 3 and nomecliente,
    // anything else party 10 and nomefornecedor. Callers must therefore pair it with the matching
    // table.
    const auto documento = [&](const char *tabela, const char *parte, qint64 numero, const db::Value &tipo, const QDate &dia,
                               const QString &nome) {
        const bool cliente = qstrcmp(parte, "cliente") == 0;
        insere(QString::fromLatin1(tabela), {{"nfatura", numero}, {"tipo", tipo}, {parte, qint64(cliente ? 3 : 10)},
                                             {cliente ? "nomecliente" : "nomefornecedor", nome}, {"data", dia}, {"anulada", false}});
    };
    // Inserts a line on its own, without the document it refers to, which lets a test leave a line
    // with no match.
    const auto linhaDe = [&](const char *tabela, const char *parte, qint64 numero, const db::Value &tipo, double valor) {
        insere(QString::fromLatin1(tabela), {{"nfornecimento", numero}, {parte, qint64(qstrcmp(parte, "cliente") == 0 ? 3 : 10)},
                                             {"obra", QStringLiteral("OB1")}, {"tipodocumento", tipo}, {"valorsemiva", valor},
                                             {"data", QDate(2024, 3, 1)}});
    };
    documento("Faturas", "fornecedor", 5, QStringLiteral("FF"), QDate(2024, 3, 1), QStringLiteral("Betões"));
    documento("Faturas", "fornecedor", 5, semTipo, QDate(2024, 3, 2), QStringLiteral("Betões"));
    linhaDe("ListaFornecimentos", "fornecedor", 5, QStringLiteral("FF"), 1000);
    linhaDe("ListaFornecimentos", "fornecedor", 5, semTipo, 300);
    // No document of number 5 is a VF, and number 6 has only a typed one.
    linhaDe("ListaFornecimentos", "fornecedor", 5, QStringLiteral("VF"), 40000);
    documento("Faturas", "fornecedor", 6, QStringLiteral("FF"), QDate(2024, 3, 3), QStringLiteral("Betões"));
    linhaDe("ListaFornecimentos", "fornecedor", 6, semTipo, 9000);

    documento("FaturasClientes", "cliente", 5, QStringLiteral("FT"), QDate(2024, 3, 1), QStringLiteral("Nome da FT"));
    documento("FaturasClientes", "cliente", 5, semTipo, QDate(2024, 3, 2), QStringLiteral("Nome sem tipo"));
    linhaDe("ListaFornecimentosClientes", "cliente", 5, QStringLiteral("FT"), 500);
    linhaDe("ListaFornecimentosClientes", "cliente", 5, semTipo, 70);
    // The latest document of the client, whose number no line of its type names.
    documento("FaturasClientes", "cliente", 6, QStringLiteral("FT"), QDate(2024, 3, 9), QStringLiteral("Nunca"));
    linhaDe("ListaFornecimentosClientes", "cliente", 6, semTipo, 20);
    escreveEmpresa({}, {});

    const Folha f = Calcula(pedido());
    // Only the FF line of 1000 and the untyped line of 300 have their document. Treating a null
    // type as a match for anything would also let the 9000 in.
    EXPECT_EQ(texto(linha(f, Tipo::Fornecedor), ColDebitos), FuncoesPublicas::FormataNumero(1300, 0));
    const auto clientes = linhas(f, Tipo::Cliente);
    ASSERT_EQ(clientes.size(), 1u);
    // The untyped document of 2 March is later than the FT of the 1st and both have lines. The one
    // of 9 March is later still but is passed over, as its only line has no type.
    EXPECT_EQ(clientes[0]->nome, QStringLiteral("Nome sem tipo"));
}

TEST_F(FolhaCustosTest, DocumentsOfOneNumberInTwoYearsKeepTheirOwnLines)
{
    // Numbers restart each year: the client's FT 7 of 2023 was cancelled, its FT 7 of 2024 stands;
    // the supplier's FF 9 stands in both years.
    obra(QStringLiteral("OB1"));
    fornecedor(10, QStringLiteral("Betões"));
    // Each entry produces one client document and one supplier document, with a line for each,
    // under numbers that are the same in both years.
    const struct
    {
        int ano;
        double cliente;
        bool anulada;
        double fornecedor;
    } documentos[] = {{2023, 100, true, 400}, {2024, 250, false, 600}};
    for (const auto &d : documentos) {
        // Document and line share the day here, but it is the year that ties them: in
        // ALineWithoutATypeBelongsToTheDocumentWithoutOne they lie a day apart and still match.
        const QDate dia(d.ano, 3, 1);
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", 7}, {"tipo", QStringLiteral("FT")}, {"cliente", 3},
                                                   {"nomecliente", QStringLiteral("Cliente Três")}, {"data", dia},
                                                   {"anulada", d.anulada}});
        insere(QStringLiteral("ListaFornecimentosClientes"), {{"nfornecimento", 7}, {"cliente", 3}, {"obra", QStringLiteral("OB1")},
                                                              {"tipodocumento", QStringLiteral("FT")}, {"valorsemiva", d.cliente},
                                                              {"data", dia}});
        insere(QStringLiteral("Faturas"), {{"nfatura", 9}, {"tipo", QStringLiteral("FF")}, {"fornecedor", 10},
                                           {"nomefornecedor", QStringLiteral("Betões")}, {"data", dia}, {"anulada", false}});
        insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", 9}, {"fornecedor", 10}, {"obra", QStringLiteral("OB1")},
                                                      {"tipodocumento", QStringLiteral("FF")}, {"valorsemiva", d.fornecedor},
                                                      {"data", dia}});
    }
    escreveEmpresa({}, {});

    const Folha f = Calcula(pedido());
    // Without the year, the 100 of the cancelled document would attach to the valid one of 2024
    // and give 350.
    EXPECT_EQ(f.totalClientes, 250);
    // Adds 400 and 600; pairing lines with the documents of both years would double it to 2000.
    EXPECT_EQ(texto(linha(f, Tipo::Fornecedor), ColDebitos), FuncoesPublicas::FormataNumero(1000, 0));
}

// Three requests separate the cases: no folder and none needed, a folder needed but not set, and a
// folder set but unreadable. Only in the first do the clients' figures remain.
TEST_F(FolhaCustosTest, WithoutTheCompanyFolderTheSheetHasNoClientsAndSaysSoOnlyAfterATryWhenOneIsSet)
{
    // No row is added for the work itself, yet its clients and corrections are still found by its
    // code.
    faturaCliente(7, 1, 600, QStringLiteral("Câmara"));
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("OB1")}, {"cliente", QStringLiteral("7")},
                                                {"descricao", QStringLiteral("Revisão")}, {"valor", 30.0}, {"data", QDate(2024, 2, 1)}});
    // No outside program at all: the own tables' clients, with nothing missing.
    Pedido p = pedido();
    // In the default mode an empty folder is a valid setup, so semEmpresa stays false and 600 plus
    // the correction of 30 makes 630.
    p.pastaEmpresa.clear();
    Folha f = Calcula(p);
    EXPECT_FALSE(f.semEmpresa);
    EXPECT_EQ(linhas(f, Tipo::Cliente).size(), 1u);
    EXPECT_EQ(f.totalClientes, 630);

    // The outside program's view with no folder set asks nothing.
    p = pedido(false);
    // Same empty folder, other mode: now the clients should come from the outside tables, so even
    // the correction stored in the own base is left out.
    p.pastaEmpresa.clear();
    f = Calcula(p);
    EXPECT_TRUE(f.semEmpresa);
    EXPECT_TRUE(linhas(f, Tipo::Cliente).empty());
    EXPECT_TRUE(linhas(f, Tipo::Correccao).empty());
    EXPECT_EQ(f.totalClientes, 0);
    // With no path to try there is nothing to ask the user, who is told through semEmpresa alone.
    EXPECT_TRUE(scriptedHost().asked().isEmpty());

    // A folder without its works file is tried once more if the window's answer says so.
    p = pedido();
    QStringList tentados;
    // The callback stands in for the window's question. It records the file it is asked about, and
    // its false means giving up.
    p.tentaAcesso = [&tentados](const QString &ficheiro) {
        tentados << QFileInfo(ficheiro).fileName();
        return false;
    };
    f = Calcula(p);
    // A single entry shows that the callback ran once and that a refusal is not followed by
    // another attempt.
    EXPECT_EQ(tentados, QStringList{QStringLiteral("stk01.dbf")});
    EXPECT_TRUE(f.semEmpresa);
    EXPECT_TRUE(linhas(f, Tipo::Correccao).empty());
}

// The notice names the folder the settings give, or says that none is set, in the user's language.
TEST_F(FolhaCustosTest, TheNoticeAndTheCostLinesReadInTheUsersLanguage)
{
    IdiomaActual = 2;
    // Changing IdiomaActual is not enough: the texts are loaded per language and must be loaded
    // again after each change.
    Linguagens2::CarregaTextos();
    // The notice shows the folder with the platform's own separators, so the expected text needs
    // the same conversion.
    const QString pasta = QDir::toNativeSeparators(pedido().pastaEmpresa);
    const QString comPasta = MensagemSemEmpresa(pedido().pastaEmpresa), semPasta = MensagemSemEmpresa(QString());
    Pedido p = pedido();
    p.pastaEmpresa.clear();
    const Folha f = Calcula(p);
    // The language is put back before any check, so a failed ASSERT cannot leave later tests in
    // the other one. It works because the messages and the row names were already built as plain
    // texts.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    EXPECT_EQ(comPasta, QStringLiteral("The company folder in Ledgora, %1, could not be opened. Check the settings and whether you have "
                                       "access to that folder.\nThe figures shown do not include the clients' figures.").arg(pasta));
    EXPECT_EQ(semPasta, QStringLiteral("The company folder in Ledgora is not set in the settings.\nThe figures shown do not include the "
                                       "clients' figures."));
    // The sheet's own cost lines are named in the same language.
    ASSERT_EQ(linhas(f, Tipo::CustosIndirectos).size(), 1u);
    EXPECT_EQ(linhas(f, Tipo::CustosIndirectos).front()->nome, QStringLiteral("Indirect Costs"));
}

// One sheet holds a supply or supplier for several key groups, because the keys alone set the
// order of the rows. The letters before the first dash give the group, and what follows orders
// rows inside it.
TEST_F(FolhaCustosTest, KeysSortSuppliesWithoutSupplierFirstAndEvaluatedSuppliersLast)
{
    // One exit of 10 units at 100 for client 5, which is the client credit of 1000 checked further
    // down.
    escreveEmpresa({{"OB1", "C", 5, "S", 10, 100}}, {{5, QStringLiteral("Cliente Cinco")}});
    fornecedor(10, QStringLiteral("Betões do Norte, SA"));
    fornecedor(20, QStringLiteral("Avaliado Lda"));
    fornecedor(30, QStringLiteral("Mão de Obra"));
    fornecimento(10, 1, QStringLiteral("Betão"), 900.0, 1000.0);
    fornecimento(10, 2, QStringLiteral("Aço"), 50.0, 60.0);
    fornecimento(20, 1, QStringLiteral("Cofragem"), 10.0, 10.0);
    fornecimento(30, 1, QStringLiteral("Pedreiros"), 0.0, 0.0, {{"fornecedordemo", true}});
    // These two have no supplier and differ in having an award or not, which is what separates the
    // key endings ZZA and ZZB.
    fornecimento(0, 1, QStringLiteral("Sem fornecedor, com valor"), 500.0, db::Value());
    fornecimento(0, 1, QStringLiteral("Sem fornecedor, sem valores"), db::Value(), db::Value());
    fatura(10, 1, 1200);
    fatura(20, 2, 10);
    fatura(30, 3, 300);
    avaliada(20, true, true);

    const Folha f = Calcula(pedido(false));
    QStringList chaves;
    // Cuts each key to its group and puts the dash back, leaving rows without a key as an empty
    // text. After removeDuplicates the list holds the groups in the order they first appear.
    for (const Linha &l : f.linhas)
        chaves << l.chave.section(QLatin1Char('-'), 0, 0) + (l.chave.isEmpty() ? QString() : QStringLiteral("-"));
    chaves.removeDuplicates();
    EXPECT_EQ(chaves, (QStringList{"", "A-", "AA-", "AB-", "AC-", "AD-", "B-", "C-"}));

    const Linha *semFornecedor = linha(f, Tipo::Fornecimento, QStringLiteral("Sem fornecedor, com valor"));
    ASSERT_NE(semFornecedor, nullptr);
    EXPECT_EQ(semFornecedor->chave, QStringLiteral("A-ZZA"));
    EXPECT_EQ(semFornecedor->fundo[ColFornecimento], RGB(255, 255, 192));
    EXPECT_EQ(semFornecedor->fundo[ColAdjudicacao], RGB(255, 255, 192));
    EXPECT_EQ(linha(f, Tipo::Fornecimento, QStringLiteral("Sem fornecedor, sem valores"))->chave, QStringLiteral("A-ZZB"));

    // A supplier row carries its name part twice and follows its other orders.
    const Linha *betao = linha(f, Tipo::Fornecedor, QStringLiteral("Betões do Norte, SA"));
    // The name part is the first nine characters, "Betões do". The doubled key sorts after the
    // single one because a text comes before any longer text that starts with it, so the
    // supplier's row lands below its other orders.
    EXPECT_EQ(betao->chave, QStringLiteral("B-Betões doBetões do"));
    EXPECT_EQ(linha(f, Tipo::Fornecimento, QStringLiteral("Aço"))->chave, QStringLiteral("B-Betões do"));
    // Supplier 10 has two orders; its own row takes over order 1, and order 2 keeps a separate
    // row.
    EXPECT_EQ(texto(betao, ColFornecimento), QStringLiteral("Betão"));
    // The gain is the budget less the award: 1000 - 900.
    EXPECT_EQ(texto(betao, ColGanho), QStringLiteral("100"));
    // Red marks a supplier with a document still awaiting its check, as the invoice of 1200 was
    // entered without a check date.
    EXPECT_EQ(betao->texto[ColDebitos], RGB(255, 0, 0));
    // The evaluated supplier: grey, then its delays, the purchase's last.
    const Linha *avaliado = linha(f, Tipo::Fornecedor, QStringLiteral("Avaliado Lda"));
    // An evaluated supplier moves to group C with its name part only once.
    EXPECT_EQ(avaliado->chave, QStringLiteral("C-Avaliado "));
    EXPECT_EQ(avaliado->fundo[ColAdjudicacao], RGB(230, 140, 140));

    // Award 900 and 50 and 10 against budgets 1000, 60 and 10.
    EXPECT_EQ(f.somaAdjudicacao, 960);
    EXPECT_EQ(f.somaOrcamento, 1070);
    // The difference is 1070 - 960 = 110, and 960 / 1070 = 89.7% is displayed as 90%.
    EXPECT_EQ(LegendaVGN(f), QStringLiteral("VGN=110€ (90%)"));
    EXPECT_EQ(texto(linha(f, Tipo::Cliente), ColCreditos), FuncoesPublicas::FormataNumero(1000, 0));

    // In the cost-control mode nobody's evaluation is looked up.
    EXPECT_EQ(linha(Calcula(pedido(true)), Tipo::Fornecedor, QStringLiteral("Avaliado Lda"))->chave, QStringLiteral("B-Avaliado Avaliado "));

    // The evaluation file names the work as its texts compare, letter case aside.
    insere(QStringLiteral("Avaliacao"), {{"obra", QStringLiteral("ob1")}, {"fornecedor", 10}}, avaliacao());
    EXPECT_EQ(linha(Calcula(pedido(false)), Tipo::Fornecedor, QStringLiteral("Betões do Norte, SA"))->chave, QStringLiteral("C-Betões do"));
}

// Covers rows that the stored data makes ambiguous: two records of one order, invoices with no
// supply record, and a supplier missing from the register. None of these may be repaired or
// completed in the base just because the sheet was opened.
TEST_F(FolhaCustosTest, OneRowPerSupplierAndOrderAndLookingWritesNothing)
{
    fornecedor(10, QStringLiteral("Duplicado"));
    fornecimento(10, 2, QStringLiteral("Primeiro"), 10.0, 20.0);
    // Repeats supplier and order of the record before it; the earlier one is displayed and this
    // one gets no row.
    fornecimento(10, 2, QStringLiteral("Segundo"), 30.0, 40.0);
    // Invoiced without a supply record.
    fornecedor(40, QStringLiteral("Só faturas"));
    // Four invoices, of which two count: 500 unchecked and 700 checked make 1200. The 9999 is
    // cancelled and the 8888 belongs to another work.
    fatura(40, 1, 500);
    fatura(40, 2, 700, QStringLiteral("03/02/2024"));
    fatura(40, 3, 9999, {}, true);
    fatura(40, 4, 8888, {}, false, QStringLiteral("OB2"));
    // Named by its latest document when the register does not know it.
    fatura(50, 5, 10, QStringLiteral("01/01/2024"), false, QStringLiteral("OB1"), QStringLiteral("Antigo"));
    fatura(50, 6, 10, QStringLiteral("01/01/2024"), false, QStringLiteral("OB1"), QStringLiteral("Recente"));
    escreveEmpresa({}, {});
    const qint64 antes = db::Database::open(caminho()).scalar(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos")).toLong();

    for (bool modo : {true, false}) {
        SCOPED_TRACE(modo);
        // Whole files are compared, so an update that leaves the row counts alone would be noticed
        // too, in either mode.
        const QByteArray base = bytes(caminho()), aval = bytes(avaliacao());
        const Folha f = Calcula(pedido(modo));
        EXPECT_EQ(bytes(caminho()), base);
        EXPECT_EQ(bytes(avaliacao()), aval);

        const auto fornecimentos = linhas(f, Tipo::Fornecimento);
        ASSERT_EQ(fornecimentos.size(), 1u);
        EXPECT_EQ(fornecimentos[0]->fornecimento, QStringLiteral("Primeiro"));
        const Linha *semRegisto = linha(f, Tipo::Fornecedor, QStringLiteral("Só faturas"));
        ASSERT_NE(semRegisto, nullptr);
        EXPECT_EQ(texto(semRegisto, ColDebitos), FuncoesPublicas::FormataNumero(1200, 0));
        // With no supply record the award and budget cells stay blank, which differs from a known
        // amount of 0.
        EXPECT_EQ(texto(semRegisto, ColAdjudicacao), QString());
        EXPECT_EQ(texto(semRegisto, ColOrcamento), QString());
        // An id of 0 tells the caller that no supply record stands behind the row.
        EXPECT_EQ(semRegisto->idFornecimento, 0);
        EXPECT_EQ(semRegisto->texto[ColDebitos], RGB(255, 0, 0));
        const Linha *conferido = linha(f, Tipo::Fornecedor, QStringLiteral("Recente"));
        ASSERT_NE(conferido, nullptr);
        // Both of this supplier's invoices have a check date, so the debit keeps the plain colour
        // 0 instead of red.
        EXPECT_EQ(conferido->texto[ColDebitos], 0);
    }
    EXPECT_EQ(db::Database::open(caminho()).scalar(QStringLiteral("SELECT COUNT(*) FROM Fornecimentos")).toLong(), antes);

    // Awaiting their check: the checked documents drop out, and a supplier with none left.
    const Folha conferir = Calcula(pedido(true, true));
    // Of the 1200 only the unchecked 500 is left.
    EXPECT_EQ(texto(linha(conferir, Tipo::Fornecedor, QStringLiteral("Só faturas")), ColDebitos), QStringLiteral("500"));
    EXPECT_EQ(linha(conferir, Tipo::Fornecedor, QStringLiteral("Recente")), nullptr);
    // Supplier 10 has no invoices at all, so its supply row disappears from this view as well.
    EXPECT_TRUE(linhas(conferir, Tipo::Fornecimento).empty());
}

// A client's credit is quantity times price, added for exits and subtracted for entries. A client
// whose movements cancel out keeps its row, while one whose movements are all worth nothing gets
// none.
TEST_F(FolhaCustosTest, OutsideClientsAreCreditedTheirExitsLessTheirEntries)
{
    // Client 1 gives -10 × 5 = -50. Client 2 gives -100 + 100 = 0. Client 3 has a zero factor in
    // both movements. OB12 begins like OB1 but is another work, and the F movement is not a
    // client's, so neither counts.
    escreveEmpresa({{"OB1", "C", 1, "E", 10, 5},
                    {"OB1", "C", 2, "E", 100, 1},
                    {"OB1", "C", 2, "S", 50, 2},
                    {"OB1", "C", 3, "S", 0, 7},
                    {"OB1", "C", 3, "E", 12, 0},
                    {"OB12", "C", 4, "S", 10, 10},
                    {"OB1", "F", 4, "S", 10, 10},
                    {"OB1", "C", 5, "S", 20, 10}},
                   {{1, QStringLiteral("Só entradas")}, {2, QStringLiteral("Iguais")}, {3, QStringLiteral("Zeros")},
                    {5, QStringLiteral("Primeiro nome")}, {5, QStringLiteral("Segundo nome")}});
    // A row of the advances table that names no document takes nothing off.
    insere(QStringLiteral("adiantamentos"), {{"obra", QStringLiteral("OB1")}, {"cliente", QStringLiteral("3")}, {"valor", 40.0}, {"anulada", false}});

    const Folha f = Calcula(pedido(false));
    const auto clientes = linhas(f, Tipo::Cliente);
    // Must stop the test on failure: the loop below indexes the three expected entries by the size
    // of this list.
    ASSERT_EQ(clientes.size(), 3u);
    const struct
    {
        const char *nome;
        const char *codigo;
        const char *credito;
    } esperados[] = {{"Só entradas", "1", "-50"}, {"Iguais", "2", "0"}, {"Primeiro nome", "5", "200"}};
    for (std::size_t i = 0; i < clientes.size(); ++i) {
        EXPECT_EQ(clientes[i]->nome, QString::fromUtf8(esperados[i].nome));
        EXPECT_EQ(texto(clientes[i], ColNumero), QString::fromLatin1(esperados[i].codigo));
        EXPECT_EQ(texto(clientes[i], ColCreditos), QString::fromLatin1(esperados[i].credito));
    }
    EXPECT_EQ(f.totalClientes, -50 + 0 + 200);
}

// Calcula lets read errors through instead of returning a partial sheet, since empty figures would
// look like real ones. Only an unreachable company folder is reported through the sheet, by
// semEmpresa.
TEST_F(FolhaCustosTest, FailuresToReadAreTheCallersToReport)
{
    Pedido p = pedido();
    p.pastaControlo = raiz.path(QStringLiteral("nenhuma"));
    EXPECT_THROW(Calcula(p), db::DbError);
    escreveEmpresa({}, {});
    // The folder and its movements stay in place and only the client table goes, so this is a
    // failed read and not a missing folder.
    QFile::remove(QDir(empresa).filePath(QStringLiteral("CL01.DBF")));
    try {
        Calcula(pedido(false));
        ADD_FAILURE() << "a missing client table was read as empty";
    } catch (const std::exception &erro) {
        // The described failure must name the table, in either letter case, so the user can tell
        // which file is at fault.
        EXPECT_TRUE(DescreveFalha(erro, pasta).contains(QStringLiteral("cl01"), Qt::CaseInsensitive));
    }
}

// Blanks come first, then numbers by value, then other texts. Compared as text, "100" would come
// before "9".
TEST_F(FolhaCustosTest, SortingAColumnComparesNumbersAsNumbersAndKeepsTiesInOrder)
{
    Folha f;
    for (const char *valor : {"100", "", "9", "texto", "9"}) {
        Linha l;
        l.fornecimento = QString::fromLatin1(valor);
        // Stores the row's original position, taken before it is added, so the result can show
        // where each row came from.
        l.codigo = QString::number(f.linhas.size());
        f.linhas.push_back(l);
    }
    Ordena(f, ColFornecimento);
    QStringList ordem;
    for (const Linha &l : f.linhas)
        ordem << l.fornecimento + QLatin1Char('#') + l.codigo;
    // The two nines keep positions 2 and 4 in that order, which only a stable sort guarantees.
    EXPECT_EQ(ordem, (QStringList{"#1", "9#2", "9#4", "100#0", "texto#3"}));
}

// A month's cost is labour plus equipment over all its rows, with null as zero. Months are listed
// by date, and a month that adds up to 0 is left out.
TEST_F(FolhaCustosTest, MonthlyLabourAddsTheMonthsRowsAndShowsOnlyMonthsWithACost)
{
    const db::Database vazia = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    CustosMensais c = CustosMaoObra(vazia, QStringLiteral("OB1"));
    EXPECT_TRUE(c.meses.empty());
    // With no rows the total is absent and not 0, so a caller must test it before use.
    EXPECT_FALSE(c.total.has_value());

    const auto mes = [&](QDate data, db::Value mo, db::Value eq) {
        insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("OB1")}, {"data", data}, {"custosmo", mo}, {"custoseq", eq}});
    };
    mes(QDate(2024, 3, 1), 1000.0, db::Value());
    // Falls in the same month as the row before, giving 1000 + 250 = 1250, reported under the
    // first of March.
    mes(QDate(2024, 3, 20), 0.0, 250.0);
    mes(QDate(2024, 4, 1), -100.0, 300.0);
    // May has a row but no cost, so it must not appear among the months.
    mes(QDate(2024, 5, 1), 0.0, db::Value());
    // Inserted last but expected first, which shows that the order comes from the date.
    mes(QDate(2024, 1, 1), 700.4, db::Value());
    c = CustosMaoObra(db::Database::open(caminho(), db::Database::Mode::ReadOnly), QStringLiteral("OB1"));
    ASSERT_EQ(c.meses.size(), 3u);
    EXPECT_EQ(c.meses[0].mes, QDate(2024, 1, 1));
    EXPECT_EQ(c.meses[1].mes, QDate(2024, 3, 1));
    EXPECT_EQ(c.meses[1].custo, 1250);
    EXPECT_EQ(c.meses[2].custo, 200);
    // The 700.4 of January enters as 700, so the total is the whole number 2150.
    EXPECT_EQ(c.total, 700 + 1250 + 200);
}

} // namespace folhacustos_test
