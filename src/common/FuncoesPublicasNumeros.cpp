#include "common/FuncoesPublicasNumeros.h"

#include "common/Evaluator.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <cmath>
#include <cstdint>

namespace {

// The regional settings and their plain number writer (FormataNumero puts the grouping in
// itself). Building a system locale is
// costly and a list formats every price of every row: they are made once, and again only when a
// test puts other settings in their place.
struct NumerosLocais
{
    QLocale local;
    QLocale simples;
    // Every number written reads back as a number: the separators cannot be confused and the
    // plain form of every sample reads back, so the check each FormataNumero makes can be skipped.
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
        l.simples = numerosEscritor(l.local, l.local.numberOptions() | QLocale::OmitGroupSeparator);
        l.releSempre = l.local.decimalPoint() != l.local.groupSeparator();
        for (const double v : kNumerosAmostras) {
            for (const int casas : {0, 2, 3}) {
                bool numero = false;
                l.simples.toDouble(l.simples.toString(v, 'f', casas), &numero);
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

const QLocale &regionalSettingsNumeros()
{
    return numerosLocais().simples;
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
    // The locale writes the digits, sign and decimal symbol; the grouping is put in here, every
    // three digits, because some locales (pt_PT, es) leave a short leading group unmarked.
    const NumerosLocais &locais = numerosLocais();
    QString texto = locais.simples.toString(value, 'f', std::max(decimals, 0));
    qsizetype inicio = 0;
    while (inicio < texto.size() && !texto.at(inicio).isDigit())
        ++inicio;
    qsizetype fim = inicio;
    while (fim < texto.size() && texto.at(fim).isDigit())
        ++fim;
    const QString separador = locais.local.groupSeparator();
    for (qsizetype p = fim - 3; p > inicio; p -= 3)
        texto.insert(p, separador);
    if (locais.releSempre)
        return texto;
    return LeNumero(texto) ? texto : QStringLiteral("0");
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
    bool numero = false;
    const double valor = local.toDouble(texto, &numero);
    if (!numero)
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

std::optional<double> AvaliaNumeroEscrito(const QString &text, bool *expressao)
{
    if (expressao)
        *expressao = false;
    if (text.trimmed().isEmpty())
        return 0.0;
    if (const auto v = LeNumero(text))
        return v;
    if (expressao)
        *expressao = true;
    Evaluator avaliador;
    const double resultado = avaliador.Evaluate(text);
    if (avaliador.Error() != Evaluator::SemErro || !std::isfinite(resultado)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5124).arg(text), 48);
        return std::nullopt;
    }
    return resultado;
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

} // namespace FuncoesPublicas
