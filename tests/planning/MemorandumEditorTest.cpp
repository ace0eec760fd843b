/*
 * Drives the editor of a task's text, duration and resource quantities against real files: an XML
 * plan, .docx texts and a budget database. The fixture writes the plan and activates it in the
 * shared plan session, abre builds and shows an editor on one task, and a test then edits through
 * the controls, presses Ok and reads the files again. Questions and messages are scripted before
 * the action that raises them, in the order they will come. Much of the set concerns saves that
 * meet a file changed, removed or unreadable since the window opened: the other user's data must
 * survive, and the window must say what happened.
 */
#include "budget/FixtureOrcamento.h"
#include "planning/DireitoUtilizador.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/memorandum/windows/frmImagensMD.h"
#include "planning/memorandum/windows/frmImagensMDEditar.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/WholeFile.h"
#include "platform/office/DocxPackage.h"
#include "platform/office/DocxTextBridge.h"
#include "platform/office/OfficeFile.h"
#include "platform/office/PlanSession.h"
#include "platform/office/WordDocument.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "support/DocxChecks.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <cerrno>
#include <functional>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace editormd {

using ui::MsgAnswer;

// Betonagem: 2,5 days, critical, two resources (1,5 and 2 units); Cofragem: 10 days with 2 days of
// slack; Ensaio: 2 hours; Estrutura: a summary.
const char *const PlanoEditor = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>4</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Summary>1</Summary><Duration>PT80H0M0S</Duration><TotalSlack>0</TotalSlack></Task>
<Task><UID>1</UID><ID>2</ID><Name>Betonagem</Name><OutlineLevel>2</OutlineLevel><Start>2026-03-02T08:00:00</Start><Finish>2026-03-04T12:00:00</Finish><Duration>PT20H0M0S</Duration><Work>PT70H0M0S</Work><TotalSlack>0</TotalSlack></Task>
<Task><UID>2</UID><ID>3</ID><Name>Cofragem</Name><OutlineLevel>2</OutlineLevel><Duration>PT80H0M0S</Duration><TotalSlack>9600</TotalSlack></Task>
<Task><UID>3</UID><ID>4</ID><Name>Ensaio</Name><OutlineLevel>1</OutlineLevel><Duration>PT2H0M0S</Duration><TotalSlack>0</TotalSlack></Task>
</Tasks><Resources>
<Resource><UID>1</UID><ID>1</ID><Name>Pedreiro</Name></Resource>
<Resource><UID>2</UID><ID>2</ID><Name>Servente</Name></Resource>
</Resources><Assignments>
<Assignment><UID>10</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Finish>2026-03-04T12:00:00</Finish><Units>1.5</Units><Work>PT30H0M0S</Work></Assignment>
<Assignment><UID>11</UID><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Finish>2026-03-04T12:00:00</Finish><Units>2</Units><Work>PT40H0M0S</Work></Assignment>
</Assignments></Project>
)";

// Makes the parent folders first, so a test can name a path in a folder that does not exist yet.
// The ASSERT leaves this helper alone; the calling test goes on and fails later on the content.
void escreve(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A missing file reads as an empty array, the same as an empty one. Comparing two reads therefore
// also proves that a file which was gone has stayed gone.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Owns the budget, the plan file and at most one editor at a time. Tests that need two windows on
// a task build the extra one themselves.
class MemorandumEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orcamento = std::make_unique<FixtureOrcamento>();
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        // Fixes the decimal comma, which the tests both type and expect, as in "2,5", whatever the
        // locale of the machine.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // The plan session is one object for the whole process, so a plan left by an earlier test
        // has to go before this one is activated.
        office::PlanSession::instance().clear();
        plano = orcamento->pasta(QStringLiteral("obra/plano.xml"));
        escreve(plano, PlanoEditor);
        md = orcamento->pasta(QStringLiteral("obra/MD"));
        ASSERT_EQ(office::PlanSession::instance().activate(plano), office::PlanOpen::Opened);
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The editor goes first because it holds a pointer to the session's plan, which is cleared
        // below. The budget, whose folder holds the plan and the texts, goes last.
        editor.reset();
        planeamento_teste::esqueceConfiguracao();
        office::PlanSession::instance().clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        orcamento.reset();
    }
    // The task text of Betonagem as the word processor keeps it.
    QString textoTarefa(const QString &nome, const QString &texto)
    {
        office::WordDocument d;
        // Bold is set before typing so that the run carries it; a later test looks for that weight
        // to see that formatting is read, not just the letters.
        d.setBold(true);
        d.typeText(texto);
        const QString caminho = md + QLatin1Char('/') + nome;
        QDir().mkpath(md);
        EXPECT_TRUE(d.save(caminho));
        return caminho;
    }
    // The same, with xml put at the end of its paragraph.
    QString textoTarefaCom(const QString &texto, const QByteArray &xml)
    {
        const QString caminho = textoTarefa(QStringLiteral("CRIADO-Betão.docx"), texto);
        auto pacote = office::DocxPackage::open(caminho);
        EXPECT_TRUE(pacote);
        if (!pacote)
            return caminho;
        QByteArray corpo = pacote->part(QStringLiteral("word/document.xml"));
        // Finds the end of the first paragraph. What is inserted there becomes its last child, so
        // xml must be valid paragraph content that uses the w: prefix declared by the document.
        const int fimParagrafo = int(corpo.indexOf("</w:p>"));
        EXPECT_GT(fimParagrafo, 0);
        corpo.insert(fimParagrafo, xml);
        pacote->setPart(QStringLiteral("word/document.xml"), corpo);
        EXPECT_TRUE(pacote->save(caminho));
        return caminho;
    }
    // Replaces the editor held by the fixture, so a reference from an earlier call is dead after
    // this one. The two flags only tell the window which texts the task has; putting the files on
    // disk is left to the test.
    frmImagensMDEditar &abre(qint64 uid, bool comTexto = false, bool comAlterado = false)
    {
        editor = std::make_unique<frmImagensMDEditar>();
        editor->esteuniqueid = uid;
        editor->esteficheiro = md + QStringLiteral("/CRIADO-Betão.docx");
        editor->esteficheiroalterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");
        editor->estaimagem = comTexto ? QStringLiteral("CRIADO-Betão.docx") : QString();
        editor->estaimagemalterado = comAlterado ? QStringLiteral("CRIADO-Betão - alterado.docx") : QString();
        editor->Plano = office::PlanSession::instance().active();
        // Comes after every field is set, because the window loads its task and texts from them.
        // Messages about a text that cannot be read therefore have to be scripted before abre is
        // called.
        editor->show();
        return *editor;
    }
    // Types a quantity the way a user does: choose the cell in column 3, open the edit box with
    // F2, and take the value by leaving the box. Row 1 is the first assignment, since row 0 holds
    // the headings.
    void escreveQuantidade(int linha, const QString &texto)
    {
        editor->MSFG->setRow(linha);
        editor->MSFG->setCol(3);
        editor->MSFG->setRowSel(linha);
        int f2 = ui::vbKeyF2;
        editor->MSFG_KeyDown(f2, 0);
        ASSERT_TRUE(editor->TXT->isVisible());
        editor->TXT->setText(texto);
        editor->TXT_LostFocus();
    }
    // Reads the plan again from disk, not from the session, so it sees what was really saved. The
    // caller supplies the plan object because the returned task works on it and must not outlive
    // it.
    office::PlanTask tarefaNoFicheiro(office::ProjectPlan &p, qint64 uid) const
    {
        EXPECT_EQ(p.open(plano), office::PlanOpen::Opened);
        return p.taskByUid(uid);
    }

    // The user's right to maintain the firm's model texts.
    void direitoModelo(const QString &valor)
    {
        // "1" grants the right and "0" takes it away. It is kept in the fixture's own
        // configuration folder, which TearDown makes the program forget.
        planeamento_teste::gravaDireito(configuracao.path(), QStringLiteral("Orcamentos-responsaveis"), valor);
    }

    // Declared before the editor, so that even without TearDown the editor would be destroyed
    // first.
    std::unique_ptr<FixtureOrcamento> orcamento;
    std::unique_ptr<frmImagensMDEditar> editor;
    QString plano, md;
    TempDir configuracao;
};

TEST_F(MemorandumEditorTest, OpeningShowsTheDurationTheTaskKindAndTheResources)
{
    // With days of 480 minutes, 20 hours are 2,5 days and the bar stands at 2. Two hours are 0,25
    // days, shown as 0,3, and the bar stands at 1, not 0. A slack of 9600 tenths of a minute is
    // 960 minutes, or 2,0 days. The summary, uid 4, has its bar disabled.
    const struct
    {
        qint64 uid;
        const char *duracao;
        const char *tipo;
        bool negrito;
        bool barra;
        int valor;
    } casos[] = {
        {1, "Duração: 2,5 dia(s)", "Atividade Crítica", true, true, 2},
        {2, "Duração: 10,0 dia(s)", "Folga total=2,0 dia(s)", false, true, 10},
        {3, "Duração: 0,3 dia(s)", "Marco", true, true, 1},
        {4, "Duração: 10,0 dia(s)", "Atividade Crítica", true, false, 10},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.uid);
        frmImagensMDEditar &e = abre(c.uid);
        EXPECT_EQ(e.Label3->text(), QString::fromUtf8(c.duracao));
        EXPECT_EQ(e.Label4->text(), QString::fromUtf8(c.tipo));
        EXPECT_EQ(e.Label4->font().bold(), c.negrito);
        EXPECT_EQ(e.VScroll2->isEnabled(), c.barra);
        EXPECT_EQ(e.VScroll2->value(), c.valor);
        EXPECT_EQ(e.VScroll2->maximum(), 500);
        // Loading fills the text box, which must not count as a change; otherwise closing with Ok
        // would ask to save a text nobody touched.
        EXPECT_FALSE(e.TextoMemoriaAlterado);
    }
    // The editor left by the loop is that of uid 4, a critical task, so its label must be red.
    EXPECT_TRUE(editor->Label4->styleSheet().contains(QStringLiteral("255, 0, 0")));

    frmImagensMDEditar &e = abre(1);
    // One heading row and one row for each of the two assignments.
    ASSERT_EQ(e.MSFG->Rows(), 3);
    EXPECT_EQ(e.MSFG->TextMatrix(0, 2), QStringLiteral("Recurso"));
    EXPECT_EQ(e.MSFG->TextMatrix(1, 2), QStringLiteral("Pedreiro"));
    EXPECT_EQ(e.MSFG->TextMatrix(1, 3), QStringLiteral("1,5"));
    EXPECT_EQ(e.MSFG->TextMatrix(2, 3), QStringLiteral("2"));
    // One press of the lower arrow: three days.
    e.VScroll2->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The bar counts whole days, so a step from 2 to 3 turns 2,5 days into 3,0 and not 3,5.
    EXPECT_EQ(e.Label3->text(), QStringLiteral("Duração: 3,0 dia(s)"));
    EXPECT_TRUE(e.duracaoAlterada());
}

TEST_F(MemorandumEditorTest, ALongTaskKeepsItsLengthWithinTheSpinBar)
{
    // 620 days lie beyond the usual maximum of 500. A Qt slider clamps its value to its range, so
    // without a wider range the task would open as 500 days and look shortened.
    ASSERT_TRUE(office::PlanSession::instance().apply([](office::ProjectPlan &p) {
        p.taskByUid(2).setDurationMinutes(480 * 620);
        return true;
    }));
    frmImagensMDEditar &e = abre(2);
    EXPECT_EQ(e.VScroll2->maximum(), 620);
    EXPECT_EQ(e.VScroll2->value(), 620);
}

TEST_F(MemorandumEditorTest, LinkedArticlesOfTheOpenBudgetAreListedInOrder)
{
    // Articles 1 and 3 belong to task 1 and article 2 to task 2, so the list has to leave out one
    // that lies between them.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoUniqueID = ? WHERE ID IN (?, ?)"),
                        {db::Value(qint64(1)), db::Value(orcamento->art1), db::Value(orcamento->art3)});
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET PlanoUniqueID = ? WHERE ID = ?"),
                        {db::Value(qint64(2)), db::Value(orcamento->art2)});
    db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT Art, Quantidade, Unidade, Descricao FROM Artigos WHERE ID IN (?, ?) ORDER BY Ordem, ID"),
                                                 {db::Value(orcamento->art1), db::Value(orcamento->art3)});
    // The expected text is built from the database with the window's own pattern: number, quantity
    // and unit in brackets, description, then a dashed line after every article, the last one
    // included.
    QString esperado;
    for (; !rs.eof(); rs.moveNext())
        esperado += rs.value(0).toText() + QLatin1Char('(') + FuncoesPublicas::FormataQuantidade(rs.value(1).toDouble(), 10)
            + QLatin1Char(' ') + rs.value(2).toText() + QStringLiteral(") -") + rs.value(3).toText()
            + QStringLiteral("\n-------------------\n");
    EXPECT_EQ(abre(1).RTB2->toPlainText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), esperado);
    // No article is linked to task 3, and the box must then be empty, without even a separator.
    EXPECT_TRUE(abre(3).RTB2->toPlainText().isEmpty());
}

TEST_F(MemorandumEditorTest, OkWritesTheEditedUnitsAndTheDurationOnceOnTheCalendar)
{
    // Kept to compare with the .bak file at the end: a second save would have put the half-changed
    // plan there instead.
    const QByteArray antes = le(plano);
    frmImagensMDEditar &e = abre(1);
    escreveQuantidade(2, QStringLiteral("2,5"));
    EXPECT_EQ(e.MSFG->TextMatrix(2, 3), QStringLiteral("2,5"));
    e.VScroll2->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    e.Ok_Click();
    EXPECT_FALSE(e.isVisible());

    office::ProjectPlan p;
    const office::PlanTask t = tarefaNoFicheiro(p, 1);
    // From 2,5 days one step of the bar gives 3 days, 1440 minutes. The old finish was Wednesday
    // at 12:00, so the four added hours end at 16:00, with no break counted.
    EXPECT_EQ(t.durationMinutes(), 3 * 480);
    // Monday 8:00 plus three days of work.
    EXPECT_EQ(t.finish(), QDateTime(QDate(2026, 3, 4), QTime(16, 0)));
    const QList<office::PlanAssignment> a = t.assignments();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].units, 1.5); // not edited: as it was, decimals and all
    EXPECT_EQ(a[1].units, 2.5);
    // The first Work element in the file is the task's own total. It must follow both edits: 1440
    // minutes times 1,5 + 2,5 units is 5760.
    EXPECT_EQ(office::ProjectPlan::durationToMinutes(QString::fromUtf8(le(plano)).section(QStringLiteral("<Work>"), 1, 1).section(QLatin1Char('<'), 0, 0)),
              1440 * 4);
    EXPECT_TRUE(p.isMarkedNotRescheduled());
    // Saved once: the kept copy is the file as it was before.
    EXPECT_EQ(le(plano + QStringLiteral(".bak")), antes);
}

// A save has to write the quantities its user changed and no others, comparing each with what the
// window read.
TEST_F(MemorandumEditorTest, TwoEditorsOfOneTaskNeverUndoEachOthersQuantities)
{
    // A second window outside the fixture, because abre would destroy the first one.
    const auto outro = [&] {
        auto e = std::make_unique<frmImagensMDEditar>();
        e->esteuniqueid = 1;
        e->esteficheiro = md + QStringLiteral("/CRIADO-Betão.docx");
        e->esteficheiroalterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");
        e->Plano = office::PlanSession::instance().active();
        e->show();
        return e;
    };
    const auto quantidade = [](frmImagensMDEditar &e, int linha, const QString &texto) {
        e.MSFG->select(linha, 3, linha, 3);
        int f2 = ui::vbKeyF2;
        e.MSFG_KeyDown(f2, 0);
        e.TXT->setText(texto);
        e.TXT_LostFocus();
    };
    const auto unidades = [&] {
        office::ProjectPlan p;
        const QList<office::PlanAssignment> a = tarefaNoFicheiro(p, 1).assignments();
        return std::pair{a[0].units, a[1].units};
    };
    // The first changes one resource's quantity; the second, opened before, another's.
    auto dois = outro();
    frmImagensMDEditar &um = abre(1);
    quantidade(um, 2, QStringLiteral("2,5"));
    um.Ok_Click();
    quantidade(*dois, 1, QStringLiteral("3"));
    dois->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The file began with 1,5 and 2. The first window wrote 2,5 for Servente and the second 3 for
    // Pedreiro. Had the second written its whole grid, Servente would be back at 2.
    EXPECT_EQ(unidades(), std::pair(3.0, 2.5));

    // Both on one quantity: the second is refused, naming the first one's, and shows it.
    dois = outro();
    // Both windows read 3 for Pedreiro. This one stores 4, so when the other sends 5 the file no
    // longer holds the value that window started from.
    frmImagensMDEditar &tres = abre(1);
    quantidade(tres, 1, QStringLiteral("4"));
    tres.Ok_Click();
    quantidade(*dois, 1, QStringLiteral("5"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"4\""));
    dois->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(unidades(), std::pair(4.0, 2.5));
    // The refused window stays open with the stored 4 in its cell, so its user can decide again
    // from the current value.
    EXPECT_TRUE(dois->isVisible());
    EXPECT_EQ(dois->MSFG->TextMatrix(1, 3), QStringLiteral("4"));
}

TEST_F(MemorandumEditorTest, AQuantityStillBeingTypedIsTakenByOk)
{
    frmImagensMDEditar &e = abre(1);
    e.MSFG->setRow(1);
    e.MSFG->setCol(3);
    int f2 = ui::vbKeyF2;
    e.MSFG_KeyDown(f2, 0);
    e.TXT->setText(QStringLiteral("0,75"));
    // The edit box is still open and never got its lost-focus event, so Ok itself has to take the
    // pending 0,75 before it saves.
    e.Ok_Click();
    EXPECT_FALSE(e.isVisible());
    office::ProjectPlan p;
    EXPECT_EQ(tarefaNoFicheiro(p, 1).assignments()[0].units, 0.75);
    // Still 1200 minutes. The bar shows 2 for this task, so writing its position without a move
    // would have cut the duration to 960.
    EXPECT_EQ(tarefaNoFicheiro(p, 1).durationMinutes(), 20 * 60); // the duration was not moved
}

TEST_F(MemorandumEditorTest, ARefusedQuantityCancelAndEscWriteNothing)
{
    const QByteArray antes = le(plano);
    frmImagensMDEditar &e = abre(1);
    // Any message will do here; the negative number below must give text 6959. Both refusals put
    // the old quantity back in the cell.
    scriptedHost().expectMessage(MsgAnswer::Ok);
    escreveQuantidade(1, QStringLiteral("abc"));
    EXPECT_EQ(e.MSFG->TextMatrix(1, 3), QStringLiteral("1,5"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6959));
    escreveQuantidade(1, QStringLiteral("-1"));
    EXPECT_EQ(e.MSFG->TextMatrix(1, 3), QStringLiteral("1,5"));
    // A valid quantity and a moved duration are now pending, so Cancel really has something to
    // throw away.
    escreveQuantidade(1, QStringLiteral("3"));
    e.VScroll2->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    e.Cancelar_Click();
    EXPECT_EQ(le(plano), antes);

    // Esc while a quantity is being typed.
    frmImagensMDEditar &f = abre(1);
    f.MSFG->setRow(1);
    f.MSFG->setCol(3);
    int f2 = ui::vbKeyF2;
    f.MSFG_KeyDown(f2, 0);
    f.TXT->setText(QStringLiteral("7"));
    int esc = ui::vbKeyEscape;
    // Esc in the edit box closes the whole window, not just the box, and drops the 7 that was
    // being typed.
    f.TXT_KeyDown(esc, 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(le(plano), antes);
    // A save leaves a .bak beside the plan, so its absence shows that neither window saved at all,
    // not even the same content.
    EXPECT_FALSE(QFileInfo::exists(plano + QStringLiteral(".bak")));
}

TEST_F(MemorandumEditorTest, TheTextIsReadAndSavedAsTheChangedTextOnlyWhenTheUserSaysYes)
{
    const QString tarefa = textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Betonar por camadas"));
    const QByteArray original = le(tarefa);
    frmImagensMDEditar &e = abre(1, true);
    EXPECT_EQ(e.RTB->toPlainText(), QStringLiteral("Betonar por camadas"));
    EXPECT_EQ(e.RTB->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(e.TextoMemoriaAlterado);
    e.RTB->textCursor().insertText(QStringLiteral("Vibrar. "));
    EXPECT_TRUE(e.TextoMemoriaAlterado);

    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("O texto foi alterado. Deseja gravar?"));
    // Changed along with the text, to show that answering No to the text question holds back the
    // text alone.
    escreveQuantidade(1, QStringLiteral("1"));
    e.Ok_Click();
    EXPECT_FALSE(QFileInfo::exists(editor->esteficheiroalterado));
    office::ProjectPlan p;
    EXPECT_EQ(tarefaNoFicheiro(p, 1).assignments()[0].units, 1); // the units go in all the same

    frmImagensMDEditar &f = abre(1, true);
    f.RTB->textCursor().insertText(QStringLiteral("Vibrar. "));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    f.Ok_Click();
    const QString alterado = f.esteficheiroalterado;
    EXPECT_EQ(docxcheck::text(alterado), QStringLiteral("Vibrar. Betonar por camadas"));
    // The first save of a changed text makes a second file; the task text it came from must stay
    // the same to the byte.
    EXPECT_EQ(le(tarefa), original);
    // Equal styles show that the changed text was built on the package that was read, not on a new
    // document, so what the editor does not show is carried over.
    EXPECT_EQ(docxcheck::part(alterado, "word/styles.xml"), docxcheck::part(tarefa, "word/styles.xml"));

    // The changed text is what opens next.
    frmImagensMDEditar &g = abre(1, true, true);
    EXPECT_EQ(g.RTB->toPlainText(), QStringLiteral("Vibrar. Betonar por camadas"));
    // With both texts present the changed one is loaded, and the editor remembers that path as the
    // text it read.
    EXPECT_EQ(g.textoCarregado(), alterado);
}

// Two editors of one task's text: the second save finds the file another user saved or removed
// since its window read it, writes nothing, says so as any record's save and shows the stored text.
TEST_F(MemorandumEditorTest, TwoEditorsOfOneTextNeverUndoEachOthersSave)
{
    const auto outro = [&](bool comAlterado) {
        auto e = std::make_unique<frmImagensMDEditar>();
        e->esteuniqueid = 1;
        e->esteficheiro = md + QStringLiteral("/CRIADO-Betão.docx");
        e->esteficheiroalterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");
        e->estaimagem = QStringLiteral("CRIADO-Betão.docx");
        e->estaimagemalterado = comAlterado ? QStringLiteral("CRIADO-Betão - alterado.docx") : QString();
        e->Plano = office::PlanSession::instance().active();
        e->show();
        return e;
    };
    // Replaces the first match: find returns a cursor with the word selected, and inserting text
    // overwrites the selection.
    const auto troca = [](frmImagensMDEditar &e, const QString &antes, const QString &depois) {
        QTextCursor c = e.RTB->document()->find(antes);
        ASSERT_FALSE(c.isNull());
        c.insertText(depois);
    };
    const QString alterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");
    const struct
    {
        const char *nome;
        bool comAlterado; // both windows read the changed text, else the task text
    } casos[] = {{"the task text", false}, {"the changed text", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a fresh task text and without the changed text the previous case
        // saved.
        QFile::remove(alterado);
        textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Sample Details"));
        if (c.comAlterado) {
            ASSERT_TRUE(QFile::copy(md + QStringLiteral("/CRIADO-Betão.docx"), alterado));
        }
        // Both windows must have read their text before either saves; opened later, the second
        // would already know the first one's text and there would be no conflict.
        auto um = outro(c.comAlterado);
        auto dois = outro(c.comAlterado);
        troca(*um, QStringLiteral("Sample"), QStringLiteral("Simple"));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
        um->Ok_Click();
        ASSERT_EQ(docxcheck::text(alterado), QStringLiteral("Simple Details"));

        // In the first case this window read the task text when no changed text existed. The file
        // that has appeared since still counts as another user's save and must not be overwritten.
        troca(*dois, QStringLiteral("Details"), QStringLiteral("Detalhes"));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Outro utilizador alterou o ficheiro %1 depois de esta janela o ter lido: está agora guardado \"Simple Details\"")
                                                        .arg(QDir::toNativeSeparators(alterado)));
        dois->Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        // The edit to "Details" was not written, and the lines below show that it also leaves the
        // window, where the stored text takes its place unmarked as changed.
        EXPECT_EQ(docxcheck::text(alterado), QStringLiteral("Simple Details"));
        EXPECT_TRUE(dois->isVisible());
        EXPECT_EQ(dois->RTB->toPlainText(), QStringLiteral("Simple Details"));
        EXPECT_FALSE(dois->TextoMemoriaAlterado);
        EXPECT_EQ(dois->RTB->findChildren<QTextDocument *>(Qt::FindDirectChildrenOnly).size(), 1); // the text read first is gone
        // What it shows now is what its next save goes against.
        troca(*dois, QStringLiteral("Details"), QStringLiteral("Detalhes"));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
        dois->Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        // Both edits are now in the file: "Simple" from the first window and "Detalhes" from the
        // second, typed again over the text it was shown.
        EXPECT_EQ(docxcheck::text(alterado), QStringLiteral("Simple Detalhes"));
    }

    // A changed text removed meanwhile is said to be gone, and not made again.
    textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Sample Details"));
    QFile::remove(alterado);
    ASSERT_TRUE(QFile::copy(md + QStringLiteral("/CRIADO-Betão.docx"), alterado));
    auto tres = outro(true);
    ASSERT_TRUE(QFile::remove(alterado));
    troca(*tres, QStringLiteral("Details"), QStringLiteral("Detalhes"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("eliminado por outro utilizador"));
    // The window read the changed text, so its disappearance is a conflict as well. Writing would
    // bring back a text that somebody deleted on purpose.
    tres->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(QFileInfo::exists(alterado));
    EXPECT_EQ(tres->RTB->toPlainText(), QStringLiteral("Sample Details")); // the task text, as the memorandum shows it
}

// A text that exists but could not be read opens empty; a save puts what was typed in its place
// only once its user, told what would be lost, says so.
TEST_F(MemorandumEditorTest, ATextThatCouldNotBeReadIsReplacedOnlyWhenItsUserSaysSo)
{
    const QString tarefa = textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Texto longo"));
    auto p = office::DocxPackage::open(tarefa);
    ASSERT_TRUE(p);
    const QByteArray corpo = p->part(QStringLiteral("word/document.xml"));
    // Puts a document type in front of the root element. The old XML declaration is cut off with
    // everything else before "<w:document", since a file may have just one, at its start.
    p->setPart(QStringLiteral("word/document.xml"), QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"x\">]>") + corpo.mid(corpo.indexOf("<w:document")));
    const QString alterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");
    ASSERT_TRUE(p->save(alterado));
    const QByteArray ilegivel = le(alterado);

    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("declara um tipo de documento"));
    frmImagensMDEditar &e = abre(1, true, true);
    EXPECT_TRUE(e.RTB->toPlainText().isEmpty());
    e.RTB->textCursor().insertText(QStringLiteral("Uma linha"));
    // The size of the unreadable file, formatted as the second question shows it, so the user can
    // judge how much would be lost.
    const QString tamanho = FuncoesPublicas::FormataNumero(double(ilegivel.size()), 0);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    // Two questions come in turn: whether to save, then whether to replace a text this window
    // never showed. No to the second must leave the file as it was and the window open.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("não pôde ser lido e esta janela não o mostrou"));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(le(alterado), ilegivel);
    EXPECT_TRUE(e.isVisible());

    // The typed line is still in the window, so pressing Ok again asks both questions afresh; this
    // time Yes to both replaces the file.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("(%1 bytes)").arg(tamanho));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(docxcheck::text(alterado), QStringLiteral("Uma linha"));
}

// A task text whose table states two cells each across 2^31 - 1 columns is refused with the bound
// it goes past, and the text stays whole on disk, table and all, whatever the user saves.
TEST_F(MemorandumEditorTest, ATextWhoseTableIsWiderThanAPageIsRefusedAndKeptWhole)
{
    const QString tarefa = textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Texto longo"));
    auto p = office::DocxPackage::open(tarefa);
    ASSERT_TRUE(p);
    QByteArray corpo = p->part(QStringLiteral("word/document.xml"));
    // Each cell claims 2147483647 columns, so the two together claim 4294967294, more than a
    // signed 32-bit number can hold. The reader must stop at its bound of 63 columns without
    // adding up a wrong width.
    const QByteArray celula = "<w:tc><w:tcPr><w:gridSpan w:val=\"2147483647\"/></w:tcPr><w:p><w:r><w:t>Equipa</w:t></w:r></w:p></w:tc>";
    // The 6 is the length of "</w:p>", which places the table directly after the first paragraph
    // and not inside it.
    corpo.insert(int(corpo.indexOf("</w:p>")) + 6, "<w:tbl><w:tblGrid><w:gridCol/></w:tblGrid><w:tr>" + celula + celula + "</w:tr></w:tbl>");
    p->setPart(QStringLiteral("word/document.xml"), corpo);
    ASSERT_TRUE(p->save(tarefa));
    const QByteArray lido = le(tarefa);

    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("tem uma tabela de mais de 63 colunas"));
    frmImagensMDEditar &e = abre(1, true);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(e.RTB->toPlainText().isEmpty());
    e.RTB->textCursor().insertText(QStringLiteral("Uma linha"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("não pôde ser lido e esta janela não o mostrou"));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // Even after two answers of Yes the unread task text is the same to the byte, as the window
    // was opened on a task text and what it saves is the changed text.
    EXPECT_EQ(le(tarefa), lido);
}

// A task text that could not be read is not what the save writes: the question says the changed
// text is made beside it, and the task text stays as it was.
TEST_F(MemorandumEditorTest, ATaskTextThatCouldNotBeReadStaysAndTheQuestionSaysTheChangedTextIsMade)
{
    const QString tarefa = textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Texto longo"));
    escreve(tarefa, "isto não é um texto");
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("não é um documento de texto legível"));
    frmImagensMDEditar &e = abre(1, true);
    e.RTB->textCursor().insertText(QStringLiteral("Uma linha"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    // The question names both files, since they fare differently: the changed text is created with
    // just the typed line, and the unreadable task text is left alone.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("O texto da tarefa %1 não pôde ser lido e esta janela não o mostrou. Gravar cria o "
                                                                "texto alterado %2 apenas com o que está escrito aqui. O texto da tarefa fica como está")
                                                     .arg(QDir::toNativeSeparators(tarefa), QDir::toNativeSeparators(e.esteficheiroalterado)));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(le(tarefa), QByteArray("isto não é um texto"));
    // The new file cannot be based on the unreadable one, so it holds the typed line and nothing
    // else.
    EXPECT_EQ(docxcheck::text(e.esteficheiroalterado), QStringLiteral("Uma linha"));
}

// The task text read, renamed away or replaced by another text while the window is open: the
// save writes the changed text on no other package than the one read; it says which file changed
// and shows what the task has now, which the next save goes against.
TEST_F(MemorandumEditorTest, ATaskTextRenamedOrReplacedMeanwhileIsNamedAndNothingIsWritten)
{
    const QString tarefa = md + QStringLiteral("/CRIADO-Betão.docx");
    const QString alterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");
    const struct
    {
        const char *nome;
        // Run while the window is open, between its reading of the text and its first save.
        std::function<void()> muda;
        QString dito;
        QString mostrado; // what the task has now, which the window shows
        QString gravadoEm; // where the next save goes: the task text when the task has none now
    } casos[] = {
        {"renamed away", [&] { ASSERT_TRUE(QFile::rename(tarefa, md + QStringLiteral("/Outro nome.docx"))); },
         QStringLiteral("O ficheiro %1 foi eliminado por outro utilizador ou mudou de nome").arg(QDir::toNativeSeparators(tarefa)), QString(), tarefa},
        {"replaced by another text", [&] {
             office::WordDocument outro;
             outro.typeText(QStringLiteral("Texto de outra obra"));
             ASSERT_TRUE(outro.save(tarefa));
         },
         QStringLiteral("Outro utilizador alterou o ficheiro %1 depois de esta janela o ter lido: está agora guardado \"Texto de outra obra\"")
             .arg(QDir::toNativeSeparators(tarefa)),
         QStringLiteral("Texto de outra obra"), alterado},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(tarefa);
        textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Betonar por camadas"));
        frmImagensMDEditar &e = abre(1, true);
        c.muda();
        // For the renamed file this is an empty array, so the comparison after the save proves
        // that the task text was not made again under its old name.
        const QByteArray mudado = le(tarefa);
        e.RTB->textCursor().insertText(QStringLiteral("Vibrar. "));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
        scriptedHost().expectMessage(MsgAnswer::Ok, c.dito);
        e.Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        // The edit was made on a text that is no longer there, so no changed text may appear
        // either; it would seem to belong to the file now in place.
        EXPECT_FALSE(QFileInfo::exists(alterado));
        EXPECT_EQ(le(tarefa), mudado);
        EXPECT_TRUE(e.isVisible());
        // The window drops the typed words and shows the present state: nothing after a rename,
        // the other text after a replacement.
        EXPECT_EQ(e.RTB->toPlainText(), c.mostrado);

        e.RTB->textCursor().insertText(QStringLiteral("Vibrar. "));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
        e.Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        // With no task text left, the second save creates it: "Vibrar. " alone. With the replaced
        // one it makes a changed text, "Vibrar. Texto de outra obra", and leaves the task text as
        // it is.
        EXPECT_EQ(docxcheck::text(c.gravadoEm), QStringLiteral("Vibrar. ") + c.mostrado);
        if (c.gravadoEm == alterado) {
            EXPECT_EQ(le(tarefa), mudado);
            // The styles now match the replacement, so the save was built on the package the
            // window read last and not on the one it first opened.
            EXPECT_EQ(docxcheck::part(alterado, "word/styles.xml"), docxcheck::part(tarefa, "word/styles.xml"));
        }
        // Left in place, it would be another user's file to the next case, which expects to find
        // no changed text.
        QFile::remove(alterado);
    }
}

TEST_F(MemorandumEditorTest, ATaskWithoutTextGetsTheTypedTextAsItsTaskText)
{
    // The other tests get this folder when they write a text; here there is none to write, so it
    // is made by hand.
    QDir().mkpath(md);
    frmImagensMDEditar &e = abre(1);
    EXPECT_TRUE(e.RTB->toPlainText().isEmpty());
    e.RTB->setPlainText(QStringLiteral("Novo texto"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    e.Ok_Click();
    // A task with no text has nothing to keep an original of, so the first text goes into the task
    // text itself and no changed text is made.
    EXPECT_EQ(docxcheck::text(e.esteficheiro), QStringLiteral("Novo texto"));
    EXPECT_FALSE(QFileInfo::exists(e.esteficheiroalterado));
}

TEST_F(MemorandumEditorTest, WhatTheEditorCannotKeepIsNamedAtOpeningAndAFailedSaveKeepsTheWindow)
{
    const QString tarefa = textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Ver nota"));
    auto pacote = office::DocxPackage::open(tarefa);
    ASSERT_TRUE(pacote);
    QByteArray corpo = pacote->part(QStringLiteral("word/document.xml"));
    // Adds a footnote mark after the run. The editor has no place for footnotes, so opening must
    // name the loss before the user starts to edit.
    corpo.replace("</w:t></w:r>", "</w:t></w:r><w:r><w:footnoteReference w:id=\"1\"/></w:r>");
    pacote->setPart(QStringLiteral("word/document.xml"), corpo);
    ASSERT_TRUE(pacote->save(tarefa));

    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("notas de rodapé"));
    frmImagensMDEditar &e = abre(1, true);
    // Every kind the load names has its name in the message.
    for (int k = 0; k <= int(office::DocxLoss::Readings); ++k)
        EXPECT_FALSE(Linguagens2::Traduz(6955).split(QLatin1Char('|')).value(k).isEmpty()) << k;
    EXPECT_EQ(e.RTB->toPlainText(), QStringLiteral("Ver nota"));

    // A changed text that cannot be written: said, and nothing goes into the plan either.
    const QByteArray antes = le(plano);
    // Points the save at a folder that does not exist. The path is changed after loading, so the
    // text itself was read normally.
    e.esteficheiroalterado = md + QStringLiteral("/falta/CRIADO-Betão - alterado.docx");
    e.RTB->textCursor().insertText(QStringLiteral("x"));
    // A quantity is pending too. It must not reach the plan when the text fails, or the user would
    // be left with half a save.
    escreveQuantidade(1, QStringLiteral("4"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("falta"));
    e.Ok_Click();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(le(plano), antes);

    // A folder or text that refuses the write says why, in the user's language.
    e.esteficheiroalterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");
    // Makes opening a file for writing fail with EACCES, so the refusal is the same on every
    // system without changing real permissions. The text and quantity left from the failed save
    // above are still pending.
    fs::setWriteFaultHookForTests([](fs::WriteStep passo, const QString &) {
        return fs::WriteFault{passo == fs::WriteStep::Open ? EACCES : 0};
    });
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(12001));
    e.Ok_Click();
    // The hook acts on the whole process, so it has to be removed or later writes would fail as
    // well.
    fs::setWriteFaultHookForTests({});
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(QFileInfo::exists(e.esteficheiroalterado));
    EXPECT_EQ(le(plano), antes);
}

// A content control of the task text stays in the changed text the window saves; once the user
// deletes all it held, the save says it went.
TEST_F(MemorandumEditorTest, AContentControlIsSavedAsReadAndItsSaveSaysWhenItsContentWasDeleted)
{
    // Adds a drop-down holding " C25/30" after the word. Its list entries are not visible in the
    // editor, so a save has to carry them over from the file it read.
    textoTarefaCom(QStringLiteral("Classe"),
                   "<w:sdt><w:sdtPr><w:alias w:val=\"Classe\"/><w:dropDownList><w:listItem w:displayText=\"C25/30\" w:value=\"1\"/>"
                   "</w:dropDownList></w:sdtPr><w:sdtContent><w:r><w:t xml:space=\"preserve\"> C25/30</w:t></w:r></w:sdtContent></w:sdt>");
    const QString alterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");

    frmImagensMDEditar &e = abre(1, true);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(e.RTB->toPlainText(), QStringLiteral("Classe C25/30"));
    QTextCursor inicio(e.RTB->document());
    inicio.insertText(QStringLiteral("A "));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The check's text leaves out what is inside the control, so "A Classe" is the whole expected
    // result here; that the control survived is seen in the raw XML below.
    EXPECT_EQ(docxcheck::text(alterado), QStringLiteral("A Classe"));
    EXPECT_TRUE(docxcheck::part(alterado, "word/document.xml").contains("<w:listItem w:displayText=\"C25/30\""));

    frmImagensMDEditar &f = abre(1, true, true);
    // The search includes the leading space, which is part of the control's content. Removing all
    // of it is what makes the control go; a remaining space would still be content.
    QTextCursor escolha = f.RTB->document()->find(QStringLiteral(" C25/30"));
    ASSERT_FALSE(escolha.isNull());
    escolha.removeSelectedText();
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("gravado sem: controlos de conteúdo"));
    f.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(docxcheck::part(alterado, "word/document.xml").contains("w:sdt"));
}

// A reading over a word of the task text stays while the word does; a letter typed inside the
// word takes it away, and the save says which reading went.
TEST_F(MemorandumEditorTest, ASaveNamesTheRubyReadingOfAWordTheUserChanged)
{
    textoTarefaCom(QStringLiteral("Obra em "),
                   QStringLiteral("<w:r><w:ruby><w:rubyPr><w:hps w:val=\"10\"/><w:lid w:val=\"ja-JP\"/></w:rubyPr><w:rt><w:r><w:t>とうきょう</w:t></w:r></w:rt>"
                                  "<w:rubyBase><w:r><w:t>東京</w:t></w:r></w:rubyBase></w:ruby></w:r>")
                       .toUtf8());
    const QString alterado = md + QStringLiteral("/CRIADO-Betão - alterado.docx");

    frmImagensMDEditar &e = abre(1, true);
    EXPECT_TRUE(scriptedHost().drained());
    // The reading is not part of the text in the box, so a user could lose it without noticing.
    // This is why the save has to mention it.
    EXPECT_EQ(e.RTB->toPlainText(), QStringLiteral("Obra em 東京"));
    QTextCursor fim(e.RTB->document());
    // Typing after the annotated word leaves the word itself alone, so the reading stays and the
    // save gives no message.
    fim.movePosition(QTextCursor::End);
    fim.insertText(QStringLiteral(" e Quioto"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    e.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(docxcheck::part(alterado, "word/document.xml").contains("とうきょう"));

    frmImagensMDEditar &f = abre(1, true, true);
    QTextCursor dentro = f.RTB->document()->find(QStringLiteral("東京"));
    ASSERT_FALSE(dentro.isNull());
    // find returns the word selected. Moving to one character past its start drops the selection,
    // so the insertion splits the word and does not replace it.
    dentro.setPosition(dentro.selectionStart() + 1);
    dentro.insertText(QStringLiteral("の"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O texto foi gravado sem a leitura de \"東京\" (とうきょう): o texto que ela anota foi alterado"));
    f.Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(docxcheck::text(alterado), QStringLiteral("Obra em 東の京 e Quioto"));
    // The reading went together with its markup, while the base text, now "東の京", stays as ordinary
    // text.
    EXPECT_FALSE(docxcheck::part(alterado, "word/document.xml").contains("w:ruby"));
}

// A text the editor refuses is said with its cause: a document type declared, nesting past the
// bound, a part too large, a file that is no text at all.
TEST_F(MemorandumEditorTest, ATextThatCannotBeReadIsRefusedSayingWhy)
{
    const QString tarefa = textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Ver nota"));
    // The good package is kept in memory. The first three cases change a copy of it, so each file
    // has the one defect its case is about.
    auto original = office::DocxPackage::open(tarefa);
    ASSERT_TRUE(original);
    const QByteArray corpo = original->part(QStringLiteral("word/document.xml"));
    // Every turn of the loop nests two elements, so the depth goes well past the reader's limit.
    // The tags are closed again, so the XML is well formed and depth is the one reason to refuse
    // it.
    QByteArray fundo = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>";
    for (int i = 0; i < office::XmlDepthLimit + 10; ++i)
        fundo += "<w:sdt><w:sdtContent>";
    for (int i = 0; i < office::XmlDepthLimit + 10; ++i)
        fundo += "</w:sdtContent></w:sdt>";
    fundo += "</w:p></w:body></w:document>";
    const struct
    {
        const char *nome;
        std::function<void()> estraga;
        const char *razao;
    } casos[] = {
        {"a document type", [&] {
             auto p = *original;
             p.setPart(QStringLiteral("word/document.xml"), QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"x\">]>") + corpo.mid(corpo.indexOf("<w:document")));
             ASSERT_TRUE(p.save(tarefa));
         }, "declara um tipo de documento"},
        {"nesting past the bound", [&] {
             auto p = *original;
             p.setPart(QStringLiteral("word/document.xml"), fundo);
             ASSERT_TRUE(p.save(tarefa));
         }, "a mais níveis"},
        {"a part too large", [&] {
             auto p = *original;
             // One byte over the limit, in a part the text does not even refer to: the bound holds
             // for the parts of a package, not just for its main text.
             p.setPart(QStringLiteral("word/media/grande.bin"), QByteArray(office::PackagePartLimit + 1, 'a'));
             ASSERT_TRUE(p.save(tarefa));
         }, "partes maiores"},
        {"no text at all", [&] {
             QFile f(tarefa);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("isto não é um texto");
         }, "não é um documento de texto legível"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        c.estraga();
        scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(c.razao));
        frmImagensMDEditar &e = abre(1, true);
        // A refused text leaves the box empty and not partly filled, so a fragment cannot be taken
        // for the whole text.
        EXPECT_TRUE(e.RTB->toPlainText().isEmpty());
        EXPECT_TRUE(scriptedHost().drained());
    }
}

TEST_F(MemorandumEditorTest, OnlyTheUsersCtrlVReadsTheClipboardAndNothingWritesIt)
{
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    frmImagensMDEditar &e = abre(1);
    // Gives the text box a width well below the 3000 pixels of the picture used later, so that the
    // picture has to be scaled.
    e.resize(1000, 700);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    EXPECT_TRUE(e.RTB_KeyDown(ui::vbKeyV, ui::vbCtrlMask));
    EXPECT_EQ(e.RTB->toPlainText(), QStringLiteral("antes"));
    // With Shift added the key is not taken as a paste, and false tells the caller that it was not
    // handled here.
    EXPECT_FALSE(e.RTB_KeyDown(ui::vbKeyV, ui::vbCtrlMask | ui::vbShiftMask));

    // Only a picture, wider than the box: it comes in at 95 % of the box's width.
    QImage larga(3000, 300, QImage::Format_RGB32);
    larga.fill(Qt::green);
    // The clipboard takes ownership of this object, so the test must not delete it.
    auto *dados = new QMimeData;
    dados->setImageData(larga);
    QApplication::clipboard()->setMimeData(dados);
    EXPECT_TRUE(e.RTB_KeyDown(ui::vbKeyV, ui::vbCtrlMask));
    QTextImageFormat imagem;
    for (QTextBlock::iterator it = e.RTB->document()->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            imagem = it.fragment().charFormat().toImageFormat();
    ASSERT_TRUE(imagem.isValid());
    // The width is 95 % of the box, and the height follows the picture's own ratio of 300 to 3000,
    // a tenth of the width, each within a pixel for rounding.
    EXPECT_NEAR(imagem.width(), e.RTB->width() * 0.95, 1);
    EXPECT_NEAR(imagem.height(), 300 * imagem.width() / 3000, 1);
    // Scaling happens in the document alone; the picture on the clipboard keeps its full width,
    // now and after the window closes.
    EXPECT_EQ(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData()).width(), 3000);

    e.Cancelar_Click();
    EXPECT_EQ(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData()).width(), 3000);
}

TEST_F(MemorandumEditorTest, TheModelPlanIsSavedItselfAndTheSessionsPlanIsLeftAlone)
{
    const QString caminhoModelo = orcamento->pasta(QStringLiteral("modelo.xml"));
    // The same content as the session's plan but in a file of its own, so a save that went to the
    // wrong plan would show at once.
    escreve(caminhoModelo, PlanoEditor);
    office::ProjectPlan modelo;
    ASSERT_EQ(modelo.open(caminhoModelo), office::PlanOpen::Opened);
    const QByteArray antes = le(plano);
    editor = std::make_unique<frmImagensMDEditar>();
    editor->esteuniqueid = 1;
    editor->Plano = &modelo;
    // Tells the editor that Plano is not the session's plan: Ok then has to save the plan it was
    // given and needs the right to the firm's model.
    editor->PlanoDaSessao = false;
    editor->show();
    escreveQuantidade(1, QStringLiteral("5"));
    // Without the right to the firm's model nothing is written and the window stays open.
    direitoModelo(QStringLiteral("0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("autorização"));
    editor->Ok_Click();
    EXPECT_TRUE(editor->isVisible());
    {
        office::ProjectPlan relido;
        ASSERT_EQ(relido.open(caminhoModelo), office::PlanOpen::Opened);
        // Read back from the file, since the plan object in memory could already hold the 5 that
        // was refused.
        EXPECT_EQ(relido.taskByUid(1).assignments()[0].units, 1.5);
    }
    // The quantity is still pending in the open window, so once the right is there a second Ok
    // writes it without any new typing.
    direitoModelo(QStringLiteral("1"));
    editor->Ok_Click();
    office::ProjectPlan relido;
    // This helper opens the session's plan, not the model; the next line loads the model into the
    // same object before the new quantity is checked.
    EXPECT_EQ(tarefaNoFicheiro(relido, 1).assignments().size(), 2);
    ASSERT_EQ(relido.open(caminhoModelo), office::PlanOpen::Opened);
    EXPECT_EQ(relido.taskByUid(1).assignments()[0].units, 5);
    EXPECT_EQ(le(plano), antes);
}

TEST_F(MemorandumEditorTest, AnEditOfTheModelPlanKeepsWhatAnotherUserStoredSince)
{
    const QString caminhoModelo = orcamento->pasta(QStringLiteral("modelo.xml"));
    escreve(caminhoModelo, PlanoEditor);
    direitoModelo(QStringLiteral("1"));
    office::ProjectPlan modelo;
    ASSERT_EQ(modelo.open(caminhoModelo), office::PlanOpen::Opened);
    editor = std::make_unique<frmImagensMDEditar>();
    editor->esteuniqueid = 1;
    editor->Plano = &modelo;
    editor->PlanoDaSessao = false;
    editor->show();
    // Another user links Cofragem to its text and gives Pedreiro 3 after this editor read the plan.
    {
        office::ProjectPlan outro;
        ASSERT_EQ(outro.open(caminhoModelo), office::PlanOpen::Opened);
        outro.taskByUid(2).setText(office::PlanField::MemoFolder, QStringLiteral("Cofragem"));
        // Assignment 10 is Pedreiro's on task 1. The file now says 3, while the open editor read
        // 1,5 from its own copy of the plan.
        outro.setAssignmentUnits(10, 3);
        ASSERT_TRUE(outro.save());
    }
    // Opens the file anew at each call, so checks before and after a save do not share a plan
    // object.
    const auto noFicheiro = [&] {
        auto p = std::make_unique<office::ProjectPlan>();
        EXPECT_EQ(p->open(caminhoModelo), office::PlanOpen::Opened);
        return p;
    };
    // Pedreiro's quantity typed over theirs is refused, and the editor shows theirs.
    escreveQuantidade(1, QStringLiteral("5"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Pedreiro"));
    editor->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // The editor started from 1,5 and the file holds 3, so the 5 is refused by the resource's name
    // and the cell takes the stored value.
    EXPECT_EQ(noFicheiro()->taskByUid(1).assignments()[0].units, 3);
    EXPECT_EQ(editor->MSFG->TextMatrix(1, 3), FuncoesPublicas::FormataQuantidade(3, 6));
    // Servente's is written, beside their key and quantity.
    escreveQuantidade(2, QStringLiteral("4"));
    editor->Ok_Click();
    const auto p = noFicheiro();
    // The editor's own copy of the plan was read before the other user saved. Writing that copy
    // whole would have lost both the 3 and the link on Cofragem, so the change has to go onto the
    // file's present content.
    EXPECT_EQ(p->taskByUid(1).assignments()[0].units, 3);
    EXPECT_EQ(p->taskByUid(1).assignments()[1].units, 4);
    EXPECT_EQ(p->taskByUid(2).text(office::PlanField::MemoFolder), QStringLiteral("Cofragem"));
}

TEST_F(MemorandumEditorTest, TheMemorandumWindowOpensTheEditorOnItsPlanAndMarksTheChangedText)
{
    registerPlanningWindows();
    const QString tarefa = textoTarefa(QStringLiteral("CRIADO-Betão.docx"), QStringLiteral("Betonar"));
    // The key "Betão" ties task 1 to CRIADO-Betão.docx. It is set before the window is shown,
    // which fills its rows from the plan.
    ASSERT_TRUE(office::PlanSession::instance().apply([](office::ProjectPlan &p) {
        p.taskByUid(1).setText(office::PlanField::MemoFolder, QStringLiteral("Betão"));
        return true;
    }));
    frmImagensMD janela;
    janela.show();
    // Row 0 holds the headings. The -1 stays if the task is not listed, and the assertion then
    // stops the test before the grid is given a bad row.
    int linha = -1;
    for (int r = 1; r < janela.MSFG->Rows(); ++r)
        if (janela.MSFG->TextMatrix(r, frmImagensMD::ColUniqueID) == QLatin1String("1"))
            linha = r;
    ASSERT_GT(linha, 0);
    QString lido;
    // Runs while the editor is open as a modal window. The save question is scripted in here
    // because it comes from the Ok pressed inside; the text is copied out, as the editor is gone
    // when the double click returns.
    scriptedHost().expectModal([&](QWidget &w) {
        auto &e = dynamic_cast<frmImagensMDEditar &>(w);
        lido = e.RTB->toPlainText();
        e.RTB->textCursor().insertText(QStringLiteral("Vibrar. "));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
        e.Ok_Click();
        return 1;
    });
    janela.MSFG->setRow(linha);
    janela.MSFG->setCol(frmImagensMD::ColNotas);
    janela.MSFG_DblClick();
    EXPECT_EQ(lido, QStringLiteral("Betonar"));
    // After the save the row points to the changed text in place of the task text. The cell uses
    // the system's separators, so they are converted before comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(janela.MSFG->TextMatrix(linha, frmImagensMD::ColNotas)),
              md + QStringLiteral("/CRIADO-Betão - alterado.docx"));
    EXPECT_EQ(docxcheck::text(md + QStringLiteral("/CRIADO-Betão - alterado.docx")), QStringLiteral("Vibrar. Betonar"));
}

} // namespace editormd
