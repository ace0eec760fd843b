#pragma once

#include "printing/RegistoRelatorios.h"

// The listings of the budget and of the price database, each run on the listing engine from the
// grid of the editor that shows its rows, as the editor shows them.
namespace Listagens {

void ImprimirResumo(RegistoRelatorios::ContextoImpressao &contexto);
void ImprimirRecursos(RegistoRelatorios::ContextoImpressao &contexto);
void ImprimirRecursosBD(RegistoRelatorios::ContextoImpressao &contexto);
void ImprimirPrecosDirectos(RegistoRelatorios::ContextoImpressao &contexto);
void ImprimirActividades(RegistoRelatorios::ContextoImpressao &contexto);
void ImprimirActividadesBD(RegistoRelatorios::ContextoImpressao &contexto);
void ImprimirArtigosDescriminados(RegistoRelatorios::ContextoImpressao &contexto);
void ImprimirActividadesDescriminadas(RegistoRelatorios::ContextoImpressao &contexto);
void ImprimirActividadesBDDescriminadas(RegistoRelatorios::ContextoImpressao &contexto);

// Registers the listings' report keys with the print dialog.
void RegistaListagens();

} // namespace Listagens
