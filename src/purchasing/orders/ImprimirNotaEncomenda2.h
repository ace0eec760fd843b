#pragma once

#include "purchasing/orders/NotaEncomenda.h"

class QWidget;

namespace print {
class PrintSurface;
}

// The printout of a comparison map's order: an order note ("NOTA DE ENCOMENDA") or a
// subcontract contract, A4 portrait, labels on the left and texts on the right, the opening
// clause on the first page and the closing block (prepared by, date, the contract's signatures)
// on the last. It reads no database and writes no setting: everything comes in the call.
namespace ImprimirNotaEncomenda2 {

struct Opcoes
{
    double tamanhoLetra = 9;  // points; 0 prints at 9
    int margemTopo = 7;       // header rows above the title
    bool previsao = true;     // show the preview, else print after the print dialog
    bool contrato = false;    // drawn up as a subcontract contract
};

// Draws the order on the surface, page by page, and presents it. owner is the preview's owner.
void Imprimir(QWidget *owner, print::PrintSurface &superficie, const NotaEncomenda::DadosEncomenda &dados,
              const Opcoes &opcoes);

} // namespace ImprimirNotaEncomenda2
