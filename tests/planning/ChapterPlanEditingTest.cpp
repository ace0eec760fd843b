// Typing a task's start, finish or duration in the plan grid, a purchase's description in the
// purchase table, and the pointer over the purchase table's ticks.

#include "FixtureJanelaPlano.h"

#include "planning/chapterplan/ModeloPlanoCapitulos.h"
#include "planning/chapterplan/EdicaoDatasPlano.h"
#include "planning/chapterplan/InicioProjecto.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <functional>
#include <memory>

using namespace planning;
using ui::MsgAnswer;

// Each row gives the edited column and the three cell texts before and after. An edited start or
// duration moves the finish, and an edited finish sets the duration. When RecalculaDatas reports
// an error, the three texts stay as they were.
TEST(EdicaoDatasPlanoTest, ATypedDateOrDurationReworksTheOtherTwo)
{
    const QDate projecto(2024, 3, 4); // a Monday
    struct Caso
    {
        const char *nome;
        int coluna;
        DatasCelulas antes, depois;
        ErroDatas erro;
    };
    // An empty duration counts as 0 when the finish is worked out, but its cell stays empty. From
    // Monday 4 March to Friday the 15th is 10 working days, whereas 10 typed as a duration ends on
    // Sunday the 17th.
    const Caso casos[] = {
        // No date, or one before the project's: the project start; a five-day span ends on Sunday.
        {"start not a date", ColInicio, {"abc", "", "5"}, {"04-03-2024", "10-03-2024", "5"}, ErroDatas::Nenhum},
        {"start before the project", ColInicio, {"01-03-2024", "", "5"}, {"04-03-2024", "10-03-2024", "5"}, ErroDatas::Nenhum},
        {"start with slashes", ColInicio, {"11/03/2024", "", "5"}, {"11-03-2024", "17-03-2024", "5"}, ErroDatas::Nenhum},
        {"start, no duration", ColInicio, {"11-03-2024", "", ""}, {"11-03-2024", "12-03-2024", ""}, ErroDatas::Nenhum},
        // Finish: the day before the start, the start itself, two weeks on.
        {"finish a day early", ColFim, {"04-03-2024", "03-03-2024", "5"}, {"04-03-2024", "04-03-2024", "0"}, ErroDatas::Nenhum},
        {"finish on the start", ColFim, {"05-03-2024", "05-03-2024", "5"}, {"05-03-2024", "05-03-2024", "0"}, ErroDatas::Nenhum},
        {"finish later", ColFim, {"04-03-2024", "15-03-2024", "5"}, {"04-03-2024", "15-03-2024", "10"}, ErroDatas::Nenhum},
        {"finish not a date", ColFim, {"04-03-2024", "x", "5"}, {"04-03-2024", "x", "5"}, ErroDatas::FimInvalido},
        {"finish, no start", ColFim, {"", "15-03-2024", ""}, {"", "15-03-2024", ""}, ErroDatas::InicioInvalido},
        // Duration: 0 ends the next day; only whole numbers of days count.
        {"duration 0", ColDuracao, {"04-03-2024", "", "0"}, {"04-03-2024", "05-03-2024", "0"}, ErroDatas::Nenhum},
        {"duration 10", ColDuracao, {"04-03-2024", "", " 10 "}, {"04-03-2024", "17-03-2024", "10"}, ErroDatas::Nenhum},
        {"duration x", ColDuracao, {"04-03-2024", "", "x"}, {"04-03-2024", "", "x"}, ErroDatas::DuracaoInvalida},
        {"duration negative", ColDuracao, {"04-03-2024", "", "-1"}, {"04-03-2024", "", "-1"}, ErroDatas::DuracaoInvalida},
        {"duration decimal", ColDuracao, {"04-03-2024", "", "2.5"}, {"04-03-2024", "", "2.5"}, ErroDatas::DuracaoInvalida},
        {"duration too long", ColDuracao, {"04-03-2024", "", "99999999"}, {"04-03-2024", "", "99999999"}, ErroDatas::ForaDoIntervalo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // RecalculaDatas rewrites the cells it is given, so it works on a copy of the constant
        // row.
        DatasCelulas d = c.antes;
        EXPECT_EQ(RecalculaDatas(c.coluna, d, projecto), c.erro);
        EXPECT_EQ(d.inicio, c.depois.inicio);
        EXPECT_EQ(d.fim, c.depois.fim);
        EXPECT_EQ(d.duracao, c.depois.duracao);
    }
}

// Shared steps for tests that edit the plan grid in a window over a budget file. They use the
// grid's signals and the window's own methods, then compare what is stored with what is shown.
// Dialogs go through scriptedHost: a test queues an answer before the step that asks for it, and
// drained tells whether every queued one was used.
class EdicaoPlanoTest : public GraficoPlanoTest
{
protected:
    // The reset clears whatever opening the window left in the scripted dialogs, so a test has to
    // queue its expected messages after abre, not before.
    frmPlanoCapitulos &abre()
    {
        frmPlanoCapitulos &j = GraficoPlanoTest::abre();
        scriptedHost().reset();
        return j;
    }

    // Opens the edit box on (linha, coluna) with F2, types texto and ends the edit as losing
    // the focus does, or with Esc first.
    static void escreve(frmPlanoCapitulos &j, int linha, int coluna, const QString &texto, bool esc = false)
    {
        // The edit box opens on the selected cell, so the selection comes before F2.
        j.MSFG->select(linha, coluna, linha, coluna);
        int f2 = ui::vbKeyF2;
        Q_EMIT j.MSFG->KeyDown(f2, 0);
        // If the box does not open, ASSERT leaves only this helper; the calling test goes on to
        // its own checks.
        ASSERT_TRUE(j.TXT->isVisible());
        j.TXT->setText(texto);
        if (esc) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(j.TXT, &tecla);
        }
        // Called directly in place of the focus leaving the box. After Esc the same call has to
        // store nothing.
        j.registar();
        // This flag outlives the edit, so it is cleared here to keep a cancelled edit from
        // affecting the next one.
        EdicaoCancelada = false;
    }

    // Model rows count from 0 and row 0 of the grid is the heading, so the grid row is the model
    // index plus 1. A name that is not in the plan gives -1.
    static int linhaDe(const frmPlanoCapitulos &j, const QString &nome)
    {
        for (int i = 0; i < j.modelo().linhas(); ++i)
            if (j.modelo().linha(i).nome == nome)
                return i + 1;
        return -1;
    }

    // The table has to be named because chapters are kept in Artigos and sub-tasks in SubTarefas,
    // and the two may use the same id.
    qint64 duracao(const QString &tabela, qint64 id) { return campo(tabela, QStringLiteral("duracao"), id).toLong(); }
};

// Edits each of the three date columns once and looks at both the file and the grid. A's text is
// no date, so A goes to 4 March and its 5 days end on Sunday the 10th. S is the only row under C,
// so its 12 days become C's as well.
TEST_F(EdicaoPlanoTest, TypedDatesAreStoredInTheTaskOrSubTaskTableAndThePlanRefreshed)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 11), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 11), 5);
    const IdNo c = capitulo(1, QStringLiteral("C"), QDate(2024, 3, 4), 5);
    const IdNo s = subtarefa(c.id, QStringLiteral("S"), QDate(2024, 3, 4), 2);
    frmPlanoCapitulos &j = abre();

    // A start that is no date: the project's, the finish from the same duration.
    escreve(j, linhaDe(j, QStringLiteral("A")), ColInicio, QStringLiteral("abc"));
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 4));
    EXPECT_EQ(duracao(QStringLiteral("Artigos"), a.id), 5);
    EXPECT_EQ(j.MSFG->TextMatrix(linhaDe(j, QStringLiteral("A")), ColFim), QStringLiteral("10-03-2024")) << "refreshed";

    // A finish the day before the start: the start, with no duration.
    escreve(j, linhaDe(j, QStringLiteral("B")), ColFim, QStringLiteral("10-03-2024"));
    EXPECT_EQ(duracao(QStringLiteral("Artigos"), b.id), 0);
    EXPECT_EQ(j.MSFG->TextMatrix(linhaDe(j, QStringLiteral("B")), ColDuracao), QStringLiteral("0"));

    // A sub-task's duration goes to its own table; its chapter is rolled up from it.
    escreve(j, linhaDe(j, QStringLiteral("S")), ColDuracao, QStringLiteral("12"));
    EXPECT_EQ(duracao(QStringLiteral("SubTarefas"), s.id), 12);
    EXPECT_EQ(duracao(QStringLiteral("Artigos"), c.id), 12) << "the chapter is rolled up from its sub-task";
    // linhaDe gives grid rows; taking 1 away turns them back into model rows.
    EXPECT_EQ(j.modelo().linha(linhaDe(j, QStringLiteral("C")) - 1).fim, j.modelo().linha(linhaDe(j, QStringLiteral("S")) - 1).fim);
    EXPECT_TRUE(scriptedHost().drained());
}

// Three edits must leave the file byte for byte as it was: one cancelled, a duration that is no
// number, and a finish on a day that does not exist.
TEST_F(EdicaoPlanoTest, EscapeAndRefusedValuesStoreNothingAndKeepTheCell)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 11), 5);
    frmPlanoCapitulos &j = abre();
    const int r = linhaDe(j, QStringLiteral("A"));
    // Read after the window has opened, so that the comparison covers the edits alone.
    const QByteArray antes = bytes();

    escreve(j, r, ColDuracao, QStringLiteral("9"), true);
    EXPECT_EQ(j.MSFG->TextMatrix(r, ColDuracao), QStringLiteral("5"));

    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6461));
    escreve(j, r, ColDuracao, QStringLiteral("x"));
    EXPECT_EQ(j.MSFG->TextMatrix(r, ColDuracao), QStringLiteral("5"));

    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6460));
    escreve(j, r, ColFim, QStringLiteral("31-02-2024"));
    // The finish of 5 days from Monday 11 March is back in place of the refused text.
    EXPECT_EQ(j.MSFG->TextMatrix(r, ColFim), QStringLiteral("17-03-2024"));

    EXPECT_EQ(bytes(), antes);

    // Only the work plan stores typed dates; the TOTAL row has none of its own.
    j.SetView(VistaPlano::DistribuicaoValores);
    j.Actualizar();
    escreve(j, r, ColDuracao, QStringLiteral("9"));
    EXPECT_EQ(duracao(QStringLiteral("Artigos"), a.id), 5);
    EXPECT_EQ(j.MSFG->TextMatrix(r, ColDuracao), QStringLiteral("5")) << "refreshed from the file";
    // The edit below picks the TOTAL row as the last one of the grid, so its place is confirmed
    // first.
    ASSERT_EQ(j.modelo().linha(j.modelo().linhas() - 1).tipo, TipoLinhaPlano::Total);
    escreve(j, j.MSFG->Rows() - 1, ColInicio, QStringLiteral("11-03-2024"));
    EXPECT_EQ(j.MSFG->TextMatrix(j.MSFG->Rows() - 1, ColInicio), QString());
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(EdicaoPlanoTest, ALockedBudgetTakesNoTypedDate)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 11), 5);
    // The lock is a text property in the budget file and is written before the window opens.
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    frmPlanoCapitulos &j = abre();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    escreve(j, linhaDe(j, QStringLiteral("A")), ColDuracao, QStringLiteral("9"));
    EXPECT_EQ(duracao(QStringLiteral("Artigos"), a.id), 5);
    // After the refusal the cell shows the stored 5 again, not the 9 that was typed.
    EXPECT_EQ(j.MSFG->TextMatrix(linhaDe(j, QStringLiteral("A")), ColDuracao), QStringLiteral("5"));
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(EdicaoPlanoTest, PurchaseDescriptionIsStoredWithoutReloadAndTicksShowTheHand)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 11), 5);
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ComprasPlaneamento (descricao, grupo, prazoconsulta, prazocompra, "
                                     "consultaefetuada, compraefetuada) VALUES ('Aço', 1, 14, 14, 0, 0)"));
    // Read at once, because the insert into TarefasCompras that follows would replace it.
    const qint64 compra = orcamento.lastInsertId();
    orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasCompras (tarefa, tarefa_subtarefa, compra) VALUES (?, 0, ?)"),
                      {a.id, compra});
    frmPlanoCapitulos &j = abre();
    j.SetView(VistaPlano::TabelaCompras);
    // Two rows are the heading and the one purchase.
    ASSERT_EQ(j.MSFG->Rows(), 2);

    escreve(j, 1, 9, QStringLiteral("Aço A500"));
    EXPECT_EQ(campo(QStringLiteral("ComprasPlaneamento"), QStringLiteral("descricao"), compra).toText(), QStringLiteral("Aço A500"));
    EXPECT_EQ(j.MSFG->TextMatrix(1, 9), QStringLiteral("Aço A500"));
    // The list behind the grid has to carry the new text too, not just the cell.
    ASSERT_EQ(j.ComprasMostradas().size(), 1u);
    EXPECT_EQ(j.ComprasMostradas()[0].descricao, QStringLiteral("Aço A500"));

    // The hand within 200 twips of column 13's centre, over the rows only.
    const double centro = j.MSFG->ColPos(13) + j.MSFG->ColWidth(13) / 2.0;
    const double y = j.MSFG->RowPos(1) + j.MSFG->RowHeight(1) / 2.0;
    // A point just below the last row: the right column, but no purchase under the pointer.
    const double abaixo = j.MSFG->RowPos(1) + j.MSFG->RowHeight(1) + 10;
    struct Caso
    {
        double x, y;
        bool mao;
    };
    // 199 to the right is still inside the band of 200, and 201 to the left is just outside it.
    for (const Caso &c : {Caso{centro, y, true}, Caso{centro + 199, y, true}, Caso{centro - 201, y, false}, Caso{centro, abaixo, false}}) {
        Q_EMIT j.MSFG->MouseMove(0, 0, c.x, c.y);
        // A widget with no cursor of its own reports its parent's, so the attribute is checked
        // together with the shape.
        EXPECT_EQ(j.MSFG->testAttribute(Qt::WA_SetCursor) && j.MSFG->cursor().shape() == Qt::PointingHandCursor, c.mao)
            << c.x - centro << " " << c.y;
    }
    EXPECT_TRUE(scriptedHost().drained());
}

// The purchase table over one purchase of a task starting on 11 March (today is 1 March).
class ComandosComprasTest : public EdicaoPlanoTest
{
protected:
    // Each test starts with the consultation not done, the award done, and lead times of 10 and 3
    // days; the expected values below are counted from these.
    void SetUp() override
    {
        EdicaoPlanoTest::SetUp();
        const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 11), 5);
        // Consultation due 26 February (late), award due 8 March.
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ComprasPlaneamento (descricao, grupo, prazoconsulta, prazocompra, "
                                         "consultaefetuada, compraefetuada) VALUES ('Aço', 1, 10, 3, 0, 1)"));
        // Has to be read before the next insert, which makes a new last id.
        compra = orcamento.lastInsertId();
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasCompras (tarefa, tarefa_subtarefa, compra) VALUES (?, 0, ?)"),
                          {a.id, compra});
    }

    // Goes through abre, so the scripted dialogs are reset here as well.
    frmPlanoCapitulos &abreTabela()
    {
        frmPlanoCapitulos &j = abre();
        j.SetView(VistaPlano::TabelaCompras);
        return j;
    }

    // Selects the cell and then emits the grid's MouseDown with button 1 at a point 20 units
    // inside it, so that the selection and the pointer agree. A shift of 1 stands for the Shift
    // key held down.
    static void clica(frmPlanoCapitulos &j, int linha, int coluna, int shift = 0)
    {
        j.MSFG->select(linha, coluna, linha, coluna);
        Q_EMIT j.MSFG->MouseDown(1, shift, j.MSFG->ColPos(coluna) + 20, j.MSFG->RowPos(linha) + 20);
    }

    // flag and prazo read the file and not the window, so they show what was really stored.
    bool flag(const char *nome) { return campo(QStringLiteral("ComprasPlaneamento"), QString::fromLatin1(nome), compra).toBool(); }
    qint64 prazo(const char *nome) { return campo(QStringLiteral("ComprasPlaneamento"), QString::fromLatin1(nome), compra).toLong(); }

    qint64 compra = 0;
};

// A click turns the stored flag over and redraws the cell: a green tick when done, a red cross
// when the deadline has passed, and a cross in the normal colour while there is still time.
TEST_F(ComandosComprasTest, DoneTicksTurnOverAndAreDrawnByTheirDeadline)
{
    frmPlanoCapitulos &j = abreTabela();
    ASSERT_EQ(j.MSFG->Rows(), 2);
    clica(j, 1, 11);
    EXPECT_TRUE(flag("consultaefetuada"));
    EXPECT_EQ(j.MSFG->TextMatrix(1, 11), QString(QChar(0x2714)));
    EXPECT_EQ(j.MSFG->cellStyle(1, 11)->foreColor, rgbPlano(84, 130, 53));
    clica(j, 1, 11);
    EXPECT_FALSE(flag("consultaefetuada"));
    EXPECT_EQ(j.MSFG->TextMatrix(1, 11), QString(QChar(0x2718)));
    EXPECT_EQ(j.MSFG->cellStyle(1, 11)->foreColor, rgbPlano(255, 0, 0)) << "past its deadline";
    // The award is not due yet: its cross keeps the normal colour.
    clica(j, 1, 13);
    // The award was stored as done, so a single click takes it back.
    EXPECT_FALSE(flag("compraefetuada"));
    EXPECT_EQ(j.MSFG->TextMatrix(1, 13), QString(QChar(0x2718)));
    EXPECT_EQ(j.MSFG->cellStyle(1, 13)->foreColor, -1);
    // "Compra Associada" only says where purchases are made.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6465));
    clica(j, 1, 18);
    EXPECT_TRUE(scriptedHost().drained());
}

// The bar moves by 7 days: 10 goes up to 17, down to 10 and then 3, and the next step, which would
// reach -4, stops at 0. The file is read right after the steps because there is no separate save.
TEST_F(ComandosComprasTest, LeadTimesStepByWeeksAndAreWrittenAtEachStep)
{
    frmPlanoCapitulos &j = abreTabela();
    clica(j, 1, 15);
    ASSERT_TRUE(j.VScroll6->isVisible());
    EXPECT_EQ(j.VScroll6->value(), 10);
    EXPECT_EQ(prazo("prazoconsulta"), 10) << "placing the bar writes nothing";
    j.VScroll6->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(prazo("prazoconsulta"), 17);
    EXPECT_EQ(j.MSFG->TextMatrix(1, 15), QStringLiteral("17"));
    j.VScroll6->triggerAction(QAbstractSlider::SliderSingleStepSub);
    j.VScroll6->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(prazo("prazoconsulta"), 3);
    j.VScroll6->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(prazo("prazoconsulta"), 0) << "never below 0";
    // A click on the description has to hide the bar, or it would stay on show for a cell that is
    // no longer selected.
    clica(j, 1, 9);
    EXPECT_FALSE(j.VScroll6->isVisible());
    EXPECT_TRUE(scriptedHost().drained());
}

// Window B is open before A saves, so it still holds the old values when it acts. Its change to a
// field that A left alone is stored; a different value for the same field is refused, and B is
// told what is stored.
TEST_F(ComandosComprasTest, TwoTablesOnOnePurchaseKeepEachOthersChanges)
{
    using Accao = std::function<void(frmPlanoCapitulos &)>;
    // Actions are kept as functions so that the table can pair a step in A with another in B.
    const auto descricao = [](const char *texto) -> Accao {
        return [=](frmPlanoCapitulos &j) { escreve(j, 1, 9, QString::fromUtf8(texto)); };
    };
    const auto marca = [](int coluna) -> Accao { return [=](frmPlanoCapitulos &j) { clica(j, 1, coluna); }; };
    // The click comes first because it ties the bar to the consultation lead time; the step then
    // changes that column.
    const auto prazo = [](QAbstractSlider::SliderAction passo) -> Accao {
        return [=](frmPlanoCapitulos &j) {
            clica(j, 1, 15);
            j.VScroll6->triggerAction(passo);
        };
    };
    // Ticking in both is no conflict: B still shows the consultation as not done and asks for
    // done, which the file already holds, so it stays 1 and is not turned back to 0. In the last
    // case A stores 17, B's step from 10 down to 3 is refused, and 17 remains.
    const struct
    {
        const char *caso;
        Accao a; // window A, saved first
        Accao b; // window B, opened before A saved
        const char *mensagem; // what B is told; none when B's change is stored
        const char *guardado; // description | consultation done | consultation lead time
    } casos[] = {
        {"A's tick, B's lead time", marca(11), prazo(QAbstractSlider::SliderSingleStepAdd), nullptr, "Aço|1|17"},
        {"A's description, B's tick", descricao("Aço A500"), marca(11), nullptr, "Aço A500|1|10"},
        {"both describe it", descricao("Aço A500"), descricao("Aço A400"), "\"Aço A500\"", "Aço A500|0|10"},
        {"both tick it done", marca(11), marca(11), nullptr, "Aço|1|10"},
        {"both move the lead time", prazo(QAbstractSlider::SliderSingleStepAdd), prazo(QAbstractSlider::SliderSingleStepSub), "\"17\"",
         "Aço|0|17"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The case before has changed the purchase, so the three compared fields are put back
        // first.
        orcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ComprasPlaneamento SET descricao = 'Aço', consultaefetuada = 0, prazoconsulta = 10 WHERE ID = ?"),
                          {compra});
        frmPlanoCapitulos &a = abreTabela();
        frmPlanoCapitulos b;
        b.setPlaneamentoID(0);
        b.resize(1400, 800);
        b.show();
        b.SetView(VistaPlano::TabelaCompras);
        c.a(a);
        // Queued only after A has acted, so that the message has to come from B's step.
        if (c.mensagem)
            scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(c.mensagem));
        c.b(b);
        EXPECT_TRUE(scriptedHost().drained());
        // Joins the three fields into one text in the order used by guardado.
        EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT descricao || '|' || consultaefetuada || '|' || prazoconsulta FROM ComprasPlaneamento "
                                                  "WHERE ID = ?"),
                                   {compra})
                      .toText(),
                  QString::fromUtf8(c.guardado));
        // Refused, B shows the purchase as stored.
        if (c.mensagem) {
            ASSERT_EQ(b.ComprasMostradas().size(), 1u);
            const auto mostrada = [](const frmPlanoCapitulos &j) {
                return QString(j.ComprasMostradas()[0].descricao + QLatin1Char('|') + QString::number(j.ComprasMostradas()[0].prazoConsulta))
                    .toStdString();
            };
            // A refusal has to bring B up to date, otherwise its next edit would again start from
            // old values.
            EXPECT_EQ(mostrada(b), mostrada(a));
        }
    }
    // Deleted by another workstation: said to be gone, and not made again by a description.
    frmPlanoCapitulos &j = abreTabela();
    // The purchase goes while the open table still shows it.
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ComprasPlaneamento WHERE ID = ?"), {compra});
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escreve(j, 1, 9, QStringLiteral("Aço A500"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ComprasPlaneamento")).toLong(), 0);
}

// With Shift held, a click opens log.txt and still does the column's own work, so the first click
// both reports that there is no log and turns the tick over.
TEST_F(ComandosComprasTest, ShiftOpensThePurchaseLogAndTheColumnStillActs)
{
    QStringList abertos;
    // Replaces the opener so that no outside program starts: it notes the path and reports
    // success.
    shell::setDocumentOpener([&](const QString &caminho) {
        abertos << caminho;
        return true;
    });
    frmPlanoCapitulos &j = abreTabela();
    // Points the search for the log at the fixture's own folder.
    PastaControlo = pasta.path();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("log.txt"));
    clica(j, 1, 11, 1);
    EXPECT_TRUE(abertos.isEmpty()) << "no log yet";
    EXPECT_TRUE(flag("consultaefetuada"));
    // An empty file is enough here, since the opener above does not read it.
    QFile registo(pasta.path(QStringLiteral("log.txt")));
    ASSERT_TRUE(registo.open(QIODevice::WriteOnly));
    registo.close();
    clica(j, 1, 9, 1);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].endsWith(QStringLiteral("log.txt")));
    // Both settings outlive the test, and the opener refers to the local list abertos, so they are
    // put back before it ends.
    shell::setDocumentOpener({});
    PastaControlo.clear();
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(ComandosComprasTest, ALockedBudgetKeepsTicksAndLeadTimes)
{
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    frmPlanoCapitulos &j = abreTabela();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    clica(j, 1, 11);
    EXPECT_FALSE(flag("consultaefetuada"));
    EXPECT_EQ(j.MSFG->TextMatrix(1, 11), QString(QChar(0x2718)));
    // Showing the bar brings no message on a locked budget; it is the step that is refused, with a
    // message of its own.
    clica(j, 1, 16);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    j.VScroll6->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(prazo("prazocompra"), 3);
    EXPECT_TRUE(scriptedHost().drained());
}

// The start moves from 4 to 14 March, so dated rows move by 10 days. A lands on the 14th. Cedo
// would land on the 11th and is held at the 14th, while its sub-task S is not held and does land
// on the 11th. A task without a date stays without one.
TEST_F(EdicaoPlanoTest, ANewProjectStartMovesTasksFlooredAndSubTasksByTheSameDays)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo cedo = capitulo(1, QStringLiteral("Cedo"), QDate(2024, 3, 1), 5);
    const IdNo semData = capitulo(1, QStringLiteral("Sem data"));
    const IdNo s = subtarefa(cedo.id, QStringLiteral("S"), QDate(2024, 3, 1), 2);
    const QByteArray antes = bytes();
    // Ten days later: the early task stops at the new start, its sub-task does not.
    MudaInicioProjecto(orcamento, 0, QDate(2024, 3, 4), QDate(2024, 3, 14));
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 14));
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), cedo.id), QDate(2024, 3, 14));
    EXPECT_EQ(data(QStringLiteral("SubTarefas"), QStringLiteral("datainicio"), s.id), QDate(2024, 3, 11));
    EXPECT_TRUE(campo(QStringLiteral("Artigos"), QStringLiteral("datainicio"), semData.id).isNull());
    EXPECT_EQ(DatasProjecto::le(orcamento, 0).inicio, QDate(2024, 3, 14));
    // Ten days back.
    MudaInicioProjecto(orcamento, 0, QDate(2024, 3, 14), QDate(2024, 3, 4));
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 4));
    EXPECT_EQ(data(QStringLiteral("SubTarefas"), QStringLiteral("datainicio"), s.id), QDate(2024, 3, 1));
    // Moving back is no undo: Cedo was held at 14 March, and 10 days before that is the 4th, not
    // its old 1 March.
    EXPECT_NE(bytes(), antes);

    // For a start on the 14th the visible range opens a month earlier; for the 15th it opens on
    // the start itself.
    EXPECT_EQ(InicioVisivelPara(QDate(2024, 3, 14)), QDate(2024, 2, 14));
    EXPECT_EQ(InicioVisivelPara(QDate(2024, 3, 15)), QDate(2024, 3, 15));
}

TEST_F(EdicaoPlanoTest, TheCalendarMovesTheStartAndTheDeadlineIsStoredAsTyped)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    frmPlanoCapitulos &j = abre();
    EXPECT_EQ(j.datainicio->Caption(), Linguagens2::Traduz(564) + QLatin1Char(' ')
                                           + FuncoesPublicas::regionalSettings().toString(QDate(2024, 3, 4), QLocale::ShortFormat));
    j.datainicio_Click();
    EXPECT_TRUE(j.Calendar2->isVisible());
    // The calendar has to open on the current start, not on today.
    EXPECT_EQ(j.Calendar2->selectedDate(), QDate(2024, 3, 4));
    j.Calendar2_Click(QDate(2024, 3, 14));
    EXPECT_FALSE(j.Calendar2->isVisible());
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 14));
    // The dates the window keeps have to follow the file: the project's start and the real one
    // move to 14 March, and the visible one to a month before.
    EXPECT_EQ(j.datainicioprojeto(), QDate(2024, 3, 14));
    EXPECT_EQ(j.datainicioreal(), QDate(2024, 3, 14));
    EXPECT_EQ(j.datainiciovisivel(), QDate(2024, 2, 14));
    EXPECT_EQ(j.modelo().linha(0).inicio, QDate(2024, 3, 14)) << "refreshed";

    // Reads the file at each call, so it gives the value after the step just taken.
    const auto prazo = [&] { return PropriedadesOrcamento::Ler(orcamento, PropriedadesOrcamento::LinhaPrazo).toText(); };
    const QString antes = prazo();
    // A blank answer and a cancelled box, which gives no value, both leave the stored deadline
    // alone.
    for (const std::optional<QString> &resposta : {std::optional<QString>(QStringLiteral("   ")), std::optional<QString>()}) {
        scriptedHost().expectInput(resposta, QStringLiteral("Prazo da obra"));
        j.prazo_Click();
        EXPECT_EQ(prazo(), antes);
    }
    scriptedHost().expectInput(QStringLiteral(" 12 meses"), QStringLiteral("Prazo da obra"));
    j.prazo_Click();
    // The answer is kept as typed, with its leading space; that space and the caption's own make
    // the two checked below.
    EXPECT_EQ(prazo(), QStringLiteral(" 12 meses"));
    EXPECT_TRUE(j.prazo->Caption().endsWith(QStringLiteral("  12 meses")));
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(EdicaoPlanoTest, AStartMovedInAnotherWindowIsNotMovedAgain)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    frmPlanoCapitulos &um = abre();
    // Opened while the plan still starts on 4 March, so this window holds the old start once the
    // other one has moved it.
    frmPlanoCapitulos dois;
    dois.setPlaneamentoID(0);
    dois.resize(1400, 800);
    dois.show();
    um.Calendar2_Click(QDate(2024, 3, 11));
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 11));
    // Window 2 still starts the plan on the 4th: moving it from there would move the tasks twice.
    scriptedHost().expectMessage(MsgAnswer::Ok, FuncoesPublicas::regionalSettings().toString(QDate(2024, 3, 11), QLocale::ShortFormat));
    // Counted from the 4th, this move would add 14 days and put A on 25 March instead of the 18th.
    // The refusal leaves A on the 11th.
    dois.Calendar2_Click(QDate(2024, 3, 18));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 11));
    // The refusal also gives this window the stored start, so the same click made again moves A by
    // 7 days, from the 11th to the 18th.
    EXPECT_EQ(dois.datainicioprojeto(), QDate(2024, 3, 11));
    EXPECT_TRUE(dois.datainicio->Caption().endsWith(FuncoesPublicas::regionalSettings().toString(QDate(2024, 3, 11), QLocale::ShortFormat)));
    // From where it now starts, window 2 moves it.
    dois.Calendar2_Click(QDate(2024, 3, 18));
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 18));
}

TEST_F(EdicaoPlanoTest, ALockedBudgetKeepsItsStartAndDeadline)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    frmPlanoCapitulos &j = abre();
    // Taken once the lock is written and the window is open, so any difference would come from the
    // two refused commands.
    const QByteArray antes = bytes();
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    j.Calendar2_Click(QDate(2024, 3, 14));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    // No input is queued here: the lock has to stop the command before it asks for a deadline.
    j.prazo_Click();
    EXPECT_EQ(bytes(), antes);
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 4));
    EXPECT_TRUE(scriptedHost().drained());
}

TEST_F(EdicaoPlanoTest, TwoWindowsOnOnePlanNeverUndoEachOthersDates)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 11), 5);
    frmPlanoCapitulos &um = abre();
    frmPlanoCapitulos dois;
    dois.setPlaneamentoID(0);
    dois.resize(1400, 800);
    dois.show();
    // Both windows show the same plan, so a row number found in one is good for the other.
    const int linha = linhaDe(dois, QStringLiteral("A"));

    // Window 2, not refreshed, stores the start: window 1's duration stays.
    escreve(um, linha, ColDuracao, QStringLiteral("10"));
    escreve(dois, linha, ColInicio, QStringLiteral("18-03-2024"));
    // Window 2 still held 5 days. Had it stored the whole row and not just the start, the 10 would
    // be lost.
    EXPECT_EQ(duracao(QStringLiteral("Artigos"), a.id), 10);
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), a.id), QDate(2024, 3, 18));

    // The same field changed in both: the second is refused with what is stored, and shows it.
    escreve(um, linha, ColDuracao, QStringLiteral("12"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"12\""));
    escreve(dois, linha, ColDuracao, QStringLiteral("7"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(duracao(QStringLiteral("Artigos"), a.id), 12);
    // The refused window drops its 7 and takes over the stored value.
    EXPECT_EQ(dois.MSFG->TextMatrix(linha, ColDuracao), QStringLiteral("12"));

    // Coming back to window 1 shows what window 2 stored.
    escreve(dois, linha, ColInicio, QStringLiteral("25-03-2024"));
    // The event is sent by hand, and sendEvent handles it before returning, so the grid can be
    // read straight away.
    QEvent activacao(QEvent::WindowActivate);
    QApplication::sendEvent(&um, &activacao);
    EXPECT_EQ(um.MSFG->TextMatrix(linha, ColInicio), QStringLiteral("25-03-2024"));
}

TEST_F(EdicaoPlanoTest, TheEnginesDatesThisWindowStoredAreWhatItComparesItsNextEditWith)
{
    const IdNo a = capitulo(1, QStringLiteral("A"), QDate(2024, 3, 4), 5);
    const IdNo b = capitulo(1, QStringLiteral("B"), QDate(2024, 3, 11), 5);
    // A's 5 days end on Sunday 10 March, ahead of B's start. With 10 days A ends on the 17th, so
    // the link has to move B.
    ligacao(a, b, QStringLiteral("CI"), QStringLiteral("0d"));
    frmPlanoCapitulos &j = abre();

    // A's duration typed: the engine moves B after A and stores B's new start.
    escreve(j, linhaDe(j, QStringLiteral("A")), ColDuracao, QStringLiteral("10"));
    const QDate movido = data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), b.id);
    // If B had not moved, its stored start would match the old one and the edits below would show
    // nothing.
    ASSERT_GT(movido, QDate(2024, 3, 11));

    // B's start, then its duration, typed in the same window: each taken, nobody else blamed
    // (the link puts B's start back after A's finish).
    escreve(j, linhaDe(j, QStringLiteral("B")), ColInicio, QStringLiteral("01-04-2024"));
    escreve(j, linhaDe(j, QStringLiteral("B")), ColDuracao, QStringLiteral("3"));
    // B's stored start has changed since the window opened, but through this window's own edit of
    // A, so typing in B must not be taken for a clash with another user.
    EXPECT_TRUE(scriptedHost().asked().isEmpty()) << scriptedHost().asked().value(0).text.toStdString();
    // The typed 1 April gives way to the date the link asks for, while the duration typed after it
    // is kept.
    EXPECT_EQ(data(QStringLiteral("Artigos"), QStringLiteral("datainicio"), b.id), movido);
    EXPECT_EQ(duracao(QStringLiteral("Artigos"), b.id), 3);
}
