#include "costcontrol/JanelasControloCustos.h"

#include "common/WindowRegistry.h"
#include "costcontrol/works/frmControleObras.h"

void registerCostControlWindows()
{
    // The area's windows register here as they come; until then its commands stay disabled.
    // A work's record is a modal dialog, a new one for every work opened.
    WindowRegistry::registerWindow(QStringLiteral("frmControleObras"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleObras; });
}
