/*
 * Exports budgets to workbooks and reads the files back, cell by cell and in places as raw XML.
 * The fixture fixes language and locale, since titles, messages and number formats depend on them,
 * and puts them back afterwards. Price lists go from a grid through the export dialog, while the
 * resource list is worked out from the database. Expected figures come from the pricing engine or
 * from quantities multiplied out by hand. Messages are queued before each export, which would
 * otherwise meet a question with no answer.
 */
#include "budget/engine/ResumoCapitulos.h"
#include "budget/exchange/ExportacaoExcel.h"
#include "budget/FixtureOrcamento.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/engine/RecursosOrcamento.h"
#include "budget/list/frmArtigos.h"
#include "budget/exchange/frmExportarOrcamento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/fs/WholeFile.h"
#include "platform/office/Workbook.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <zip.h>

#include <cerrno>
#include <cmath>

namespace {

using ui::MsgAnswer;

// One part of a saved workbook, as the file holds it.
QByteArray exportaParte(const QString &caminho, const char *parte)
{
    // Reads the zip directly because some checks concern the stored XML itself, such as a
    // formula's text or the grid lines flag.
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
    // A file that does not open and a part that does not exist both give an empty array, so a
    // contains() check on the result fails and does not pass by accident.
    if (!z)
        return {};
    QByteArray dados;
    if (zip_file_t *f = zip_fopen(z, parte, 0)) {
        char bloco[4096];
        zip_int64_t n = 0;
        // zip_fread gives 0 at the end and a negative number on error; either ends the loop, with
        // what was read so far kept.
        while ((n = zip_fread(f, bloco, sizeof bloco)) > 0)
            dados.append(bloco, qsizetype(n));
        zip_fclose(f);
    }
    // Closes the archive without writing to it, as it was opened only to be read.
    zip_discard(z);
    return dados;
}

class ExportacaoExcelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_localAntes = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // The program's own regional settings are set as well as Qt's default locale, because grid
        // texts are formatted and read back through them.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // The messages the tests below expect are in English under this setting; the test that
        // needs Portuguese ones sets 1 itself.
        IdiomaActual = 2;
    }
    void TearDown() override
    {
        IdiomaActual = m_idiomaAntes;
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        QLocale::setDefault(m_localAntes);
    }

    // A grid with the article list's columns, filled by hand: code, description, unit, quantity,
    // unit price and total per row.
    static void enche(ui::FlexGrid &g, const std::vector<std::array<const char *, 6>> &linhas)
    {
        g.setCols(frmArtigos::NumColunas);
        // One row more than the data, for the heading at row 0.
        g.setRows(int(linhas.size()) + 1);
        for (int r = 1; r <= int(linhas.size()); ++r) {
            // Pairs the six texts of a row with the grid's columns by constant, so the order in
            // the tests does not depend on the grid's layout.
            const int colunas[] = {frmArtigos::ColArt, frmArtigos::ColDescricao, frmArtigos::ColUnidade,
                                   frmArtigos::ColQuantidade, frmArtigos::ColPrecoUnitario, frmArtigos::ColTotal};
            for (int c = 0; c < 6; ++c)
                g.setTextMatrix(r, colunas[c], QString::fromUtf8(linhas[std::size_t(r - 1)][std::size_t(c)]));
        }
    }

    static void exporta(ui::FlexGrid &g, bool custo, bool comResumo = false)
    {
        frmExportarOrcamento d;
        // The dialog finds its grid through this property, so it has to be set before Ok_Click.
        // The grid must also outlive the export, as only its address is passed.
        d.setProperty("MSFG", QVariant::fromValue<QObject *>(&g));
        // Option2 chooses sale (0) or cost (1) prices, and Option1 chooses the layout with the
        // summary (0) or the compact list (1).
        d.Option2[custo ? 1 : 0]->setChecked(true);
        d.Option1[comResumo ? 0 : 1]->setChecked(true);
        d.Ok_Click();
    }

    QLocale m_localAntes;
    // Read when the object is built, which comes before SetUp changes the language, so TearDown
    // can put back the earlier one.
    float m_idiomaAntes = IdiomaActual;
    FixtureOrcamento f;
};

TEST_F(ExportacaoExcelTest, CompactListAtCostPricesTakesTheEnginesCosts)
{
    // A margin of 0 gives a sale price of 0; the cost is still the article's.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Margem = 0 WHERE ID = ?"), {f.art3});
    frmArtigos lista;
    ASSERT_EQ(lista.MSFG->Rows(), 5);
    // Exporting at cost asks for a confirmation first. The message after it names the saved file
    // and is answered with Cancel.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("cost prices"));
    const QString nome = QFileInfo(f.caminho()).absoluteDir().filePath(
        QStringLiteral("Lista de Preços Unitários a PREÇO DE CUSTO-%1.xlsx").arg(QFileInfo(f.caminho()).completeBaseName()));
    scriptedHost().expectMessage(MsgAnswer::Cancel, nome);
    exporta(*lista.MSFG, true);

    // The sheet has titles in row 1, an empty row 2, the chapter in row 3, the articles in rows 4
    // to 6 and nothing from row 7.
    const office::Sheet s = office::readFirstSheet(nome);
    const char *const titulos[] = {"Artº", "Descrição", "Un", "Quantidade", "P. Unitário", "P. Artigo"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(s.cell(1, c).asText(), QString::fromUtf8(titulos[c - 1]));
    EXPECT_TRUE(s.cell(2, 1).isAbsent());
    // Row 3, the chapter line: a text line, D to F empty.
    EXPECT_FALSE(s.cell(3, 2).asText().isEmpty());
    for (int c = 4; c <= 6; ++c)
        EXPECT_TRUE(s.cell(3, c).isAbsent()) << c;
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::Conjunto::Base);
    const qint64 artigos[] = {f.art1, f.art2, f.art3};
    for (int i = 0; i < 3; ++i) {
        const int linha = 4 + i;
        SCOPED_TRACE(linha);
        const db::Value directo = DbOrcamento.scalar(QStringLiteral("SELECT PrecoDirecto FROM Artigos WHERE ID = ?"), {artigos[i]});
        // The cost is turned into euros and rounded to the cent before it is compared, as that
        // rounded figure is the one the cell holds.
        const double custo = FuncoesPublicas::ArredondaCasas(motor.CustoArtigo(artigos[i], directo) / DivisorMoeda, 2);
        // Guards the test itself: with art3's margin at 0, a price of 0 on both sides would
        // compare equal and show nothing.
        ASSERT_GT(custo, 0);
        EXPECT_EQ(s.cell(linha, 5).asNumber(), custo);
        EXPECT_TRUE(s.cell(linha, 6).formula);
        // The stored result of the formula must agree with its own operands, so a program that
        // does not recalculate shows the right total.
        EXPECT_DOUBLE_EQ(*s.cell(linha, 6).asNumber(), *s.cell(linha, 4).asNumber() * custo);
    }
    EXPECT_TRUE(s.cell(7, 1).isAbsent());

    const QByteArray folha = exportaParte(nome, "xl/worksheets/sheet1.xml");
    // Fixes the formula's exact text, with column D held and the row free. In the style part the
    // quotes round the euro sign appear escaped as XML.
    EXPECT_TRUE(folha.contains("<f>+$D4*E4</f>"));
    EXPECT_TRUE(folha.contains("showGridLines=\"0\""));
    EXPECT_TRUE(exportaParte(nome, "xl/styles.xml").contains("formatCode=\"#,##0.00&quot; €&quot;\""));
}

TEST_F(ExportacaoExcelTest, TheSummaryLayoutPutsTheChaptersFirstAndSpacesEveryRow)
{
    frmArtigos lista;
    ASSERT_EQ(lista.MSFG->Rows(), 5);
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("Export completed"));
    exporta(*lista.MSFG, false, true);
    const office::Sheet s = office::readFirstSheet(ExportacaoExcel::NomeLivroOrcamento(CaminhoOrcamento, false));
    EXPECT_EQ(s.cell(3, 1).asText(), Linguagens2::Traduz(3031));
    EXPECT_TRUE(s.cell(4, 1).isAbsent());
    // The summary is read again from the database at sale prices, so the sheet is checked against
    // the summary's own total and not against a copied number.
    const ResumoCapitulos resumo = ResumoCapitulos::Le(DbOrcamento, ResumoCapitulos::Preco::Venda);
    ASSERT_EQ(resumo.Capitulos().size(), 1u);
    EXPECT_EQ(s.cell(5, 1).asText(), QStringLiteral("1"));
    EXPECT_EQ(s.cell(5, 2).asText(), QStringLiteral("Alvenarias"));
    // The chapter's total is a number a spreadsheet adds up, rounded as the summary shows it.
    EXPECT_EQ(s.cell(5, 6).kind, office::Cell::Kind::Number);
    EXPECT_EQ(s.cell(5, 6).asNumber(), FuncoesPublicas::ArredondaCasas(resumo.Capitulos()[0].total, 2));
    EXPECT_TRUE(s.cell(6, 2).isAbsent());
    // The list from two rows below the summary, every row followed by an empty one.
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        // Grid row 1 lands on sheet row 7 and row 4 on row 13, each with an empty row below it.
        EXPECT_EQ(s.cell(5 + 2 * r, 2).asText(), lista.MSFG->TextMatrix(r, frmArtigos::ColDescricao));
        EXPECT_TRUE(s.cell(6 + 2 * r, 2).isAbsent());
    }
}

TEST_F(ExportacaoExcelTest, CodesLoseTheirLevelMarksAndTextsStayTexts)
{
    ui::FlexGrid g;
    // A code keeps only what follows its last level mark, so "»»2.1" gives 2.1 and "a»b»c" gives
    // c. Grid row 1 is sheet row 3 here, after the titles and an empty row.
    enche(g, {{"»»2.1", "Capítulo", "", "", "", ""},
              {"a»b»c", "=1+1", "m2", "1.234,5", "10,00", "12.345,00"},
              {"3", "Só texto", "", "x", "", ""}});
    // Figures as the list shows them, grouped the locale's way.
    g.setTextMatrix(2, frmArtigos::ColQuantidade, FuncoesPublicas::FormataNumero(1234.5, 3));
    g.setTextMatrix(2, frmArtigos::ColTotal, FuncoesPublicas::FormataNumero(12345, 2));
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("Export completed"));
    exporta(g, false);
    const office::Sheet s = office::readFirstSheet(ExportacaoExcel::NomeLivroOrcamento(CaminhoOrcamento, false));
    EXPECT_EQ(s.cell(3, 1).asText(), QStringLiteral("2.1"));
    EXPECT_EQ(s.cell(4, 1).asText(), QStringLiteral("c"));
    // A description that begins with an equals sign must be stored as text, or a spreadsheet would
    // calculate it.
    EXPECT_EQ(s.cell(4, 2).kind, office::Cell::Kind::Text);
    EXPECT_EQ(s.cell(4, 2).asText(), QStringLiteral("=1+1"));
    EXPECT_EQ(s.cell(4, 4).asNumber(), 1234.5);
    EXPECT_EQ(s.cell(4, 5).asNumber(), 10.0);
    EXPECT_EQ(s.cell(4, 6).asNumber(), 12345.0);
    // A quantity that is not a number leaves its cell empty, and the total beside it too; no zero
    // is written.
    EXPECT_TRUE(s.cell(5, 4).isAbsent());
    EXPECT_TRUE(s.cell(5, 6).isAbsent());
}

TEST_F(ExportacaoExcelTest, AWorkbookThatCannotBeSavedIsReportedNotCompleted)
{
    ui::FlexGrid g;
    enche(g, {{"1", "Artigo", "m", "1", "2,00", "2,00"}});
    const QString nome = ExportacaoExcel::NomeLivroOrcamento(CaminhoOrcamento, false);
    ASSERT_TRUE(QDir().mkdir(nome)); // a folder of that name is in the way
    const QString pasta = QFileInfo(nome).absolutePath();
    // The folder that should receive the file is made read-only as well, so neither the file nor a
    // temporary one beside it can be created.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("could not be saved"));
    exporta(g, false);
    // Write permission comes back before the last check, so the fixture's folder can be removed
    // whatever the result.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QFileInfo(nome).isDir());
}

// Why a workbook was not saved is said in the user's language, the file named once.
TEST_F(ExportacaoExcelTest, AWorkbookNotSavedSaysWhyInTheUsersLanguageNamingTheFileOnce)
{
    IdiomaActual = 1;
    TempDir dir;
    const QString pastaNoCaminho = dir.path(QStringLiteral("pasta.xlsx"));
    ASSERT_TRUE(QDir().mkdir(pastaNoCaminho));
    struct Caso
    {
        const char *nome;
        QString caminho;
        double numero;
        int erroEscrita; // at the flush of the file, 0: none
        const char *razao;
    };
    const Caso casos[] = {
        {"a number that is not finite", dir.path(QStringLiteral("a.xlsx")), std::nan(""), 0, "a célula B2 tem um número que não é finito"},
        {"a full disk", dir.path(QStringLiteral("b.xlsx")), 1, ENOSPC, "o disco está cheio"},
        {"a folder in the way", pastaNoCaminho, 1, 0, "há uma pasta com o nome do ficheiro"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        office::WorkbookWriter livro;
        livro.setText(1, 1, QStringLiteral("Artigo"));
        livro.setNumber(2, 2, c.numero);
        // The hook refers to c, so it has to be removed before the turn ends. An error of 0 means
        // no fault, which lets the other two cases fail for their own reason.
        fs::setWriteFaultHookForTests([&c](fs::WriteStep p, const QString &) {
            return p == fs::WriteStep::Flush ? fs::WriteFault{c.erroEscrita} : fs::WriteFault{};
        });
        scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(c.razao));
        EXPECT_FALSE(ExportacaoExcel::GravaLivro(livro, c.caminho, false));
        fs::setWriteFaultHookForTests({});
        // One message in all: the cause belongs in the same text as the notice. The reset at the
        // end of the turn is what keeps this count right for the next case.
        ASSERT_EQ(scriptedHost().asked().size(), 1);
        const QString texto = scriptedHost().asked().front().text;
        EXPECT_EQ(texto.count(QDir::toNativeSeparators(c.caminho)), 1) << texto.toStdString();
        // An English word here would mean that the writer's own error text had reached the user.
        EXPECT_FALSE(texto.contains(QStringLiteral("workbook"))) << texto.toStdString();
        scriptedHost().reset();
        // A failed save leaves no file behind. The third path is left out because the folder there
        // exists by design.
        if (c.caminho != pastaNoCaminho) {
            EXPECT_FALSE(QFileInfo::exists(c.caminho));
        }
    }
}

TEST_F(ExportacaoExcelTest, CancelAndAnEmptyGridWriteNothing)
{
    ui::FlexGrid vazia;
    vazia.setCols(frmArtigos::NumColunas);
    // A grid with its heading alone has no data, whatever its number of columns.
    vazia.setRows(1);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("no data"));
    exporta(vazia, false);
    // Cancel at the confirmation of cost prices ends the export before any file is written.
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("cost prices"));
    ui::FlexGrid g;
    enche(g, {{"1", "Artigo", "m", "1", "2,00", "2,00"}});
    exporta(g, true);
    EXPECT_FALSE(QFile::exists(ExportacaoExcel::NomeLivroOrcamento(CaminhoOrcamento, false)));
    EXPECT_FALSE(QFile::exists(ExportacaoExcel::NomeLivroOrcamento(CaminhoOrcamento, true)));
}

TEST_F(ExportacaoExcelTest, WorkbookNamesAndCurrencyFormat)
{
    EXPECT_EQ(QFileInfo(ExportacaoExcel::NomeLivroOrcamento(QStringLiteral("/obras/Escola.bvx"), false)).fileName(),
              QStringLiteral("Lista de Preços Unitários-Escola.xlsx"));
    // The ending is matched by its exact case, so ".bvx" is taken off the name while ".BVX" stays
    // in it.
    EXPECT_EQ(QFileInfo(ExportacaoExcel::NomeLivroOrcamento(QStringLiteral("/obras/Escola.BVX"), true)).fileName(),
              QStringLiteral("Lista de Preços Unitários a PREÇO DE CUSTO-Escola.BVX.xlsx"));
    DecimaisMoeda = 0;
    SimboloMoeda = QStringLiteral(" Esc");
    // Without decimals the format loses its ".00". The symbol is quoted together with its leading
    // blank, so a spreadsheet shows it as plain text.
    EXPECT_EQ(ExportacaoExcel::FormatoMoeda(), QStringLiteral("#,##0\" Esc\""));
}

} // namespace

namespace {

// Takes the locale and the fixture from the class above. Its exporta hides the one there and needs
// no grid, because resources are read from the open budget.
class ExportacaoRecursosTest : public ExportacaoExcelTest
{
protected:
    office::Sheet exporta()
    {
        const QString nome = ExportacaoExcel::NomeLivroRecursos(CaminhoOrcamento);
        EXPECT_TRUE(nome.endsWith(QStringLiteral("-.xlsx")));
        // The path under the notice, on a line of its own.
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Export completed\n") + nome);
        scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("open the Excel file"));
        ExportacaoExcel::ExportarRecursosExcel();
        return office::readFirstSheet(nome);
    }
};

TEST_F(ExportacaoRecursosTest, ResourcesByTypeWithTheQuantitiesTheBudgetUses)
{
    // A resource that no line uses, and that costs nothing, must be listed all the same. Its name
    // sorts before Cimento, which puts it in row 3.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (Grupo, Tipo, Nome, Unidade, PrecoUnitario) VALUES (?, 0, '=1+1', 'un', 0)"),
                        {f.grupo});
    const office::Sheet s = exporta();
    struct Titulo
    {
        int linha;
        int texto;
    };
    // A title stands two rows plus the number of resources below the one before, as an empty row
    // closes each type: 2 + 2 + 2 = 6, 6 + 1 + 2 = 9, then 11 and 13 with nothing between, and 13
    // + 1 + 2 = 16.
    for (const Titulo t : {Titulo{2, 3034}, {6, 3035}, {9, 3036}, {11, 3037}, {13, 3038}, {16, 3039}})
        EXPECT_EQ(s.cell(t.linha, 1).asText(), Linguagens2::Traduz(t.texto)) << t.linha;
    // Through A (4 per unit of art1, quantity 10) and its sub-activities B and C, and art3.
    struct Recurso
    {
        int linha;
        const char *nome;
        double quantidade, preco;
    };
    // art1 uses 10 x 4 = 40 A, hence 80 B and 240 C. Cimento is 40 x 0.5 = 20, plus 240 x 2 = 480,
    // plus 3 x 2 = 6 through art3. Betoneira is 240, plus 3 through art3's C, plus 3 x 2 on art3's
    // own line.
    for (const Recurso r : {Recurso{4, "Cimento", 20 + 480 + 6, 1000}, {7, "Pedreiro", 80 + 2.5, 2500}, {14, "Betoneira", 240 + 3 + 6, 400}}) {
        SCOPED_TRACE(r.nome);
        EXPECT_EQ(s.cell(r.linha, 1).asText(), QString::fromUtf8(r.nome));
        EXPECT_EQ(s.cell(r.linha, 3).asNumber(), r.quantidade);
        EXPECT_EQ(s.cell(r.linha, 4).asNumber(), FuncoesPublicas::ArredondaCasas(r.preco / DivisorMoeda, 2));
        // The total is rounded once, from quantity times the full price. Multiplying the rounded
        // unit price of the cell before it could differ by cents.
        EXPECT_EQ(s.cell(r.linha, 5).asNumber(), FuncoesPublicas::ArredondaCasas(r.quantidade * r.preco / DivisorMoeda, 2));
        EXPECT_EQ(s.cell(r.linha, 6).asText(), QStringLiteral("01-01-2024"));
    }
    EXPECT_EQ(s.cell(3, 1).kind, office::Cell::Kind::Text);
    EXPECT_EQ(s.cell(3, 1).asText(), QStringLiteral("=1+1"));
    EXPECT_TRUE(s.cell(5, 1).isAbsent());
    // The last category gathers direct prices: art2's 50000 for each of its 2.5 units.
    EXPECT_EQ(s.cell(17, 5).asNumber(), FuncoesPublicas::ArredondaCasas(2.5 * 50000 / DivisorMoeda, 2));
}

TEST_F(ExportacaoRecursosTest, ALoopInTheSubActivitiesIsNotFollowedRoundAgain)
{
    // C -> A closes the loop A -> B -> C -> A. The pricing engine leaves that link, the loop's
    // newest, out wherever the loop is entered, so the quantities are those without it, and the
    // loop is handed back to be told.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, 1)"),
                        {f.C, f.A});
    std::vector<MotorPrecos::Ciclo> ciclos;
    const std::unordered_map<qint64, double> q =
        RecursosOrcamento::QuantidadesUtilizadas(DbOrcamento, TabelasOrcamento::Conjunto::Base, &ciclos);
    // Going round the loop again would count the 80 of B's resource more than once.
    EXPECT_DOUBLE_EQ(q.at(f.R2), 80 + 2.5);
    EXPECT_EQ(ciclos.size(), 1u);
    const office::Sheet s = exporta();
    // One row higher than in the test above, as the extra resource is not there.
    EXPECT_EQ(s.cell(13, 1).asText(), QStringLiteral("Betoneira"));
}

TEST_F(ExportacaoRecursosTest, AnEmptyBudgetGivesTheTitlesAndTheCategories)
{
    // The tables of links are emptied before those they point to, so no line is left naming a row
    // already gone. A table name cannot be a bound parameter, so it is put into the text from this
    // fixed list.
    for (const char *t : {"ArtgActividades", "ArtgRecursos", "ActvRecursos", "ActvActv", "Artigos", "Actividades", "Recursos"})
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    const office::Sheet s = exporta();
    // With no resources each title is two rows below the last, from 2 to 12, and the final
    // category still has its line in row 13 with a total of 0.
    for (int tipo = 0; tipo <= 5; ++tipo)
        EXPECT_EQ(s.cell(2 + 2 * tipo, 1).asText(), Linguagens2::Traduz(tipo == 5 ? 3039 : 3034 + tipo));
    EXPECT_FALSE(s.cell(13, 1).asText().isEmpty());
    EXPECT_EQ(s.cell(13, 5).asNumber(), 0.0);
}

} // namespace

namespace {

TEST(frmExportarOrcamentoTest, OpensOnSalePricesAndTheSummaryWithTheList)
{
    frmExportarOrcamento d;
    EXPECT_TRUE(d.Option2[0]->isChecked());
    EXPECT_TRUE(d.Option1[0]->isEnabled());
    EXPECT_TRUE(d.Option1[0]->isChecked());
}

} // namespace
