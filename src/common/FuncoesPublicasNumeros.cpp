#include "common/FuncoesPublicasNumeros.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <cstdint>

namespace {

// The regional settings in the two forms numbers are written in. Building a system locale is
// costly and a list formats every price of every row: they are made once, and again only when a
// test puts other settings in their place.
struct NumerosLocais
{
    QLocale local;
    QLocale agrupado;
    QLocale simples;
    // Every number written in the grouped form reads back as a number: the separators cannot
    // be confused, so the check each FormataNumero makes can be skipped.
    bool releSempre = false;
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
        l.agrupado = numerosEscritor(l.local, l.local.numberOptions() & ~QLocale::OmitGroupSeparator);
        l.simples = numerosEscritor(l.local, l.local.numberOptions() | QLocale::OmitGroupSeparator);
        l.releSempre = l.agrupado.decimalPoint() != l.agrupado.groupSeparator();
        for (const double v : kNumerosAmostras) {
            for (const int casas : {0, 2, 3}) {
                bool numero = false;
                l.agrupado.toDouble(l.agrupado.toString(v, 'f', casas), &numero);
                l.releSempre = l.releSempre && numero;
            }
        }
        cache = std::move(l);
    }
    return *cache;
}

} // namespace

namespace FuncoesPublicas {

QLocale regionalSettings()
{
    return numerosLocais().local;
}

const QLocale &regionalSettingsNumeros(bool agrupar)
{
    return agrupar ? numerosLocais().agrupado : numerosLocais().simples;
}

void setRegionalSettings(std::optional<QLocale> locale)
{
    numerosLocalDeTeste() = std::move(locale);
    numerosCache().reset();
}

QString FormataNumero(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const NumerosLocais &locais = numerosLocais();
    const QString texto = locais.agrupado.toString(value, 'f', std::max(decimals, 0));
    if (locais.releSempre)
        return texto;
    bool numero = false;
    locais.agrupado.toDouble(texto, &numero);
    return numero ? texto : QStringLiteral("0");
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
    QList<QPointer<QWidget>> janelas;
    const QWidgetList todas = QApplication::allWidgets();
    for (QWidget *w : todas) {
        if (w->objectName().isEmpty() || w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            continue;
        if (qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            janelas.prepend(w->parentWidget()); // children before their frame
            continue;
        }
        const Qt::WindowType tipo = w->windowType();
        if (w->isWindow() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::Desktop)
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

} // namespace FuncoesPublicas
