#pragma once

// Registers the indicator windows with the window registry.
void registerIndicatorsWindows();
