#include "help/JanelasAjuda.h"

#include "common/WindowRegistry.h"
#include "help/Tutorial.h"
#include "help/Tutorial2.h"
#include "help/frmActualizarVersao.h"
#include "help/frmCanvas.h"
#include "help/frmListarFicheiros.h"
#include "help/frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ.h"

void registerHelpWindows(const QString &versaoPrograma)
{
    const VersaoPublicada::Versao instalada = VersaoPublicada::Le(versaoPrograma).value_or(VersaoPublicada::Versao{});
    WindowRegistry::registerWindow(QStringLiteral("frmActualizarVersao"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [instalada] { return new frmActualizarVersao(instalada); },
                                   WindowRegistry::Presentation::Modal);
    // One assistant, hidden and shown again as the user turns it off and on.
    WindowRegistry::registerWindow(QStringLiteral("Tutorial"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [] { return new Tutorial(); });
    // The help page is read from FormTutorial when the window loads: a new one per opening.
    WindowRegistry::registerWindow(QStringLiteral("Tutorial2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Reloaded, [] { return new Tutorial2(); });
    // A tool per opening, each on the folder the user picks.
    WindowRegistry::registerWindow(QStringLiteral("frmListarFicheiros"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmListarFicheiros(); });
    WindowRegistry::registerWindow(QStringLiteral("frmCanvas"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmCanvas(); });
    // The proposals of one comparison map: no command opens it; reached by its name only.
    WindowRegistry::registerWindow(QStringLiteral("frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ"), QString(),
                                   WindowRegistry::Policy::New, [] { return new frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ(); });
}
