#include "printing/JanelasImpressao.h"

#include "common/WindowRegistry.h"
#include "printing/autos/ImprimirAutos.h"
#include "printing/frmImprimir.h"
#include "printing/frmNotasEditar.h"
#include "printing/listings/Listagens.h"

void registerPrintingWindows()
{
    // One print dialog, laid out again at every request.
    WindowRegistry::registerWindow(QStringLiteral("frmImprimir"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [] { return new frmImprimir(); });
    // A new notes editor at every "Editar", beside the print dialog.
    WindowRegistry::registerWindow(QStringLiteral("frmNotasEditar"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmNotasEditar(); });
    Listagens::RegistaListagens();
    ImprimirAutos::Regista();
}
