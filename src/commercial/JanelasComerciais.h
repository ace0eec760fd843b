#pragma once

// Registers the commercial windows with the window registry.
void registerCommercialWindows();
