#pragma once

#include "purchasing/orders/NotaEncomenda.h"

#include <array>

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
    bool directa = false;     // without preview: straight to the default printer, no dialog
};

// What the order of a site supply prints in place of a map's: the firm's two logos and footer,
// its own reference line, a contract's opening naming the firm, the place on the date line and
// the firm over its signature. The first item's text is dados.fornecedor as it stands.
struct Obra
{
    QString logoEsquerdo, logoDireito; // image files; one that cannot be read leaves its box empty
    QString referencia;                // the whole reference line
    std::array<QString, 7> rodape;     // the firm's footer texts 1 … 7 (place, name, seat, …, licence, …)
    QString fonteRodape;               // the footer's face; empty: the print font
};

// Draws the order on the surface, page by page, and presents it. owner is the preview's owner.
void Imprimir(QWidget *owner, print::PrintSurface &superficie, const NotaEncomenda::DadosEncomenda &dados,
              const Opcoes &opcoes, const Obra *obra = nullptr);

// The date line of a site order: the place, ", " and the date box's text as it stands, which the
// order window writes as a long date in the interface language (NotaEncomenda::DataPorExtenso).
QString LinhaData(const QString &lugar, const QString &data);

} // namespace ImprimirNotaEncomenda2
