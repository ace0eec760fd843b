/*
 * Runs the spreadsheet import from a workbook on disk to the lines stored in the budget. A test
 * builds the workbook with the writer, or from raw sheet XML when it needs error cells, odd
 * references or uncomputed formulas, then calls importa and reads the table back with linhas. The
 * message boxes have to be queued on the scripted host before the import runs, first the sheet
 * question and then the outcome. A workbook refused while it is being read never reaches the
 * question, so those tests queue one message.
 */
#include "FicheirosTeste.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"
#include "platform/office/Workbook.h"
#include "storage/BasesDeDados.h"
#include "storage/ImportacaoExcel.h"
#include "support/Fixture.h"
#include "support/LivroManual.h"

#include <QFile>

#include <zip.h>

namespace {

// Adds a price database, a new budget and Portuguese number settings to the base fixture. The
// decimal comma matters to the results: the text 3,5 is read as 3.5, and the number 1.10 in the
// code column becomes the text 1,1.
class ImportacaoExcelTest : public FicheirosTeste
{
protected:
    void SetUp() override
    {
        FicheirosTeste::SetUp();
        // The default locale belongs to the whole process, so it is kept here and put back in
        // TearDown; otherwise later tests would run with Portuguese formats.
        m_localAntes = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // The price database has to exist before the budget is created.
        criarBaseDados();
        criarOrcamentoComoNovo();
    }
    void TearDown() override
    {
        // The settings are undone in the reverse order of SetUp, and the base class closes the
        // databases last.
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        QLocale::setDefault(m_localAntes);
        FicheirosTeste::TearDown();
    }

    QString grava(const office::WorkbookWriter &w)
    {
        // The name is the same on every call, so a test that saves twice works on the second
        // workbook only.
        const QString caminho = pasta.path(QStringLiteral("lista.xlsx"));
        w.save(caminho);
        return caminho;
    }

    // The lines of Artigos as "ordem|Art|Descricao|Unidade|Quantidade".
    QStringList linhas(const QString &tabela = QStringLiteral("Artigos"), const QString &onde = {})
    {
        QStringList l;
        // Eight columns are read but only five are printed. The last three are folded into a
        // suffix: a line with Capitulo 0, Bold false and Margem 1 gets none, and any other
        // combination ends in "|other". A difference in those columns therefore still fails a
        // comparison of the strings.
        db::Recordset rs = DbOrcamento.openRecordset(
            QStringLiteral("SELECT Ordem, Art, Descricao, Unidade, Quantidade, Capitulo, Bold, Margem FROM %1 %2 ORDER BY Ordem")
                .arg(tabela, onde));
        for (; !rs.eof(); rs.moveNext())
            l << QStringLiteral("%1|%2|%3|%4|%5").arg(rs.value(0).toText(), rs.value(1).toText(), rs.value(2).toText(),
                                                     rs.value(3).toText(), rs.value(4).toText())
                     + (rs.value(5).toLong() == 0 && !rs.value(6).toBool() && rs.value(7).toDouble() == 1 ? QString()
                                                                                                               : QStringLiteral("|other"));
        return l;
    }

    // The import as the budget's and the proposal's commands run it: the sheet confirmed in a
    // question, the outcome told.
    static bool importa(const QString &caminho, bool trabalhosAMais, qint64 proposta)
    {
        const BasesDeDados::ResultadoImportacao r =
            BasesDeDados::ImportarArtigosExcel(caminho, trabalhosAMais, proposta, [](const QString &folha) {
                // Only the Ok answer lets the import go on; any other answer makes the callback
                // return false.
                return MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1043) + folha, MsgBoxCentrada::OkCancelar)
                       == MsgBoxCentrada::RespostaOk;
            });
        // A message does not mean failure: an import that left rows unread or took formulas as
        // zero also has one, and still returns true. A cancelled import has no text, so no box is
        // shown.
        if (!r.mensagem.texto.isEmpty())
            MsgBoxCentrada::Mostra(r.mensagem);
        return r.importado;
    }

    QLocale m_localAntes;
};

TEST_F(ImportacaoExcelTest, RowsBecomeLinesAfterTheLastOne)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art) VALUES (120, 'x')"));
    office::WorkbookWriter w;
    const char *titulos[] = {"Artº", "Descrição", "Un", "Quantidade"};
    for (int c = 0; c < 4; ++c)
        w.setText(1, c + 1, QString::fromUtf8(titulos[c]));
    // Stored as 122 with the code 1,1: a number cell carries no trailing zero, and its text takes
    // the decimal comma of the regional settings.
    w.setNumber(2, 1, 1.10);
    w.setText(2, 2, QStringLiteral("Betão"));
    w.setText(2, 3, QStringLiteral("metros"));
    w.setNumber(2, 4, 2.5);
    // Formulas copied from empty cells: not stored, but the row keeps its number.
    w.setNumber(3, 1, 0);
    // A zero counts as empty both as text and as a number. The row is not stored but uses up 123,
    // which is why the expected lines go from 122 to 124.
    w.setText(3, 2, QStringLiteral("0"));
    w.setNumber(3, 3, 0);
    w.setNumber(3, 4, 0);
    w.setText(4, 1, QStringLiteral("A4"));
    w.setText(4, 2, QStringLiteral("Texto"));
    // Text that is not a number gives the quantity 0; the row itself is kept.
    w.setText(4, 4, QStringLiteral("2 x 3"));
    w.setNumber(5, 4, 99); // a quantity alone is an empty row
    w.setText(6, 2, QStringLiteral("Só descrição"));
    // A unit of "0" is taken as empty and stored as a single space, as is the missing code of this
    // row. The line is 125 because row 5, with its quantity alone, used no number.
    w.setText(6, 3, QStringLiteral("0"));
    w.setText(6, 4, QStringLiteral("3,5"));
    const QString caminho = grava(w);

    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Sheet1"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Import completed"));
    EXPECT_TRUE(importa(caminho, false, 0));
    EXPECT_EQ(linhas().mid(1), (QStringList{QStringLiteral("121|Artº|Descrição|Un|0"), QStringLiteral("122|1,1|Betão|metro|2.5"),
                                            QStringLiteral("124|A4|Texto| |0"), QStringLiteral("125| |Só descrição| |3.5")}));
}

TEST_F(ImportacaoExcelTest, FiftyEmptyRowsEndTheScan)
{
    for (const int vazias : {49, 50}) {
        SCOPED_TRACE(vazias);
        // Clearing the table makes the second pass start without lines, so its count is not
        // affected by the first.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos"));
        office::WorkbookWriter w;
        // With 49 empty rows the text is in row 50 and is still found; with 50 it is in row 51,
        // past the end of the scan, and the import completes without storing a line.
        w.setText(vazias + 1, 2, QStringLiteral("depois das vazias"));
        const QString caminho = grava(w);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("1st sheet"));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Import completed"));
        importa(caminho, false, 0);
        EXPECT_EQ(linhas().size(), vazias == 49 ? 1 : 0);
        if (vazias == 49) {
            EXPECT_EQ(linhas().first(), QStringLiteral("1| |depois das vazias| |0"));
        }
    }
}

TEST_F(ImportacaoExcelTest, ARowThatCannotBeStoredStopsTheImportAndStoresNothing)
{
    office::WorkbookWriter w;
    for (int r = MsgBoxCentrada::OkCancelar; r <= 6; ++r)
        w.setText(r, 1, QStringLiteral("A%1").arg(r));
    // The code has 31 characters, one over the limit of 30. The rows before it can be stored, so
    // the empty table checked below shows that a late failure also discards the rows already
    // accepted.
    w.setText(7, 1, QString(31, u'9'));
    const QString caminho = grava(w);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("1st sheet"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Row 7: the code in column A is longer than 30"));
    EXPECT_FALSE(importa(caminho, false, 0));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(ImportacaoExcelTest, ABudgetThatRefusesTheRowsGivesTheCauseInTheUsersLanguage)
{
    office::WorkbookWriter w;
    w.setText(1, 1, QStringLiteral("A1"));
    const QString caminho = grava(w);
    // The budget is reopened for reading only after its creation. The workbook is valid and the
    // question is answered, so the refusal comes from the budget when the rows are written, and
    // linhas can still read it.
    DbOrcamento = db::Database::open(DbOrcamento.path(), db::Database::Mode::ReadOnly);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("1st sheet"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7602));
    EXPECT_FALSE(importa(caminho, false, 0));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(ImportacaoExcelTest, AWorkbookThatCannotBeReadOrIsCancelledChangesNothing)
{
    const QString texto = pasta.path(QStringLiteral("lista.xlsx"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under an .xlsx name is not a zip archive, so it is refused before the sheet
    // question.
    f.write("Artigo;Descrição;Un;Quant\n1;Betão;m3;2\n");
    f.close();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("could not be read"));
    EXPECT_FALSE(importa(texto, false, 0));

    office::WorkbookWriter w;
    w.setText(1, 1, QStringLiteral("1"));
    const QString caminho = grava(w);
    // Cancelling ends the import without a second message, so only the question is queued.
    scriptedHost().expectMessage(ui::MsgAnswer::Cancel, QStringLiteral("1st sheet"));
    EXPECT_FALSE(importa(caminho, false, 0));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(ImportacaoExcelTest, AProposalCountsOnlyItsOwnLines)
{
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TMArtigos (Ordem, Art, TMID) VALUES (120, 'a', 1), (5, 'b', 2)"));
    office::WorkbookWriter w;
    w.setText(1, 1, QStringLiteral("TM1"));
    const QString caminho = grava(w);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("1st sheet"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Import completed"));
    EXPECT_TRUE(importa(caminho, true, 2));
    // The line inserted by hand set none of the three folded columns and shows as "|other"; the
    // imported one carries the usual values and has no suffix.
    EXPECT_EQ(linhas(QStringLiteral("TMArtigos"), QStringLiteral("WHERE TMID = 2")),
              (QStringList{QStringLiteral("5|b||||other"), QStringLiteral("6|TM1| | |0")}));
    // With trabalhosAMais set, the lines go to TMArtigos and the budget's own articles stay
    // untouched.
    EXPECT_EQ(contarLinhas(DbOrcamento, QStringLiteral("Artigos")), 0);
}

} // namespace

namespace {

TEST_F(ImportacaoExcelTest, RowsFromTheFiveThousandthOnAreReportedAsNotRead)
{
    office::WorkbookWriter w;
    for (int r = MsgBoxCentrada::OkCancelar; r <= 5001; ++r)
        w.setText(r, 1, QString::number(r));
    const QString caminho = grava(w);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("1st sheet"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Rows from 5000 on were not read"));
    EXPECT_TRUE(importa(caminho, false, 0));
    // Rows 1 to 4999 are stored and rows 5000 and 5001 are left out. Reaching the limit is
    // reported but still counts as a completed import, unlike a row that cannot be stored.
    EXPECT_EQ(contarLinhas(DbOrcamento, QStringLiteral("Artigos")), 4999);
}

} // namespace

namespace {

TEST_F(ImportacaoExcelTest, ACellWithoutAUsableValueStopsTheImportAtItsRow)
{
    // Row 1 is valid in every case, so an empty table afterwards shows that an error in row 2 also
    // drops what came before it.
    const QByteArray linha1 = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>1.1</t></is></c></row>";
    struct Caso
    {
        QByteArray linha2;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"<row r=\"2\"><c r=\"A2\" t=\"e\"><v>#N/A</v></c></row>", "Row 2: cell A2 holds the error #N/A"},
        {"<row r=\"2\"><c r=\"C2\" t=\"e\"><v>#REF!</v></c></row>", "Row 2: cell C2 holds the error #REF!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Each case writes its workbook to the same path, replacing the previous one.
        const QString caminho = LivroManual(pasta.path(QStringLiteral("manual.xlsx")), linha1 + c.linha2);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Mapa"));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(importa(caminho, false, 0));
        EXPECT_TRUE(linhas().isEmpty());
    }
    // An error in the quantity alone is a quantity that is not a number.
    const QString caminho = LivroManual(
        pasta.path(QStringLiteral("manual.xlsx")), linha1 + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>2</t></is></c><c r=\"D2\" t=\"e\"><v>#DIV/0!</v></c></row>");
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Mapa"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Import completed"));
    EXPECT_TRUE(importa(caminho, false, 0));
    // Row 2 is kept with quantity 0, whereas the same kind of error in columns A and C stopped the
    // import.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1|1.1| | |0"), QStringLiteral("2|2| | |0")}));
}

TEST_F(ImportacaoExcelTest, ARowPastTheSheetsLastIsRefusedNamingTheFile)
{
    // 2147483647 is the largest signed 32-bit integer, and the row after it carries no number of
    // its own, so counting on from it would overflow. The workbook must be refused on the row
    // number, before any sheet is offered.
    const QString caminho = LivroManual(pasta.path(QStringLiteral("manual.xlsx")),
                                        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>1.1</t></is></c></row>"
                                        "<row r=\"2147483647\"><c><v>1</v></c></row><row><c><v>2</v></c></row>");
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6906).arg(office::LastRow) + QStringLiteral("\r\r") + caminho);
    EXPECT_FALSE(importa(caminho, false, 0));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(ImportacaoExcelTest, ACellWhoseReferenceNamesNoCellIsRefusedNamingTheFileTheSheetAndTheReference)
{
    // In "5C" the digits come before the letter, so it gives no column and row. The valid A1 in
    // the same row is not stored either.
    const QString caminho = LivroManual(pasta.path(QStringLiteral("manual.xlsx")),
                                        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>1.1</t></is></c><c r=\"5C\"><v>2</v></c></row>");
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(2202).arg(QStringLiteral("Mapa"), QStringLiteral("5C")) + QStringLiteral("\r\r") + caminho);
    EXPECT_FALSE(importa(caminho, false, 0));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(ImportacaoExcelTest, FormulasWithoutAComputedValueGoInAsZeroAndAreNamedAtTheEnd)
{
    // D7 as several programs write a formula they did not compute, D12 without any value.
    const QByteArray folha = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>1.1</t></is></c><c r=\"D1\"><v>2</v></c></row>"
                              "<row r=\"7\"><c r=\"A7\" t=\"inlineStr\"><is><t>1.2</t></is></c><c r=\"D7\"><f>2*3</f><v></v></c></row>"
                              "<row r=\"12\"><c r=\"A12\" t=\"inlineStr\"><is><t>1.3</t></is></c><c r=\"D12\"><f>2*3</f></c></row>";
    const QString caminho = LivroManual(pasta.path(QStringLiteral("manual.xlsx")), folha);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Mapa"));
    // The uncomputed cells are listed in sheet order, separated by a comma and a space; D1, which
    // has a value, is not among them.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6905).arg(QStringLiteral("D7, D12")));
    EXPECT_TRUE(importa(caminho, false, 0));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1|1.1| | |2"), QStringLiteral("2|1.2| | |0"), QStringLiteral("3|1.3| | |0")}));
}

TEST_F(ImportacaoExcelTest, APartLargerThanTheProgramReadsIsNamedAsTheCause)
{
    const QString caminho = LivroManual(pasta.path(QStringLiteral("manual.xlsx")),
                                                  "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>1.1</t></is></c></row>");
    // The size declared for the sheet's part is 1000 x 1024 x 1024 = 1048576000 bytes, although
    // only one short row was written. The refusal thus has to come from the declared size.
    declaraTamanhoNoZip(caminho, "xl/worksheets/sheet1.xml", 1000u * 1024 * 1024);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6904));
    EXPECT_FALSE(importa(caminho, false, 0));
    EXPECT_TRUE(linhas().isEmpty());
}

} // namespace
