#include "common/Evaluator.h"

#include "common/Relogio.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

struct Evaluator::Valor
{
    double hi = 0;
    double lo = 0; // what hi leaves out, at most half a unit of its last place
};

namespace {

using Valor = Evaluator::Valor;

// Thrown by a failed computation and caught by the step that records code 16; it never leaves
// the class.
struct EvaluatorFault
{
};

// Deeper nesting than any typed expression needs is refused as an arithmetic fault instead of
// running out of stack.
constexpr int evaluatorNivelMaximo = 200;

bool evaluatorDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The arithmetic of hi + lo pairs: each step keeps the rounding error of the double operation
// in lo, so a result carries about 106 bits.
Valor evaluatorSomaExacta(double a, double b)
{
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

Valor evaluatorNormaliza(double hi, double lo)
{
    const double s = hi + lo;
    return {s, lo - (s - hi)};
}

Valor evaluatorFinito(Valor v)
{
    if (!std::isfinite(v.hi))
        throw EvaluatorFault{};
    if (!std::isfinite(v.lo))
        v.lo = 0;
    return v;
}

Valor evaluatorSimples(double v)
{
    return evaluatorFinito({v, 0});
}

// The functions of one argument compute in doubles.
double evaluatorFinito(double v)
{
    if (!std::isfinite(v))
        throw EvaluatorFault{};
    return v;
}

double evaluatorSoma(double a, double b) { return evaluatorFinito(a + b); }
double evaluatorDiferenca(double a, double b) { return evaluatorFinito(a - b); }
double evaluatorProduto(double a, double b) { return evaluatorFinito(a * b); }

double evaluatorQuociente(double a, double b)
{
    if (b == 0)
        throw EvaluatorFault{};
    return evaluatorFinito(a / b);
}

Valor evaluatorNegativo(Valor v)
{
    return {-v.hi, -v.lo};
}

Valor evaluatorSoma(Valor a, Valor b)
{
    Valor s = evaluatorSomaExacta(a.hi, b.hi);
    const Valor t = evaluatorSomaExacta(a.lo, b.lo);
    s = evaluatorNormaliza(s.hi, s.lo + t.hi);
    return evaluatorFinito(evaluatorNormaliza(s.hi, s.lo + t.lo));
}

Valor evaluatorDiferenca(Valor a, Valor b) { return evaluatorSoma(a, evaluatorNegativo(b)); }

Valor evaluatorProduto(Valor a, Valor b)
{
    const double p = a.hi * b.hi;
    if (!std::isfinite(p))
        throw EvaluatorFault{};
    const double erro = std::fma(a.hi, b.hi, -p) + (a.hi * b.lo + a.lo * b.hi);
    return evaluatorFinito(evaluatorNormaliza(p, erro));
}

Valor evaluatorQuociente(Valor a, Valor b)
{
    if (b.hi == 0)
        throw EvaluatorFault{};
    // Three quotients of doubles, each taken from what the ones before left over.
    const double q1 = a.hi / b.hi;
    if (!std::isfinite(q1))
        throw EvaluatorFault{};
    Valor resto = evaluatorDiferenca(a, evaluatorProduto(b, {q1, 0}));
    const double q2 = resto.hi / b.hi;
    resto = evaluatorDiferenca(resto, evaluatorProduto(b, {q2, 0}));
    const double q3 = resto.hi / b.hi;
    const Valor q = evaluatorNormaliza(q1, q2);
    return evaluatorFinito(evaluatorSoma(q, {q3, 0}));
}

Valor evaluatorChao(Valor v)
{
    const double hi = std::floor(v.hi);
    return hi == v.hi ? evaluatorNormaliza(hi, std::floor(v.lo)) : Valor{hi, 0};
}

Valor evaluatorInteiro(Valor v)
{
    return v.hi < 0 ? evaluatorNegativo(evaluatorChao(evaluatorNegativo(v))) : evaluatorChao(v);
}

Valor evaluatorPotencia(Valor base, Valor expoente)
{
    // A whole exponent multiplies out in full precision, so that 1,005^2 is still 1,010025.
    const double e = expoente.hi;
    if (expoente.lo == 0 && e == std::trunc(e) && std::fabs(e) <= 4096) {
        std::uint32_t n = std::uint32_t(std::fabs(e));
        Valor r{1, 0}, b = base;
        while (n > 0) {
            if (n & 1)
                r = evaluatorProduto(r, b);
            n >>= 1;
            if (n > 0)
                b = evaluatorProduto(b, b);
        }
        return e < 0 ? evaluatorQuociente({1, 0}, r) : r;
    }
    return evaluatorSimples(std::pow(base.hi, expoente.hi));
}

double evaluatorRaiz(double x)
{
    if (x < 0)
        throw EvaluatorFault{};
    return std::sqrt(x);
}

double evaluatorLogaritmo(double x)
{
    if (!(x > 0))
        throw EvaluatorFault{};
    return std::log(x);
}

double evaluatorExponencial(double x) { return evaluatorFinito(std::exp(x)); }

double evaluatorSinal(double x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// Rounds to 5 decimals, a value exactly half way going to the even digit. The value is compared
// with the half between its two neighbouring 5-decimal values in the pair's full precision, so a
// half is one only when the decimals typed make it one (0,000005, or 6,329*9,495 = 60,093855), and
// 8965978848/44 = 203772246,5454545... is not taken for 203772246,545455. A value the pair holds
// only to well above its fifth decimal is its own rounding.
Valor evaluatorArredonda5(Valor v)
{
    if (v.hi == 0 || !std::isfinite(v.hi))
        return {v.hi + 0.0, 0}; // no "-0"
    const bool negativo = v.hi < 0;
    const Valor a = negativo ? evaluatorNegativo(v) : v;
    if (a.hi >= 1e25)
        return v;
    const Valor escalado = evaluatorProduto(a, {1e5, 0});
    Valor n = evaluatorChao(escalado);
    const Valor fraccao = evaluatorDiferenca(escalado, n);
    const Valor afastamento = evaluatorDiferenca(fraccao, {0.5, 0});
    // The pair carries 106 bits; a few operations lose a handful of them.
    const double tolerancia = std::ldexp(escalado.hi, -96);
    bool sobe = afastamento.hi > 0;
    if (std::fabs(afastamento.hi) <= tolerancia) {
        const double impar = std::fmod(std::fmod(std::fabs(n.hi), 2.0) + std::fmod(std::fabs(n.lo), 2.0), 2.0);
        sobe = impar != 0;
    }
    if (sobe)
        n = evaluatorSoma(n, {1, 0});
    const Valor r = evaluatorQuociente(n, {1e5, 0});
    return negativo ? evaluatorNegativo(r) : Valor{r.hi + 0.0, r.lo};
}

// A number written in decimal as a pair: its digits gathered as a whole number in full precision,
// then divided by the power of ten of its decimals. The double alone is kept for numbers too long
// to gain anything from it.
Valor evaluatorDecimal(const QByteArray &numero, double valor)
{
    QByteArray digitos = numero;
    const qsizetype ponto = digitos.indexOf('.');
    const int decimais = ponto < 0 ? 0 : int(digitos.size() - ponto - 1);
    if (ponto >= 0)
        digitos.remove(ponto, 1);
    qsizetype inicio = 0;
    while (inicio < digitos.size() - 1 && digitos.at(inicio) == '0')
        ++inicio;
    digitos = digitos.mid(inicio);
    if (digitos.size() > 36 || decimais > 66)
        return {valor, 0};
    static constexpr double potencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    Valor inteiro{0, 0};
    for (qsizetype p = 0; p < digitos.size(); p += 15) {
        const QByteArray parte = digitos.mid(p, 15);
        inteiro = evaluatorSoma(evaluatorProduto(inteiro, {potencias[parte.size()], 0}), {parte.toDouble(), 0});
    }
    for (int resto = decimais; resto > 0; resto -= 22)
        inteiro = evaluatorQuociente(inteiro, {potencias[std::min(resto, 22)], 0});
    return inteiro;
}

// One sequence for the whole program, like the language's own: a negative argument restarts it
// from a seed made of that argument, so the same argument gives the same number.
struct EvaluatorAleatorio
{
    std::mt19937_64 gerador{std::random_device{}()};
    double ultimo = 0;
    bool sorteado = false;

    double proximo()
    {
        ultimo = double(gerador() >> 11) * 0x1.0p-53;
        sorteado = true;
        return ultimo;
    }

    double valor(double x)
    {
        if (x < 0) {
            std::uint64_t bits = 0;
            static_assert(sizeof bits == sizeof x);
            std::memcpy(&bits, &x, sizeof bits);
            gerador.seed(bits);
            return proximo();
        }
        if (x == 0 && sorteado)
            return ultimo;
        return proximo();
    }
};

EvaluatorAleatorio &evaluatorAleatorio()
{
    static EvaluatorAleatorio aleatorio;
    return aleatorio;
}

// Puts a "0" before every separator that follows something other than a digit; the first
// character becomes "0," and the last character is never looked at.
void evaluatorPoeZeros(QString &texto, QChar separador)
{
    if (texto.isEmpty())
        return;
    if (texto.at(0) == separador)
        texto.prepend(u'0');
    for (qsizetype i = 1; i < texto.size() - 1; ++i) {
        if (texto.at(i) == separador && !evaluatorDigito(texto.at(i - 1))) {
            texto.insert(i, u'0');
            ++i;
        }
    }
}

double evaluatorValorDaFuncao(const QString &nome, double x, bool &conhecida)
{
    conhecida = true;
    const double meioPi = 2 * std::atan(1.0);
    if (nome == u"ATN") return std::atan(x);
    if (nome == u"COS") return std::cos(x);
    if (nome == u"EXP") return evaluatorExponencial(x);
    if (nome == u"LOG") return evaluatorLogaritmo(x);
    if (nome == u"RND") return evaluatorAleatorio().valor(x);
    if (nome == u"SGN") return evaluatorSinal(x);
    if (nome == u"SIN") return std::sin(x);
    if (nome == u"SQR") return evaluatorRaiz(x);
    if (nome == u"TAN") return evaluatorFinito(std::tan(x));
    if (nome == u"SEC") return evaluatorQuociente(1, std::cos(x));
    if (nome == u"COSEC") return evaluatorQuociente(1, std::sin(x));
    if (nome == u"COTAN") return evaluatorQuociente(1, std::tan(x));
    if (nome == u"ARCSIN")
        return std::atan(evaluatorQuociente(x, evaluatorRaiz(evaluatorSoma(evaluatorProduto(-x, x), 1))));
    if (nome == u"ARCCOS")
        return evaluatorSoma(
            std::atan(evaluatorQuociente(-x, evaluatorRaiz(evaluatorSoma(evaluatorProduto(-x, x), 1)))),
            meioPi);
    if (nome == u"ARCSEC")
        return evaluatorSoma(
            std::atan(evaluatorQuociente(x, evaluatorRaiz(evaluatorDiferenca(evaluatorProduto(x, x), 1)))),
            evaluatorSinal(evaluatorDiferenca(x, 1)) * meioPi);
    if (nome == u"ARCCOSEC")
        return evaluatorSoma(
            std::atan(evaluatorQuociente(x, evaluatorRaiz(evaluatorDiferenca(evaluatorProduto(x, x), 1)))),
            (evaluatorSinal(x) - 1) * meioPi);
    if (nome == u"ARCCOTAN") return evaluatorSoma(std::atan(x), meioPi);
    if (nome == u"HSIN")
        return evaluatorQuociente(evaluatorDiferenca(evaluatorExponencial(x), evaluatorExponencial(-x)), 2);
    if (nome == u"HCOS")
        return evaluatorQuociente(evaluatorSoma(evaluatorExponencial(x), evaluatorExponencial(-x)), 2);
    if (nome == u"HTAN")
        return evaluatorQuociente(evaluatorDiferenca(evaluatorExponencial(x), evaluatorExponencial(-x)),
                                  evaluatorSoma(evaluatorExponencial(-x), evaluatorExponencial(x)));
    if (nome == u"HSEC")
        return evaluatorQuociente(2, evaluatorSoma(evaluatorExponencial(-x), evaluatorExponencial(x)));
    if (nome == u"HCOSEC")
        return evaluatorQuociente(2, evaluatorDiferenca(evaluatorExponencial(x), evaluatorExponencial(-x)));
    if (nome == u"HCOTAN")
        return evaluatorQuociente(evaluatorSoma(evaluatorExponencial(x), evaluatorExponencial(-x)),
                                  evaluatorDiferenca(evaluatorExponencial(x), evaluatorExponencial(-x)));
    if (nome == u"HARCSIN")
        return evaluatorLogaritmo(evaluatorSoma(x, evaluatorRaiz(evaluatorSoma(evaluatorProduto(x, x), 1))));
    if (nome == u"HARCCOS")
        return evaluatorLogaritmo(
            evaluatorSoma(x, evaluatorRaiz(evaluatorDiferenca(evaluatorProduto(x, x), 1))));
    if (nome == u"HARCTAN")
        return evaluatorLogaritmo(evaluatorQuociente(evaluatorSoma(x, 1), evaluatorDiferenca(1, x))) / 2;
    if (nome == u"HARCSEC")
        return evaluatorLogaritmo(evaluatorQuociente(
            evaluatorSoma(evaluatorRaiz(evaluatorSoma(evaluatorProduto(-x, x), 1)), 1), x));
    if (nome == u"HARCCOSEC")
        return evaluatorLogaritmo(evaluatorQuociente(
            evaluatorSoma(evaluatorSinal(x) * evaluatorRaiz(evaluatorSoma(evaluatorProduto(x, x), 1)), 1), x));
    if (nome == u"HARCCOTAN")
        return evaluatorLogaritmo(evaluatorQuociente(evaluatorSoma(x, 1), evaluatorDiferenca(x, 1))) / 2;
    if (nome == u"TIMER") return Relogio::Agora().time().msecsSinceStartOfDay() / 1000.0;
    if (nome == u"YEAR") return Relogio::Hoje().year();
    if (nome == u"MONTH") return Relogio::Hoje().month();
    if (nome == u"DAY") return Relogio::Hoje().day();
    if (nome == u"WEEKDAY") return Relogio::Hoje().dayOfWeek() % 7 + 1; // Sunday 1
    if (nome == u"HOUR") return Relogio::Agora().time().hour();
    if (nome == u"MINUTE") return Relogio::Agora().time().minute();
    if (nome == u"SECOND") return Relogio::Agora().time().second();
    if (nome == u"PI") return 3.14159265358979;
    if (nome == u"E") return 2.71828182845905;
    if (nome == u"ZERO") return 0;
    conhecida = false;
    return 0;
}

// The functions that only cut or take the sign off keep the argument's full precision.
Valor evaluatorFuncao(const QString &nome, Valor x, bool &conhecida)
{
    conhecida = true;
    if (nome == u"ABS")
        return x.hi < 0 ? evaluatorNegativo(x) : x;
    if (nome == u"FIX")
        return evaluatorInteiro(x);
    if (nome == u"INT")
        return evaluatorChao(x);
    return evaluatorSimples(evaluatorValorDaFuncao(nome, x.hi, conhecida));
}

} // namespace

void Evaluator::setExpression(const QString &text)
{
    m_longa = text.size() > ComprimentoMaximo;
    m_expression = m_longa ? QString() : ReplaceText(RetiraEspacos(text).toUpper(), QStringLiteral("."), QStringLiteral(","));
}

double Evaluator::Result()
{
    m_error = SemErro;
    m_nivel = 0;
    if (m_longa) {
        m_error = ExpressaoLonga;
        m_result = 0;
        m_assigned = false;
        return m_result;
    }
    try {
        m_result = AvaliaSoma(m_expression).hi;
    } catch (...) {
        m_error = ErroAritmetico;
        m_result = 0;
    }
    m_assigned = m_error == SemErro;
    return m_result;
}

double Evaluator::Evaluate(const QString &expression)
{
    if (expression.size() > ComprimentoMaximo) {
        setExpression(expression);
        return Result();
    }
    // The zeros go in before the spaces come out, so «2 ,5» reads as 20,5.
    QString texto = expression;
    evaluatorPoeZeros(texto, u',');
    evaluatorPoeZeros(texto, u'.');
    setExpression(texto);
    Result();
    return m_result;
}

QString Evaluator::ReplaceText(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty() || find == replacement)
        return QString();
    QString resultado = text;
    // Replacing over and over would never end when the replacement brings find back: one pass.
    if (replacement.contains(find))
        return resultado.replace(find, replacement);
    // A replacement can only make a new occurrence where it joins the text around it, so the
    // search goes on from just before it.
    qsizetype p = resultado.indexOf(find);
    while (p >= 0) {
        resultado.replace(p, find.size(), replacement);
        p = resultado.indexOf(find, std::max<qsizetype>(0, p - find.size() + 1));
    }
    return resultado;
}

QString Evaluator::RetiraEspacos(const QString &text)
{
    QString resultado = text;
    return resultado.remove(u' ');
}

Evaluator::Valor Evaluator::AvaliaSoma(QStringView text)
{
    struct Nivel
    {
        int &n;
        explicit Nivel(int &nivel) : n(nivel) { ++n; }
        ~Nivel() { --n; }
    } nivel(m_nivel);
    if (m_nivel > evaluatorNivelMaximo)
        throw EvaluatorFault{};

    Valor soma;
    const QList<QStringView> termos = DivideExpressao(text, u'+', u'-');
    for (QStringView termo : termos)
        soma = evaluatorSoma(soma, AvaliaTermo(termo));
    return evaluatorArredonda5(soma);
}

QList<QStringView> Evaluator::DivideExpressao(QStringView text, QChar opA, QChar opB)
{
    QList<QStringView> partes;
    int inicio = 0;
    for (;;) {
        const int p = ProcuraOperador(text, opA, opB, inicio);
        if (p < 0) {
            partes.append(text.mid(inicio));
            return partes;
        }
        partes.append(text.mid(inicio, p - inicio));
        inicio = p;
    }
}

Evaluator::Valor Evaluator::AvaliaTermo(QStringView text)
{
    if (m_error != SemErro)
        return {};
    try {
        Valor acumulado;
        QChar op = u'+'; // a factor that returns early leaves the previous one's operator
        const QList<QStringView> fatores = DivideExpressao(text, u'*', u'/');
        for (QStringView fator : fatores) {
            const Valor valor = AvaliaFator(fator, op);
            if (op == u'*')
                acumulado = evaluatorProduto(acumulado, valor);
            else if (op == u'/')
                acumulado = evaluatorQuociente(acumulado, valor);
            else
                acumulado = evaluatorSoma(acumulado, valor);
        }
        return acumulado;
    } catch (const EvaluatorFault &) {
        m_error = ErroAritmetico;
        return {};
    }
}

Evaluator::Valor Evaluator::AvaliaFator(QStringView text, QChar &op)
{
    if (m_error != SemErro)
        return {};
    op = u'+';
    bool negativo = false;
    QStringView s = text;
    if (!s.isEmpty() && !evaluatorDigito(s.at(0))) {
        const QChar primeiro = s.at(0);
        if (primeiro == u'-') {
            negativo = true;
            s = s.mid(1);
        } else if (primeiro == u'+' || primeiro == u'*' || primeiro == u'/') {
            op = primeiro;
            s = s.mid(1);
        }
    }
    const Valor valor = LePrimario(s);

    Valor r = valor;
    if (!s.isEmpty()) {
        const QChar c = s.at(0);
        s = s.mid(1);
        const Valor segundo = LePrimario(s);
        if (c == u'^') {
            try {
                r = evaluatorPotencia(valor, segundo);
            } catch (const EvaluatorFault &) {
                m_error = ErroAritmetico;
                return {};
            }
        } else {
            m_error = OperadorInvalido;
            r = {};
        }
    }
    if (!s.isEmpty())
        m_error = ErroSintaxe;
    return negativo ? evaluatorNegativo(r) : r;
}

Evaluator::Valor Evaluator::LePrimario(QStringView &s)
{
    if (!s.isEmpty() && s.at(0) == u'(')
        return AvaliaSoma(ExtraiParenteses(s));
    if (!s.isEmpty() && evaluatorDigito(s.at(0)))
        return LeNumero(s);
    QStringView argumento;
    const QStringView nome = SeparaFuncao(s, argumento);
    return AvaliaFuncao(nome, argumento);
}

Evaluator::Valor Evaluator::LeNumero(QStringView &s)
{
    qsizetype n = 0;
    bool temVirgula = false;
    while (n < s.size()) {
        const QChar c = s.at(n);
        if (evaluatorDigito(c)) {
            ++n;
        } else if (c == u',') {
            if (temVirgula) {
                m_error = SegundoSeparador;
                break;
            }
            temVirgula = true;
            ++n;
        } else {
            break;
        }
    }
    if (n == 0) {
        m_error = ErroSintaxe;
        return {};
    }
    // Always a decimal point, whatever the system's settings.
    QByteArray numero = s.left(n).toLatin1();
    numero.replace(',', '.');
    s = s.mid(n);

    double valor = 0;
    const auto [fim, erro] = std::from_chars(numero.constData(), numero.constData() + numero.size(), valor);
    Q_UNUSED(fim);
    if (erro == std::errc::result_out_of_range) {
        // Only digits: out of range is either too large (a fault) or too small to be told from 0.
        const qsizetype ponto = numero.indexOf('.');
        const QByteArray inteira = ponto < 0 ? numero : numero.left(ponto);
        for (char d : inteira)
            if (d != '0')
                throw EvaluatorFault{};
        return {};
    }
    return evaluatorDecimal(numero, evaluatorFinito(valor));
}

int Evaluator::ProcuraOperador(QStringView text, QChar opA, QChar opB, int start)
{
    int profundidade = 0;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'(') {
            ++profundidade;
        } else if (c == u')') {
            if (--profundidade < 0) {
                m_error = ParentesesDesequilibrados;
                return -1;
            }
        } else if ((c == opA || c == opB) && profundidade == 0 && i > start) {
            return i;
        }
    }
    return -1;
}

QStringView Evaluator::ExtraiParenteses(QStringView &s)
{
    int profundidade = 1;
    for (qsizetype i = 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'(')
            ++profundidade;
        else if (c == u')' && --profundidade == 0) {
            const QStringView dentro = s.mid(1, i - 1);
            s = s.mid(i + 1);
            return dentro;
        }
    }
    m_error = ParentesesDesequilibrados;
    return QStringView();
}

QStringView Evaluator::SeparaFuncao(QStringView &s, QStringView &argumento)
{
    const qsizetype p = s.indexOf(u'(');
    if (p < 0) {
        m_error = ErroSintaxe;
        argumento = QStringView();
        return QStringView();
    }
    const QStringView nome = s.left(p);
    s = s.mid(p);
    argumento = ExtraiParenteses(s);
    return nome;
}

Evaluator::Valor Evaluator::AvaliaFuncao(QStringView nome, QStringView argumento)
{
    if (m_error != SemErro)
        return {};
    try {
        // The argument is evaluated first, also for the names that do not use it.
        const Valor x = AvaliaSoma(argumento);
        bool conhecida = false;
        const Valor valor = evaluatorFuncao(nome.toString(), x, conhecida);
        if (!conhecida) {
            m_error = ErroSintaxe;
            return {};
        }
        return evaluatorFinito(valor);
    } catch (const EvaluatorFault &) {
        m_error = ErroAritmetico;
        return {};
    }
}
