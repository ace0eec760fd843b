/*
 * Translates workbook errors: Texto serves reading, where a kind without wording of its own takes
 * the caller's text number, and RazaoGravacao serves saving, its clause set by TextoGravacao under
 * the caller's sentence and the path.
 */
#include "common/gravacao/FalhaLivro.h"

#include "common/gravacao/FalhaEscrita.h"
#include "common/Linguagens2.h"

#include <QDir>

namespace FalhaLivro {

QString Texto(const office::WorkbookError &e, int geral)
{
    switch (e.kind()) {
    case office::WorkbookError::Kind::TooLarge: return Linguagens2::Traduz(6904);
    case office::WorkbookError::Kind::NoWorksheet: return Linguagens2::Traduz(7700);
    case office::WorkbookError::Kind::BeyondLastRow: return Linguagens2::Traduz(6906).arg(office::LastRow);
    case office::WorkbookError::Kind::BadReference: return Linguagens2::Traduz(2202).arg(e.sheet(), e.reference());
    default: return Linguagens2::Traduz(geral);
    }
}

QString RazaoGravacao(const office::WorkbookError &e)
{
    // The order decides: a bad value is told first, but only when its cell is known; then a failed
    // write, with its reason; whatever remains gets the general text.
    if (e.kind() == office::WorkbookError::Kind::BadValue && !e.reference().isEmpty())
        return Linguagens2::Traduz(12008).arg(e.reference());
    if (!e.written())
        return FalhaEscrita::Razao(e.written());
    return Linguagens2::Traduz(12009);
}

QString TextoGravacao(int textoNumero, const QString &caminho, const office::WorkbookError &e)
{
    return Linguagens2::Traduz(textoNumero) + QStringLiteral("\r\n") + QDir::toNativeSeparators(caminho) + QStringLiteral("\r\n\r\n")
           + RazaoGravacao(e);
}

} // namespace FalhaLivro
