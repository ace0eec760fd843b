/*
 * Runs the commercial preparation against small DBF tables written by each test and compares the
 * database it leaves, row by row, as text joined with bars. A test first writes the outside
 * tables, then opens through abre or calls PreparacaoComercial::Garante with scripted answers, and
 * last reads the tables back. What ties the tests together is the ImportacoesIniciais table: a
 * table with a mark there is not filled again, even when it holds no rows, and a table without one
 * is tried at the next opening.
 */
#include "commercial/FixtureComercial.h"

#include "commercial/data/ImportacoesIniciais.h"
#include "support/Fixture.h"

namespace {

// The log is searched for these exact words, so they have to follow what the preparation writes.
// Some differ from the table's name: ListaFornecimentos is logged as "Lista de Fornecimentos".
const QString kPagamentos = QStringLiteral("Foi criada a tabela Pagamentos");
const QString kListaPagamentos = QStringLiteral("Foi criada a tabela Lista de Pagamentos");
const QString kTaxas = QStringLiteral("Foi criada a tabela TaxasIVA");
const QString kClientes = QStringLiteral("Foi criada a tabela Clientes");
const QString kFornecedores = QStringLiteral("Foi criada a tabela Fornecedores");
const QString kFaturas = QStringLiteral("Foi criada a tabela Faturas");
const QString kLinhas = QStringLiteral("Foi criada a tabela Lista de Fornecimentos");
const QString kDadosEmpresa = QStringLiteral("Foi criada a tabela DadosEmpresa");
const QString kRecalcula = QStringLiteral("O programa vai recalcular os vistos das faturas pagas");
const QString kAlvara = QStringLiteral("Foi criado novo campo alvará");

// What the first opening's upkeep writes to the log.
const QStringList kCriadas = {kPagamentos, kListaPagamentos, kTaxas, kClientes, kDadosEmpresa, kFornecedores, kFaturas, kLinhas};

// Builds one row of eleven values that serves the suppliers' table and the clients' table alike:
// code, name, six fillers " r0 " to " r5 ", then three telephone-like values. The fillers carry
// spaces on both sides so that a stored "r0" proves the trimming.
std::vector<db::Value> fornecedor(const char *codigo, const char *nome, const char *tel1 = "")
{
    // The name is decoded as UTF-8 because the tests use accented ones such as "Três"; a Latin-1
    // reading would split the accented letter in two.
    std::vector<db::Value> v = {QString::fromLatin1(codigo), QString::fromUtf8(nome)};
    for (int i = 0; i < 6; ++i)
        v.push_back(QStringLiteral(" r%1 ").arg(i));
    v.push_back(QString::fromLatin1(tel1));
    v.push_back(QStringLiteral("t2"));
    v.push_back(QStringLiteral("t3"));
    return v;
}

} // namespace

class PreparacaoComercialTest : public FixtureComercial
{
protected:
    // Gives the fill marks as "table|rows", in the order the tables were filled, so one comparison
    // can check both which tables were done and how many rows went in.
    std::string marcas() { return linhas(QStringLiteral("ImportacoesIniciais"), QStringLiteral("tabela, linhas")); }
    // stkcc1 as the checks name their postings: ID, CF, CODCF, DOC, NR, DATA.
    void postings(const std::vector<std::vector<db::Value>> &linhas)
    {
        // CODCF and NR are numeric here, so callers pass 5.0 or 7.0, while the document headers
        // carry the same numbers as text, sometimes padded.
        escreve("STKCC1.DBF",
                {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("CODCF"), 'N', 8},
                 {QStringLiteral("DOC"), 'C', 2}, {QStringLiteral("NR"), 'N', 8}, {QStringLiteral("DATA"), 'D'}},
                linhas);
    }
};

TEST_F(PreparacaoComercialTest, FirstOpeningMakesTheTablesFillsThemOnceAndAddsTheLicenceFields)
{
    escreveVazias();
    // The codes go in as 3, 1, 2, one of them padded, and are expected back as 1, 2, 3 without
    // spaces. Only the first supplier has a telephone, which shows that " 210 " is trimmed and
    // that a missing one is stored as an empty text.
    escreveFornecedores({fornecedor(" 3", " Três ", " 210 "), fornecedor("1", "Um"), fornecedor("2", "Dois")});
    // Has to exist before the opening, since it is the opening's own log lines that are looked
    // for.
    const RegistoCapturado registo;
    EXPECT_TRUE(abre({}));
    for (const QString &m : kCriadas + QStringList{kAlvara})
        EXPECT_TRUE(registo.contem(m)) << m.toStdString();

    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"),
                     QStringLiteral("fornecedor, nomefornecedor, morada1, ativo, condicoespagamento, email, telefone, fax")),
              "1|Um|r0|True|0| ||t3\n"
              "2|Dois|r0|True|0| ||t3\n"
              "3|Três|r0|True|0| |210|t3");
    // An import with no rows still leaves a mark of 0. DadosEmpresa counts 8 because it is seeded
    // with eight named entries and not copied from outside.
    EXPECT_EQ(marcas(), "Fornecedores|3\nClientes|0\nPagamentos|0\nListaPagamentos|0\nFaturas|0\nListaFornecimentos|0\nDadosEmpresa|8");
    EXPECT_EQ(linhas(QStringLiteral("DadosEmpresa"), QStringLiteral("ID, nomedodado, valor")),
              "1|nome da empresa|<null>\n2|morada 1|<null>\n3|morada 2|<null>\n4|morada 3|<null>\n5|NIF|<null>\n"
              "6|telefone/fax|<null>\n7|email/site|<null>\n8|capital social|<null>");
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    EXPECT_TRUE(base.hasField(QStringLiteral("Fornecedores"), QStringLiteral("alvara_tipo")));

    // Later openings say and import nothing, even with new suppliers outside, or a table emptied.
    escreveFornecedores({fornecedor("9", "Nove")});
    // Emptying the table leaves its "Fornecedores|3" mark in place. The mark decides and not the
    // row count, so supplier 9 must stay out.
    altera([](db::Database &b) { b.execute(fixtureDoor(), QStringLiteral("DELETE FROM Fornecedores")); });
    EXPECT_TRUE(abre({}));
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("fornecedor")), "");
}

// Every commercial window asks as it opens whether each table was filled, all at once (what that
// costs on a server: CargasServidorComercial), each answered as one by one.
TEST_F(PreparacaoComercialTest, AnOpeningAsksWhetherEveryTableWasFilledAtOnce)
{
    escreveVazias();
    escreveFornecedores({fornecedor("1", "Um")});
    EXPECT_TRUE(abre({}));
    altera([](db::Database &b) {
        // Removing the mark alone turns Pagamentos into a table that is empty and was never
        // filled. Clientes is just as empty but keeps its mark of 0, so the two must get different
        // answers.
        b.execute(fixtureDoor(), QStringLiteral("DELETE FROM ImportacoesIniciais WHERE tabela = ?"), {QStringLiteral("Pagamentos")});
    });
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // With rows; empty with its fill recorded; empty and never filled; seeded.
    const QStringList tabelas = {QStringLiteral("Fornecedores"), QStringLiteral("Clientes"), QStringLiteral("Pagamentos"),
                                 QStringLiteral("DadosEmpresa")};
    // The answers come in the order of the names asked, so position 2, Pagamentos, is the false
    // one.
    const std::vector<bool> feitas = ImportacoesIniciais::Importadas(base, tabelas);
    EXPECT_EQ(feitas, (std::vector<bool>{true, true, false, true}));
    for (qsizetype i = 0; i < tabelas.size(); ++i)
        EXPECT_EQ(feitas[std::size_t(i)], ImportacoesIniciais::Importada(base, tabelas[i])) << tabelas[i].toStdString();
    // A shorter list without Pagamentos gets two answers, both true: the unfilled table does not
    // affect the others.
    EXPECT_EQ(ImportacoesIniciais::Importadas(base, {QStringLiteral("Fornecedores"), QStringLiteral("DadosEmpresa")}),
              (std::vector<bool>{true, true}));
}

TEST_F(PreparacaoComercialTest, DocumentsLinesAndPaymentsArriveWithTheirSignsAndChecks)
{
    escreveFornecedores({});
    escreveClientes({});
    const QDate dia(2024, 3, 1);
    // The three "F" rows become Faturas and the "C" row must not appear there. Amounts go in
    // positive whatever the type: the CF of 100 + 23 = 123 is expected back as -100, -23 and -123,
    // while FF and VF keep their sign.
    escreveCabecalhos({
        {"F", "CF", " 7", "R1", " 5 ", " Fornecedor ", dia, 100.0, 23.0, 123.0, QDate(2024, 4, 1), false},
        {"F", "FF", "8", "R2", "5", "Fornecedor", dia, 10.0, 2.3, 12.3, QDate(2024, 4, 1), true},
        {"F", "VF", "9", "", "5", "Fornecedor", dia, 1.0, 0.0, 1.0, QDate(2024, 4, 1), false},
        {"C", "FT", "10", "", "6", "Cliente", dia, 5.0, 0.0, 5.0, QDate(2024, 4, 1), false},
    });
    // The sign of a line follows the line's own type and not its header's: document 8 is a
    // positive FF, yet its DM line of 10 + 2.3 is stored as -12.3. NC turns negative too, FF stays
    // positive, and the client's line is left out.
    escreveLinhas({
        {"F", " 7", dia, 5.0, " Betão ", " OB1 ", "NC ", 100.0, 23.0},
        {"F", "8", dia, 5.0, "Aço", "OB1", "DM", 10.0, 2.3},
        {"F", "9", dia, 5.0, "Areia", "OB2", "FF", 1.0, 0.0},
        {"C", "10", dia, 6.0, "Venda", "OB2", "FT", 5.0, 0.0},
    });
    // The two amounts of payment 40 are stored as one, 90 + 10 = 100. Payment 41 arrives
    // cancelled, and the RE row is no payment, so number 42 must be missing afterwards.
    escrevePagamentos({
        {"PG", " 40 ", " 5", " Fornecedor ", dia, 90.0, 10.0, false},
        {"PG", "41", "5", "Fornecedor", dia, 5.0, 0.0, true},
        {"RE", "42", "5", "Fornecedor", dia, 7.0, 0.0, false},
    });
    // The credit line has a document value of -123 but parts of 100 and 23; the payment value must
    // take the negative sign as well. With +123 it would not settle the credit note, whose total
    // is -123.
    escreveLinhasPagamentos({
        {"PG", " 40 ", dia, " 5", " Fatura nº 8 ", "FF ", " 8", dia, 12.3, 0.0, 10.0, 2.3},
        {"PG", "40", dia, "5", "Crédito nº 7", "CF", "7", dia, -123.0, 0.0, 100.0, 23.0},
        {"RE", "42", dia, "5", "Outro", "FF", "9", dia, 1.0, 0.0, 1.0, 0.0},
    });
    // A check dated for document 8; one that holds no date for document 7.
    postings({{"a", "F", 5.0, "CF", 7.0, dia}, {"b", "F", 5.0, "FF", 8.0, dia}});
    // A check reaches its document through the posting with the same ID. "visto" is no date, so
    // document 7 keeps a blank check and the user "ana" is not taken over either; document 8 has a
    // date and gets user and remark with it.
    insere(QStringLiteral("Conferencias"), {{"ID", "a"}, {"tipodoc", "CF"}, {"nrmov", 7}, {"conferencia", "visto"}, {"utilizador", "ana"}});
    insere(QStringLiteral("Conferencias"),
           {{"ID", "b"}, {"tipodoc", "FF"}, {"nrmov", 8}, {"conferencia", "02/03/2024"}, {"utilizador", "rui"}, {"observacoes", "ok"}});

    // Document headers were brought in, so this opening also recalculates the paid marks, which
    // the Faturas rows below depend on.
    EXPECT_TRUE(abre(QStringList{kRecalcula}));

    // The credit note is paid: payment 40 settled it whole. The paid rule marks what stands; the
    // cancelled document's mark is left unset, read as the rule's answer.
    EXPECT_EQ(linhas(QStringLiteral("Faturas"),
                     QStringLiteral("tipo, nfatura, fornecedor, nomefornecedor, valorsemiva, iva, valortotal, conferida, "
                                    "responsavel, observacoes, anulada, pago")),
              "CF|7|5|Fornecedor|-100|-23|-123| | |<null>|False|True\n"
              "FF|8|5|Fornecedor|10|2.3|12.3|02/03/2024|rui|ok|True|<null>\n"
              "VF|9|5|Fornecedor|1|0|1| | |<null>|False|True");
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"),
                     QStringLiteral("nfornecimento, fornecedor, descricao, obra, tipodocumento, valorsemiva, valoriva, valortotal")),
              "7|5|Betão|OB1|NC|-100|-23|-123\n"
              "8|5|Aço|OB1|DM|-10|-2.3|-12.3\n"
              "9|5|Areia|OB2|FF|1|0|1");
    EXPECT_EQ(linhas(QStringLiteral("Pagamentos"), QStringLiteral("npagamento, fornecedor, nomefornecedor, valorpagamento, anulada")),
              "40|5|Fornecedor|100|False\n41|5|Fornecedor|5|True");
    // Only payment lines, their credits negative.
    EXPECT_EQ(linhas(QStringLiteral("ListaPagamentos"),
                     QStringLiteral("npagamento, fornecedor, descricao, tipodocumento, ndocumento, valordocumento, valorpagamento")),
              "40|5|Fatura nº 8|FF|8|12.3|12.3\n40|5|Crédito nº 7|CF|7|-123|-123");
}

TEST_F(PreparacaoComercialTest, ClientsAreCopiedOnceByCodeAndARepeatedCodeIsLeftOutAndTold)
{
    escreveVazias();
    // " 3" equals "3" once trimmed, so the second of them is the repeat. The first one read is
    // kept, "Três" and not "Outro Três", and the other clients still go in. Suppliers are
    // stricter: there a repeated code stops the whole fill.
    escreveClientes({fornecedor("3", "Três"), fornecedor("1", "Um"), fornecedor(" 3", "Outro Três"), fornecedor("7", "Sete"),
                     fornecedor("2", "Dois")});
    EXPECT_TRUE(abre(QStringList{QStringLiteral("1 clientes de CL01.DBF não foram copiados: o código repete o de outro cliente ou não é um número inteiro.")}));
    EXPECT_EQ(linhas(QStringLiteral("Clientes"), QStringLiteral("cliente, nomecliente, ativo, condicoespagamento, email")),
              "1|Um|True|0| \n2|Dois|True|0| \n3|Três|True|0| \n7|Sete|True|0| ");
    // Five rows offered less one repeat gives 4: the mark counts what was stored and not what the
    // outside table held.
    EXPECT_TRUE(QString::fromStdString(marcas()).contains(QStringLiteral("Clientes|4")));
    escreveClientes({fornecedor("9", "Nove")});
    EXPECT_TRUE(abre({}));
    EXPECT_EQ(linhas(QStringLiteral("Clientes"), QStringLiteral("cliente")), "1\n2\n3\n7");
}

TEST_F(PreparacaoComercialTest, WithoutTheClientsTableTheUserChoosesAnEmptyRegisterOrALaterFill)
{
    escreveVazias();
    // Removed after the empty tables are written, so CL01.DBF is the one table that cannot be
    // found.
    QFile::remove(ficheiro("CL01.DBF"));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Criar a tabela Clientes vazia?"));
    // Answering No still lets the window open. It only leaves Clientes without a mark, which is
    // why the same question comes again at the second call.
    EXPECT_TRUE(PreparacaoComercial::Garante(pasta, empresa));
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    scriptedHost().reset();
    EXPECT_FALSE(QString::fromStdString(marcas()).contains(QStringLiteral("Clientes")));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Criar a tabela Clientes vazia?"));
    EXPECT_TRUE(PreparacaoComercial::Garante(pasta, empresa));
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    scriptedHost().reset();
    EXPECT_TRUE(QString::fromStdString(marcas()).contains(QStringLiteral("Clientes|0")));
    // The table is still absent outside, but the mark of 0 left by the Yes settles the matter and
    // nothing more is asked.
    EXPECT_TRUE(abre({}));
}

TEST_F(PreparacaoComercialTest, AnUnreadableRowFillsNothingAndTheNextOpeningFillsTheTable)
{
    struct Caso
    {
        const char *nome;
        // Overwrites one of the empty outside tables with a faulty one, so it has to run after
        // escreveVazias.
        std::function<void()> estraga;
        const char *tabela;
        QStringList naMensagem;
    };
    const QDate dia(2024, 3, 1);
    // The first case puts a good row before the one numbered "12A", to show that rows already read
    // are not kept. The message has to help the user find the fault: file and field, or the
    // numbers of the two records that clash.
    const Caso casos[] = {
        {"number not whole", [&] { escreveLinhas({{"F", "1", dia, 5.0, "a", "o", "FF", 1.0, 0.0},
                                                                           {"F", "12A", dia, 5.0, "b", "o", "FF", 1.0, 0.0}}); },
         "ListaFornecimentos", {QStringLiteral("FACT02.DBF"), QStringLiteral("12A"), QStringLiteral("nrmov")}},
        {"repeated supplier", [this] { escreveFornecedores({fornecedor("4", "A"), fornecedor(" 4", "B")}); },
         "Fornecedores", {QStringLiteral("FO01.DBF"), QStringLiteral("registo 2"), QStringLiteral("registo 1")}},
        {"no supplier code", [this] { escreveFornecedores({fornecedor("", "A")}); },
         "Fornecedores", {QStringLiteral("FO01.DBF"), QStringLiteral("codigo")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Two of the cases use Fornecedores, and each case ends with that table marked as filled.
        // Without a fresh start the third would import nothing and its fault would never be met.
        recria();
        escreveVazias();
        c.estraga();
        const QString tabela = QString::fromLatin1(c.tabela);
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A tabela %1 não foi preenchida").arg(tabela));
        // The window opens in spite of the failure; only the one table goes unfilled.
        EXPECT_TRUE(PreparacaoComercial::Garante(pasta, empresa));
        // value(0) gives an empty text when no message was shown, so a silent failure shows up in
        // the checks below and not as an index out of range.
        const QString aviso = mensagensVistas().value(0);
        for (const QString &parte : c.naMensagem)
            EXPECT_TRUE(aviso.contains(parte)) << aviso.toStdString();
        scriptedHost().reset();
        EXPECT_EQ(linhas(tabela, QStringLiteral("ID")), "");
        // No mark may be left, or the next opening would take the table as done.
        EXPECT_EQ(QString::fromStdString(marcas()).contains(tabela), false);

        escreveVazias();
        EXPECT_TRUE(abre({}));
        EXPECT_TRUE(QString::fromStdString(marcas()).contains(tabela + QStringLiteral("|0")));
    }
}

TEST_F(PreparacaoComercialTest, WithoutTheCompanyFolderTheUserChoosesEmptyTablesOrNoWindow)
{
    QDir(empresa).removeRecursively();
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Criar as tabelas vazias?"));
    // With No there is no window and no mark, so the next call starts from the same point and asks
    // again.
    EXPECT_FALSE(PreparacaoComercial::Garante(pasta, empresa));
    scriptedHost().reset();
    EXPECT_EQ(marcas(), "");

    // The question names the six tables that would have been copied. DadosEmpresa is not among
    // them because its eight entries do not come from the folder, and it is seeded all the same.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Fornecedores, Clientes, Pagamentos, ListaPagamentos, Faturas, ListaFornecimentos"));
    EXPECT_TRUE(PreparacaoComercial::Garante(pasta, empresa));
    scriptedHost().reset();
    EXPECT_EQ(marcas(), "Fornecedores|0\nClientes|0\nPagamentos|0\nListaPagamentos|0\nFaturas|0\nListaFornecimentos|0\nDadosEmpresa|8");

    // The folder back: nothing more is filled.
    ASSERT_TRUE(QDir().mkpath(empresa));
    escreveVazias();
    escreveFornecedores({fornecedor("1", "Um")});
    // The Yes recorded 0 rows for the six tables, and that stands: supplier 1 is not brought in
    // although the folder can be read again.
    EXPECT_TRUE(abre({}));
    EXPECT_EQ(linhas(QStringLiteral("Fornecedores"), QStringLiteral("fornecedor")), "");
}

TEST_F(PreparacaoComercialTest, ADatabaseThatCannotBeOpenedKeepsTheWindowClosed)
{
    QFile::remove(caminho());
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, just text");
    // Closed before the preparation runs, so that the text is on disk and this handle no longer
    // holds the file.
    f.close();
    scriptedHost().expectMessage(MsgAnswer::Ok);
    EXPECT_FALSE(PreparacaoComercial::Garante(pasta, empresa));
    // One message, and no second one from a later step that goes on without a database.
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    EXPECT_FALSE(QString(scriptedHost().asked().value(0).text).contains(QStringLiteral("Foi criada")));
}

// FF 10 of supplier 5 in 2023 and in 2024, and of supplier 6 in 2023: a check of the first marks it alone.
TEST_F(PreparacaoComercialTest, OneCheckMarksOnlyItsSuppliersDocumentOfItsYear)
{
    escreveFornecedores({});
    escreveClientes({});
    escrevePagamentos({});
    escreveLinhasPagamentos({});
    escreveLinhas({});
    const QDate em2023(2023, 6, 1), em2024(2024, 6, 1);
    // The three share type and number and differ only in supplier or year, so a match on number
    // alone would mark them all. The references R1 to R3 tell them apart in the result.
    escreveCabecalhos({
        {"F", "FF", "10", "R1", "5", "Cinco", em2023, 10.0, 2.3, 12.3, em2023, false},
        {"F", "FF", "10", "R2", "5", "Cinco", em2024, 20.0, 4.6, 24.6, em2024, false},
        {"F", "FF", "10", "R3", "6", "Seis", em2023, 30.0, 6.9, 36.9, em2023, false},
    });
    postings({{"p1", "F", 5.0, "FF", 10.0, em2023}, {"p2", "F", 5.0, "FF", 10.0, em2024}, {"p3", "F", 6.0, "FF", 10.0, em2023}});
    insere(QStringLiteral("Conferencias"),
           {{"ID", "p1"}, {"tipodoc", "FF"}, {"nrmov", 10}, {"conferencia", "02/07/2023"}, {"utilizador", "rui"}, {"observacoes", "ok"}});
    // The check of the 2024 document exists but is empty, and must leave it as blank as R3, whose
    // posting has no check at all.
    insere(QStringLiteral("Conferencias"),
           {{"ID", "p2"}, {"tipodoc", "FF"}, {"nrmov", 10}, {"conferencia", ""}, {"utilizador", ""}, {"observacoes", ""}});

    EXPECT_TRUE(abre(QStringList{kRecalcula}));
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("reffornecedor, fornecedor, conferida, responsavel, observacoes")),
              "R1|5|02/07/2023|rui|ok\n"
              "R2|5| | |<null>\n"
              "R3|6| | |<null>");
}
