#pragma once

// Brings a budget file made by an older version up to the current structure.

namespace VerificaEstrutura {

// Adds to the budget open for writing in DbOrcamento the tables and fields it lacks, in this
// order: the comparison-map tables, Medicoes, Favoritos (one of the older layout is rebuilt with
// its rows kept), and the fields of Artigos QuantidadeEO, Observacoes, Revisao, PlanoNome and
// PlanoIdArt; then completes Propriedades to its sixteen rows and answers the budget's lock flag.
// Each addition is all or nothing; a refused one reaches the caller as the layer's error, the
// additions before it kept. A file of the current structure is only read.
bool VerificaEstruturaOrcamento();

} // namespace VerificaEstrutura
