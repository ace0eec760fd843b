#include "purchasing/JanelasCompras.h"

#include "common/WindowRegistry.h"
#include "purchasing/FonteAutosMapa.h"
#include "purchasing/frmMapaCompEmpresas.h"
#include "purchasing/frmMapasComparativos.h"

void registerPurchasingWindows()
{
    // A new register per opener: each one fixes its mode (budget or purchase control) as it loads.
    WindowRegistry::registerWindow(QStringLiteral("frmMapasComparativos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmMapasComparativos(); });
    // A new editor per opening, so that several maps can be open side by side.
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompEmpresas"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmMapaCompEmpresas(); });
    FonteAutosMapa::Regista();
}
