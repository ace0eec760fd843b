#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/frmControleCompras.h"
#include "platform/db/Recordset.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include "support/PlanoProfundo.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Wednesday: the planning week is the next Monday's.
const QDateTime kAgora(QDate(2026, 12, 16), QTime(10, 0));

// One task of 14 working days from Monday 14/12, not started: the plan ends on 31/12; started no
// earlier than today it ends on 4/1. One purchase whose award deadline is today, not awarded, and
// whose consultation, not done, was due on the 10th.
const char *const PlanoObra = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay>
<FinishDate>2026-12-31T16:00:00</FinishDate><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Start>2026-12-14T08:00:00</Start>
<Finish>2026-12-31T16:00:00</Finish><Duration>PT112H0M0S</Duration><Summary>0</Summary></Task></Tasks>
<Resources><Resource><UID>1</UID><ID>1</ID><Name>Aço</Name></Resource></Resources>
<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment></Assignments>
</Project>)";

class SiteDashboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        m_controlo = PastaControlo;
        m_obras = PastaObras;
        m_obraActual = ObraActual;
        Relogio::DefineAgora(kAgora);
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        PastaObras = pasta.path(QStringLiteral("obras")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        QDir().mkpath(PastaObras + QStringLiteral("A1"));
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            // Term ending on 26/12: ten days from today.
            for (const char *obra : {"A1", "B2"})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, datainicio, prazo, prazoprorrogacao) "
                                            "VALUES (?, 1, 1, ?, 30, 10)"),
                             {QString::fromLatin1(obra), QDate(2026, 11, 16)});
            for (const char *obra : {"A1", "B2"})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO registoscompras (obra, compra, prazoconsulta, cor) VALUES (?, ?, 2, 255)"),
                             {QString::fromLatin1(obra), QString(QStringLiteral("guardada ") + QString::fromLatin1(obra))});
        });
        QFile f(PastaObras + QStringLiteral("A1/plano.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PlanoObra);
        f.close();
        office::ProjectPlan plano;
        ASSERT_EQ(plano.open(f.fileName()), office::PlanOpen::Opened);
        using office::ResourceField;
        plano.setResourceText(1, ResourceField::KindMark, QStringLiteral("c"));
        plano.setResourceDate(1, ResourceField::ConsultationDeadline, QDate(2026, 12, 10));
        plano.setResourceDate(1, ResourceField::AwardDeadline, QDate(2026, 12, 16));
        ASSERT_TRUE(plano.save());
        QFile(PastaObras + QStringLiteral("A1/plano.mpp")).open(QIODevice::WriteOnly);
    }
    void TearDown() override
    {
        office::PlanSession::instance().clear();
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = m_controlo;
        PastaObras = m_obras;
        ObraActual = m_obraActual;
    }

    std::unique_ptr<frmControleCompras> abre(const char *obra, const QString &link)
    {
        auto janela = std::make_unique<frmControleCompras>();
        janela->CODIGOOBRA = QString::fromLatin1(obra);
        janela->link = link;
        janela->Form_Load();
        return janela;
    }

    std::vector<std::vector<db::Value>> linhas(const QString &obra)
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        std::vector<std::vector<db::Value>> l;
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT Data, atraso, desvioaoplanoatual, desvioaoplanobase, "
                                                             "atrasoconsultascompras FROM registosatrasos WHERE Obra = ? ORDER BY ID"),
                                              {obra});
        for (; !rs.eof(); rs.moveNext())
            l.push_back({rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4)});
        return l;
    }

    TempDir pasta;
    QString m_controlo, m_obras, m_obraActual;
};

TEST_F(SiteDashboardTest, TheDashboardShowsItsPlansPurchasesAndStoresItsOwnWeekRow)
{
    const auto a = abre("A1", QStringLiteral("A1/plano.xml"));
    ASSERT_EQ(a->MSFG->Rows(), 2);
    EXPECT_EQ(a->MSFG->TextMatrix(1, 1), QStringLiteral("Aço"));
    EXPECT_EQ(a->MSFG->TextMatrix(1, 13), QStringLiteral("True"));
    EXPECT_EQ(a->MSFG->TextMatrix(1, 14), QStringLiteral("True"));
    EXPECT_EQ(a->ComandoAtraso->Caption(), QString());
    // Late consultation with the award due today: marked, counted only as a late purchase.
    EXPECT_EQ(a->Figuras().compras.atrasoConsultasCompras(), 1);
    EXPECT_EQ(a->Figuras().compras.numeroConsultasAtrasadas(), 0);
    // Five days past the term, four more once the work starts today, ten days left: 90 %.
    EXPECT_EQ(a->Figuras().atrasos.indDesvioPlanoActual(), 5);
    EXPECT_EQ(a->Figuras().atrasos.indDesvioPlanoBase(), 4);
    EXPECT_EQ(a->Figuras().atrasos.indPercentagemAtraso(), 90);
    const auto linhasA = linhas(QStringLiteral("A1"));
    ASSERT_EQ(linhasA.size(), 1u);
    EXPECT_EQ(linhasA[0][0].toText(), QStringLiteral("21-12-2026"));
    EXPECT_EQ(linhasA[0][1].toDouble(), 90);
    EXPECT_EQ(linhasA[0][4].toDouble(), 1);

    // B has no plan: told once, nothing stored for it, its figures not available.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("B2"));
    const auto b = abre("B2", QString());
    EXPECT_EQ(b->ComandoAtraso->Caption(), QStringLiteral("Plano N/D"));
    EXPECT_EQ(b->MSFG->Rows(), 1);
    // While a plan is read the grid shows the site's stored rows, no other site's.
    b->CarregaRegistosCompras();
    ASSERT_EQ(b->MSFG->Rows(), 2);
    EXPECT_EQ(b->MSFG->TextMatrix(1, 1), QStringLiteral("guardada B2"));
    EXPECT_EQ(b->MSFG->TextMatrix(1, 5), QStringLiteral("2"));
    EXPECT_FALSE(b->Figuras().disponivel);
    EXPECT_TRUE(linhas(QStringLiteral("B2")).empty());
    EXPECT_EQ(ObraActual, QStringLiteral("B2"));

    // A's refresh works on A, whatever site became current meanwhile: the same week's row edited.
    a->Actualizar();
    EXPECT_EQ(ObraActual, QStringLiteral("A1"));
    EXPECT_EQ(a->Figuras().atrasos.indPercentagemAtraso(), 90);
    EXPECT_EQ(linhas(QStringLiteral("A1")).size(), 1u);
}

// A site whose plan nests a thousand levels deep, linked along its outline, opens with its finish
// moved on: the first ladder's day's work today, the second's tomorrow.
TEST_F(SiteDashboardTest, ADeepPlanLinkedAlongItsOutlineShowsItsFinishMovedOn)
{
    QFile f(PastaObras + QStringLiteral("A1/profundo.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(planoprofundo::planoEmEscada(500));
    f.close();
    const auto a = abre("A1", QStringLiteral("A1/profundo.xml"));
    EXPECT_EQ(a->Figuras().f1, QDate(2026, 12, 14));
    EXPECT_EQ(a->Figuras().f2, QDate(2026, 12, 17));
}

TEST_F(SiteDashboardTest, APlanThatCannotBeReadIsNotAvailableToldOnceAndWritesNothing)
{
    const QString casos[] = {QStringLiteral("A1/falta.xml"), QStringLiteral("A1/plano.mpp"), QStringLiteral("../fora/plano.xml"),
                             QStringLiteral("A1/../../plano.xml")};
    for (const QString &link : casos) {
        SCOPED_TRACE(link.toStdString());
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QString());
        const auto a = abre("A1", link);
        EXPECT_EQ(a->ComandoAtraso->Caption(), QStringLiteral("Plano N/D"));
        EXPECT_EQ(a->MSFG->Rows(), 1);
        EXPECT_EQ(a->Figuras().compras.atrasoConsultasCompras(), -1);
        EXPECT_TRUE(linhas(QStringLiteral("A1")).empty());
    }
}


TEST_F(SiteDashboardTest, TheSiteReportPrintsTheFiguresTheDashboardWorkedOut)
{
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Orders from Monday 30/11: three weeks listed, the last the coming one of 14/12.
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Encomendas (obra, data) VALUES ('A1', ?)"), {QDate(2026, 11, 30)});
        for (const char *ppc : {"100%", "0%"})
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO PlanoSemanaB (Obra, Data, Ordem, PPC) VALUES ('A1', '07-12-2026', 1, ?)"),
                         {QString::fromLatin1(ppc)});
    }
    const auto a = abre("A1", QStringLiteral("A1/plano.xml"));
    auto *doc = new RecordingSurface;
    a->Doc.reset(doc);
    emit a->ImprimirCOmprasPT->Click(0);
    const QStringList t = doc->texts();
    EXPECT_TRUE(t.contains(QStringLiteral("RELATÓRIO DE OBRA: A1"))) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Compras em atraso: 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Atraso: 90 %")));
    EXPECT_TRUE(t.contains(QStringLiteral("PPC médio: 50 % (médio 6s:25%)")));
    EXPECT_EQ(doc->calls(QStringLiteral("PlaceImage")).size(), 4);
    EXPECT_EQ(doc->names().last(), QStringLiteral("DoPrintDirect"));
}

// The one-site report marks the site against the goals of the firm's database, whatever another
// run left, and prints the company's figures worked out for it.
TEST_F(SiteDashboardTest, TheSiteReportPrintsTheGoalsOfTheFirmsDatabase)
{
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        for (const double meta : {1000.0, 2.0, 70.0, 15.0, 3.0, 4.0})
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO okrmetas (meta, valor) VALUES (?, ?)"), {QStringLiteral("okr"), meta});
    }
    const auto a = abre("A1", QStringLiteral("A1/plano.xml"));
    auto *doc = new RecordingSurface;
    a->Doc.reset(doc);
    a->ImprimirRelatorio1();
    const QStringList t = doc->texts();
    for (const QString &goal : {QStringLiteral("Melhoria Média de Classif. (média 4 meses) >= 2"), QStringLiteral("Compras atrasadas <= 3"),
                                QStringLiteral("VGN (%) <= 4"), QStringLiteral("PPC médio 6 semanas >= 70"), QStringLiteral("Atraso % <= 15")})
        EXPECT_TRUE(t.contains(goal)) << goal.toStdString() << " in " << t.join(QLatin1Char('|')).toStdString();
    // No area computes the company's figures here: they print as not known.
    EXPECT_TRUE(t.contains(QStringLiteral("VGN média 4 meses (): -- %")));
}

} // namespace
