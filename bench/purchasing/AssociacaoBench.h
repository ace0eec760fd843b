#pragma once

// The association pickers' benchmarks, run with the map's on its generated budget (open in
// DbOrcamento): the article picker's load of every budget line with its price and maps, and
// "Aceitar" taking 100 lines in or out in one write. The summary prints them beside the targets.
void AssociacaoBenchPrepara();
void AssociacaoBenchResumo();
