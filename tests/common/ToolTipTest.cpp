/*
 * Checks when a change to a tool tip takes effect and how the tip shows and goes. The setters keep
 * their values in the cToolTip, Create puts them in force on a host widget, and janela() gives the
 * state of the live tip, or nothing before Create and after Destroy. Some setters also reach a
 * live tip at once, while the others wait for the next Create. Showing is driven by the host's
 * enter and leave events and by two timers, Espera for the delay and Duracao for the visible time;
 * the tests call mostra and esconde themselves in place of waiting for them.
 */
#include "common/controls/cToolTip.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a let on a live tip does: applied at once, or kept for the next Create.
struct ToolTipLet
{
    // Names the case in the trace of a failure.
    const char *nome;
    std::function<void(cToolTip &)> antes; // lets before the first Create
    std::function<void(cToolTip &)> let;   // the let on the live tip
    std::function<bool(const cToolTip::Janela &)> mostraLet;
    // What mostraLet must answer straight after the let, before Create is called again.
    bool aplicaJa;
    bool aplicaNoCreate = true; // a colour of 0 is sent to a live tip but not by Create
};

} // namespace

TEST(ToolTip, LetsOnALiveTipApplyNowOrAtTheNextCreate)
{
    // Title and icon go together: either one let on a live tip shows at once only if the other is
    // already there, and otherwise waits for Create. In the case of fore colour 0 the tip starts
    // with 0xFF, the let makes the live colour 0, and the second Create leaves the colour unset,
    // so the same question answers true and then false.
    const ToolTipLet casos[] = {
        {"text", {}, [](cToolTip &t) { t.setTipText(QStringLiteral("novo")); },
         [](const cToolTip::Janela &j) { return j.text == QLatin1String("novo"); }, true},
        {"title with an icon", [](cToolTip &t) { t.setIcon(1); },
         [](cToolTip &t) { t.setTitle(QStringLiteral("Sair")); },
         [](const cToolTip::Janela &j) { return j.title == QLatin1String("Sair") && j.icon == 1; }, true},
        {"title without an icon", {}, [](cToolTip &t) { t.setTitle(QStringLiteral("Sair")); },
         [](const cToolTip::Janela &j) { return j.title == QLatin1String("Sair"); }, false},
        {"icon without a title", {}, [](cToolTip &t) { t.setIcon(2); },
         [](const cToolTip::Janela &j) { return j.icon == 2; }, false},
        {"fore colour 0", [](cToolTip &t) { t.setForeColor(0xFF); },
         [](cToolTip &t) { t.setForeColor(0); },
         [](const cToolTip::Janela &j) { return j.foreColor == 0; }, true, false},
        {"back colour", {}, [](cToolTip &t) { t.setBackColor(0x00FFFF); },
         [](const cToolTip::Janela &j) { return j.backColor == 0x00FFFF; }, true},
        {"style", {}, [](cToolTip &t) { t.setStyle(1); },
         [](const cToolTip::Janela &j) { return j.style == 1; }, false},
        {"centred", {}, [](cToolTip &t) { t.setCentered(true); },
         [](const cToolTip::Janela &j) { return j.centered; }, false},
        {"visible time", {}, [](cToolTip &t) { t.setVisibleTime(900); },
         [](const cToolTip::Janela &j) { return j.visibleTime == 900; }, false},
        {"delay time", {}, [](cToolTip &t) { t.setDelayTime(90); },
         [](const cToolTip::Janela &j) { return j.delayTime == 90; }, false},
    };
    QWidget host;
    for (const ToolTipLet &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new tip for each case, so that no value let by one case is still held in the next.
        cToolTip tip;
        if (caso.antes)
            caso.antes(tip);
        tip.Create(&host);
        ASSERT_TRUE(tip.janela());
        caso.let(tip);
        EXPECT_EQ(caso.mostraLet(*tip.janela()), caso.aplicaJa);
        // The same host again: this puts in force all that the tip holds, including the lets that
        // had to wait.
        tip.Create(&host);
        EXPECT_EQ(caso.mostraLet(*tip.janela()), caso.aplicaNoCreate);
    }
}

TEST(ToolTip, CreateAppliesWhatWasLetBeforeAndLeavesZeroColoursToTheSystem)
{
    QWidget host;
    cToolTip tip;
    EXPECT_EQ(tip.DelayTime(), 500);
    EXPECT_EQ(tip.VisibleTime(), 5000);
    EXPECT_FALSE(tip.janela());

    tip.setTitle(QStringLiteral("Gravar"));
    tip.setIcon(1);
    tip.setTipText(QStringLiteral("Grava o orçamento"));
    tip.setForeColor(0);
    tip.setBackColor(0);
    tip.Create(&host);
    // A copy of the live state, not a reference into the tip.
    const cToolTip::Janela janela = *tip.janela();
    EXPECT_EQ(janela.title, QStringLiteral("Gravar"));
    EXPECT_EQ(janela.icon, 1);
    EXPECT_EQ(janela.text, QStringLiteral("Grava o orçamento"));
    EXPECT_FALSE(janela.foreColor);
    EXPECT_FALSE(janela.backColor);
    EXPECT_EQ(tip.Title(), QStringLiteral("Gravar"));
    EXPECT_EQ(tip.TipText(), QStringLiteral("Grava o orçamento"));
}

TEST(ToolTip, DestroyIsHarmlessTwiceAndCreateAfterItBuildsAFreshTip)
{
    QWidget host;
    cToolTip tip;
    // Destroy must also do nothing on a tip that was never created.
    tip.Destroy();
    tip.Create(&host);
    tip.Destroy();
    tip.Destroy();
    EXPECT_FALSE(tip.janela());
    tip.setTipText(QStringLiteral("outra vez"));
    tip.Create(&host);
    ASSERT_TRUE(tip.janela());
    EXPECT_EQ(tip.janela()->text, QStringLiteral("outra vez"));
}

TEST(ToolTip, ShowsWhenThePointerRestsOnTheHostAndGoesAfterItsVisibleTime)
{
    QWidget host;
    host.resize(100, 30);
    host.show();
    cToolTip tip;
    tip.setTipText(QStringLiteral("dica"));
    tip.setDelayTime(1);
    tip.setVisibleTime(60);
    tip.Create(&host);

    // sendEvent delivers the event before it returns and no event loop runs in between, so the
    // delay timer is found started but not yet fired, even at an interval of 1.
    QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), host.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&host, &entra);
    ASSERT_TRUE(tip.Espera().isActive());
    EXPECT_EQ(tip.Espera().interval(), 1);
    EXPECT_FALSE(tip.visivel());
    tip.mostra(); // the rest is over
    EXPECT_TRUE(tip.visivel());
    ASSERT_TRUE(tip.Duracao().isActive());
    EXPECT_EQ(tip.Duracao().interval(), 60);
    tip.esconde(); // its visible time is over
    EXPECT_FALSE(tip.visivel());

    // Leaving before the delay ends stops the wait: nothing shows.
    tip.setDelayTime(200);
    // A new delay waits for the next Create, so without this call the wait would still use the
    // earlier interval of 1.
    tip.Create(&host);
    QCoreApplication::sendEvent(&host, &entra);
    EXPECT_TRUE(tip.Espera().isActive());
    QEvent sai(QEvent::Leave);
    QCoreApplication::sendEvent(&host, &sai);
    EXPECT_FALSE(tip.Espera().isActive());
    EXPECT_FALSE(tip.visivel());
}

TEST(ToolTip, ItsWindowIsBuiltTheFirstTimeItShowsAndKeepsUpWithLetsAfterwards)
{
    QWidget host;
    host.resize(100, 30);
    host.show();
    cToolTip tip;
    tip.setTipText(QStringLiteral("dica"));
    tip.setIcon(1);
    tip.setTitle(QStringLiteral("Totais"));
    // The tip's window is made a direct child of the host, which has no other children here, so
    // this count is 0 until the tip is first shown and 1 from then on.
    const auto janelas = [&host] { return host.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(); };
    const auto textos = [&host] {
        QStringList t;
        for (const QLabel *l : host.findChildren<QLabel *>())
            t << l->text();
        // The search goes through all levels below the host, so it finds the labels inside the
        // tip's window.
        return t;
    };
    tip.Create(&host);
    tip.setTipText(QStringLiteral("antes de se ver"));
    // Set up but never seen: nothing laid out yet.
    EXPECT_EQ(janelas(), 0);
    ASSERT_TRUE(tip.janela());
    EXPECT_EQ(tip.janela()->text, QStringLiteral("antes de se ver"));

    tip.mostra();
    EXPECT_TRUE(tip.visivel());
    EXPECT_EQ(janelas(), 1);
    EXPECT_TRUE(textos().contains(QStringLiteral("antes de se ver")));
    EXPECT_TRUE(textos().contains(QStringLiteral("Totais")));
    // The window is already built and visible here, so the new text must reach its label with no
    // further mostra or Create.
    tip.setTipText(QStringLiteral("depois"));
    EXPECT_TRUE(textos().contains(QStringLiteral("depois")));
    tip.esconde();
    tip.mostra();
    EXPECT_EQ(janelas(), 1); // shown again, not built again

    tip.Destroy();
    QCoreApplication::processEvents();
    EXPECT_EQ(janelas(), 0);
    EXPECT_FALSE(tip.visivel());
}
