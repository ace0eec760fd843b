/*
 * Tests the registry that creates, finds and reopens windows by name, and the helpers that call a
 * window's operations and read its properties by name. The registry is shared by the whole
 * process, so the fixture clears it before and after each test. Tests register a small window
 * class under the names they need, open it through the registry and compare pointers, counts and
 * properties.
 */
#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A window with the kind of public operations other windows call by name.
class JanelaTeste final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(int NRegistos MEMBER NRegistos)

public:
    using ChildWindow::ChildWindow;

    // A new window starts at 7, which tells it from one whose value was carried over or changed.
    int NRegistos = 7;
    int actualizacoes = 0;
    QString ultimoTexto;

    Q_INVOKABLE void Actualizar() { ++actualizacoes; }
    Q_INVOKABLE void Procura(const QString &texto) { ultimoTexto = texto; }
    Q_INVOKABLE void Falha() { throw std::runtime_error("sem dados"); }
};

} // namespace

class WindowRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { WindowRegistry::clear(); }
    // The windows still open are deleted while the registry can list them. A test's QMdiArea is a
    // local of the test body and is gone by now, so the registry must not be left pointing at it.
    void TearDown() override
    {
        for (ChildWindow *j : WindowRegistry::loaded())
            delete j;
        WindowRegistry::setMdiArea(nullptr);
        WindowRegistry::clear();
    }

    // The factory holds a pointer to the fixture and counts each window it makes. The registration
    // must therefore not outlive the test, which is why TearDown() clears the registry.
    void regista(const QString &nome, WindowRegistry::Policy politica, const QString &tipo = QStringLiteral("BVX"))
    {
        WindowRegistry::registerWindow(nome, tipo, politica, [this, nome] {
            ++criadas;
            return new JanelaTeste(nome);
        });
    }

    int criadas = 0;
};

TEST_F(WindowRegistryTest, EachPolicyGivesItsInstance)
{
    regista(QStringLiteral("frmResumo"), WindowRegistry::Policy::Shared);
    regista(QStringLiteral("frmCurvaABC"), WindowRegistry::Policy::Reloaded);
    regista(QStringLiteral("frmAutos2"), WindowRegistry::Policy::New, QStringLiteral("GO"));

    ChildWindow *resumo = WindowRegistry::open(QStringLiteral("frmResumo"));
    EXPECT_EQ(WindowRegistry::open(QStringLiteral("frmResumo")), resumo);

    QPointer<ChildWindow> curva = WindowRegistry::open(QStringLiteral("frmCurvaABC"));
    ChildWindow *curvaNova = WindowRegistry::open(QStringLiteral("frmCurvaABC"));
    // A window that closes is deleted by a posted event. No event loop runs here, so the event is
    // delivered by hand before the QPointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(curva.isNull()) << "the reloaded window closed its earlier instance";
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmCurvaABC")), curvaNova);

    ChildWindow *autos1 = WindowRegistry::open(QStringLiteral("frmAutos2"));
    ChildWindow *autos2 = WindowRegistry::open(QStringLiteral("frmAutos2"));
    EXPECT_NE(autos1, autos2);
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmAutos2")).size(), 2);
    EXPECT_EQ(autos2->Tag(), QStringLiteral("GO"));
    EXPECT_EQ(autos2->objectName(), QStringLiteral("frmAutos2"));
    // One for the shared window, two for the reloaded one and two for the one that is new each
    // time: 1 + 2 + 2. Opening the shared window again adds none.
    EXPECT_EQ(criadas, 5);

    EXPECT_EQ(WindowRegistry::open(QStringLiteral("frmNaoExiste")), nullptr);
    EXPECT_FALSE(WindowRegistry::isRegistered(QStringLiteral("frmNaoExiste")));
    EXPECT_EQ(WindowRegistry::kind(QStringLiteral("frmResumo")), QStringLiteral("BVX"));
}

TEST_F(WindowRegistryTest, WindowsOpenInTheMainWindowsWorkAreaWhenThereIsOne)
{
    QMdiArea area;
    WindowRegistry::setMdiArea(&area);
    regista(QStringLiteral("frmResumo"), WindowRegistry::Policy::Shared);
    ChildWindow *resumo = WindowRegistry::open(QStringLiteral("frmResumo"));
    ASSERT_EQ(area.subWindowList().size(), 1);
    // The registry puts the window itself in the frame, so the frame's widget is the very pointer
    // open() returned.
    EXPECT_EQ(area.subWindowList().first()->widget(), resumo);
    EXPECT_EQ(area.currentSubWindow()->widget(), resumo);

    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmResumo")), nullptr) << "closing unloads";

    // A window that closes itself ("Sair") takes its frame with it: the one before is in front,
    // with no empty frame left over the work area.
    area.show();
    regista(QStringLiteral("frmAutos2"), WindowRegistry::Policy::New);
    ChildWindow *primeira = WindowRegistry::open(QStringLiteral("frmResumo"));
    ChildWindow *segunda = WindowRegistry::open(QStringLiteral("frmAutos2"));
    ASSERT_EQ(area.activeSubWindow()->widget(), segunda);
    segunda->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.activeSubWindow()->widget(), primeira);
}

// A window is opened again as its opener left it: its members as they stood when it first
// showed, not as the user changed them since; a shared one already open is only brought forward.
TEST_F(WindowRegistryTest, AWindowIsReopenedAsItWasOpened)
{
    regista(QStringLiteral("frmAutos2"), WindowRegistry::Policy::New);
    regista(QStringLiteral("frmResumo"), WindowRegistry::Policy::Shared);
    // create() makes the window without showing it, which leaves room to set its members first.
    // NRegistos is a declared property; the other two are dynamic ones, which must be carried over
    // as well.
    ChildWindow *autos = WindowRegistry::create(QStringLiteral("frmAutos2"));
    autos->setProperty("NRegistos", 3);
    autos->setProperty("estareferencia", qint64(12));
    QWidget outra;
    autos->setProperty("JanelaOrigem", QVariant::fromValue<QObject *>(&outra));
    EXPECT_FALSE(WindowRegistry::opening(autos)) << "nothing is known before it shows";
    WindowRegistry::show(autos);
    // Changed after the window was shown, so 99 must not come back on reopening; the 3 set before
    // it must.
    autos->setProperty("NRegistos", 99);

    const std::optional<WindowRegistry::Opening> abertura = WindowRegistry::opening(autos);
    ASSERT_TRUE(abertura);
    EXPECT_EQ(abertura->formName, QStringLiteral("frmAutos2"));
    EXPECT_TRUE(abertura->attached) << "it pointed at another window";
    // The opening was copied out above, so it outlives the window it describes and is enough to
    // make another.
    delete autos;
    EXPECT_FALSE(WindowRegistry::opening(autos));

    ChildWindow *outraVez = WindowRegistry::reopen(*abertura);
    ASSERT_NE(outraVez, nullptr);
    EXPECT_EQ(outraVez->property("NRegistos").toInt(), 3);
    EXPECT_EQ(outraVez->property("estareferencia").toLongLong(), 12);
    EXPECT_FALSE(outraVez->property("JanelaOrigem").isValid()) << "a pointer is never carried over";

    ChildWindow *resumo = WindowRegistry::open(QStringLiteral("frmResumo"));
    WindowRegistry::Opening antiga = *WindowRegistry::opening(resumo);
    // The 1 differs from the 7 the open window holds, so a reopen that applied the members to it
    // would be noticed.
    antiga.members = {{"NRegistos", 1}};
    EXPECT_EQ(WindowRegistry::reopen(antiga), resumo);
    EXPECT_EQ(resumo->property("NRegistos").toInt(), 7) << "the open one is left as it is";
    // The first frmAutos2, its reopened successor and frmResumo; the last reopen made no window.
    EXPECT_EQ(criadas, 3);
}

// A call finds its operation by name and arguments together, and its result says whether the
// operation ran to the end. No such operation, a null window and an exception all give false.
TEST_F(WindowRegistryTest, OperationsAreCalledByNameAndAnAbsentOneDoesNothing)
{
    JanelaTeste janela(QStringLiteral("frmArtigos"));
    EXPECT_TRUE(ChamaOperacao(&janela, "Actualizar"));
    EXPECT_EQ(janela.actualizacoes, 1);
    EXPECT_TRUE(ChamaOperacao(&janela, "Procura", Q_ARG(QString, QStringLiteral("betão"))));
    EXPECT_EQ(janela.ultimoTexto, QStringLiteral("betão"));

    EXPECT_FALSE(ChamaOperacao(&janela, "VerMargens"));
    EXPECT_FALSE(ChamaOperacao(&janela, "Actualizar", Q_ARG(int, 1))) << "no such operation taking one argument";
    EXPECT_FALSE(ChamaOperacao(nullptr, "Actualizar"));
    EXPECT_FALSE(ChamaOperacao(&janela, "Falha")) << "a failing operation is reported, not thrown";

    EXPECT_EQ(LePropriedade(&janela, "NRegistos").toInt(), 7);
    // An absent property reads as an invalid QVariant, which differs from a property that holds 0.
    EXPECT_FALSE(LePropriedade(&janela, "TotalCreditos").isValid());
}

#include "WindowRegistryTest.moc"
