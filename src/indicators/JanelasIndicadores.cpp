#include "indicators/JanelasIndicadores.h"

#include "common/WindowRegistry.h"
#include "indicators/management/CatalogoIndicadores.h"
#include "indicators/monthly/frmControleObrasAdj.h"
#include "indicators/monthly/frmControleObrasAutos.h"
#include "indicators/quality/frmControleEQlista.h"
#include "indicators/quality/frmControleMetas.h"

void registerIndicatorsWindows()
{
    // The tender register shows the works in portfolio that the management indicators compute.
    FuncoesPublicas::RegistaCarteira();
    // The goals editor, modal over whatever opens it; it loads as it is shown, once its opener
    // has named the right it answers to.
    WindowRegistry::registerWindow(QStringLiteral("frmControleMetas"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleMetas; }, WindowRegistry::Presentation::Modal);
    // A month's equipment list, modal over the indicator window that opens it, which sets the
    // month before loading it.
    WindowRegistry::registerWindow(QStringLiteral("frmControleEQlista"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleEQlista; }, WindowRegistry::Presentation::Modal);
    // A month's awarded works, modal over the monthly indicators, which set the month first.
    WindowRegistry::registerWindow(QStringLiteral("frmControleObrasAdj"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleObrasAdj; }, WindowRegistry::Presentation::Modal);
    // The works in execution of a month, modal over the monthly indicators, which set the month
    // and the source of the invoicing first.
    WindowRegistry::registerWindow(QStringLiteral("frmControleObrasAutos"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleObrasAutos; }, WindowRegistry::Presentation::Modal);
}
