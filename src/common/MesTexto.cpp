/*
 * Writes and reads months as text, and reads whole days. TextoMes and LeTextoMes share the fixed
 * name tables; LeMes tries a label first, then an ISO date, then the day-first forms, and reduces
 * what it finds to the first of the month. LeDataDia splits the text with a pattern and looks a
 * month name up in both Qt's locale names and the fixed tables. Unreadable text gives an empty
 * optional.
 */
#include "common/MesTexto.h"

#include "common/FuncoesPublicasNumeros.h"

#include <QRegularExpression>

#include <array>

namespace FuncoesPublicas {

namespace {

using Nomes = std::array<const char *, 12>;

constexpr Nomes mesesPt = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
constexpr Nomes mesesEn = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr Nomes mesesEs = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
constexpr Nomes mesesFr = {"janv", "févr", "mars", "avr", "mai", "juin", "juil", "août", "sept", "oct", "nov", "déc"};

const Nomes &mesNomes(QLocale::Language lingua)
{
    switch (lingua) {
    case QLocale::Portuguese: return mesesPt;
    case QLocale::Spanish: return mesesEs;
    case QLocale::French: return mesesFr;
    default: return mesesEn;
    }
}

} // namespace

QString TextoMes(const QDate &data, QLocale::Language lingua)
{
    if (!data.isValid())
        return {};
    // Months run from 1 and the table from 0: February 2020 in Portuguese takes index 1 and gives
    // "fev/2020". The year is padded with zeros because LeTextoMes takes exactly four characters
    // after the slash.
    return QString::fromUtf8(mesNomes(lingua)[std::size_t(data.month() - 1)]) + QLatin1Char('/')
           + QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString TextoMes(const QDate &data)
{
    return TextoMes(data, regionalSettings().language());
}

std::optional<QDate> LeTextoMes(const QString &texto)
{
    const QString t = texto.trimmed();
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    // Covers both a text without a slash (-1) and one with no name before it (0).
    if (barra <= 0)
        return std::nullopt;
    const QString nome = t.left(barra);
    const QString ano = t.mid(barra + 1);
    bool ok = false;
    const int y = ano.toInt(&ok);
    // The length alone would let "0099" and "-123" through, since toInt reads both as numbers.
    if (!ok || ano.size() != 4 || y < 100)
        return std::nullopt;
    // The regional language first, then the others, so a label of another machine still reads.
    for (const Nomes *nomes : {&mesNomes(regionalSettings().language()), &mesesPt, &mesesEn, &mesesEs, &mesesFr})
        for (int m = 0; m < 12; ++m)
            if (nome.compare(QString::fromUtf8((*nomes)[std::size_t(m)]), Qt::CaseInsensitive) == 0)
                return QDate(y, m + 1, 1);
    return std::nullopt;
}

std::optional<QDate> LeMes(const QString &texto)
{
    // A numeric date falls through here: in "31/01/2024" what follows the first slash is
    // "01/2024", which is not a number.
    if (const std::optional<QDate> rotulo = LeTextoMes(texto))
        return rotulo;
    const QString t = texto.trimmed();
    QDate data = QDate::fromString(t.left(10), Qt::ISODate);
    // The first ten characters count only when a blank or T follows: "2024-01-31 10:00" is read,
    // "2024-01-311" is not.
    if (!data.isValid() || (t.size() > 10 && t.at(10) != QLatin1Char(' ') && t.at(10) != QLatin1Char('T'))) {
        data = {};
        for (const char *formato : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy"}) {
            // Cut at the first blank, so a time after a day-first date is dropped too.
            data = QDate::fromString(t.section(QLatin1Char(' '), 0, 0), QString::fromLatin1(formato));
            if (data.isValid())
                break;
        }
    }
    if (!data.isValid())
        return std::nullopt;
    return QDate(data.year(), data.month(), 1);
}

} // namespace FuncoesPublicas

namespace FuncoesPublicas {

namespace {

QString semPonto(QString nome)
{
    if (nome.endsWith(QLatin1Char('.')))
        nome.chop(1);
    return nome;
}

// 1 to 12 for a month's short name in one of the four languages, 0 for anything else.
int mesDoNome(const QString &nome)
{
    const QString n = semPonto(nome);
    for (const QLocale::Language lingua : {QLocale::Portuguese, QLocale::English, QLocale::Spanish, QLocale::French}) {
        const QLocale local(lingua);
        for (int m = 1; m <= 12; ++m)
            if (n.compare(semPonto(local.monthName(m, QLocale::ShortFormat)), Qt::CaseInsensitive) == 0
                || n.compare(QString::fromUtf8(mesNomes(lingua)[std::size_t(m - 1)]), Qt::CaseInsensitive) == 0)
                return m;
    }
    return 0;
}

} // namespace

std::optional<QDate> LeDataDia(const QString &texto)
{
    // The middle part takes digits or a name, with a final dot if there is one: "31/01/2024" and
    // "31/jan./2024" both match.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})[/.-]([^/.\\-\\s]+\\.?)[/.-](\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    bool numero = false;
    int mes = m.captured(2).toInt(&numero);
    // An unknown name gives month 0, which makes the date below invalid, so the one validity test
    // refuses it together with days such as 31 February.
    if (!numero)
        mes = mesDoNome(m.captured(2));
    else if (m.captured(2).size() > 2)
        return std::nullopt;
    const QDate d(m.captured(3).toInt(), mes, m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace FuncoesPublicas
