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

namespace {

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

double evaluatorPotencia(double base, double expoente)
{
    return evaluatorFinito(std::pow(base, expoente));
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

// Rounds to 5 decimals on the number as written in decimal, a half going to the even digit.
// Binary arithmetic leaves the last digits of a result a little off (6,329*9,495 comes out as
// 60.0938549999...), so a result is first read to 15 significant digits, which is what the
// arithmetic holds, and the half is judged on those; where 15 digits do not reach the sixth
// decimal (from 10^9 up) the shortest text that reads back as the same double is used instead.
// Scaling by 10^5 in binary is never done: from about 10^10 it would change the integer part.
double evaluatorArredonda5(double v)
{
    if (v == 0 || !std::isfinite(v))
        return v + 0.0; // no "-0"
    char texto[64];
    const double magnitude = std::fabs(v);
    const auto escrito = magnitude < 1e9
                             ? std::to_chars(texto, texto + sizeof texto, magnitude, std::chars_format::scientific, 14)
                             : std::to_chars(texto, texto + sizeof texto, magnitude, std::chars_format::scientific);
    if (escrito.ec != std::errc())
        return v;
    // "d.ddddde±xx": the digits and the power of ten of the first one.
    const std::string_view numero(texto, std::size_t(escrito.ptr - texto));
    const std::size_t e = numero.find('e');
    std::string digitos;
    for (char c : numero.substr(0, e))
        if (c != '.')
            digitos += c;
    int expoente = 0;
    std::from_chars(numero.data() + e + 1 + (numero[e + 1] == '+' ? 1 : 0), numero.data() + numero.size(), expoente);

    // Digits down to the fifth decimal are kept; the rest decides the rounding.
    const long long guardados = (long long)expoente + 6;
    if (guardados >= (long long)digitos.size())
        return v;
    std::uint64_t inteiro = 0;
    for (long long i = 0; i < guardados; ++i)
        inteiro = inteiro * 10 + std::uint64_t(digitos[std::size_t(i)] - '0');
    bool sobe = false;
    if (guardados >= 0) {
        const std::string_view resto = std::string_view(digitos).substr(std::size_t(guardados));
        const bool depoisDaMetade = resto.find_first_not_of('0', 1) != std::string_view::npos;
        sobe = resto[0] > '5' || (resto[0] == '5' && (depoisDaMetade || inteiro % 2 == 1));
    }
    if (sobe)
        ++inteiro;
    // The decimal result read back: the double nearest to it.
    const std::string decimal = std::to_string(inteiro) + "e-5";
    double r = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), r);
    return (v < 0 ? -r : r) + 0.0;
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
    if (nome == u"ABS") return std::fabs(x);
    if (nome == u"ATN") return std::atan(x);
    if (nome == u"COS") return std::cos(x);
    if (nome == u"EXP") return evaluatorExponencial(x);
    if (nome == u"FIX") return std::trunc(x);
    if (nome == u"INT") return std::floor(x);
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

} // namespace

void Evaluator::setExpression(const QString &text)
{
    m_expression = ReplaceText(RetiraEspacos(text).toUpper(), QStringLiteral("."), QStringLiteral(","));
}

double Evaluator::Result()
{
    m_error = SemErro;
    m_nivel = 0;
    try {
        m_result = AvaliaSoma(m_expression);
    } catch (...) {
        m_error = ErroAritmetico;
        m_result = 0;
    }
    m_assigned = m_error == SemErro;
    return m_result;
}

double Evaluator::Evaluate(const QString &expression)
{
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

double Evaluator::AvaliaSoma(QStringView text)
{
    struct Nivel
    {
        int &n;
        explicit Nivel(int &nivel) : n(nivel) { ++n; }
        ~Nivel() { --n; }
    } nivel(m_nivel);
    if (m_nivel > evaluatorNivelMaximo)
        throw EvaluatorFault{};

    double soma = 0;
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

double Evaluator::AvaliaTermo(QStringView text)
{
    if (m_error != SemErro)
        return 0;
    try {
        double acumulado = 0;
        QChar op = u'+'; // a factor that returns early leaves the previous one's operator
        const QList<QStringView> fatores = DivideExpressao(text, u'*', u'/');
        for (QStringView fator : fatores) {
            const double valor = AvaliaFator(fator, op);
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
        return 0;
    }
}

double Evaluator::AvaliaFator(QStringView text, QChar &op)
{
    if (m_error != SemErro)
        return 0;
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
    const double valor = LePrimario(s);

    double r = valor;
    if (!s.isEmpty()) {
        const QChar c = s.at(0);
        s = s.mid(1);
        const double segundo = LePrimario(s);
        if (c == u'^') {
            try {
                r = evaluatorPotencia(valor, segundo);
            } catch (const EvaluatorFault &) {
                m_error = ErroAritmetico;
                return 0;
            }
        } else {
            m_error = OperadorInvalido;
            r = 0;
        }
    }
    if (!s.isEmpty())
        m_error = ErroSintaxe;
    return negativo ? -r : r;
}

double Evaluator::LePrimario(QStringView &s)
{
    if (!s.isEmpty() && s.at(0) == u'(')
        return AvaliaSoma(ExtraiParenteses(s));
    if (!s.isEmpty() && evaluatorDigito(s.at(0)))
        return LeNumero(s);
    QStringView argumento;
    const QStringView nome = SeparaFuncao(s, argumento);
    return AvaliaFuncao(nome, argumento);
}

double Evaluator::LeNumero(QStringView &s)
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
        return 0;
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
        return 0;
    }
    return evaluatorFinito(valor);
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

double Evaluator::AvaliaFuncao(QStringView nome, QStringView argumento)
{
    if (m_error != SemErro)
        return 0;
    try {
        // The argument is evaluated first, also for the names that do not use it.
        const double x = AvaliaSoma(argumento);
        bool conhecida = false;
        const double valor = evaluatorValorDaFuncao(nome.toString(), x, conhecida);
        if (!conhecida) {
            m_error = ErroSintaxe;
            return 0;
        }
        return evaluatorFinito(valor);
    } catch (const EvaluatorFault &) {
        m_error = ErroAritmetico;
        return 0;
    }
}
