#pragma once

// What the budget area offers the rest of the program without its window headers.

#include "common/grid/RowFlags.h"

// Registers the budget area's windows (the unit-price list frmArtigos, the activity composition
// editor frmActvRec, the price database's editors and its security window) with the window
// registry, and hands the undo kit the administrator check; the program calls it once at start-up.
void registerBudgetWindows();

// Chapters, by the Ordem of their heading line, that hold an article with a quantity and no
// price: rebuilt by every totals run of the unit-price list, read by the chapter tree.
extern RowFlags CapitulosIncompletos;
