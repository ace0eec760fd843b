/*
 * Drives the task dialogs and grids as a user would, by filling controls, clicking buttons and
 * sending keys, and then reads the outcome back from the stored data or from the grid's cells.
 * Message boxes and modal dialogs are scripted: the expectation is queued before the action that
 * raises it, and the queue is checked to be empty afterwards. Where a test needs the company
 * right, it is granted before the window is built. Derived fixtures add typing into a grid cell
 * and a run on the server engine, and the windows opened by name depend on the registry filled
 * during set-up.
 */
#include "FixtureTarefas.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "quality/JanelasQualidade.h"
#include "quality/tasks/frmSGQTarefas.h"
#include "quality/tasks/frmSGQTarefas2.h"
#include "quality/tasks/frmSGQTarefas3.h"
#include "quality/tasks/frmSGQTarefas4.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

using Vista = EsquemaQualidade::Vista;

// How a dialog is left.
enum class Saida { Ok, Esc, Fecho };

// Each way out takes its own route: Escape is a key press delivered to the window itself, Fecho
// goes through close(), and Ok is a click on the accept button rather than a direct call of its
// handler.
void sai(ChildWindow &janela, Saida saida)
{
    if (saida == Saida::Esc) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&janela, &esc);
    } else if (saida == Saida::Fecho) {
        janela.close();
    } else {
        ClicaBotao(janela.BotaoAceitar());
    }
}

class JanelasTarefas : public FixtureTarefas
{
protected:
    // The registry is reached through static calls and so is shared by the tests of one process.
    // It is emptied before registering, and again in TearDown, so that one test's registrations do
    // not reach the next.
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        WindowRegistry::clear();
        registerQualityWindows();
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        FixtureTarefas::TearDown();
    }

    // Stores the right for the current user and then closes the configuration held by
    // FuncoesPublicas. Call it before building the window whose behaviour depends on the right.
    void concede(const QString &direito, const QString &valor)
    {
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), direito, valor);
        FuncoesPublicas::FechaConfiguracao();
    }

    // Counts through a connection of its own, so the number is what reached the file and not what
    // a dialog holds in memory. The table name is pasted into the SQL because a name cannot be
    // bound as a parameter, so pass only fixed names.
    qint64 contagem(Ficheiro f, const QString &tabela)
    {
        db::Database b = db::Database::open(ficheiro(f));
        return b.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLong();
    }
};

TEST_F(JanelasTarefas, ANewTaskIsStoredOnlyByOk)
{
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    pessoa(QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("ana@firma.pt"));
    // Ok has to come last: the three rounds share one file, so a row left behind by Esc or by
    // closing would show at once in a count that must still be 0.
    for (const Saida saida : {Saida::Esc, Saida::Fecho, Saida::Ok}) {
        frmSGQTarefas2 d(Vista::Sistema);
        d.NOVATAREFA = true;
        d.show();
        EXPECT_FALSE(d.UserControl11->isEnabled());
        // UserControl12 is the button whose click asks to delete the task, and a task not stored
        // yet has nothing to delete.
        EXPECT_FALSE(d.UserControl12->isEnabled());
        d.Proc->setText(QStringLiteral("PR07"));
        // Months are spoken of from 1 but the boxes are indexed from 0, so 1, 6 and 12 tick boxes
        // 0, 5 and 11, the same positions expected in the stored array below.
        for (int m : {1, 6, 12})
            d.Meses[size_t(m - 1)]->setChecked(true);
        sai(d, saida);
        EXPECT_EQ(contagem(Ficheiro::Tarefas, QStringLiteral("tarefas")), saida == Saida::Ok ? 1 : 0) << int(saida);
    }
    const auto lista = DadosTarefas::Definicoes(pasta, Vista::Sistema).Lista();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].processo, QStringLiteral("PR07"));
    // Nothing in the loop picks a name. Ana, the one person added by this test, is stored because
    // the dialog's starting choice is what Ok writes.
    EXPECT_EQ(lista[0].nome, QStringLiteral("Ana"));
    DadosTarefas::Meses esperados{};
    esperados[0] = esperados[5] = esperados[11] = true;
    EXPECT_EQ(lista[0].meses, esperados);

    // The site-direction dialog starts its task in the directors' process.
    frmSGQTarefas2 obras(Vista::Obras);
    obras.NOVATAREFA = true;
    obras.show();
    EXPECT_EQ(obras.Proc->text(), QStringLiteral("PR02"));
    EXPECT_EQ(obras.Responsavel->text(), QStringLiteral("Diretor de Obra"));
    // Nome is null in this view, so code shared between the views must test the pointer before
    // using it.
    EXPECT_FALSE(obras.Nome);
}

TEST_F(JanelasTarefas, EditingRefusesABadOrderAndDeletesOnlyWhenConfirmed)
{
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    pessoa(QStringLiteral("ana"), QStringLiteral("Ana"), QString());
    const qint64 id = tarefa(Vista::Sistema, QStringLiteral("PR01"), 3, QStringLiteral("Saído"), {2});
    frmSGQTarefas2 d(Vista::Sistema);
    d.Id = id;
    d.show();
    // A name no longer among the people is shown, and kept when the choice is not changed.
    EXPECT_EQ(d.Nome->currentText(), QStringLiteral("Saído"));
    d.Ordem->setText(QStringLiteral("x"));
    // The order must be a number. The message quotes the refused text, the dialog stays open for a
    // correction, and the stored order is still 3.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«x»"));
    d.Ok_Click();
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(DadosTarefas::Definicoes(pasta, Vista::Sistema).Le(id)->ordem, 3);
    // Cancel on the question must leave both the dialog and the row as they were; the row is then
    // needed for the edit that follows.
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("eliminar"));
    d.UserControl12_Click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_TRUE(DadosTarefas::Definicoes(pasta, Vista::Sistema).Le(id));
    d.Ordem->setText(QStringLiteral("4"));
    d.Ok_Click();
    // Read back through a new Definicoes object, so the values come from what was stored and not
    // from the dialog's boxes.
    const auto lida = *DadosTarefas::Definicoes(pasta, Vista::Sistema).Le(id);
    EXPECT_EQ(lida.ordem, 4);
    EXPECT_EQ(lida.nome, QStringLiteral("Saído"));

    // Deleted meanwhile: told, and the dialog closes.
    DadosTarefas::Definicoes(pasta, Vista::Sistema).Elimina(id);
    frmSGQTarefas2 outra(Vista::Sistema);
    outra.Id = id;
    // Queued before show() because the missing row is noticed while the dialog opens, not when Ok
    // is pressed.
    scriptedHost().expectMessage(MsgAnswer::Ok, MensagemGravacao::TextoEliminado());
    outra.show();
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
}

TEST_F(JanelasTarefas, AFieldAnotherUserChangedIsNamedByTheCaptionBesideItsBox)
{
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    const qint64 id = tarefa(Vista::Sistema, QStringLiteral("PR01"), 3, QStringLiteral("Ana"), {2});
    frmSGQTarefas2 d(Vista::Sistema);
    d.Id = id;
    d.show();
    {
        // Plays the other user: the dialog has already loaded the row when this second connection
        // changes it. The inner block closes the connection before the dialog tries to save.
        db::Database f = db::Database::open(ficheiro(EsquemaQualidade::Ficheiro::Tarefas));
        f.execute(fixtureDoor(), QStringLiteral("UPDATE %1 SET acao = 'de outro' WHERE Id = ?").arg(EsquemaQualidade::NomeTabela(Vista::Sistema)), {id});
    }
    d.Acao->setPlainText(QStringLiteral("deste"));
    QString rotulo = Linguagens2::Traduz(9030).trimmed();
    // The message names the field by its caption without the final colon, so a caption "X:" is
    // expected there as "X".
    rotulo.chop(rotulo.endsWith(QLatin1Char(':')) ? 1 : 0);
    // The two-argument arg() fills both places in one pass: first the caption, then the value the
    // other user stored, which is what this user needs to see to decide.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(rotulo.trimmed(), QStringLiteral("de outro")));
    d.Ok_Click();
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
}

TEST_F(JanelasTarefas, WithoutTheCompanyRightTheDefinitionOnlyShows)
{
    const qint64 id = tarefa(Vista::Sistema, QStringLiteral("PR01"), 1, QString(), {2});
    frmSGQTarefas2 d(Vista::Sistema);
    d.Id = id;
    d.show();
    EXPECT_TRUE(d.Proc->isReadOnly());
    EXPECT_FALSE(d.UserControl12->isEnabled());
    // setText() still works on a read-only box, so the changed text does reach the control. That
    // makes the next call a test of Ok itself, which must not write it without the right.
    d.Proc->setText(QStringLiteral("mudado"));
    d.Ok_Click();
    EXPECT_EQ(DadosTarefas::Definicoes(pasta, Vista::Sistema).Le(id)->processo, QStringLiteral("PR01"));
}

TEST_F(JanelasTarefas, TheMarkDialogWritesOnlyAChangedStateOnSair)
{
    const qint64 id = tarefa(Vista::Sistema, QStringLiteral("PR01"), 1, QString(), {2});
    // Opens the dialog on the same task and month each time, picks a state and leaves. The result
    // is the state found on opening, before the choice, which lets a later call show what an
    // earlier one stored.
    const auto abre = [&](Saida saida, bool executada) {
        frmSGQTarefas4 d(Vista::Sistema);
        d.IDTarefa = id;
        d.ano = 2025;
        // Months count from 0 here: the task is planned for month 2, February, so Mes is 1, and
        // the mark is read back below at index 1.
        d.Mes = 1;
        d.show();
        const bool antes = d.Executada->isChecked();
        (executada ? d.Executada : d.PorExecutar)->setChecked(true);
        sai(d, saida);
        return antes;
    };
    abre(Saida::Esc, true);
    abre(Saida::Fecho, true);
    EXPECT_EQ(contagem(Ficheiro::TarefasUtil, QStringLiteral("tarefas")), 0); // opening writes nothing
    // Nothing is marked yet, so choosing PorExecutar repeats the state the dialog opened with, and
    // Ok has no change to store.
    abre(Saida::Ok, false);
    EXPECT_EQ(contagem(Ficheiro::TarefasUtil, QStringLiteral("tarefas")), 0); // unchanged state
    abre(Saida::Ok, true);
    // The reopened dialog starts as done, which proves the previous Ok was stored. Confirming the
    // same state again must not add a second row.
    EXPECT_TRUE(abre(Saida::Ok, true));
    EXPECT_EQ(contagem(Ficheiro::TarefasUtil, QStringLiteral("tarefas")), 1);
    EXPECT_TRUE(DadosTarefas::Marcas(pasta, Vista::Sistema).Le(id, 2025)[1]);
}

TEST_F(JanelasTarefas, TheCalendarShowsOwnRowsWithoutTheRightAndMarksDueMonths)
{
    // The person is stored under the upper-cased login, so finding the own row below must work
    // whatever case UtilizadorActual() returns.
    pessoa(FuncoesPublicas::UtilizadorActual().toUpper(), QStringLiteral("Eu"), QStringLiteral("eu@firma.pt"), 200, 0, 0);
    const qint64 minha = tarefa(Vista::Sistema, QStringLiteral("PR01"), 1, QStringLiteral("Eu"), {3, 4, 5});
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 2, QStringLiteral("Outro"), {3});
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 3, QString(), {3});
    ChildWindow *w = WindowRegistry::open(QStringLiteral("frmSGQTarefas"));
    ASSERT_TRUE(w);
    auto &c = *static_cast<frmSGQTarefas *>(w);
    // One heading row plus one task: the task of another person and the task with no name are both
    // left out.
    ASSERT_EQ(c.MSFG->Rows(), 2);
    EXPECT_EQ(c.MSFG->TextMatrix(1, 0), QString::number(minha));
    EXPECT_EQ(c.MSFG->TextMatrix(1, 21), QStringLiteral("eu@firma.pt"));
    for (QWidget *x : std::initializer_list<QWidget *>{(QWidget *)c.Check1, c.Option2[1], c.UserControl11, c.UserControl12, c.UserControl13})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();

    // Today is 10 May: April is due, May is not, and an unplanned month never is.
    struct Caso { int mes; bool abre; };
    // April has to be the only month that opens the dialog, so an expectation is queued for it
    // alone; the other two double-clicks run with an empty queue.
    for (const Caso caso : {Caso{4, true}, Caso{5, false}, Caso{2, false}}) {
        if (caso.abre)
            scriptedHost().expectModal([](QWidget &d) {
                auto &marca = static_cast<frmSGQTarefas4 &>(d);
                EXPECT_EQ(marca.Mes, 3);
                marca.Executada->setChecked(true);
                marca.Ok_Click();
                return 1;
            }, QStringLiteral("frmSGQTarefas4"));
        c.MSFG->setRow(1);
        // January is column 9, so April is 8 + 4 = 12. The mark dialog counts months from 0 and
        // therefore receives 3 for the same cell.
        c.MSFG->setCol(8 + caso.mes);
        c.MSFG_DblClick();
        EXPECT_TRUE(scriptedHost().pending().isEmpty()) << caso.mes;
    }
    // Checked in the window that is still open: the calendar shows the new mark in April's cell
    // once the dialog has been accepted.
    EXPECT_EQ(c.MSFG->TextMatrix(1, 12), QStringLiteral("V"));
    w->close();
}

TEST_F(JanelasTarefas, TheSiteViewListsTheRegistersWorksWithTheirDirectors)
{
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    pessoa(QStringLiteral("joao"), QStringLiteral("João"), QString(), 0, 0, 200);
    {
        db::Database base = db::Database::open(caminho());
        for (const char *t : {"ListaFornecimentosClientes", "FaturasClientes", "ListaFornecimentos", "Faturas"})
            criaDeclarada(base, QString::fromLatin1(t));
        ::insere(base, "Obras", {{"obra", "OB1"}, {"Estado", true}, {"donoobra", "João"}});
        ::insere(base, "Obras", {{"obra", "OB2"}, {"Estado", false}, {"donoobra", "João"}});
        ::insere(base, "Obras", {{"obra", "OB3"}, {"Estado", true}, {"donoobra", "Rui"}});
    }
    // Each open work repeats the whole list of tasks. OB1 and OB3 have Estado true and OB2 does
    // not, so 2 works with 5 tasks each, plus the heading, give the 11 rows expected below.
    for (int i = 1; i <= 5; ++i)
        tarefa(Vista::Obras, QStringLiteral("PR02"), i, QString(), {1}, QStringLiteral("Diretor de Obra"));
    const bool modo = ModoControloCustos;
    ModoControloCustos = true;
    frmSGQTarefas c(frmSGQTarefas::Modo::Calendario);
    c.show();
    c.Option2[1]->setChecked(true);
    // The global mode is put back before the first ASSERT, which leaves the test at once on
    // failure and would otherwise carry the changed mode into later tests.
    ModoControloCustos = modo;
    ASSERT_EQ(c.MSFG->Rows(), 11);
    QStringList obras;
    for (int r = 1; r < c.MSFG->Rows(); ++r)
        obras << c.MSFG->TextMatrix(r, 4);
    EXPECT_EQ(obras.join(u',').toStdString(), "OB3,OB3,OB3,OB3,OB3,OB1,OB1,OB1,OB1,OB1");
    EXPECT_EQ(c.MSFG->TextMatrix(6, 3), QStringLiteral("João"));
    // linhas() has no heading entry, so grid row 6, the first of OB1, is element 5. Its colour
    // comes from João's entry among the people, whose third component was given as 200.
    ASSERT_TRUE(c.linhas()[5].cor);
    EXPECT_EQ((*c.linhas()[5].cor)[2], 200);
    // A double-click in this view opens nothing.
    c.MSFG->setRow(1);
    c.MSFG->setCol(9);
    c.MSFG_DblClick();
}

} // namespace

namespace {

// Works the people grid through key events, so that the opening of the edit box, its ending keys
// and the write behind them are tested together. The windows must be shown and made active first,
// because Qt gives keyboard focus only inside the active window.
class ResponsaveisTarefas : public JanelasTarefas
{
protected:
    // sendEvent() delivers the key at once, but work queued by its handler waits for the event
    // loop. Several rounds let queued work that queues more work finish before the caller looks at
    // the result.
    static void tecla(QWidget *alvo, Qt::Key k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(alvo, &e);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // Types a text over the selected rows of a column, ended with Enter (or Esc).
    static void escreve(frmSGQTarefas3 &w, int linha, int ate, int coluna, const QString &t, Qt::Key fim = Qt::Key_Return)
    {
        // The first row may lie below the last: 4 to 2 selects upwards, and the text must still
        // reach rows 2, 3 and 4.
        w.MSFG->select(linha, coluna, ate, coluna);
        w.MSFG->setFocus();
        tecla(w.MSFG, Qt::Key_F2);
        // An ASSERT in a helper returns from the helper only; the calling test goes on and fails
        // again at its own comparison.
        ASSERT_TRUE(w.TXT->isVisibleTo(&w));
        w.TXT->setText(t);
        w.TXT->setFocus();
        tecla(w.TXT, fim);
    }

    // Joins one column from row 1 down, leaving out the heading. An empty cell gives an empty
    // piece, so ",x" means that the first person has nothing there.
    static std::string coluna(const frmSGQTarefas3 &w, int c)
    {
        QStringList t;
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            t << w.MSFG->TextMatrix(r, c);
        return t.join(u',').toStdString();
    }
};

TEST_F(ResponsaveisTarefas, FillsDownAndUpInOneWriteAndRefusesBadColoursAndSharedAccounts)
{
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    for (const char *c : {"a", "b", "c", "d"})
        pessoa(QString::fromLatin1(c), QString::fromLatin1(c).toUpper(), QString());
    frmSGQTarefas3 w;
    w.resize(1024, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    ASSERT_EQ(w.MSFG->Rows(), 5);
    escreve(w, 2, 4, 3, QStringLiteral("x@f.pt"));
    EXPECT_EQ(coluna(w, 3), ",x@f.pt,x@f.pt,x@f.pt");
    escreve(w, 4, 2, 4, QStringLiteral("7"));
    // Row 1 was outside the selection and keeps 10, the red that pessoa() stores when a call gives
    // no colour.
    EXPECT_EQ(coluna(w, 4), "10,7,7,7");
    // Esc in the box writes nothing.
    escreve(w, 1, 1, 4, QStringLiteral("99"), Qt::Key_Escape);
    EXPECT_EQ(coluna(w, 4), "10,7,7,7");

    struct Caso { int coluna; const char *texto; const char *mensagem; };
    // The first two entries break the colour range, one by not being a number and one by exceeding
    // 255. The third renames account a to "B", which collides with account b although the case
    // differs. A refused entry leaves its whole column unchanged.
    for (const Caso caso : {Caso{5, "abc", "0 a 255"}, Caso{6, "300", "0 a 255"}, Caso{1, "B", "B"}}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(caso.mensagem));
        escreve(w, 1, 1, caso.coluna, QString::fromLatin1(caso.texto));
        EXPECT_TRUE(scriptedHost().pending().isEmpty()) << caso.texto;
    }
    EXPECT_EQ(coluna(w, 5), "20,20,20,20");
    EXPECT_EQ(coluna(w, 6), "30,30,30,30");
    EXPECT_EQ(coluna(w, 1), "a,b,c,d");
}

TEST_F(ResponsaveisTarefas, TwoWindowsOnThePeopleKeepEachOthersChanges)
{
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    // Row, column and text typed in A, then in B (opened before A wrote): B's write goes in, or is
    // refused naming what A stored, with nothing of it written.
    const struct
    {
        const char *caso;
        int linhaA, colunaA;
        const char *textoA;
        int linhaB, ateB, colunaB;
        const char *textoB;
        const char *mensagem; // part of what B is told; nothing: written
        // Expected contents of columns 3 and 4 for persons a and b. In the last case B types over
        // both rows but only a's red clashes, and b's stays 10 as well: one conflict refuses the
        // whole fill, giving "7,10".
        const char *emails, *vermelhos;
    } casos[] = {
        {"both type a's e-mail", 1, 3, "a@f.pt", 1, 1, 3, "b@f.pt", "\"a@f.pt\"", "a@f.pt,", "10,10"},
        {"a's e-mail and b's", 1, 3, "a@f.pt", 2, 2, 3, "b@f.pt", nullptr, "a@f.pt,b@f.pt", "10,10"},
        {"a's e-mail and a's name", 1, 3, "a@f.pt", 1, 1, 2, "Ana", nullptr, "a@f.pt,", "10,10"},
        {"a's red, then both reds from B", 1, 4, "7", 1, 2, 4, "9", "\"7\"", ",", "7,10"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts with the same two people, so nothing written in one case can cause or
        // hide a conflict in the next.
        db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM responsaveis"));
        pessoa(QStringLiteral("a"), QStringLiteral("A"), QString());
        pessoa(QStringLiteral("b"), QStringLiteral("B"), QString());
        frmSGQTarefas3 a, b;
        // Both windows load the people before either writes, which is what leaves B holding old
        // values when its turn comes.
        for (frmSGQTarefas3 *w : {&a, &b}) {
            w->resize(1024, 600);
            w->show();
        }
        QApplication::processEvents();
        QApplication::setActiveWindow(&a);
        escreve(a, c.linhaA, c.linhaA, c.colunaA, QString::fromLatin1(c.textoA));
        if (c.mensagem)
            scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromLatin1(c.mensagem));
        QApplication::setActiveWindow(&b);
        escreve(b, c.linhaB, c.ateB, c.colunaB, QString::fromLatin1(c.textoB));
        EXPECT_TRUE(scriptedHost().drained());
        // A has not seen B's write yet, so it is read again before its columns are compared with
        // the stored state.
        a.Actualizar();
        EXPECT_EQ(coluna(a, 3), c.emails);
        EXPECT_EQ(coluna(a, 4), c.vermelhos);
        // Written or refused, B shows what is stored.
        EXPECT_EQ(coluna(b, 3), coluna(a, 3));
    }

    // A person deleted meanwhile is said to be gone and is not made again.
    frmSGQTarefas3 w;
    w.resize(1024, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM responsaveis WHERE computador = 'a'"));
    // The window still shows person a, whose row has just been deleted. The write must end in this
    // message and not in an insert, so only b is left in the first column.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escreve(w, 1, 1, 3, QStringLiteral("x@f.pt"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(coluna(w, 1), "b");
}

TEST_F(JanelasTarefas, NoHeadingIsCutAtTheOpeningSizeInAnyLanguage)
{
    tarefa(Vista::Sistema, QStringLiteral("PR01"), 1, QStringLiteral("Eu"), {3});
    for (const int idioma : {1, 2, 4}) {
        // The language is a global, set before the window opens so that the headings are built in
        // it, and put back to 1 after the loop.
        IdiomaActual = float(idioma);
        for (const char *forma : {"frmSGQTarefas", "frmSGQTarefas5", "frmSGQTarefas7"}) {
            SCOPED_TRACE(testing::Message() << forma << ", language " << idioma);
            ChildWindow *w = WindowRegistry::open(QString::fromLatin1(forma));
            ASSERT_TRUE(w);
            // The window's size on a 1024 x 768 screen.
            w->resize(820, 560);
            QApplication::processEvents();
            // The three registered names all open a frmSGQTarefas, which the static_cast relies
            // on. Comparing the joined list with an empty text makes a failure print the headings
            // that do not fit.
            EXPECT_EQ(CabecalhosCortados(*static_cast<frmSGQTarefas *>(w)->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
            // close() may destroy the window itself. The QPointer then turns null and the delete
            // does nothing; otherwise the delete frees the window.
            const QPointer<ChildWindow> aberta = w;
            w->close();
            delete aberta.data();
        }
    }
    IdiomaActual = 1;
}

} // namespace

namespace {

class JanelasTarefasServidor : public JanelasTarefas
{
protected:
    // Set in the constructor because GoogleTest runs it before SetUp(), so the choice of engine is
    // in place when the base fixture prepares the data.
    JanelasTarefasServidor() { motor = Motor::Servidor; }
};

// On the server a new task's Ok costs three round trips: whether the task file is as the session
// saw it, the insert's plan its door judges, and the insert with its commit and the new task's
// number. The dialog keeps the number the task was stored under.
TEST_F(JanelasTarefasServidor, ANewTasksOkTakesThreeExchanges)
{
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    pessoa(QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("ana@firma.pt"));
    for (const char *processo : {"PR07", "PR08"}) {
        SCOPED_TRACE(processo);
        frmSGQTarefas2 d(Vista::Sistema);
        d.NOVATAREFA = true;
        d.show();
        d.Proc->setText(QString::fromLatin1(processo));
        // Read after the dialog is open and filled in, so that the difference below covers Ok
        // alone and not the exchanges made by opening.
        const quint64 trocas = db::serverExchanges();
        d.Ok_Click();
        EXPECT_LE(db::serverExchanges() - trocas, 3u);
        // The dialog started without a number, so finding the task by d.Id proves that Ok put the
        // new row's number there.
        const std::optional<DadosTarefas::Definicao> lida = DadosTarefas::Definicoes(pasta, Vista::Sistema).Le(d.Id);
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->processo, QString::fromLatin1(processo));
    }
}

} // namespace
