#pragma once

// The month label of the monthly lists, "mmm/yyyy": the month's short name in the regional
// language, "/", and the four-digit year ("fev/2020" in Portuguese). The names come from a fixed
// table, the same on every machine, so a label written by one list reads back in another.

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace FuncoesPublicas {

// The label of the month of data in that language (Portuguese, English, Spanish or French;
// any other takes English).
QString TextoMes(const QDate &data, QLocale::Language lingua);
// The same in the regional settings' language.
QString TextoMes(const QDate &data);

// The first day of the month a label names; the month name is read in any of the four languages,
// case ignored. Nothing for any other text.
std::optional<QDate> LeTextoMes(const QString &texto);
// The first day of the month a text names, as the firm's tables hold months written on other
// machines: a month label as above, an ISO date ("2024-01-31", a time after it ignored) or a
// date written day first ("31/01/2024", "31-01-2024", "31.01.2024"). Nothing for any other text.
std::optional<QDate> LeMes(const QString &texto);

// A day written day first as the date boxes take it: "31/01/2024", "1/2/2024" or "31/jan/2024",
// the month's short name in any of the four languages (as the regional settings or the fixed
// labels above write it, a final dot ignored, case ignored), with "/", "-" or "." between the
// parts. Nothing for any other text and for a day the calendar lacks ("31/02/2024").
std::optional<QDate> LeDataDia(const QString &texto);

} // namespace FuncoesPublicas
