/*
 * Turns a text or number into the bar pattern of one of six symbologies, by looking up each symbol
 * in constant tables and joining the entries between start and stop marks. Each encoder first
 * tests its input and returns early, with ok still false and padrao empty, when a character does
 * not fit. It then works out a check where the symbology has one or the caller asks for it,
 * appends the patterns and sets ok last. Code 128 and the two-width codes go through the width
 * expanders, while both EAN forms share one layout routine. No state is kept between calls.
 */
#include "pdf/writer/CodigosBarras.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pdf::barras {

namespace {

// Bar and space widths of Code 128's values 0..105 and of the stop with its final bar.
constexpr std::array<const char *, 107> larguras128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// These are symbol values and so indices into larguras128; the start symbols count in the check
// sum, as do the switches between sets.
constexpr int startB = 104;
constexpr int startC = 105;
constexpr int codeB = 100;
constexpr int codeC = 99;
// The one entry with seven elements; it is drawn after the check and never enters valores.
constexpr int stop128 = 106;

// Code 39's symbols in the order of their values; narrow and wide elements, bar first.
constexpr char alfabeto39[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// Entry 43 is "*", which frames the symbol as start and stop. A check taken modulo 43 lies in
// 0..42 and so cannot come out as "*".
constexpr std::array<const char *, 44> larguras39 = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn", "nnnwnnwnw",
    "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn",
    "nnnnnwwnw", "wnnnnwwnn", "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww",
    "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw",
    "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn",
    "nwnwnnnwn", "nwnnnwnwn", "nnnwnwnwn", "nwnnwnwnn"};

constexpr std::array<const char *, 10> larguras2de5 = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                                        "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

// Left-half codes where the parity letter is A; the G codes below serve the letter B.
constexpr std::array<const char *, 10> codigoL = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char *, 10> codigoG = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                                   "0111001", "0000101", "0010001", "0001001", "0010111"};
// Indexed by an EAN-13's first digit, which gets no modules of its own: the choice of L or G codes
// in the left half tells it.
constexpr std::array<const char *, 10> paridadeEan = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                       "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// 1 is a full bar and 0 a half bar; each digit has exactly two full ones.
constexpr std::array<const char *, 10> barrasPostnet = {"11000", "00011", "00101", "00110", "01001",
                                                         "01010", "01100", "10001", "10010", "10100"};

// ASCII digits only. QChar::isDigit would also accept the decimal digits of other scripts.
bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Widths as dark and light modules, bar first.
void modulos(QByteArray &out, const char *widths)
{
    // The colour flips at each width, so "212222" becomes 11011001100.
    bool dark = true;
    for (const char *w = widths; *w; ++w, dark = !dark)
        out.append(QByteArray(*w - '0', dark ? '1' : '0'));
}

// Narrow and wide elements as bars and spaces, bar first.
void elementos(QByteArray &out, const char *widths, bool barFirst = true)
{
    // Case carries the width and the letter the colour: "nwn" starting with a bar gives "bWb".
    bool bar = barFirst;
    for (const char *w = widths; *w; ++w, bar = !bar)
        out.append(bar ? (*w == 'w' ? 'B' : 'b') : (*w == 'w' ? 'W' : 'w'));
}

// The first `count` characters as digits, missing ones as 0; false for one that is not a digit.
bool primeirosDigitos(const QString &code, int count, std::vector<int> &d)
{
    // Characters past count are neither read nor tested, so a full EAN-13 passed with its own
    // check digit has that digit ignored and computed again.
    d.assign(std::size_t(count), 0);
    for (int i = 0; i < count && i < code.size(); ++i) {
        if (!digito(code.at(i)))
            return false;
        d[std::size_t(i)] = code.at(i).digitValue();
    }
    return true;
}

QString textoDigitos(const std::vector<int> &d)
{
    QString s;
    for (int v : d)
        s += QChar(u'0' + v);
    return s;
}

// An EAN symbol's modules: guards, the left half from digit `first` in the L or G codes its
// parity names, the centre guard, the right half (the rest, check included) in R codes.
void modulosEan(Codificacao &r, const std::vector<int> &d, std::size_t first, const char *parity)
{
    // The parity's length sets the size of the left half: six digits from d[1] for EAN-13, four
    // from d[0] for EAN-8. With guards of 3, 5 and 3 modules that makes 95 or 67.
    const std::size_t half = std::strlen(parity);
    QByteArray &m = r.padrao;
    m = "101";
    for (std::size_t i = 0; i < half; ++i)
        m += parity[i] == 'A' ? codigoL[std::size_t(d[first + i])] : codigoG[std::size_t(d[first + i])];
    m += "01010";
    for (std::size_t i = first + half; i < d.size(); ++i) {
        // An R code is the G code read backwards: 0 is 0100111 in G and 1110010 in R.
        QByteArray right = codigoG[std::size_t(d[i])];
        std::reverse(right.begin(), right.end());
        m += right;
    }
    m += "101";
    r.digitos = textoDigitos(d);
    r.ok = true;
}

// The full-ASCII symbols of a character 0..127.
QByteArray simbolos39(int c)
{
    // Characters of Code 39's own alphabet stand for themselves. The others become a shift symbol
    // ($ % / +) and a letter, so "a" gives "+A", and each symbol returned is one valor39 can find.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == ' ' || c == '$'
        || c == '/' || c == '+' || c == '%' || c == '*')
        return QByteArray(1, char(c));
    if (c >= 'a' && c <= 'z')
        return QByteArray("+") + char(c - 32);
    if (c == 0)
        return "%U";
    if (c >= 1 && c <= 26)
        return QByteArray("$") + char('A' + c - 1);
    if (c >= 27 && c <= 31)
        return QByteArray("%") + char('A' + c - 27);
    if (c >= 33 && c <= 44)
        return QByteArray("/") + char(c + 32);
    if (c == 58)
        return "/Z";
    if (c >= 59 && c <= 63)
        return QByteArray("%") + char('F' + c - 59);
    if (c == 64)
        return "%V";
    if (c >= 91 && c <= 95)
        return QByteArray("%") + char('K' + c - 91);
    if (c == 96)
        return "%W";
    return QByteArray("%") + char('P' + c - 123); // 123..127
}

// The symbol must be in alfabeto39, since strchr returns null for one that is not.
int valor39(char symbol)
{
    return int(std::strchr(alfabeto39, symbol) - alfabeto39);
}

} // namespace

Codificacao code128(const QString &code)
{
    Codificacao r;
    const qsizetype n = code.size();
    if (n == 0)
        return r;
    // Set B's value is the character code less 32, which keeps the values pushed below within
    // 0..94.
    for (QChar c : code)
        if (c.unicode() < 32 || c.unicode() > 126)
            return r;
    // False when the run would pass the end of the code, so the tests below need no length check
    // of their own.
    const auto digits = [&](qsizetype from, qsizetype count) {
        if (from + count > n)
            return false;
        for (qsizetype i = from; i < from + count; ++i)
            if (!digito(code.at(i)))
                return false;
        return true;
    };
    std::vector<int> &v = r.valores;
    bool setC = false;
    qsizetype p = 0;
    while (p < n) {
        if (!setC) {
            // Four digits at the start or as the last four, six in the middle, make set C pay.
            const qsizetype k = (p == 0 || p + 4 == n) ? 4 : 6;
            // In "A12345" the six-digit test fails at the 1, which goes out in set B; the last
            // four digits then switch to C, giving 104, 33, 17, 99, 23, 45.
            if (digits(p, k)) {
                v.push_back(p == 0 ? startC : codeC);
                setC = true;
            } else if (p == 0) {
                v.push_back(startB);
            }
        }
        if (setC) {
            while (digits(p, 2)) {
                v.push_back(code.at(p).digitValue() * 10 + code.at(p + 1).digitValue());
                p += 2;
            }
            // A lone digit or a non-digit ends the pairs. Control falls through to the set B step,
            // which takes that character at once, so each pass of the loop moves forward.
            if (p < n) {
                v.push_back(codeB);
                setC = false;
            }
        }
        if (!setC && p < n) {
            v.push_back(code.at(p).unicode() - 32);
            ++p;
        }
    }
    // The first pass pushed a start symbol, so front() exists. The start counts once and each
    // later value by its position: 104, 33, 34 gives 104 + 33 + 68 = 205, check 102.
    int sum = v.front();
    for (std::size_t i = 1; i < v.size(); ++i)
        sum += v[i] * int(i);
    v.push_back(sum % 103);
    for (int value : v)
        modulos(r.padrao, larguras128[std::size_t(value)]);
    modulos(r.padrao, larguras128[stop128]);
    r.ok = true;
    return r;
}

Codificacao code39(const QString &code, bool addCheck)
{
    Codificacao r;
    if (code.isEmpty())
        return r;
    // Expanded before anything is summed or drawn, because the check covers the shift symbols too.
    QByteArray symbols;
    for (QChar c : code) {
        if (c.unicode() > 127)
            return r;
        symbols += simbolos39(c.unicode());
    }
    // For "A1" the values 10 and 1 add up to 11, whose check symbol is "B".
    int sum = 0;
    for (char s : symbols)
        if (s != '*')
            sum += valor39(s);
    // Each symbol is followed by a one-module gap; the last one's two spaces are its gap, and
    // the check and the stop follow it directly.
    QByteArray &e = r.padrao;
    elementos(e, larguras39[43]);
    e += 'w';
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        elementos(e, larguras39[std::size_t(valor39(symbols.at(i)))]);
        e += i + 1 < symbols.size() ? "w" : "ww";
    }
    if (addCheck) {
        elementos(e, larguras39[std::size_t(sum % 43)]);
        e += "ww";
        r.digitos = QString(QChar(alfabeto39[sum % 43]));
    }
    elementos(e, larguras39[43]);
    e += 'w';
    r.ok = true;
    return r;
}

Codificacao interleaved2of5(const QString &code, bool addCheck)
{
    Codificacao r;
    if (code.isEmpty())
        return r;
    for (QChar c : code)
        if (!digito(c))
            return r;
    QString digits = code;
    if (addCheck) {
        int sum = 0;
        int weight = 3;
        // Weights alternate 3, 1, 3 from the rightmost digit, as 4 - weight swaps the two. "12345"
        // gives 15 + 4 + 9 + 2 + 3 = 33, check 7.
        for (qsizetype i = digits.size() - 1; i >= 0; --i, weight = 4 - weight)
            sum += digits.at(i).digitValue() * weight;
        // The outer modulo turns 10 into 0 when the sum is already a multiple of ten.
        digits += QChar(u'0' + (10 - sum % 10) % 10);
    }
    // Pairs need an even count: a leading zero keeps the number what it was.
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    QByteArray &e = r.padrao;
    e = "bwbw";
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        // The first digit of a pair sets the five bars and the second the five spaces between
        // them: "12" gives "BwbWbwbwBW".
        const char *bars = larguras2de5[std::size_t(digits.at(i).digitValue())];
        const char *spaces = larguras2de5[std::size_t(digits.at(i + 1).digitValue())];
        for (int k = 0; k < 5; ++k) {
            e += bars[k] == 'w' ? 'B' : 'b';
            e += spaces[k] == 'w' ? 'W' : 'w';
        }
    }
    // The wide first bar sets the stop apart from the all-narrow start.
    e += "Bwbw";
    r.digitos = digits;
    r.ok = true;
    return r;
}

Codificacao ean13(const QString &code)
{
    Codificacao r;
    std::vector<int> d;
    if (!primeirosDigitos(code, 12, d))
        return r;
    int sum = 0;
    // Weights run 1, 3 from the left here: "123456789012" sums to 92, check 8.
    for (int i = 0; i < 12; ++i)
        sum += d[std::size_t(i)] * (i % 2 == 0 ? 1 : 3);
    d.push_back((10 - sum % 10) % 10);
    modulosEan(r, d, 1, paridadeEan[std::size_t(d[0])]);
    return r;
}

Codificacao ean8(const QString &code)
{
    Codificacao r;
    std::vector<int> d;
    if (!primeirosDigitos(code, 7, d))
        return r;
    // With seven digits the weight 3 falls on the first one: "1234567" gives 48 + 12 = 60, check
    // 0.
    const int sum = 3 * (d[0] + d[2] + d[4] + d[6]) + d[1] + d[3] + d[5];
    d.push_back((10 - sum % 10) % 10);
    modulosEan(r, d, 0, "AAAA");
    return r;
}

Codificacao postnet(const QString &code)
{
    Codificacao r;
    std::vector<int> d;
    const QString first = code.left(5);
    if (!primeirosDigitos(first, 5, d))
        return r;
    // Only a length of ten adds the four extra digits, read from past the sixth character; at
    // other lengths the first five positions alone count.
    if (code.size() == 10) {
        std::vector<int> plus4;
        if (!primeirosDigitos(code.mid(6), 4, plus4))
            return r;
        d.insert(d.end(), plus4.begin(), plus4.end());
    }
    int sum = 0;
    for (int v : d)
        sum += v;
    // One check covers all the digits gathered: "12345" sums to 15, check 5. Five bars a digit and
    // the two frame bars make 32 bars, or 52 with the extra four.
    d.push_back((10 - sum % 10) % 10);
    QByteArray &m = r.padrao;
    m = "1";
    for (int v : d)
        m += barrasPostnet[std::size_t(v)];
    m += "1";
    r.digitos = textoDigitos(d);
    r.ok = true;
    return r;
}

} // namespace pdf::barras
