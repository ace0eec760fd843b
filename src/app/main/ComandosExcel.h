#pragma once

#include <functional>

// The main window's workbook commands.
namespace ComandosExcel {

// Imports a bill of quantities from a workbook the user picks into the budget's article lines;
// fecharJanelas then closes the child windows, so the lists are rebuilt from the new lines.
void ImportarArtigos(const std::function<void()> &fecharJanelas);

// Updates the unit-price list from a revised workbook the user picks: the list window does the
// work; afterwards reabrir closes the child windows and opens the list again.
void ActualizarLista(const std::function<void()> &reabrir);

// Exports the budget's resources and direct prices to a workbook beside the budget.
void ExportarRecursos();

} // namespace ComandosExcel
