#include "commercial/JanelasComerciais.h"

#include "common/WindowRegistry.h"

void registerCommercialWindows()
{
}
