#pragma once

// Registers the HR windows with the window registry.
void registerHrWindows();
