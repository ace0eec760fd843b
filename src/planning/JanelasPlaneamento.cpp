#include "planning/JanelasPlaneamento.h"

#include "common/WindowRegistry.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"

void registerPlanningWindows()
{
    // Each opening of the chapter plan is a window of its own: the budget's plan and its versions
    // side by side.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmPlanoCapitulos(); });
}
