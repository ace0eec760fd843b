#include "extraworks/JanelasTrabalhos.h"

#include "common/WindowRegistry.h"
#include "extraworks/frmTrabalhosAMais.h"

void registerExtraWorksWindows()
{
    // One register, brought forward when it is open.
    WindowRegistry::registerWindow(QStringLiteral("frmTrabalhosAMais"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmTrabalhosAMais(); });
}
