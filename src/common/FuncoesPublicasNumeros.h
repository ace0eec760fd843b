#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>
#include <string>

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

// The one rounding of money, and of every figure shown with fixed decimals: the value read to 15
// significant digits, the decimal a user typed and sees (327,34 is held as 327,3399...), then a
// half rounded away from zero at that many decimals: 19,915 gives 19,92 and -0,125 gives -0,13.
// Every formatter, total, report and printout rounds through here, so that a total (the sum of the
// amounts as shown) always adds up with the amounts beside it. Decimals below 0 count as 0.
struct NumeroArredondado
{
    bool negativo = false; // never for a result of 0
    std::string digitos = "0"; // the magnitude in units of the last decimal, no leading zeros
    int casas = 0;
};
NumeroArredondado ArredondaDecimal(double value, int decimals);
// The same in whole units of the last decimal (cents at 2), as totals add amounts: nothing when
// the value is not finite or the units do not fit in 64 bits.
std::optional<qint64> EmUnidades(double value, int decimals);
// Units of the last of that many decimals back to the amount: the double nearest to it.
double DeUnidades(qint64 units, int decimals);
// The rounded amount as the double nearest to it; a value that is not finite comes back as it is.
double ArredondaMontante(double value, int decimals);

// The value with exactly that many decimals, rounded by ArredondaDecimal, in the regional
// settings' form (decimal symbol, sign, the integer part grouped every three digits with the
// locale's own separator); "0" when the text would not read back as a number.
QString FormataNumero(double value, int decimals);
// A number's text kept where it is written: a list that stores thousands of them makes no string
// for each.
using TextoNumero = QVarLengthArray<char16_t, 64>;
inline QStringView VistaTexto(const TextoNumero &texto)
{
    return QStringView(texto.constData(), texto.size());
}
// FormataNumero's text, written into texto (what it held goes).
void FormataNumero(double value, int decimals, TextoNumero &texto);
// A number as regionalSettingsNumeros().toString(value, 'g', 15) writes it (15 significant digits,
// no grouping, the zeros at the end of the fraction dropped), written here where it can be, as a
// long list writes thousands.
QString EscreveSimples(double value);
void EscreveSimples(double value, TextoNumero &texto);
// A quantity in its plain form: rounded by ArredondaDecimal to at most that many decimals, the
// zeros at the end of the fraction dropped, the regional decimal symbol, no grouping and never
// an exponent (0,00004, not 4E-05).
QString FormataQuantidade(double value, int decimals);
// The number a text shows in the regional settings, its integer part grouped by threes or not
// (where the separator is a space, any space will do); nothing when it is not a finite number.
std::optional<double> LeNumero(const QString &text);

// What the user typed into a number cell: a number in the regional settings, else an expression
// (expressao tells which); an empty cell is 0. An expression the evaluator reports an error for is
// refused with a message, and so is a number larger than MontanteMaximo: nothing comes back.
std::optional<double> AvaliaNumeroEscrito(const QString &text, bool *expressao = nullptr);

// The largest amount, in the file's own unit, that the program takes: a double still holds it
// exactly in cents of any display currency, so totals of such amounts never lose a cent.
constexpr double MontanteMaximo = 1e13;
// Whether an amount (or a typed number) is finite and within MontanteMaximo.
bool MontanteAceite(double value);
// Tells the user that what was typed gives a number too large to be used (nothing is stored),
// and the largest amount the program takes.
void AvisaNumeroGrande(const QString &text);
// An amount typed into the money box whose caption is nome: its number, or nothing for a text
// that is no number. A number past what a money field holds (MontanteMaximo) is refused: the user
// is told the box and the limit, recusado is set and nothing comes back.
std::optional<double> LeMontante(const QString &text, const QString &nome, bool &recusado);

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
// The symbol of the program's display currency, SimboloMoeda without its space ("€"); the regional
// settings' own before a currency is set.
QString SimboloMoedaPrograma();
// An amount in the regional settings' own currency form with the program's currency symbol
// (SimboloMoeda: "1 234,58 €", "€1,234.58"; the regional one before a currency is set), rounded
// by ArredondaDecimal at that many decimals.
QString FormataMoedaSistema(double value, int decimals = 2);
// The amount a text shows in that form, or as a plain number ("1234,5"); nothing for any other
// text, the empty one included.
std::optional<double> LeMoedaSistema(const QString &text);

} // namespace FuncoesPublicas

// Numbers kept in text fields of shared files (an indirect-cost percentage, a labour-cost limit,
// a price revision), which every user's machine must read alike whatever its regional settings.
namespace FuncoesPublicas {

// The stored form: no grouping, "." before the decimals, as few digits as read back exactly.
QString EscreveNumeroTexto(double valor);
// A stored number: a text holding "," in the Portuguese form ("1.234,56", "." or spaces
// grouping), any other in the stored form; a blank text is 0. Nothing when it is not a number.
std::optional<double> LeNumeroTexto(const QString &texto);
// A number kept as typed on another machine, such as the hours of a register day ("7,5" or
// "7.5"): an optional sign, digits, and at most one "," or "." with digits on either side of it
// or both; no grouping, no exponent, spaces around it ignored. Nothing for any other text, the
// empty one included. The regional settings play no part, so every machine sums alike.
std::optional<double> LeNumeroSimples(const QString &texto);

} // namespace FuncoesPublicas
