#include "purchasing/JanelasCompras.h"

#include "common/WindowRegistry.h"
#include "purchasing/maps/DialogosPropostas.h"
#include "purchasing/maps/FonteAutosMapa.h"
#include "purchasing/maps/ImprimirMapaComparativo.h"
#include "purchasing/maps/frmMapaCompAssociarVer.h"
#include "purchasing/maps/frmMapaCompGerirEmpresas.h"
#include "purchasing/maps/frmMapaCompEmpresas.h"
#include "purchasing/versions/frmMapaVersoes.h"
#include "purchasing/maps/frmMapaCompAssociar.h"
#include "purchasing/maps/frmMapaCompAssociarRec.h"
#include "purchasing/maps/frmMapasComparativos.h"
#include "purchasing/maps/frmSeleccionarMC.h"
#include "purchasing/orders/frmNotaEncomenda.h"
#include "purchasing/orders/frmNotaEncomenda2.h"
#include "purchasing/orders/frmNotaEncomenda3.h"
#include "purchasing/orders/frmNotaEncomendaEditar.h"
#include "purchasing/orders/frmNotaEncomendaEditar2.h"

void registerPurchasingWindows()
{
    // A new register per opener: each one fixes its mode (budget or purchase control) as it loads.
    WindowRegistry::registerWindow(QStringLiteral("frmMapasComparativos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmMapasComparativos(); });
    // A new editor per opening, so that several maps can be open side by side.
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompEmpresas"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmMapaCompEmpresas(); });
    FonteAutosMapa::Regista();
    // The proposal windows and the print selection are modal: a new one per question.
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompGerirEmpresas"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmMapaCompGerirEmpresas(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompGerirEmpresas2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmMapaCompGerirEmpresas2(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompObs"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmMapaCompObs(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmSeleccionarMC"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmSeleccionarMC(); },
                                   WindowRegistry::Presentation::Modal);
    ImprimirMapaComparativo::Regista();
    // The main window's command opens a further versions map each time.
    WindowRegistry::registerWindow(QStringLiteral("frmMapaVersoes"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmMapaVersoes(); });
    // The association pickers are modal: a new one per opening.
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompAssociar"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmMapaCompAssociar(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompAssociarRec"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmMapaCompAssociarRec(); },
                                   WindowRegistry::Presentation::Modal);
    // A map's order: the kind chooser and the template editor are modal, a new one per question;
    // the register keeps one order window per map.
    WindowRegistry::registerWindow(QStringLiteral("frmNotaEncomenda3"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmNotaEncomenda3(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmNotaEncomenda2"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmNotaEncomenda2(); });
    WindowRegistry::registerWindow(QStringLiteral("frmNotaEncomendaEditar2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmNotaEncomendaEditar2(); },
                                   WindowRegistry::Presentation::Modal);
    // A site supply's order: modal, a new one per opening from the supply editor; the firm's
    // templates of those orders, modeless, a new editor each time.
    WindowRegistry::registerWindow(QStringLiteral("frmNotaEncomenda"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmNotaEncomenda(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmNotaEncomendaEditar"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmNotaEncomendaEditar(); });
    // The association view is a snapshot: each opening reads the budget again.
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompAssociarVer"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmMapaCompAssociarVer(); });
}
