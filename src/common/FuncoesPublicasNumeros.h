#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Number display, price rounding, word splitting and the system's regional settings.
namespace FuncoesPublicas {

// Locale identifiers and information items understood by ObtemInfoLocal, with their Windows values.
constexpr int LOCALE_USER_DEFAULT = 0x0400;
constexpr int LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr int LOCALE_SDECIMAL = 0x000E;
constexpr int LOCALE_STHOUSAND = 0x000F;
constexpr int LOCALE_SCURRENCY = 0x0014;
constexpr int LOCALE_SENGLANGUAGE = 0x1001;
constexpr int LOCALE_SENGCOUNTRY = 0x1002;

// The user's regional settings: the system's, unless a test put others in their place.
QLocale regionalSettings();
// The same settings ready to write plain numbers (no group separator). Kept until the settings
// change; valid until the next setRegionalSettings.
const QLocale &regionalSettingsNumeros();
// Tests set a locale here; nullopt goes back to the system's.
void setRegionalSettings(std::optional<QLocale> locale);

// The value with exactly that many decimals, in the regional settings' form (decimal symbol,
// sign, the integer part grouped every three digits with the locale's own separator); "0" when
// the text would not read back as a number.
QString FormataNumero(double value, int decimals);
// The number a text shows in the regional settings, its integer part grouped by threes or not
// (where the separator is a space, any space will do); nothing when it is not a number.
std::optional<double> LeNumero(const QString &text);

// What the user typed into a number cell: a number in the regional settings, else an expression
// (expressao tells which); an empty cell is 0. An expression the evaluator reports an error for is
// refused with a message, and nothing comes back.
std::optional<double> AvaliaNumeroEscrito(const QString &text, bool *expressao = nullptr);

// Rounds to 0..6 decimals, a positive half up and a negative half towards zero; any other number
// of decimals gives 0. Computed in 64 bits and beyond, so large amounts never wrap.
double ArredondaCasas(double value, int decimals);

// Splits text at the first separator (case ignored): returns what comes before it and leaves in
// text what follows it; with no separator returns all of text and leaves it empty.
QString ExtraiParte(QString &text, const QString &separator);

// Closes every loaded window whose name is not the one given (case ignored), the main window
// included, each through its own closing logic.
void FechaOutrosForms(const QString &name);

// One item of the regional settings (LOCALE_SENGLANGUAGE: "Portuguese"); empty when the locale or
// the item is not known.
QString ObtemInfoLocal(int locale, int item);

// The symbol of the system's currency format: "€", "$", "Kz".
QString ObtemSimboloMoeda();

} // namespace FuncoesPublicas

// Numbers kept in text fields of shared files (an indirect-cost percentage, a labour-cost limit,
// a price revision), which every user's machine must read alike whatever its regional settings.
namespace FuncoesPublicas {

// The stored form: no grouping, "." before the decimals, as few digits as read back exactly.
QString EscreveNumeroTexto(double valor);
// A stored number: a text holding "," in the Portuguese form ("1.234,56", "." or spaces
// grouping), any other in the stored form; a blank text is 0. Nothing when it is not a number.
std::optional<double> LeNumeroTexto(const QString &texto);

} // namespace FuncoesPublicas
