#include "planning/JanelasPlaneamento.h"

#include "common/WindowRegistry.h"
#include "planning/weeklyplan/windows/frmPlanoSemanalObra.h"

void registerPlanningWindows()
{
    // The weekly plan of the open budget, a works-management window (the navigator shows the works
    // tree beside it), one brought forward when open; its opening may refuse (no budget, or a
    // locked one without the plan's tables) after saying why.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoSemanalObra"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return frmPlanoSemanalObra::Abre(); });
}
