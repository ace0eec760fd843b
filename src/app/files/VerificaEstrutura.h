#pragma once

// Brings a budget file made by an older version up to the current structure.

namespace VerificaEstrutura {

// Adds to the budget open for writing in DbOrcamento the tables and fields it lacks, in this
// order: the comparison-map tables, Medicoes, Favoritos (one of the older layout is rebuilt with
// its rows kept), and the fields of Artigos QuantidadeEO, Observacoes, Revisao, PlanoNome and
// PlanoIdArt; then completes Propriedades to its sixteen rows and answers the budget's lock flag.
// The whole check is one transaction: a file that is not a budget (NotADatabase) or a refused
// step reaches the caller as the layer's error with the file as it was. A file of the current
// structure is only read.
bool VerificaEstruturaOrcamento();

} // namespace VerificaEstrutura
