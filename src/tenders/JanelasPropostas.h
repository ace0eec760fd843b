#pragma once

// Registers the windows of the tender register with the window registry.
void registerTendersWindows();
