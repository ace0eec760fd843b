#pragma once

// The printouts the works register runs over its flagged works, drawn without a window: each work's
// plan file read on its own (never through the plan the budget holds open), its figures worked
// out, its part drawn on the run's surface.

// Makes them the program's ImpressoesObras.
void RegistaImpressoesRegisto();
