#pragma once

// What the user is told when a workbook cannot be read, one text for each reason the reader
// gives, so that every window and import that reads workbooks says the same.

#include "platform/office/Workbook.h"

#include <QString>

namespace FalhaLivro {

// The translated reason e gives, or the caller's own text number geral for a workbook that is
// not a readable one; the caller adds the file's name.
QString Texto(const office::WorkbookError &e, int geral);

} // namespace FalhaLivro
