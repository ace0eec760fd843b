#include "indicators/FixtureObrasMensais.h"

#include "common/Linguagens2.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/Metas.h"
#include "indicators/data/IndicadoresFirma.h"
#include "indicators/data/Scorecard.h"
#include "indicators/data/IndicadoresMensaisObras.h"
#include "indicators/quality/frmControleEmpresa.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/XbaseError.h"
#include "support/ServidorBaseDados.h"
#include "tenders/data/IndicadoresMensaisOrcamentos.h"
#include "tenders/data/ObrasAdjudicadas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>

namespace {

namespace sc = Scorecard;

TEST(ScorecardRegras, StartYearFallsBackAndStopsAtThisYear)
{
    const QDate hoje(2025, 3, 10);
    const struct
    {
        const char *ano;
        bool apenas;
        int esperado;
    } casos[] = {{"2023", false, 2023}, {"x", false, 2012}, {"", false, 2012}, {"2030", false, 2025}, {"2023", true, 2024}};
    for (const auto &c : casos)
        EXPECT_EQ(sc::AnoInicio(QString::fromLatin1(c.ano), c.apenas, hoje), c.esperado) << c.ano;
}

TEST(ScorecardRegras, ClassificationWeighsEachCountedRowsScore)
{
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    // Score 50 with weight 2, score 100 (lower is better) with weight 1: 67.
    EXPECT_NEAR(*sc::Classificacao({{"75", "2", "100", "50"}, {"5", "1", "10", "20"}}), 66.667, 0.001);
    // A goal equal to its minimum: 100 on the goal, else 0, its weight counting either way.
    EXPECT_DOUBLE_EQ(*sc::Classificacao({{"10", "1", "10", "10"}, {"11", "1", "10", "10"}}), 50);
    // Above the goal scores 100, not more; on the minimum 0.
    EXPECT_DOUBLE_EQ(*sc::Classificacao({{"300", "1", "100", "50"}, {"50", "1", "100", "50"}}), 50);
    // Left out: no weight, a goal or minimum that is not a number, no value.
    EXPECT_FALSE(sc::Classificacao({{"75", "", "100", "50"}, {"75", "1", "x", "50"}, {"", "1", "100", "50"}}));
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

TEST(ScorecardRegras, FourMonthFiguresFollowTheRowsRule)
{
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    EXPECT_EQ(sc::FiguraQuatroMeses(sc::Regra::Percentagem, {"80%", "", "90%", "70%"}), QStringLiteral("60,0%"));
    EXPECT_EQ(sc::FiguraQuatroMeses(sc::Regra::Soma, {"1", "x", "2,5", ""}), QStringLiteral("3,5"));
    EXPECT_EQ(sc::FiguraQuatroMeses(sc::Regra::Media, {"3", "", "3", "3"}), QStringLiteral("2,3"));
    EXPECT_FALSE(sc::FiguraQuatroMeses(sc::Regra::Ultimo, {"1", "2", "3", "4"}));
    FuncoesPublicas::setRegionalSettings(std::nullopt);
}

// The scorecard over a works area of two months with goals; the other areas as registered.
class ScorecardTest : public FixtureObrasMensais
{
protected:
    void SetUp() override
    {
        FixtureObrasMensais::SetUp();
        Relogio::DefineAgora(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
        Metas::RegistaArea(QStringLiteral("obras"), {[] { return IndicadoresMensaisObras::Titulos(); }, [](const Metas::GoalStore &) {
                                                        Metas::TabelaMensal t;
                                                        t.metas[0] = QStringList(28, QString());
                                                        t.metas[0][1] = QStringLiteral("METAS 2025");
                                                        t.metas[0][5] = FuncoesPublicas::FormataNumero(1000, 0);
                                                        t.metas[1] = QStringList(28, QString());
                                                        t.metas[1][5] = QStringLiteral("500");
                                                        t.metas[3] = QStringList(28, QString());
                                                        t.metas[3][5] = QStringLiteral("2");
                                                        for (const char *m : {"set/2024", "nov/2024", "dez/2024", "jan/2025", "fev/2025"}) {
                                                            Metas::LinhaMes l;
                                                            l.rotulo = QString::fromLatin1(m);
                                                            l.celulas.resize(28);
                                                            l.celulas[5].texto = QStringLiteral("750");
                                                            l.celulas[7].texto = QStringLiteral("90");
                                                            t.meses.push_back(l);
                                                        }
                                                        return t;
                                                    }});
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"), pasta);
    }

    void TearDown() override
    {
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"), QString());
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("AnoIndicadores"), QString());
        ApenasAnoActual = false;
        IndicadoresMensaisObras::RegistaMetas();
        FixtureObrasMensais::TearDown();
    }
};

TEST_F(ScorecardTest, MonthsFromTheStartYearWithEachAreasGoalsValuesAndClassification)
{
    sc::Tabela t = sc::Constroi(2024, Relogio::Hoje(), Metas::GoalStore());
    const QStringList &cabecalho = t.celulas[0];
    ASSERT_EQ(cabecalho.size(), sc::PrimeiraColunaMes + 15); // jan/2024 .. mar/2025
    EXPECT_EQ(cabecalho[sc::PrimeiraColunaMes], QStringLiteral("jan/2024"));
    EXPECT_EQ(cabecalho.back(), QStringLiteral("mar/2025"));
    EXPECT_EQ(cabecalho[sc::ColMeta], QStringLiteral("METAS 2025"));
    // Invoicing year to date: goal rows and the months the area lists; March stays empty.
    EXPECT_EQ(t.celulas[2][sc::ColMeta], FuncoesPublicas::FormataNumero(1000, 0));
    EXPECT_EQ(t.celulas[2][sc::ColPonderacao], QStringLiteral("2"));
    EXPECT_EQ(t.celulas[2][sc::ColProc], QStringLiteral("PR02"));
    EXPECT_EQ(t.celulas[2][sc::PrimeiraColunaMes + 12], QStringLiteral("750"));
    EXPECT_EQ(t.celulas[3][sc::PrimeiraColunaMes + 12], QStringLiteral("90"));
    EXPECT_EQ(t.celulas[2].back(), QString());
    // (750 - 500) × 100 ÷ 500 = 50, the one weighted row.
    EXPECT_EQ(t.celulas[sc::LinhaClassificacao][sc::PrimeiraColunaMes + 12], QStringLiteral("50%"));
    EXPECT_EQ(t.celulas[sc::LinhaClassificacao].back(), QString());
    // The areas not in this version are named once each.
    EXPECT_TRUE(t.naoLidas.join(QLatin1Char(' ')).contains(QStringLiteral("PS02")));
    // A build from 2023 has no trace of the earlier one.
    t = sc::Constroi(2023, Relogio::Hoje(), Metas::GoalStore());
    EXPECT_EQ(t.celulas[0].size(), sc::PrimeiraColunaMes + 27);
    EXPECT_EQ(t.celulas[2][sc::PrimeiraColunaMes + 24], QStringLiteral("750"));
}

// An area that could not be read says why in the user's language, whichever layer stopped it.
TEST_F(ScorecardTest, AnAreaNotReadSaysWhyInTheUsersLanguage)
{
    IndicadoresMensaisOrcamentos::RegistaMetas(); // reads the tender register the folder lacks
    Metas::RegistaArea(QStringLiteral("outros"), {[] { return QStringList(); }, [](const Metas::GoalStore &) -> Metas::TabelaMensal {
                           throw xbase::Error(xbase::ErrorKind::MissingTable, QStringLiteral("stk01.dbf"));
                       }});
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    const sc::Tabela t = sc::Constroi(2024, Relogio::Hoje(), Metas::GoalStore());
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    IndicadoresFirma::RegistaMetas();

    const QString causas = t.naoLidas.join(QLatin1Char('\n'));
    EXPECT_TRUE(causas.contains(QStringLiteral("PS03: the indicators were not read (the table stk01.dbf was not found in the company folder)")))
        << causas.toStdString();
    EXPECT_TRUE(causas.contains(QStringLiteral("PR01: the indicators were not read (the file does not exist, cannot be opened or is not a database)")))
        << causas.toStdString();
    EXPECT_FALSE(causas.contains(QStringLiteral("There is no"))) << causas.toStdString();
}

TEST_F(ScorecardTest, WindowKeepsTheSharedFlagAtOpeningAndFourMonthsSumUpFromTheMonths)
{
    ApenasAnoActual = true;
    // No outside program is set: the scorecard says so once and reads the firm's own tables.
    LancamentosLedgora::RepoeAvisoSemPrograma();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7050));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("PS02"));
    auto *j = static_cast<frmControleEmpresa *>(WindowRegistry::create(QStringLiteral("frmControleEmpresa"), WindowRegistry::Policy::Shared));
    ASSERT_TRUE(j);
    j->show();
    EXPECT_TRUE(j->Check3->isChecked());
    EXPECT_TRUE(ApenasAnoActual);
    EXPECT_EQ(j->construcoes(), 1);
    EXPECT_EQ(j->MSFG->TextMatrix(0, sc::PrimeiraColunaMes), QStringLiteral("jan/2024"));
    EXPECT_EQ(j->MSFG->RowHeight(4), 0);
    EXPECT_EQ(j->MSFG->ColWidth(sc::ColMinimo), 0);
    // jan/2024 .. mar/2025: groups end at April, August and December 2024 while two months
    // follow; January 2025 stays a single month, February and March are hidden.
    j->Check2->setChecked(true);
    j->Check2_Click();
    const int dez2024 = sc::PrimeiraColunaMes + 11, jan2025 = dez2024 + 1;
    EXPECT_EQ(j->MSFG->ColWidth(dez2024 - 1), 0);
    EXPECT_GT(j->MSFG->ColWidth(dez2024), 0);
    EXPECT_GT(j->MSFG->ColWidth(jan2025), 0);
    EXPECT_EQ(j->MSFG->ColWidth(jan2025 + 1), 0);
    EXPECT_EQ(j->MSFG->TextMatrix(sc::LinhaClassificacao, sc::ColTipo), QStringLiteral("Média 4 Meses"));
    // September, November and December at 50% over four months.
    const QString grupo = j->MSFG->TextMatrix(sc::LinhaClassificacao, dez2024);
    EXPECT_EQ(grupo, QStringLiteral("37,5%"));
    EXPECT_EQ(j->MSFG->TextMatrix(sc::LinhaClassificacao, jan2025), QStringLiteral("50%"));
    j->resize(j->width() + 40, j->height());
    j->resize(j->width() - 40, j->height());
    EXPECT_EQ(j->MSFG->TextMatrix(sc::LinhaClassificacao, dez2024), grupo);
    // Unticked: the months again, their own values and the goal types.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("PS02"));
    j->Check2->setChecked(false);
    j->Check2_Click();
    EXPECT_EQ(j->MSFG->TextMatrix(sc::LinhaClassificacao, dez2024), QStringLiteral("50%"));
    EXPECT_EQ(j->MSFG->TextMatrix(sc::LinhaClassificacao, sc::ColTipo), QStringLiteral("CLASSIFICAÇÃO GLOBAL:"));
    EXPECT_GT(j->MSFG->ColWidth(jan2025 + 1), 0);
    // The flag's box: a click flips it and rebuilds from AnoIndicadores.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("AnoIndicadores"), QStringLiteral("2023"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("PS02"));
    j->Check3->click();
    EXPECT_FALSE(ApenasAnoActual);
    EXPECT_EQ(j->MSFG->TextMatrix(0, sc::PrimeiraColunaMes), QStringLiteral("jan/2023"));
    EXPECT_EQ(j->MSFG->Cols(), sc::PrimeiraColunaMes + 27);
    delete j;
}

// The marketing and staff areas both read the firm's month figures: with the firm on a server the
// build asks for that database and opens it once for both, and shows what it shows from the file.
TEST_F(ScorecardTest, OnTheServerTheFirmsMonthFiguresAreAskedForAndOpenedOncePerBuild)
{
    BVX_PRECISA_SERVIDOR();
    using EsquemaControloCustos::Base;
    const QString caminho = EsquemaControloCustos::CaminhoFicheiroFirma(Base::Outros, pasta);
    {
        db::Database f = db::Database::open(caminho);
        for (const auto &[mes, visitas] : {std::pair{1, "12"}, std::pair{2, "30"}})
            ::insere(f, QStringLiteral("outros"), {{"data", QDate(2025, mes, 1)}, {"marketing", visitas}, {"ntrabalhadores", 4},
                                                 {"formacaoqualidade", "6"}, {"formacaoSEGURANCA", "2"}});
    }
    const sc::Tabela ficheiro = sc::Constroi(2024, Relogio::Hoje(), Metas::GoalStore());
    const QString esquema = BasesFirma::EsquemaDe(QFileInfo(caminho).fileName());
    const db::ServerAddress servidor = *servidorteste::baseDadosPropria(QStringLiteral("scorecard_bases"), {esquema});
    {
        db::ServerAddress a = servidor;
        a.schema = esquema;
        servidorteste::copiaParaServidor(caminho, a);
    }
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0), pasta);
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {servidor}));
    sc::Constroi(2024, Relogio::Hoje(), Metas::GoalStore()); // the connection and the table's definition, once
    const quint64 antes = db::serverExchanges();
    const sc::Tabela noServidor = sc::Constroi(2024, Relogio::Hoje(), Metas::GoalStore());
    const quint64 trocas = db::serverExchanges() - antes;
    BasesFirma::GuardaLugarEmpresa(0, {});
    EXPECT_EQ(noServidor.celulas, ficheiro.celulas);
    // What neither holds is said as each place's own: the tender register missing from the
    // server is the server's lack, not a file's.
    ASSERT_EQ(noServidor.naoLidas.size(), ficheiro.naoLidas.size());
    for (qsizetype i = 0; i < ficheiro.naoLidas.size(); ++i)
        if (ficheiro.naoLidas[i].startsWith(QLatin1String("PR01")))
            EXPECT_TRUE(noServidor.naoLidas[i].contains(QStringLiteral("(a base de dados carvelo_orcam não existe no servidor ")))
                << noServidor.naoLidas[i].toStdString();
        else
            EXPECT_EQ(noServidor.naoLidas[i], ficheiro.naoLidas[i]);
    // February's visits by the marketing area and training hours by the staff area, read there.
    EXPECT_FALSE(noServidor.celulas[23][sc::PrimeiraColunaMes + 13].isEmpty());
    EXPECT_FALSE(noServidor.celulas[31][sc::PrimeiraColunaMes + 13].isEmpty());
    // One question whether it is there (its opens then cost nothing), one whether the equipment
    // list is, and the month table's one read for both areas (and a session's check, in a run
    // whose earlier tests left one waiting): 9 when each area asked and opened on its own, 6 when
    // each read the table.
    EXPECT_LE(trocas, 5u) << "the second area asked for, opened or read the database again";
}

// The scorecard over the firm's databases on the server, its works area the registered one.
class ScorecardServidorTest : public ScorecardTest
{
protected:
    ScorecardServidorTest() { motor = Motor::Servidor; }
    void SetUp() override
    {
        ScorecardTest::SetUp();
        if (IsSkipped())
            return;
        IndicadoresMensaisObras::RegistaMetas();
    }
};

// Without the outside program the works area reads the firm's own tables alone: the awarded works'
// database, which only the outside program's figures use, is neither asked for nor opened.
TEST_F(ScorecardServidorTest, TheWorksAreaOfTheFirmsOwnTablesReadsOnlyTheControlDatabase)
{
    ObrasAdjudicadas::CriaFicheiro(ObrasAdjudicadas::CaminhoFicheiro(pasta));
    ASSERT_TRUE(BasesFirma::Existe(ObrasAdjudicadas::CaminhoFicheiro(pasta)));
    const Metas::Area *obras = Metas::AreaRegistada(QStringLiteral("obras"));
    ASSERT_TRUE(obras && obras->tabelaMensal);
    db::closeIdleServerConnections(0);
    const quint64 ligacoes = db::serverConnectionsMade();
    const Metas::TabelaMensal primeira = obras->tabelaMensal(Metas::GoalStore());
    EXPECT_EQ(db::serverConnectionsMade() - ligacoes, 1u) << "a session for the awarded works";
    const quint64 antes = db::serverExchanges();
    const Metas::TabelaMensal segunda = obras->tabelaMensal(Metas::GoalStore());
    // The session's check, and the control database's reads, each table once, said ahead in one
    // exchange.
    EXPECT_LE(db::serverExchanges() - antes, 2u);
    ASSERT_EQ(segunda.meses.size(), primeira.meses.size());
}
} // namespace
