/*
 * Checks that CriaEImporta makes the two client tables of the control file and fills them from the
 * outside program's FACT02.DBF and FACT01.DBF. The tests write those source tables into the
 * company folder, run the import while stating the messages it must show, and read the result back
 * as text in key order. The two tables stand apart: one can be made while the other fails or is
 * already there. A table's presence alone marks its import as done, so a failed import has to
 * leave no table behind, and a finished one is not repeated.
 */
#include "costcontrol/FixtureControlo.h"

#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/DocumentosClientes.h"
#include "platform/db/RowReader.h"
#include "platform/xbase/TableWriter.h"
#include "support/Fixture.h"

#include <QDate>

namespace {

// A client document line of fact02; cf "F" is a supplier's.
struct LinhaFact02
{
    // Texts are held with their blanks, so that a row such as " 12" or " OB1 " also tests the
    // trimming.
    const char *cf, *nrmov;
    // A db::Value and not a text, because CODCF is written as a number in FACT02: 7.0 is client 7,
    // while 7.5 must be rejected.
    db::Value codcf;
    const char *descr, *codstk, *tipodoc;
    double totallin, valiva;
};

// A document header of fact01.
struct CabecalhoFact01
{
    // Here codcf is text, unlike in the lines: " 7 " has to be stored as client 7, and a blank one
    // has no number to give.
    const char *cf, *tipodoc, *nrmov, *vnr, *codcf, *nome1;
    double totiliq, totiva, total;
    bool anula;
};

// Tests take rows by position: [0] is a client line that imports well and [4] is the supplier's.
// The expected texts also follow this order, so a new row belongs at the end and needs its own
// expected line.
const LinhaFact02 kLinhas[] = {
    {"C", " 12", 7.0, "  Betão  ", " OB1 ", "NC ", 100, 23},
    {"C", "13", 7.0, "Aço", "OB1", "FT", 100, 23},
    {"C", "14", 8.0, "Areia", "OB2", "DM", 10, 2.3},
    {"C", "15", 8.0, "Cimento", "OB2", "CF", 50, 0},
    {"F", "16", 9.0, "Compra", "OB2", "FT", 999, 0},
};

// Position counts here too: [0] and [1] are client headers, [2] is the supplier's. Document 12 is
// in both arrays on purpose: its line is stored as -100, but its header keeps 100, since the two
// tables have different sign rules.
const CabecalhoFact01 kCabecalhos[] = {
    {"C", "NC ", " 12", " R-1 ", " 7 ", " Cliente Um ", 100, 23, 123, false},
    {"C", "CF", "15", "", "8", "Cliente Dois", 50, 0, 50, true},
    {"F", "FT", "16", "", "9", "Fornecedor", 999, 0, 999, false},
};

} // namespace

// The firm's control folder and the outside program's company folder beside it.
class DocumentosClientesTest : public FixtureControlo
{
protected:
    void SetUp() override
    {
        FixtureControlo::SetUp();
        empresa = raiz.path(QStringLiteral("F001"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder to write the source tables into.
        ASSERT_TRUE(QDir().mkpath(empresa));
    }

    QString ficheiro(const char *nome) const { return QDir(empresa).filePath(QString::fromLatin1(nome)); }

    // Replaces FACT02.DBF with just the given rows, so a test can call it again to change what the
    // outside program holds.
    void escreveLinhas(const std::vector<LinhaFact02> &linhas, char tipoCodcf = 'N')
    {
        QFile::remove(ficheiro("FACT02.DBF"));
        // Values are paired with these columns by position, so the order here and in addRow must
        // change together. A numeric CODCF has one decimal, which lets 7.5 reach the import
        // unrounded.
        xbase::TableWriter w(ficheiro("FACT02.DBF"), {{QStringLiteral("CF"), 'C', 1},
                                                      {QStringLiteral("NRMOV"), 'C', 10},
                                                      {QStringLiteral("DATA"), 'D'},
                                                      {QStringLiteral("CODCF"), tipoCodcf, 8, tipoCodcf == 'N' ? 1 : 0},
                                                      {QStringLiteral("DESCR"), 'C', 30},
                                                      {QStringLiteral("CODSTK"), 'C', 10},
                                                      {QStringLiteral("TIPODOC"), 'C', 3},
                                                      {QStringLiteral("TOTALLIN"), 'N', 12, 2},
                                                      {QStringLiteral("VALIVA"), 'N', 12, 2}});
        // Only descr is read as UTF-8, as it holds accented letters: read as Latin-1, the two
        // bytes of "ã" would become two characters and "Betão" would not match.
        for (const LinhaFact02 &l : linhas)
            w.addRow({QString::fromLatin1(l.cf), QString::fromLatin1(l.nrmov), QDate(2024, 3, 1), l.codcf,
                      QString::fromUtf8(l.descr), QString::fromLatin1(l.codstk), QString::fromLatin1(l.tipodoc), l.totallin, l.valiva});
        w.finish();
    }

    // Replaces FACT01.DBF. With comAnula false the table lacks its ANULA column altogether, which
    // is not the same as a column of false values.
    void escreveCabecalhos(const std::vector<CabecalhoFact01> &cabecalhos, bool comAnula = true)
    {
        QFile::remove(ficheiro("FACT01.DBF"));
        std::vector<xbase::ColumnSpec> colunas = {{QStringLiteral("CF"), 'C', 1},        {QStringLiteral("TIPODOC"), 'C', 3},
                                                  {QStringLiteral("NRMOV"), 'C', 10},    {QStringLiteral("VNR"), 'C', 10},
                                                  {QStringLiteral("CODCF"), 'C', 10},    {QStringLiteral("NOME1"), 'C', 30},
                                                  {QStringLiteral("DATA"), 'D'},         {QStringLiteral("TOTILIQ"), 'N', 12, 2},
                                                  {QStringLiteral("TOTIVA"), 'N', 12, 2}, {QStringLiteral("TOTAL"), 'N', 12, 2},
                                                  {QStringLiteral("DATAV"), 'D'}};
        // ANULA is the last column, and its value is added last to each row under the same
        // condition. If the two conditions differed, rows and columns would no longer have the
        // same length.
        if (comAnula)
            colunas.push_back({QStringLiteral("ANULA"), 'L'});
        xbase::TableWriter w(ficheiro("FACT01.DBF"), colunas);
        for (const CabecalhoFact01 &c : cabecalhos) {
            std::vector<db::Value> v = {QString::fromLatin1(c.cf), QString::fromLatin1(c.tipodoc), QString::fromLatin1(c.nrmov),
                                        QString::fromLatin1(c.vnr), QString::fromLatin1(c.codcf), QString::fromLatin1(c.nome1),
                                        QDate(2024, 3, 1), c.totiliq, c.totiva, c.total, QDate(2024, 4, 30)};
            if (comAnula)
                v.emplace_back(c.anula);
            w.addRow(v);
        }
        w.finish();
    }

    void escreveAmbas()
    {
        escreveLinhas({std::begin(kLinhas), std::end(kLinhas)});
        escreveCabecalhos({std::begin(kCabecalhos), std::end(kCabecalhos)});
    }

    // Runs one import and shows its messages, with the texts expected from it given beforehand. An
    // empty list stands for an import that has nothing to tell.
    DocumentosClientes::Resultado importa(const QStringList &mensagens)
    {
        // As the works register tells its user.
        return comMensagens(mensagens, [&] {
            DocumentosClientes::Resultado r = DocumentosClientes::CriaEImporta(pasta, empresa);
            MsgBoxCentrada::MostraMensagens(r.mensagens);
            return r;
        });
    }

    // A table's rows in key order, each as its fields joined by "|", one a line.
    std::string linhas(const QString &tabela, const QString &campos)
    {
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        // A missing table gives "<missing>" and an empty one gives "", so a test can tell an
        // import that failed from one that found no client documents.
        if (!base.hasTable(tabela))
            return "<missing>";
        // The two-argument arg fills both places in one pass. Ordering by ID shows the rows in the
        // order they were numbered, and so also tests the order of import.
        db::RowReader r(base, QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(campos, tabela));
        QStringList out;
        while (r.next()) {
            QStringList v;
            for (int c = 0; c < r.columnCount(); ++c)
                v << (r.isNull(c) ? QStringLiteral("<null>") : r.value(c).toText());
            out << v.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }

    QString empresa;
};

// Follows one full import from the source rows to the stored fields, then repeats it. The line
// total is the sum of the signed parts, as with document 14: -10 and -2.3 give -12.3.
TEST_F(DocumentosClientesTest, BothTablesAreMadeAndFilledOnceLinesFirstWithTheirSigns)
{
    escreveAmbas();
    const DocumentosClientes::Resultado r = importa({});
    EXPECT_EQ(r.criadas, QStringList({QStringLiteral("ListaFornecimentosClientes"), QStringLiteral("FaturasClientes")}));
    EXPECT_TRUE(r.emFalta.isEmpty());

    // Numbers, codes and types trimmed; credit notes, returns and "CF" lines negated, other types
    // kept; the supplier's line left out.
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentosClientes"),
                     QStringLiteral("nfornecimento, data, cliente, descricao, obra, tipodocumento, valorsemiva, valoriva, valortotal")),
              "12|2024-03-01 00:00:00|7|Betão|OB1|NC|-100|-23|-123\n"
              "13|2024-03-01 00:00:00|7|Aço|OB1|FT|100|23|123\n"
              "14|2024-03-01 00:00:00|8|Areia|OB2|DM|-10|-2.3|-12.3\n"
              "15|2024-03-01 00:00:00|8|Cimento|OB2|CF|-50|0|-50");
    // Headers: only "CF" negated; not checked, by nobody, unpaid; no notes.
    EXPECT_EQ(linhas(QStringLiteral("FaturasClientes"),
                     QStringLiteral("tipo, nfatura, refcliente, cliente, nomecliente, valorsemiva, iva, valortotal, datapagamento, "
                                    "conferida, responsavel, anulada, pago, observacoes")),
              "NC|12|R-1|7|Cliente Um|100|23|123|2024-04-30 00:00:00| | |False|False|<null>\n"
              "CF|15||8|Cliente Dois|-50|0|-50|2024-04-30 00:00:00| | |True|False|<null>");

    // Made as the description has them.
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // The made tables are compared with the declared ones by structure, so a column that the
    // import made differently fails here even if its values print alike.
    for (const char *t : {"ListaFornecimentosClientes", "FaturasClientes"})
        EXPECT_EQ(forma(*base.tableDef(QString::fromLatin1(t))), forma(EsquemaControloCustos::TabelaActual(QString::fromLatin1(t)))) << t;
    // This connection is closed before the file's bytes are taken for the comparison below.
    base.close();

    // Once there, they are not read again, whatever the outside program holds now.
    QFile::remove(ficheiro("FACT01.DBF"));
    // With both sources gone, a second import that still tried to read them would have something
    // to report or would change the file. No message and equal bytes show that it did neither.
    QFile::remove(ficheiro("FACT02.DBF"));
    const QByteArray antes = bytes(caminho());
    EXPECT_TRUE(importa({}).criadas.isEmpty());
    EXPECT_EQ(bytes(caminho()), antes);
}

// The table that exists holds a row no source has, with number 1 and site OB9. If the import
// filled or remade the table, that row would be joined or replaced by documents 12 to 15.
TEST_F(DocumentosClientesTest, OnlyTheMissingTableIsMadeAndTheOtherLeftAsItIs)
{
    escreveAmbas();
    altera([](db::Database &b) {
        criaDeclarada(b, QStringLiteral("ListaFornecimentosClientes"));
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO ListaFornecimentosClientes (nfornecimento, obra, valorsemiva) VALUES (?, ?, ?)"),
                  {qint64(1), QStringLiteral("OB9"), 5.0});
    });
    const DocumentosClientes::Resultado r = importa({});
    EXPECT_EQ(r.criadas, QStringList({QStringLiteral("FaturasClientes")}));
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentosClientes"), QStringLiteral("nfornecimento, obra, valorsemiva")),
              "1|OB9|5");
    EXPECT_EQ(linhas(QStringLiteral("FaturasClientes"), QStringLiteral("nfatura")), "12\n15");
}

// Having no client rows is a valid result and not a failure: the tables are made empty. The last
// import then makes nothing, which shows that the table's presence counts and not its number of
// rows.
TEST_F(DocumentosClientesTest, AnOutsideProgramWithOnlySupplierDocumentsLeavesBothTablesMadeAndEmpty)
{
    escreveLinhas({kLinhas[4]});
    escreveCabecalhos({kCabecalhos[2]});
    const DocumentosClientes::Resultado r = importa({});
    EXPECT_EQ(r.criadas.size(), 2);
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentosClientes"), QStringLiteral("ID")), "");
    EXPECT_EQ(linhas(QStringLiteral("FaturasClientes"), QStringLiteral("ID")), "");
    EXPECT_TRUE(importa({}).criadas.isEmpty());
}

// Each case gives the sources, the exact messages and the tables that stay missing. One bad record
// is enough to refuse its whole table, even when good records come before it, while the other
// table is judged by itself.
TEST_F(DocumentosClientesTest, ADocumentThatCannotBeStoredWholeLeavesItsTableMissingUntilTheNextOpening)
{
    // The record number in a message counts from 1 in the order written: 12A is the third header,
    // so it is "registo 3". emFalta lists the lines table before the headers table, and the
    // messages come in that order too.
    const struct
    {
        const char *caso;
        std::function<void()> escreve;
        QStringList mensagens;
        QStringList emFalta;
    } casos[] = {
        {"a header numbered 12A",
         [this] {
             escreveLinhas({std::begin(kLinhas), std::end(kLinhas)});
             escreveCabecalhos({kCabecalhos[0], kCabecalhos[1], {"C", "FT", "12A", "", "7", "Três", 1, 0, 1, false}});
         },
         {QStringLiteral("A tabela FaturasClientes não foi criada: o documento FT 12A de FACT01.DBF (registo 3) "
                                        "tem em nrmov «12A», que não é um número inteiro. Será criada e preenchida na próxima "
                                        "abertura das obras.")},
         {QStringLiteral("FaturasClientes")}},
        {"a line whose client is no whole number, and headers without their cancellation mark",
         [this] {
             escreveLinhas({kLinhas[0], {"C", "20", 7.5, "Tijolo", "OB3", "FT", 1, 0}});
             escreveCabecalhos({std::begin(kCabecalhos), std::end(kCabecalhos)}, false);
         },
         {QStringLiteral("A tabela ListaFornecimentosClientes não foi criada: o documento FT 20 de FACT02.DBF (registo 2) tem em "
                         "codcf «7.5», que não é um número inteiro. Será criada e preenchida na próxima abertura das obras."),
          QStringLiteral("A tabela FaturasClientes não foi criada: a tabela FACT01.DBF não tem a coluna anula. Será criada e "
                         "preenchida na próxima abertura das obras.")},
         {QStringLiteral("ListaFornecimentosClientes"), QStringLiteral("FaturasClientes")}},
        {"a blank client code and no lines table",
         [this] {
             // The file left by the case before must be deleted, as the company folder is kept
             // from one case to the next.
             QFile::remove(ficheiro("FACT02.DBF"));
             escreveCabecalhos({kCabecalhos[0], {"C", "FT", "30", "", "  ", "Sem cliente", 1, 0, 1, false}});
         },
         {QStringLiteral("A tabela ListaFornecimentosClientes não foi criada: a tabela fact02.dbf não foi encontrada na pasta da "
                         "empresa. Será criada e preenchida na próxima abertura das obras."),
          QStringLiteral("A tabela FaturasClientes não foi criada: o documento FT 30 de FACT01.DBF (registo 2) tem em codcf «», "
                         "que não é um número inteiro. Será criada e preenchida na próxima abertura das obras.")},
         {QStringLiteral("ListaFornecimentosClientes"), QStringLiteral("FaturasClientes")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The end of each case leaves both tables made, so the next needs a control file without
        // them, or its import would have nothing to do.
        recria();
        c.escreve();
        const DocumentosClientes::Resultado r = importa(c.mensagens);
        EXPECT_EQ(r.emFalta, c.emFalta);
        for (const QString &t : c.emFalta)
            EXPECT_EQ(linhas(t, QStringLiteral("ID")), "<missing>");

        // Mended at the source, the next opening makes what is missing.
        escreveAmbas();
        // Exactly the tables that were missing are made now. In the first case that is
        // FaturasClientes alone, because the lines were already imported at the first opening.
        EXPECT_EQ(importa({}).criadas, c.emFalta);
    }
}

// Both halves are measured against the same bytes: neither an unusable company folder nor a
// read-only file may alter the control file.
TEST_F(DocumentosClientesTest, NothingIsMadeWithoutTheCompanyFolderOrOnAReadOnlyFile)
{
    escreveAmbas();
    const QByteArray antes = bytes(caminho());
    // One folder name is null and the other names a folder that was not made. CriaEImporta is
    // called directly, since importa would pass the folder that exists.
    for (const QString &semPasta : {QString(), raiz.path(QStringLiteral("F002"))}) {
        const DocumentosClientes::Resultado r =
            comMensagens({}, [&] { return DocumentosClientes::CriaEImporta(pasta, semPasta); });
        EXPECT_TRUE(r.criadas.isEmpty());
    }
    EXPECT_EQ(bytes(caminho()), antes);

    // The permission change is asserted, because on a file still open to writing the import would
    // succeed and the checks below would say nothing about read-only files.
    ASSERT_TRUE(QFile::setPermissions(caminho(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const DocumentosClientes::Resultado r =
        importa({QStringLiteral("O ficheiro BREVANTIX.CCUSTOS só pode ser lido: as tabelas ListaFornecimentosClientes, "
                                "FaturasClientes não foram criadas nem importadas do programa comercial.")});
    EXPECT_TRUE(r.criadas.isEmpty());
    // Unlike a run without the folder, which is checked only for making nothing, this one must
    // also report both tables as still missing.
    EXPECT_EQ(r.emFalta.size(), 2);
    EXPECT_EQ(bytes(caminho()), antes);
}
