#pragma once

#include "app/FixtureApp.h"

#include "app/main/frmMain.h"
#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>

#include <memory>

// A first start with the main window: arranca() loads and shows it as the program does, and the
// test ends by closing it as the user would, with no window of any area left registered.
class FixturePrincipal : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        WindowRegistry::clear();
    }

    void TearDown() override
    {
        fecha();
        WindowRegistry::clear();
        FixtureApp::TearDown();
    }

    frmMain &arranca()
    {
        principal = std::make_unique<frmMain>();
        principal->MDIForm_Load();
        principal->show();
        QCoreApplication::processEvents();
        return *principal;
    }

    // Closes every window the last command opened, in the work area or on its own.
    static void fechaJanelas(frmMain &m)
    {
        m.MDIArea->closeAllSubWindows();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ChildWindow *>(w) && w->isVisible())
                w->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void fecha()
    {
        if (principal) {
            principal->MDIForm_Unload();
            principal.reset();
        }
    }

    std::unique_ptr<frmMain> principal;
};
