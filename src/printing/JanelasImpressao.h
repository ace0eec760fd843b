#pragma once

// Registers the print dialog and the notes editors with the window registry.
void registerPrintingWindows();
