#pragma once

// Registers the extra-works windows with the window registry.
void registerExtraWorksWindows();
