#pragma once

// Registers the cost-control windows with the window registry.
void registerCostControlWindows();
