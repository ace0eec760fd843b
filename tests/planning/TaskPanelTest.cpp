/*
 * Checks the side panel of the chapter-plan window and the save functions behind it, against a
 * real budget database and without a user at the screen. The fixture builds a small plan, opens
 * the window and calls the panel's event handlers directly, in the order a user would cause them:
 * enter a plan row, edit a grid or box, then accept or cancel. Results are read back from the
 * grids, the text boxes and SQL queries. The last two tests skip the window and call the read and
 * save functions themselves, so that two edits based on the same reading can be saved one after
 * the other. Message boxes are answered by a script, which has to be told of each message before
 * the call that raises it.
 */
#include "FixturePlano.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasDatas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "planning/chapterplan/PainelTarefa.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/schedule/RegistoLigacoes.h"
#include "planning/schedule/RegistoPainelTarefa.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>

#include <memory>

using namespace planning;
using ui::MsgAnswer;

// Two functions are covered: one brings a typed lag to the form that is stored, the other moves a
// lag by one step of the spin buttons. Neither needs a database or a window, so this is a plain
// test without the fixture.
TEST(LagText, NormalFormAndSpinSteps)
{
    // A bare number gains the unit "d", while text that already carries "d" or "%" stays as typed,
    // even with a space before the unit. Anything else becomes empty, including forms that a
    // lenient number parser might take, such as an exponent, parentheses or a hexadecimal prefix.
    const std::pair<const char *, const char *> normais[] = {
        {"5", "5d"},   {"5d", "5d"}, {"20%", "20%"}, {"abc", ""},  {"", ""},      {"2,5", "2,5d"},
        {"-3", "-3d"}, {"1e3", ""},  {"(5)", ""},    {"&H10", ""}, {"5 d", "5 d"}, {"d", ""},
    };
    for (const auto &[texto, esperado] : normais)
        EXPECT_EQ(formaNormalDesfasamento(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;

    // A step keeps the unit and the decimal separator of the text: "2,5d" goes to "3,5d" but
    // "2.5d" to "1.5d". Percentages stop at 100 and -100. Text without a number counts as 0 days,
    // so "abc" stepped up is "1d" and an empty lag stepped down is "-1d".
    const struct
    {
        const char *texto;
        double delta;
        const char *esperado;
    } passos[] = {{"3", 1, "4d"},      {"0d", -1, "-1d"},   {"100%", 1, "100%"}, {"-100%", -1, "-100%"},
                  {"30%", 1, "31%"},   {"2,5d", 1, "3,5d"}, {"2.5d", -1, "1.5d"}, {"abc", 1, "1d"},
                  {"", -1, "-1d"},     {"-1d", 1, "0d"}};
    for (const auto &p : passos)
        EXPECT_EQ(passoDesfasamento(QString::fromUtf8(p.texto), p.delta), QString::fromUtf8(p.esperado)) << p.texto << " " << p.delta;
}

// The chapter-plan window over a new budget with three chapters, a sub-task sharing the first
// chapter's ID, a summary chapter, and a price database with planning resources and teams.
class PainelTarefaTest : public FixturePlano
{
protected:
    // The base fixture runs first because it supplies the budget used below. The databases, window
    // size and regional settings are globals shared with other tests, so whatever is changed here
    // is put back in TearDown.
    void SetUp() override
    {
        FixturePlano::SetUp();
        // The tests type dates as day-month-year and decimals with a comma, so the locale is fixed
        // rather than taken from the machine.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        DbOrcamento = orcamento;
        m_largura = LarguraPrincipal;
        m_altura = AlturaPrincipal;
        LarguraPrincipal = 1024 * 15;
        AlturaPrincipal = 768 * 15;
        // The price database has to be open before the resources and teams are added, since
        // recursoBase inserts through this global.
        DbBaseDados = db::Database::open(CaminhoBaseDados);
        criaCatalogoPlaneamento();
        pedreiro = recursoBase(QStringLiteral("Pedreiro"), 1, QStringLiteral("hora-homem"));
        grua = recursoBase(QStringLiteral("Grua"), 4, QStringLiteral("h"));
        servente = recursoBase(QStringLiteral("Servente"), 1, QStringLiteral("h"));
        // The team shares the crane with task b, but with quantity 2 where b has 1. A pick of this
        // team can therefore show both that a missing resource is added and that one already
        // present is left alone. The second team has no members, for the refusal of an empty team.
        estruturas = equipaBase(QStringLiteral("Estruturas"), {{servente, 3}, {grua, 2}});
        vazia = equipaBase(QStringLiteral("Vazia"), {});

        preparaPlano();
        // A summary chapter over three tasks; the last one, a summary too, has a sub-task whose
        // ID is the first chapter's.
        resumo = capitulo(1, QStringLiteral("Obra"));
        a = capitulo(2, QStringLiteral("Fundações"), QDate(2024, 3, 4), 5);
        b = capitulo(2, QStringLiteral("Paredes"), QDate(2024, 3, 11), 10);
        c = capitulo(2, QStringLiteral("Estrutura"), QDate(2024, 3, 4), 5);
        // The ID is given explicitly so that it equals the summary chapter's. From here on an ID
        // alone doesn't identify a task; the sub-task flag has to go with it in every lookup.
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO SubTarefas (ID, Subtarefa, IDArtigo, ordem, datainicio, duracao) VALUES (?, ?, ?, 1, ?, 3)"),
                          {resumo.id, QStringLiteral("Escavação"), c.id, QDate(2024, 3, 4)});
        sub = {resumo.id, true};
        // b has a labour and an equipment resource of the plan, and follows a.
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (ID, descricao, tipo, unidade, preco) VALUES (?, 'Pedreiro', 1, 'h', 10)"),
                          {pedreiro});
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (ID, descricao, tipo, unidade, preco) VALUES (?, 'Grua', 4, 'h', 50)"),
                          {grua});
        // The crane goes in before the mason, the reverse of the order the panel shows, so a grid
        // that merely followed insertion order would fail. It is also the one marked permanent, a
        // flag the accept test looks for after saving.
        atribui(b, grua, 1, true);
        atribui(b, pedreiro, 2);
        // This link gives b its one predecessor, so row 1 of b's predecessor grid is taken and row
        // 2 is the first free one.
        ligacao(a, b, QStringLiteral("CI"), QStringLiteral("2d"));
    }

    void TearDown() override
    {
        // The window goes first, while the databases and globals it was opened with are still in
        // place.
        janela.reset();
        DbBaseDados.close();
        DbBaseDados = db::Database();
        DbOrcamento = db::Database();
        LarguraPrincipal = m_largura;
        AlturaPrincipal = m_altura;
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixturePlano::TearDown();
    }

    // Adds a resource to the price database and returns the ID it was given. SetUp reuses that ID
    // for the plan's own copy, which is how a resource is recognised as the same one in both
    // databases.
    qint64 recursoBase(const QString &nome, int tipo, const QString &unidade)
    {
        DbBaseDados.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) VALUES (?, ?, ?, 12.5)"),
                            {nome, tipo, unidade});
        return DbBaseDados.lastInsertId();
    }

    // The sub-task flag is stored with the ID, because the same number can belong to a chapter and
    // to a sub-task.
    void atribui(const IdNo &t, qint64 recurso, qint64 quantidade, bool permanente = false)
    {
        orcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) VALUES (?, ?, ?, ?, ?)"),
                          {t.id, t.subTarefa, recurso, quantidade, permanente});
    }

    // Needed before any helper that touches the grids or the panel, since they all go through
    // janela. Calling it again replaces the window.
    frmPlanoCapitulos &abre()
    {
        janela = std::make_unique<frmPlanoCapitulos>();
        janela->show();
        return *janela;
    }

    PainelTarefa &painel() { return janela->Painel(); }

    // The plan grid's row of a task.
    int linhaDe(const IdNo &t) const
    {
        // Row 0 holds the headings. The level is compared along with the ID because the sub-task
        // and the summary chapter share one; the first row that agrees on both is returned.
        for (int r = 1; r < janela->MSFG->Rows(); ++r)
            if (janela->MSFG->TextMatrix(r, ColId).toLongLong() == t.id &&
                (janela->MSFG->TextMatrix(r, ColNivel).toInt() == kNivelSubTarefa) == t.subTarefa)
                return r;
        // The helpers use the result without checking for -1, so ask only for a task the grid
        // already shows. One added after the window opened needs Actualizar first.
        return -1;
    }

    // Makes a cell current and then runs the handler for entering it, which loads the row's task
    // into the panel. The column matters too, as it decides which editors appear.
    void entra(int linha, int coluna = ColTarefa)
    {
        janela->MSFG->setCol(coluna);
        janela->MSFG->setRow(linha);
        painel().MSFG_EnterCell();
    }

    // Chooses plan row `linha` as the predecessor of sub-grid row `r`.
    void escolhePredecessor(int r, int linha)
    {
        janela->MSFGpredecessores->setRow(r);
        janela->MSFGpredecessores->setCol(1);
        // The list of predecessors counts from 0 and the plan rows from 1, so plan row 3 is entry
        // 2.
        painel().Combo3_Click(linha - 1);
    }

    // Types a text into column 3 of a sub-grid's row, as F2, typing and Enter do.
    void escreve(ui::FlexGrid &grelha, int r, const QString &texto)
    {
        grelha.setRow(r);
        grelha.setCol(3);
        // The key goes in a variable that is set anew for each press, so a handler that changes it
        // can't affect the next one.
        int tecla = ui::vbKeyF2;
        painel().Grelha_KeyDown(grelha, tecla);
        // Each grid has its own edit box. Any grid other than the resource grid is taken to be the
        // predecessor grid.
        QLineEdit *caixa = &grelha == janela->MSFGrecursos ? painel().TXTRecursos : painel().TXTPredecessores;
        caixa->setText(texto);
        // Leaving the box is what puts the text into the cell; setting the text alone would not
        // complete the edit.
        painel().Caixa_LostFocus(grelha);
    }

    QString celula(ui::FlexGrid *g, int r, int c) const { return g->TextMatrix(r, c); }
    qint64 conta(const QString &sql, const db::Params &p = {}) { return orcamento.scalar(sql, p).toLong(); }

    std::unique_ptr<frmPlanoCapitulos> janela;
    IdNo resumo, a, b, c, sub;
    qint64 pedreiro = 0, grua = 0, servente = 0, estruturas = 0, vazia = 0;

private:
    // The window size found by SetUp, kept for TearDown to restore.
    int m_largura = 0, m_altura = 0;
};

TEST_F(PainelTarefaTest, EnteringARowLoadsItsTaskWithResourcesByTypeThenNameAndTenEmptyRows)
{
    frmPlanoCapitulos &j = abre();
    ASSERT_TRUE(j.carregada());
    const int rb = linhaDe(b);
    entra(rb);
    EXPECT_EQ(painel().Text1->text(), QStringLiteral("Paredes"));
    EXPECT_EQ(painel().Text2->text(), j.MSFG->TextMatrix(rb, ColInicio));
    EXPECT_EQ(painel().Text4->text(), QStringLiteral("10"));
    // One heading row, the two resources of b and ten empty rows for new entries: 13 in all. The
    // counts in the other tests follow the same sum.
    ASSERT_EQ(j.MSFGrecursos->Rows(), 1 + 2 + 10);
    EXPECT_EQ(celula(j.MSFGrecursos, 1, 1), QStringLiteral("MO"));
    EXPECT_EQ(celula(j.MSFGrecursos, 1, 2), QStringLiteral("Pedreiro"));
    EXPECT_EQ(celula(j.MSFGrecursos, 1, 3), QStringLiteral("2"));
    EXPECT_EQ(celula(j.MSFGrecursos, 2, 1), QStringLiteral("EQ"));
    EXPECT_TRUE(celula(j.MSFGrecursos, 3, 0).isEmpty());
    ASSERT_EQ(j.MSFGpredecessores->Rows(), 1 + 1 + 10);
    EXPECT_EQ(celula(j.MSFGpredecessores, 1, 1), QStringLiteral("Fundações"));
    EXPECT_EQ(celula(j.MSFGpredecessores, 1, 2), QStringLiteral("CI"));
    EXPECT_EQ(celula(j.MSFGpredecessores, 1, 3), QStringLiteral("2d"));
    // Column 4 tells whether the predecessor is a sub-task. It is the only thing in the row that
    // separates two tasks with the same ID.
    EXPECT_EQ(celula(j.MSFGpredecessores, 1, 4), QStringLiteral("False"));

    // The sub-task sharing the summary chapter's ID shows its own (empty) rows.
    entra(linhaDe(sub));
    EXPECT_EQ(painel().Text1->text(), QStringLiteral("Escavação"));
    EXPECT_EQ(j.MSFGrecursos->Rows(), 11);
    EXPECT_EQ(j.MSFGpredecessores->Rows(), 11);

    // Column 0 closes the editors and loads nothing.
    entra(linhaDe(sub), ColDuracao);
    EXPECT_TRUE(painel().VScroll1->isVisibleTo(&j));
    // The row is b's, yet the panel still shows the sub-task afterwards: entering this column
    // hides the spin buttons but doesn't change the loaded task.
    entra(rb, ColId);
    EXPECT_EQ(painel().Text1->text(), QStringLiteral("Escavação"));
    EXPECT_FALSE(painel().VScroll1->isVisibleTo(&j));
}

TEST_F(PainelTarefaTest, AResourceRowLoadsItsOwningTaskAndTheSpinFollowsTheColumnAndLevel)
{
    frmPlanoCapitulos &j = abre();
    // Only this view puts resource rows under their tasks. The grid is rebuilt before rows are
    // looked up, because their positions change with the view.
    j.SetView(VistaPlano::AtribuicaoRecursos);
    j.Actualizar();
    const int rb = linhaDe(b);
    // The cases below rely on the row after b being one of its resources, so the test stops here
    // if it isn't.
    ASSERT_EQ(j.MSFG->TextMatrix(rb + 1, ColNivel).toInt(), kNivelRecursoCapitulo);
    const struct
    {
        // The quantity column offers the spin on a resource row but not on the task row, where the
        // duration column does. The column alone is not enough to decide.
        int linha, coluna;
        bool spin;
    } casos[] = {{rb, ColDuracao, true}, {rb, ColQuantidade, false}, {rb + 1, ColQuantidade, true}};
    for (const auto &c : casos) {
        entra(c.linha, c.coluna);
        EXPECT_EQ(painel().VScroll1->isVisibleTo(&j), c.spin) << c.linha << "," << c.coluna;
        // On a resource row the panel shows that row's own name. The grid's text is trimmed before
        // the comparison, as it may be indented.
        EXPECT_EQ(painel().Text1->text(), c.linha == rb ? QStringLiteral("Paredes") : j.MSFG->TextMatrix(c.linha, ColNome).trimmed());
        EXPECT_EQ(j.MSFGrecursos->Rows(), 13) << "the resources of the owning task";
    }
}

TEST_F(PainelTarefaTest, PredecessorChoicesAreRefusedOrFillTheRow)
{
    frmPlanoCapitulos &j = abre();
    const int r0 = linhaDe(resumo), ra = linhaDe(a), rb = linhaDe(b), rs = linhaDe(sub);
    // Row 1 already holds the link from a, so the refused choices are tried on row 2.
    entra(rb);
    // Itself, then a summary chapter.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(571));
    escolhePredecessor(2, rb);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(572));
    escolhePredecessor(2, r0);
    // A refused choice changes nothing, so there is still nothing to accept.
    EXPECT_FALSE(painel().AceitarPICB->isEnabled());
    // The sub-task with the summary's ID is another task.
    escolhePredecessor(2, rs);
    EXPECT_EQ(celula(j.MSFGpredecessores, 2, 1), QStringLiteral("Escavação"));
    EXPECT_EQ(celula(j.MSFGpredecessores, 2, 4), QStringLiteral("True"));
    EXPECT_TRUE(painel().AceitarPICB->isEnabled());
    // The same predecessor again keeps type and lag; another one resets them.
    j.MSFGpredecessores->setRow(1);
    // Entry 1 of the type list is "II". Type and lag both move away from their defaults here, so
    // the next two choices can tell keeping them from resetting them.
    painel().Combo4_Click(1);
    escreve(*j.MSFGpredecessores, 1, QStringLiteral("4d"));
    escolhePredecessor(1, ra);
    EXPECT_EQ(celula(j.MSFGpredecessores, 1, 2), QStringLiteral("II"));
    EXPECT_EQ(celula(j.MSFGpredecessores, 1, 3), QStringLiteral("4d"));
    escolhePredecessor(1, rs);
    EXPECT_EQ(celula(j.MSFGpredecessores, 1, 2), QStringLiteral("CI"));
    EXPECT_EQ(celula(j.MSFGpredecessores, 1, 3), QStringLiteral("0d"));

    // From a summary chapter: 573; a summary chosen from a summary: 572.
    entra(r0);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(573));
    escolhePredecessor(1, ra);
    // Both tasks are summaries in this case, since c has a sub-task. The message is about the
    // chosen predecessor, which shows that it is checked before the panel's own task.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(572));
    escolhePredecessor(1, linhaDe(c));
}

TEST_F(PainelTarefaTest, SpinsStepQuantitiesAndLags)
{
    frmPlanoCapitulos &j = abre();
    entra(linhaDe(b));
    escreve(*j.MSFGrecursos, 1, QStringLiteral("1"));
    j.MSFGrecursos->setCol(3);
    painel().MSFGrecursos_EnterCell();
    // A rising scroll value lowers the quantity. The first step takes it from 1 to 0 and the
    // second leaves it there, so a quantity can't be spun below zero.
    painel().VScroll4->setValue(1);
    painel().VScroll4->setValue(2);
    EXPECT_EQ(celula(j.MSFGrecursos, 1, 3), QStringLiteral("0"));

    // The direction is reversed here too: -1 raises the lag and 1 lowers it. So "3" becomes "4d",
    // "0d" becomes "-1d", and "100%" stays at its upper limit.
    const std::pair<const char *, int> lags[] = {{"3", -1}, {"0d", 1}, {"100%", -1}};
    const char *esperados[] = {"4d", "-1d", "100%"};
    for (int i = 0; i < 3; ++i) {
        escreve(*j.MSFGpredecessores, 1, QString::fromUtf8(lags[i].first));
        painel().MSFGpredecessores_EnterCell();
        painel().VScroll5->setValue(lags[i].second);
        EXPECT_EQ(celula(j.MSFGpredecessores, 1, 3), QString::fromUtf8(esperados[i])) << lags[i].first;
    }
}

TEST_F(PainelTarefaTest, AcceptStoresEachLagInItsNormalForm)
{
    frmPlanoCapitulos &j = abre();
    // Five more tasks to link into b.
    std::vector<IdNo> outras;
    for (int i = 0; i < 5; ++i)
        outras.push_back(capitulo(2, QStringLiteral("T%1").arg(i), QDate(2024, 3, 4), 2));
    // The window was opened before these tasks existed, so without a refresh linhaDe would not
    // find their rows.
    j.Actualizar();
    entra(linhaDe(b));
    const char *lags[] = {"5", "5d", "20%", "abc", ""};
    for (int i = 0; i < 5; ++i) {
        // The new links fill rows 2 to 6, below the link from a.
        escolhePredecessor(i + 2, linhaDe(outras[std::size_t(i)]));
        escreve(*j.MSFGpredecessores, i + 2, QString::fromUtf8(lags[i]));
    }
    painel().AceitarPICB_Click();
    // A lag that can't be read is stored as empty, and its link is still saved.
    const char *guardados[] = {"5d", "5d", "20%", "", ""};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT valor FROM Sucessoras WHERE tarefa = ? AND sucessora = ?"),
                                   {outras[std::size_t(i)].id, b.id}).toText(),
                  QString::fromUtf8(guardados[i])) << lags[i];
    // Five new links plus the one from a.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Sucessoras WHERE sucessora = ?"), {b.id}), 6);
    // The permanent flag of a resource kept survives.
    EXPECT_EQ(conta(QStringLiteral("SELECT permanente FROM TarefasRecursos WHERE tarefa = ? AND recurso = ?"), {b.id, grua}), 1);
}

TEST_F(PainelTarefaTest, ABadRowIsRefusedBeforeAnythingIsWritten)
{
    frmPlanoCapitulos &j = abre();
    // Taken once, before any case. Every refusal has to leave the same bytes, so a partial write
    // in one case would show.
    const QByteArray antes = bytes();
    struct Caso
    {
        const char *nome;
        std::function<void()> edita;
        int texto;
    };
    // Each edit starts from b freshly entered and makes one thing wrong. The quantity must be a
    // whole number, 31 February is no date, and the last case names a in row 2 while row 1 has it
    // already.
    const std::vector<Caso> casos = {
        {"quantity x", [&] { escreve(*j.MSFGrecursos, 1, QStringLiteral("x")); }, 6474},
        {"quantity 1,5", [&] { escreve(*j.MSFGrecursos, 1, QStringLiteral("1,5")); }, 6474},
        {"start", [&] {
             painel().Text_GotFocus(painel().Text2);
             painel().Text2->setText(QStringLiteral("31-02-2024"));
             painel().Text_LostFocus(painel().Text2);
         }, 6472},
        // b follows a: a following b closes the chain.
        {"chain", [&] {
             entra(linhaDe(a));
             escolhePredecessor(1, linhaDe(b));
         }, 568},
        {"twice", [&] {
             escolhePredecessor(2, linhaDe(a));
         }, 567},
    };
    for (const Caso &c : casos) {
        entra(linhaDe(b));
        c.edita();
        // Only the first 20 characters are expected, so the test doesn't depend on how the message
        // ends.
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.texto).left(20));
        painel().AceitarPICB_Click();
        EXPECT_EQ(bytes(), antes) << c.nome;
        EXPECT_TRUE(painel().AceitarPICB->isEnabled()) << c.nome << ": the panel keeps the edit";
    }
}

TEST_F(PainelTarefaTest, AcceptOnASubTaskWritesTheSubTaskAndFlagsItsRows)
{
    frmPlanoCapitulos &j = abre();
    entra(linhaDe(sub));
    painel().Text2->setText(QStringLiteral("05-03-2024"));
    // Focus moves to the duration box before the spin, which then acts on it: 3 days and a value
    // of -1 give the 4 checked below.
    painel().Text_GotFocus(painel().Text4);
    painel().VScroll3->setValue(-1);
    j.MSFGrecursos->setRow(1);
    painel().Combo1_Click(0);
    escolhePredecessor(1, linhaDe(b));
    painel().AceitarPICB_Click();
    // The start stored is the one the link to b then schedules.
    EXPECT_FALSE(campo(QStringLiteral("SubTarefas"), QStringLiteral("datainicio"), sub.id).isNull());
    EXPECT_EQ(campo(QStringLiteral("SubTarefas"), QStringLiteral("duracao"), sub.id).toLong(), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TarefasRecursos WHERE tarefa = ? AND tarefa_subtarefa = 1"), {sub.id}), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Sucessoras WHERE sucessora = ? AND sucessora_subtarefa = 1"), {sub.id}), 1);
    // The summary chapter has the same ID. A row saved without the sub-task flag would land on it
    // and be counted here.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TarefasRecursos WHERE tarefa = ? AND tarefa_subtarefa = 0"), {resumo.id}), 0);
}

TEST_F(PainelTarefaTest, TeamsAddOnlyWhatIsMissingAndCancelLeavesThePlanAsItWas)
{
    frmPlanoCapitulos &j = abre();
    entra(linhaDe(b));
    const qint64 recursosAntes = conta(QStringLiteral("SELECT COUNT(*) FROM RecursosPlaneamento"));
    painel().MostraEquipas();
    ASSERT_EQ(painel().Combo2->count(), 2);
    EXPECT_EQ(painel().Combo2->itemText(0), QStringLiteral("Equipa: Estruturas"));
    painel().Combo2_Click(0);
    // The crane was there: only the labourer comes, with the team's quantity; the crane keeps 1.
    ASSERT_EQ(j.MSFGrecursos->Rows(), 1 + 3 + 10);
    EXPECT_EQ(celula(j.MSFGrecursos, 3, 2), QStringLiteral("Servente"));
    EXPECT_EQ(celula(j.MSFGrecursos, 3, 3), QStringLiteral("3"));
    EXPECT_EQ(celula(j.MSFGrecursos, 2, 3), QStringLiteral("1"));
    painel().MostraEquipas();
    painel().Combo2_Click(0);
    // A second pick of the same team adds nothing, as all its members are now in the grid: still 1
    // + 3 + 10 rows.
    EXPECT_EQ(j.MSFGrecursos->Rows(), 14);
    painel().MostraEquipas();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A equipa está vazia"));
    painel().Combo2_Click(1);
    // Picking a team changes only the panel. The plan's copy of a new resource is not made until
    // the edit is accepted, so there is nothing for Cancel to remove.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecursosPlaneamento")), recursosAntes);

    painel().CancelarPICB_Click();
    // Cancel brings back the two stored resources, so the grid returns to 1 + 2 + 10 rows.
    EXPECT_EQ(j.MSFGrecursos->Rows(), 13);
    EXPECT_FALSE(painel().AceitarPICB->isEnabled());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecursosPlaneamento")), recursosAntes);

    // Accepted, the labourer's plan copy is made with the task's row.
    painel().MostraEquipas();
    painel().Combo2_Click(0);
    painel().AceitarPICB_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT quantidade FROM TarefasRecursos WHERE tarefa = ? AND recurso = ?"), {b.id, servente}), 3);
    EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT unidade FROM RecursosPlaneamento WHERE ID = ?"), {servente}).toText(), QStringLiteral("h"));
}

TEST_F(PainelTarefaTest, AcceptFollowsEveryChangedBoxAndALockedBudgetWritesNothing)
{
    abre();
    entra(linhaDe(b));
    // The start changed, then the duration spun up and back: Accept stays on.
    painel().Text_GotFocus(painel().Text2);
    painel().Text2->setText(QStringLiteral("02-04-2024"));
    painel().Text_LostFocus(painel().Text2);
    painel().Text_GotFocus(painel().Text4);
    painel().VScroll3->setValue(-1);
    EXPECT_EQ(painel().Text4->text(), QStringLiteral("11"));
    // The spin goes by the change from the last value, not by its sign. Returning from -1 to 0 is
    // one step down, from 11 to 10 days.
    painel().VScroll3->setValue(0);
    EXPECT_EQ(painel().Text4->text(), QStringLiteral("10"));
    EXPECT_TRUE(painel().AceitarPICB->isEnabled());
    // A finish typed sets the duration; one before the start is the start, 0 days.
    painel().Text_GotFocus(painel().Text3);
    painel().Text3->setText(QStringLiteral("29-03-2024"));
    painel().Text_LostFocus(painel().Text3);
    // The start comes from the plan grid, not from the box, which still holds the 2 April typed
    // above. The duration is counted in working days from the grid's date, so 29 March is a valid
    // finish.
    const QDate inicio = leDadosPlano(janela->MSFG->TextMatrix(linhaDe(b), ColInicio));
    EXPECT_EQ(painel().Text4->text(), QString::number(FuncoesPublicas::ContaDiasUteis(inicio, QDate(2024, 3, 29))));
    painel().Text_GotFocus(painel().Text3);
    painel().Text3->setText(QStringLiteral("01-03-2024"));
    painel().Text_LostFocus(painel().Text3);
    EXPECT_EQ(painel().Text4->text(), QStringLiteral("0"));
    EXPECT_EQ(painel().Text3->text(), ModeloPlanoCapitulos::textoData(inicio));

    janela->close();
    janela.reset();
    // The lock is written while no window is open, and the snapshot is taken after it. The
    // comparison at the end therefore covers only what the new window does.
    PropriedadesOrcamento::Gravar(orcamento, PropriedadesOrcamento::LinhaBloqueio, QStringLiteral("True"));
    const QByteArray antes = bytes();
    abre();
    entra(linhaDe(b));
    painel().Text2->setText(QStringLiteral("12-03-2024"));
    painel().MostraEquipas();
    painel().Combo2_Click(0);
    EXPECT_EQ(janela->MSFGrecursos->Rows(), 14) << "a team pick still edits the panel";
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    painel().AceitarPICB_Click();
    EXPECT_EQ(bytes(), antes);
}

TEST_F(PainelTarefaTest, DeleteRemovesTheRowAndEmptiesTheOnlyOne)
{
    frmPlanoCapitulos &j = abre();
    entra(linhaDe(b));
    j.MSFGrecursos->setRow(1);
    j.MSFGrecursos->setCol(2);
    int tecla = ui::vbKeyDelete;
    painel().Grelha_KeyDown(*j.MSFGrecursos, tecla);
    EXPECT_EQ(j.MSFGrecursos->Rows(), 12);
    EXPECT_EQ(celula(j.MSFGrecursos, 1, 2), QStringLiteral("Grua"));
    // The panel's list has to lose the same entry as the grid, because saving goes by the list.
    EXPECT_EQ(painel().recursos().front().id, grua);
    // Rows are removed until the heading and one other are left. Deleting that last one clears it
    // but keeps the row, so there is always a place to enter a predecessor.
    while (j.MSFGpredecessores->Rows() > 2) {
        j.MSFGpredecessores->setRow(1);
        tecla = ui::vbKeyDelete;
        painel().Grelha_KeyDown(*j.MSFGpredecessores, tecla);
    }
    escolhePredecessor(1, linhaDe(a));
    tecla = ui::vbKeyDelete;
    painel().Grelha_KeyDown(*j.MSFGpredecessores, tecla);
    EXPECT_EQ(j.MSFGpredecessores->Rows(), 2);
    EXPECT_TRUE(celula(j.MSFGpredecessores, 1, 1).isEmpty());
    painel().AceitarPICB_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Sucessoras WHERE sucessora = ?"), {b.id}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TarefasRecursos WHERE tarefa = ?"), {b.id}), 1);
}

// Each panel carries the content it read along with its edits, and a save writes only the
// differences between the two. Edits to different things can then both be kept, while two edits of
// the same thing make the later save fail.
TEST_F(PainelTarefaTest, TwoPanelsOnOneTaskWriteOnlyWhatEachChanged)
{
    const TabelasPlano tabelas = TabelasPlano::doPlaneamento(0);
    using Mudanca = std::function<void(AceitacaoPainel &)>;
    auto aceitacao = [&](const IdNo &t) {
        ConteudoPainel lido = carregaPainel(orcamento, tabelas, t);
        // The content read goes in twice: as the lists a case may edit and, untouched, as the
        // basis for comparison. The last two values say that neither box was changed.
        return AceitacaoPainel{t, QStringLiteral("11-03-2024"), QStringLiteral("10"), lido.recursos, lido.predecessores, lido, false, false};
    };
    auto quantidade = [](const char *q, qint64 recurso) {
        // The inner function copies what it needs, as it runs long after the call that created it
        // has returned.
        return [=](AceitacaoPainel &p) {
            for (RecursoPainel &r : p.recursos)
                if (r.id == recurso)
                    r.quantidade = QString::fromLatin1(q);
        };
    };
    auto duracao = [](const char *d) {
        return [=](AceitacaoPainel &p) {
            p.duracao = QString::fromLatin1(d);
            // Without this flag the duration text is ignored. That is why, in the second case, a
            // stale "10" in panel B doesn't overwrite the 12 that A has saved.
            p.duracaoAlterada = true;
        };
    };
    auto predecessor = [](const IdNo &de) {
        return [=](AceitacaoPainel &p) {
            PredecessorPainel l;
            l.de = de;
            l.preenchido = true;
            l.nome = QStringLiteral("nova");
            l.tipo = QStringLiteral("CI");
            p.predecessores.push_back(l);
        };
    };
    // Returns the query unrun, so that it reads the database only after both saves.
    auto valor = [&](const char *sql, const db::Params &p) { return [=, this] { return conta(QString::fromLatin1(sql), p); }; };
    using Resultado = db::SaveResult::Outcome;
    const struct
    {
        const char *caso;
        IdNo tarefaB;
        Mudanca a; // panel A, on b, read at the same time as B and saved first
        Mudanca b; // panel B, saved after
        Resultado esperado;
        std::function<qint64()> guardado;
        // In the first case 2 stands for two links: the new one from c and the one from a, now
        // with lag 3d. In the second, 12 days times 100 plus quantity 7 gives 1207, so one number
        // checks both edits. In the last, only A's link from c to b may remain, which makes 1.
        qint64 valor;
    } casos[] = {
        {"A's new predecessor survives B's lag", b, predecessor(c),
         [](AceitacaoPainel &p) { p.predecessores[0].desfasamento = QStringLiteral("3d"); }, Resultado::Saved,
         valor("SELECT COUNT(*) FROM Sucessoras WHERE sucessora = ? AND (tarefa = ? OR valor = '3d')", {b.id, c.id}), 2},
        {"A's duration survives B's quantity", b, duracao("12"), quantidade("7", pedreiro), Resultado::Saved,
         valor("SELECT duracao * 100 + (SELECT quantidade FROM TarefasRecursos WHERE tarefa = ? AND recurso = ?) FROM Artigos WHERE ID = ?",
               {b.id, pedreiro, b.id}),
         1207},
        {"one quantity changed twice", b, quantidade("4", pedreiro), quantidade("6", pedreiro), Resultado::Refused,
         valor("SELECT quantidade FROM TarefasRecursos WHERE tarefa = ? AND recurso = ?", {b.id, pedreiro}), 4},
        {"the duration changed twice", b, duracao("12"), duracao("8"), Resultado::Conflict,
         valor("SELECT duracao FROM Artigos WHERE ID = ?", {b.id}), 12},
        {"B's link closes the chain A's made", c, predecessor(c), predecessor(b), Resultado::Refused,
         valor("SELECT COUNT(*) FROM Sucessoras WHERE sucessora = ? OR (sucessora = ? AND tarefa = ?)", {c.id, b.id, c.id}), 1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        // The transaction is left uncommitted, so each case is undone at the end of its turn and
        // the next one starts from the plan built by SetUp.
        db::Transaction desfaz(orcamento);
        // Both panels are read before either is saved. Reading B after A's save would give it A's
        // changes, and there would be nothing to reconcile.
        AceitacaoPainel pa = aceitacao(b);
        AceitacaoPainel pb = aceitacao(k.tarefaB);
        k.a(pa);
        k.b(pb);
        ASSERT_TRUE(gravaPainel(orcamento, tabelas, pa).saved());
        const db::SaveResult r = gravaPainel(orcamento, tabelas, pb);
        EXPECT_EQ(r.outcome, k.esperado) << r.reason.toStdString();
        EXPECT_EQ(k.guardado(), k.valor);
    }
    // A task deleted meanwhile is said to be gone and gets nothing back.
    AceitacaoPainel p = aceitacao(c);
    predecessor(a)(p);
    // The task goes after the panel was read but before it is saved. This is outside any of the
    // transactions above, so it comes last.
    orcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID = ?"), {c.id});
    EXPECT_EQ(gravaPainel(orcamento, tabelas, p).outcome, Resultado::Gone);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Sucessoras WHERE sucessora = ?"), {c.id}), 0);
}

TEST_F(PainelTarefaTest, TheLinkDialogWritesOnlyWhatChangedFromTheLinkItRead)
{
    const TabelasPlano tabelas = TabelasPlano::doPlaneamento(0);
    const qint64 id = orcamento.scalar(QStringLiteral("SELECT ID FROM Sucessoras WHERE tarefa = ? AND sucessora = ?"), {a.id, b.id}).toLong();
    using Resultado = db::SaveResult::Outcome;
    const struct
    {
        const char *tipoA, *valorA; // A's dialog saves first
        const char *tipoB, *valorB; // B's, read at the same time, after
        Resultado esperado;
        const char *guardado;
    } casos[] = {
        {"II", "2d", "CI", "5d", Resultado::Saved, "II|5d"},
        {"CI", "3d", "CI", "5d", Resultado::Conflict, "CI|3d"},
    };
    // The stored link starts as CI with 2d. In the first case A changes only the type and B only
    // the lag, so both are kept; B's "CI" equals what it read and is not written over A's "II". In
    // the second both change the lag, so B gets a conflict and A's 3d stays.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado);
        db::Transaction desfaz(orcamento);
        const LigacaoEditada lidaA = *leLigacao(orcamento, tabelas, id);
        // A copy of the same reading stands for a second dialog opened before the first was saved.
        const LigacaoEditada lidaB = lidaA;
        ASSERT_TRUE(gravaLigacao(orcamento, tabelas, lidaA, QString::fromLatin1(c.tipoA), QString::fromLatin1(c.valorA)).saved());
        EXPECT_EQ(gravaLigacao(orcamento, tabelas, lidaB, QString::fromLatin1(c.tipoB), QString::fromLatin1(c.valorB)).outcome, c.esperado);
        EXPECT_EQ(orcamento.scalar(QStringLiteral("SELECT tipo || '|' || valor FROM Sucessoras WHERE ID = ?"), {id}).toText(),
                  QString::fromLatin1(c.guardado));
    }
    const LigacaoEditada lida = *leLigacao(orcamento, tabelas, id);
    ASSERT_TRUE(apagaLigacao(orcamento, tabelas, id));
    // The save has to report the missing link rather than insert it again, which the count below
    // confirms.
    EXPECT_EQ(gravaLigacao(orcamento, tabelas, lida, QStringLiteral("II"), QStringLiteral("1d")).outcome, Resultado::Gone);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Sucessoras WHERE ID = ?"), {id}), 0);
}
