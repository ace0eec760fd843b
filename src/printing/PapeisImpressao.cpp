#include "printing/PapeisImpressao.h"

namespace PapeisImpressao {

namespace {

// Ledger is Tabloid turned: the page itself is 17 x 11 inches, so its portrait page is the
// wide one and a landscape page turns it back to 11 x 17.
const Papel papeisImpressao[NumeroPapeis] = {
    {"Letter, 8 1/2 x 11 in.", 1, 8, QPageSize::Letter},
    {"Letter Small, 8 1/2 x 11 in.", 2, 8, QPageSize::Letter},
    {"Tabloid, 11 x 17 in.", 3, 10, QPageSize::Tabloid},
    {"Ledger, 17 x 11 in.", 4, 11, QPageSize::Ledger},
    {"Legal, 8 1/2 x 14 in.", 5, 12, QPageSize::Legal},
    {"Statement, 5 1/2 x 8 1/2 in.", 6, 14, QPageSize::Statement},
    {"Executive, 7 1/2 x 10 1/2 in.", 7, 16, QPageSize::Executive},
    {"A2, 840 x 594 mm", 66, -4, QPageSize::A2},
    {"A3, 297 x 420 mm", 8, -2, QPageSize::A3},
    {"A4, 210 x 297 mm", 9, 0, QPageSize::A4},
};

} // namespace

const Papel &DoIndice(int indice)
{
    if (indice < 0 || indice >= NumeroPapeis)
        indice = IndiceA4;
    return papeisImpressao[indice];
}

QPageSize Tamanho(int indice)
{
    return QPageSize(DoIndice(indice).tamanho);
}

} // namespace PapeisImpressao
