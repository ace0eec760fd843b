/*
 * Checks the monthly indicators of the tender register at three levels: the calculation alone on
 * tenders held in memory, the window that shows its rows in a grid, and the goals and company
 * figures that read the same months without the window. The calculation gives one row per month
 * that has dated tenders, and columns go by number, the same in a calculated row as in the grid.
 * The window tests store their tenders before the window is shown and rely on the day the fixture
 * fixes in June 2026, from which the current year's goals follow.
 */
#include "support/Fixture.h"
#include "tenders/FixtureOrcamentos.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/registos/IndicadoresEmpresa.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/ui/FlexGrid.h"
#include "support/CabecalhosCortados.h"
#include "tenders/data/IndicadoresMensaisOrcamentos.h"
#include "tenders/register/frmControleOrcamMensal.h"

#include <QApplication>
#include <QPointer>

namespace {

using IndicadoresMensaisOrcamentos::Linha;

// A tender as the tests write it: field names and values, codes as given.
RegistoOrcamentos::Registo tender(std::initializer_list<std::pair<RegistoOrcamentos::Campo, db::Value>> campos)
{
    RegistoOrcamentos::Registo r;
    for (const auto &[c, v] : campos)
        r[c] = v;
    return r;
}

QString texto(const Linha &l, int coluna)
{
    return l.celulas[std::size_t(coluna)].texto;
}

} // namespace

using CampoT = RegistoOrcamentos::Campo;

TEST(IndicadoresMensaisOrcamentosTest, MonthsWithDatedTendersMakeRowsAndTheYearRestartsTheRunningColumns)
{
    // The same tenders with their codes stored as texts and as numbers give the same rows.
    for (const bool comoTexto : {true, false}) {
        SCOPED_TRACE(comoTexto);
        const auto codigo = [&](int c) { return comoTexto ? db::Value(QString::number(c)) : db::Value(qint64(c)); };
        const std::vector<RegistoOrcamentos::Registo> t = {
            tender({{CampoT::dataproposta, QDate(2023, 1, 5)}, {CampoT::tipoconcurso, codigo(1)}, {CampoT::valorproposta, "1000"}}),
            tender({{CampoT::dataproposta, QDate(2024, 1, 9)}, {CampoT::tipoconcurso, codigo(1)}, {CampoT::valorproposta, "abc"},
                    {CampoT::propostaentregue, codigo(2)}, {CampoT::resultado_excluida, codigo(0)}}),
            tender({{CampoT::dataproposta, QDate(2024, 3, 2)}, {CampoT::tipoconcurso, codigo(1)}, {CampoT::valorproposta, "500"}}),
            tender({{CampoT::dataproposta, QDate(2024, 3, 20)}, {CampoT::tipoconcurso, codigo(1)}, {CampoT::valorproposta, "300"}}),
            tender({{CampoT::dataproposta, QDate(2024, 3, 21)}, {CampoT::tipoconcurso, codigo(2)}}),
            // Awards: one in March counts there whatever its own date; one in February has no row.
            tender({{CampoT::resultado_adjudicada, codigo(0)}, {CampoT::resultado_dataadjudicacao, "2024-03-15"}, {CampoT::valorproposta, "700"}}),
            tender({{CampoT::resultado_adjudicada, codigo(0)}, {CampoT::resultado_dataadjudicacao, "2024-02-15"}, {CampoT::valorproposta, "900"}}),
            tender({{CampoT::resultado_adjudicada, codigo(1)}, {CampoT::resultado_dataadjudicacao, "2024-03-15"}, {CampoT::valorproposta, "800"}}),
        };
        // Eight tenders give three rows: the three with award dates carry no proposal date and so
        // make no month of their own, and February 2024 gets none.
        const std::vector<Linha> l = IndicadoresMensaisOrcamentos::Calcula(t);
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(texto(l[0], 1), QStringLiteral("jan/2023"));
        EXPECT_EQ(texto(l[1], 1), QStringLiteral("jan/2024"));
        EXPECT_EQ(texto(l[2], 1), QStringLiteral("mar/2024"));
        // A value that is no number counts in the other columns only.
        EXPECT_EQ(texto(l[1], 2), QStringLiteral("0"));
        EXPECT_EQ(texto(l[1], 4), QStringLiteral("1"));
        EXPECT_EQ(texto(l[1], 8), QStringLiteral("1"));
        EXPECT_EQ(texto(l[1], 30), QStringLiteral("1"));
        // March has three dated tenders, but only the two with a value count here, 500 + 300 =
        // 800; the one of 21 March has none.
        EXPECT_EQ(texto(l[2], 2), QStringLiteral("2"));
        EXPECT_EQ(texto(l[2], 3), FuncoesPublicas::FormataNumero(800, 0));
        // March's average of invitations is (January + March) / 2.
        EXPECT_EQ(texto(l[2], 6), FuncoesPublicas::FormataNumero(1.5, 1));
        // The only tender of type 2 is March's, so January counts as 0: (0 + 1) / 2. January 2023
        // enters neither average; with it column 6 would be (1 + 1 + 2) / 3.
        EXPECT_EQ(texto(l[2], 7), FuncoesPublicas::FormataNumero(0.5, 1));
        EXPECT_EQ(texto(l[2], 9), QStringLiteral("1"));
        // Only the award with code 0 and a date in March is summed: the 800 has code 1, and
        // February's 900 is not carried into March, not even in column 12.
        EXPECT_EQ(texto(l[2], 11), FuncoesPublicas::FormataNumero(700, 0));
        EXPECT_EQ(texto(l[2], 12), FuncoesPublicas::FormataNumero(700, 0));
        EXPECT_EQ(texto(l[2], 15), FuncoesPublicas::FormataNumero(1, 0));
        EXPECT_EQ(texto(l[0], 15), FuncoesPublicas::FormataNumero(0, 0));
    }
}

TEST(IndicadoresMensaisOrcamentosTest, QuotientsStayEmptyWithoutTheirDivisor)
{
    const std::vector<RegistoOrcamentos::Registo> t = {
        // Opened, with a proposal and a cost of 0: the two percentages have no divisor.
        tender({{CampoT::dataproposta, QDate(2024, 12, 1)}, {CampoT::valorcusto, "0"}, {CampoT::resultado_nconcorrentes, "4"},
                {CampoT::resultado_classificacao, "2"}, {CampoT::resultado_propostamaisbaixa, "900"}, {CampoT::valorproposta, "0"}}),
        tender({{CampoT::dataproposta, QDate(2025, 1, 1)}, {CampoT::valorcusto, "800"}, {CampoT::resultado_nconcorrentes, "3"},
                {CampoT::resultado_classificacao, "3"}, {CampoT::resultado_propostamaisbaixa, "900"}, {CampoT::valorproposta, "1000"},
                {CampoT::analise_classificacaofinal, "1"}, {CampoT::criteriovt, "40"}, {CampoT::analise_valiatecnica, "80"}}),
    };
    const std::vector<Linha> l = IndicadoresMensaisOrcamentos::Calcula(t);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_TRUE(l[0].negrito);
    EXPECT_EQ(texto(l[0], 16), FuncoesPublicas::FormataNumero(4, 1));
    // The December proposal and cost are both 0, so dividing the lowest proposal of 900 by them
    // has to leave the cells empty, not show 0 or an infinity.
    EXPECT_EQ(texto(l[0], 20), QString());
    EXPECT_EQ(texto(l[0], 21), QString());
    EXPECT_EQ(texto(l[0], 23), QString());
    EXPECT_EQ(texto(l[0], 13), QString());
    // The lowest proposal as a percentage of the tender's own, 900 / 1000 = 90, and then of its
    // cost, 900 / 800 = 112.5.
    EXPECT_EQ(texto(l[1], 20), FuncoesPublicas::FormataNumero(90, 0));
    EXPECT_EQ(texto(l[1], 21), FuncoesPublicas::FormataNumero(112.5, 0));
    EXPECT_EQ(texto(l[1], 23), FuncoesPublicas::FormataNumero(80, 0));
    EXPECT_EQ(texto(l[1], 13), FuncoesPublicas::FormataNumero(2, 1));
    EXPECT_FALSE(l[1].negrito);
}

class frmControleOrcamMensalTest : public FixtureOrcamentos
{
};

TEST_F(frmControleOrcamMensalTest, TheWindowShowsTheMonthsOrOnlyItsTitles)
{
    orcamento({{"ref", "26001"}, {"dataproposta", db::Value(QDate(2026, 1, 5))}, {"valorproposta", "10"}});
    orcamento({{"ref", "26002"}, {"dataproposta", db::Value(QDate(2026, 2, 5))}, {"valorproposta", "20"}});
    // With titles only, the grid has just its fixed rows and a goal label without a year;
    // otherwise the label names the fixed year and one row per month follows.
    for (const bool titulos : {true, false}) {
        auto *j = qobject_cast<frmControleOrcamMensal *>(WindowRegistry::create(QStringLiteral("frmControleOrcamMensal")));
        j->setProperty("apenascabecalhos", titulos);
        // A firm without its goals file: the goal rows stay empty.
        j->show();
        EXPECT_TRUE(mensagensVistas().isEmpty());
        EXPECT_EQ(j->MSFG->TextMatrix(0, 2), QStringLiteral("Nº Propostas"));
        EXPECT_EQ(j->MSFG->TextMatrix(1, 1), titulos ? QStringLiteral("META:") : QStringLiteral("METAS 2026"));
        // Two months after the fixed rows make row 8 the last, so LinhasFixas is 7: rows 7 and 8
        // are January and February.
        EXPECT_EQ(j->MSFG->Rows(), frmControleOrcamMensal::LinhasFixas + (titulos ? 0 : 2));
        if (!titulos) {
            EXPECT_EQ(j->MSFG->TextMatrix(8, 1), QStringLiteral("fev/2026"));
            // The handler is called directly on the selection just made, column 3 of both months:
            // 10 + 20 = 30.
            j->MSFG->select(7, 3, 8, 3);
            j->MSFG_SelChange();
            EXPECT_EQ(j->soma->text(), QStringLiteral("Soma= ") + FuncoesPublicas::FormataNumero(30, 2));
        }
        j->close();
    }
}

// Every month can be read, the oldest ones too, and the window opens with the latest month at the
// bottom of a full grid: all the months when they fit, else as many as fit above the latest.
TEST_F(frmControleOrcamMensalTest, EveryMonthCanBeScrolledIntoViewAndTheLatestOpensBelowTheOnesBefore)
{
    // Three months fit in the window at this size and eighteen do not, which exercises both ways
    // of opening. Eighteen months from January 2025 end in June 2026, the month the fixture fixes.
    for (const int meses : {3, 18}) {
        SCOPED_TRACE(testing::Message() << meses << " months");
        // Both passes use one register; left in place, the first three tenders would double
        // January to March 2025 in the second pass.
        db::Database::open(caminhoOrcam()).execute(fixtureDoor(), QStringLiteral("DELETE FROM orcam"));
        for (int k = 0; k < meses; ++k)
            orcamento({{"ref", QString::number(25001 + k)}, {"dataproposta", db::Value(QDate(2025, 1, 5).addMonths(k))}, {"valorproposta", "10"}});
        auto *j = qobject_cast<frmControleOrcamMensal *>(WindowRegistry::create(QStringLiteral("frmControleOrcamMensal")));
        ASSERT_TRUE(j);
        j->show();
        j->resize(820, 560);
        // The layout that follows a resize is carried out by pending events, so visibility and the
        // top row are read only after these have run.
        QApplication::processEvents();
        const int ultima = j->MSFG->Rows() - 1;
        // One row per month after the fixed ones: with 3 months the last is row 9, with 18 it is
        // row 24. The rest of the test indexes by it, so a wrong count stops here.
        ASSERT_EQ(ultima, frmControleOrcamMensal::LinhasFixas + meses - 1);
        EXPECT_TRUE(j->MSFG->RowIsVisible(ultima));
        EXPECT_EQ(j->MSFG->Row(), ultima);
        // Three months start right below the fixed rows. With eighteen the top row has to be 20 or
        // less, so at least four months stand above the latest.
        if (meses == 3)
            EXPECT_EQ(j->MSFG->TopRow(), frmControleOrcamMensal::LinhasFixas);
        else
            EXPECT_LT(j->MSFG->TopRow(), ultima - 3);
        // The row above the top one would not fit as well: the grid is full down to the latest.
        if (j->MSFG->TopRow() > frmControleOrcamMensal::LinhasFixas) {
            j->MSFG->setTopRow(j->MSFG->TopRow() - 1);
            EXPECT_FALSE(j->MSFG->RowIsVisible(ultima));
        }
        // A row of height 0 would count in Rows() and yet could not be seen by scrolling; the
        // month's label is printed on a failure.
        for (int r = frmControleOrcamMensal::LinhasFixas; r <= ultima; ++r)
            EXPECT_GT(j->MSFG->RowHeight(r), 0) << j->MSFG->TextMatrix(r, 1).toStdString();
        j->close();
        delete j;
    }
}

TEST_F(frmControleOrcamMensalTest, NoHeadingIsCutAtTheOpeningSizeInAnyLanguage)
{
    orcamento({{"ref", "26001"}, {"dataproposta", db::Value(QDate(2026, 1, 5))}, {"valorproposta", "10"}});
    for (const int idioma : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "language " << idioma);
        // Set before the window is created, so that its headings are made in this language. The
        // variable is global, which is why it goes back to 1 after the loop.
        IdiomaActual = float(idioma);
        auto *j = qobject_cast<frmControleOrcamMensal *>(WindowRegistry::create(QStringLiteral("frmControleOrcamMensal")));
        ASSERT_TRUE(j);
        j->show();
        // The window's size on a 1024 x 768 screen.
        j->resize(820, 560);
        QApplication::processEvents();
        EXPECT_EQ(CabecalhosCortados(*j->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
        j->close();
    }
    IdiomaActual = 1;
}

TEST_F(frmControleOrcamMensalTest, TheYearsGoalsStandAboveTheMonthsWhichTheyShadeAndTheAreaIsKnownToTheGoals)
{
    using EsquemaControloCustos::Base;
    // The goals file has to stand in the control folder under the name EsquemaControloCustos gives
    // it, and be filled before the window is shown.
    const QString ficheiroMetas = pasta + EsquemaControloCustos::NomeFicheiro(Base::Metas);
    EsquemaControloCustos::CriaFicheiroFirma(Base::Metas, ficheiroMetas);
    {
        db::Database metas = db::Database::open(ficheiroMetas);
        const QString sql = QStringLiteral("INSERT INTO metas (area, coluna, ano, meta, Minimo, casasdecimais, ponderacao, tipometa) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Number of proposals: goal 3, minimum 1 this year; last year's goal of column 3 is not shown.
        metas.execute(fixtureDoor(), sql, {QStringLiteral("orcamentos"), 2, 2026, 3.0, 1.0, 0, 3, QStringLiteral("Média")});
        // The year alone keeps this goal out of the window, since the area is the same and column
        // 3 exists: the fixture's day is in 2026.
        metas.execute(fixtureDoor(), sql, {QStringLiteral("orcamentos"), 3, 2025, 9.0, 1.0, 0, 3, QStringLiteral("Média")});
        metas.execute(fixtureDoor(), QStringLiteral("INSERT INTO tipometas (area, coluna, tipometa) VALUES (?, ?, ?)"),
                      {QStringLiteral("orcamentos"), 2, QStringLiteral("Média")});
    }
    orcamento({{"ref", "26001"}, {"dataproposta", db::Value(QDate(2026, 1, 5))}, {"valorproposta", "10"}});
    for (const char *ref : {"26002", "26003", "26004"})
        orcamento({{"ref", ref}, {"dataproposta", db::Value(QDate(2026, 2, 5))}, {"valorproposta", "10"}});

    frmControleOrcamMensal j;
    j.show();
    EXPECT_TRUE(mensagensVistas().isEmpty());
    EXPECT_EQ(j.MSFG->TextMatrix(1, 1).toStdString(), "METAS 2026");
    EXPECT_EQ(j.MSFG->TextMatrix(1, 2).toStdString(), "3");
    EXPECT_EQ(j.MSFG->TextMatrix(2, 2).toStdString(), "1");
    EXPECT_TRUE(j.MSFG->TextMatrix(1, 3).isEmpty());
    // January sits on the minimum, February on the goal.
    const auto fundo = [&](int r) { return j.MSFG->cellStyle(r, 2) ? j.MSFG->cellStyle(r, 2)->backColor : -1; };
    // One January proposal equals the minimum of 1 and gets red; three in February equal the goal
    // of 3 and get yellow-green. A cell without a style of its own gives -1, which matches
    // neither.
    EXPECT_EQ(fundo(7), RGB(180, 0, 0));
    EXPECT_EQ(fundo(8), RGB(180, 255, 0));
    j.close();

    // The goals editor names the columns and the scorecard reads the months without the window.
    EXPECT_EQ(Metas::TituloColuna(QStringLiteral("orcamentos"), 9), QStringLiteral("Nº Propostas Adjud."));
    const Metas::Area *area = Metas::AreaRegistada(QStringLiteral("orcamentos"));
    ASSERT_TRUE(area && area->tabelaMensal);
    // The goals are loaded from the folder and handed in; the months come back in order, so
    // meses[1] is February, and celulas is indexed by the grid's column number.
    const Metas::TabelaMensal tabela = area->tabelaMensal(Metas::GoalStore::Carrega(pasta));
    EXPECT_EQ(tabela.titulos.at(2), QStringLiteral("Nº Propostas"));
    EXPECT_EQ(tabela.metas[0].at(2).toStdString(), "3");
    ASSERT_EQ(tabela.meses.size(), 2u);
    EXPECT_EQ(tabela.meses[1].rotulo.toStdString(), "fev/2026");
    EXPECT_EQ(tabela.meses[1].celulas.at(2).numero, 3.0);
}

TEST_F(frmControleOrcamMensalTest, TheProductionReportTakesTheLastMonthsAwardsWorkedOutAtEachCall)
{
    orcamento({{"ref", "26001"}, {"dataproposta", db::Value(QDate(2026, 1, 5))}, {"valorproposta", "10"}});
    orcamento({{"ref", "26002"}, {"dataproposta", db::Value(QDate(2026, 2, 5))}, {"valorproposta", "700"}, {"resultado_adjudicada", "0"},
               {"resultado_dataadjudicacao", "2026-02-10"}});
    const std::optional<IndicadoresEmpresa::Propostas> antes = IndicadoresEmpresa::UltimoMesPropostas();
    ASSERT_TRUE(antes);
    EXPECT_EQ(antes->valorAdjudicado, 700.0);
    // A second February award brings the sum to 700 + 300 = 1000; a figure kept from the first
    // call would still read 700.
    orcamento({{"ref", "26003"}, {"dataproposta", db::Value(QDate(2026, 2, 6))}, {"valorproposta", "300"}, {"resultado_adjudicada", "0"},
               {"resultado_dataadjudicacao", "2026-02-11"}});
    EXPECT_EQ(IndicadoresEmpresa::UltimoMesPropostas()->valorAdjudicado, 1000.0) << "worked out again, not kept";
    // A register that cannot be read gives no figures, never zeros.
    ASSERT_TRUE(QFile::remove(caminhoOrcam()));
    EXPECT_FALSE(IndicadoresEmpresa::UltimoMesPropostas());
}
