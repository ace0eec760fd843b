#pragma once

// How the unit-price list writes numbers into its cells and reads what the user types: the
// regional settings' separators, money with the display currency's decimals.

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace ListaArtigosTexto {

// A number's plain text form: regional decimal separator, no grouping, no fixed decimals, up to
// 15 significant digits.
inline QString Simples(double valor)
{
    return FuncoesPublicas::EscreveSimples(valor);
}
inline QStringView Simples(double valor, FuncoesPublicas::TextoNumero &texto)
{
    FuncoesPublicas::EscreveSimples(valor, texto);
    return FuncoesPublicas::VistaTexto(texto);
}

// An amount in the display currency, with its decimals.
inline QString Moeda(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, DecimaisMoeda);
}
inline QStringView Moeda(double valor, FuncoesPublicas::TextoNumero &texto)
{
    FuncoesPublicas::FormataNumero(valor, DecimaisMoeda, texto);
    return FuncoesPublicas::VistaTexto(texto);
}

// The number a text is in the regional settings (grouping allowed), or none.
inline std::optional<double> Numero(const QString &texto)
{
    return FuncoesPublicas::LeNumero(texto);
}

// Whether a stamp ("user day", or an older stamp holding the user's first 10 letters) was made by
// utilizador: the part before the stamp's last blank, compared without regard to case.
inline bool CarimboDe(QStringView carimbo, const QString &utilizador)
{
    // Most rows of a long list carry no stamp.
    if (utilizador.isEmpty() || carimbo.isEmpty())
        return false;
    const QStringView texto = carimbo.trimmed();
    const qsizetype espaco = texto.lastIndexOf(QLatin1Char(' '));
    const QStringView quem = (espaco < 0 ? texto : texto.left(espaco)).trimmed();
    if (quem.isEmpty())
        return false;
    return quem.compare(utilizador, Qt::CaseInsensitive) == 0
           || (quem.size() == 10 && utilizador.size() > 10 && quem.compare(utilizador.left(10), Qt::CaseInsensitive) == 0);
}

} // namespace ListaArtigosTexto
