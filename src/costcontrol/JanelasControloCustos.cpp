#include "costcontrol/JanelasControloCustos.h"

void registerCostControlWindows()
{
    // The area's windows register here as they come; until then its commands stay disabled.
}
