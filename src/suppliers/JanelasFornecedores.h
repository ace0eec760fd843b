#pragma once

// Registers the supplier windows with the window registry.
void registerSupplierWindows();
