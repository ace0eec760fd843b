#pragma once

#include <QPageSize>
#include <QString>

// The papers the print dialog offers, in the order of its paper list: the name shown, the
// printer's paper number, the PDF writer's paper code and the paper's size. A landscape page
// is the same paper with its sides swapped.
namespace PapeisImpressao {

struct Papel
{
    const char *nome;
    int codigoImpressora;
    int codigoPdf;
    QPageSize::PageSizeId tamanho;
};

constexpr int NumeroPapeis = 10;
constexpr int IndiceA3 = 8;
constexpr int IndiceA4 = 9;

// The paper at that place of the list; A4 for a place outside it.
const Papel &DoIndice(int indice);
QPageSize Tamanho(int indice);

} // namespace PapeisImpressao
