/*
 * Exercises the workbook writer and the first-sheet reader, partly by writing a workbook and
 * reading it back, partly by feeding the reader packages zipped here from literal XML. The helpers
 * build up in layers: fragments of rows, sheet lists and relationships are wrapped into parts, the
 * parts are zipped, and the resulting bytes go to the reader. Rows and columns count from 1.
 * Expected texts depend on the Portuguese locale that the fixture sets before each test and puts
 * back after it. Refusals are checked by the kind of error thrown, and failed saves also by what
 * they leave on disk.
 */
#include "platform/office/Workbook.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <csignal>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Partes = std::vector<std::pair<const char *, QByteArray>>;

// A package put together by hand, part by part, as other programs write them.
QByteArray livroZipa(const Partes &partes)
{
    // The archive has to pass through a real file because it is opened by path. Its bytes are read
    // back before the function returns, so callers never depend on this folder.
    TempDir pasta;
    const QByteArray caminho = QFile::encodeName(pasta.path(QStringLiteral("manual.xlsx")));
    int erro = 0;
    zip_t *z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    EXPECT_NE(z, nullptr);
    // Binding by reference matters: the library keeps the pointer it is given and reads from it
    // only at zip_close. A copy of the pair made for each turn of the loop would be gone by then,
    // while the caller's parts outlive the call.
    for (const auto &[nome, dados] : partes) {
        // The final 0 tells the library not to free the buffer, which stays owned by the
        // QByteArray.
        zip_source_t *fonte = zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0);
        EXPECT_GE(zip_file_add(z, nome, fonte, ZIP_FL_ENC_UTF_8), 0);
    }
    // Nothing is packed before this point, so the close has to come before the file is opened for
    // reading, and its result is where a failed write would show.
    EXPECT_EQ(zip_close(z), 0);
    QFile f(QFile::decodeName(caminho));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// These are the transitional namespaces. The strict pair is declared in the one test that needs it
// and goes through the same helpers, which is why they take the namespace as a parameter.
const char *const livroNsMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const livroNsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The sheet list is pasted in as raw XML, so the caller decides its order and which relationship
// each sheet names. The r prefix must be bound to the same family of namespaces as the
// relationship types for the package to be consistently transitional or strict.
QByteArray livroWorkbookXml(const char *ns, const char *nsRel, const char *folhas)
{
    return QByteArray("<?xml version=\"1.0\"?><workbook xmlns=\"") + ns + "\" xmlns:r=\"" + nsRel + "\"><sheets>" + folhas
           + "</sheets></workbook>";
}

QByteArray livroRels(const char *nsRel, const QByteArray &relacoes)
{
    // The root element of a relationships part has the same namespace in transitional and strict
    // packages. What differs is the Type of each relationship, and the caller has already written
    // that into the fragment.
    Q_UNUSED(nsRel);
    return "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           + relacoes + "</Relationships>";
}

// The rows are inserted without escaping or checking, which lets a test pass malformed XML on
// purpose.
QByteArray livroFolha(const char *ns, const QByteArray &linhas)
{
    return QByteArray("<?xml version=\"1.0\"?><worksheet xmlns=\"") + ns + "\"><sheetData>" + linhas + "</sheetData></worksheet>";
}

// A transitional package with one sheet and the shared strings given.
Partes livroSimples(const QByteArray &linhas, const QByteArray &partilhados = {}, const QByteArray &estilos = {})
{
    // The three relationships are written whether or not their parts follow. With no strings or
    // styles given, the package names parts it does not contain, and the reader still has to
    // return the cells that need neither.
    const QByteArray tipo = QByteArray(livroNsRel) + "/";
    Partes p = {
        {"xl/workbook.xml", livroWorkbookXml(livroNsMain, livroNsRel, "<sheet name=\"Folha1\" sheetId=\"1\" r:id=\"rId1\"/>")},
        {"xl/_rels/workbook.xml.rels",
         livroRels(livroNsRel, "<Relationship Id=\"rId1\" Type=\"" + tipo + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                   "<Relationship Id=\"rId2\" Type=\"" + tipo + "sharedStrings\" Target=\"sharedStrings.xml\"/>"
                                   "<Relationship Id=\"rId3\" Type=\"" + tipo + "styles\" Target=\"styles.xml\"/>")},
        {"xl/worksheets/sheet1.xml", livroFolha(livroNsMain, linhas)},
    };
    // The styles fragment must hold what goes inside styleSheet, since only the root element is
    // added here. The shared strings below work the same way with sst.
    if (!estilos.isEmpty())
        p.push_back({"xl/styles.xml", QByteArray("<?xml version=\"1.0\"?><styleSheet xmlns=\"") + livroNsMain + "\">" + estilos + "</styleSheet>"});
    if (!partilhados.isEmpty())
        p.push_back({"xl/sharedStrings.xml", QByteArray("<?xml version=\"1.0\"?><sst xmlns=\"") + livroNsMain + "\">" + partilhados + "</sst>"});
    return p;
}

// Holds the two things the tests share: a known default locale and a scratch folder. Google Test
// builds a new fixture object for each test, so a folder listing shows only what that test itself
// left there.
class WorkbookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current default has to be saved before it is replaced, or TearDown would restore the
        // Portuguese locale and leak it into tests that run later in the same process.
        m_localAntes = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    }
    void TearDown() override { QLocale::setDefault(m_localAntes); }

    QLocale m_localAntes;
    TempDir pasta;
};

// Writes one cell for each kind of value that could change on the way to the file and back, then
// compares them through the reader.
TEST_F(WorkbookTest, WrittenWorkbookReadsBackCellByCell)
{
    office::WorkbookWriter w;
    // Begins like a formula but goes in through setText, so it has to come back as text and not be
    // computed.
    w.setText(1, 1, QStringLiteral("=1+1"));
    // An XML parser turns a bare carriage return into a line feed, so this text survives only if
    // the \r is written in escaped form.
    w.setText(1, 2, QStringLiteral("linha 1\nlinha 2\r fim"));
    // The text already looks like the format's own escapes, where _x0041_ stands for A. The middle
    // underscore closes one such sequence and opens the next, so both opening underscores need
    // escaping: with only the first done, the file would hold _x005F_x0041_x0042_, which reads
    // back as _x0041B.
    w.setText(2, 1, QStringLiteral("Betão _x0041_x0042_ à vista"));
    w.setNumber(2, 2, 1.1);
    // The second value is the result stored beside the formula. The reader is expected to hand
    // back that 2.2 and mark the cell as a formula, not to evaluate B2*2.
    w.setFormula(2, 3, QStringLiteral("+$B2*2"), 2.2);
    // Ten characters too many: the text is cut to the limit and counted in textsCut, and the save
    // still goes through.
    w.setText(3, 1, QString(office::WorkbookWriter::MaxTextLength + 10, u'x'));
    office::CellFormat negrito;
    negrito.bold = true;
    w.setColumn(2, 30, negrito);
    w.hideGridlines();
    const QString caminho = pasta.path(QStringLiteral("ida e volta.xlsx"));
    w.save(caminho);
    EXPECT_EQ(w.textsCut(), 1);

    const office::Sheet s = office::readFirstSheet(caminho);
    EXPECT_EQ(s.cell(1, 1).kind, office::Cell::Kind::Text);
    EXPECT_EQ(s.cell(1, 1).asText(), QStringLiteral("=1+1"));
    EXPECT_EQ(s.cell(1, 2).asText(), QStringLiteral("linha 1\nlinha 2\r fim"));
    EXPECT_EQ(s.cell(2, 1).asText(), QStringLiteral("Betão _x0041_x0042_ à vista"));
    // Exact equality is intended. The number must be written with enough digits to give back the
    // same double, while asText shows it with a decimal comma.
    EXPECT_EQ(s.cell(2, 2).asNumber(), 1.1);
    EXPECT_EQ(s.cell(2, 2).asText(), QStringLiteral("1,1"));
    EXPECT_TRUE(s.cell(2, 3).formula);
    EXPECT_EQ(s.cell(2, 3).asNumber(), 2.2);
    EXPECT_EQ(s.cell(3, 1).asText().size(), office::WorkbookWriter::MaxTextLength);
    // Asking for a cell outside what was read gives an absent cell, not an error.
    EXPECT_TRUE(s.cell(9, 9).isAbsent());
    EXPECT_EQ(s.lastRow(), 3);
    EXPECT_EQ(s.name, QStringLiteral("Sheet1"));
}

// The same writer is saved twice, first over a file that is not a workbook at all, then to a path
// taken by a folder.
TEST_F(WorkbookTest, SavingReplacesAnExistingFileAndRefusesAFolderInTheWay)
{
    office::WorkbookWriter w;
    w.setNumber(1, 1, 7);
    const QString caminho = pasta.path(QStringLiteral("livro.xlsx"));
    QFile velho(caminho);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
    velho.close();
    w.save(caminho);
    EXPECT_EQ(office::readFirstSheet(caminho).cell(1, 1).asNumber(), 7.0);

    const QString ocupado = pasta.path(QStringLiteral("pasta.xlsx"));
    ASSERT_TRUE(QDir().mkdir(ocupado));
    EXPECT_THROW(w.save(ocupado), office::WorkbookError);
    // The filter skips folders, so pasta.xlsx is not listed, and it includes hidden files, so a
    // temporary file left by the refused save would show up here.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("livro.xlsx")});
}

// A write past the bound a full disk or a quota sets: the workbook's own temporary part files are
// cut short while the library reports it closed whole. The old workbook stays, and the save says
// it failed (the child's exit code 3), never that it was done (0).
TEST_F(WorkbookTest, AWorkbookCutShortByAFullDiskIsRefusedAndTheOldOneStays)
{
    const QString caminho = pasta.path(QStringLiteral("exportado.xlsx"));
    office::WorkbookWriter velho;
    velho.setText(1, 1, QStringLiteral("antes"));
    velho.save(caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    // The size limit applies to a whole process, and a lowered hard limit cannot normally be
    // raised again, so it is set in a child and the test process stays free to write.
    const pid_t filho = fork();
    if (filho == 0) {
        // By default this signal kills the process that writes past its limit. Ignored, the write
        // returns an error instead, which is the failure a full disk would give.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{200000, 200000};
        setrlimit(RLIMIT_FSIZE, &limite);
        office::WorkbookWriter w;
        // With 20000 rows, a little over 10 bytes of XML per row is enough to pass the 200000-byte
        // limit, and two cells with their tags take far more than that.
        for (int r = 1; r <= 20000; ++r) {
            w.setNumber(r, 1, r * 1.5);
            w.setText(r, 2, QStringLiteral("texto de exemplo"));
        }
        try {
            w.save(caminho);
        } catch (const office::WorkbookError &) {
            // Leaves at once, without running destructors or exit handlers. Returning from the
            // test body would let the child carry on with the rest of the test program as a second
            // copy of it.
            _exit(3);
        }
        _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    // WEXITSTATUS means something only after a normal exit. This stops the test if the child was
    // killed by a signal.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    // The failed save must not leave a partial or temporary file next to the old workbook either.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("exportado.xlsx")});
}

// One expectation about one cell: the package to read, the cell to look at, and the kind and text
// it should have. Several entries build the same package again to check a different cell of it.
struct CasoLivroManual
{
    const char *nome;
    Partes partes;
    int linha, coluna;
    office::Cell::Kind tipo;
    const char *texto; // asText
};

// Runs a table of packages through the reader, then checks the name of the sheet it chose, the
// refusal of a workbook without worksheets, and formulas that have no stored value.
TEST_F(WorkbookTest, HandMadePackagesGiveTheCellsTheyHold)
{
    const QByteArray tipoT = QByteArray(livroNsRel) + "/";
    const char *nsStrict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const char *nsRelStrict = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    const QByteArray tipoS = QByteArray(nsRelStrict) + "/";
    // Separates list order from the other ways to choose a sheet: Mapa is listed first although it
    // has the higher sheetId and relationship id and its file is not sheet1.xml. Its target begins
    // with a slash, so it resolves from the package root, while the other is relative to xl/.
    const Partes reordenado = {
        {"_rels/.rels", livroRels(livroNsRel, "<Relationship Id=\"r1\" Type=\"" + tipoT + "officeDocument\" Target=\"/xl/workbook.xml\"/>")},
        {"xl/workbook.xml",
         livroWorkbookXml(livroNsMain, livroNsRel,
                          "<sheet name=\"Mapa\" sheetId=\"2\" r:id=\"rId7\"/><sheet name=\"Folha1\" sheetId=\"1\" r:id=\"rId1\"/>")},
        {"xl/_rels/workbook.xml.rels",
         livroRels(livroNsRel, "<Relationship Id=\"rId1\" Type=\"" + tipoT + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                   "<Relationship Id=\"rId7\" Type=\"" + tipoT + "worksheet\" Target=\"/xl/worksheets/outra.xml\"/>")},
        {"xl/worksheets/sheet1.xml", livroFolha(livroNsMain, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>errada</t></is></c></row>")},
        {"xl/worksheets/outra.xml", livroFolha(livroNsMain, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>certa</t></is></c></row>")},
    };
    // Both the namespaces and the relationship types are the strict ones. The single cell is a
    // shared string, so the test fails if either the sheet or the strings part is looked up by
    // transitional names alone.
    const Partes estrito = {
        {"xl/workbook.xml", livroWorkbookXml(nsStrict, nsRelStrict, "<sheet name=\"Estrita\" sheetId=\"1\" r:id=\"rId1\"/>")},
        {"xl/_rels/workbook.xml.rels",
         livroRels(nsRelStrict, "<Relationship Id=\"rId1\" Type=\"" + tipoS + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                    "<Relationship Id=\"rId2\" Type=\"" + tipoS + "sharedStrings\" Target=\"sharedStrings.xml\"/>")},
        {"xl/worksheets/sheet1.xml", livroFolha(nsStrict, "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>")},
        {"xl/sharedStrings.xml", QByteArray("<sst xmlns=\"") + nsStrict + "\"><si><t>estrito</t></si></sst>"},
    };
    // A chart sheet first, as a workbook whose first tab is a chart lists it.
    const Partes graficoPrimeiro = {
        {"xl/workbook.xml",
         livroWorkbookXml(livroNsMain, livroNsRel,
                          "<sheet name=\"Gráfico\" sheetId=\"3\" r:id=\"rId3\"/><sheet name=\"Dados\" sheetId=\"1\" r:id=\"rId1\"/>")},
        {"xl/_rels/workbook.xml.rels",
         livroRels(livroNsRel, "<Relationship Id=\"rId3\" Type=\"" + tipoT + "chartsheet\" Target=\"chartsheets/sheet1.xml\"/>"
                                   "<Relationship Id=\"rId1\" Type=\"" + tipoT + "worksheet\" Target=\"worksheets/sheet1.xml\"/>")},
        {"xl/chartsheets/sheet1.xml", QByteArray("<?xml version=\"1.0\"?><chartsheet xmlns=\"") + livroNsMain + "\"/>"},
        {"xl/worksheets/sheet1.xml", livroFolha(livroNsMain, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>dados</t></is></c></row>")},
    };
    // String 0 joins its runs, Be and tão with its trailing space, into "Betão ", and drops the X
    // of the phonetic run. String 1 carries an escaped carriage return between a and b.
    const QByteArray partilhados = "<si><r><t>Be</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">tão </t></r>"
                                   "<rPh sb=\"0\" eb=\"1\"><t>X</t></rPh></si><si><t>a_x000D_b</t></si>";
    // Positions left out are counted from the one before: the first row becomes 1 with cells A1
    // and B1, and the cell after C5 becomes D5. Row 3 comes after row 5, and B3 before A3, so
    // stated positions must win over document order.
    const QByteArray semR = "<row><c t=\"inlineStr\"><is><t>A1</t></is></c><c><v>2</v></c></row>"
                            "<row r=\"5\"><c r=\"C5\"><v>3</v></c><c><v>4</v></c></row>"
                            "<row r=\"3\"><c r=\"B3\"><v>9</v></c><c r=\"A3\"><v>8</v></c></row>";
    // E1 has no value element and H1 an empty one, and both count as never computed. I1 also has
    // an empty value, but its type is str, so it is a formula whose result is the empty text.
    const QByteArray valores = "<row r=\"1\"><c r=\"A1\" t=\"e\"><v>#N/A</v></c><c r=\"B1\" t=\"b\"><v>1</v></c>"
                               "<c r=\"C1\"><f>1+1</f><v>2</v></c><c r=\"D1\" t=\"str\"><f>A2</f><v>ok</v></c>"
                               "<c r=\"E1\"><f>1+1</f></c><c r=\"F1\" t=\"s\"><v>7</v></c><c r=\"G1\" t=\"inlineStr\"><is/></c>"
                               "<c r=\"H1\"><f>2*3</f><v></v></c><c r=\"I1\" t=\"str\"><f>\"\"</f><v></v></c></row>";

    // A cell's s attribute is an index into cellXfs, counted from 0: s=1 gives format 14, s=2
    // gives 164 and s=3 gives 165. In 164 the date letters stand outside the quotes; in 165 the
    // only d is inside them, so that cell stays a number.
    const QByteArray estilos = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"&quot;dia&quot; dd-mm-yyyy\"/>"
                               "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; d&quot;\"/></numFmts>"
                               "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>";
    // Dates are stored as day counts, 43831 being 1 January 2020 and 43832 the day after. D1 holds
    // its date as ISO text instead and must end up as the same kind of cell.
    const QByteArray datas = "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43831</v></c><c r=\"B1\" s=\"2\"><v>43832</v></c>"
                             "<c r=\"C1\" s=\"3\"><v>5</v></c><c r=\"D1\" t=\"d\"><v>2020-01-03T00:00:00</v></c></row>";

    // Two outcomes are easy to miss: a shared-string index past the table makes that one cell
    // #REF! without failing the workbook, and a boolean reads TRUE even under the Portuguese
    // locale.
    const CasoLivroManual casos[] = {
        {"built-in date format", livroSimples(datas, {}, estilos), 1, 1, office::Cell::Kind::Date, "01/01/20"},
        {"custom date format", livroSimples(datas, {}, estilos), 1, 2, office::Cell::Kind::Date, "02/01/20"},
        {"quoted letters are not a date", livroSimples(datas, {}, estilos), 1, 3, office::Cell::Kind::Number, "5"},
        {"ISO date cell", livroSimples(datas, {}, estilos), 1, 4, office::Cell::Kind::Date, "03/01/20"},
        {"rich text joined, phonetic left out", livroSimples("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", partilhados), 1, 1, office::Cell::Kind::Text, "Betão "},
        {"escaped carriage return", livroSimples("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>", partilhados), 1, 1, office::Cell::Kind::Text, "a\rb"},
        {"first listed sheet, absolute target", reordenado, 1, 1, office::Cell::Kind::Text, "certa"},
        {"strict namespaces", estrito, 2, 2, office::Cell::Kind::Text, "estrito"},
        {"the first worksheet after a chart sheet", graficoPrimeiro, 1, 1, office::Cell::Kind::Text, "dados"},
        {"cell without r follows the one before", livroSimples(semR), 1, 2, office::Cell::Kind::Number, "2"},
        {"row without r follows the one before", livroSimples(semR), 1, 1, office::Cell::Kind::Text, "A1"},
        {"cell without r after C5", livroSimples(semR), 5, 4, office::Cell::Kind::Number, "4"},
        {"cells out of order", livroSimples(semR), 3, 1, office::Cell::Kind::Number, "8"},
        {"error cell", livroSimples(valores), 1, 1, office::Cell::Kind::Error, "#N/A"},
        {"boolean", livroSimples(valores), 1, 2, office::Cell::Kind::Boolean, "TRUE"},
        {"formula with its value", livroSimples(valores), 1, 3, office::Cell::Kind::Number, "2"},
        {"text formula", livroSimples(valores), 1, 4, office::Cell::Kind::Text, "ok"},
        {"formula never computed", livroSimples(valores), 1, 5, office::Cell::Kind::Absent, ""},
        {"formula stored with an empty value", livroSimples(valores), 1, 8, office::Cell::Kind::Absent, ""},
        {"text formula that computed the empty text", livroSimples(valores), 1, 9, office::Cell::Kind::Text, ""},
        {"bad shared-string index", livroSimples(valores, "<si><t>só um</t></si>"), 1, 6, office::Cell::Kind::Error, "#REF!"},
        {"empty inline text is a text", livroSimples(valores), 1, 7, office::Cell::Kind::Text, ""},
    };
    for (const CasoLivroManual &c : casos) {
        SCOPED_TRACE(c.nome);
        const office::Sheet s = office::readFirstSheet(livroZipa(c.partes));
        // The reference points into the sheet, so s has to stay a named variable for as long as
        // cel is used.
        const office::Cell &cel = s.cell(c.linha, c.coluna);
        EXPECT_EQ(cel.kind, c.tipo);
        EXPECT_EQ(cel.asText(), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(office::readFirstSheet(livroZipa(reordenado)).name, QStringLiteral("Mapa"));
    EXPECT_EQ(office::readFirstSheet(livroZipa(graficoPrimeiro)).name, QStringLiteral("Dados"));
    // Only charts: said as such, not as a damaged file.
    Partes soGrafico = graficoPrimeiro;
    // Entry 0 is xl/workbook.xml, so the order of parts in graficoPrimeiro matters here. The
    // worksheet and its relationship remain in the package but are no longer listed, so the reader
    // may not fall back on them.
    soGrafico[0].second = livroWorkbookXml(livroNsMain, livroNsRel, "<sheet name=\"Gráfico\" sheetId=\"3\" r:id=\"rId3\"/>");
    try {
        office::readFirstSheet(livroZipa(soGrafico));
        ADD_FAILURE() << "a workbook of charts only was read";
    } catch (const office::WorkbookError &e) {
        EXPECT_EQ(e.kind(), office::WorkbookError::Kind::NoWorksheet);
    }
    const office::Sheet comValores = office::readFirstSheet(livroZipa(livroSimples(valores)));
    // Both cells have the kind Absent, as an empty position does. This call is what tells a
    // formula without a result from a cell that is not there.
    EXPECT_TRUE(comValores.cell(1, 5).isUncomputedFormula());
    EXPECT_TRUE(comValores.cell(1, 8).isUncomputedFormula());
}

// The cap compares row numbers, not how many rows were found: this sheet has only two, yet row 4
// lies past a cap of 3. Without the cap the same package reports nothing left out.
TEST_F(WorkbookTest, RowsBeyondTheCapAreNotReadButReported)
{
    const Partes p = livroSimples("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"4\"><c r=\"A4\"><v>4</v></c></row>");
    office::ReadOptions opcoes;
    opcoes.maxRows = 3;
    const office::Sheet s = office::readFirstSheet(livroZipa(p), opcoes);
    EXPECT_TRUE(s.rowsBeyondCap);
    EXPECT_TRUE(s.cell(4, 1).isAbsent());
    EXPECT_EQ(s.cell(1, 1).asNumber(), 1.0);
    EXPECT_FALSE(office::readFirstSheet(livroZipa(p)).rowsBeyondCap);
}

TEST_F(WorkbookTest, APartIsCappedAsItUnpacksAndTheSheetIsReadNoFurtherThanTheRowsUsed)
{
    // Twenty thousand rows, well over the cap below, then XML no reader takes; the package states
    // a sheet of a few hundred bytes.
    QByteArray linhas;
    // Each row takes 39 to 51 bytes, close to 987,000 in total: far above the 64 KiB cap and well
    // below the 16 MiB one used in the last case.
    for (int r = 1; r <= 20000; ++r)
        linhas += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r)
                  + "</v></c></row>";
    linhas += "<row><c><<<";
    QByteArray livro = livroZipa(livroSimples(linhas));
    declaraTamanhoNoZip(livro, "xl/worksheets/sheet1.xml", 300);

    // Ten rows take about 400 bytes, so a reader that stops there reaches neither the 64 KiB cap
    // nor the broken XML at the end. One that unpacked the whole part first would throw.
    office::ReadOptions opcoes;
    opcoes.maxPartBytes = 64 * 1024;
    opcoes.maxRows = 10;
    const office::Sheet s = office::readFirstSheet(livro, opcoes);
    EXPECT_EQ(s.lastRow(), 10);
    EXPECT_EQ(s.cell(10, 1).asNumber(), 10.0);
    EXPECT_TRUE(s.rowsBeyondCap);

    // What looks like a row inside a comment, a CDATA section or a quoted value is none; a row
    // without its number follows the one before it.
    const QByteArray disfarces = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><!-- <row r=\"90\"> -->"
                                 "<row r=\"2\" x=\"a>b <row r='91'>\"><c r=\"A2\" t=\"str\"><v><![CDATA[<row r=\"92\">]]></v></c></row>"
                                 "<row><c r=\"A3\"><v>3</v></c></row><row><c><v>4</v></c></row><row r=\"9\"><c r=\"A9\"><v>9</v></c></row>";
    office::ReadOptions tres;
    // The rows that count are 1, 2, an unnumbered 3, an unnumbered 4 and 9. Taking the commented
    // row 90 for a real one would end the reading after row 1 and lose the two rows checked below.
    tres.maxRows = 3;
    const office::Sheet d = office::readFirstSheet(livroZipa(livroSimples(disfarces)), tres);
    EXPECT_EQ(d.lastRow(), 3);
    EXPECT_EQ(d.cell(2, 1).asText(), QStringLiteral("<row r=\"92\">"));
    EXPECT_TRUE(d.rowsBeyondCap);

    struct Caso
    {
        const char *nome;
        // Zero sets no row cap, so the reader has to go through the whole part.
        int linhas;
        qint64 limite;
        office::WorkbookError::Kind erro;
    };
    // Both cases use the package that states 300 bytes. With 64 KiB allowed, the size limit is met
    // first; with 16 MiB allowed, the reader gets past the last good row and stops at the
    // malformed tail.
    const Caso casos[] = {
        {"every row: the cap stops the unpacking whatever size is stated", 0, 64 * 1024, office::WorkbookError::Kind::TooLarge},
        {"every row within the cap: the XML at the end", 0, 16 * 1024 * 1024, office::WorkbookError::Kind::NotAWorkbook},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        office::ReadOptions o;
        o.maxRows = c.linhas;
        o.maxPartBytes = c.limite;
        try {
            office::readFirstSheet(livro, o);
            ADD_FAILURE() << "read";
        } catch (const office::WorkbookError &e) {
            EXPECT_EQ(e.kind(), c.erro);
        }
    }
}

TEST_F(WorkbookTest, RefusesWhatIsNotAReadableWorkbook)
{
    office::ReadOptions pequeno;
    pequeno.maxPartBytes = 2000;
    // The 5000 characters alone exceed the 2000-byte cap, though they would compress to very
    // little, so it is the unpacked size that has to be measured.
    const Partes grande = livroSimples("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(5000, 'x') + "</t></is></c></row>");
    QByteArray xls("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    xls.append(512, '\0');
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
        office::ReadOptions opcoes;
        office::WorkbookError::Kind erro;
    };
    const Caso casos[] = {
        {"oversized part", livroZipa(grande), pequeno, office::WorkbookError::Kind::TooLarge},
        {"plain text", QByteArray("Artigo;Descrição\n1;Betão\n"), {}, office::WorkbookError::Kind::NotAWorkbook},
        {"older .xls or encrypted workbook", xls, {}, office::WorkbookError::Kind::NotAWorkbook},
        {"zip without a workbook", livroZipa({{"leia.txt", "nada"}}), {}, office::WorkbookError::Kind::NotAWorkbook},
        {"empty file", QByteArray(), {}, office::WorkbookError::Kind::NotAWorkbook},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            office::readFirstSheet(c.bytes, c.opcoes);
            ADD_FAILURE() << "read";
        } catch (const office::WorkbookError &e) {
            EXPECT_EQ(e.kind(), c.erro);
        }
    }
    // The same package is accepted under the default options, which shows that the cap caused the
    // refusal above and not something in its content.
    EXPECT_NO_THROW(office::readFirstSheet(livroZipa(grande)));
}

TEST_F(WorkbookTest, RowsAndCellsPastTheSheetsLastAreRefused)
{
    // The last row is 1048576 and the last column XFD, number 16384, so XFE is 24*676 + 6*26 + 5 =
    // 16385. Limits are tried on stated numbers and on counted ones: 2147483647 is the largest
    // 32-bit int, and adding one for the next row would overflow. MWLQKWX works out to 4294967298,
    // which cut to 32 bits leaves 2, the column B.
    const struct
    {
        const char *nome;
        QByteArray linhas;
    } casos[] = {
        {"the highest number, then a row counted after it", "<row r=\"2147483647\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"},
        {"a row numbered past the last", "<row r=\"1048577\"><c><v>1</v></c></row>"},
        {"a row counted past the last", "<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"},
        {"a cell's reference past the last row", "<row r=\"3\"><c r=\"A1048577\"><v>1</v></c></row>"},
        {"a cell's reference one column past the last", "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFE1\"><v>2</v></c></row>"},
        {"a cell's column letters alone past the last", "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFE\"><v>2</v></c></row>"},
        {"letters whose column, 2^32 + 2, would wrap to B in 32 bits", "<row r=\"1\"><c r=\"MWLQKWX\"><v>5</v></c></row>"},
        {"a cell counted past the last column", "<row r=\"3\">" + QByteArray("<c><v>1</v></c>").repeated(office::LastColumn + 1) + "</row>"},
        {"a number too long for any count", "<row r=\"99999999999999999999\"><c><v>1</v></c></row>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            office::readFirstSheet(livroZipa(livroSimples(c.linhas)));
            ADD_FAILURE() << "read";
        } catch (const office::WorkbookError &e) {
            EXPECT_EQ(e.kind(), office::WorkbookError::Kind::BeyondLastRow);
        }
    }
    // A reader that stops at its own cap refuses a row past the last as it reaches it.
    office::ReadOptions capado;
    // Unlike an ordinary row past the cap, which is only reported through rowsBeyondCap, a row
    // number the format does not allow is still an error.
    capado.maxRows = 3;
    try {
        office::readFirstSheet(livroZipa(livroSimples(casos[0].linhas)), capado);
        ADD_FAILURE() << "read";
    } catch (const office::WorkbookError &e) {
        EXPECT_EQ(e.kind(), office::WorkbookError::Kind::BeyondLastRow);
    }
    // The last row and column themselves are read.
    const office::Sheet s = office::readFirstSheet(livroZipa(livroSimples("<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>")));
    EXPECT_EQ(s.lastRow(), office::LastRow);
    EXPECT_EQ(s.cell(office::LastRow, office::LastColumn).asNumber(), 7.0);
}

// Other programs write a cell's reference in lower case: it names the same cell. One that names no
// cell is refused, with its sheet and reference, never put after the cell before it.
TEST_F(WorkbookTest, ALowerCaseReferenceNamesItsCellAndOneThatNamesNoneIsRefused)
{
    // The reference decides over the row element around it, so c5 inside row 1 lands in row 5.
    // Column ab is 1*26 + 2 = 28, the cell without a reference after it takes 29, and f alone
    // means column 6 of the current row.
    const office::Sheet s = office::readFirstSheet(livroZipa(livroSimples(
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"c5\"><v>2</v></c><c r=\"ab1\"><v>3</v></c><c><v>4</v></c><c r=\"f\"><v>5</v></c></row>")));
    EXPECT_EQ(s.cell(1, 1).asNumber(), 1.0);
    EXPECT_EQ(s.cell(5, 3).asNumber(), 2.0);
    EXPECT_TRUE(s.cell(1, 2).isAbsent());
    EXPECT_EQ(s.cell(1, 28).asNumber(), 3.0);
    EXPECT_EQ(s.cell(1, 29).asNumber(), 4.0);
    EXPECT_EQ(s.cell(1, 6).asNumber(), 5.0);

    // The first four do not have the form of letters followed by a row number of at least 1. The
    // last is well formed but names column 16385, so it is refused for its position instead.
    const struct
    {
        const char *ref;
        office::WorkbookError::Kind erro;
    } casos[] = {
        {"5C", office::WorkbookError::Kind::BadReference},
        {"C0", office::WorkbookError::Kind::BadReference},
        {"C5x", office::WorkbookError::Kind::BadReference},
        {"$C$5", office::WorkbookError::Kind::BadReference},
        {"xfe1", office::WorkbookError::Kind::BeyondLastRow},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ref);
        try {
            office::readFirstSheet(livroZipa(livroSimples("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"" + QByteArray(c.ref) + "\"><v>2</v></c></row>")));
            ADD_FAILURE() << "read";
        } catch (const office::WorkbookError &e) {
            EXPECT_EQ(e.kind(), c.erro);
            // The error keeps the reference exactly as the file spells it, so it can be found
            // there. Sheet and reference are checked for this kind only.
            if (c.erro == office::WorkbookError::Kind::BadReference) {
                EXPECT_EQ(e.sheet(), QStringLiteral("Folha1"));
                EXPECT_EQ(e.reference(), QString::fromLatin1(c.ref));
            }
        }
    }
}

// What a workbook cannot hold as it is: a number that is not finite is refused naming its cell,
// with the old file left; U+FFFE and U+FFFF are written as the format escapes them and read back.
TEST_F(WorkbookTest, ANumberThatIsNotFiniteIsRefusedAndANonCharacterIsWrittenEscaped)
{
    const QString caminho = pasta.path(QStringLiteral("valores.xlsx"));
    // Mixes the two code points with a literal _x0041_, so the escaping of the first two must not
    // disturb text that merely looks escaped.
    const QString texto = QStringLiteral("a") + QChar(0xFFFE) + QStringLiteral("b") + QChar(0xFFFF) + QStringLiteral("_x0041_");
    office::WorkbookWriter w;
    w.setText(1, 1, texto);
    w.save(caminho);
    // Both parts are searched because a cell's text can be stored in either one, as a shared
    // string or inline.
    for (const char *parte : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        SCOPED_TRACE(parte);
        int erro = 0;
        zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
        ASSERT_NE(z, nullptr) << erro;
        zip_file_t *e = zip_fopen(z, parte, 0);
        ASSERT_NE(e, nullptr);
        QByteArray xml(1 << 16, '\0');
        xml.resize(qsizetype(zip_fread(e, xml.data(), zip_uint64_t(xml.size()))));
        zip_fclose(e);
        zip_close(z);
        // These byte triples are U+FFFE and U+FFFF in UTF-8. XML 1.0 does not allow either
        // character, so finding them raw would mean a part that a strict parser rejects.
        EXPECT_FALSE(xml.contains("\xEF\xBF\xBE"));
        EXPECT_FALSE(xml.contains("\xEF\xBF\xBF"));
    }
    EXPECT_EQ(office::readFirstSheet(caminho).cell(1, 1).asText(), texto);

    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    for (const double n : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(n);
        office::WorkbookWriter m;
        m.setNumber(1, 1, 1);
        // Row 7, column 2 is the B7 expected below. The call stands outside the try block, so the
        // refusal is expected from save, where the valid number in A1 must not let the file be
        // replaced.
        m.setNumber(7, 2, n);
        try {
            m.save(caminho);
            ADD_FAILURE() << "saved";
        } catch (const office::WorkbookError &e) {
            EXPECT_EQ(e.kind(), office::WorkbookError::Kind::BadValue);
            EXPECT_EQ(e.reference(), QStringLiteral("B7"));
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        // Closing here lets the next value open the same QFile again, since opening one that is
        // already open fails.
        f.close();
    }
}

// Covers the two conversions of a cell built directly, with no file involved, under the
// comma-decimal locale of the fixture.
TEST_F(WorkbookTest, NumbersAsTextAndTextsAsNumbers)
{
    struct Caso
    {
        office::Cell cel;
        const char *texto;
        // No value means that the cell does not count as a number, which is different from a cell
        // that holds zero.
        std::optional<double> numero;
    };
    auto num = [](double v) { return office::Cell{office::Cell::Kind::Number, {}, v}; };
    auto txt = [](const char *t) { return office::Cell{office::Cell::Kind::Text, QString::fromUtf8(t)}; };
    // 0.1 + 0.2 is shown as 0,3 while asNumber keeps the exact double. Numbers are shown without
    // group separators, and a text that has one, 1.234,5, is not taken as a number. Spaces around
    // 7 are ignored for the number but kept in the text, and a date gives no number although it
    // stores 43831.
    const Caso casos[] = {
        {num(1.10), "1,1", 1.1},
        {num(0.1 + 0.2), "0,3", 0.1 + 0.2},
        {num(1234567.5), "1234567,5", 1234567.5},
        {txt("2,5"), "2,5", 2.5},
        {txt(" 7 "), " 7 ", 7.0},
        {txt("1.234,5"), "1.234,5", std::nullopt},
        {txt("2 x 3"), "2 x 3", std::nullopt},
        {txt(""), "", std::nullopt},
        {office::Cell{office::Cell::Kind::Date, {}, 43831}, "01/01/20", std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.cel.asText(), QString::fromUtf8(c.texto));
        EXPECT_EQ(c.cel.asNumber(), c.numero);
    }
}

} // namespace
