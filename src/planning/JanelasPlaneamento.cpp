#include "planning/JanelasPlaneamento.h"

void registerPlanningWindows()
{
    // The area's windows register here as they come; until then its commands stay disabled.
}
