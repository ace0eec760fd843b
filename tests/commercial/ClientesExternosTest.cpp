/*
 * Writes small DBF tables into the test company's folder and checks what the client windows built
 * on that outside data show: the client list, one client's account and the lines of one document.
 * Each test writes its tables first, then creates a window through the registry, sets the fields
 * that say what to show and reads the grid back as text. The tables are tied together by client,
 * document type, number and date, so the rows of a test have to agree across them. Amounts appear
 * as Portuguese text in the grids and as whole cents in the account's totals. SetUp changes global
 * state, which TearDown puts back.
 */
#include "commercial/FixtureComercial.h"

#include "commercial/clients/frmFListaFaturasClientes.h"
#include "commercial/clients/frmFclientes.h"
#include "commercial/clients/frmFclientesSaldo.h"
#include "commercial/data/ClientesExternos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/ui/FlexGrid.h"
#include "support/RecordingSurface.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>

class ClientesExternosTest : public FixtureComercial
{
protected:
    // The base fixture runs first because the data folder assigned below comes from it. The locale
    // is fixed so that grid texts such as "70,00" do not depend on the machine running the tests.
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
        PastaDadosEmpresa = empresa;
        // Kept before the global is overwritten, so that TearDown can restore it for the tests
        // that follow.
        m_empresa = NomeEmpresaActiva;
        // The active name matters to the client list: a client whose name begins with it is left
        // out there.
        NomeEmpresaActiva = QStringLiteral("CARVELO");
    }
    void TearDown() override
    {
        NomeEmpresaActiva = m_empresa;
        // The tests create their windows through the registry and never delete them, so they are
        // freed here, before the registry is emptied and the base fixture is taken down.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    // climov1: CODIGO, NOME, TPDOC, VALOR, DATA, DESCRICAO, TPNRMOV.
    void movimentos(const std::vector<std::vector<db::Value>> &linhas)
    {
        escreve("CLIMOV1.DBF",
                {{QStringLiteral("CODIGO"), 'N', 10}, {QStringLiteral("NOME"), 'C', 40}, {QStringLiteral("TPDOC"), 'C', 2},
                 {QStringLiteral("VALOR"), 'N', 14, 2}, {QStringLiteral("DATA"), 'D'}, {QStringLiteral("DESCRICAO"), 'C', 40},
                 {QStringLiteral("TPNRMOV"), 'N', 10}},
                linhas);
    }
    // stkcc1: CODIGO, NR, DOC, CF, CODCF, DATA.
    void stocks(const std::vector<std::vector<db::Value>> &linhas)
    {
        // CF tells a client's row ("C") from a supplier's ("F"). The same CODCF can occur under
        // both, so the number alone does not identify the party.
        escreve("STKCC1.DBF",
                {{QStringLiteral("CODIGO"), 'C', 20}, {QStringLiteral("NR"), 'N', 10}, {QStringLiteral("DOC"), 'C', 2},
                 {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("CODCF"), 'N', 10}, {QStringLiteral("DATA"), 'D'}},
                linhas);
    }
    // rec02 of receipts: TIPODOC, NRMOV, DOCNR, DOCTP, DOCVALOR, DOCCRED, CODCF, DOCDATA.
    void recibos(const std::vector<std::vector<db::Value>> &linhas)
    {
        // CODCF is a character field in this table but numeric in the others, so client 7 is
        // written as "7" here and as 7.0 elsewhere. A receipt row names the document it settles by
        // DOCNR, DOCTP and DOCDATA.
        escreve("REC02.DBF",
                {{QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'N', 10}, {QStringLiteral("DOCNR"), 'N', 10},
                 {QStringLiteral("DOCTP"), 'C', 3}, {QStringLiteral("DOCVALOR"), 'N', 12, 2}, {QStringLiteral("DOCCRED"), 'N', 12, 2},
                 {QStringLiteral("CODCF"), 'C', 10}, {QStringLiteral("DOCDATA"), 'D'}},
                linhas);
    }
    // fact02: CF, CODCF, TIPODOC, NRMOV, DATA, CODSTK, DESCR, TOTALLIN, VALIVA.
    void linhas(const std::vector<std::vector<db::Value>> &linhas)
    {
        escreve("FACT02.DBF",
                {{QStringLiteral("CF"), 'C', 1}, {QStringLiteral("CODCF"), 'N', 8}, {QStringLiteral("TIPODOC"), 'C', 3},
                 {QStringLiteral("NRMOV"), 'N', 10}, {QStringLiteral("DATA"), 'D'}, {QStringLiteral("CODSTK"), 'C', 20},
                 {QStringLiteral("DESCR"), 'C', 30}, {QStringLiteral("TOTALLIN"), 'N', 12, 2}, {QStringLiteral("VALIVA"), 'N', 12, 2}},
                linhas);
    }
    // The fields are filled before Form_Load is called, since they choose the document to list.
    // The window stays in the registry until TearDown frees it.
    frmFListaFaturasClientes *linhasDe(qint64 cliente, const char *tipo, qint64 numero, const QDate &data)
    {
        auto *j = qobject_cast<frmFListaFaturasClientes *>(WindowRegistry::create(QStringLiteral("frmFListaFaturasClientes")));
        j->cliente = cliente;
        j->tipodocumento = QString::fromLatin1(tipo);
        j->ndocumento = numero;
        j->nomecliente = QStringLiteral("Câmara");
        j->datadestedocumento = data;
        j->Form_Load();
        return j;
    }
    // Reads one column from top to bottom. Row 0 is the header, so the loop starts at 1 and a grid
    // with a header alone gives an empty list.
    static QStringList coluna(const JanelaListaComercial &j, int c)
    {
        QStringList t;
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            t << j.MSFG->TextMatrix(r, c);
        return t;
    }
    // Opens the account of one client, again setting the fields before Form_Load. The name is the
    // same for any code, so only the code selects the movements.
    frmFclientesSaldo *conta(qint64 cliente)
    {
        auto *j = qobject_cast<frmFclientesSaldo *>(WindowRegistry::create(QStringLiteral("frmFclientesSaldo")));
        j->codigoestecliente = cliente;
        j->estecliente = QStringLiteral("Câmara");
        j->Form_Load();
        return j;
    }
    QString m_empresa;
};

TEST_F(ClientesExternosTest, ClientsListTheirCreditDebitAndBalance)
{
    const QDate d(2024, 3, 1);
    // Clients 1 to 3 give a positive, a negative and a zero balance. Client 4 has a blank name and
    // client 5 the active company's name, and neither is listed. The last one has that name after
    // a leading space and is listed; its code does not fit in 32 bits.
    movimentos({{1.0, "Câmara", "FT", 100.0, d, "FT 1", 1.0},
                {1.0, "Câmara", "NC", 30.0, d, "NC 2", 2.0},
                {1.0, "Câmara", "RC", 50.0, d, "RC 3", 3.0},
                {2.0, "Pagador", "RC", 40.0, d, "RC 4", 4.0},
                {3.0, "Acertado", "FT", 25.0, d, "FT 5", 5.0},
                {3.0, "Acertado", "RC", 25.0, d, "RC 6", 6.0},
                {4.0, "   ", "FT", 9.0, d, "FT 7", 7.0},
                {5.0, "Carvelo Lda", "FT", 9.0, d, "FT 8", 8.0},
                {5000000000.0, " Carvelo Lda", "FT", 1.0, d, "FT 9", 9.0}});
    auto *j = qobject_cast<frmFclientes *>(WindowRegistry::create(QStringLiteral("frmFclientes")));
    ASSERT_TRUE(j);
    EXPECT_EQ(coluna(*j, frmFclientes::colCodigo), (QStringList{"1", "2", "3", "5000000000"}));
    // In this window invoices count as credit and receipts as debit, the reverse of the account
    // window. A credit note lowers the credit: client 1 has 100 - 30 = 70, and 70 - 50 leaves a
    // balance of 20.
    EXPECT_EQ(coluna(*j, frmFclientes::colCredito), (QStringList{"70,00", "0,00", "25,00", "1,00"}));
    EXPECT_EQ(coluna(*j, frmFclientes::colDebito), (QStringList{"50,00", "40,00", "25,00", "0,00"}));
    // A balance of zero is shown as an empty cell here, while a zero credit or debit is written
    // "0,00".
    EXPECT_EQ(coluna(*j, frmFclientes::colSaldo), (QStringList{"20,00", "-40,00", "", "1,00"}));
    // The column after the balance repeats it as a bare number. Sorting the formatted texts
    // instead would not follow the amounts.
    EXPECT_EQ(coluna(*j, frmFclientes::colSaldo + 1), (QStringList{"20", "-40", "", "1"}));

    // The balance header sorts by the plain amount, largest first.
    j->OrdenaCabecalho(frmFclientes::colSaldo);
    EXPECT_EQ(coluna(*j, frmFclientes::colCodigo).first(), QStringLiteral("1"));

    // A table that cannot be read is said; the window stays, and Actualizar reads again.
    QFile::remove(ficheiro("CLIMOV1.DBF"));
    // The expected message has to be queued before the call that raises it. Afterwards the empty
    // queue proves it was shown, and one remaining row means the grid kept its header alone.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("climov1"));
    j->Actualizar();
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    EXPECT_EQ(j->MSFG->Rows(), 1);
}

TEST_F(ClientesExternosTest, AccountByDateWithSitesReceiptsPerSettledDocumentAndPrint)
{
    const QDate d1(2024, 3, 1), d2(2024, 3, 2), d3(2024, 3, 3);
    // The rows are out of date order on purpose, so the order of the grid has to come from the
    // window. The opening row has blanks around its text and a value of 0; the lower-case
    // "abertura" is an ordinary invoice of 80.
    movimentos({{7.0, "Câmara", "FT", 0.0, d1, " Abertura ", 99.0},
                {7.0, "Câmara", "RC", 150.0, d3, "Recibo 30", 30.0},
                {7.0, "Câmara", "FT", 100.0, d1, "Fatura 10", 10.0},
                {7.0, "Câmara", "FT", 80.0, d2, "abertura", 11.0},
                {7.0, "Câmara", "NC", 20.0, d2, "Crédito 12", 12.0},
                {8.0, "Outro", "FT", 5.0, d1, "Fatura 13", 13.0}});
    // Invoice 10 is posted on both sites, invoice 11 on OB1 alone and credit note 12 on OB2 alone.
    stocks({{"OB1", 10.0, "FT", "C", 7.0, d1}, {"OB1", 11.0, "FT", "C", 7.0, d2}, {"OB2", 12.0, "NC", "C", 7.0, d2},
            {"OB2", 10.0, "FT", "C", 7.0, d1}});
    // Receipt 30 settles 90 of invoice 10 and 60 of invoice 11, which makes up its 150. Receipt 31
    // has no movement in climov1, so its 5 must not reach the account.
    recibos({{"RC", 30.0, 10.0, "FT", 100.0, 90.0, "7", d1}, {"RC", 30.0, 11.0, "FT", 0.0, 60.0, "7", d2},
             {"RC", 31.0, 10.0, "FT", 100.0, 5.0, "7", d1}});

    // Every movement by date, the opening left out and "abertura" kept, each a debit or a credit.
    auto *j = conta(7);
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colRef), (QStringList{"Fatura 10", "abertura", "Crédito 12", "Recibo 30"}));
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colDebito), (QStringList{"100,00", "80,00", "", ""}));
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colCredito), (QStringList{"", "", "20,00", "150,00"}));
    // The balance runs down the rows: 100, then 100 + 80 = 180, then 180 - 20 = 160, then 160 -
    // 150 = 10.
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colSaldo), (QStringList{"100,00", "180,00", "160,00", "10,00"}));
    // Two sites give three entries, so the box holds one entry besides the sites.
    EXPECT_EQ(j->Combo1->count(), 3);

    // On OB1: its two documents, and the receipt once per settled document there, the one of
    // value 0 taken as it is.
    j->Combo1->setCurrentText(QStringLiteral("OB1"));
    j->Combo1_Click();
    // Credit note 12 is gone because it was posted on OB2. The receipt's single movement becomes
    // two rows, in the order of the documents it settles.
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colRef), (QStringList{"Fatura 10", "abertura", "Recibo 30", "Recibo 30"}));
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colCredito), (QStringList{"", "", "90,00", "60,00"}));
    // Totals are whole cents: 90,00 + 60,00 is 15000. The balance below is 180 - 150 = 30.
    EXPECT_EQ(j->conta().totalcredito, 15000);
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colSaldo).last(), QStringLiteral("30,00"));

    // The client's title, the rows shown and the window's totals.
    auto *s = new RecordingSurface;
    // The window's Doc takes ownership of the surface. The plain pointer is kept to read the
    // printed texts and is good only while Doc still holds it.
    j->Doc.reset(s);
    j->Imprimir_Click();
    EXPECT_TRUE(s->texts().contains(QStringLiteral("CONTA CORRENTE DE CLIENTE")));
    EXPECT_EQ(s->texts().count(QStringLiteral("Recibo 30")), 2);
    EXPECT_TRUE(s->texts().contains(QStringLiteral("150,00")));

    // A client without movements: the header and totals of 0.
    auto *vazio = conta(9);
    EXPECT_EQ(vazio->MSFG->Rows(), 1);
    EXPECT_EQ(vazio->conta().totaldebito, 0);
}

TEST_F(ClientesExternosTest, DocumentLinesOfTheShownTypeOnly)
{
    const QDate d(2024, 3, 1);
    // The second line shares the number but not the type, and the third shares the type but not
    // the number. Each would show up if that part of the key were ignored.
    linhas({{"C", 7.0, "FT", 7.0, d, "OB1", "Betão", 100.0, 23.0},
            {"C", 7.0, "NC", 7.0, d, "OB1", "Devolução", 10.0, 2.3},
            {"C", 7.0, "FT", 8.0, d, "OB2", "Aço", 1.0, 0.0}});
    auto *j = linhasDe(7, "FT", 7, d);
    ASSERT_EQ(j->MSFG->Rows(), 2);
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFListaFaturasClientes::colObra), QStringLiteral("OB1"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFListaFaturasClientes::colSemIva), QStringLiteral("100,00"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFListaFaturasClientes::colIva), QStringLiteral("23,00"));
    // The table has no column for the total with tax; the expected value is TOTALLIN plus VALIVA,
    // 100 + 23.
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFListaFaturasClientes::colTotal), QStringLiteral("123,00"));
    EXPECT_EQ(j->Label2->text(), QStringLiteral("Documento: FT Nº 7"));
    // Reading again has to replace the rows. If it added to them, the count would go from 2 to 3.
    j->Actualizar();
    EXPECT_EQ(j->MSFG->Rows(), 2);
}

// FT 5 of 2023 and of 2024 of client 7, FT 5 of 2023 of client 8, and a supplier's FT 5 of 2023.
TEST_F(ClientesExternosTest, ADocumentIsItsClientsOfItsYearInTheLinesAndTheSiteAccount)
{
    const QDate em2023(2023, 5, 2), em2024(2024, 5, 2);
    // Each of the first four lines differs from another in year, client or party kind alone. The
    // last has no date, so its year cannot rule it out and it is expected for both years.
    linhas({{"C", 7.0, "FT", 5.0, em2023, "OB1", "Betão 2023", 100.0, 23.0},
            {"C", 7.0, "FT", 5.0, em2024, "OB2", "Betão 2024", 200.0, 46.0},
            {"C", 8.0, "FT", 5.0, em2023, "OB2", "Outro cliente", 300.0, 69.0},
            {"F", 7.0, "FT", 5.0, em2023, "OB2", "Fornecedor", 400.0, 92.0},
            {"C", 7.0, "FT", 5.0, db::Value(), "OB1", "Sem data", 1.0, 0.0}});
    struct Caso
    {
        QDate data;
        QStringList descricoes;
    } casos[] = {{em2023, {"Betão 2023", "Sem data"}}, {em2024, {"Betão 2024", "Sem data"}}};
    for (const Caso &c : casos)
        EXPECT_EQ(coluna(*linhasDe(7, "FT", 5, c.data), frmFListaFaturasClientes::colDescricao), c.descricoes) << c.data.year();

    // Narrowed to OB1, client 7's account lists the FT 5 posted there, not its 2024 namesake posted
    // on OB2, and a receipt of 2024's FT 5 is no credit on OB1.
    movimentos({{7.0, "Câmara", "FT", 100.0, em2023, "FT 5 de 2023", 5.0},
                {7.0, "Câmara", "FT", 200.0, em2024, "FT 5 de 2024", 5.0},
                {7.0, "Câmara", "RC", 200.0, em2024.addDays(1), "Recibo 9", 9.0},
                {8.0, "Outro", "FT", 300.0, em2023, "FT 5 do outro", 5.0}});
    // The last two rows are traps on OB1: the FT 5 of another client, and a supplier's FT 5 dated
    // 2024, which would pull client 7's 2024 invoice onto OB1 if CF were ignored.
    stocks({{"OB1", 5.0, "FT", "C", 7.0, em2023}, {"OB2", 5.0, "FT", "C", 7.0, em2024}, {"OB1", 5.0, "FT", "C", 8.0, em2023},
            {"OB1", 5.0, "FT", "F", 7.0, em2024}});
    // Receipt 9 appears under two clients. The row of client 8 settles 300 and must not be
    // credited to client 7, whose total on OB2 stays at 200,00, or 20000 cents.
    recibos({{"RC", 9.0, 5.0, "FT", 200.0, 200.0, "7", em2024}, {"RC", 9.0, 5.0, "FT", 300.0, 300.0, "8", em2023}});
    auto *j = conta(7);
    j->Combo1->setCurrentText(QStringLiteral("OB1"));
    j->Combo1_Click();
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colRef), (QStringList{"FT 5 de 2023"}));
    j->Combo1->setCurrentText(QStringLiteral("OB2"));
    j->Combo1_Click();
    EXPECT_EQ(coluna(*j, frmFclientesSaldo::colRef), (QStringList{"FT 5 de 2024", "Recibo 9"}));
    EXPECT_EQ(j->conta().totalcredito, 20000);
}

// A receipt is its client's, its number's and its year's: RC 1 of 2023 and RC 1 of 2024 each
// credit only what they settled, on their own sites.
TEST_F(ClientesExternosTest, AReceiptIsItsNumbersAndItsYearsInTheSiteAccount)
{
    const QDate em2023(2023, 5, 2), em2024(2024, 5, 2);
    // The two receipts agree in client, number and value, and differ only in date and in the
    // invoice they settle.
    movimentos({{7.0, "Câmara", "FT", 100.0, em2023, "FT 1 de 2023", 1.0},
                {7.0, "Câmara", "FT", 100.0, em2024, "FT 2 de 2024", 2.0},
                {7.0, "Câmara", "RC", 100.0, em2023.addDays(1), "RC 1 de 2023", 1.0},
                {7.0, "Câmara", "RC", 100.0, em2024.addDays(1), "RC 1 de 2024", 1.0}});
    stocks({{"OB1", 1.0, "FT", "C", 7.0, em2023}, {"OB2", 2.0, "FT", "C", 7.0, em2024}});
    // rec02 as the outside program keeps it, with each receipt's own date.
    escreve("REC02.DBF",
            {{QStringLiteral("TIPODOC"), 'C', 3}, {QStringLiteral("NRMOV"), 'N', 10}, {QStringLiteral("DATA"), 'D'},
             {QStringLiteral("DOCNR"), 'N', 10}, {QStringLiteral("DOCTP"), 'C', 3}, {QStringLiteral("DOCVALOR"), 'N', 12, 2},
             {QStringLiteral("DOCCRED"), 'N', 12, 2}, {QStringLiteral("CODCF"), 'C', 10}, {QStringLiteral("DOCDATA"), 'D'}},
            {{"RC", 1.0, em2023.addDays(1), 1.0, "FT", 100.0, 100.0, "7", em2023},
             {"RC", 1.0, em2024.addDays(1), 2.0, "FT", 100.0, 100.0, "7", em2024}});
    auto *j = conta(7);
    for (const char *obra : {"OB1", "OB2"}) {
        SCOPED_TRACE(obra);
        j->Combo1->setCurrentText(QString::fromLatin1(obra));
        j->Combo1_Click();
        // Each site shows one invoice and one receipt. If the two receipts were mixed up, a site
        // could gain a row or a credit of 200 instead of 100.
        EXPECT_EQ(coluna(*j, frmFclientesSaldo::colRef).size(), 2);
        EXPECT_EQ(j->conta().totalcredito, 10000);
        // A running balance of zero is written "0,00" in the account, unlike the client list,
        // which leaves the cell empty.
        EXPECT_EQ(coluna(*j, frmFclientesSaldo::colSaldo).last(), QStringLiteral("0,00"));
    }
}
