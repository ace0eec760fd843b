#include "budget/JanelasOrcamento.h"

#include "budget/composition/frmArtgActvRec.h"
#include "budget/frmActvRec.h"
#include "budget/frmArtigos.h"
#include "common/WindowRegistry.h"

RowFlags CapitulosIncompletos;

void registerBudgetWindows()
{
    // One list at a time, brought forward when it is open.
    WindowRegistry::registerWindow(QStringLiteral("frmArtigos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Shared, [] { return new frmArtigos(); });
    // One activity's composition: a new window per opening, each nested level its own.
    WindowRegistry::registerWindow(QStringLiteral("frmActvRec"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmActvRec(); });
    // One article's composition, opened from the list for one article at a time.
    WindowRegistry::registerWindow(QStringLiteral("frmArtgActvRec"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmArtgActvRec(); });
}
