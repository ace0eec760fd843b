#include "app/main/MenuPrincipal.h"
#include "app/main/NavegadorFixture.h"
#include "app/startup/ProgramaProcesso.h"

#include "app/files/BloqueioOrcamento.h"
#include "app/files/FicheirosRecentes.h"
#include "app/startup/Module1.h"
#include "app/startup/frmSplash.h"
#include "quality/data/DadosAcoes.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

using ui::MsgAnswer;

// Start-up with the price database and budget the settings name: a price database made without
// the planning catalogue and a budget with its works name.
class ArranqueTest : public NavegadorTest
{
protected:
    void SetUp() override
    {
        NavegadorTest::SetUp();
        baseDados = dados.path(QStringLiteral("Precos.bdd"));
        orcamento = dados.path(QStringLiteral("Moradia.bvx"));
        CaminhoBaseDados = baseDados;
        BasesDeDados::CriarBaseDados();
        CaminhoOrcamento = orcamento;
        BasesDeDados::CriarOrcamento();
        db::Database f = db::Database::open(orcamento);
        PropriedadesOrcamento::Gravar(f, PropriedadesOrcamento::LinhaObra, db::Value("Moradia em Braga"));
        f.close();
        CaminhoBaseDados.clear();
        CaminhoOrcamento.clear();
        defineDefinicao(QStringLiteral("NomeBaseDados"), baseDados);
        defineDefinicao(QStringLiteral("NomeOrcamento"), orcamento);
    }

    static qint64 linhas(const QString &tabela)
    {
        return DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + DbBaseDados.quotedTable(tabela)).toLong();
    }

    QString baseDados;
    QString orcamento;
};

TEST_F(ArranqueTest, TheStartOpensBothFilesAddsThePlanningCatalogueAndBuildsTheNavigator)
{
    {
        db::Database antes = db::Database::open(baseDados, db::Database::Mode::ReadOnly);
        ASSERT_FALSE(antes.hasTable(QStringLiteral("RecursosPlaneamento")));
    }
    frmMain &m = arranca();

    ASSERT_TRUE(DbBaseDados.isOpen());
    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_EQ(linhas(QStringLiteral("RecursosPlaneamento")), 19);
    EXPECT_EQ(linhas(QStringLiteral("EquipasPlaneamento")), 9);
    EXPECT_EQ(linhas(QStringLiteral("EqRec")), 10);
    EXPECT_EQ(linhas(QStringLiteral("ComprasPlaneamento")), 0);

    EXPECT_EQ(m.windowTitle(), QStringLiteral("Moradia em Braga"));
    EXPECT_EQ(m.TipoNavegador, QStringLiteral("BVX"));
    ASSERT_NE(no(*m.TreeView1, "root"), nullptr);
    EXPECT_EQ(no(*m.TreeView1, "root")->text(0), QStringLiteral("Orçamento [Moradia.bvx]"));
    EXPECT_EQ(m.NoNavegadorActual, QStringLiteral("root")) << "the start-up ran one tick";
    EXPECT_EQ(FicheirosRecentes::Ler().value(0), orcamento);
}

// A start quicker than the splash's second and a half: the splash, told it may go, goes as the main
// window shows rather than lie over it; one not told stays in front of it.
TEST_F(ArranqueTest, AFastStartsSplashGoesAsItsMainWindowShowsRatherThanLieOverIt)
{
    principal = std::make_unique<frmMain>();
    principal->MDIForm_Load();
    frmSplash2 &splash = *principal->Splash;
    ASSERT_TRUE(splash.Pronto());
    ASSERT_FALSE(splash.TempoDecorrido());
    ASSERT_TRUE(splash.isVisible());
    principal->MostraArranque();
    EXPECT_TRUE(principal->isVisible());
    EXPECT_TRUE(splash.fechado());
    EXPECT_FALSE(splash.isVisible()) << "the splash lies over the main window";

    frmSplash2 cedo;
    cedo.ShowSplash();
    cedo.PrincipalMostrada();
    EXPECT_TRUE(cedo.isVisible()) << "a splash the start did not let go went";
}

TEST_F(ArranqueTest, NonConformitiesNotSeenYetMarkTheQualityMenuOnceItsWordsAreSet)
{
    // The first start makes the example firm, whose improvement actions no one has seen yet.
    arranca();
    const qint64 registos = DadosAcoes::Acoes::Conta(PastaControlo, EsquemaQualidade::Ficheiro::AcoesMelhoria);
    ASSERT_GT(registos, 0);
    EXPECT_EQ(principal->Menus->legenda(QStringLiteral("mnuEmpresa")), QStringLiteral("! SGQ"));
    fecha();

    // Seen since: the next start leaves the menu as it reads.
    defineDefinicao(QStringLiteral("ultimonumeroacoesmelhoria"), QString::number(registos));
    frmMain &m = arranca();
    EXPECT_NE(m.Menus->legenda(QStringLiteral("mnuEmpresa")), QStringLiteral("! SGQ"));
}

TEST_F(ArranqueTest, ABudgetLockedInAnEarlierRunOpensReadOnly)
{
    {
        db::Database f = db::Database::open(orcamento);
        BloqueioOrcamento::GravaBloqueio(f, true);
    }
    arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_TRUE(OrcamentoBloqueado);
    EXPECT_TRUE(DbOrcamento.isReadOnly());
}

TEST_F(ArranqueTest, ABudgetThatCannotBeOpenedIsReportedAndNotListedAsRecent)
{
    {
        QFile f(orcamento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a budget at all, just some text that is long enough to be a header");
    }
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Não foi possível abrir o ficheiro %1: o ficheiro está danificado ou não é "
                                                               "uma base de dados.\nDeseja tentar reparar").arg(orcamento));
    frmMain &m = arranca();
    EXPECT_FALSE(DbOrcamento.isOpen());
    EXPECT_TRUE(DbBaseDados.isOpen());
    EXPECT_FALSE(FicheirosRecentes::Ler().contains(orcamento));
    EXPECT_FALSE(m.Picture3->isVisibleTo(&m));
}

// A budget double-clicked that does not open (damaged, its repair declined) is not the last budget:
// the next plain start opens the one before it without a question. One that opens is.
TEST_F(ArranqueTest, ABudgetDoubleClickedThatDoesNotOpenLeavesTheLastBudgetAsItWas)
{
    const QString danificado = dados.path(QStringLiteral("Danificado.bvx"));
    {
        QFile f(danificado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a budget at all, just some text that is long enough to be a header");
    }
    const auto limpa = qScopeGuard([] { Module1::setArgumentos({}); });
    Module1::setArgumentos({danificado});
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja tentar reparar"));
    arranca();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(DbOrcamento.isOpen());
    fecha();

    // A repair asked again would be a question the host does not expect, and fail here.
    Module1::setArgumentos({});
    arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_EQ(CaminhoOrcamento, orcamento);
    const QString outro = dados.path(QStringLiteral("Outro.bvx"));
    DbOrcamento.backupTo(outro);
    fecha();

    Module1::setArgumentos({outro});
    arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    fecha();
    Module1::setArgumentos({});
    arranca();
    EXPECT_EQ(CaminhoOrcamento, outro);
    EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), outro);
}

// Another copy of the program opens a budget double-clicked while this one runs: the budget this
// one opens next goes first on the recent-files list and the other copy's stays, once each.
TEST_F(ArranqueTest, TwoCopiesOpeningBudgetsKeepTheRecentFilesWhole)
{
    TempDir casa;
    const QString definicoes = settings::configFolder();
    const auto repoe = qScopeGuard([definicoes] { settings::setConfigFolder(definicoes); });
    settings::setConfigFolder(casa.path(QStringLiteral("config/Brevantix")));
    defineDefinicao(QStringLiteral("NomeBaseDados"), baseDados);
    defineDefinicao(QStringLiteral("NomeOrcamento"), orcamento);
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    const QString segundo = dados.path(QStringLiteral("Segundo.bvx"));
    const QString terceiro = dados.path(QStringLiteral("Terceiro.bvx"));
    DbOrcamento.backupTo(segundo);
    DbOrcamento.backupTo(terceiro);

    std::string saida;
    ASSERT_TRUE(programaCorre(programaAmbiente(casa), {segundo}, saida)) << saida;
    ASSERT_EQ(FicheirosRecentes::Ler().value(0), segundo) << saida;
    scriptedHost().expectOpenFile(terceiro);
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileOpen")));
    ASSERT_EQ(CaminhoOrcamento, terceiro);
    QStringList recentes = FicheirosRecentes::Ler();
    recentes.removeAll(QString());
    EXPECT_EQ(recentes.join(QLatin1Char('\n')).toStdString(),
              QStringList({terceiro, segundo, orcamento}).join(QLatin1Char('\n')).toStdString());
}

// However a budget is opened at the start or later (the settings' last one, the command line, the
// recent files), one that cannot be opened is named with the reason; a damaged one is offered a
// repair in the same words.
TEST_F(ArranqueTest, ABudgetThatCannotBeOpenedIsNamedWithTheReason)
{
    const QString danificado = dados.path(QStringLiteral("Danificado.bvx"));
    {
        QFile f(danificado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a budget at all, just some text that is long enough to be a header");
    }
    const QString falta = dados.path(QStringLiteral("Desaparecido.bvx"));
    const QString danificadoDito = QStringLiteral("Não foi possível abrir o ficheiro %1: o ficheiro está danificado ou não é uma base de dados.")
                                       .arg(danificado);
    const struct
    {
        const char *nome;
        QString linhaComando;
        MsgAnswer resposta;
        QString dito;
    } casos[] = {
        {"a damaged budget on the command line", danificado, MsgAnswer::No, danificadoDito + QStringLiteral("\nDeseja tentar reparar")},
        {"a missing budget on the command line", falta, MsgAnswer::Ok,
         QStringLiteral("Não foi possível abrir o ficheiro %1: o ficheiro não existe.").arg(falta)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Module1::setArgumentos({c.linhaComando});
        scriptedHost().expectMessage(c.resposta, c.dito);
        arranca();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_FALSE(DbOrcamento.isOpen());
        EXPECT_FALSE(FicheirosRecentes::Ler().contains(c.linhaComando));
        fecha();
    }
    EXPECT_FALSE(QFileInfo::exists(falta));

    // The recent files open through the same door, with no repair offered.
    Module1::setArgumentos({});
    defineDefinicao(QStringLiteral("NomeOrcamento"), orcamento);
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    scriptedHost().expectMessage(MsgAnswer::Ok, danificadoDito);
    m.openfile(danificado);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(CaminhoOrcamento, orcamento);
}

TEST_F(ArranqueTest, WhenThePriceDatabaseCannotBeOpenedTheOnePickedCarriesTheStartOn)
{
    const QString outra = dados.path(QStringLiteral("Outra.bdd"));
    ASSERT_TRUE(QFile::copy(baseDados, outra));
    {
        QFile f(baseDados);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a price database, only text long enough to pass for a header");
    }
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Precos.bdd"));
    scriptedHost().expectOpenFile(outra);
    frmMain &m = arranca();
    ASSERT_TRUE(DbBaseDados.isOpen());
    EXPECT_EQ(CaminhoBaseDados, outra);
    EXPECT_EQ(linhas(QStringLiteral("RecursosPlaneamento")), 19);
    EXPECT_TRUE(DbOrcamento.isOpen());
    EXPECT_EQ(m.TipoNavegador, QStringLiteral("BVX"));
}

TEST_F(ArranqueTest, AReadOnlyPriceDatabaseGoesWithoutThePlanningTablesAndSaysSo)
{
    frmMain &m = arranca();
    DbBaseDados.close();
    {
        db::Database limpa = db::Database::open(baseDados);
        for (const char *t : {"RecursosPlaneamento", "EquipasPlaneamento", "EqRec", "ComprasPlaneamento"})
            limpa.dropTable(QString::fromLatin1(t));
    }
    DbBaseDados = db::Database::open(baseDados, db::Database::Mode::ReadOnly);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("só pode ser lida"));
    m.VerificaTabelasPlaneamento();
    EXPECT_FALSE(DbBaseDados.hasTable(QStringLiteral("RecursosPlaneamento")));
}
