#include "help/JanelasAjuda.h"

#include "common/WindowRegistry.h"
#include "help/Tutorial.h"
#include "help/frmActualizarVersao.h"

void registerHelpWindows(const QString &versaoPrograma)
{
    const VersaoPublicada::Versao instalada = VersaoPublicada::Le(versaoPrograma).value_or(VersaoPublicada::Versao{});
    WindowRegistry::registerWindow(QStringLiteral("frmActualizarVersao"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [instalada] { return new frmActualizarVersao(instalada); });
    // One assistant, hidden and shown again as the user turns it off and on.
    WindowRegistry::registerWindow(QStringLiteral("Tutorial"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [] { return new Tutorial(); });
}
