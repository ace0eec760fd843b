// A read's cells in the server's binary forms. Writing a number, an amount or a stamp as text is
// most of what the server spends on a long read, and reading it back most of what the layer
// spends: a read whose every column is of a type read here asks for its rows in binary. What it
// reads is what the text would have given: a number straight from its bytes where its text reads
// back to that same number, anything else written first as the server writes its text and read
// from that, so that every reader gives what it gave from the text.

#include "platform/db/server/ServerEngine.h"

#include <QDate>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>

namespace db {

namespace {

// The server's days count from 2000-01-01, the Julian day below.
constexpr qint64 kDia2000 = 2451545;
constexpr qint64 kMicrosDia = 86400000000LL;
// The Julian days of 0001-01-01 and 9999-12-31.
constexpr qint64 kPrimeiroDia = 1721426;
constexpr qint64 kUltimoDia = 5373484;

template <typename T>
T grande(const char *p)
{
    // The server sends its numbers most significant byte first.
    std::make_unsigned_t<T> v = 0;
    for (std::size_t k = 0; k < sizeof(T); ++k)
        v = std::make_unsigned_t<T>((v << 8) | static_cast<unsigned char>(p[k]));
    return static_cast<T>(v);
}

// A real from its bytes, most significant first.
template <typename T>
T realGrande(const char *p)
{
    using Bits = std::conditional_t<sizeof(T) == 4, quint32, quint64>;
    const Bits bits = grande<Bits>(p);
    T v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

void poeAlgarismos(std::string &out, quint64 v, int largura)
{
    char escrito[24];
    char *fim = std::to_chars(escrito, escrito + sizeof escrito, v).ptr;
    for (int falta = largura - int(fim - escrito); falta > 0; --falta)
        out += '0';
    out.append(escrito, fim);
}

// A Julian day as the server reckons it: the proleptic Gregorian calendar, its year 0 the year
// before 1, as the server's own reckoning goes.
void diaDoCalendario(qint64 jd, int &ano, int &mes, int &dia)
{
    quint32 juliano = quint32(jd);
    juliano += 32044;
    quint32 quatro = juliano / 146097;
    const quint32 extra = (juliano - quatro * 146097) * 4 + 3;
    juliano += 60 + quatro * 3 + extra / 146097;
    quatro = juliano / 1461;
    juliano -= quatro * 1461;
    int y = int(juliano * 4 / 1461);
    juliano = ((y != 0) ? ((juliano + 305) % 365) : ((juliano + 306) % 366)) + 123;
    y += int(quatro * 4);
    ano = y - 4800;
    quatro = juliano * 2141 / 65536;
    dia = int(juliano - 7834 * quatro / 256);
    mes = int((quatro + 10) % 12 + 1);
}

// A day as the server writes it in its ISO style: "2024-03-05", a year before 1 counted back and
// marked " BC" after the rest (which the caller adds).
void poeDia(std::string &out, qint64 jd, bool &antes)
{
    int ano = 0, mes = 0, dia = 0;
    diaDoCalendario(jd, ano, mes, dia);
    antes = ano <= 0;
    poeAlgarismos(out, quint64(ano > 0 ? ano : -(ano - 1)), 4);
    out += '-';
    poeAlgarismos(out, quint64(mes), 2);
    out += '-';
    poeAlgarismos(out, quint64(dia), 2);
}

// A day's or stamp's binary form as its Julian day and the microseconds into it, or as one of the
// infinities (-1, 1) the server keeps at either end of its range.
struct Instante
{
    int infinito = 0;
    qint64 jd = 0;
    qint64 micros = 0;
};

std::optional<Instante> instante(unsigned type, std::string_view b)
{
    Instante i;
    if (type == kServerDate && b.size() == 4) {
        const qint32 dias = grande<qint32>(b.data());
        i.infinito = dias == std::numeric_limits<qint32>::min() ? -1 : dias == std::numeric_limits<qint32>::max() ? 1 : 0;
        i.jd = qint64(dias) + kDia2000;
    } else if (type == kServerTimestamp && b.size() == 8) {
        const qint64 micros = grande<qint64>(b.data());
        i.infinito = micros == std::numeric_limits<qint64>::min() ? -1 : micros == std::numeric_limits<qint64>::max() ? 1 : 0;
        qint64 dias = micros / kMicrosDia;
        i.micros = micros - dias * kMicrosDia;
        if (i.micros < 0) {
            i.micros += kMicrosDia;
            --dias;
        }
        i.jd = dias + kDia2000;
    } else {
        return std::nullopt;
    }
    return i;
}

// A day or a stamp as the server writes it in its ISO style, a stamp's fraction of a second after
// its seconds.
void escreveInstante(unsigned type, std::string_view b, std::string &out)
{
    const std::optional<Instante> i = instante(type, b);
    if (!i)
        return;
    if (i->infinito != 0) {
        out = i->infinito < 0 ? "-infinity" : "infinity";
        return;
    }
    bool antes = false;
    poeDia(out, i->jd, antes);
    if (type == kServerTimestamp) {
        const qint64 segundos = i->micros / 1000000;
        const qint64 fracao = i->micros % 1000000;
        out += ' ';
        poeAlgarismos(out, quint64(segundos / 3600), 2);
        out += ':';
        poeAlgarismos(out, quint64(segundos / 60 % 60), 2);
        out += ':';
        poeAlgarismos(out, quint64(segundos % 60), 2);
        if (fracao != 0) {
            // Six digits of the fraction, its trailing zeros left out.
            out += '.';
            const std::size_t inicio = out.size();
            poeAlgarismos(out, quint64(fracao), 6);
            while (out.size() > inicio && out.back() == '0')
                out.pop_back();
        }
    }
    if (antes)
        out += " BC";
}

// An amount as the server writes it: its digits in groups of four from its weight down, the
// first group without its leading zeros, and as many after the point as its scale says.
void escreveNumerico(std::string_view b, std::string &out)
{
    if (b.size() < 8) {
        out.clear();
        return;
    }
    const int grupos = grande<qint16>(b.data());
    const int peso = grande<qint16>(b.data() + 2);
    const quint16 sinal = grande<quint16>(b.data() + 4);
    const int escala = grande<qint16>(b.data() + 6);
    switch (sinal) {
    case 0xC000: out = "NaN"; return;
    case 0xD000: out = "Infinity"; return;
    case 0xF000: out = "-Infinity"; return;
    default: break;
    }
    const auto grupo = [&](int d) {
        return d >= 0 && d < grupos && std::size_t(8 + 2 * d + 2) <= b.size() ? int(grande<qint16>(b.data() + 8 + 2 * d)) : 0;
    };
    if (sinal == 0x4000)
        out += '-';
    int d = 0;
    if (peso < 0) {
        d = peso + 1;
        out += '0';
    } else {
        for (; d <= peso; ++d) {
            const int g = grupo(d);
            if (d == 0)
                poeAlgarismos(out, quint64(g), 1);
            else
                poeAlgarismos(out, quint64(g), 4);
        }
    }
    if (escala > 0) {
        out += '.';
        const std::size_t fim = out.size() + std::size_t(escala);
        for (int feitos = 0; feitos < escala; ++d, feitos += 4)
            poeAlgarismos(out, quint64(grupo(d)), 4);
        out.resize(fim);
    }
}

// A real as the server writes it: its shortest digits, which read back to it, or the name of what
// is no number. Laid out with a power of ten, as the digits are never more than the shortest: a
// whole real of four bytes written out in full has digits of its own, which read as another double.
template <typename T>
void escreveReal(T v, std::string &out)
{
    if (std::isnan(v)) {
        out = "NaN";
        return;
    }
    if (std::isinf(v)) {
        out = v < 0 ? "-Infinity" : "Infinity";
        return;
    }
    char escrito[48];
    char *fim = std::to_chars(escrito, escrito + sizeof escrito, v, std::chars_format::scientific).ptr;
    out.assign(escrito, fim);
}

std::mutex textoApenasLock;
QSet<QString> &textoApenas()
{
    static QSet<QString> s;
    return s;
}

} // namespace

bool serverBinaryReadable(unsigned type)
{
    switch (type) {
    case kServerBool:
    case kServerName:
    case kServerInt8:
    case kServerInt2:
    case kServerInt4:
    case kServerText:
    case kServerFloat4:
    case kServerFloat8:
    case kServerBpchar:
    case kServerVarchar:
    case kServerDate:
    case kServerTimestamp:
    case kServerNumeric: return true;
    default: return false;
    }
}

bool serverBinaryReadable(const std::vector<unsigned> &types)
{
    return std::all_of(types.begin(), types.end(), [](unsigned t) { return serverBinaryReadable(t); });
}

bool serverBinaryIsText(unsigned type)
{
    return type == kServerText || type == kServerVarchar || type == kServerBpchar || type == kServerName;
}

bool serverReadsAsText(const QString &sql)
{
    const std::lock_guard<std::mutex> hold(textoApenasLock);
    return textoApenas().contains(sql);
}

void serverKeepReadingAsText(const QString &sql)
{
    const std::lock_guard<std::mutex> hold(textoApenasLock);
    textoApenas().insert(sql);
}

std::optional<qint64> serverBinaryInteger(unsigned type, std::string_view b)
{
    switch (type) {
    case kServerInt2: return b.size() == 2 ? std::optional<qint64>(grande<qint16>(b.data())) : std::nullopt;
    case kServerInt4: return b.size() == 4 ? std::optional<qint64>(grande<qint32>(b.data())) : std::nullopt;
    case kServerInt8: return b.size() == 8 ? std::optional<qint64>(grande<qint64>(b.data())) : std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<double> serverBinaryReal(unsigned type, std::string_view b)
{
    // A finite double's shortest text reads back to it; a real of four bytes reads as its shortest
    // digits read as a double, which is not always the double it widens to.
    if (type != kServerFloat8 || b.size() != 8)
        return std::nullopt;
    const double v = realGrande<double>(b.data());
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

bool serverBinaryStoredForm(unsigned type, std::string_view b, QDate &day, QTime &time)
{
    const std::optional<Instante> i = instante(type, b);
    // Only a year of four digits after the first is written in the stored form, and over those
    // years the server's calendar is Qt's; a fraction of a second is left out, as the text's first
    // 19 letters leave it.
    if (!i || i->infinito != 0 || i->jd < kPrimeiroDia || i->jd > kUltimoDia)
        return false;
    const qint64 segundos = i->micros / 1000000;
    day = QDate::fromJulianDay(i->jd);
    time = QTime(int(segundos / 3600), int(segundos / 60 % 60), int(segundos % 60));
    return true;
}

std::string_view serverBinaryText(unsigned type, std::string_view b, std::string &out)
{
    out.clear();
    switch (type) {
    case kServerBool: out = !b.empty() && b[0] != 0 ? "t" : "f"; break;
    case kServerInt2:
    case kServerInt4:
    case kServerInt8:
        if (const std::optional<qint64> v = serverBinaryInteger(type, b)) {
            char escrito[24];
            out.assign(escrito, std::to_chars(escrito, escrito + sizeof escrito, *v).ptr);
        }
        break;
    case kServerFloat4:
        if (b.size() == 4)
            escreveReal(realGrande<float>(b.data()), out);
        break;
    case kServerFloat8:
        if (b.size() == 8)
            escreveReal(realGrande<double>(b.data()), out);
        break;
    case kServerNumeric: escreveNumerico(b, out); break;
    case kServerDate:
    case kServerTimestamp: escreveInstante(type, b, out); break;
    default: return b;
    }
    return out;
}

} // namespace db
