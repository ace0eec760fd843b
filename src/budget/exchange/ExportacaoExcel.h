#pragma once

// The budget's exports to workbooks: the unit-price list and the resources with the direct
// prices. The rows are laid out here, without any window; the commands save them through
// GravaLivro, which tells the user how it went.

#include "platform/office/Workbook.h"

#include <QString>

#include <vector>

namespace ui {
class FlexGrid;
}

class ResumoCapitulos;

namespace ExportacaoExcel {

// The unit-price list's grid (columns as the article list shows them: 0 the article's ID, 2 the
// code after its level marks, 3 to 5 description, unit and quantity, 7 the unit sale price, 8 the
// line total) from row 1 on, one workbook row per grid row from row 3, under the headings of row
// 1. At cost prices the unit price is the pricing engine's cost of the row's article. With the
// summary, "RESUMO DO ORÇAMENTO" goes in row 3 and its headings from row 5 (code and description
// as the summary shows them, the total as a number rounded as shown), each followed by an empty
// row, and the list's rows after them, each followed by an empty row as well.
office::WorkbookWriter LivroOrcamento(const ui::FlexGrid &grelha, bool precosCusto,
                                      const ResumoCapitulos *resumo = nullptr);
// Beside the budget file: "Lista de Preços Unitários-<name>.xlsx", "...a PREÇO DE CUSTO-..." at
// cost prices; the name is cut before its last ".bvx", as written (case counts).
QString NomeLivroOrcamento(const QString &caminhoOrcamento, bool precosCusto);

// The budget's resources type by type (0 to 4), each under its title from row 2 with an empty row
// between two types, with the quantity the budget uses, unit price, cost and date as the resource
// list shows them (amounts in the display currency), then the direct-price categories with their
// totals under their own title.
office::WorkbookWriter LivroRecursos();
// The budget's path without its last four characters, then "-", as an .xlsx workbook.
QString NomeLivroRecursos(const QString &caminhoOrcamento);
// Writes LivroRecursos beside the budget and tells the user.
void ExportarRecursosExcel();

// The six columns of a purchase or price list (code, description, unit, quantity, unit price,
// amount): their widths, font, borders and number formats, the bold centred titles in row 1 and
// the grid lines hidden.
void FormataLista(office::WorkbookWriter &livro);

// The display currency's number format for amounts: "#,##0.00" followed by its quoted symbol.
QString FormatoMoeda();

// Saves the workbook at caminho and tells the user: texts cut, if any, then "Exportação concluída"
// with the name and the offer to open the file, in one question (perguntaJunta) or as a message
// followed by the question. A workbook that cannot be saved is reported instead, and nothing more
// is asked. Answers whether it was saved.
bool GravaLivro(const office::WorkbookWriter &livro, const QString &caminho, bool perguntaJunta);

} // namespace ExportacaoExcel
