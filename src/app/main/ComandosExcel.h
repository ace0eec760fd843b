#pragma once

#include <functional>

// The main window's workbook commands.
namespace ComandosExcel {

// Imports a bill of quantities from a workbook the user picks into the budget's article lines;
// fecharJanelas then closes the child windows, so the lists are rebuilt from the new lines.
void ImportarArtigos(const std::function<void()> &fecharJanelas);

// Exports the budget's resources and direct prices to a workbook beside the budget.
void ExportarRecursos();

} // namespace ComandosExcel
