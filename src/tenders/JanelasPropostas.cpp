#include "tenders/JanelasPropostas.h"

#include "common/WindowRegistry.h"
#include "tenders/register/frmControleOrcam.h"
#include "tenders/register/frmControleOrcam2.h"

void registerTendersWindows()
{
    // One register, for the menu and the module's own start.
    WindowRegistry::registerWindow(QStringLiteral("frmControleOrcam"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleOrcam; });
    // A tender's record, modal over the list that opened it.
    WindowRegistry::registerWindow(QStringLiteral("frmControleOrcam2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleOrcam2; },
                                   WindowRegistry::Presentation::Modal);
}
