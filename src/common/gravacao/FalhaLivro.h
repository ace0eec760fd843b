#pragma once

// What the user is told when a workbook cannot be read, one text for each reason the reader
// gives, so that every window and import that reads workbooks says the same.

#include "platform/office/Workbook.h"

#include <QString>

namespace FalhaLivro {

// The translated reason e gives, or the caller's own text number geral for a workbook that is
// not a readable one; the caller adds the file's name.
QString Texto(const office::WorkbookError &e, int geral);
// Why a workbook could not be saved, in the user's language, without the file's name (the
// caller names it once): the disk full, the cell whose number is not finite, or the workbook not
// made whole.
QString RazaoGravacao(const office::WorkbookError &e);
// The whole message of a save that failed: the caller's own sentence (textoNumero), the file, why.
QString TextoGravacao(int textoNumero, const QString &caminho, const office::WorkbookError &e);

} // namespace FalhaLivro
