#include "budget/JanelasOrcamento.h"

#include "budget/frmActvRec.h"
#include "budget/frmArtigos.h"
#include "budget/frmExportarOrcamento.h"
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
    // The export dialog, a new one for each export, shown modally over its opener.
    WindowRegistry::registerWindow(QStringLiteral("frmExportarOrcamento"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmExportarOrcamento(); });
}
