#include "common/FuncoesPublicasNumeros.h"

#include "common/Evaluator.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVarLengthArray>
#include <QWidget>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

// The regional settings and their plain number writer (FormataNumero puts the grouping in
// itself). Building a system locale is
// costly and a list formats every price of every row: they are made once, and again only when a
// test puts other settings in their place.
struct NumerosLocais
{
    QLocale local;
    QLocale simples;
    // The symbols FormataNumero writes with, read once from local: asking the locale for each
    // number costs more than writing the number.
    QString sinal;
    QString decimal;
    QString separador;
    char32_t zero = U'0';
    // Every number written reads back as a number: the separators cannot be confused and the
    // plain form of every sample reads back, so the check each FormataNumero makes can be skipped.
    bool releSempre = false;
    // The symbols EscreveSimples writes with, read once from simples, and whether its own digits
    // write every sample as simples does (otherwise simples writes every number).
    QString sinalSimples;
    QString decimalSimples;
    bool simplesProprio = false;
};

std::optional<NumerosLocais> &numerosCache()
{
    static std::optional<NumerosLocais> locais;
    return locais;
}

std::optional<QLocale> &numerosLocalDeTeste()
{
    static std::optional<QLocale> local;
    return local;
}

const double kNumerosAmostras[] = {0, 0.5, -0.125, 7, 1234.5, -98765.4321, 1234567.891, -21474836.48, 1e15, 1e20};
// Where the plain form of 15 significant digits could go wrong: its fraction, its zeros, a carry
// through nines, and both ends of the range it writes without an exponent.
const double kSimplesAmostras[] = {0.5, -0.125, 7, 1234.5, -98765.4321, 1234567.891, 0.1 + 0.2, 1.0 / 3, -2.0 / 3,
                                   12.345678901234567, 0.0001, 0.000123456789, -0.00099999999999999999,
                                   999999999999999.4, 123456789012345, 99999999999999.99, 9.9999999999999995, 1e14,
                                   4.35, 1.005, 250.10000000000002, -1e-3};

// The first n (at most 17) significant digits of the value's magnitude, correctly rounded, and
// the power of ten of the first: 1234.5 gives "12345" and 3 at five digits.
bool numerosAlgarismos(double valor, int n, char *digitos, int &expoente)
{
    // "d.ddd...de±x"
    char texto[40];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, std::fabs(valor), std::chars_format::scientific, n - 1);
    if (escrito.ec != std::errc())
        return false;
    digitos[0] = texto[0];
    std::copy(texto + 2, texto + n + 1, digitos + 1);
    const char *e = texto + n + 2; // after the 'e'
    if (*e == '+')
        ++e;
    expoente = 0;
    return std::from_chars(e, escrito.ptr, expoente).ec == std::errc();
}

// The whole units of the last of that many decimals (at most 9) a finite value's magnitude rounds
// to, where it is nowhere near a half of them. Most amounts are not: their 15 significant digits
// round the same way as the value itself, so the units are those the digits give, without the
// text. Near a half, and for values too large for units of 52 bits, the digits decide: nothing.
std::optional<double> numerosUnidadesLonge(double value, int decimals)
{
    static constexpr double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals < 0 || decimals > 9 || !std::isfinite(value))
        return std::nullopt;
    const double f = std::fabs(value) * potencias[decimals];
    if (!(f < 1e13))
        return std::nullopt;
    const double inteiros = std::floor(f);
    const double resto = f - inteiros;
    // The digits move the value by less than 5e-15 of itself and the product is within 2^-53 of
    // it: twenty times that margin keeps every doubtful case to the digits.
    if (!(std::fabs(resto - 0.5) > std::max(f, 1.0) * 1e-13))
        return std::nullopt;
    return resto > 0.5 ? inteiros + 1 : inteiros;
}

// The shortest digits (at most 17) that read back as the value's magnitude, and the power of ten
// of the first: 1234.5 gives "12345", 5 digits and 3.
bool numerosAlgarismosCurtos(double valor, char *digitos, int &n, int &expoente)
{
    // "d.ddd...de±x", or "de±x" for one digit.
    char texto[40];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, std::fabs(valor), std::chars_format::scientific);
    if (escrito.ec != std::errc())
        return false;
    const char *p = texto;
    n = 0;
    digitos[n++] = *p++;
    if (*p == '.')
        for (++p; p < escrito.ptr && *p != 'e' && n < 17; ++p)
            digitos[n++] = *p;
    if (p >= escrito.ptr || *p != 'e')
        return false;
    ++p;
    if (*p == '+')
        ++p;
    expoente = 0;
    return std::from_chars(p, escrito.ptr, expoente).ec == std::errc();
}

// The exact product of two doubles as the double nearest to it and what is left over, hi + lo.
void numerosProdutoExacto(double a, double b, double &hi, double &lo)
{
    hi = a * b;
#ifdef __FMA__
    lo = std::fma(a, b, -hi);
#else
    // Each factor split in halves of 26 bits, whose products are exact.
    constexpr double kDivisor = 134217729.0; // 2^27 + 1
    const auto parte = [](double x, double &alto, double &baixo) {
        const double c = kDivisor * x;
        alto = c - (c - x);
        baixo = x - alto;
    };
    double aAlto, aBaixo, bAlto, bBaixo;
    parte(a, aAlto, aBaixo);
    parte(b, bAlto, bBaixo);
    lo = ((aAlto * bAlto - hi) + aAlto * bBaixo + aBaixo * bAlto) + aBaixo * bBaixo;
#endif
}

// The 15 significant digits of a magnitude from 1e-5 to 1e15, correctly rounded, from the value
// scaled to 15 whole digits: the product is kept exactly (as two doubles), so the units round as
// the value does; near a half of them the other ways decide. False there and out of that range.
bool numerosAlgarismos15(double magnitude, char *digitos, int &expoente)
{
    static constexpr double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                           1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    if (!(magnitude >= 1e-5 && magnitude < 1e15))
        return false;
    // The power of ten from the binary exponent times log10(2) (78913 / 2^18): right, or one off.
    const int binario = int((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
    int e = std::clamp((binario * 78913) >> 18, -5, 14);
    double alto = 0, baixo = 0;
    numerosProdutoExacto(magnitude, potencias[14 - e], alto, baixo);
    if (alto >= 1e15 && e < 14)
        numerosProdutoExacto(magnitude, potencias[14 - ++e], alto, baixo);
    else if (alto < 1e14 && e > -5)
        numerosProdutoExacto(magnitude, potencias[14 - --e], alto, baixo);
    if (!(alto >= 1e14 && alto < 1e15))
        return false;
    // Below 2^50 and positive: truncating is the floor, and the fraction is exact.
    const double inteiros = double(std::int64_t(alto));
    const double resto = (alto - inteiros) + baixo;
    if (std::fabs(resto - 0.5) < 1e-3)
        return false;
    std::uint64_t unidades = std::uint64_t(inteiros) + (resto > 0.5 ? 1 : 0);
    if (unidades == 1000000000000000ULL) {
        unidades = 100000000000000ULL;
        ++e;
    }
    static constexpr char pares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    for (int i = 13; i > 0; i -= 2) {
        const std::size_t par = std::size_t(unidades % 100) * 2;
        unidades /= 100;
        digitos[i] = pares[par];
        digitos[i + 1] = pares[par + 1];
    }
    digitos[0] = char('0' + unidades);
    expoente = e;
    return true;
}

// The plain form of 15 significant digits as the locale's 'g' form writes it: the sign, the
// digits with the zeros at the end of the fraction dropped, the decimal symbol. False where the
// locale would write an exponent, and where the digits leave in doubt which way a half goes.
//
// Most values take their digits from numerosAlgarismos15. Otherwise the shortest digits that
// read back as the value are its 15-digit rounding when there are 15 or fewer: the value lies within half a binary step of them, far less than half a step of the
// 15th digit. With 16 or 17, a half of the 15th digit cannot lie between them and the value (it
// would be as short and nearer, and be chosen instead): the 16th digit rounds the 15th, unless
// the digits stop at that half itself. Then the 17 correctly rounded digits decide, and the
// locale where they read 0.50.
bool numerosSimplesProprio(double valor, const QString &sinal, const QString &decimal, FuncoesPublicas::TextoNumero &saida)
{
    saida.clear();
    if (!std::isfinite(valor) || valor == 0)
        return false;
    char digitos[17];
    int n = 15;
    int expoente = 0;
    if (numerosAlgarismos15(std::fabs(valor), digitos, expoente)) {
        // Rounded already.
    } else if (!numerosAlgarismosCurtos(valor, digitos, n, expoente)) {
        return false;
    } else if (n > 15) {
        if (n == 16 && digitos[15] == '5') {
            if (!numerosAlgarismos(valor, 17, digitos, expoente))
                return false;
            if (digitos[15] == '5' && digitos[16] == '0')
                return false;
        }
        if (digitos[15] >= '5') {
            int i = 14;
            while (i >= 0 && digitos[i] == '9')
                digitos[i--] = '0';
            if (i < 0) {
                digitos[0] = '1';
                ++expoente;
            } else {
                ++digitos[i];
            }
        }
        n = 15;
    }
    if (expoente < -4 || expoente >= 15)
        return false;
    while (n > 1 && digitos[n - 1] == '0')
        --n;

    if ((valor < 0 && sinal.size() > 4) || decimal.size() > 4)
        return false;
    // At most a sign, "0", a decimal symbol, 4 zeros and 15 digits, or 15 digits, their zeros and
    // the symbol.
    char16_t texto[48];
    int k = 0;
    auto poe = [&texto, &k](const QString &t) {
        for (const QChar c : t)
            texto[k++] = c.unicode();
    };
    if (valor < 0)
        poe(sinal);
    if (expoente < 0) {
        texto[k++] = u'0';
        poe(decimal);
        for (int i = 0; i < -expoente - 1; ++i)
            texto[k++] = u'0';
        for (int i = 0; i < n; ++i)
            texto[k++] = char16_t(digitos[i]);
    } else {
        for (int i = 0; i <= expoente; ++i)
            texto[k++] = i < n ? char16_t(digitos[i]) : u'0';
        if (n > expoente + 1) {
            poe(decimal);
            for (int i = expoente + 1; i < n; ++i)
                texto[k++] = char16_t(digitos[i]);
        }
    }
    saida.append(texto, k);
    return true;
}

// The system's settings answer every question through the system, which makes writing a number
// many times slower: a locale of the same name writes numbers from its own tables, and takes
// their place when it writes every sample exactly as they do.
QLocale numerosEscritor(const QLocale &local, QLocale::NumberOptions opcoes)
{
    QLocale escritor = local;
    escritor.setNumberOptions(opcoes);
    if (local != QLocale::system())
        return escritor;
    QLocale nomeado(local.name());
    nomeado.setNumberOptions(opcoes);
    if (nomeado.decimalPoint() != escritor.decimalPoint() || nomeado.groupSeparator() != escritor.groupSeparator()
        || nomeado.negativeSign() != escritor.negativeSign() || nomeado.zeroDigit() != escritor.zeroDigit())
        return escritor;
    for (const double v : kNumerosAmostras)
        for (const int casas : {0, 2, 3})
            if (nomeado.toString(v, 'f', casas) != escritor.toString(v, 'f', casas) || nomeado.toString(v, 'g', 15) != escritor.toString(v, 'g', 15))
                return escritor;
    return nomeado;
}

const NumerosLocais &numerosLocais()
{
    std::optional<NumerosLocais> &cache = numerosCache();
    if (!cache) {
        NumerosLocais l;
        l.local = numerosLocalDeTeste().value_or(QLocale::system());
        l.simples = numerosEscritor(l.local, l.local.numberOptions() | QLocale::OmitGroupSeparator);
        l.releSempre = l.local.decimalPoint() != l.local.groupSeparator();
        l.sinal = l.local.negativeSign();
        l.decimal = l.local.decimalPoint();
        l.separador = l.local.groupSeparator();
        l.zero = l.local.zeroDigit().toUcs4().value(0, U'0');
        for (const double v : kNumerosAmostras) {
            for (const int casas : {0, 2, 3}) {
                bool numero = false;
                l.simples.toDouble(l.simples.toString(v, 'f', casas), &numero);
                l.releSempre = l.releSempre && numero;
            }
        }
        l.sinalSimples = l.simples.negativeSign();
        l.decimalSimples = l.simples.decimalPoint();
        l.simplesProprio = l.simples.zeroDigit() == QLatin1String("0");
        for (const double v : kSimplesAmostras) {
            FuncoesPublicas::TextoNumero proprio;
            l.simplesProprio = l.simplesProprio
                               && (!numerosSimplesProprio(v, l.sinalSimples, l.decimalSimples, proprio)
                                   || FuncoesPublicas::VistaTexto(proprio) == l.simples.toString(v, 'g', 15));
        }
        cache = std::move(l);
    }
    return *cache;
}

// Where the decimal sign is the comma, amounts are commonly written "1.234,56" whatever the
// locale's own separator: dots that group the integer part by threes come out, when a decimal
// comma follows them or there are two of them at least. A lone "1.234" is left alone: typed as
// an expression it has always meant 1,234.
void numerosRetiraPontosDeGrupo(QString &texto, const QLocale &local)
{
    if (local.decimalPoint() != QLatin1String(",") || local.groupSeparator() == QLatin1String(".")
        || !texto.contains(QLatin1Char('.')))
        return;
    qsizetype inicio = 0;
    while (inicio < texto.size() && !texto.at(inicio).isDigit())
        ++inicio;
    auto digitos = [&texto](qsizetype p) {
        qsizetype n = 0;
        while (p + n < texto.size() && texto.at(p + n).isDigit())
            ++n;
        return n;
    };
    const qsizetype primeiro = digitos(inicio);
    if (primeiro < 1 || primeiro > 3)
        return;
    qsizetype p = inicio + primeiro;
    int pontos = 0;
    while (p < texto.size() && texto.at(p) == QLatin1Char('.') && digitos(p + 1) == 3) {
        ++pontos;
        p += 4;
    }
    const bool virgula = p < texto.size() && texto.at(p) == QLatin1Char(',');
    if (pontos == 0 || (p < texto.size() && !virgula) || (!virgula && pontos < 2))
        return;
    texto.replace(inicio, p - inicio, texto.mid(inicio, p - inicio).remove(QLatin1Char('.')));
}

} // namespace

namespace FuncoesPublicas {

QLocale regionalSettings()
{
    return numerosLocais().local;
}

const QLocale &regionalSettingsNumeros()
{
    return numerosLocais().simples;
}

void setRegionalSettings(std::optional<QLocale> locale)
{
    numerosLocalDeTeste() = std::move(locale);
    numerosCache().reset();
}

NumeroArredondado ArredondaDecimal(double value, int decimals)
{
    NumeroArredondado r;
    r.casas = std::clamp(decimals, 0, 400);
    if (!std::isfinite(value) || value == 0)
        return r;
    if (const std::optional<double> unidades = numerosUnidadesLonge(value, r.casas)) {
        char algarismos[24];
        const char *fim = std::to_chars(algarismos, algarismos + sizeof algarismos, std::uint64_t(*unidades)).ptr;
        r.digitos.assign(algarismos, std::size_t(fim - algarismos));
        r.negativo = value < 0 && *unidades != 0;
        return r;
    }
    // The 15 significant digits: the decimal the binary value stands for.
    char digitos[15];
    int expoente = 0;
    if (!numerosAlgarismos(value, 15, digitos, expoente))
        return r;

    // Digit i is worth 10^(expoente - i): the digits kept are those worth at least 10^-casas.
    const int guardados = expoente + 1 + r.casas;
    if (guardados <= 0) {
        r.digitos = guardados == 0 && digitos[0] >= '5' ? "1" : "0";
    } else if (guardados >= 15) {
        r.digitos.assign(digitos, 15);
        r.digitos.append(std::size_t(guardados - 15), '0');
    } else {
        r.digitos.assign(digitos, std::size_t(guardados));
        // A first digit left out of 5 or more is a half or beyond: away from zero.
        if (digitos[guardados] >= '5') {
            std::size_t i = r.digitos.size();
            while (i > 0 && r.digitos[i - 1] == '9')
                r.digitos[--i] = '0';
            if (i == 0)
                r.digitos.insert(r.digitos.begin(), '1');
            else
                ++r.digitos[i - 1];
        }
    }
    r.negativo = value < 0 && r.digitos != "0";
    return r;
}

std::optional<qint64> EmUnidades(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return 0;
    // Far from a half, the units ArredondaDecimal takes first.
    if (const std::optional<double> unidades = numerosUnidadesLonge(value, std::clamp(decimals, 0, 400)))
        return value < 0 ? -qint64(*unidades) : qint64(*unidades);
    // The same digits ArredondaDecimal keeps, added up as they are read: totals call this for
    // every line, and a text for each amount cost more than the sum.
    char texto[40];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, std::fabs(value), std::chars_format::scientific, 14);
    int expoente = 0;
    const char *e = texto + 17;
    if (*e == '+')
        ++e;
    if (escrito.ec == std::errc() && std::from_chars(e, escrito.ptr, expoente).ec == std::errc()) {
        const int guardados = expoente + 1 + std::clamp(decimals, 0, 400);
        if (guardados < 19) {
            const auto digito = [&texto](int i) { return texto[i == 0 ? 0 : i + 1] - '0'; };
            std::uint64_t unidades = 0;
            if (guardados <= 0) {
                unidades = guardados == 0 && digito(0) >= 5 ? 1 : 0;
            } else {
                for (int i = 0; i < guardados; ++i)
                    unidades = unidades * 10 + std::uint64_t(i < 15 ? digito(i) : 0);
                if (guardados < 15 && digito(guardados) >= 5)
                    ++unidades;
            }
            return value < 0 ? -qint64(unidades) : qint64(unidades);
        }
    }
    const NumeroArredondado r = ArredondaDecimal(value, decimals);
    std::uint64_t unidades = 0;
    const auto lido = std::from_chars(r.digitos.data(), r.digitos.data() + r.digitos.size(), unidades);
    if (lido.ec != std::errc() || unidades > std::uint64_t(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return r.negativo ? -qint64(unidades) : qint64(unidades);
}

namespace {

// The double nearest to digits x 10^-casas, read as decimal text so that nothing is rounded twice.
double numerosDecimal(bool negativo, const std::string &digitos, int casas)
{
    const std::string texto = digitos + "e-" + std::to_string(casas);
    double v = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), v);
    return negativo ? -v : v;
}

} // namespace

double DeUnidades(qint64 units, int decimals)
{
    static constexpr double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int casas = std::max(decimals, 0);
    // Both exact in a double, so one division gives the nearest double.
    if (casas <= 22 && units >= -(qint64(1) << 53) && units <= (qint64(1) << 53))
        return double(units) / potencias[casas];
    const std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
    return numerosDecimal(units < 0, std::to_string(magnitude), casas);
}

double ArredondaMontante(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    static constexpr double potencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals >= 0)
        if (const std::optional<double> unidades = numerosUnidadesLonge(value, decimals)) {
            if (*unidades == 0)
                return 0.0;
            const double v = *unidades / potencias[decimals];
            return value < 0 ? -v : v;
        }
    const NumeroArredondado r = ArredondaDecimal(value, decimals);
    return numerosDecimal(r.negativo, r.digitos, r.casas);
}

namespace {

// The rounded digits in the locale's symbols: its sign, decimal symbol and digits, the integer
// part grouped every three digits with the locale's separator when agrupa; the fraction keeps
// minimo to casas digits.
void numerosTexto(bool negativo, std::string_view digitos, int casasDecimais, const NumerosLocais &locais, bool agrupa,
                  int minimo, FuncoesPublicas::TextoNumero &texto)
{
    const std::size_t casas = std::size_t(casasDecimais);
    std::string_view inteira = "0";
    std::string_view fraccao;
    std::string zerosFraccao;
    if (digitos.size() > casas) {
        inteira = digitos.substr(0, digitos.size() - casas);
        fraccao = digitos.substr(digitos.size() - casas);
    } else {
        zerosFraccao = std::string(casas - digitos.size(), '0');
        zerosFraccao += digitos;
        fraccao = zerosFraccao;
    }
    while (fraccao.size() > std::size_t(std::max(minimo, 0)) && fraccao.back() == '0')
        fraccao.remove_suffix(1);

    // A locale may write its own digits: they follow its zero in the character table. The text's
    // length is worked out first and its characters written in place: a list writes thousands.
    const char32_t zero = locais.zero;
    const qsizetype largura = QChar::requiresSurrogates(zero + 9) ? 2 : 1;
    const qsizetype grupos = agrupa && !inteira.empty() ? qsizetype(inteira.size() - 1) / 3 : 0;
    const qsizetype tamanho = (negativo ? locais.sinal.size() : 0) + qsizetype(inteira.size()) * largura
                              + grupos * locais.separador.size()
                              + (fraccao.empty() ? 0 : locais.decimal.size() + qsizetype(fraccao.size()) * largura);
    texto.resize(tamanho);
    char16_t *p = texto.data();
    auto poe = [&p](const QString &t) {
        std::copy_n(reinterpret_cast<const char16_t *>(t.constData()), t.size(), p);
        p += t.size();
    };
    auto algarismo = [zero, largura, &p](char c) {
        const char32_t proprio = zero + char32_t(c - '0');
        if (largura == 2) {
            *p++ = QChar::highSurrogate(proprio);
            *p++ = QChar::lowSurrogate(proprio);
        } else {
            *p++ = char16_t(proprio);
        }
    };
    if (negativo)
        poe(locais.sinal);
    // The digits left before the next group mark.
    std::size_t antesDoGrupo = (inteira.size() - 1) % 3 + 1;
    for (std::size_t i = 0; i < inteira.size(); ++i) {
        if (antesDoGrupo == 0) {
            if (agrupa)
                poe(locais.separador);
            antesDoGrupo = 3;
        }
        algarismo(inteira[i]);
        --antesDoGrupo;
    }
    if (!fraccao.empty()) {
        poe(locais.decimal);
        for (const char c : fraccao)
            algarismo(c);
    }
}

QString numerosTexto(const NumeroArredondado &r, const NumerosLocais &locais, bool agrupa, int minimo)
{
    FuncoesPublicas::TextoNumero texto;
    numerosTexto(r.negativo, r.digitos, r.casas, locais, agrupa, minimo, texto);
    return FuncoesPublicas::VistaTexto(texto).toString();
}

} // namespace

void FormataNumero(double value, int decimals, TextoNumero &texto)
{
    texto.clear();
    if (std::isfinite(value)) {
        // The grouping is put in here, every three digits, because some locales (pt_PT, es) leave
        // a short leading group unmarked.
        const NumerosLocais &locais = numerosLocais();
        const int casas = std::clamp(decimals, 0, 400);
        if (const std::optional<double> unidades = numerosUnidadesLonge(value, casas)) {
            // The units ArredondaDecimal takes first, written without its string.
            char algarismos[24];
            const char *fim = std::to_chars(algarismos, algarismos + sizeof algarismos, std::uint64_t(*unidades)).ptr;
            numerosTexto(value < 0 && *unidades != 0, std::string_view(algarismos, std::size_t(fim - algarismos)), casas,
                         locais, true, casas, texto);
        } else {
            const NumeroArredondado r = ArredondaDecimal(value, decimals);
            numerosTexto(r.negativo, r.digitos, r.casas, locais, true, r.casas, texto);
        }
        if (locais.releSempre || LeNumero(VistaTexto(texto).toString()))
            return;
        texto.clear();
    }
    texto.append(u'0');
}

QString FormataNumero(double value, int decimals)
{
    TextoNumero texto;
    FormataNumero(value, decimals, texto);
    return VistaTexto(texto).toString();
}

void EscreveSimples(double value, TextoNumero &texto)
{
    const NumerosLocais &locais = numerosLocais();
    if (locais.simplesProprio && numerosSimplesProprio(value, locais.sinalSimples, locais.decimalSimples, texto))
        return;
    const QString escrito = locais.simples.toString(value, 'g', 15);
    texto.clear();
    texto.append(reinterpret_cast<const char16_t *>(escrito.utf16()), escrito.size());
}

QString EscreveSimples(double value)
{
    TextoNumero texto;
    EscreveSimples(value, texto);
    return VistaTexto(texto).toString();
}

QString FormataQuantidade(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return numerosTexto(ArredondaDecimal(value, decimals), numerosLocais(), false, 0);
}

std::optional<double> LeNumero(const QString &text)
{
    const QLocale &local = numerosLocais().local;
    QString texto = text.trimmed();
    const QString separador = local.groupSeparator();
    // What is typed or pasted rarely has the locale's own no-break space: any space stands for
    // a separator that is a space.
    if (separador.size() == 1 && separador.at(0).isSpace()) {
        for (QChar &c : texto)
            if (c.isSpace())
                c = separador.at(0);
    }
    // The separators come out where they group the integer part by threes; anything else is
    // left for the locale to judge.
    if (!separador.isEmpty()) {
        qsizetype inicio = 0;
        while (inicio < texto.size() && !texto.at(inicio).isDigit())
            ++inicio;
        qsizetype p = inicio;
        int digitosGrupo = 0;
        bool agrupado = false;
        bool certo = true;
        while (p < texto.size()) {
            if (texto.at(p).isDigit()) {
                ++digitosGrupo;
                ++p;
            } else if (QStringView(texto).mid(p).startsWith(separador)) {
                certo = certo && digitosGrupo >= 1 && digitosGrupo <= 3 && (!agrupado || digitosGrupo == 3);
                agrupado = true;
                digitosGrupo = 0;
                p += separador.size();
            } else {
                break;
            }
        }
        if (agrupado && certo && digitosGrupo == 3)
            texto.replace(inicio, p - inicio, texto.mid(inicio, p - inicio).remove(separador));
    }
    numerosRetiraPontosDeGrupo(texto, local);
    bool numero = false;
    const double valor = local.toDouble(texto, &numero);
    if (!numero || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

double ArredondaCasas(double value, int decimals)
{
    static constexpr double escalas[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (value == 0)
        return 0;
    if (decimals < 0 || decimals > 6)
        return 0;
    if (!std::isfinite(value))
        return value;
    const double escala = escalas[decimals];
    // The added millionth lifts a positive half (or a half that the binary form put just below)
    // over the line; the rest is rounding to the nearest, a half to the even.
    const double s = value * escala + 0.000001;
    if (std::fabs(s) < 4.0e18)
        return double(std::llrint(s)) / escala;
    // So large a double holds no fraction: it is its own rounding.
    return std::nearbyint(s) / escala;
}

QString ExtraiParte(QString &text, const QString &separator)
{
    const qsizetype p = text.indexOf(separator, 0, Qt::CaseInsensitive);
    if (p < 0) {
        const QString tudo = text;
        text.clear();
        return tudo;
    }
    const QString parte = text.left(p);
    text = text.mid(p + 1);
    return parte;
}

void FechaOutrosForms(const QString &name)
{
    // Collected first: closing one window may delete others.
    // A window without a name is still a window: only the one named is spared.
    QList<QPointer<QWidget>> janelas;
    const auto poupada = [&name](const QWidget *janela) {
        return janela && janela->objectName().compare(name, Qt::CaseInsensitive) == 0;
    };
    const QWidgetList todas = QApplication::allWidgets();
    for (QWidget *w : todas) {
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(w)) {
            // A child window is judged by the form it holds, and closed through its frame.
            if (!poupada(moldura->widget()))
                janelas.prepend(moldura); // children before the main window
            continue;
        }
        const Qt::WindowType tipo = w->windowType();
        if (w->isWindow() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::Desktop && !poupada(w))
            janelas.append(w);
    }
    for (const QPointer<QWidget> &janela : janelas)
        if (janela)
            janela->close();
}

QString ObtemInfoLocal(int locale, int item)
{
    if (locale != LOCALE_SYSTEM_DEFAULT && locale != LOCALE_USER_DEFAULT)
        return QString();
    const QLocale local = regionalSettings();
    switch (item) {
    case LOCALE_SENGLANGUAGE:
        return QLocale::languageToString(local.language());
    case LOCALE_SENGCOUNTRY:
        return QLocale::territoryToString(local.territory());
    case LOCALE_SDECIMAL:
        return local.decimalPoint();
    case LOCALE_STHOUSAND:
        return local.groupSeparator();
    case LOCALE_SCURRENCY:
        return local.currencySymbol();
    default:
        return QString();
    }
}

QString ObtemSimboloMoeda()
{
    QString texto = regionalSettings().toCurrencyString(0.0);
    texto.remove(u'.');
    texto.remove(u'0');
    texto.remove(u',');
    return texto.trimmed();
}

QString SimboloMoedaPrograma()
{
    const QString simbolo = SimboloMoeda.trimmed();
    return simbolo.isEmpty() ? regionalSettings().currencySymbol() : simbolo;
}

QString FormataMoedaSistema(double value, int decimals)
{
    const int casas = std::max(decimals, 0);
    // The regional settings place the symbol and group the digits; the symbol is the one every
    // budget and report shows, never the system's own currency (pounds beside euros).
    return regionalSettings().toCurrencyString(ArredondaMontante(value, casas), SimboloMoedaPrograma(), casas);
}

std::optional<double> LeMoedaSistema(const QString &text)
{
    const QLocale local = regionalSettings();
    QString limpo = text;
    for (const QString &simbolo :
         {SimboloMoedaPrograma(), local.currencySymbol(QLocale::CurrencySymbol), local.currencySymbol(QLocale::CurrencyIsoCode)})
        if (!simbolo.isEmpty())
            limpo.remove(simbolo);
    limpo = limpo.trimmed();
    if (limpo.isEmpty())
        return std::nullopt;
    return LeNumero(limpo);
}

std::optional<double> AvaliaNumeroEscrito(const QString &text, bool *expressao)
{
    if (expressao)
        *expressao = false;
    if (text.trimmed().isEmpty())
        return 0.0;
    std::optional<double> valor = LeNumero(text);
    if (!valor) {
        if (expressao)
            *expressao = true;
        Evaluator avaliador;
        const double resultado = avaliador.Evaluate(text);
        if (avaliador.Error() != Evaluator::SemErro || !std::isfinite(resultado)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5124).arg(text), MsgBoxCentrada::Aviso);
            return std::nullopt;
        }
        valor = resultado;
    }
    // 1e300 reads as a number, but no amount made with it could be totalled.
    if (!MontanteAceite(*valor)) {
        AvisaNumeroGrande(text);
        return std::nullopt;
    }
    return valor;
}

bool MontanteAceite(double value)
{
    return std::isfinite(value) && std::fabs(value) <= MontanteMaximo;
}

void AvisaNumeroGrande(const QString &text)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6920).arg(text) + QLatin1Char(' ')
                                       + Linguagens2::Traduz(17300).arg(FormataNumero(MontanteMaximo, 0)),
                                   MsgBoxCentrada::Aviso);
}

std::optional<double> LeMontante(const QString &text, const QString &nome, bool &recusado)
{
    const std::optional<double> valor = LeNumero(text.trimmed());
    if (!valor || MontanteAceite(*valor))
        return valor;
    recusado = true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(2402).arg(nome, FormataNumero(MontanteMaximo, 0)), MsgBoxCentrada::Aviso);
    return std::nullopt;
}

} // namespace FuncoesPublicas

namespace FuncoesPublicas {

QString EscreveNumeroTexto(double valor)
{
    // -0 would read back as 0 but looks like a sign the user never typed.
    if (valor == 0.0)
        return QStringLiteral("0");
    return QLocale::c().toString(valor, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> LeNumeroTexto(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (t.contains(u',')) {
        t.remove(u'.');
        t.remove(u' ');
        t.remove(QChar(0x00A0));
        t.remove(QChar(0x202F));
        t.replace(u',', u'.');
    }
    bool numero = false;
    const double valor = QLocale::c().toDouble(t, &numero);
    if (!numero || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

std::optional<double> LeNumeroSimples(const QString &texto)
{
    const QString t = texto.trimmed();
    QByteArray ascii;
    ascii.reserve(t.size());
    bool separador = false;
    bool digito = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            digito = true;
            ascii.append(char(c.unicode()));
        } else if ((c == u',' || c == u'.') && !separador) {
            separador = true;
            ascii.append('.');
        } else if ((c == u'-' || c == u'+') && i == 0) {
            ascii.append(char(c.unicode()));
        } else {
            return std::nullopt;
        }
    }
    if (!digito)
        return std::nullopt;
    // "7," and ",5" are read as 7 and 0,5.
    if (ascii.endsWith('.'))
        ascii.append('0');
    const qsizetype ponto = ascii.indexOf('.');
    if (ponto == 0 || (ponto == 1 && (ascii.at(0) == '-' || ascii.at(0) == '+')))
        ascii.insert(ponto, '0');
    bool numero = false;
    const double valor = QLocale::c().toDouble(QString::fromLatin1(ascii), &numero);
    if (!numero || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

} // namespace FuncoesPublicas
