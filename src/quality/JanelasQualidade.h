#pragma once

// Registers the quality windows with the window registry.
void registerQualityWindows();
