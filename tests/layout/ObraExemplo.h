#pragma once

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "common/Globais.h"
#include "common/grid/PopUp.h"
#include "firm/EmpresaExemplo.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

// Chooses the example work from the works menu's list, as the site director does: its tabs then
// open its windows. Whether it became the current work.
inline bool EscolheObraExemplo(frmMain &m)
{
    PopUp::DefineExecutorMenu([](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->text() == EmpresaExemplo::CodigoObra)
                return a;
        return nullptr;
    });
    // The list is the menu of a window run modally, shown once its showing has run.
    scriptedHost().driveModals([](QWidget &janela) {
        janela.show();
        QCoreApplication::processEvents();
        return 0;
    });
    m.Menus->accao(QStringLiteral("direcaoobra"))->trigger();
    QCoreApplication::processEvents();
    scriptedHost().driveModals({});
    PopUp::DefineExecutorMenu({});
    return ObraActual == EmpresaExemplo::CodigoObra;
}
