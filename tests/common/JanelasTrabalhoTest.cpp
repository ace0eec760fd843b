#include "common/ChildWindow.h"
#include "common/CommandB.h"
#include "common/WindowRegistry.h"
#include "common/grid/JanelaGrelha.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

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

} // namespace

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
