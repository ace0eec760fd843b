#pragma once

// The versions map's benchmarks, run with the map's on its generated budget (open in DbOrcamento):
// the load of 3,000 lines with 10 versions into the model and the grids, and one typed value
// committed with the row drawn again and the totals. The summary prints them beside the targets.
void VersoesBenchPrepara();
void VersoesBenchResumo();
