#include "reports/JanelasAutos.h"

#include "common/WindowRegistry.h"
#include "reports/frmAutos2.h"

void registerReportsWindows()
{
    // One editor per reference: its openers bring an open one of the same reference forward.
    WindowRegistry::registerWindow(QStringLiteral("frmAutos2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmAutos2(); });
}
