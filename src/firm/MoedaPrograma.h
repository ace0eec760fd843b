#pragma once

#include <QString>

// The display currency: amounts are stored in escudos and shown divided by DivisorMoeda, with
// DecimaisMoeda decimals and the symbol SimboloMoeda.
namespace MoedaPrograma {

// The fixed exchange constants: escudos in one euro, and in one dollar at 1.115 dollars a euro.
void DefineCambios();

// The currency by the chosen type ("0" escudos, "1" euros, "2" dollars; "True" counts as "1"),
// then by the system's currency: the euro or one of the four local currencies sets the divisor
// and the symbol (and, for the local ones, two decimals and MoedaLocal) whatever the type chose:
// the figures are then in that currency, under its sign. A system's "$" changes nothing.
void AplicaMoeda(const QString &tipoCambio, const QString &simboloSistema, int decimaisSistema);
// The decimals of the regional currency format; 0 when its text cannot be read back as a number.
int DecimaisMoedaSistema();
// The start-up step: setting "TipoCambio" (default "1") and the regional settings.
void DefineMoedaArranque();

// What confirming the currency dialog with option 1 (escudos), 2 (euros) or 3 (dollars) sets;
// any other option leaves the globals as they are.
void AplicaOpcaoMoeda(int opcao);

} // namespace MoedaPrograma
