/*
 * Drives the measurement sheet of an article as a user would, by typing, pasting, deleting and
 * closing, and compares the grid, the stored Medicoes rows and what reaches the opener.
 * OrigemMedicoes plays the opener: abre creates the sheet, hands it its properties and queues a
 * function that the scripted dialog host runs in place of the user while the sheet is modal.
 * Dialog answers are queued too, so an expectation has to be registered before the action that
 * raises the dialog. The fixture empties Medicoes before each test and fails the test if a
 * scripted dialog was left unused.
 */
#include "budget/FixtureResumo.h"

#include "budget/JanelasOrcamento.h"
#include "budget/engine/MedicoesArtigo.h"
#include "budget/composition/frmArtgActvRec.h"
#include "budget/list/frmArtigos.h"
#include "budget/quantities/frmMedicoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// An opener of the sheet as the quantity map is one: it hands the observations and the review
// mark through its properties and takes the sheet's total.
class OrigemMedicoes final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString Observacoes MEMBER Observacoes)
    Q_PROPERTY(int Revisao MEMBER Revisao)

public:
    // abre passes this name on as FrameOrigem, so by default the sheet is told that the quantity
    // map opened it.
    explicit OrigemMedicoes(const QString &nome = QStringLiteral("frmQuantidades")) : ChildWindow(nome) {}

    // A single blank stands for no observations; the sheet shows it as an empty box.
    QString Observacoes = QStringLiteral(" ");
    int Revisao = 0;
    // Totals in the order received: the first comes from the load, the last from the latest
    // recomputation.
    std::vector<double> totais;

    // Invokable, so it can be called by name through a plain QObject pointer such as the one given
    // as JanelaOrigem.
    Q_INVOKABLE void RecebeTotalQuantidade(double total) { totais.push_back(total); }

    // Opens the sheet of the article modally through the registry and the dialog host; the user
    // is the function given.
    void abre(qint64 artigo, const std::function<void(frmMedicoes &)> &utilizador)
    {
        // The sheet belongs to this function and is destroyed when it returns, so the user
        // function must not keep a reference to it.
        std::unique_ptr<ChildWindow> folha(WindowRegistry::create(QStringLiteral("frmMedicoes")));
        // A failed assertion here leaves abre alone; the calling test carries on with its next
        // line.
        ASSERT_TRUE(folha);
        // The properties go in before runModal, since the user function already finds the
        // article's lines in the grid.
        folha->setProperty("FrameOrigem", formName());
        folha->setProperty("numeroartigo", artigo);
        folha->setProperty("JanelaOrigem", QVariant::fromValue<QObject *>(this));
        scriptedHost().expectModal([utilizador](QWidget &w) {
            // The cast is unchecked: the host hands over a plain QWidget, and the registry has to
            // have built a frmMedicoes under that name.
            utilizador(static_cast<frmMedicoes &>(w));
            return 0;
        });
        ui::dialogHost().runModal(*folha);
    }
};

namespace {

using ui::MsgAnswer;
using Folha = frmMedicoes;
using MedicoesArtigo::Linha;

// Types into a cell as the edit box commits it.
void medicoesEscreve(frmMedicoes &w, int r, int c, const QString &texto)
{
    w.MSFG->select(r, c, r, c);
    int tecla = ui::vbKeyF2;
    // F2 opens the edit box over the selected cell; the text set next is committed to that cell.
    w.MSFG_KeyDown(tecla, 0);
    w.TXT->setText(texto);
    // This flag is shared by the whole process; it is cleared so that a cancelled edit from before
    // cannot carry over to this commit.
    EdicaoCancelada = false;
    // When the box really has the focus, moving it to the grid commits through the normal focus
    // event. When it has none, as when the test window is not active, no such event would come and
    // the handler is called directly. Taking just one of the two branches keeps the commit from
    // running twice.
    if (w.TXT->hasFocus()) {
        w.MSFG->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    } else {
        w.TXT_LostFocus();
    }
}

// Pastes with the given cell as the top left corner of the block. The text goes through the
// application's clipboard, so whatever an earlier copy left there is replaced.
void medicoesCola(frmMedicoes &w, int r, int c, const QString &texto)
{
    QGuiApplication::clipboard()->setText(texto);
    w.MSFG->select(r, c, r, c);
    w.colar_click();
}

class frmMedicoesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture members are already built when SetUp runs, so the budget is open by now. The
        // remembered window size is deleted so that a value found later was written by the test
        // itself.
        registerBudgetWindows();
        for (const char *chave : {"HfrmMedicoes", "WfrmMedicoes"})
            settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave));
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Medicoes"));
    }
    void TearDown() override
    {
        // Windows a test left loaded are deleted before the registry is cleared, so the next test
        // starts with none.
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
        WindowRegistry::clear();
        // An expected dialog that did not appear is still pending here and fails the test with its
        // description.
        EXPECT_TRUE(scriptedHost().pending().isEmpty()) << scriptedHost().pending().join(QLatin1Char('\n')).toStdString();
    }

    // Reads the stored lines from the budget, independently of what the grid shows.
    std::vector<Linha> guardadas(qint64 artigo) const { return MedicoesArtigo::Le(DbOrcamento, artigo); }
    qint64 contagem() const { return DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicoes")).toLong(); }
    // Inserts a line behind the sheet's back, so call it before opening the sheet. A factor left
    // at 0 counts as not given and shows as an empty cell.
    qint64 guarda(qint64 artigo, const QString &local, double np, double comp = 0, double larg = 0, double alt = 0)
    {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Medicoes (Artigo, Local, NP, Comprimento, Largura, Altura) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {artigo, local, np, comp, larg, alt});
        return DbOrcamento.lastInsertId();
    }

    // Declared first, so it is in place before the budget and the opener are built and goes after
    // them. The texts expected in these tests use the decimal comma.
    RegionalPortugues regional;
    FixtureOrcamento f;
    OrigemMedicoes origem;
};

TEST_F(frmMedicoesTest, ANewSheetShowsFiveBlankLinesAndStoresOnlyTheLinesTypedInto)
{
    const QByteArray antes = f.conteudo();
    origem.abre(f.art1, [](frmMedicoes &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Medicoes"));
        // The header row plus five blank lines.
        EXPECT_EQ(w.MSFG->Rows(), 6);
        EXPECT_EQ(w.tot->text(), QStringLiteral("0,00  "));
        w.Ok_Click();
    });
    EXPECT_EQ(f.conteudo(), antes) << "looking and leaving write nothing";

    origem.abre(f.art1, [](frmMedicoes &w) {
        // Row 2 is typed into while row 1 stays blank, to see what becomes of a gap.
        medicoesEscreve(w, 2, Folha::ColComprimento, QStringLiteral("3"));
        EXPECT_EQ(w.MSFG->TextMatrix(2, Folha::ColTotal), QStringLiteral("3,00"));
        w.Ok_Click();
    });
    // The blank line above keeps its place before the typed one.
    const std::vector<Linha> l = guardadas(f.art1);
    // Rows 1 and 2 are stored; the blank rows 3 to 5 after the last typed line are not.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].local, QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(MedicoesArtigo::ValorLinha(l[0]), 0);
    EXPECT_DOUBLE_EQ(l[1].comprimento, 3);
}

// Each row: the four factors typed, the line's value shown, what the typed cell shows and stores.
TEST_F(frmMedicoesTest, LineValuesAreTheProductOfTheFactorsGivenAndTheTotalFollows)
{
    // An empty factor means the cell is not typed into at all, which differs from committing an
    // empty text.
    struct Caso
    {
        const char *np, *comp, *larg, *alt;
        const char *valor;
    };
    // A missing factor is left out of the product instead of counting as 0: 2 x 3 x 4 = 24 with no
    // width. A value is rounded to two decimals, so 1,234 gives 1,23, and a line with no factors
    // shows nothing, not 0,00.
    const Caso casos[] = {
        {"2", "3", "", "4", "24,00"},
        {"3", "", "", "", "3,00"},
        {"", "2*3,5", "", "", "7,00"},
        {"", "1,234", "", "", "1,23"},
        {"-2", "1,5", "", "", "-3,00"},
        {"", "", "", "", ""},
    };
    origem.abre(f.art2, [&](frmMedicoes &w) {
        int r = 0;
        for (const Caso &c : casos) {
            ++r;
            // A new sheet has five lines, so the sixth case has to insert one.
            if (r > w.MSFG->Rows() - 1)
                w.Inserir_Click();
            const char *textos[] = {c.np, c.comp, c.larg, c.alt};
            // The four factor columns are adjacent from ColNP on, so ColNP + k is the column of
            // factor k; moving a column would break this loop.
            for (int k = 0; k < 4; ++k)
                if (*textos[k])
                    medicoesEscreve(w, r, Folha::ColNP + k, QString::fromUtf8(textos[k]));
            EXPECT_EQ(w.MSFG->TextMatrix(r, Folha::ColTotal), QString::fromUtf8(c.valor)) << r;
        }
        EXPECT_EQ(w.MSFG->TextMatrix(3, Folha::ColComprimento), QStringLiteral("7,00")) << "an expression shows its result";
        EXPECT_EQ(w.MSFG->TextMatrix(4, Folha::ColComprimento), QStringLiteral("1,234")) << "a number shows as typed";
        // The total adds the rounded line values, hence 1.23 and not 1.234 for the fourth line: 24
        // + 3 + 7 + 1.23 - 3 = 32.23.
        EXPECT_DOUBLE_EQ(w.total(), 24 + 3 + 7 + 1.23 - 3);
        EXPECT_EQ(w.tot->text(), QStringLiteral("32,23  "));

        // An expression the evaluator refuses: told, the stored value stays.
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2*"));
        medicoesEscreve(w, 3, Folha::ColComprimento, QStringLiteral("2*"));
        EXPECT_EQ(w.MSFG->TextMatrix(3, Folha::ColComprimento), QStringLiteral("7,00"));
        // An explicit 0 empties the factor.
        medicoesEscreve(w, 1, Folha::ColLargura, QStringLiteral("0"));
        medicoesEscreve(w, 1, Folha::ColAltura, QStringLiteral("0"));
        EXPECT_EQ(w.MSFG->TextMatrix(1, Folha::ColAltura), QString());
        EXPECT_EQ(w.MSFG->TextMatrix(1, Folha::ColTotal), QStringLiteral("6,00"));
        // An emptied place keeps the stored one.
        medicoesEscreve(w, 1, Folha::ColLocal, QStringLiteral("Piso 1"));
        medicoesEscreve(w, 1, Folha::ColLocal, QString());
        EXPECT_EQ(w.MSFG->TextMatrix(1, Folha::ColLocal), QStringLiteral("Piso 1"));
        w.Ok_Click();
    });
    const std::vector<Linha> l = guardadas(f.art2);
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[0].local, QStringLiteral("Piso 1"));
    EXPECT_DOUBLE_EQ(l[0].altura, 0);
    EXPECT_DOUBLE_EQ(l[2].comprimento, 7);
    // The factor is stored with all its decimals, though the line's value was rounded.
    EXPECT_DOUBLE_EQ(l[3].comprimento, 1.234);
    // The quantity map had the total at every recomputation, the one of the load included.
    ASSERT_FALSE(origem.totais.empty());
    // The first total is the load's, when the article had no lines.
    EXPECT_DOUBLE_EQ(origem.totais.front(), 0);
    EXPECT_DOUBLE_EQ(origem.totais.back(), 6 + 3 + 7 + 1.23 - 3);

    // Forgets the totals of the first opening, so that the count below covers the second one
    // alone.
    origem.totais.clear();
    origem.abre(f.art2, [](frmMedicoes &w) {
        EXPECT_EQ(w.MSFG->TextMatrix(4, Folha::ColComprimento), QStringLiteral("1,23")) << "read again, rounded";
        w.Ok_Click();
    });
    // Loading sends a single total, and closing without a change sends no further one: 6 + 3 + 7 +
    // 1.23 - 3 = 14.23.
    ASSERT_EQ(origem.totais.size(), 1u);
    EXPECT_DOUBLE_EQ(origem.totais.front(), 14.23);
}

TEST_F(frmMedicoesTest, APasteStoresItsBlockInOneGoOrChangesNothing)
{
    // Line i has i parts of length 2, so the three lines are worth 2, 4 and 6.
    for (int i = 1; i <= 3; ++i)
        guarda(f.art1, QStringLiteral("Piso %1").arg(i), i, 2);
    origem.abre(f.art1, [&](frmMedicoes &w) {
        // Three lines copied and pasted on the last one: two lines more.
        w.MSFG->select(1, Folha::ColLocal, 3, Folha::ColAltura);
        w.copiar_Click();
        // Cells are parted by tabs and lines by a lone CR, with none after the last line. Factors
        // that are 0 go out as empty cells.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QStringLiteral("Piso 1\t1\t2,00\t\t\rPiso 2\t2\t2,00\t\t\rPiso 3\t3\t2,00\t\t"));
        w.MSFG->select(3, Folha::ColLocal, 3, Folha::ColLocal);
        w.colar_click();
        // The block covers rows 3 to 5: the old third line is overwritten and two are added, five
        // lines under the header.
        EXPECT_EQ(w.MSFG->Rows(), 6);
        EXPECT_EQ(w.MSFG->TextMatrix(5, Folha::ColLocal), QStringLiteral("Piso 3"));
        EXPECT_EQ(w.MSFG->TextMatrix(5, Folha::ColTotal), QStringLiteral("6,00"));
        EXPECT_DOUBLE_EQ(w.total(), 2 + 4 + 2 + 4 + 6);
        // The pasted lines are in the budget at once, before the sheet is closed.
        EXPECT_EQ(contagem(), 5);

        // Taken after the good paste; the three refused pastes and the empty one below must leave
        // the file byte for byte the same.
        const QByteArray antes = f.conteudo();
        // Five columns from "NºP" would reach the total.
        scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
        medicoesCola(w, 1, Folha::ColNP, QStringLiteral("1\t2\t3\t4\t5"));
        // A place longer than the field's 20 characters fails the whole block.
        scriptedHost().expectMessage(MsgAnswer::Ok, MsgOperacaoFalhou);
        // The second place has 5 + 16 = 21 characters, one too many. "Cave" would fit by itself,
        // yet row 4 must keep "Piso 2", as the block is stored whole or not at all.
        medicoesCola(w, 4, Folha::ColLocal, QStringLiteral("Cave\t9\rPiso 1234567890123456\t9"));
        EXPECT_EQ(w.MSFG->TextMatrix(4, Folha::ColLocal), QStringLiteral("Piso 2"));
        // A value that cannot be computed as well.
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2*"));
        // The 5 in the first row is valid, but it is dropped together with the expression that
        // fails below it.
        medicoesCola(w, 4, Folha::ColNP, QStringLiteral("5\r2*"));
        // An empty clipboard is ignored without a message, so no answer is queued.
        medicoesCola(w, 5, Folha::ColLocal, QString());
        EXPECT_EQ(f.conteudo(), antes);
        EXPECT_EQ(w.MSFG->Rows(), 6);

        // From a spreadsheet: every line ends with CR LF, short lines are padded.
        medicoesCola(w, 5, Folha::ColNP, QStringLiteral("2*3\t1,5\r\n4\r\n"));
        // The last CR LF ends the second line and does not begin a third. The block takes rows 5
        // and 6, which adds one line to the five.
        EXPECT_EQ(w.MSFG->Rows(), 7);
        // 2*3 is evaluated to 6 and multiplied by 1,5.
        EXPECT_EQ(w.MSFG->TextMatrix(5, Folha::ColTotal), QStringLiteral("9,00"));
        EXPECT_EQ(w.MSFG->TextMatrix(6, Folha::ColTotal), QStringLiteral("4,00"));
        w.Ok_Click();
    });
    const std::vector<Linha> l = guardadas(f.art1);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[4].local, QStringLiteral("Piso 3"));
    EXPECT_DOUBLE_EQ(l[4].np, 6);
    EXPECT_DOUBLE_EQ(l[4].comprimento, 1.5);
    // The paste began at the factors, so the added line has no place, which is stored as a single
    // blank.
    EXPECT_EQ(l[5].local, QStringLiteral(" "));
    EXPECT_DOUBLE_EQ(l[5].np, 4);
    EXPECT_DOUBLE_EQ(l[5].comprimento, 0);
}

TEST_F(frmMedicoesTest, DeleteEmptiesTheSelectedFactorsAndKeepsThePlaces)
{
    guarda(f.art1, QStringLiteral("A"), 2, 3);
    guarda(f.art1, QStringLiteral("B"), 4, 5, 1);
    guarda(f.art1, QStringLiteral("C"), 1, 7);
    origem.abre(f.art1, [](frmMedicoes &w) {
        // The selection takes in the factor columns of the first two lines and leaves out their
        // places.
        w.MSFG->select(1, Folha::ColNP, 2, Folha::ColAltura);
        int tecla = ui::vbKeyDelete;
        w.MSFG_KeyDown(tecla, 0);
        EXPECT_EQ(w.MSFG->TextMatrix(1, Folha::ColLocal), QStringLiteral("A"));
        EXPECT_EQ(w.MSFG->TextMatrix(2, Folha::ColTotal), QString());
        // What remains is the third line, 1 x 7.
        EXPECT_DOUBLE_EQ(w.total(), 7);
        w.Ok_Click();
    });
    const std::vector<Linha> l = guardadas(f.art1);
    // An emptied line is still stored, because a measured line follows it.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1].local, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(MedicoesArtigo::ValorLinha(l[0]) + MedicoesArtigo::ValorLinha(l[1]), 0);
    EXPECT_DOUBLE_EQ(l[2].comprimento, 7);
}

// "Sair", Escape and the title bar leave the same: four blank lines after the last measured one,
// the observations and the review mark with the origin, the size remembered.
TEST_F(frmMedicoesTest, EveryWayOfClosingKeepsFourBlankLinesAndHandsBackTheObservations)
{
    // The ways to leave the sheet; the same checks run on each, and SCOPED_TRACE tells which one
    // failed.
    const std::function<void(frmMedicoes &)> fechos[] = {
        [](frmMedicoes &w) { w.Ok_Click(); },
        [](frmMedicoes &w) {
            int tecla = ui::vbKeyEscape;
            w.MSFG_KeyDown(tecla, 0);
        },
        [](frmMedicoes &w) { w.close(); },
    };
    int n = 0;
    for (const auto &fecha : fechos) {
        SCOPED_TRACE(n);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Medicoes"));
        for (int i = 0; i < 6; ++i)
            guarda(f.art3, QStringLiteral("L%1").arg(i), 1, 1);
        // Nine blank lines follow the six measured ones. Closing must drop five of them, which
        // leaves 6 + 4 = 10 of the 15.
        for (int i = 0; i < 9; ++i)
            guarda(f.art3, QStringLiteral(" "), 0);
        // The previous pass left its text and mark in the opener; without this reset the box would
        // not start empty and the click would clear the mark instead of setting it.
        origem.Observacoes = QStringLiteral(" ");
        origem.Revisao = 0;
        origem.abre(f.art3, [&](frmMedicoes &w) {
            EXPECT_EQ(w.Obs->toPlainText(), QString());
            w.Obs->setPlainText(QStringLiteral("medir de novo %1").arg(n));
            w.Check1->click();
            EXPECT_EQ(origem.Revisao, 1) << "the mark goes over at once";
            w.resize(w.width() + 40, w.height() + 30);
            fecha(w);
            // No step of the fade-in has run here and the sheet is gone at once. After a completed
            // fade-in, closing goes through Timer2, as the fade test shows.
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(guardadas(f.art3).size(), 10u);
        EXPECT_EQ(origem.Observacoes, QStringLiteral("medir de novo %1").arg(n));
        ++n;
    }
    EXPECT_GT(settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("WfrmMedicoes"), 0), 0);
}

TEST_F(frmMedicoesTest, ALockedBudgetRefusesEveryWriteAndStoresNothing)
{
    // Stored while the budget can still be written, to give the delete below something to refuse.
    guarda(f.art1, QStringLiteral("A"), 2);
    f.reabre(true);
    // Taken after the budget is reopened as locked, so the reopening itself cannot count as a
    // change.
    const QByteArray antes = f.conteudo();
    const QString bloqueado = Linguagens2::Traduz(506);
    origem.abre(f.art2, [&](frmMedicoes &w) {
        // One message is expected per attempted write; a second one for the same action would find
        // no answer queued.
        scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
        medicoesEscreve(w, 1, Folha::ColNP, QStringLiteral("3"));
        EXPECT_EQ(w.MSFG->TextMatrix(1, Folha::ColNP), QString());
        scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
        w.Inserir_Click();
        scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
        medicoesCola(w, 1, Folha::ColNP, QStringLiteral("4"));
        // Closing raises no message even on a locked budget.
        w.Ok_Click();
    });
    origem.abre(f.art1, [&](frmMedicoes &w) {
        scriptedHost().expectMessage(MsgAnswer::Ok, bloqueado);
        w.MSFG->select(1, Folha::ColNP, 1, Folha::ColNP);
        int tecla = ui::vbKeyDelete;
        w.MSFG_KeyDown(tecla, 0);
        // The refused delete also leaves the factor visible in the grid.
        EXPECT_EQ(w.MSFG->TextMatrix(1, Folha::ColNP), QStringLiteral("2"));
        w.Ok_Click();
    });
    EXPECT_EQ(f.conteudo(), antes);
}

TEST_F(frmMedicoesTest, TheFadeRunsOnItsTimersAndTheSheetClosesWhenItEnds)
{
    origem.abre(f.art1, [](frmMedicoes &w) {
        EXPECT_DOUBLE_EQ(w.windowOpacity(), 0.0);
        EXPECT_TRUE(w.Timer3->isActive());
        // The steps are run by hand so that the test does not wait for real time; the fade-in has
        // to end within eight of them.
        for (int i = 0; i < 8; ++i)
            w.Timer3_Timer();
        EXPECT_FALSE(w.Timer3->isActive());
        EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
        w.Ok_Click();
        EXPECT_TRUE(w.isVisible()) << "fading out";
        EXPECT_TRUE(w.Timer2->isActive());
        // The loop relies on the handler stopping its own timer when the fade is complete.
        while (w.Timer2->isActive())
            w.Timer2_Timer();
        EXPECT_FALSE(w.isVisible());
    });
}

// The unit-price list and the composition editor open the sheet on their article and keep what
// it hands back.
TEST_F(frmMedicoesTest, TheArticleListAndTheCompositionEditorOpenTheSheetOnTheirArticle)
{
    {
        // The list lives in its own block and is gone before the composition editor is created.
        frmArtigos lista;
        lista.show();
        // Row 0 is the header. Each row carries its article's ID as row data, so the search does
        // not depend on the order of the list.
        int r = 1;
        while (r < lista.MSFG->Rows() && lista.MSFG->RowData(r) != f.art2)
            ++r;
        ASSERT_LT(r, lista.MSFG->Rows());
        lista.MSFG->select(r, frmArtigos::ColDescricao, r, frmArtigos::ColDescricao);
        // Queued before the click, because the modal sheet opens and closes within the emit below.
        scriptedHost().expectModal([](QWidget &w) {
            auto &folha = static_cast<frmMedicoes &>(w);
            medicoesEscreve(folha, 1, Folha::ColNP, QStringLiteral("5"));
            folha.Obs->setPlainText(QStringLiteral("ver planta"));
            folha.Check1->click();
            folha.Ok_Click();
            return 0;
        });
        // Button 1 with Ctrl held opens the sheet. When the emit returns, the sheet has closed and
        // its observations and mark are already stored.
        Q_EMIT lista.MSFG->MouseDown(1, ui::vbCtrlMask, 0, 0);
        EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Observacoes FROM Artigos WHERE ID = ?"), {f.art2}).toText(),
                  QStringLiteral("ver planta"));
        EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Revisao FROM Artigos WHERE ID = ?"), {f.art2}).toLong(), 1);
        // Just the typed line is stored; the blank ones after it are not.
        ASSERT_EQ(guardadas(f.art2).size(), 1u);
    }

    frmArtgActvRec editor;
    // The editor takes the article, its observations and its mark from these fields, here the same
    // values the list has just stored. They are set before the grid is loaded.
    editor.estenumeroartigo = f.art2;
    editor.esteobs = QStringLiteral("ver planta");
    editor.estecheck = 1;
    editor.CarregaFlexGrid();
    editor.show();
    ASSERT_TRUE(editor.Medicoes->isEnabled());
    scriptedHost().expectModal([&](QWidget &w) {
        auto &folha = static_cast<frmMedicoes &>(w);
        EXPECT_EQ(folha.numeroartigo, f.art2);
        // The editor names "frmartigos" as the origin, in lower case, and not itself.
        EXPECT_EQ(folha.FrameOrigem, QStringLiteral("frmartigos"));
        EXPECT_EQ(folha.Obs->toPlainText(), QStringLiteral("ver planta"));
        EXPECT_TRUE(folha.Check1->isChecked());
        EXPECT_EQ(folha.MSFG->TextMatrix(1, Folha::ColNP), QStringLiteral("5"));
        // The mark came in set, so this click clears it.
        folha.Check1->click();
        folha.Obs->setPlainText(QStringLiteral("medido"));
        folha.Ok_Click();
        return 0;
    });
    editor.Medicoes->click();
    // What the sheet hands back lands in the editor's own controls, and the changed mark also
    // raises MudouRevisao.
    EXPECT_FALSE(editor.Check1->isChecked());
    EXPECT_TRUE(editor.MudouRevisao);
    EXPECT_EQ(editor.Obs->toPlainText(), QStringLiteral("medido"));
}

// CR, LF and CR LF each end a line, and an ending at the very end adds no row. In "a\r\r" the
// second CR closes an empty line, which gives two rows. Short rows are padded with empty cells to
// the widest one, and an empty text gives no rows.
TEST(MedicoesArtigoTest, AClipboardBlockIsReadAsRowsOfCellsOfOneWidth)
{
    struct Caso
    {
        QString texto;
        std::vector<QStringList> linhas;
    };
    const Caso casos[] = {
        {QString(), {}},
        {QStringLiteral("a"), {{QStringLiteral("a")}}},
        {QStringLiteral("a\tb\rc"), {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QString()}}},
        {QStringLiteral("a\r\nb\r\n"), {{QStringLiteral("a")}, {QStringLiteral("b")}}},
        {QStringLiteral("a\tb\nc\td\n"), {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}}},
        {QStringLiteral("a\r\r"), {{QStringLiteral("a")}, {QString()}}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MedicoesArtigo::LeBloco(c.texto), c.linhas) << c.texto.toStdString();
}

} // namespace

#include "frmMedicoesTest.moc"
