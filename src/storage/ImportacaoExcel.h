#pragma once

#include <QString>

namespace BasesDeDados {

// Appends the rows of the workbook's first worksheet (columns A to D: code, description, unit,
// quantity) to the open budget's Artigos, or to one extra-works proposal's lines in TMArtigos,
// after the lines already there. The user confirms the sheet first and is told the outcome. The
// rows go in together or not at all: a row that cannot be stored stops the import with its row
// number and cause, and nothing is added. Answers whether lines were imported.
bool ImportarArtigosExcel(const QString &caminho, bool trabalhosAMais, qint64 proposta);

} // namespace BasesDeDados
