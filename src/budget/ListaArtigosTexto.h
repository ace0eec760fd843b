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
    return FuncoesPublicas::regionalSettingsNumeros().toString(valor, 'g', 15);
}

// An amount in the display currency, with its decimals.
inline QString Moeda(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, DecimaisMoeda);
}

// The number a text is in the regional settings (grouping allowed), or none.
inline std::optional<double> Numero(const QString &texto)
{
    return FuncoesPublicas::LeNumero(texto);
}

} // namespace ListaArtigosTexto
