/*
 * Drives the weekly planning window through its handlers and compares what its grids show with
 * what the budget file holds. A typical test creates the tables and stores rows, opens the window
 * with abre(), steps weeks or picks a reason, then reads back cells, colours, labels and stored
 * fields. The tables have to exist before rows are stored, and rows, settings, language and
 * today's date are set before opening, because the window takes them in as it opens. Several tests
 * take the file's bytes beforehand and compare them afterwards, so that even a write leaving the
 * row counts unchanged is noticed.
 */
#include "FixturePlanoSemanal.h"

#include "common/Cores.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

namespace {

using ui::MsgAnswer;
namespace Col = planosemanal::Coluna;

// Colours the cells are compared with. In a week's plan kVerde goes with a result of 100% and
// kVermelho with 0%; in the look-ahead the codes 1, 2 and 3 give green, yellow and orange-red.
constexpr int kBranco = RGB(255, 255, 255);
constexpr int kVerde = RGB(0, 255, 0);
constexpr int kAmarelo = RGB(255, 255, 0);
constexpr int kVermelho = RGB(255, 80, 20);
// The sign a grid cell shows when the stored flag behind it is true; an unset flag leaves the
// cell's text empty.
const QString kMarca = QStringLiteral("\u2718");

// Adds to the fixture short readers for one cell of the main grid, the steps of choosing a reason,
// and a ready-made past week.
class frmPlanoSemanalObraTest : public FixturePlanoSemanal
{
protected:
    // Colour a cell is really seen in. A cell may have no style, or a style with a negative
    // backColor meaning none was set; both fall back to the grid's own background, so an
    // uncoloured cell can be compared with kBranco.
    static int fundo(frmPlanoSemanalObra &j, int linha, int coluna)
    {
        const ui::FlexCellStyle *s = j.MSFG->cellStyle(linha, coluna);
        return s && s->backColor >= 0 ? s->backColor : j.MSFG->BackColor();
    }
    // A cell without a style counts as not bold, so the caller needs no null check.
    static bool negrito(frmPlanoSemanalObra &j, int linha, int coluna)
    {
        const ui::FlexCellStyle *s = j.MSFG->cellStyle(linha, coluna);
        return s && s->bold == 1;
    }
    static QString texto(frmPlanoSemanalObra &j, int linha, int coluna) { return j.MSFG->TextMatrix(linha, coluna); }

    // A result chosen from the reasons list over the reason cell of a row.
    static void escolheRazao(frmPlanoSemanalObra &j, int linha, int indice)
    {
        // The selection comes first because the reason is meant for the selected row; the focus
        // handler then runs before the click, as it would for a user. The index counts from 0 over
        // the whole list, group headings included, so it can also point at an entry that is no
        // reason.
        j.MSFG->select(linha, Col::Justificacao, linha, Col::Justificacao);
        j.Combo1_GotFocus();
        j.Combo1_Click(indice);
    }

    // The week of 3 March under review: three planned tasks, two done, one not.
    void semanaRevista()
    {
        comTabelas();
        linhaB(dia(3), 2, {{"Descricao", "Betonar laje"}, {"a1", true}, {"ppc", "100%"}});
        linhaB(dia(3), 3, {{"Descricao", "Cofrar pilares"}, {"a2", true}, {"ppc", "100%"}});
        linhaB(dia(3), 4, {{"Descricao", "Armar vigas"}, {"a3", true}, {"ppc", "0%"}});
    }
};

TEST_F(frmPlanoSemanalObraTest, OpensOnThePlanningWeekAddsItsTablesAndWritesNoRow)
{
    ObraActual = QStringLiteral("OB7");
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("PlanoSemanasA")));
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("PlanoSemanaB")));
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Planeamento "));
    EXPECT_EQ(j->diasemana(), dia(10));
    EXPECT_EQ(j->Label1->text(), QStringLiteral("Semana: 10/mar./2025"));
    // With no number of weeks stored the window takes 8, and opening does not store that default.
    EXPECT_EQ(j->nsemanas(), 8);
    EXPECT_EQ(j->HScroll2->value(), 8);
    EXPECT_TRUE(nsemanasGuardado().isEmpty());
    // Rows 0 and 1 are not task rows, so 26 rows leave rows 2 to 25 for tasks; the cursor starts
    // on row 2.
    EXPECT_EQ(j->MSFG->Rows(), 26);
    EXPECT_EQ(j->MSFG->Cols(), 53);
    // isVisibleTo(j) tells whether the control would be seen if the window were shown, so the
    // check works although show() has not been called here.
    EXPECT_FALSE(j->LabelPPC->isVisibleTo(j));
    EXPECT_FALSE(j->EditarPlano->isVisibleTo(j));
    // Titles, week headers and the empty rows a first write will store.
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::Tarefa), QStringLiteral("Tarefa"));
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::Equipa), QStringLiteral("Equipa\nNºTrab."));
    EXPECT_NE(j->MSFG2->TextMatrix(1, 44), j->MSFG2->TextMatrix(1, 45)) << "Wednesday and Thursday would merge";
    EXPECT_EQ(j->MSFG2->TextMatrix(0, Col::TarefaSemana), QStringLiteral("PLANO SEMANAL (PS)"));
    // Week 1 runs from Monday 10 March to Friday 14 March. Week 8 starts seven weeks later, on 28
    // April, and ends on 2 May, so the header has to cross two month ends.
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::terco(1, 2)), QStringLiteral("10/03 14/03"));
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Col::terco(8, 1)), QStringLiteral("28/04 02/05"));
    EXPECT_TRUE(j->MSFG2->TextMatrix(0, Col::Tarefa).startsWith(QStringLiteral("PLANO 8 SEMANAS (PTn)")));
    EXPECT_EQ(texto(*j, 0, Col::terco(1, 1)), QStringLiteral("0%"));
    // An empty row already carries its own grid row number as its order, although nothing is
    // stored for it yet.
    EXPECT_EQ(texto(*j, 5, Col::OrdemAntecipacao), QStringLiteral("5"));
    EXPECT_EQ(texto(*j, 5, Col::OrdemSemana), QStringLiteral("5"));
    EXPECT_EQ(texto(*j, 5, Col::CalculoPpc), QStringLiteral(" "));
    EXPECT_EQ(j->MSFG->Row(), 2);
    EXPECT_EQ(j->MSFG->Col(), Col::Tarefa);
    EXPECT_EQ(conta(QStringLiteral("PlanoSemanasA")) + conta(QStringLiteral("PlanoSemanaB")), 0);
    EXPECT_EQ(ObraActual, QStringLiteral("OB7")) << "the current work is the works register's";
    ObraActual.clear();

    // Shown again while open: brought forward as it stands.
    j->HScroll1_Change(-1);
    EXPECT_EQ(abre(), j);
    EXPECT_EQ(j->diasemana(), dia(3));

    // Closed and opened again: the file is not touched.
    j->Ok_Click();
    EXPECT_FALSE(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSW")).isEmpty());
    EXPECT_FALSE(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("ControlePSH")).isEmpty());
    // Taken after the first opening, which added the tables; from here on, opening again must
    // leave the bytes alone.
    const QByteArray antes = orcamento->conteudo();
    frmPlanoSemanalObra *outra = abre();
    ASSERT_TRUE(outra);
    EXPECT_EQ(outra->diasemana(), dia(10));
    EXPECT_EQ(orcamento->conteudo(), antes);
}

TEST_F(frmPlanoSemanalObraTest, OpensOnThisWeekUntilTuesdayAndNamesTheWorkFromTheBudget)
{
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Escola Básica"));
    // 4 March 2025 is a Tuesday, the last day on which the window still opens on the current week,
    // here that of Monday 3 March.
    hoje(dia(4));
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->diasemana(), dia(3));
    EXPECT_EQ(j->NomeObra(), QStringLiteral("Escola Básica"));
    EXPECT_EQ(j->property("NomeObra").toString(), QStringLiteral("Escola Básica"));
}

TEST_F(frmPlanoSemanalObraTest, RefusesToOpenWithoutABudgetOrOnALockedOneWithoutItsTables)
{
    // A locked budget without the tables: the file stays as it was, to the byte.
    orcamento->reabre(true);
    const QByteArray antes = orcamento->conteudo();
    // The expected message is scripted before the call that raises it, since abre() returns only
    // after the refusal is over.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("bloqueado"));
    EXPECT_EQ(abre(), nullptr);
    EXPECT_EQ(orcamento->conteudo(), antes);

    // No properties.
    orcamento->reabre(false);
    // The database is open and writable here but its properties are empty, which counts as no open
    // budget. The refusal has to come before the tables are created, hence the check on
    // PlanoSemanasA.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Propriedades"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não há um orçamento aberto"));
    EXPECT_EQ(abre(), nullptr);
    EXPECT_FALSE(DbOrcamento.hasTable(QStringLiteral("PlanoSemanasA")));

    // No budget.
    DbOrcamento.close();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não há um orçamento aberto"));
    EXPECT_EQ(abre(), nullptr);
    // None of the three refusals may leave a half-opened window registered.
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmPlanoSemanalObra")).isEmpty());
}

TEST_F(frmPlanoSemanalObraTest, ShowsTheWeeksMarksColoursResultsAndHeadings)
{
    comTabelas();
    const QDate s = dia(10);
    // In the field names a11 is the first third of week 1 and a23 the last third of week 2, while
    // a1c holds the colour code of week 1. The orders 2 to 6 land on grid rows 2 to 6.
    linhaA(s, 2, {{"Descricao", "Estruturas:"}, {"Importado", true}, {"a11", true}, {"a23", true}, {"a1c", 0},
                  {"a2c", 3}, {"a3c", 4}, {"Resultado", 1}});
    linhaA(s, 3, {{"Descricao", "Cofragem"}, {"a12", true}, {"Observacoes", "Grua"}, {"Resultado", 2}});
    linhaA(s, 4, {{"Descricao", "   "}, {"a11", true}, {"a1c", 1}, {"Resultado", 3}});
    // Stored with its two leading spaces and still shown with two, while a task stored without
    // them gains two: the indent is brought to a fixed width, not added on top.
    linhaA(s, 5, {{"Descricao", "  Betão"}});
    linhaA(s, 6, {{"Descricao", " "}, {"a21", true}, {"a2c", 2}});
    linhaB(s, 2, {{"Descricao", "Betonar laje"}, {"Local", "100%"}, {"a1", true}, {"a3", true}, {"ppc", "100%"}, {"Equipa", "3"}});
    const qint64 semResultado = linhaB(s, 3, {{"Descricao", "Piso 1:"}, {"a2", true}});
    // Leaves the result truly NULL rather than an empty text; the board must then show a single
    // space in the result cell.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET ppc = NULL WHERE ID = ?"), {semResultado});
    linhaB(s, 4, {{"Descricao", "Armar"}, {"a5", true}, {"ppc", "0%"}});
    const QByteArray antes = orcamento->conteudo();

    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    // Opening has already filled the board, so this draws it a second time; marks, indents and
    // colours must come out the same and not pile up.
    j->Actualizar();
    // The notice and the look-ahead result (1, ½ and 0 over three) in the board's row 0.
    EXPECT_EQ(texto(*j, 0, 6), QStringLiteral("(plano importado da semana anterior)"));
    EXPECT_EQ(texto(*j, 0, Col::Requisitos), QStringLiteral("(plano importado da semana anterior)"));
    for (int c = 3; c <= 5; ++c)
        EXPECT_EQ(texto(*j, 0, c), QStringLiteral("50%"));
    // Marks and week colours: codes 0, 4 and none white, 3 orange-red, 1 green.
    EXPECT_EQ(texto(*j, 2, Col::terco(1, 1)), kMarca);
    EXPECT_EQ(texto(*j, 2, Col::terco(1, 2)), QString());
    EXPECT_EQ(texto(*j, 2, Col::terco(2, 3)), kMarca);
    struct Cor { int linha, semana, cor; };
    // Row, week and expected colour. A week's colour has to fill its three thirds, marked or not:
    // in row 2 week 2 only the last third has a mark, yet the three cells are orange-red.
    const Cor cores[] = {{2, 1, kBranco}, {2, 2, kVermelho}, {2, 3, kBranco}, {2, 4, kBranco}, {4, 1, kVerde}, {6, 2, kAmarelo}};
    for (const Cor &c : cores)
        for (int t = 1; t <= 3; ++t)
            EXPECT_EQ(fundo(*j, c.linha, Col::terco(c.semana, t)), c.cor) << "row " << c.linha << " week " << c.semana;
    // Row 4 has no description but lies above the last described row: its marks show. Row 6 lies
    // below it: its texts and marks go, its colours stay.
    EXPECT_EQ(j->Quadro->UltimaLinhaPlano(), 5);
    EXPECT_EQ(texto(*j, 4, Col::terco(1, 1)), kMarca);
    EXPECT_EQ(texto(*j, 6, Col::terco(2, 1)), QString());
    EXPECT_EQ(texto(*j, 3, Col::Requisitos), QStringLiteral("Grua"));
    // Headings bold and flush left, tasks indented, the last grid row too.
    EXPECT_EQ(texto(*j, 2, Col::Tarefa), QStringLiteral("Estruturas:"));
    EXPECT_TRUE(negrito(*j, 2, Col::Tarefa));
    EXPECT_EQ(texto(*j, 2, Col::Bold1), QStringLiteral("True"));
    EXPECT_EQ(texto(*j, 5, Col::Tarefa), QStringLiteral("  Betão"));
    EXPECT_FALSE(negrito(*j, 5, Col::Tarefa));
    EXPECT_EQ(texto(*j, 5, Col::Bold1), QStringLiteral("False"));
    EXPECT_EQ(texto(*j, 3, Col::TarefaSemana), QStringLiteral("Piso 1:"));
    EXPECT_EQ(texto(*j, 3, Col::Bold2), QStringLiteral("True"));
    EXPECT_EQ(texto(*j, 25, Col::Bold1), QStringLiteral("False"));
    // The week's plan: days marked and coloured by the result.
    EXPECT_EQ(texto(*j, 2, Col::Objetivo), QStringLiteral("100%"));
    EXPECT_EQ(texto(*j, 2, Col::Equipa), QStringLiteral("3"));
    // The row has a1 and a3 set, so the first and third days are marked, and its 100% turns just
    // those two green; unmarked days stay white.
    const int dias[] = {kVerde, kBranco, kVerde, kBranco, kBranco};
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(texto(*j, 2, Col::PrimeiroDia + d), d == 0 || d == 2 ? kMarca : QString()) << d;
        EXPECT_EQ(fundo(*j, 2, Col::PrimeiroDia + d), dias[d]) << d;
    }
    // The fifth day, a5, is the last day column, and the row's 0% colours it orange-red.
    EXPECT_EQ(fundo(*j, 4, Col::UltimoDia), kVermelho);
    EXPECT_EQ(texto(*j, 3, Col::CalculoPpc), QStringLiteral(" "));
    EXPECT_EQ(texto(*j, 3, Col::Justificacao), QStringLiteral(" "));
    EXPECT_EQ(orcamento->conteudo(), antes);
}

TEST_F(frmPlanoSemanalObraTest, AWeekLongerThanTheBoardGrowsItAndStoresNothingMore)
{
    comTabelas();
    // Orders 100 to 129 fill rows 2 to 31, so the grid grows to 32 rows. Position comes from the
    // sequence, but the stored order is kept: row 31 shows 129, not 31.
    for (int i = 0; i < 30; ++i)
        linhaA(dia(10), 100 + i, {{"Descricao", QStringLiteral("Tarefa %1").arg(i)}, {"a81", true}});
    // Ten rows end on row 11, well short of the look-ahead's thirty. Row 12 is therefore blank on
    // this side, shows its own number as order and has no stored row behind it.
    for (int i = 0; i < 10; ++i)
        linhaB(dia(10), i, {{"Descricao", QStringLiteral("Semana %1").arg(i)}});
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->MSFG->Rows(), 32);
    EXPECT_EQ(texto(*j, 31, Col::Tarefa), QStringLiteral("  Tarefa 29"));
    EXPECT_EQ(texto(*j, 31, Col::terco(8, 1)), kMarca);
    EXPECT_EQ(texto(*j, 31, Col::OrdemAntecipacao), QStringLiteral("129"));
    EXPECT_EQ(texto(*j, 11, Col::TarefaSemana), QStringLiteral("  Semana 9"));
    EXPECT_EQ(texto(*j, 12, Col::TarefaSemana), QStringLiteral("  "));
    EXPECT_EQ(texto(*j, 12, Col::OrdemSemana), QStringLiteral("12"));
    EXPECT_EQ(j->Quadro->linhaSemana(12), nullptr);
    EXPECT_EQ(conta(QStringLiteral("PlanoSemanasA")), 30);
    EXPECT_EQ(conta(QStringLiteral("PlanoSemanaB")), 10);
}

TEST_F(frmPlanoSemanalObraTest, StepsBackWithoutLimitAndForwardToTheWeekAfterThePlanningWeek)
{
    semanaRevista();
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    j->show();
    const QByteArray antes = orcamento->conteudo();
    for (int i = 0; i < 10; ++i)
        j->HScroll1_Change(-1);
    EXPECT_EQ(j->diasemana(), dia(10).addDays(-70));
    // Twelve steps from ten weeks back would reach 24 March; the window stops at 17 March, one
    // week after the planning week, and ignores the step left over.
    for (int i = 0; i < 12; ++i)
        j->HScroll1_Change(1);
    EXPECT_EQ(j->diasemana(), dia(17));
    EXPECT_EQ(orcamento->conteudo(), antes) << "looking at weeks writes nothing";

    struct Estilo { QDate semana; bool ppc, editar, azul; };
    // Listed from the latest week to the earliest, because the loop below steps only backwards.
    // The PPC label is hidden in the planning week alone, which is also the one drawn in blue; the
    // edit button shows just for the week before it.
    const Estilo estilos[] = {{dia(17), true, false, false}, {dia(10), false, false, true}, {dia(3), true, true, false}};
    for (const Estilo &e : estilos) {
        while (j->diasemana() > e.semana)
            j->HScroll1_Change(-1);
        SCOPED_TRACE(e.semana.toString().toStdString());
        EXPECT_EQ(j->LabelPPC->isVisibleTo(j), e.ppc);
        EXPECT_EQ(j->EditarPlano->isVisibleTo(j), e.editar);
        EXPECT_EQ(j->MSFG->ForeColor(), e.azul ? RGB(0, 0, 255) : 0);
        EXPECT_EQ(j->Label1->palette().color(QPalette::WindowText), e.azul ? QColor(0, 0, 255) : QColor(0, 0, 0));
    }
    // The week under review shows its PPC and its result columns.
    EXPECT_EQ(j->LabelPPC->text(), QStringLiteral("PPC=67%"));
    EXPECT_GT(j->MSFG->ColWidth(Col::CalculoPpc), 0);
    EXPECT_EQ(texto(*j, 4, Col::TarefaSemana), QStringLiteral("  Armar vigas"));

    // The bar: an arrow steps one week; a drag of its box steps one week however far it goes.
    j->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(j->diasemana(), dia(10));
    EXPECT_EQ(j->MSFG->ColWidth(Col::CalculoPpc), 0);
    // The box is pulled to the far end of the bar and released, yet the week goes only from 10 to
    // 3 March.
    j->HScroll1->setSliderDown(true);
    j->HScroll1->setSliderPosition(j->HScroll1->minimum());
    j->HScroll1->setSliderDown(false);
    EXPECT_EQ(j->diasemana(), dia(3));
}

TEST_F(frmPlanoSemanalObraTest, KeepsTheNumberOfWeeksWithinTwoAndEight)
{
    const QString chave = QStringLiteral("NSemanas");
    // Stored text and the number it must become: 12 is cut to 8, 0 is raised to 2, and 5 is kept.
    // The corrected number is also written back to the setting.
    const std::pair<const char *, int> guardados[] = {{"12", 8}, {"0", 2}, {"5", 5}};
    for (const auto &[guardado, semanas] : guardados) {
        SCOPED_TRACE(guardado);
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, QString::fromLatin1(guardado));
        frmPlanoSemanalObra *j = abre();
        ASSERT_TRUE(j);
        EXPECT_EQ(j->nsemanas(), semanas);
        EXPECT_EQ(nsemanasGuardado(), QString::number(semanas));
        // An open window would be returned again by abre() as it stands, so it has to go before
        // the next stored value can be read.
        delete j;
    }

    // Five weeks chosen: weeks 6 to 8 keep their rows but get no width.
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    j->resize(1400, 700);
    j->show();
    // The loop left 5 stored, so the window opens on 5; going to 8 is a real change of value,
    // which the bar signals, and gives the width to compare with.
    j->HScroll2->setValue(8);
    EXPECT_EQ(nsemanasGuardado(), QStringLiteral("8"));
    const int tarefa = j->MSFG->ColWidth(Col::Tarefa);
    j->HScroll2->setValue(5);
    EXPECT_EQ(nsemanasGuardado(), QStringLiteral("5"));
    for (int c = Col::separador(6); c <= Col::UltimaMarca; ++c)
        EXPECT_EQ(j->MSFG->ColWidth(c), 0) << c;
    EXPECT_EQ(j->MSFG2->ColWidth(Col::UltimaMarca), 0);
    EXPECT_GT(j->MSFG->ColWidth(Col::terco(5, 3)), 0);
    // The task column takes up the freed space: three hidden weeks at 307.5 each widen it by
    // 922.5.
    EXPECT_NEAR(j->MSFG->ColWidth(Col::Tarefa), tarefa + 3 * 307.5, 2);
    EXPECT_TRUE(j->Quadro->CabecalhoPlanoSemanal().startsWith(QStringLiteral("PLANO 5 SEMANAS (PTn)")));
    EXPECT_EQ(j->MSFG2->TextMatrix(0, Col::Tarefa), j->Quadro->CabecalhoPlanoSemanal());
}

TEST_F(frmPlanoSemanalObraTest, AChosenReasonIsSavedAtOnceAndAHeadingIsNoReasonInAnyLanguage)
{
    semanaRevista();
    // Set before opening, so that the reasons list is filled in English.
    IdiomaActual = 2;
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    j->HScroll1_Change(-1);
    ASSERT_EQ(j->Combo1->count(), 14);
    const qint64 id = j->Quadro->linhaSemana(4)->id;

    escolheRazao(*j, 4, 1);
    // The reason must agree in three places: the grid cell, the stored field and the row the board
    // keeps in memory.
    EXPECT_EQ(texto(*j, 4, Col::Justificacao), QStringLiteral("C: lack of materials"));
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppcobs").toText(), QStringLiteral("C: lack of materials"));
    EXPECT_EQ(j->Quadro->linhaSemana(4)->ppcobs, QStringLiteral("C: lack of materials"));

    // The English heading of the subcontractor's group writes nothing into the cell; the row is
    // saved and the PPC computed again all the same.
    j->MSFG->setTextMatrix(2, Col::CalculoPpc, QStringLiteral("0%"));
    j->LinhaActual = 2;
    ASSERT_TRUE(j->registarPPC());
    escolheRazao(*j, 4, 5);
    EXPECT_EQ(texto(*j, 4, Col::Justificacao), QStringLiteral("C: lack of materials"));
    EXPECT_EQ(j->LabelPPC->text(), QStringLiteral("PPC=33%"));
    EXPECT_FALSE(j->Combo1->isVisibleTo(j));

    // A row shown without a stored one is stored by its first write, after the blank rows that
    // keep it in its place.
    j->LinhaActual = 20;
    ASSERT_TRUE(j->registarPPC());
    ASSERT_NE(j->Quadro->linhaSemana(20), nullptr);
    EXPECT_EQ(campo("PlanoSemanaB", j->Quadro->linhaSemana(20)->id, "Ordem").toLong(), 20);
    // Rows 2 to 4 were stored already; writing row 20 adds blanks for rows 5 to 19 and the row
    // itself, so 3 + 15 + 1 = 19.
    EXPECT_EQ(conta(QStringLiteral("PlanoSemanaB")), 19);
}

TEST_F(frmPlanoSemanalObraTest, ALockedBudgetIsShownAndNothingIsWrittenToIt)
{
    semanaRevista();
    // Locked only after the tables and rows are in place; a locked budget that has its tables
    // opens for reading, while one without them is refused.
    orcamento->reabre(true);
    const QByteArray antes = orcamento->conteudo();
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->SoLeitura());
    j->HScroll1_Change(-1);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Bloqueado"));
    escolheRazao(*j, 4, 1);
    // The refused choice must not stay on screen either: the cell keeps its single space, so the
    // grid does not show a reason the file lacks.
    EXPECT_EQ(texto(*j, 4, Col::Justificacao), QStringLiteral(" "));
    EXPECT_EQ(orcamento->conteudo(), antes);
}

} // namespace
