#include "costcontrol/JanelasControloCustos.h"

#include "common/WindowRegistry.h"
#include "common/frmProcedimento.h"
#include "costcontrol/sheet/frmControle2.h"
#include "costcontrol/sheet/frmControle2MO.h"
#include "costcontrol/works/frmControleObras.h"

void registerCostControlWindows()
{
    // The area's windows register here as they come; until then its commands stay disabled.
    // A work's record is a modal dialog, a new one for every work opened.
    WindowRegistry::registerWindow(QStringLiteral("frmControleObras"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleObras; });
    // A sheet per opening, each on the current work; one opened on a work whose sheet is open
    // gives way to that one as it loads.
    WindowRegistry::registerWindow(QStringLiteral("frmControle2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControle2(); });
    // A new list of months per double-click on a sheet's labour row.
    WindowRegistry::registerWindow(QStringLiteral("frmControle2MO"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControle2MO(); });
    // The firm's written procedures, which the works windows show beside their commands: one
    // viewer, made again for each procedure asked for.
    WindowRegistry::registerWindow(QStringLiteral("frmProcedimento"), QString(), WindowRegistry::Policy::Reloaded,
                                   [] { return new frmProcedimento(); });
}
