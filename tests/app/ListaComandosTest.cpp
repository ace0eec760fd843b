#include "app/files/FicheirosFixture.h"

#include "app/main/ServicosExternos.h"
#include "common/ChildWindow.h"
#include "common/Linguagens2.h"
#include "platform/ui/FlexGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QScrollBar>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTreeWidget>
#include "platform/ui/Twips.h"
#include "support/Fixture.h"

namespace {

// Everything a command could visibly change, read from the main window and the files.
struct Observado
{
    qsizetype perguntas = 0;
    QStringList externos;
    QStringList janelas;  // each open child window, its caption, and which one is in front
    QStringList marcas;   // every checked menu item and toolbar entry
    QStringList ficheiros;
    QStringList lista;    // the unit-price list's view, position and texts
    QStringList principal;

    bool operator==(const Observado &) const = default;
};

} // namespace

// The main window as a new user meets it, with the unit-price list of the example budget in
// front: every menu item and toolbar button either changes something the user can see or is
// shown disabled; none is enabled and silent.
class ListaComandosTest : public FicheirosJanelaTest
{
protected:
    void SetUp() override
    {
        FicheirosJanelaTest::SetUp();
        ServicosExternos::DefineSubstitutos({
            [this](const QString &programa, const QStringList &argumentos) {
                externos << (QStringList{programa} + argumentos).join(QLatin1Char(' '));
                return true;
            },
            [this](const QString &pasta) {
                externos << pasta;
                return true;
            },
            [this](const QUrl &endereco) {
                externos << endereco.toString();
                return true;
            },
        });
    }

    void TearDown() override
    {
        ServicosExternos::DefineSubstitutos({});
        ModoReorcamentacao = false;
        FicheirosJanelaTest::TearDown();
    }

    // The main window started, the example budget's list in front, and what follows a change of
    // the active window done.
    frmMain &preparaLista()
    {
        if (!principal || !principal->isVisible()) {
            fecha();
            arranca();
        }
        frmMain &m = *principal;
        ModoReorcamentacao = false;
        if (!DbOrcamento.isOpen() || CaminhoOrcamento != exemplo)
            m.TrocaOrcamento(exemplo, false);
        for (QMdiSubWindow *moldura : m.MDIArea->subWindowList())
            if (moldura->widget() && moldura->widget()->objectName() != QLatin1String("frmArtigos"))
                moldura->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ChildWindow *lista = WindowRegistry::find(QStringLiteral("frmArtigos"));
        if (!lista || lista->windowTitle().contains(QStringLiteral("REORÇAMENTAÇÃO"))) {
            m.Menus->executa(QStringLiteral("mnuArtigos"));
            lista = WindowRegistry::find(QStringLiteral("frmArtigos"));
        }
        if (lista)
            if (auto *moldura = qobject_cast<QMdiSubWindow *>(lista->parentWidget()))
                m.MDIArea->setActiveSubWindow(moldura);
        // Back from an expanded view, which refuses the margins view, and on an article below
        // the first row, where a level change has something to change.
        if (m.VistaExpandidaEscolhida == 1)
            m.Menus->executa(QStringLiteral("mnuvistaexpandida2"));
        else if (m.VistaExpandidaEscolhida == 2)
            m.Menus->executa(QStringLiteral("mnuvistaexpandida"));
        if (lista)
            if (auto *grelha = lista->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")); grelha && grelha->Rows() > 2)
                grelha->select(2, 3, 2, 3);
        QCoreApplication::processEvents();
        m.Timer1_Timer();
        return m;
    }

    Observado observa()
    {
        Observado o;
        o.perguntas = scriptedHost().asked().size();
        o.externos = externos;
        o.externos << QGuiApplication::clipboard()->text();
        frmMain &m = *principal;
        o.principal << m.windowTitle() << QString::number(m.isVisible()) << m.LabelPicS1->text()
                    << QString::number(m.Picture3->width()) << QString::number(m.Picture3->isVisible())
                    << QString::number(m.Combo2->isVisibleTo(&m)) << QString::number(ModoReorcamentacao)
                    << QString::number(EsquemaCores)
                    << QString::number(double(m.VistaExpandidaEscolhida));
        for (QMdiSubWindow *moldura : m.MDIArea->subWindowList())
            o.janelas << QStringLiteral("%1 %2 %3 %4")
                             .arg(moldura->widget() ? moldura->widget()->objectName() : QString(), moldura->windowTitle())
                             .arg(quintptr(moldura->widget()))
                             .arg(moldura == m.MDIArea->currentSubWindow());
        for (const QString &nome : m.Menus->nomes())
            if (m.Menus->isChecked(nome))
                o.marcas << nome;
        for (int p = 1; p <= m.Menus->numeroBotoes(); ++p)
            if (const QAction *b = m.Menus->botaoNaPosicao(p); b && b->isChecked())
                o.marcas << b->objectName();
        o.ficheiros << CaminhoOrcamento << CaminhoBaseDados << QString::number(DbOrcamento.isOpen())
                    << QString::number(OrcamentoBloqueado);
        if (QWidget *activa = m.FormActivo()) {
            o.lista << LePropriedade(activa, "vista").toString();
            if (auto *grelha = activa->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"))) {
                o.lista << QString::number(grelha->BackColor()) << QString::number(grelha->Rows()) << QString::number(grelha->Row())
                        << QString::number(grelha->Col()) << QString::number(grelha->TopRow());
                for (int r = 0; r < grelha->Rows(); ++r)
                    for (int c = 0; c < grelha->Cols(); ++c)
                        if (grelha->ColWidth(c) > 0)
                            o.lista << grelha->TextMatrix(r, c);
            }
        }
        return o;
    }

    // Whether the user can reach an item: it and every menu it hangs in are shown and enabled.
    static bool alcancavel(const QAction *accao)
    {
        if (!accao->isVisible() || !accao->isEnabled())
            return false;
        for (QObject *dono : accao->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(dono))
                return alcancavel(menu->menuAction());
        }
        return true;
    }

    // A change the list has not shown yet, so that a command that reloads it shows something.
    void mudaPorTras(int n)
    {
        // An empty clipboard, so that a copy shows.
        QGuiApplication::clipboard()->clear();
        if (!DbOrcamento.isOpen() || DbOrcamento.isReadOnly())
            return;
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = (SELECT MIN(ID) FROM Artigos)"),
                            {db::Value(QStringLiteral("Mudança %1").arg(n))});
    }

    // Runs one item as a click would and says whether anything the user can see changed.
    bool mudaAlgo(QAction *accao, int n)
    {
        mudaPorTras(n);
        const Observado antes = observa();
        accao->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!principal->isVisible())
            return true; // the program ended
        return !(observa() == antes);
    }

    QStringList externos;
    QString exemplo;
};

TEST_F(ListaComandosTest, EveryReachableItemWithTheListInFrontDoesSomethingOrIsDisabled)
{
    frmMain &inicio = arranca();
    exemplo = CaminhoOrcamento;
    ASSERT_TRUE(DbOrcamento.isOpen());
    preparaLista();
    ASSERT_NE(inicio.FormActivo(), nullptr);
    ASSERT_EQ(inicio.FormActivo()->objectName(), QStringLiteral("frmArtigos"));
    // Questions get the answer closest to Cancel; here any question counts as something seen.
    scriptedHost().setFailureHandler([](const QString &) {});

    // The relays the list cannot take are greyed, with the tip that says why.
    const QString naoDisponivel = Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel);
    for (const char *nome : {"mnuImprimir", "mnuEditCut"}) {
        const QAction *a = inicio.Menus->accao(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        EXPECT_FALSE(a->isEnabled()) << nome;
        EXPECT_EQ(a->toolTip(), naoDisponivel) << nome;
    }
    for (const char *chave : {"Print"}) {
        const QAction *b = inicio.Menus->botao(QString::fromLatin1(chave));
        ASSERT_NE(b, nullptr) << chave;
        EXPECT_FALSE(b->isEnabled()) << chave;
        // Its caption, and the notice on a line of its own set apart by the caption's colon.
        EXPECT_EQ(b->toolTip(), inicio.Menus->dica(QString::fromLatin1(chave)) + QStringLiteral(":\n") + naoDisponivel) << chave;
    }
    EXPECT_TRUE(inicio.Menus->botao(QStringLiteral("Actualizar"))->isEnabled()) << "the list reloads itself";
    EXPECT_TRUE(inicio.Menus->botao(QStringLiteral("Ortografia"))->isEnabled()) << "the list checks its spelling";

    // The main window may end (File > Exit) and start again: it is read anew for each item.
    QStringList silenciosos;
    int n = 0;
    const QStringList nomes = inicio.Menus->nomes();
    const int botoes = inicio.Menus->numeroBotoes();
    for (const QString &nome : nomes) {
        frmMain &m = preparaLista();
        QAction *a = m.Menus->accao(nome);
        if (!a || a->isSeparator() || a->menu() || !alcancavel(a))
            continue;
        if (!mudaAlgo(a, ++n))
            silenciosos << nome;
    }
    for (int posicao = 1; posicao <= botoes; ++posicao) {
        frmMain &m = preparaLista();
        QAction *b = m.Menus->botaoNaPosicao(posicao);
        if (!b || b->isSeparator() || !b->isVisible() || !b->isEnabled())
            continue;
        if (!mudaAlgo(b, ++n))
            silenciosos << QStringLiteral("toolbar ") + b->objectName();
    }
    // A paste onto the row the copy came from, or with nothing copied, rightly changes nothing.
    for (const char *colar : {"mnuEditPaste", "toolbar Paste"})
        silenciosos.removeAll(QString::fromLatin1(colar));
    EXPECT_TRUE(silenciosos.isEmpty()) << silenciosos.join(QStringLiteral(", ")).toStdString();
    scriptedHost().reset();
}

// The unit-price list of the example at the first-start width and on a large screen, in every
// language: the strip's controls of the normal view never cover one another, no amount is cut
// or hashed, no horizontal bar appears on a list that fits, and a one-line article is one line.
TEST_F(ListaComandosTest, TheStripAndTheFiguresFitAtTheFirstStartWidthAndOnALargeScreen)
{
    frmMain &m = arranca();
    for (float idioma : {1.0f, 2.0f, 3.0f, 4.0f}) {
        IdiomaActual = idioma;
        Linguagens2::CarregaTextos();
        m.Menus->executa(QStringLiteral("mnuArtigos"));
        for (int largura : {933, 1600}) {
            SCOPED_TRACE(testing::Message() << "language " << idioma << ", " << largura << " px");
            m.resize(largura, 1000);
            QCoreApplication::processEvents();
            QWidget *lista = m.FormActivo();
            ASSERT_NE(lista, nullptr);
            auto *grelha = lista->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
            ASSERT_NE(grelha, nullptr);

            // The normal view shows neither the category list nor its paste button.
            EXPECT_FALSE(lista->findChild<QWidget *>(QStringLiteral("Combo1"))->isVisible());
            EXPECT_FALSE(lista->findChild<QWidget *>(QStringLiteral("ColarPD"))->isVisible());
            QList<QWidget *> faixa;
            for (QWidget *w : lista->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (w->isVisible() && w != grelha && w->geometry().top() >= grelha->geometry().bottom())
                    faixa << w;
            EXPECT_GE(faixa.size(), 5) << "the four buttons and the total";
            for (int a = 0; a < faixa.size(); ++a)
                for (int b = a + 1; b < faixa.size(); ++b)
                    EXPECT_FALSE(faixa[a]->geometry().intersects(faixa[b]->geometry()))
                        << faixa[a]->objectName().toStdString() << " covers " << faixa[b]->objectName().toStdString();

            grelha->hasVerticalScrollBar(); // the bars brought up to date
            EXPECT_FALSE(grelha->horizontalScrollBar()->isVisibleTo(grelha));
            EXPECT_EQ(grelha->LeftCol(), grelha->FixedCols());
            int umaLinha = 0;
            for (int r = 1; r < grelha->Rows(); ++r) {
                for (int c : {5, 7, 8})
                    EXPECT_FALSE(grelha->CellShowsHashes(r, c)) << "row " << r << " column " << c;
                if (grelha->TextMatrix(r, 3).startsWith(QStringLiteral("Andaimes de fachada")))
                    umaLinha = r;
            }
            // An article whose description fits on one line at this width is one line tall.
            ASSERT_GT(umaLinha, 0);
            const QFontMetrics metricas(grelha->font());
            if (metricas.horizontalAdvance(grelha->TextMatrix(umaLinha, 3))
                <= ui::twips::toPixelsX(grelha->ColWidth(3)) - 2 * ui::FlexGrid::MargemTextoCelula) {
                EXPECT_EQ(grelha->RowHeight(umaLinha), grelha->RowHeight(1)) << "as tall as a one-line chapter";
            }
        }
    }
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
}

// A new budget starts on a name no file has, in the open budget's folder; choosing an existing
// name gets the program's one message and creates nothing.
TEST_F(ListaComandosTest, ANewBudgetIsProposedAFreeNameAndAnExistingOneIsRefusedOnce)
{
    frmMain &m = arranca();
    const QString pasta = QFileInfo(CaminhoOrcamento).absolutePath();
    const QString proposto = QDir(pasta).filePath(QStringLiteral("Novo Orçamento.bvx"));
    scriptedHost().expectSaveFile(std::nullopt);
    m.Menus->executa(QStringLiteral("mnuFilenew"));
    ASSERT_FALSE(scriptedHost().asked().isEmpty());
    EXPECT_EQ(QDir::cleanPath(scriptedHost().asked().back().text), QDir::cleanPath(proposto));

    QFile ocupado(proposto);
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    scriptedHost().reset();
    const QString antes = CaminhoOrcamento;
    scriptedHost().expectSaveFile(proposto);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5673));
    m.Menus->executa(QStringLiteral("mnuFilenew"));
    ASSERT_EQ(scriptedHost().asked().size(), 2);
    EXPECT_EQ(QDir::cleanPath(scriptedHost().asked().front().text),
              QDir::cleanPath(QDir(pasta).filePath(QStringLiteral("Novo Orçamento (2).bvx"))));
    EXPECT_EQ(CaminhoOrcamento, antes);
    EXPECT_EQ(QFileInfo(proposto).size(), 0) << "the existing file is left alone";
}

// The navigator's top node and the status strip follow the open file.
TEST_F(ListaComandosTest, TheNavigatorAndTheStatusStripFollowTheOpenFile)
{
    frmMain &m = arranca();
    m.Timer1_Timer();
    const QString copia = dados.path(QStringLiteral("Cópia.bvx"));
    scriptedHost().expectSaveFile(copia);
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileSaveAs")));
    ASSERT_EQ(CaminhoOrcamento, copia);
    QTreeWidgetItem *raiz = frmMain::NoPorChave(*m.TreeView1, QStringLiteral("root"));
    ASSERT_NE(raiz, nullptr);
    EXPECT_TRUE(raiz->text(0).contains(QStringLiteral("[Cópia.bvx]"))) << raiz->text(0).toStdString();

    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileClose")));
    m.Timer1_Timer();
    EXPECT_TRUE(m.LabelPicS1->text().isEmpty()) << m.LabelPicS1->text().toStdString();
    EXPECT_TRUE(m.LabelPicS2->text().isEmpty());
}

// A web link nothing on the machine can open is reported, not left to the error output.
TEST_F(ListaComandosTest, AWebLinkThatCannotBeOpenedIsReported)
{
    frmMain &m = arranca();
    ServicosExternos::DefineSubstitutos({{}, {}, [](const QUrl &) { return false; }});
    for (const char *item : {"mnuHelpsite", "mnuHelpMail"}) {
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, MsgOperacaoFalhou);
        EXPECT_TRUE(m.Menus->executa(QString::fromLatin1(item))) << item;
    }
}

// A works window shows the works tree in the language in force.
TEST_F(ListaComandosTest, TheWorksTreeReadsInTheUsersLanguage)
{
    frmMain &m = arranca();
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    auto *obra = new ChildWindow(QStringLiteral("frmObraEnsaio"));
    obra->setTag(QString::fromLatin1(ChildWindow::TagGestaoObras));
    m.MDIArea->addSubWindow(obra)->show();
    m.MDIArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(obra->parentWidget()));
    m.CarregaNavegador();
    QTreeWidgetItem *custos = frmMain::NoPorChave(*m.TreeView1, QStringLiteral("child10_root"));
    QTreeWidgetItem *geral = frmMain::NoPorChave(*m.TreeView1, QStringLiteral("child14_child1"));
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    ASSERT_TRUE(custos && geral);
    EXPECT_EQ(custos->text(0), QStringLiteral("Cost Control"));
    EXPECT_EQ(geral->text(0), QStringLiteral("General Plan"));
}
