#pragma once

// What the purchasing area offers the rest of the program without its window headers.

// Registers the purchasing area's windows with the window registry; the program calls it once at
// start-up. The comparison maps' windows register here as they are built.
void registerPurchasingWindows();
