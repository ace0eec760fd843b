#include "AccoesQuadro.h"
#include "FixturePlanoSemanal.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "platform/db/RowReader.h"
#include "support/Fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>

namespace quadro_edicao {

using namespace accoes_quadro;

using ui::MsgAnswer;
using Tabela = planosemanal::RegistoPlanoSemanal::Tabela;
namespace Col = planosemanal::Coluna;

constexpr int kBranco = RGB(255, 255, 255);
constexpr int kVerde = RGB(0, 255, 0);
constexpr int kVermelho = RGB(255, 80, 20);
const QString kMarca = QStringLiteral("\u2718");

class WeeklyBoardEditingTest : public FixturePlanoSemanal
{
protected:
    static std::vector<qint64> ordens(const QString &tabela, const QDate &monday)
    {
        std::vector<qint64> o;
        db::RowReader r(DbOrcamento, QStringLiteral("SELECT Ordem FROM %1 WHERE Data = ? ORDER BY Ordem, ID").arg(tabela),
                        {planosemanal::chaveSemana(monday)});
        while (r.next())
            o.push_back(r.toLong(0));
        return o;
    }
    static QStringList descricoes(const QString &tabela, const QDate &monday)
    {
        QStringList d;
        db::RowReader r(DbOrcamento, QStringLiteral("SELECT Descricao FROM %1 WHERE Data = ? ORDER BY Ordem, ID").arg(tabela),
                        {planosemanal::chaveSemana(monday)});
        while (r.next())
            d << r.toText(0);
        return d;
    }
};

TEST_F(WeeklyBoardEditingTest, ATypedTaskStoresItsOneFieldAndTheBlankRowsThatKeepItsPlace)
{
    comTabelas();
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    escreve(*j, 5, Col::TarefaSemana, QStringLiteral("Cofragem"));
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), (QStringList{" ", " ", " ", "Cofragem"}));
    EXPECT_EQ(ordens("PlanoSemanaB", dia(10)), (std::vector<qint64>{2, 3, 4, 5}));
    EXPECT_EQ(conta("PlanoSemanasA"), 0);
    EXPECT_EQ(texto(*j, 5, Col::TarefaSemana).trimmed(), QStringLiteral("Cofragem"));

    // The board's indent is not stored; Esc after typing stores nothing.
    escreve(*j, 5, Col::TarefaSemana, QStringLiteral("  Descofragem"), true);
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)).last(), QStringLiteral("Cofragem"));
    escreve(*j, 5, Col::Tarefa, QStringLiteral("  Estrutura:"));
    EXPECT_EQ(descricoes("PlanoSemanasA", dia(10)).last(), QStringLiteral("Estrutura:"));
    EXPECT_EQ(texto(*j, 5, Col::Bold1), QStringLiteral("True"));

    // A look-ahead third or a day holds a mark or nothing; a separator stores nothing.
    clica(*j, 3, Col::terco(2, 3));
    const qint64 idA = j->Quadro->linhaAntecipacao(3)->id;
    EXPECT_TRUE(campo("PlanoSemanasA", idA, "a23").toBool());
    EXPECT_EQ(texto(*j, 3, Col::terco(2, 3)), kMarca);
    clica(*j, 3, Col::terco(2, 3));
    EXPECT_FALSE(campo("PlanoSemanasA", idA, "a23").toBool());
    clica(*j, 3, Col::separador(2));
    EXPECT_EQ(texto(*j, 3, Col::separador(2)), QString());

    // Friday marked with no goal sets the goal "100%" in the same commit, and unmarked clears it.
    clica(*j, 5, Col::UltimoDia);
    const qint64 idB = j->Quadro->linhaSemana(5)->id;
    EXPECT_TRUE(campo("PlanoSemanaB", idB, "a5").toBool());
    EXPECT_EQ(campo("PlanoSemanaB", idB, "Local").toText(), QStringLiteral("100%"));
    clica(*j, 5, Col::UltimoDia);
    EXPECT_EQ(campo("PlanoSemanaB", idB, "Local").toText(), QStringLiteral(" "));

    // Delete stores a single blank, which the board keeps after a reload.
    apaga(*j, 5, Col::TarefaSemana);
    j->Actualizar();
    EXPECT_EQ(campo("PlanoSemanaB", idB, "Descricao").toText(), QStringLiteral(" "));
    EXPECT_EQ(texto(*j, 5, Col::TarefaSemana).trimmed(), QString());
}

TEST_F(WeeklyBoardEditingTest, AReviewWeekTakesResultsStatusesAndReasonsOnly)
{
    comTabelas();
    linhaB(dia(3), 2, {{"Descricao", "Betonar"}, {"a1", true}, {"a3", true}, {"ppc", " "}, {"ppcobs", "A: chuva"}});
    const qint64 tarefa = linhaA(dia(3), 2, {{"Descricao", "Estrutura"}, {"a3c", 3}});
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    j->HScroll1_Change(-1);
    ASSERT_TRUE(j->Bloqueado());

    // Three clicks on a marked day: done, not done, not assessed.
    const qint64 id = j->Quadro->linhaSemana(2)->id;
    const struct { QString ppc; int cor; QString ppcLabel; } ciclo[] = {
        {"100%", kVerde, "PPC=100%"}, {"0%", kVermelho, "PPC=0%"}, {" ", kBranco, "PPC=N/A"}};
    for (const auto &passo : ciclo) {
        clica(*j, 2, Col::PrimeiroDia);
        EXPECT_EQ(campo("PlanoSemanaB", id, "ppc").toText(), passo.ppc);
        EXPECT_EQ(fundo(*j, 2, Col::PrimeiroDia + 2), passo.cor) << passo.ppc.toStdString();
        EXPECT_EQ(j->LabelPPC->text(), passo.ppcLabel);
    }
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppcobs").toText(), QStringLiteral(" "));

    // Week 3's status cycles from its stored code, painted as the load paints it.
    const qint64 codigos[] = {0, 1, 2, 3};
    for (qint64 codigo : codigos) {
        clica(*j, 2, 11);
        EXPECT_EQ(campo("PlanoSemanasA", tarefa, "a3c").toLong(), codigo);
    }
    EXPECT_EQ(fundo(*j, 2, 12), kVermelho);
    EXPECT_TRUE(campo("PlanoSemanasA", tarefa, "Resultado").isNull()) << "only week 1 carries the row's result";
    clica(*j, 2, Col::separador(2)); // the separator of week 2 acts on week 1
    EXPECT_EQ(campo("PlanoSemanasA", tarefa, "a1c").toLong(), 1);
    EXPECT_EQ(campo("PlanoSemanasA", tarefa, "Resultado").toLong(), 1);

    // Typing and Delete are locked except in the reason column, whose Delete stores a blank.
    const QByteArray antes = orcamento->conteudo();
    escreve(*j, 2, Col::TarefaSemana, QStringLiteral("Outra"));
    apaga(*j, 2, Col::Equipa);
    EXPECT_EQ(orcamento->conteudo(), antes);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET ppcobs = 'B: falta' WHERE ID = ?"), {id});
    j->Actualizar();
    apaga(*j, 2, Col::Justificacao);
    j->Actualizar();
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppcobs").toText(), QStringLiteral(" "));
    EXPECT_EQ(texto(*j, 2, Col::Justificacao), QStringLiteral(" "));
}

TEST_F(WeeklyBoardEditingTest, RowsAreInsertedDeletedAndMovedInTheirOwnHalf)
{
    comTabelas();
    for (int i = 0; i < 5; ++i) {
        linhaA(dia(10), 2 + i, {{"Descricao", QStringLiteral("A%1").arg(i)}});
        linhaB(dia(10), 2 + i, {{"Descricao", QStringLiteral("B%1").arg(i)}});
    }
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);

    // Nothing outside the two halves.
    const QByteArray antes = orcamento->conteudo();
    for (int c : {0, 38, 49, 50}) {
        vai(*j, 5, c);
        j->Inserir_Click();
        j->Eliminar_Click();
        j->VScroll1->setValue(99);
    }
    EXPECT_EQ(orcamento->conteudo(), antes);

    vai(*j, 5, Col::Tarefa);
    j->Inserir_Click();
    EXPECT_EQ(descricoes("PlanoSemanasA", dia(10)), (QStringList{"A0", "A1", "A2", " ", "A3", "A4"}));
    EXPECT_EQ(ordens("PlanoSemanasA", dia(10)), (std::vector<qint64>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), (QStringList{"B0", "B1", "B2", "B3", "B4"}));
    EXPECT_EQ(texto(*j, 6, Col::Tarefa).trimmed(), QStringLiteral("A3"));
    EXPECT_EQ(j->MSFG->Row(), 5);

    // A blank row goes without a question; a described one after a Yes only.
    j->Eliminar_Click();
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("'B2'"));
    vai(*j, 4, Col::Equipa);
    j->Eliminar_Click();
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("'B2'"));
    j->Eliminar_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(descricoes("PlanoSemanasA", dia(10)), (QStringList{"A0", "A1", "A2", "A3", "A4"}));
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), (QStringList{"B0", "B1", "B3", "B4"}));
    EXPECT_EQ(ordens("PlanoSemanaB", dia(10)), (std::vector<qint64>{2, 3, 4, 5}));

    // Two rows sharing an Ordem still swap on the up arrow.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanasA SET Ordem = 3 WHERE Descricao IN ('A1', 'A2')"));
    j->Actualizar();
    vai(*j, 4, Col::Tarefa);
    j->VScroll1->setValue(99);
    EXPECT_EQ(j->VScroll1->value(), 100);
    EXPECT_EQ(texto(*j, 3, Col::Tarefa).trimmed(), QStringLiteral("A2"));
    EXPECT_EQ(texto(*j, 4, Col::Tarefa).trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(ordens("PlanoSemanasA", dia(10)), (std::vector<qint64>{2, 3, 4, 5, 6}));
    EXPECT_EQ(j->MSFG->Row(), 3);
    // The first row goes no higher: nothing is written.
    const QByteArray parado = orcamento->conteudo();
    vai(*j, 2, Col::Tarefa);
    j->VScroll1->setValue(99);
    EXPECT_EQ(orcamento->conteudo(), parado);
}

TEST_F(WeeklyBoardEditingTest, ThePreviousWeekIsCopiedOneWeekToTheLeftOrNotAtAll)
{
    comTabelas();
    const qint64 a = linhaA(dia(3), 2, {{"Descricao", "Alvenaria"}, {"a83", true}, {"a21", true}, {"Resultado", 1}, {"a11", true}});
    linhaA(dia(3), 3, {{"Descricao", "Pilares"}, {"a11", true}, {"a12", true}, {"a23", true}, {"Resultado", 3}});
    linhaB(dia(10), 2, {{"Descricao", "Tarefa da semana"}});
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("importados"));
    j->ImportarSemanaAnterior(true);
    EXPECT_TRUE(scriptedHost().drained());
    const planosemanal::LinhasSemana semana = j->Loja().carregaSemana(dia(10));
    ASSERT_EQ(semana.antevisao.size(), 2u);
    const planosemanal::LinhaAntevisao &alvenaria = semana.antevisao[0];
    EXPECT_TRUE(alvenaria.importado);
    EXPECT_TRUE(alvenaria.marca(7, 3));
    EXPECT_FALSE(alvenaria.marca(8, 3));
    EXPECT_TRUE(alvenaria.marca(1, 1));
    const planosemanal::LinhaAntevisao &pilares = semana.antevisao[1];
    EXPECT_TRUE(pilares.marca(1, 1) && pilares.marca(1, 2));
    EXPECT_FALSE(pilares.marca(1, 3)) << "an unfinished task keeps last week's thirds";
    EXPECT_EQ(semana.plano.size(), 2u);
    EXPECT_EQ(semana.plano[0].descricao, QStringLiteral("Tarefa da semana"));
    EXPECT_EQ(texto(*j, 0, Col::Requisitos), QStringLiteral("(plano importado da semana anterior)"));

    // The board is no longer empty: refused, and nothing changes.
    QByteArray antes = orcamento->conteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("já existem dados"));
    j->ImportarSemanaAnterior(true);
    EXPECT_EQ(orcamento->conteudo(), antes);

    // A task planned last week without its outcome refuses the copy.
    hoje(dia(12));
    j->HScroll1_Change(1);
    ASSERT_EQ(j->diasemana(), dia(17));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanasA SET Resultado = 0 WHERE Data = '10-03-2025'"));
    antes = orcamento->conteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("avanço"));
    j->ImportarSemanaAnterior(false);
    EXPECT_EQ(orcamento->conteudo(), antes);
    EXPECT_TRUE(scriptedHost().drained());
    Q_UNUSED(a);
}

TEST_F(WeeklyBoardEditingTest, ACopyThatFailsHalfwayLeavesTheFileAsItWas)
{
    comTabelas();
    for (int i = 0; i < 12; ++i)
        linhaA(dia(3), 2 + i, {{"Descricao", QStringLiteral("T%1").arg(i)}, {"Resultado", 1}});
    // The eleventh copied row is refused by the file.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON PlanoSemanasA WHEN NEW.Descricao = 'T10' "
                                       "AND NEW.Data = '10-03-2025' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    const QByteArray antes = orcamento->conteudo();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("ficou como estava"));
    j->ImportarSemanaAnterior(true);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(orcamento->conteudo(), antes);
}

TEST_F(WeeklyBoardEditingTest, CopyPasteAndClearingTheLookAheadPlan)
{
    comTabelas();
    const qint64 a = linhaA(dia(10), 2, {{"Descricao", "Estrutura"}, {"a11", true}, {"a2c", 2}});
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);

    // Dragged from bottom right to top left: the same block, TAB and CR LF, the cells as the
    // board shows them (the tasks' indent, the marks).
    j->MSFG->select(3, Col::terco(1, 1), 2, Col::Tarefa);
    j->Copiar();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("  Estrutura\t\t") + kMarca + QStringLiteral("\r\n  \t\t"));
    // A single empty cell leaves the clipboard as it was.
    vai(*j, 9, Col::Equipa);
    j->Copiar();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("  Estrutura")));

    // A 2 × 2 block pasted at column 40: four fields of two rows.
    QGuiApplication::clipboard()->setText(QStringLiteral("Betonar\tLaje 1\r\nDescofrar\tLaje 2\r\n"));
    vai(*j, 2, Col::TarefaSemana);
    j->colar();
    const planosemanal::LinhasSemana semana = j->Loja().carregaSemana(dia(10));
    ASSERT_EQ(semana.plano.size(), 2u);
    EXPECT_EQ(semana.plano[0].descricao, QStringLiteral("Betonar"));
    EXPECT_EQ(semana.plano[0].local, QStringLiteral("Laje 1"));
    EXPECT_EQ(semana.plano[1].descricao, QStringLiteral("Descofrar"));
    EXPECT_EQ(semana.plano[1].local, QStringLiteral("Laje 2"));
    // An empty clipboard pastes nothing.
    QGuiApplication::clipboard()->clear();
    QByteArray antes = orcamento->conteudo();
    j->colar();
    EXPECT_EQ(orcamento->conteudo(), antes);

    // Clearing asks, then empties the look-ahead rows and their week statuses only.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("apagados"));
    j->ApagarPT5_Click();
    EXPECT_EQ(orcamento->conteudo(), antes);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("apagados"));
    j->ApagarPT5_Click();
    EXPECT_EQ(campo("PlanoSemanasA", a, "Descricao").toText(), QStringLiteral(" "));
    EXPECT_FALSE(campo("PlanoSemanasA", a, "a11").toBool());
    EXPECT_EQ(campo("PlanoSemanasA", a, "a2c").toLong(), 0);
    EXPECT_EQ(ordens("PlanoSemanasA", dia(10)).back(), j->MSFG->Rows() - 1);
    EXPECT_EQ(j->Loja().carregaSemana(dia(10)).plano[0].descricao, QStringLiteral("Betonar"));
    EXPECT_EQ(texto(*j, 2, Col::terco(1, 1)), QString());
}

TEST_F(WeeklyBoardEditingTest, ABlockLongerThanTheBoardGrowsItAndStoresEveryLine)
{
    comTabelas();
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    accoes_quadro::colaBlocoLongo(*j, j->diasemana(), 40);
}

TEST_F(WeeklyBoardEditingTest, ALockedBudgetRefusesEveryWriteWithItsMessage)
{
    comTabelas();
    linhaA(dia(10), 2, {{"Descricao", "Estrutura"}});
    linhaB(dia(10), 2, {{"Descricao", "Betonar"}});
    orcamento->reabre(true);
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    const QByteArray antes = orcamento->conteudo();
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    const std::function<void()> escritas[] = {
        [&] { escreve(*j, 2, Col::TarefaSemana, QStringLiteral("Outra")); },
        [&] { clica(*j, 2, Col::terco(1, 1)); },
        [&] { apaga(*j, 2, Col::Tarefa); },
        [&] { vai(*j, 2, Col::Tarefa); j->Inserir_Click(); },
        [&] { vai(*j, 2, Col::Tarefa); j->Eliminar_Click(); },
        [&] { vai(*j, 3, Col::TarefaSemana); j->colar(); },
        [&] { j->ImportarSemanaAnterior(true); },
        [&] { j->ApagarPT5_Click(); },
    };
    for (const auto &escrita : escritas) {
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Bloqueado"));
        escrita();
        EXPECT_TRUE(scriptedHost().drained());
    }
    EXPECT_EQ(orcamento->conteudo(), antes);
}


TEST_F(WeeklyBoardEditingTest, TwoBoardsOnOneEmptyWeekNeverLoseATypedTaskSilently)
{
    comTabelas();
    // Two boards opened on the same empty week, as two workstations would have them.
    auto abreOutro = [] {
        auto *j = qobject_cast<frmPlanoSemanalObra *>(
            WindowRegistry::create(QStringLiteral("frmPlanoSemanalObra"), WindowRegistry::Policy::New));
        WindowRegistry::show(j);
        return j;
    };
    frmPlanoSemanalObra *a = abreOutro();
    frmPlanoSemanalObra *b = abreOutro();
    ASSERT_TRUE(a && b && a != b);
    escreve(*a, 2, Col::TarefaSemana, QStringLiteral("Cofragem"));

    // B types into the row A filled: refused naming the column as B reads it, with what is
    // stored, and B shows A's task.
    scriptedHost().expectMessage(MsgAnswer::Ok,
                                 Linguagens2::Traduz(7400).arg(texto(*b, 1, Col::TarefaSemana).trimmed(), QStringLiteral("Cofragem")));
    escreve(*b, 2, Col::TarefaSemana, QStringLiteral("Betonagem"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(descricoes("PlanoSemanaB", dia(10)), QStringList{"Cofragem"});
    EXPECT_EQ(texto(*b, 2, Col::TarefaSemana).trimmed(), QStringLiteral("Cofragem"));

    // A field A left blank in that row is B's to fill.
    frmPlanoSemanalObra *c = abreOutro();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM PlanoSemanaB"));
    a->Actualizar();
    c->Actualizar();
    escreve(*a, 2, Col::TarefaSemana, QStringLiteral("Armadura"));
    escreve(*c, 2, Col::Equipa, QStringLiteral("Equipa 3"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta("PlanoSemanaB"), 1);
    const qint64 id = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM PlanoSemanaB")).toLong();
    EXPECT_EQ(campo("PlanoSemanaB", id, "Descricao").toText(), QStringLiteral("Armadura"));
    EXPECT_EQ(campo("PlanoSemanaB", id, "Equipa").toText(), QStringLiteral("Equipa 3"));

    // A stored row both boards show: a field the other changed is not written over; another is.
    a->Actualizar();
    c->Actualizar();
    escreve(*a, 2, Col::TarefaSemana, QStringLiteral("Armadura da laje"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Armadura da laje\""));
    escreve(*c, 2, Col::TarefaSemana, QStringLiteral("Betonagem"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(texto(*c, 2, Col::TarefaSemana).trimmed(), QStringLiteral("Armadura da laje"));
    escreve(*a, 2, Col::Objetivo, QStringLiteral("Piso 1"));
    escreve(*c, 2, Col::Equipa, QStringLiteral("Equipa 4"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo("PlanoSemanaB", id, "Descricao").toText(), QStringLiteral("Armadura da laje"));
    EXPECT_EQ(campo("PlanoSemanaB", id, "Local").toText(), QStringLiteral("Piso 1"));
    EXPECT_EQ(campo("PlanoSemanaB", id, "Equipa").toText(), QStringLiteral("Equipa 4"));
}

TEST_F(WeeklyBoardEditingTest, AResultAnotherBoardAssessedIsNotAssessedAgainOverIt)
{
    comTabelas();
    const qint64 id = linhaB(dia(3), 2, {{"Descricao", "Betonar"}, {"a1", true}, {"ppc", " "}, {"ppcobs", " "}});
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    j->HScroll1_Change(-1);
    // Another board assesses the task as not done, with its reason, after this one read the week:
    // this one's click is refused naming the result, and both stay as the other stored them.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET ppc = '0%', ppcobs = 'A: chuva' WHERE ID = ?"), {id});
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"0%\""));
    clica(*j, 2, Col::PrimeiroDia);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppc").toText(), QStringLiteral("0%"));
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppcobs").toText(), QStringLiteral("A: chuva"));
    EXPECT_EQ(texto(*j, 2, Col::Justificacao), QStringLiteral("A: chuva"));
    // Read again, its own click goes on from what is stored, the reason cleared with the result.
    clica(*j, 2, Col::PrimeiroDia);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppc").toText(), QStringLiteral(" "));
    EXPECT_EQ(campo("PlanoSemanaB", id, "ppcobs").toText(), QStringLiteral(" "));
}

} // namespace quadro_edicao
