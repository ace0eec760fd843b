#pragma once

// Puts a comparison map's model into the editor's two grids: the body grid (one row per map
// article, additional line or chapter, from row 2) and the header grid above it (group captions,
// column captions, totals), kept column for column in step.

#include <QString>

#include <cstddef>

class ModeloMapaComparativo;
namespace ui {
class FlexGrid;
}

struct OpcoesGrelhasMapa
{
    QString nomeMapa;              // shown in upper case over the purchase columns
    bool verDadosOrcamento = false; // the budget columns 3 to 9 are shown (else width 0, still filled)
};

void PreencheGrelhas(const ModeloMapaComparativo &modelo, ui::FlexGrid &MSFG, ui::FlexGrid &MSFG2,
                     const OpcoesGrelhasMapa &opcoes = {});

// Draws body row i of the model again (grid row 2 + i) and the header's totals, after the row
// was read again; the rest of the grids stays as it is.
void RedesenhaLinha(const ModeloMapaComparativo &modelo, ui::FlexGrid &MSFG, ui::FlexGrid &MSFG2, std::size_t i,
                    const OpcoesGrelhasMapa &opcoes = {});

// The versions map's column widths from the body grid's width: the budget code, description,
// unit and cost, then each active version's value and product.
void LargurasVersoes(const ModeloMapaComparativo &modelo, ui::FlexGrid &MSFG, ui::FlexGrid &MSFG2);

// A stored number as the map shows quantities: the regional settings' decimal symbol, no
// grouping, no fixed decimals.
QString NumeroComoTexto(double valor);
