/*
 * Gives the window registry an entry for each report window: a name, the TagGestaoObras tag, a
 * policy, a factory and, for the modal ones, a presentation. No window is built at registration;
 * each lambda captures nothing and constructs its window, without a parent, when it is called. The
 * entries have to be in place before a window is asked for by its name.
 */
#include "reports/JanelasAutos.h"

#include "common/WindowRegistry.h"
#include "reports/AvisoAutosMedicao.h"
#include "reports/frmAutos.h"
#include "reports/frmAutos2.h"
#include "reports/frmAutosFicheiro.h"
#include "reports/frmMostrarAutos.h"
#include "reports/frmMostrarAutos2.h"
#include "reports/frmPropriedadesAutos2.h"
#include "reports/frmResumoAutos.h"
#include "reports/frmResumoAutos2.h"
#include "reports/frmSelecionarAutos2.h"
#include "reports/frmSeleccionarAutos.h"

// The name strings are typed by hand and nothing ties them to the class names: renaming a class
// leaves its string as it was, and a changed string has to be changed as well wherever the window
// is asked for by name.
void registerReportsWindows()
{
    // One editor of a measurement file at a time: its openers bring it forward.
    WindowRegistry::registerWindow(QStringLiteral("frmAutos"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmAutos(); });
    // New, unlike frmAutos above: an opening does not settle for a window that is already there.
    WindowRegistry::registerWindow(QStringLiteral("frmAutosFicheiro"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmAutosFicheiro(); });
    // One editor per reference: its openers bring an open one of the same reference forward.
    WindowRegistry::registerWindow(QStringLiteral("frmAutos2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmAutos2(); });
    // The fifth argument makes the window modal; entries that leave it out take the default of
    // registerWindow.
    WindowRegistry::registerWindow(QStringLiteral("frmPropriedadesAutos2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmPropriedadesAutos2(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmMostrarAutos2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmMostrarAutos2(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("AvisoAutosMedicao"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new AvisoAutosMedicao(); },
                                   WindowRegistry::Presentation::Modal);
    // New and without the modal argument, whereas frmResumoAutos below is Shared: the two entries
    // are not interchangeable.
    WindowRegistry::registerWindow(QStringLiteral("frmResumoAutos2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmResumoAutos2(); });
    // Opened by the printouts, modal, once per printout.
    WindowRegistry::registerWindow(QStringLiteral("frmSelecionarAutos2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmSelecionarAutos2(); },
                                   WindowRegistry::Presentation::Modal);
    // The measurement-file editor's companions: the per-article window (modal, one per opening),
    // its summary (one at a time) and the choice of articles to print (modal, once per printout).
    WindowRegistry::registerWindow(QStringLiteral("frmMostrarAutos"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmMostrarAutos(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmResumoAutos"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmResumoAutos(); });
    // Spelt with a double c, while frmSelecionarAutos2 has a single one: the two strings name
    // different windows and are easily mixed up.
    WindowRegistry::registerWindow(QStringLiteral("frmSeleccionarAutos"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmSeleccionarAutos(); },
                                   WindowRegistry::Presentation::Modal);
}
