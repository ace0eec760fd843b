#include "common/ChildWindow.h"
#include "common/CommandB.h"
#include "common/JanelaPrincipal.h"
#include "common/WindowRegistry.h"
#include "common/grid/JanelaGrelha.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A window of the work area that sizes and places itself as it loads, as the program's do.
class JanelaQueSeDimensiona final : public ChildWindow
{
public:
    explicit JanelaQueSeDimensiona(QSize tamanho) : ChildWindow(QStringLiteral("frmTeste")), m_tamanho(tamanho) {}

protected:
    void showEvent(QShowEvent *evento) override
    {
        ChildWindow::showEvent(evento);
        setGeometry(QRect(QPoint(0, 0), m_tamanho));
    }

private:
    QSize m_tamanho;
};

class JanelasTrabalhoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WindowRegistry::clear();
        area.resize(800, 600);
        area.show();
        WindowRegistry::setMdiArea(&area);
    }
    void TearDown() override
    {
        WindowRegistry::setMdiArea(nullptr);
        for (ChildWindow *j : WindowRegistry::loaded())
            delete j;
        WindowRegistry::clear();
    }

    ChildWindow *abre(QSize tamanho)
    {
        WindowRegistry::registerWindow(QStringLiteral("frmTeste"), QString(), WindowRegistry::Policy::New,
                                       [tamanho] { return new JanelaQueSeDimensiona(tamanho); });
        ChildWindow *j = WindowRegistry::open(QStringLiteral("frmTeste"));
        QCoreApplication::processEvents();
        return j;
    }
    static QMdiSubWindow *moldura(ChildWindow *j) { return qobject_cast<QMdiSubWindow *>(j->parentWidget()); }

    QMdiArea area;
};


TEST_F(JanelasTrabalhoTest, AWindowThatSizesItselfTakesItsFrameWithItWithinTheWorkArea)
{
    const struct { QSize pedido; QSize esperado; } casos[] = {
        {{400, 300}, {400, 300}}, // room enough: the window's own size
        {{1200, 900}, {0, 0}},    // larger than the work area: the work area
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pedido.width());
        ChildWindow *j = abre(caso.pedido);
        QMdiSubWindow *m = moldura(j);
        ASSERT_TRUE(m);
        EXPECT_TRUE(area.viewport()->rect().contains(m->geometry()));
        EXPECT_TRUE(m->rect().contains(j->geometry())) << "the window lies inside its frame";
        if (!caso.esperado.isEmpty())
            EXPECT_EQ(j->size(), caso.esperado);
        else
            EXPECT_EQ(m->size(), area.viewport()->size());
        m->close();
        QCoreApplication::processEvents();
    }
}

// The work area puts a new frame where it overlaps the others least, which for a frame larger
// than the room they leave is past the area's edge: each comes back whole inside it.
TEST_F(JanelasTrabalhoTest, AFrameOpenedBesideOthersLiesWholeInTheWorkArea)
{
    for (const QSize tamanho : {QSize(300, 200), QSize(500, 300), QSize(600, 450), QSize(700, 500)}) {
        SCOPED_TRACE(tamanho.width());
        WindowRegistry::registerWindow(QStringLiteral("frmTeste"), QString(), WindowRegistry::Policy::New, [tamanho] {
            auto *janela = new ChildWindow(QStringLiteral("frmTeste"));
            janela->resize(tamanho);
            return janela;
        });
        ChildWindow *j = WindowRegistry::open(QStringLiteral("frmTeste"));
        QCoreApplication::processEvents();
        QMdiSubWindow *m = moldura(j);
        ASSERT_TRUE(m);
        EXPECT_TRUE(area.viewport()->rect().contains(m->geometry()))
            << m->x() << "," << m->y() << " " << m->width() << "x" << m->height();
    }
}

TEST_F(JanelasTrabalhoTest, AMaximisedFrameKeepsItsWindowAtItsSizeAndAWindowThatClosesTakesItsFrame)
{
    ChildWindow *j = abre(QSize(300, 200));
    QPointer<QMdiSubWindow> m = moldura(j);
    m->showMaximized();
    QCoreApplication::processEvents();
    j->resize(1500, 1500);
    EXPECT_TRUE(m->isMaximized());
    EXPECT_TRUE(m->rect().contains(j->geometry()));

    j->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m.isNull()) << "no empty frame is left in the work area";
}

// A window of the work area that reads its figures again each time the main window comes back
// to the front; frmAtras's field takes the focus as it does.
class JanelaQueTomaFoco final : public ChildWindow
{
public:
    explicit JanelaQueTomaFoco(const QString &nome) : ChildWindow(nome), campo(new QLineEdit(this)) { resize(300, 200); }
    QLineEdit *campo;
    int leituras = 0;

protected:
    bool event(QEvent *evento) override
    {
        if (evento->type() == QEvent::WindowActivate) {
            ++leituras;
            if (objectName() == QLatin1String("frmAtras"))
                campo->setFocus();
        }
        return ChildWindow::event(evento);
    }
};

// The main window coming back to the front (a message answered) tells the windows behind the
// one in front too: each reads its figures again, once, and the window the user was in stays in
// front with its control focused.
TEST_F(JanelasTrabalhoTest, AWindowBehindReadingItsFiguresAsTheMainWindowComesBackLeavesTheFront)
{
    for (const char *nome : {"frmAtras", "frmFrente"})
        WindowRegistry::registerWindow(QString::fromLatin1(nome), QString(), WindowRegistry::Policy::New,
                                       [nome] { return new JanelaQueTomaFoco(QString::fromLatin1(nome)); });
    auto *atras = static_cast<JanelaQueTomaFoco *>(WindowRegistry::open(QStringLiteral("frmAtras")));
    auto *frente = static_cast<JanelaQueTomaFoco *>(WindowRegistry::open(QStringLiteral("frmFrente")));
    area.activateWindow();
    QCoreApplication::processEvents();
    frente->campo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(area.activeSubWindow(), moldura(frente));
    ASSERT_EQ(QApplication::focusWidget(), frente->campo);
    const int antes = atras->leituras, antesFrente = frente->leituras;

    QEvent activa(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&area, &activa);
    QCoreApplication::processEvents();
    EXPECT_EQ(atras->leituras, antes + 1);
    EXPECT_EQ(frente->leituras, antesFrente + 1);
    EXPECT_EQ(area.activeSubWindow(), moldura(frente));
    EXPECT_EQ(QApplication::focusWidget(), frente->campo);
}

TEST(JanelasDialogo, EscCancelsADialogAndOnlyEndsAnEditInProgress)
{
    // Cancel button, a dialog with none (its close box cancels it), and a window that is no dialog.
    ChildWindow comBotao(QStringLiteral("frmComBotao"));
    auto *ok = new QPushButton(QStringLiteral("Ok"), &comBotao);
    auto *cancelar = new CommandB(&comBotao);
    int cancelado = 0;
    QObject::connect(cancelar, &CommandB::Click, [&] { ++cancelado; });
    comBotao.DefineBotoesDialogo(ok, cancelar);
    auto *caixa = new QLineEdit(&comBotao);
    comBotao.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(caixa, &esc);
    EXPECT_EQ(cancelado, 1) << "from the control that has the focus";

    ChildWindow semCancelar(QStringLiteral("frmSemCancelar"));
    semCancelar.DefineBotoesDialogo(new QPushButton(QStringLiteral("Ok"), &semCancelar), nullptr);
    semCancelar.show();
    QApplication::sendEvent(&semCancelar, &esc);
    EXPECT_FALSE(semCancelar.isVisible());

    ChildWindow lista(QStringLiteral("frmLista"));
    lista.show();
    QApplication::sendEvent(&lista, &esc);
    EXPECT_TRUE(lista.isVisible()) << "a window of the work area is not a dialog";
}

TEST(JanelasDialogo, EscInAGridsEditBoxEndsTheEditAndLeavesTheDialogOpen)
{
    class Editor final : public JanelaGrelha
    {
    public:
        Editor() : JanelaGrelha(QStringLiteral("frmEditor"))
        {
            MSFG->setCols(3);
            MSFG->setRows(3);
            UltimaColunaEditavel = 2;
            auto *sair = new QPushButton(QStringLiteral("Sair"), this);
            QObject::connect(sair, &QPushButton::clicked, this, [this] { close(); });
            DefineBotoesDialogo(sair, sair);
        }
        using JanelaGrelha::MSFG_KeyDown;
    } editor;
    editor.show();
    editor.MSFG->select(1, 1, 1, 1);
    int f2 = 113;
    editor.MSFG_KeyDown(f2, 0);
    ASSERT_TRUE(editor.TXT->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor.TXT, &esc);
    EXPECT_FALSE(editor.TXT->isVisible());
    EXPECT_TRUE(editor.isVisible()) << "Esc ended the edit only";
    // The grid passes on the Esc it has no use for: the dialog's cancel closes it.
    QApplication::sendEvent(editor.MSFG, &esc);
    EXPECT_FALSE(editor.isVisible());
}

namespace {

// A window whose load asks a question; what happens while it is up is the test's.
class JanelaQuePergunta final : public ChildWindow
{
public:
    JanelaQuePergunta(bool carrega, std::function<void(JanelaQuePergunta &)> durante)
        : ChildWindow(QStringLiteral("frmPergunta")), m_carrega(carrega), m_durante(std::move(durante))
    {
    }

    int cargas = 0;
    int depoisDaCarga = 0;

protected:
    void showEvent(QShowEvent *evento) override
    {
        ChildWindow::showEvent(evento);
        if (!CarregaUmaVez([this] {
                ++cargas;
                QWidget pergunta;
                ui::dialogHost().runModal(pergunta);
                return m_carrega;
            }))
            return;
        ++depoisDaCarga;
    }

public:
    void pergunta() { m_durante(*this); }

private:
    bool m_carrega;
    std::function<void(JanelaQuePergunta &)> m_durante;
};

} // namespace

TEST_F(JanelasTrabalhoTest, AWindowLoadsOnceAndIsNeverTouchedOnceClosedDuringItsOwnLoad)
{
    struct Caso
    {
        const char *nome;
        bool carrega;
        // While the load's question is up: the window shown again, or closed through its frame
        // with the frame's deletion run, as a queued close and the question's own loop do.
        void (*durante)(JanelaQuePergunta &);
        bool aberta;
    };
    const Caso casos[] = {
        {"shown again", true, [](JanelaQuePergunta &j) { j.show(); }, true},
        {"closed", true,
         [](JanelaQuePergunta &j) {
             j.parentWidget()->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         false},
        {"not loaded", false, [](JanelaQuePergunta &j) { j.show(); }, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QPointer<JanelaQuePergunta> janela;
        WindowRegistry::registerWindow(QStringLiteral("frmPergunta"), QString(), WindowRegistry::Policy::New, [&] {
            auto *j = new JanelaQuePergunta(caso.carrega, [durante = caso.durante](JanelaQuePergunta &j) { durante(j); });
            janela = j;
            return j;
        });
        scriptedHost().expectModal([&janela](QWidget &) {
            janela->pergunta();
            return 0;
        });
        WindowRegistry::open(QStringLiteral("frmPergunta"));
        // The frame shows the window once more; any queued close runs.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(scriptedHost().asked().size(), 1) << "one load, one question";
        scriptedHost().reset();
        EXPECT_EQ(bool(janela), caso.aberta);
        if (janela) {
            EXPECT_EQ(janela->cargas, 1);
            EXPECT_EQ(janela->depoisDaCarga, 1);
            EXPECT_TRUE(janela->isVisible());
            janela->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Holds on drawing end in any order, over a window and inside it, and drawing comes back.
TEST(DesenhoSuspenso, DrawingComesBackWhateverOrderTheHoldsEndIn)
{
    QWidget principal;
    auto *janela = new QWidget(&principal);
    principal.show();
    using Hold = std::optional<JanelaPrincipal::DesenhoSuspenso>;
    {
        // A second hold begun while the first was on, and ending after it (an opening that runs
        // while another window's question is up).
        Hold primeira(std::in_place, principal);
        Hold segunda(std::in_place, principal);
        primeira.reset();
        EXPECT_FALSE(principal.updatesEnabled()) << "still held by the second";
        segunda.reset();
        EXPECT_TRUE(principal.updatesEnabled());
    }
    for (const bool janelaPrimeiro : {true, false}) {
        SCOPED_TRACE(janelaPrimeiro);
        // A window freezing itself while the main window is frozen finds itself off.
        Hold moldura(std::in_place, principal);
        Hold propria(std::in_place, *janela);
        (janelaPrimeiro ? propria : moldura).reset();
        (janelaPrimeiro ? moldura : propria).reset();
        EXPECT_TRUE(principal.updatesEnabled());
        EXPECT_TRUE(janela->updatesEnabled());
    }
    // A window its owner turned off stays off until the owner turns it on.
    janela->setUpdatesEnabled(false);
    { const JanelaPrincipal::DesenhoSuspenso suspenso(*janela); }
    EXPECT_FALSE(janela->updatesEnabled());
    EXPECT_TRUE(principal.updatesEnabled());
}

// A modal window run inside busy frames has the window behind it drawing, holds of its own
// included, and the frames' holds back once it closes, until the last frame ends.
TEST(DesenhoSuspenso, AModalWindowLiftsTheFramesHoldsForItsLifeOnly)
{
    QWidget principal;
    principal.show();
    using Hold = std::optional<JanelaPrincipal::DesenhoSuspenso>;
    Hold fora(std::in_place, principal);
    Hold dentro(std::in_place, principal);
    {
        const JanelaPrincipal::DesenhoRetomado modal(principal);
        EXPECT_TRUE(principal.updatesEnabled());
        EXPECT_FALSE(JanelaPrincipal::DesenhoSuspensoEm(principal));
        {
            const JanelaPrincipal::DesenhoSuspenso doModal(principal);
            EXPECT_FALSE(principal.updatesEnabled());
        }
        EXPECT_TRUE(principal.updatesEnabled());
    }
    EXPECT_FALSE(principal.updatesEnabled());
    dentro.reset();
    EXPECT_FALSE(principal.updatesEnabled()) << "the outer frame still holds it";
    fora.reset();
    EXPECT_TRUE(principal.updatesEnabled());
    { const JanelaPrincipal::DesenhoRetomado semMolduras(principal); }
    EXPECT_TRUE(principal.updatesEnabled());
}

// Counts the paints that reach it, as the user sees a window drawn.
class JanelasTrabalhoPintada final : public QWidget
{
public:
    using QWidget::QWidget;
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++pinturas; }
};

// A repaint the main window had asked for and that came round while it was held (the frame lets
// pending events run before it lets go, a question waits in its own loop) is not lost: once the
// hold ends, what changed meanwhile is drawn, and so is every later repaint.
TEST(DesenhoSuspenso, ARepaintThatCameRoundWhileHeldIsDrawnOnceTheHoldEnds)
{
    QWidget principal;
    principal.resize(300, 200);
    auto *janela = new JanelasTrabalhoPintada(&principal);
    janela->setGeometry(0, 0, 100, 100);
    principal.show();
    QCoreApplication::processEvents();
    janela->pinturas = 0;
    janela->update();
    {
        const JanelaPrincipal::DesenhoSuspenso suspenso(principal);
        QCoreApplication::processEvents();
        EXPECT_EQ(janela->pinturas, 0) << "nothing is drawn while held";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->pinturas, 1) << "the hold's end draws the window";
    janela->update();
    QCoreApplication::processEvents();
    EXPECT_EQ(janela->pinturas, 2) << "and a later repaint reaches it";
}

} // namespace
