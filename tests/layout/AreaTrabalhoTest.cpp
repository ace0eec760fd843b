// The work area with windows that maximise themselves as they open, opened one after another and
// brought back by a language switch, at the smallest screen: it shows one maximised window, the
// one in front; the main window's title names that window once, in the language in force; and a
// window put back in its place lies within the work area.

#include "layout/FixtureJanelas.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "app/startup/frmMoeda.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

class AreaTrabalho : public FixtureJanelas
{
protected:
    void verifica(const QString &passo)
    {
        QCoreApplication::processEvents();
        const frmMain &m = *principal;
        const QMdiSubWindow *frente = m.MDIArea->activeSubWindow();
        ASSERT_NE(frente, nullptr) << passo.toStdString();
        const QRect area(QPoint(0, 0), m.MDIArea->viewport()->size());
        int maximizadas = 0;
        for (const QMdiSubWindow *moldura : m.MDIArea->subWindowList()) {
            if (moldura->isMaximized())
                ++maximizadas;
            else
                EXPECT_TRUE(area.contains(moldura->geometry()))
                    << passo.toStdString() << ": " << moldura->objectName().toStdString() << " lies beyond the work area";
        }
        EXPECT_EQ(maximizadas, frente->isMaximized() ? 1 : 0) << passo.toStdString();
        const QString titulo =
            m.Titulo() + (frente->isMaximized() ? QStringLiteral(" - [") + frente->windowTitle() + QLatin1Char(']') : QString());
        EXPECT_EQ(m.windowTitle().toStdString(), titulo.toStdString()) << passo.toStdString();
    }

    void abre(const char *item)
    {
        principal->Menus->accao(QString::fromLatin1(item))->trigger();
        verifica(QString::fromLatin1(item));
    }
};

TEST_F(AreaTrabalho, OneMaximisedWindowIsInFrontAndTheTitleNamesItOnceAcrossALanguageSwitch)
{
    arrancaEm(1);
    ecra(QSize(1024, 768));
    const char *const itens[] = {"mnuobras", "mnuResultadosPorObra", "mnufornecedores"};
    for (const char *item : itens)
        abre(item);
    abre("mnuResultadosPorObra");

    scriptedHost().expectModal([](QWidget &janela) {
        auto &moeda = dynamic_cast<frmMoeda &>(janela);
        moeda.Combo1->setCurrentIndex(1);
        moeda.Combo1_Click();
        moeda.Option1->setChecked(true);
        moeda.Ok_Click();
        return int(moeda.result());
    }, QStringLiteral("frmMoeda"));
    principal->Menus->executa(QStringLiteral("mnuMoeda"));
    ASSERT_TRUE(scriptedHost().drained());
    verifica(QStringLiteral("after the switch to English"));
    for (const char *item : itens)
        abre(item);
    termina();
}

} // namespace
