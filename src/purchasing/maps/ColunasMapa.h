#pragma once

// The columns of the comparison-map grids, by number: other windows, the reports and the
// printouts read the editor's grids by these numbers, so they are named here once.
namespace ColunasMapa {

constexpr int colArtigoID = 0;
constexpr int colOrdem = 1;
constexpr int colLinhaAdicionalID = 2;
constexpr int colArtOrcamento = 3;
constexpr int colDescricaoOrcamento = 4;
constexpr int colUnidadeOrcamento = 5;
constexpr int colQuantidadeOrcamento = 6;
constexpr int colPrecoDirectoOrcamento = 7;
constexpr int colPrecoCustoOrcamento = 8;
constexpr int colPrecoArtigoOrcamento = 9;
constexpr int colNumeroLinha = 10;
constexpr int colMapaUnidoID = 11;
constexpr int colArtCompra = 12;
constexpr int colDescricaoCompra = 13;
constexpr int colUnidadeCompra = 14;
constexpr int colQuantidadeComp = 15;
constexpr int colPrecoComp = 16;
constexpr int colTotalComp = 17;
constexpr int colQuantidadeCompra = 18;
// Columns 0 to 18 stay in place; the proposals' columns scroll beside them.
constexpr int ColunasFixas = 19;

// Proposal k (from 0, inactive ones counted) owns three columns.
constexpr int colObsProposta(int k) { return ColunasFixas + 3 * k; }
constexpr int colPrecoProposta(int k) { return ColunasFixas + 1 + 3 * k; }
constexpr int colTotalProposta(int k) { return ColunasFixas + 2 + 3 * k; }
// The proposal whose columns hold col; -1 for a fixed column.
constexpr int PropostaDaColuna(int col) { return col < ColunasFixas ? -1 : (col - ColunasFixas) / 3; }

// The body grid's first two rows are hidden; its rows start here.
constexpr int PrimeiraLinhaCorpo = 2;
// The header grid's rows.
constexpr int LinhaGruposCabecalho = 0;
constexpr int LinhaTitulosCabecalho = 1;
constexpr int LinhaTotaisCabecalho = 2;
constexpr int LinhasCabecalho = 4;

} // namespace ColunasMapa
