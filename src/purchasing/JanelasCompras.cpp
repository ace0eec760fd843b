#include "purchasing/JanelasCompras.h"

#include "common/WindowRegistry.h"
#include "purchasing/FonteAutosMapa.h"
#include "purchasing/frmMapasComparativos.h"

void registerPurchasingWindows()
{
    // A new register per opener: each one fixes its mode (budget or purchase control) as it loads.
    WindowRegistry::registerWindow(QStringLiteral("frmMapasComparativos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmMapasComparativos(); });
    FonteAutosMapa::Regista();
}
