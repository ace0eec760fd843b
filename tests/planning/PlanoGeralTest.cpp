#include "common/Globais.h"
#include "common/Relogio.h"
#include "planning/siteplans/data/PlanoGeral.h"
#include "planning/siteplans/frmPlanoGeral.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"

#include "support/TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using office::ResourceField;

TEST(GeneralPlanTest, MonthColumnsAndQuarterSegments)
{
    // 31 January to 1 March: three months, the first titled by one table of abbreviations.
    const std::vector<QDate> meses = planogeral::Meses(QDate(2027, 1, 31), QDate(2027, 3, 1));
    ASSERT_EQ(meses.size(), 3u);
    EXPECT_EQ(planogeral::TituloMes(meses[0]), QStringLiteral("jan/2027"));
    EXPECT_EQ(planogeral::TituloMes(QDate(2026, 12, 1)), QStringLiteral("dez/2026"));
    EXPECT_EQ(planogeral::Meses(QDate(2027, 1, 3), QDate(2027, 1, 30)).size(), 1u);

    // A milestone marks the quarter its day falls in; from the 24th on, none, and the fourth
    // segment is left empty.
    const QString m = QStringLiteral(" || "), b(4, QLatin1Char(' '));
    const std::pair<int, QString> casos[] = {{8, m + b + b + b}, {15, b + m + b + b}, {23, b + b + m + b}, {24, b + b + b}};
    for (const auto &[dia, esperado] : casos) {
        SCOPED_TRACE(dia);
        const QDate d(2027, 1, dia);
        EXPECT_EQ(planogeral::CelulaMes(QDate(2027, 1, 1), d, d, m), esperado);
    }
    // Today's month and offset; a plan that ended has none.
    EXPECT_EQ(planogeral::MesActual(meses, QDate(2027, 2, 1)), std::make_pair(1, 0.0));
    EXPECT_EQ(planogeral::MesActual(meses, QDate(2027, 6, 1)).first, -1);
}

// A summary at 100 % with tasks at 99 % and 98 %, both holding the purchase "Betão pronto" due
// on hoje, the first also "Betão" (marked "C"); and a milestone on 1 March.
const QDate Hoje(2027, 2, 10);

QString escrevePlano(const TempDir &pasta)
{
    const QString caminho = pasta.path(QStringLiteral("geral.xml"));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project">
<StartDate>2027-01-31T08:00:00</StartDate><FinishDate>2027-03-01T08:00:00</FinishDate><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Summary>1</Summary><PercentComplete>100</PercentComplete>
<Start>2027-01-31T08:00:00</Start><Finish>2027-02-10T17:00:00</Finish><Duration>PT64H0M0S</Duration></Task>
<Task><UID>2</UID><ID>2</ID><Name>Betão</Name><OutlineLevel>2</OutlineLevel><Summary>0</Summary><PercentComplete>99</PercentComplete>
<Start>2027-01-31T08:00:00</Start><Finish>2027-02-10T17:00:00</Finish><Duration>PT64H0M0S</Duration></Task>
<Task><UID>3</UID><ID>3</ID><Name>Cofragem</Name><OutlineLevel>2</OutlineLevel><Summary>0</Summary><PercentComplete>98</PercentComplete>
<Start>2027-02-01T08:00:00</Start><Finish>2027-02-02T17:00:00</Finish><Duration>PT16H0M0S</Duration></Task>
<Task><UID>4</UID><ID>4</ID><Name>Fim</Name><OutlineLevel>1</OutlineLevel><Summary>0</Summary><Milestone>1</Milestone>
<Start>2027-03-01T08:00:00</Start><Finish>2027-03-01T08:00:00</Finish><Duration>PT0H0M0S</Duration></Task></Tasks>
<Resources><Resource><UID>1</UID><ID>1</ID><Name>Betão pronto</Name></Resource><Resource><UID>2</UID><ID>2</ID><Name>Betão</Name></Resource></Resources>
<Assignments><Assignment><UID>1</UID><TaskUID>2</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>3</UID><TaskUID>3</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment></Assignments></Project>)");
    f.close();
    office::ProjectPlan plano;
    EXPECT_EQ(plano.open(caminho), office::PlanOpen::Opened);
    for (const auto &[uid, marca] : {std::pair<qint64, const char *>{1, "c"}, {2, "C"}}) {
        plano.setResourceText(uid, ResourceField::KindMark, QString::fromLatin1(marca));
        plano.setResourceDate(uid, ResourceField::AwardDeadline, Hoje);
        plano.setResourceDate(uid, ResourceField::ConsultationDeadline, Hoje.addDays(5));
    }
    EXPECT_TRUE(plano.save());
    return caminho;
}

TEST(GeneralPlanTest, RowsHideDoneTasksAndCountEachLatePurchaseOnce)
{
    TempDir pasta;
    office::ProjectPlan plano;
    ASSERT_EQ(plano.open(escrevePlano(pasta)), office::PlanOpen::Opened);
    const QDate hoje = Hoje;

    const planogeral::PlanoGeral g = planogeral::CarregaPlanoGeral(plano, hoje, true);
    ASSERT_EQ(g.linhas.size(), 4u);
    ASSERT_EQ(g.meses.size(), 3u);
    EXPECT_FALSE(g.linhas[0].oculta) << "a top-level summary with its tasks, done";
    EXPECT_TRUE(g.linhas[1].oculta) << "99 %";
    EXPECT_FALSE(g.linhas[2].oculta) << "98 %";
    EXPECT_EQ(g.linhas[0].nome, QStringLiteral("+ Estrutura"));
    EXPECT_EQ(g.linhas[2].nome, QStringLiteral("      Cofragem"));
    // "Betão" is a late purchase of its own, though "Betão pronto" begins with it; "Betão pronto"
    // on two tasks counts once. Neither consultation is due yet.
    EXPECT_EQ(g.atrasoConsultasCompras, 2);
    EXPECT_EQ(g.comprasAtrasadas, (QStringList{QStringLiteral("Betão pronto"), QStringLiteral("Betão")}));
    EXPECT_EQ(g.numConsultasAtrasadas, 0);
    EXPECT_EQ(g.linhas[1].compras, QStringLiteral("Betão pronto; Betão; "));
    EXPECT_TRUE(g.linhas[2].compraAtrasada);
    // The milestone marks the first quarter of March; the task from 31/1 to 10/2 two months.
    ASSERT_EQ(g.linhas[3].meses.size(), 1u);
    EXPECT_EQ(g.linhas[3].meses[0].first, 2);
    EXPECT_TRUE(g.linhas[3].meses[0].second.startsWith(QStringLiteral(" || ")));
    EXPECT_EQ(g.linhas[1].meses.size(), 2u);
    EXPECT_TRUE(g.antesDoInicio.isEmpty());
}

// The window: months as columns kept with their dates, the done tasks hidden until the box is
// cleared, the indicators recounted, and the plan file left as it was.
TEST(GeneralPlanTest, TheWindowShowsThePlanByMonthAndWritesNothing)
{
    TempDir pasta;
    const QString caminho = escrevePlano(pasta);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    Relogio::DefineAgora(QDateTime(Hoje, QTime(9, 0)));
    {
        frmPlanoGeral janela;
        janela.link = caminho;
        janela.TabStrip1->setCurrentIndex(0);
        ASSERT_EQ(janela.MSFG->Cols(), frmPlanoGeral::PrimeiroMes + 3);
        EXPECT_EQ(janela.MSFG->TextMatrix(0, frmPlanoGeral::PrimeiroMes + 1), QStringLiteral("fev/2027"));
        EXPECT_EQ(janela.MSFG->model().colData(frmPlanoGeral::PrimeiroMes + 1), QDate(2027, 2, 1).toJulianDay());
        EXPECT_EQ(janela.ColunaMesAtual, frmPlanoGeral::PrimeiroMes + 1);
        EXPECT_EQ(janela.Plano().atrasoConsultasCompras, 2);
        EXPECT_EQ(janela.MSFG->RowHeight(2), 0);
        janela.Check1->click();
        EXPECT_GT(janela.MSFG->RowHeight(2), 0);
        EXPECT_EQ(janela.MSFG->TextMatrix(2, 1), QStringLiteral("   Betão"));
        janela.close();
    }
    office::PlanSession::instance().clear();
    Relogio::DefineAgora(std::nullopt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);

    // No plan: told once, an empty grid.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok);
    frmPlanoGeral semPlano;
    semPlano.link = pasta.path(QStringLiteral("falta.xml"));
    semPlano.TabStrip1->setCurrentIndex(0);
    EXPECT_EQ(semPlano.MSFG->Rows(), 1);
}

} // namespace
