/*
 * Checks that a comparison map named VERSOES, kept in the budget database, follows the list of
 * articles the user has open. The fixture builds a new budget in a temporary folder and leaves it
 * open in the shared DbOrcamento, which the tests query to see what was written. Two tests call
 * MapaVersoes directly, with literal articles or with rows of text. The other two go through the
 * main window's menu command, with bare ChildWindow objects registered under the form names so
 * that the real forms are not needed.
 */
#include "app/FixtureApp.h"

#include "app/files/MapaVersoes.h"
#include "app/main/frmMain.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QDir>

class MapaVersoesTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        WindowRegistry::clear();
        FicheirosPrograma::CriaFicheirosExemplo();
        FicheirosPrograma::DefineNomeBaseDados();
        // CriarOrcamento takes no path, so CaminhoOrcamento has to be set before it and the same
        // path opened after it.
        CaminhoOrcamento = pasta.path(QStringLiteral("versoes.bvx"));
        BasesDeDados::CriarOrcamento();
        DbOrcamento = db::Database::open(CaminhoOrcamento);
        if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
            BasesDeDados::CriarTabelasMapasComparativos();
        // A map of another name must be left alone.
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo) VALUES (?)"), {QStringLiteral("Pintura")});
    }
    // Runs after each test, including those that never write the control folder setting. Deleting
    // it keeps a later test from looking for a control folder inside this test's temporary one.
    void TearDown() override
    {
        FuncoesPublicas::FechaConfiguracao();
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                QStringLiteral("NomePastaDadosControlo-Carvelo"));
        WindowRegistry::clear();
        FixtureApp::TearDown();
    }

    // Article Id and order of the map's rows, by Id.
    QList<std::pair<qint64, qint64>> linhasMapa(qint64 mapa)
    {
        QList<std::pair<qint64, qint64>> out;
        // Sorted by article and not by ordem, so expected lists are written in Id order: a map
        // updated with {13, 1}, {11, 2} reads back as {11, 2}, {13, 1}.
        db::Recordset rs = DbOrcamento.openRecordset(
            QStringLiteral("SELECT ArtigoID, ordem FROM ArtigosMapaComparativo WHERE MapaComparativoID = ? ORDER BY ArtigoID"),
            {db::Value(mapa)});
        for (; !rs.eof(); rs.moveNext())
            out.append({rs.value(0).toLong(), rs.value(1).toLong()});
        return out;
    }

    TempDir pasta;
};

TEST_F(MapaVersoesTest, TheMapFollowsTheListAndKeepsWhatWasEnteredForArticlesThatStay)
{
    // Each pair is an article Id and its position. Only Pintura exists at this point, so this call
    // has to create the map.
    const qint64 mapa = MapaVersoes::Actualiza(DbOrcamento, {{11, 1}, {12, 2}, {13, 3}});
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE MapaComparativo = ?"),
                                 {QStringLiteral("VERSOES")}).toLong(),
              1);
    EXPECT_EQ(linhasMapa(mapa), (QList<std::pair<qint64, qint64>>{{11, 1}, {12, 2}, {13, 3}}));
    // The price goes on an article that stays but changes position. If the update deleted and
    // reinserted its row, the 7.5 would be lost.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ArtigosMapaComparativo SET PrecoComp = 7.5 WHERE ArtigoID = 13"));

    // 12 left the list, 13 moved up, 14 is new.
    EXPECT_EQ(MapaVersoes::Actualiza(DbOrcamento, {{13, 1}, {11, 2}, {14, 3}}), mapa);
    EXPECT_EQ(linhasMapa(mapa), (QList<std::pair<qint64, qint64>>{{11, 2}, {13, 1}, {14, 3}}));
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT PrecoComp FROM ArtigosMapaComparativo WHERE ArtigoID = 13")).toDouble(),
                     7.5);
    // Pintura and VERSOES: the second update reused the map and left the other one in place.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos")).toLong(), 2);
}

TEST_F(MapaVersoesTest, TheArticlesComeFromTheListsRows)
{
    // Column 0 is the Id and column 1 the order. The empty row is dropped, " 22 " is read as 22
    // despite its spaces, and the order "x" becomes null without losing the article.
    const std::vector<MapaVersoes::Artigo> artigos =
        MapaVersoes::ArtigosDasLinhas({{QStringLiteral("21"), QStringLiteral("1")}, {}, {QStringLiteral(" 22 "), QStringLiteral("x")}});
    ASSERT_EQ(artigos.size(), 2u);
    EXPECT_EQ(artigos[0].id, 21);
    EXPECT_EQ(artigos[0].ordem, db::Value(qint64(1)));
    EXPECT_EQ(artigos[1].id, 22);
    EXPECT_TRUE(artigos[1].ordem.isNull());
}

TEST_F(MapaVersoesTest, TheCommandNeedsAnOpenBudget)
{
    frmMain principal;
    // Registered although it must not open, so that finding no window below is due to the
    // command's refusal and not to an unknown name.
    WindowRegistry::registerWindow(QStringLiteral("frmMapaVersoes"), QStringLiteral("BVX"), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmMapaVersoes")); });
    DbOrcamento.close();
    DbOrcamento = db::Database();
    // The expected message is scripted before the click that raises it.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5127));
    principal.mnumapaversoes_Click();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmMapaVersoes")), nullptr);
}

TEST_F(MapaVersoesTest, EachUseBringsTheMapInLineWithTheOpenListAndOpensAnotherWindow)
{
    // A user with the right to the budgets' consultations.
    FuncoesPublicas::FechaConfiguracao();
    const QString controlo = pasta.path(QStringLiteral("controlo"));
    QDir().mkpath(controlo);
    db::Database c = db::Database::create(controlo + QStringLiteral("/carvelo.configur"));
    FuncoesPublicas::CriaTabelaConfUtilizadores(c);
    FuncoesPublicas::CriaAutorizacoesUtilizador(c, FuncoesPublicas::UtilizadorActual());
    FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Orcamentos-acesso"),
                                          QStringLiteral("1"));
    c.close();
    // This setting leads the program to the folder, so it is written once the database there holds
    // the user's right and is closed.
    defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), controlo);

    WindowRegistry::registerWindow(QStringLiteral("frmArtigos"), QStringLiteral("BVX"), WindowRegistry::Policy::Shared, [] {
        auto *lista = new ChildWindow(QStringLiteral("frmArtigos"));
        auto *grelha = new ui::FlexGrid(lista);
        // The command gets at the list's rows through the grid of this name. Row 0 stays blank,
        // and the orders 2 and 1 run against the row positions, so the result shows that the order
        // comes from column 1 and not from the row number.
        grelha->setObjectName(QStringLiteral("MSFG"));
        grelha->setCols(3);
        grelha->setRows(3);
        grelha->setTextMatrix(1, 0, QStringLiteral("31"));
        grelha->setTextMatrix(1, 1, QStringLiteral("2"));
        grelha->setTextMatrix(2, 0, QStringLiteral("32"));
        grelha->setTextMatrix(2, 1, QStringLiteral("1"));
        return lista;
    });
    WindowRegistry::registerWindow(QStringLiteral("frmMapaVersoes"), QStringLiteral("BVX"), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmMapaVersoes")); });
    // The windows open inside the main window and go with it.
    frmMain principal;
    WindowRegistry::open(QStringLiteral("frmArtigos"));
    principal.mnumapaversoes_Click();
    // The second use must find the map made by the first and still open a window of its own.
    principal.mnumapaversoes_Click();

    const QList<ChildWindow *> janelas = WindowRegistry::loaded(QStringLiteral("frmMapaVersoes"));
    ASSERT_EQ(janelas.size(), 2);
    const qint64 mapa = DbOrcamento.scalar(QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = ?"),
                                           {QStringLiteral("VERSOES")}).toLong();
    EXPECT_EQ(linhasMapa(mapa), (QList<std::pair<qint64, qint64>>{{31, 2}, {32, 1}}));
    for (const ChildWindow *j : janelas) {
        EXPECT_EQ(j->property("MapaComparativoID").toLongLong(), mapa);
        EXPECT_EQ(j->property("estemapaID").toLongLong(), mapa);
        // The window's title carries the accent, while the name stored in the table is VERSOES
        // without it.
        EXPECT_EQ(j->property("EsteMapa").toString(), QStringLiteral("VERSÕES"));
        EXPECT_FALSE(j->property("MapaConcluido").toBool());
    }
}
