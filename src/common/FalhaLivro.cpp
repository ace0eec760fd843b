/*
 * Maps a workbook error's kind to a translated text, with geral for the rest.
 */
#include "common/FalhaLivro.h"

#include "common/Linguagens2.h"

namespace FalhaLivro {

QString Texto(const office::WorkbookError &e, int geral)
{
    switch (e.kind()) {
    case office::WorkbookError::Kind::TooLarge: return Linguagens2::Traduz(6904);
    case office::WorkbookError::Kind::NoWorksheet: return Linguagens2::Traduz(7700);
    case office::WorkbookError::Kind::BeyondLastRow: return Linguagens2::Traduz(6906).arg(office::LastRow);
    // Both go in with one arg call, so a "%2" inside a sheet name stays as it is.
    case office::WorkbookError::Kind::BadReference: return Linguagens2::Traduz(2202).arg(e.sheet(), e.reference());
    default: return Linguagens2::Traduz(geral);
    }
}

} // namespace FalhaLivro
