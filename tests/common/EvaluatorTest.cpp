#include "common/Evaluator.h"
#include "common/Relogio.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>

namespace {

struct EvaluatorCase
{
    const char *texto;
    double valor;
    int erro;
};

// What a user may type, what the cell receives and the code a window can check.
const EvaluatorCase evaluatorCasos[] = {
    // numbers and separators
    {"", 0, 2},
    {"7", 7, 0},
    {"1.5", 1.5, 0},
    {"1,5", 1.5, 0},
    {"1.000", 1, 0},
    {",5", 0.5, 0},
    {"2*,5", 1, 0},
    {"2 ,5", 20.5, 0}, // the zero goes in before the spaces come out
    {",5+.5", 1, 0},
    {"1,5,3", 0, 4}, // code 1 at the second comma, then 4 for what follows
    // precedence and signs
    {"2+3*4", 14, 0},
    {"(2+3)*4", 20, 0},
    {"8/4/2", 1, 0},
    {"2*3-4/2", 4, 0},
    {"-2^2", -4, 0},
    {"2-3^2", -7, 0},
    {"-(2+3)", -5, 0},
    {"+2", 2, 0},
    {"2*(-3)", -6, 0},
    {"2^(-1)", 0.5, 0},
    {"2^(1/2)", 1.41421, 0},
    {"(2)^2", 4, 0},
    {"2*-3", 0, 2},
    {"2+-3", 2, 2},
    {"2^-1", 1, 2},
    {"2^3^2", 8, 2},
    // each bracket group and function argument is rounded to 5 decimals before it is used
    {"(1/3)*3", 0.99999, 0},
    {"1/3*3", 1, 0},
    {"2/3", 0.66667, 0},
    // rounding is judged on the decimal digits, also where a double holds few decimals
    {"6,329*9,495", 60.09386, 0}, // 60.093855 exactly: a half, to the even digit
    {"-6,329*9,495", -60.09386, 0},
    {"1,000015", 1.00002, 0},
    {"1,000025", 1.00002, 0},
    {"0,000005", 0, 0},
    {"0,0000051", 0.00001, 0},
    {"3814697265625", 3814697265625, 0},
    {"775719939219/28", 27704283543.53571, 0},
    {"12345678901,123455", 12345678901.12346, 0},
    {"123456789012345678", 123456789012345678.0, 0},
    // functions
    {"sqr(16)", 4, 0},
    {"ABS(-2,5)", 2.5, 0},
    {"INT(-2,5)", -3, 0},
    {"FIX(-2,5)", -2, 0},
    {"SGN(-3)", -1, 0},
    {"COS(0)+SIN(0)", 1, 0},
    {"EXP(1)", 2.71828, 0},
    {"LOG(EXP(2))", 2, 0},
    {"HCOS(0)", 1, 0},
    {"ARCCOTAN(0)", 1.5708, 0},
    {"2*PI(0)", 6.28319, 0},
    {"PI(0)", 3.14159, 0},
    {"PI()", 3.14159, 2}, // empty brackets: the constant is still given
    {"E(0)", 2.71828, 0},
    {"ZERO(9)", 0, 0},
    {"XYZ(2)", 0, 2},
    {"SQR", 0, 2},
    // faults
    {"2(3)", 0, 2},
    {"ABS(2)3", 0, 4},
    {"2+3X", 2, 4},
    {"2)", 0, 8},
    {"(2", 0, 4}, // the unclosed bracket's code 8 is replaced by the stray "(" that follows
    {"1/0", 0, 16},
    {"1/2X", 0, 16}, // the faulty factor counts 0 and the division by it fails
    {"SQR(-4)", 0, 16},
    {"LOG(0)", 0, 16},
    {"ARCSIN(1)", 0, 16},
    {"COSEC(0)", 0, 16},
    {"EXP(1000)", 0, 16},
    {"(-8)^(1/3)", 0, 16},
    {"10^300*10^300", 0, 16},
};

TEST(EvaluatorTest, EvaluatesTheTableOfTypedTexts)
{
    Evaluator avaliador;
    for (const EvaluatorCase &caso : evaluatorCasos) {
        SCOPED_TRACE(caso.texto);
        const double valor = avaliador.Evaluate(QString::fromUtf8(caso.texto));
        EXPECT_NEAR(valor, caso.valor, 1e-9);
        EXPECT_EQ(avaliador.Error(), caso.erro);
        EXPECT_EQ(avaliador.Assigned(), caso.erro == 0);
    }
}

// The double nearest to n x 10^-5, read from its decimal text.
double evaluatorCincoCasas(std::int64_t n)
{
    const std::string texto = std::to_string(n) + "e-5";
    double v = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), v);
    return v;
}

// A quotient is rounded at the fifth decimal on its exact value, a half only where the division
// really gives one: checked against integer arithmetic over random divisions whose integer part
// has 8 to 10 digits, where a double's own digits reach no further than the sixth decimal.
TEST(EvaluatorTest, QuotientsRoundOnTheirExactValueAtTheFifthDecimal)
{
    const struct
    {
        const char *texto;
        std::int64_t cincoCasas; // the expected value x 10^5
    } casos[] = {
        {"100000000000/7", 1428571428571429}, // 14285714285,714285714...
        {"8965978848/44", 20377224654545},    // 203772246,5454545...: no half
        {"7053765261/214", 3296151991121},    // 32961519,9112149...
        {"1/200000", 0},                      // 0,000005: a half, to the even digit
        {"3/200000", 2},
        {"123456789/200000", 61728394},       // 617,283945
        {"60093855/1000000", 6009386},        // 60,093855
        {"-8965978848/44", -20377224654545},
        {"2,675*2", 535000},
    };
    Evaluator avaliador;
    for (const auto &caso : casos) {
        EXPECT_EQ(avaliador.Evaluate(QString::fromUtf8(caso.texto)), evaluatorCincoCasas(caso.cincoCasas)) << caso.texto;
        EXPECT_EQ(avaliador.Error(), 0);
    }

    std::mt19937_64 gerador(82);
    std::uniform_int_distribution<std::int64_t> divisores(2, 999);
    std::uniform_int_distribution<int> digitos(7, 9);
    for (int i = 0; i < 600; ++i) {
        const std::int64_t b = divisores(gerador);
        const std::int64_t minimo = std::int64_t(std::pow(10.0, digitos(gerador))) * b;
        const std::int64_t a = std::uniform_int_distribution<std::int64_t>(minimo, 10 * minimo - 1)(gerador);
        std::int64_t q = a * 100000 / b;
        const std::int64_t resto = a * 100000 % b;
        if (2 * resto > b || (2 * resto == b && q % 2 == 1))
            ++q;
        const QString texto = QStringLiteral("%1/%2").arg(a).arg(b);
        ASSERT_EQ(avaliador.Evaluate(texto), evaluatorCincoCasas(q)) << texto.toStdString();
    }
}

TEST(EvaluatorTest, OverflowingNumbersAndSumsAreArithmeticErrors)
{
    Evaluator avaliador;
    const QString enorme = QStringLiteral("9").repeated(308); // about 1e307
    EXPECT_GT(avaliador.Evaluate(enorme), 1e306);
    EXPECT_EQ(avaliador.Error(), 0);

    EXPECT_EQ(avaliador.Evaluate(enorme + "+" + enorme), 0);
    EXPECT_EQ(avaliador.Error(), 16);
    EXPECT_EQ(avaliador.Evaluate("1" + QStringLiteral("0").repeated(400)), 0);
    EXPECT_EQ(avaliador.Error(), 16);
    // Too small to be told from zero is zero, not a fault.
    EXPECT_EQ(avaliador.Evaluate("0," + QStringLiteral("0").repeated(400) + "1"), 0);
    EXPECT_EQ(avaliador.Error(), 0);
}

TEST(EvaluatorTest, StoresTheNormalisedTextAndEvaluatesOnEveryRead)
{
    Evaluator avaliador;
    avaliador.Evaluate("2 * ,5");
    EXPECT_EQ(avaliador.Expression(), "2*0,5");
    avaliador.setExpression("sqr( 1.5 )");
    EXPECT_EQ(avaliador.Expression(), "SQR(1,5)");
    EXPECT_EQ(avaliador.Error(), 0);

    avaliador.setExpression("RND(1)");
    std::set<double> lidos;
    for (int i = 0; i < 20; ++i)
        lidos.insert(avaliador.Result());
    EXPECT_GT(lidos.size(), 1u);
}

TEST(EvaluatorTest, RandomNumbersRepeatForTheSameNegativeSeedAndZeroGivesTheLastOne)
{
    Evaluator avaliador;
    const double a = avaliador.Evaluate("RND(-7)");
    avaliador.Evaluate("RND(1)");
    EXPECT_EQ(avaliador.Evaluate("RND(-7)"), a);
    const double ultimo = avaliador.Evaluate("RND(1)");
    EXPECT_EQ(avaliador.Evaluate("RND(0)"), ultimo);
    EXPECT_GE(ultimo, 0);
    EXPECT_LT(ultimo, 1);
}

TEST(EvaluatorTest, DateAndTimePartsAreReadFromTheProgramsClock)
{
    // A Sunday afternoon.
    Relogio::DefineAgora(QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9, 250)));
    const struct
    {
        const char *texto;
        double valor;
    } casos[] = {{"YEAR(0)", 2026}, {"MONTH(0)", 3},  {"DAY(0)", 1},    {"WEEKDAY(0)", 1},
                 {"HOUR(0)", 14},   {"MINUTE(0)", 5}, {"SECOND(0)", 9}, {"TIMER(0)", 50709.25}};
    Evaluator avaliador;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(avaliador.Evaluate(QString::fromUtf8(caso.texto)), caso.valor);
        EXPECT_EQ(avaliador.Error(), 0);
    }
    Relogio::DefineAgora(std::nullopt);
    EXPECT_EQ(avaliador.Evaluate("YEAR(0)"), QDate::currentDate().year());
}

TEST(EvaluatorTest, ReplaceTextReplacesUntilNoneIsLeft)
{
    EXPECT_EQ(Evaluator::ReplaceText("a.b.c", ".", ","), "a,b,c");
    EXPECT_EQ(Evaluator::ReplaceText("aabb", "ab", ""), ""); // each removal makes a new "ab"
    EXPECT_EQ(Evaluator::ReplaceText("abc", "", "x"), "");
    EXPECT_EQ(Evaluator::ReplaceText("abc", "b", "b"), "");
    // A replacement that contains what it replaces would go on for ever: it is done once.
    EXPECT_EQ(Evaluator::ReplaceText("aXa", "a", "aa"), "aaXaa");
}

TEST(EvaluatorTest, DeepNestingEndsWithAnArithmeticError)
{
    Evaluator avaliador;
    EXPECT_EQ(avaliador.Evaluate(QString("(").repeated(150) + "1" + QString(")").repeated(150)), 1);
    EXPECT_EQ(avaliador.Error(), 0);
    EXPECT_EQ(avaliador.Evaluate(QString("(").repeated(20000) + "1" + QString(")").repeated(20000)), 0);
    EXPECT_EQ(avaliador.Error(), 16);
    EXPECT_EQ(avaliador.Evaluate(QString("SQR(").repeated(5000) + "1" + QString(")").repeated(5000)), 0);
    EXPECT_EQ(avaliador.Error(), 16);
}

// An expression up to the bound is evaluated; one past it, whatever it holds, is refused before any of
// it is read, so that a 100 MB text costs neither time nor a copy.
TEST(EvaluatorTest, AnExpressionPastTheBoundIsRefusedBeforeAnyOfItIsRead)
{
    QString soma = QStringLiteral("1");
    while (soma.size() + 2 <= Evaluator::ComprimentoMaximo)
        soma += QStringLiteral("+1");
    Evaluator avaliador;
    EXPECT_EQ(avaliador.Evaluate(soma), double((soma.size() + 1) / 2));
    EXPECT_EQ(avaliador.Error(), Evaluator::SemErro);
    EXPECT_EQ(avaliador.Evaluate(soma + QStringLiteral("+1")), 0);
    EXPECT_EQ(avaliador.Error(), Evaluator::ExpressaoLonga);
    EXPECT_EQ(avaliador.Result(), 0);
    EXPECT_EQ(avaliador.Error(), Evaluator::ExpressaoLonga);
    EXPECT_EQ(avaliador.Evaluate(QStringLiteral("2*3")), 6);
    EXPECT_EQ(avaliador.Error(), Evaluator::SemErro);

    const QString enorme = QString(50 << 20, QLatin1Char('9'));
    EXPECT_EQ(runWithinBounds(qint64(16) << 20, 1, [&] {
                  Evaluator e;
                  return e.Evaluate(enorme) == 0 && e.Error() == Evaluator::ExpressaoLonga;
              }),
              BoundedRun::Done);
}

// Whatever is typed, the answer is a finite number and one of the codes.
TEST(EvaluatorTest, RandomInputAlwaysGivesAFiniteNumberAndAKnownCode)
{
    const QString alfabeto = QStringLiteral("0123456789,.+-*/^() ABCEGILNOPQRSTXZ\t()(9");
    std::mt19937 gerador(20240611);
    std::uniform_int_distribution<int> comprimento(0, 60);
    std::uniform_int_distribution<int> letra(0, int(alfabeto.size()) - 1);
    const std::set<int> codigos = {0, 1, 2, 4, 8, 16};
    Evaluator avaliador;
    for (int i = 0; i < 5000; ++i) {
        QString texto;
        const int n = comprimento(gerador);
        for (int j = 0; j < n; ++j)
            texto += alfabeto.at(letra(gerador));
        const double valor = avaliador.Evaluate(texto);
        ASSERT_TRUE(std::isfinite(valor)) << texto.toStdString();
        ASSERT_TRUE(codigos.count(avaliador.Error())) << texto.toStdString();
        ASSERT_EQ(avaliador.Assigned(), avaliador.Error() == 0) << texto.toStdString();
    }
}

} // namespace
