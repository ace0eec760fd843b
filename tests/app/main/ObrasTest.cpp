/*
 * Checks how the program gets from the code of a work to its folder, and from there to its budget
 * or to a window of the tab strip. The folder search is tested directly on a temporary tree; the
 * other tests start the frame with that tree as works root and call its tab and PopDirecaoObra
 * methods. ObraActual, LigacaoObra and CaminhoOrcamento are globals shared by frame and tests.
 * Program starts go to substitutes, and each message box must be announced to scriptedHost before
 * the action that shows it.
 */
#include "app/FixtureApp.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "app/main/frmMain.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/WindowRegistry.h"
#include "firm/PastaObra.h"
#include "storage/BasesDeDados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>

namespace {

void obrasTesteToca(const QString &caminho, const QByteArray &conteudo = {})
{
    // QFile::open does not create missing folders, so they are made first.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // A failed ASSERT leaves only this function; the calling test is marked as failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

class ObrasTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        // These globals outlive a single test, so a work or window left by an earlier one would
        // change what the tabs do.
        WindowRegistry::clear();
        ObraActual.clear();
        LigacaoObra.clear();
        PastaControlo.clear();
        FuncoesPublicas::FechaConfiguracao();
    }
    void TearDown() override
    {
        // A substitute may capture locals of the test body by reference, so it is dropped before
        // the frame unloads.
        ServicosExternos::DefineSubstitutos({});
        FuncoesPublicas::FechaConfiguracao();
        // arranca() points this key at a folder of this test alone, so it must not remain for the
        // next test.
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                QStringLiteral("NomePastaDadosControlo-Carvelo"));
        // Null in a test that never called arranca(). The frame is unloaded before it is
        // destroyed, and the registry is cleared only after that.
        if (principal) {
            principal->MDIForm_Unload();
            principal.reset();
        }
        WindowRegistry::clear();
        FixtureApp::TearDown();
    }

    QString raiz(const QString &relativo = {}) const
    {
        return relativo.isEmpty() ? obras.path() : obras.path(relativo);
    }

    // A work budget made by the program's creator, beside the budget open now.
    void criaOrcamento(const QString &caminho)
    {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        // CriarOrcamento takes no path and uses CaminhoOrcamento, so the global is switched for
        // the call and then put back. Tests can therefore still compare it with the budget that
        // was open before.
        const QString aberto = CaminhoOrcamento;
        CaminhoOrcamento = caminho;
        BasesDeDados::CriarOrcamento();
        CaminhoOrcamento = aberto;
    }

    // The works shortcuts need the right to the works, which every user has by default.
    frmMain &arranca()
    {
        // The slash at the end matters: the file name is appended directly to this text.
        const QString controlo = obras.path(QStringLiteral(".controlo")) + QLatin1Char('/');
        QDir().mkpath(controlo);
        // The database with the user's rights is complete and closed before the frame loads.
        db::Database c = db::Database::create(controlo + QStringLiteral("carvelo.configur"));
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        FuncoesPublicas::CriaAutorizacoesUtilizador(c, FuncoesPublicas::UtilizadorActual());
        c.close();
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), controlo);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), controlo);
        principal = std::make_unique<frmMain>();
        principal->MDIForm_Load();
        principal->show();
        QCoreApplication::processEvents();
        // Setting the root after the load is enough, because it is read when a work is looked for;
        // one test empties it midway and gets the message on the next call.
        defineDefinicao(QStringLiteral("NomePastaObras"), raiz());
        return *principal;
    }

    // Holds both the works root and the control folder ".controlo".
    TempDir obras;
    std::unique_ptr<frmMain> principal;
};

TEST_F(ObrasTest, TheWorkFolderIsFoundByItsCostFileIgnoringCase)
{
    obrasTesteToca(raiz(QStringLiteral("A Vazia/notas.txt")));
    obrasTesteToca(raiz(QStringLiteral("B/P-107.CUSTOS")));
    obrasTesteToca(raiz(QStringLiteral("C Obras 2024/Escola/p-208.custos")));
    // Directly below the root beats one level deeper in the same folder.
    obrasTesteToca(raiz(QStringLiteral("D/P-300.custos")));
    obrasTesteToca(raiz(QStringLiteral("D/Fase 2/P-300.custos")));
    obrasTesteToca(raiz(QStringLiteral("E/F/G/P-400.custos"))); // too deep

    // superior is filled only for a work two levels below the root, and then names the first-level
    // folder. Both paths are empty when nothing is found.
    struct Caso
    {
        const char *codigo;
        QString superior;
        QString pasta;
    };
    // P-208 lies in "C Obras 2024/Escola", so both paths are filled; P-400 lies three levels down
    // and is not reached. "../B/P-107" finds nothing although B holds P-107.CUSTOS, so a code
    // cannot lead through a path.
    const Caso casos[] = {
        {"p-107", {}, raiz(QStringLiteral("B"))},
        {"P-208", raiz(QStringLiteral("C Obras 2024")), raiz(QStringLiteral("C Obras 2024/Escola"))},
        {"P-300", {}, raiz(QStringLiteral("D"))},
        {"P-400", {}, {}},
        {"P-999", {}, {}},
        {"../B/P-107", {}, {}},
        {"", {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        const PastaObra::LocalizacaoObra l = PastaObra::Procura(raiz(), QString::fromUtf8(c.codigo));
        // cleanPath removes differences such as a slash at the end and leaves an empty path empty,
        // so the cases with no result compare correctly too.
        EXPECT_EQ(QDir::cleanPath(l.PastaSuperior), QDir::cleanPath(c.superior));
        EXPECT_EQ(QDir::cleanPath(l.PastaDaObra), QDir::cleanPath(c.pasta));
    }
}

TEST_F(ObrasTest, TheBudgetTabStartsAnotherCopyWithTheExactPathAndFallsBackToThePreviousTab)
{
    frmMain &m = arranca();
    const QString orcamento = raiz(QStringLiteral("Obra Escola/orçamento.bvx"));
    criaOrcamento(orcamento);
    // The cost file is what makes this folder the one of P-12; the budget is found beside it.
    obrasTesteToca(raiz(QStringLiteral("Obra Escola/P-12.custos")));
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCompras2"), QStringLiteral("GO"), WindowRegistry::Policy::Shared,
                                   [] { return new ChildWindow(QStringLiteral("frmPlanoCompras2")); });

    QString programa;
    QStringList argumentos;
    // The first substitute takes the place of the program start: it records the call and reports
    // success.
    ServicosExternos::DefineSubstitutos({[&](const QString &p, const QStringList &a) {
                                             programa = p;
                                             argumentos = a;
                                             return true;
                                         },
                                         {},
                                         {}});
    const QString aberto = CaminhoOrcamento;
    ObraActual = QStringLiteral("P-12");
    LigacaoObra = QStringLiteral("plano.xml");
    m.TabStrip1->setCurrentIndex(0);
    // setCurrentIndex(0) signals nothing if that tab is already current, so the handler is called
    // directly.
    m.TabStrip1_Click();

    EXPECT_EQ(programa, QCoreApplication::applicationFilePath());
    // The path is a single argument, with its space and its "ç" intact.
    EXPECT_EQ(argumentos, (QStringList{QFileInfo(orcamento).absoluteFilePath(), QStringLiteral("MMMM")}));
    EXPECT_EQ(CaminhoOrcamento, aberto) << "this copy keeps its own budget";
    // With no tab chosen before, the purchase plan is the one the strip goes back to.
    EXPECT_EQ(m.TabStrip1->currentIndex(), 5);
    // SeparadorAnterior and the saved setting count tabs from 1 and the strip from 0, so index 5
    // is tab 6.
    EXPECT_EQ(m.SeparadorAnterior, 6);
    EXPECT_EQ(definicao(QStringLiteral("VistaPlanoSemanal")), QStringLiteral("6"));
    const ChildWindow *plano = WindowRegistry::find(QStringLiteral("frmPlanoCompras2"));
    ASSERT_NE(plano, nullptr);
    // The window receives LigacaoObra through its property "link".
    EXPECT_EQ(plano->property("link").toString(), QStringLiteral("plano.xml"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Brevantix: Gestão de Obras"));

    // A copy that cannot start is reported.
    ServicosExternos::DefineSubstitutos({[](const QString &, const QStringList &) { return false; }, {}, {}});
    // The folder and budget of P-12 are still found; only the start fails, which leads to this
    // message.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5140));
    m.PopDirecaoObraAbreOrcamento(QStringLiteral("P-12"));
}

TEST_F(ObrasTest, ChoosingAWorkOpensItsBudgetOrKeepsTheOpenOneWhenItCannot)
{
    frmMain &m = arranca();
    const QString anterior = CaminhoOrcamento;
    const QString titulo = m.windowTitle();
    ASSERT_TRUE(DbOrcamento.isOpen());

    // A work whose budget is not a database: the open budget, its caption and menus stay.
    obrasTesteToca(raiz(QStringLiteral("Estragada/P-1.custos")));
    obrasTesteToca(raiz(QStringLiteral("Estragada/Orçamento.BVX")), QByteArray("isto não é uma base de dados"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(1002));
    m.PopDirecaoObraAbrePlaneamento(QStringLiteral("P-1"), QStringLiteral("plano1.xml"), QStringLiteral("Ana"));
    EXPECT_EQ(CaminhoOrcamento, anterior);
    // Checks the connection as well as the variable: the database in use must be the earlier
    // budget again.
    EXPECT_EQ(DbOrcamento.path(), QFileInfo(anterior).absoluteFilePath());
    EXPECT_EQ(m.windowTitle(), titulo);
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnuResumo")));
    // The work is taken on even though its budget was refused: code, link and DirObra all change.
    EXPECT_EQ(ObraActual, QStringLiteral("P-1"));
    EXPECT_EQ(LigacaoObra, QStringLiteral("plano1.xml"));
    EXPECT_EQ(m.DirObra, QStringLiteral("Ana"));

    // A work with its budget: that budget becomes the open one.
    const QString orcamento = raiz(QStringLiteral("Boa/Sub/orçamento.bvx"));
    criaOrcamento(orcamento);
    obrasTesteToca(raiz(QStringLiteral("Boa/Sub/p-2.CUSTOS")));
    // The code P-2 matches "p-2.CUSTOS" two levels down, and the budget beside it is opened in
    // this copy, unlike on the budget tab.
    m.PopDirecaoObraAbrePlaneamento(QStringLiteral("P-2"), {}, {});
    EXPECT_EQ(QFileInfo(CaminhoOrcamento).canonicalFilePath(), QFileInfo(orcamento).canonicalFilePath());
    EXPECT_TRUE(DbOrcamento.isOpen());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("orçamento.bvx"));

    // Without the works root nothing is searched.
    defineDefinicao(QStringLiteral("NomePastaObras"), QString());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível encontrar a pasta das obras"));
    // P-2 was found a moment ago, so the message can come only from the empty root.
    m.PopDirecaoObraAbreMapaComparativo(QStringLiteral("P-2"));
}

TEST_F(ObrasTest, TabsOpenANewCostSheetEachTimeAndDoNothingWithoutAWork)
{
    frmMain &m = arranca();
    WindowRegistry::registerWindow(QStringLiteral("frmControle2"), QStringLiteral("GO"), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmControle2")); });

    // ObraActual is still empty after SetUp, so choosing the tab must neither open a window nor
    // save the view.
    m.TabStrip1->setCurrentIndex(3);
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmControle2")).size(), 0);
    EXPECT_EQ(definicao(QStringLiteral("VistaPlanoSemanal")), QStringLiteral("<none>"));

    ObraActual = QStringLiteral("P-12");
    m.DirObra = QStringLiteral("Rui");
    // The same tab is clicked three times. The form is registered with Policy::New, so each click
    // must add a sheet instead of bringing back the first.
    for (int i = 0; i < 3; ++i)
        m.TabStrip1_Click();
    const QList<ChildWindow *> folhas = WindowRegistry::loaded(QStringLiteral("frmControle2"));
    ASSERT_EQ(folhas.size(), 3);
    EXPECT_EQ(folhas.last()->windowTitle(), QStringLiteral("Controle de Custos e Encomendas: P-12"));
    EXPECT_EQ(folhas.last()->property("dirobra").toString(), QStringLiteral("Rui"));
    EXPECT_TRUE(folhas.last()->property("Maximiza").toBool());
    // Index 3 is saved as 4, counted from 1 as on the other tabs.
    EXPECT_EQ(definicao(QStringLiteral("VistaPlanoSemanal")), QStringLiteral("4"));
    EXPECT_EQ(m.SeparadorAnterior, 4);
}
