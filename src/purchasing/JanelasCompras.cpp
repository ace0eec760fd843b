#include "purchasing/JanelasCompras.h"

void registerPurchasingWindows()
{
}
