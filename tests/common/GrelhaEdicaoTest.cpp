/*
 * Types into a grid window and checks when a cell's text box opens, what it holds and which cells
 * are written. In frmGrelhaTeste, MSFG is the grid, TXT the box laid over the current cell and
 * gravadas the list of writes in order. Keys go to whichever widget has the focus, so a first
 * character reaches the grid and later ones the box. Enter, or an arrow after typing, writes the
 * value; Escape or closing the window drops it. Loops that compare gravadas case by case clear it
 * first.
 */
#include "GrelhaJanelaTeste.h"

#include "common/controls/LimiteTexto.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Linguagens2.h"
#include "platform/db/Schema.h"
#include "support/TestSupport.h"
#include "common/Globais.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

using grelhateste::escreve;
using grelhateste::tecla;

// The test window shown and active, its grid holding the focus on a given cell.
class GrelhaEdicaoTest : public ::testing::Test
{
protected:
    // EdicaoCancelada and EdicaoPorF2 are shared globals, so what an earlier test left is reset.
    // The focus is asserted because tecla sends its keys to the focused widget.
    void SetUp() override
    {
        EdicaoCancelada = false;
        EdicaoPorF2 = false;
        grelhateste::mostra(janela);
        janela.MSFG->setFocus();
        grelhateste::processa();
        ASSERT_EQ(QApplication::focusWidget(), janela.MSFG);
    }

    // The default locale belongs to the whole process, and the pad decimal test changes it.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void vaiPara(int linha, int coluna)
    {
        janela.MSFG->setRow(linha);
        janela.MSFG->setCol(coluna);
    }

    // cellRect is relative to the grid while the box is placed in the window, hence the shift by
    // the grid's position.
    QRect rectCelula(int linha, int coluna) const
    {
        return janela.MSFG->cellRect(linha, coluna).translated(janela.MSFG->pos());
    }

    frmGrelhaTeste janela;
};

// The first character replaces the cell's text instead of joining it: 12 gives way to 7, and the
// next key makes 75. textoAntesEdicao keeps the 12, and Enter returns the focus to the grid after
// exactly one write.
TEST_F(GrelhaEdicaoTest, TypingOpensTheBoxOverTheCellWithTheFirstCharacterAndEnterCommits)
{
    vaiPara(1, 2); // shows 12
    escreve('7');
    ASSERT_TRUE(janela.TXT->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), janela.TXT);
    EXPECT_EQ(janela.TXT->text(), "7");
    EXPECT_EQ(janela.TXT->cursorPosition(), 1);
    EXPECT_EQ(janela.TXT->geometry(), rectCelula(1, 2));
    EXPECT_EQ(janela.textoAntesEdicao(), "12");
    EXPECT_TRUE(janela.TXT->alignment() & Qt::AlignRight); // column aligned right-bottom

    escreve('5');
    tecla(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(janela.TXT->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), janela.MSFG);
    EXPECT_EQ(janela.MSFG->TextMatrix(1, 2), "75");
    EXPECT_EQ(janela.gravadas, (std::vector<frmGrelhaTeste::Gravacao>{{1, 2, "75"}}));
}

// The edit belongs to row 1, where the selection began, so the box goes back to 12 and not to row
// 2's 22. Neither selected row may change.
TEST_F(GrelhaEdicaoTest, EscapeRestoresTheTextAndWritesNothing)
{
    vaiPara(1, 2);
    tecla(Qt::Key_Down, Qt::ShiftModifier); // rows 1 and 2 selected
    escreve('9');
    tecla(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_TRUE(EdicaoCancelada);
    EXPECT_FALSE(janela.TXT->isVisible());
    EXPECT_EQ(janela.TXT->text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), janela.MSFG);
    EXPECT_TRUE(janela.gravadas.empty());
    EXPECT_EQ(janela.MSFG->TextMatrix(1, 2), "12");
    EXPECT_EQ(janela.MSFG->TextMatrix(2, 2), "22");
}

// Closing takes the focus from an open box, which must not count as a commit. The later edit
// leaves a single write, so nothing of the abandoned 9 arrives late.
TEST_F(GrelhaEdicaoTest, ClosingTheWindowWhileTypingWritesNothing)
{
    vaiPara(1, 2);
    escreve('9');
    ASSERT_TRUE(janela.TXT->isVisible());
    janela.close();
    grelhateste::processa();
    EXPECT_TRUE(janela.gravadas.empty());
    EXPECT_EQ(janela.MSFG->TextMatrix(1, 2), "12");

    // Shown again, the window edits and commits as before.
    grelhateste::mostra(janela);
    janela.MSFG->setFocus();
    grelhateste::processa();
    EXPECT_FALSE(janela.TXT->isVisible());
    escreve('5');
    tecla(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(janela.gravadas, (std::vector<frmGrelhaTeste::Gravacao>{{1, 2, "5"}}));
}

// The same rule inside a QMdiSubWindow, where the frame is what gets closed. The area owns the
// frame and the frame owns the window, so the test deletes neither.
TEST(GrelhaFechoTest, ClosingAWorkAreaWindowByItsTitleBarWritesNothing)
{
    EdicaoCancelada = false;
    QMdiArea area;
    area.resize(800, 600);
    auto *janela = new frmGrelhaTeste();
    QMdiSubWindow *moldura = area.addSubWindow(janela);
    moldura->setAttribute(Qt::WA_DeleteOnClose, false); // kept, to read what it wrote
    grelhateste::mostra(area);
    area.setActiveSubWindow(moldura);
    janela->MSFG->setRow(2);
    janela->MSFG->setCol(1);
    janela->MSFG->setFocus();
    grelhateste::processa();
    escreve('x');
    ASSERT_TRUE(janela->TXT->isVisible());
    moldura->close(); // what the title bar's close button does
    grelhateste::processa();
    EXPECT_TRUE(janela->gravadas.empty());
    EXPECT_EQ(janela->MSFG->TextMatrix(2, 1), "Artigo 2");
}

// Writing starts at the edited row and follows the selection: 3, 4, 5, 6 going down and 6, 5, 4, 3
// going up. The second case finds x already in those rows, so gravadas is what proves they were
// written again.
TEST_F(GrelhaEdicaoTest, AValueTypedOverASelectionGoesToEveryRowFromTheEditRow)
{
    struct Caso
    {
        int inicio;
        Qt::Key direccao;
        std::vector<int> linhas;
    };
    const Caso casos[] = {{3, Qt::Key_Down, {3, 4, 5, 6}}, {6, Qt::Key_Up, {6, 5, 4, 3}}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.inicio);
        janela.gravadas.clear();
        vaiPara(caso.inicio, 1);
        for (int i = 0; i < 3; ++i)
            tecla(caso.direccao, Qt::ShiftModifier);
        escreve('x');
        tecla(Qt::Key_Return, Qt::NoModifier, "\r");
        std::vector<int> escritas;
        for (const auto &g : janela.gravadas) {
            escritas.push_back(g.linha);
            EXPECT_EQ(g.coluna, 1);
            EXPECT_EQ(janela.MSFG->TextMatrix(g.linha, 1), "x");
        }
        EXPECT_EQ(escritas, caso.linhas);
    }
    EXPECT_EQ(janela.MSFG->TextMatrix(7, 1), "Artigo 7");
}

// With the limit at 2, LinhasProximas fills two further rows in column 1, but with three further
// rows selected it writes row 3 alone rather than the nearest ones. Column 2 fills all four rows
// under the same setting. UmaCelula ignores the selection and LinhasSeleccionadas ignores the
// limit.
TEST_F(GrelhaEdicaoTest, TheCommitModeDecidesHowManySelectedRowsATypedValueFills)
{
    using G = JanelaGrelha::Gravacao;
    struct Caso
    {
        G modo;
        int coluna;
        int selecao; // rows selected below row 3
        std::vector<int> linhas;
    };
    const Caso casos[] = {
        {G::LinhasProximas, 1, 2, {3, 4, 5}}, {G::LinhasProximas, 1, 3, {3}}, {G::LinhasProximas, 2, 3, {3, 4, 5, 6}},
        {G::UmaCelula, 1, 2, {3}},           {G::LinhasSeleccionadas, 1, 3, {3, 4, 5, 6}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << int(caso.modo) << " col " << caso.coluna << " +" << caso.selecao);
        janela.defineGravacao(caso.modo, 2);
        janela.gravadas.clear();
        vaiPara(3, caso.coluna);
        for (int i = 0; i < caso.selecao; ++i)
            tecla(Qt::Key_Down, Qt::ShiftModifier);
        escreve('x');
        tecla(Qt::Key_Return, Qt::NoModifier, "\r");
        std::vector<int> escritas;
        for (const auto &g : janela.gravadas)
            escritas.push_back(g.linha);
        EXPECT_EQ(escritas, caso.linhas);
    }
}

// In an edit opened by F2 the arrows move the cursor, not the cell. From position 4, two steps
// left and one right reach 3, just before the 5, so typing 7 turns 12,5 into 12,75.
TEST_F(GrelhaEdicaoTest, F2EditsTheCellTextAndTheArrowsStayInTheBox)
{
    janela.MSFG->setTextMatrix(2, 2, QStringLiteral("12,5"));
    vaiPara(2, 2);
    tecla(Qt::Key_F2);
    ASSERT_TRUE(janela.TXT->isVisible());
    EXPECT_TRUE(EdicaoPorF2);
    EXPECT_EQ(janela.TXT->text(), "12,5");
    EXPECT_EQ(janela.TXT->cursorPosition(), 4);
    EXPECT_EQ(janela.textoAntesEdicao(), "12,5");
    tecla(Qt::Key_Left);
    tecla(Qt::Key_Left);
    EXPECT_EQ(janela.TXT->cursorPosition(), 2);
    tecla(Qt::Key_Right);
    EXPECT_EQ(janela.TXT->cursorPosition(), 3);
    EXPECT_EQ(QApplication::focusWidget(), janela.TXT);
    EXPECT_EQ(janela.MSFG->Col(), 2);
    escreve('7');
    tecla(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(janela.MSFG->TextMatrix(2, 2), "12,75");
}

// The value must land in the cell where typing began, not in the one the arrow leads to, so
// gravadas is compared with the start while Row and Col are compared with the destination.
TEST_F(GrelhaEdicaoTest, ArrowKeysEndATypedEditAndMoveTheCurrentCell)
{
    // Width 0 hides column 2, so moving right from 1 lands on 3 and moving left from 3 lands on 1.
    janela.MSFG->setColWidth(2, 0);
    struct Caso
    {
        const char *nome;
        int linha, coluna;
        Qt::Key seta;
        int linhaDepois, colunaDepois;
    };
    const Caso casos[] = {
        {"up from the first row stays", 1, 1, Qt::Key_Up, 1, 1},
        {"down", 4, 1, Qt::Key_Down, 5, 1},
        {"down from the last row stays", 10, 1, Qt::Key_Down, 10, 1},
        {"right passes the hidden column", 4, 1, Qt::Key_Right, 4, 3},
        {"left passes the hidden column", 4, 3, Qt::Key_Left, 4, 1},
        {"right from the last column stays", 4, 3, Qt::Key_Right, 4, 3},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        janela.gravadas.clear();
        vaiPara(caso.linha, caso.coluna);
        escreve('8');
        tecla(caso.seta);
        EXPECT_FALSE(janela.TXT->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), janela.MSFG);
        EXPECT_EQ(janela.MSFG->Row(), caso.linhaDepois);
        EXPECT_EQ(janela.MSFG->Col(), caso.colunaDepois);
        EXPECT_EQ(janela.gravadas, (std::vector<frmGrelhaTeste::Gravacao>{{caso.linha, caso.coluna, "8"}}));
    }
}

TEST_F(GrelhaEdicaoTest, DownOutOfTheLastVisibleRowScrollsOneRow)
{
    // Cuts the grid a few pixels below row 5, so that row 6 is not fully in view and moving to it
    // must raise TopRow by exactly one.
    janela.MSFG->resize(janela.MSFG->width(), janela.MSFG->cellRect(5, 1).bottom() + 6);
    vaiPara(5, 1);
    const int topo = janela.MSFG->TopRow();
    escreve('8');
    tecla(Qt::Key_Down);
    EXPECT_EQ(janela.MSFG->Row(), 6);
    EXPECT_EQ(janela.MSFG->TopRow(), topo + 1);
}

TEST_F(GrelhaEdicaoTest, KeysOutsideTheEditableColumnsOrProtocolOpenNothing)
{
    // The editable range is column 1 alone and 3 is an extra column outside it, which leaves
    // column 2 locked.
    janela.defineColunasEditaveis(1, 1, 3);
    struct Caso
    {
        const char *nome;
        int coluna;
        Qt::Key key;
        QString texto;
    };
    // Two reasons for staying shut are covered: a locked column, and keys that start no edit even
    // in an editable one, such as Delete, F1, F3 and Backspace.
    const Caso casos[] = {
        {"letter in a locked column", 2, Qt::Key_A, "a"},
        {"F2 in a locked column", 2, Qt::Key_F2, ""},
        {"Delete in a locked column", 2, Qt::Key_Delete, ""},
        {"Delete in an editable column", 1, Qt::Key_Delete, ""},
        {"Delete in the extra column", 3, Qt::Key_Delete, ""},
        {"F1", 1, Qt::Key_F1, ""},
        {"F3", 1, Qt::Key_F3, ""},
        {"Backspace", 1, Qt::Key_Backspace, "\b"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        vaiPara(3, caso.coluna);
        tecla(caso.key, Qt::NoModifier, caso.texto);
        EXPECT_FALSE(janela.TXT->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), janela.MSFG);
        EXPECT_EQ(janela.textoAntesEdicao(), "");
    }
    EXPECT_TRUE(janela.gravadas.empty());
}

// Both cases send the same event during an edit, a dot with KeypadModifier. The box receives the
// locale's decimal separator instead: a comma for Portugal, a dot for the United Kingdom.
TEST_F(GrelhaEdicaoTest, ThePadDecimalKeyTypesTheUsersSeparator)
{
    struct Caso
    {
        QLocale local;
        QString esperado;
    };
    const Caso casos[] = {{QLocale(QLocale::Portuguese, QLocale::Portugal), "1,"},
                          {QLocale(QLocale::English, QLocale::UnitedKingdom), "1."}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.local.name().toStdString());
        QLocale::setDefault(caso.local);
        vaiPara(2, 2);
        escreve('1');
        tecla(Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
        EXPECT_EQ(janela.TXT->text(), caso.esperado);
        escreve('5');
        EXPECT_EQ(janela.TXT->text(), caso.esperado + "5");
        tecla(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    }
    // Starting an edit, the key types its own sign.
    vaiPara(2, 2);
    tecla(Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    EXPECT_EQ(janela.TXT->text(), ".");
}

TEST_F(GrelhaEdicaoTest, TheBoxTakesTheColumnsLimitAndKeepsTheLastOneForNoLimit)
{
    // Lengths go by column and 0 means no limit. Column 1 sets the box to 10 and column 3 then
    // leaves that 10 in place, so the order of these edits matters.
    janela.defineComprimentos({0, 10, 0, 0});
    vaiPara(2, 1);
    escreve('a');
    EXPECT_EQ(LimiteTexto::DaCaixa(*janela.TXT), 10);
    tecla(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    vaiPara(2, 3);
    escreve('b');
    EXPECT_EQ(LimiteTexto::DaCaixa(*janela.TXT), 10);
    EXPECT_TRUE(janela.TXT->alignment() & Qt::AlignLeft);
    tecla(Qt::Key_Escape, Qt::NoModifier, "\x1b");

    janela.MSFG->setColAlignment(3, ui::FlexGrid::flexAlignRightCenter);
    vaiPara(2, 3);
    escreve('c');
    EXPECT_TRUE(janela.TXT->alignment() & Qt::AlignLeft); // only right-bottom aligns right
}

TEST_F(GrelhaEdicaoTest, ATextLongerThanTheColumnsFieldIsRefusedNamingTheLimitAndStaysInTheBox)
{
    // The refusal is compared word for word, so the texts and the language are set before it is
    // triggered.
    Linguagens2::CarregaTextos();
    IdiomaActual = 1;
    db::TableDef artigos;
    artigos.name = QStringLiteral("Artigos");
    artigos.fields = {db::FieldDef::text(QStringLiteral("Descricao"), 8), db::FieldDef::memo(QStringLiteral("Notas")),
                      db::FieldDef::doubleField(QStringLiteral("Quantidade"))};
    // The answer 0 means no limit, and a memo field, a numeric field and a name not in the table
    // all give it.
    EXPECT_EQ(LimiteTexto::DoCampo(artigos, QStringLiteral("notas")), 0);
    EXPECT_EQ(LimiteTexto::DoCampo(artigos, QStringLiteral("Quantidade")), 0);
    EXPECT_EQ(LimiteTexto::DoCampo(artigos, QStringLiteral("Falta")), 0);
    janela.LimitaColuna(1, artigos, QStringLiteral("Descricao"));

    // F2 on a cell holding more than the field takes: the box keeps it whole and Enter refuses it.
    janela.MSFG->setTextMatrix(2, 1, QStringLiteral("Artigo longo"));
    vaiPara(2, 1);
    tecla(Qt::Key_F2);
    EXPECT_EQ(janela.TXT->text(), "Artigo longo");
    // Artigo longo has twelve characters for a field of eight. Artigo 2, used below, has exactly
    // eight and passes, so the limit itself is allowed.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, "O texto de «Descrição» tem 12 caracteres e o campo só aceita 8.");
    tecla(Qt::Key_Return, Qt::NoModifier, "\r");
    grelhateste::processa();
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    EXPECT_TRUE(janela.TXT->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), janela.TXT);
    EXPECT_EQ(janela.TXT->text(), "Artigo longo");
    EXPECT_TRUE(janela.gravadas.empty());

    // Shortened to the limit, it is written.
    janela.TXT->setText(QStringLiteral("Artigo 2"));
    tecla(Qt::Key_Return, Qt::NoModifier, "\r");
    grelhateste::processa();
    EXPECT_EQ(janela.gravadas, (std::vector<frmGrelhaTeste::Gravacao>{{2, 1, "Artigo 2"}}));

    // A new edit typed from scratch stops at the limit, counted in whole characters.
    escreve('x');
    EXPECT_EQ(LimiteTexto::DaCaixa(*janela.TXT), 8);
    const QString obreiro = QString::fromUtf8("\xF0\x9F\x91\xB7");
    // Each inserted character takes two QChars. The x and seven of them make eight characters but
    // fifteen QChars, so counting QChars would cut the text too early.
    janela.TXT->insert(obreiro.repeated(10));
    EXPECT_EQ(janela.TXT->text(), QStringLiteral("x") + obreiro.repeated(7));
}

// Fifteen twips make one pixel here. The grid's left of 480 plus the cell's 1500 is 1980, or 132
// pixels; the top and height of 240 give 16 each, and the width of 1200 gives 80. The border is
// removed so that it adds no offset.
TEST(GrelhaEdicaoGeometriaTest, TheBoxIsPlacedInPixelsFromTheCellsTwips)
{
    frmGrelhaTeste janela;
    ui::FlexGrid &grelha = *janela.MSFG;
    grelha.setBorderStyle(0);
    ui::twips::move(grelha, 480, 0, 6000, 3000);
    grelha.setColWidth(0, 1500);
    grelha.setColWidth(1, 1200);
    grelha.setRowHeight(-1, 240);
    grelha.setRow(1);
    grelha.setCol(1);
    ASSERT_EQ(grelha.CellLeft(), 1500);
    ASSERT_EQ(grelha.CellTop(), 240);
    FuncoesPublicas::EditarCelulaTecla(grelha, *janela.TXT, 65, 0, 1, 3);
    EXPECT_EQ(janela.TXT->geometry(), QRect(132, 16, 80, 16));
    EXPECT_FALSE(janela.TXT->isVisible());
}

} // namespace
