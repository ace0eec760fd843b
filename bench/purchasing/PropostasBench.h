#pragma once

// The proposals' benchmarks, run with the map's on its generated budget (open in DbOrcamento):
// a rename and a copy of a proposal with its prices, and the work list of a large map on a
// recording surface. The summary prints their figures beside the targets.
void PropostasBenchPrepara();
void PropostasBenchResumo();
