#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/TestSupport.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <string>
#include <vector>
#include <limits>

namespace {

// Puts the system's regional settings back when a test ends.
class NumerosLocalDeTeste
{
public:
    explicit NumerosLocalDeTeste(const QLocale &local) { FuncoesPublicas::setRegionalSettings(local); }
    ~NumerosLocalDeTeste() { FuncoesPublicas::setRegionalSettings(std::nullopt); }
    QString separador() const { return FuncoesPublicas::regionalSettings().groupSeparator(); }
};

// The rounded amount is the double of the value's 15 significant digits rounded at the decimal,
// however it is reached: amounts at, beside and far from a half of their last decimal, of every
// size, against the digits themselves.
TEST(NumerosTest, ArredondaMontanteIsTheDoubleOfItsRoundedDigits)
{
    std::vector<double> valores = {0.125, 1.005, 2.675, 0.005, 0.015, 1e-9, 4.35, 8.345, 1234567.895, 99999999999.995,
                                   0.5, 1.5, 2.5, 0.0049999999999999, 9.995, 1e12 + 0.005, 5e12, 123.456};
    std::uint64_t semente = 88172645463325252ull;
    const auto aleatorio = [&semente] {
        semente ^= semente << 13;
        semente ^= semente >> 7;
        semente ^= semente << 17;
        return double(semente >> 11) / double(std::uint64_t(1) << 53);
    };
    for (int i = 0; i < 20000; ++i) {
        const double escala = std::pow(10.0, std::floor(aleatorio() * 16) - 4);
        valores.push_back(aleatorio() * escala);
        // Halves of a cent, and the doubles next to them.
        const double meio = (std::floor(aleatorio() * 1e7) + 0.5) / 100;
        valores.push_back(meio);
        valores.push_back(std::nextafter(meio, 0.0));
        valores.push_back(std::nextafter(meio, 1e300));
    }
    for (double v : valores)
        for (double s : {v, -v})
            for (int casas : {0, 1, 2, 3, 4, 6, 9}) {
                const std::optional<qint64> unidades = FuncoesPublicas::EmUnidades(s, casas);
                if (!unidades)
                    continue; // beyond 64-bit units: the digits alone decide
                const double esperado = FuncoesPublicas::DeUnidades(*unidades, casas);
                const double obtido = FuncoesPublicas::ArredondaMontante(s, casas);
                ASSERT_EQ(std::bit_cast<std::uint64_t>(obtido), std::bit_cast<std::uint64_t>(esperado == 0 ? 0.0 : esperado))
                    << std::setprecision(17) << s << " at " << casas;
            }
}

TEST(NumerosTest, ArredondaCasasRoundsHalvesAndLargeAmounts)
{
    struct Caso
    {
        double valor;
        int casas;
        double esperado;
    };
    const Caso casos[] = {
        {0, 2, 0},
        {1.23456789, 6, 1.234568},
        {12.3, 7, 0},
        {12.3, -1, 0},
        // a positive half, or one the binary form puts just below it, goes up
        {1.005, 2, 1.01},
        {0.125, 2, 0.13},
        {1.2345, 3, 1.235},
        {2.5, 0, 3},
        {4.5, 0, 5},
        // a negative half goes towards zero
        {-2.5, 0, -2},
        {-1.005, 2, -1},
        {-0.125, 2, -0.12},
        {2.4999, 0, 2},
        {-7.777, 1, -7.8},
        // at and past the 32-bit limit nothing wraps or drops to 0
        {21474836.47, 2, 21474836.47},
        {21474836.48, 2, 21474836.48},
        {123456789012.344, 2, 123456789012.34},
        {-98765432109.876, 2, -98765432109.88},
        {9876543210987.6, 0, 9876543210988},
        {1e20, 2, 1e20},
        {-1e20, 3, -1e20},
        {1e300, 6, 1e300},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.valor << " with " << caso.casas << " decimals");
        EXPECT_DOUBLE_EQ(FuncoesPublicas::ArredondaCasas(caso.valor, caso.casas), caso.esperado);
    }
}

TEST(NumerosTest, FormataNumeroFollowsTheRegionalSettings)
{
    {
        NumerosLocalDeTeste local(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(FuncoesPublicas::FormataNumero(1234.5, 2), "1.234,50");
        EXPECT_EQ(FuncoesPublicas::FormataNumero(-1234.5, 2), "-1.234,50");
        EXPECT_EQ(FuncoesPublicas::FormataNumero(0.5, 3), "0,500");
        EXPECT_EQ(FuncoesPublicas::FormataNumero(7, 0), "7");
        EXPECT_EQ(FuncoesPublicas::FormataNumero(1e15, 2), "1.000.000.000.000.000,00");
    }
    NumerosLocalDeTeste local(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FuncoesPublicas::FormataNumero(1234.5, 2), "1,234.50");
    EXPECT_EQ(FuncoesPublicas::FormataNumero(std::numeric_limits<double>::quiet_NaN(), 2), "0");
    EXPECT_EQ(FuncoesPublicas::FormataNumero(std::numeric_limits<double>::infinity(), 2), "0");
}

TEST(NumerosTest, UnderPortugueseSettingsEveryThreeDigitsAreGroupedAndReadBack)
{
    NumerosLocalDeTeste local(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const QString espaco = local.separador();
    ASSERT_EQ(espaco, QString(QChar(0x00A0))) << "the locale's own separator: a no-break space";
    struct Caso
    {
        double valor;
        int casas;
        const char *texto; // "_" for the separator
    };
    const Caso casos[] = {
        {1234567.25, 2, "1_234_567,25"},
        {1234.5, 2, "1_234,50"},
        {-1234567.25, 2, "-1_234_567,25"},
        {12345, 0, "12_345"},
        {999.995, 2, "1_000,00"},
        {123.4, 2, "123,40"},
        {-0.5, 3, "-0,500"},
        {1e15, 0, "1_000_000_000_000_000"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const QString texto = FuncoesPublicas::FormataNumero(caso.valor, caso.casas);
        EXPECT_EQ(texto, QString::fromUtf8(caso.texto).replace(u'_', espaco));
        const std::optional<double> lido = FuncoesPublicas::LeNumero(texto);
        ASSERT_TRUE(lido);
        EXPECT_NEAR(*lido, caso.valor, 0.01);
    }

    // Read back also with the plain space a user types; a wrong grouping is no number.
    EXPECT_EQ(FuncoesPublicas::LeNumero("1 234 567,25"), 1234567.25);
    EXPECT_EQ(FuncoesPublicas::LeNumero(" 1234,5 "), 1234.5);
    EXPECT_FALSE(FuncoesPublicas::LeNumero("12 34,5"));
    EXPECT_FALSE(FuncoesPublicas::LeNumero("1 2345,5"));
    EXPECT_FALSE(FuncoesPublicas::LeNumero(""));
    EXPECT_FALSE(FuncoesPublicas::LeNumero("abc"));
    // What is not finite is no number either.
    for (const char *texto : {"NaN", "nan", "inf", "-inf", "Infinity", "1e999"})
        EXPECT_FALSE(FuncoesPublicas::LeNumero(QString::fromLatin1(texto))) << texto;
}

// The locale kept between calls writes what one built for the call would: in the four languages,
// grouped and plain, after switching from one language to another and back.
TEST(NumerosTest, KeptLocaleWritesWhatAFreshOneWrites)
{
    const QLocale locais[] = {QLocale(QLocale::Portuguese, QLocale::Portugal), QLocale(QLocale::English, QLocale::UnitedKingdom),
                              QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::French, QLocale::France),
                              QLocale(QLocale::Portuguese, QLocale::Portugal)};
    const double valores[] = {0, 0.5, -0.005, 7, 12.345, 999.995, 1234.5, -1234.5, 98765.4321, 1234567.891, -21474836.48,
                              123456789012.344, 1e15, 1e20};
    for (const QLocale &base : locais) {
        NumerosLocalDeTeste local(base);
        QLocale simples = base;
        simples.setNumberOptions(base.numberOptions() | QLocale::OmitGroupSeparator);
        for (const double valor : valores) {
            for (const int casas : {0, 2, 3}) {
                SCOPED_TRACE(testing::Message() << base.name().toStdString() << " " << valor << " with " << casas << " decimals");
                // A fresh locale's digits of the value as rounded, grouped every three by its own
                // separator.
                QString esperado = simples.toString(FuncoesPublicas::ArredondaMontante(valor, casas) + 0.0, 'f', casas);
                const qsizetype inicio = esperado.indexOf(QRegularExpression(QStringLiteral("\\d")));
                qsizetype fim = inicio;
                while (fim < esperado.size() && esperado.at(fim).isDigit())
                    ++fim;
                for (qsizetype p = fim - 3; p > inicio; p -= 3)
                    esperado.insert(p, base.groupSeparator());
                EXPECT_EQ(FuncoesPublicas::FormataNumero(valor, casas), esperado);
            }
            EXPECT_EQ(FuncoesPublicas::regionalSettingsNumeros().toString(valor, 'g', 15), simples.toString(valor, 'g', 15));
        }
    }
}

// Every locale the program offers: its four languages and the regions of the currencies it knows.
const QLocale numerosLocaisOferecidos[] = {
    QLocale(QLocale::Portuguese, QLocale::Portugal), QLocale(QLocale::Portuguese, QLocale::Brazil),
    QLocale(QLocale::Portuguese, QLocale::Angola),   QLocale(QLocale::Portuguese, QLocale::Mozambique),
    QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::English, QLocale::UnitedStates),
    QLocale(QLocale::Spanish, QLocale::Spain),       QLocale(QLocale::French, QLocale::France),
    QLocale(QLocale::French, QLocale::Senegal),
};

// An amount is rounded as the decimal the user typed and sees, a half away from zero, whatever
// the double holds (19,915 is held as 19,91499...): shown, in whole units for totals, and back.
TEST(NumerosTest, HalvesRoundAwayFromZeroAsTheDecimalTheyShowInEveryLocale)
{
    struct Caso
    {
        double valor;
        int casas;
        const char *texto; // "." for the locale's decimal symbol, "-" for its sign
        qint64 unidades;
    };
    const Caso casos[] = {
        {19.915, 2, "19.92", 1992},
        {0.5 * 39.83, 2, "19.92", 1992},
        {81.835, 2, "81.84", 8184},
        {0.25 * 327.34, 2, "81.84", 8184},
        {0.5 * 19.95, 2, "9.98", 998},
        {99.575, 2, "99.58", 9958},
        {1.005, 2, "1.01", 101},
        {2.675, 2, "2.68", 268},
        {-0.125, 2, "-0.13", -13},
        {-2.675, 2, "-2.68", -268},
        {0.000005, 5, "0.00001", 1},
        {2.5, 0, "3", 3},
        {999.995, 2, "1000.00", 100000},
        {1.004999, 2, "1.00", 100},
        {-0.004, 2, "0.00", 0},
    };
    for (const QLocale &base : numerosLocaisOferecidos) {
        NumerosLocalDeTeste local(base);
        for (const Caso &caso : casos) {
            SCOPED_TRACE(testing::Message() << base.name().toStdString() << " " << caso.texto);
            QString esperado;
            for (const char c : std::string(caso.texto))
                esperado += c == '.' ? base.decimalPoint() : c == '-' ? base.negativeSign() : QString(QLatin1Char(c));
            QString texto = FuncoesPublicas::FormataNumero(caso.valor, caso.casas);
            EXPECT_EQ(texto.remove(base.groupSeparator()), esperado);
            EXPECT_EQ(FuncoesPublicas::EmUnidades(caso.valor, caso.casas), caso.unidades);
            EXPECT_EQ(FuncoesPublicas::ArredondaMontante(caso.valor, caso.casas),
                      double(caso.unidades) / std::pow(10.0, caso.casas));
        }
    }
    EXPECT_EQ(FuncoesPublicas::EmUnidades(std::numeric_limits<double>::infinity(), 2), std::nullopt);
    EXPECT_EQ(FuncoesPublicas::EmUnidades(1e17, 2), std::nullopt) << "beyond 64 bits";
    EXPECT_EQ(FuncoesPublicas::EmUnidades(9e13, 2), qint64(9e15));
    EXPECT_EQ(FuncoesPublicas::DeUnidades(-1, 2), -0.01);

    // The units are the digits the rounding keeps, for amounts of every size and sign.
    std::uint64_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        const double valor = (double(x >> 11) / double(1ULL << 53) - 0.5) * std::pow(10.0, int(x % 17) - 4);
        const int casas = int((x >> 7) % 7);
        const FuncoesPublicas::NumeroArredondado r = FuncoesPublicas::ArredondaDecimal(valor, casas);
        const qint64 esperado = std::stoll(r.digitos) * (r.negativo ? -1 : 1);
        ASSERT_EQ(FuncoesPublicas::EmUnidades(valor, casas), esperado) << valor << " " << casas;
    }
}

// The plain form of 15 significant digits is what the locale's own 'g' form writes, in every
// locale offered and the system's: at exact halves of the 15th digit (1 + 1/32768 is one), carries
// through nines, both ends of the range written without an exponent and past them, and values of
// every size and sign.
TEST(NumerosTest, ThePlainFormIsTheLocalesOwn)
{
    std::vector<double> valores = {0, -0.0, 0.5, -0.125, 7, 1e-4, 9.99999999999999e-5, 1e-5, 999999999999999.4,
                                   999999999999999.6, 1e15, 1e20, 123456789012345.5, 0.1 + 0.2, 1.0 / 3, 4.35, 1.005,
                                   std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int j = 1; j < 400; j += 2) {
        valores.push_back(1 + j / 32768.0);
        valores.push_back(-(7 + j / 32768.0));
        valores.push_back(12345678901234 + j / 4.0);
    }
    std::uint64_t x = 4321;
    for (int i = 0; i < 20000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        valores.push_back((double(x >> 11) / double(1ULL << 53) - 0.5) * std::pow(10.0, int(x % 24) - 7));
    }
    // Either side of every power of ten the plain form spans, and decimals of 16 digits ending in
    // a 5: a hair either side of a half of the 15th digit, or on it.
    for (int k = -6; k <= 16; ++k) {
        const double p = std::pow(10.0, k);
        for (const double v : {std::nextafter(p, 0.0), p, std::nextafter(p, 2 * p)}) {
            valores.push_back(v);
            valores.push_back(-v);
        }
    }
    for (int i = 0; i < 4000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::string texto = std::to_string(100000000000000ULL + (x >> 8) % 900000000000000ULL) + "5e"
                                  + std::to_string(int(x % 21) - 21);
        double v = 0;
        std::from_chars(texto.data(), texto.data() + texto.size(), v);
        valores.push_back(i % 2 ? -v : v);
    }
    std::vector<QLocale> locais(std::begin(numerosLocaisOferecidos), std::end(numerosLocaisOferecidos));
    locais.push_back(QLocale::system());
    for (const QLocale &base : locais) {
        NumerosLocalDeTeste local(base);
        QLocale simples = base;
        simples.setNumberOptions(base.numberOptions() | QLocale::OmitGroupSeparator);
        for (const double valor : valores)
            ASSERT_EQ(FuncoesPublicas::EscreveSimples(valor), simples.toString(valor, 'g', 15))
                << base.name().toStdString() << " " << std::setprecision(17) << valor;
    }
}

// A quantity left over by a sum of decimals carries the binary remainder; it shows at five
// decimals in plain digits, never in exponent form.
TEST(NumerosTest, QuantitiesShowPlainWithTheirOwnDecimals)
{
    NumerosLocalDeTeste local(QLocale(QLocale::Portuguese, QLocale::Portugal));
    const struct
    {
        double valor;
        const char *texto;
    } casos[] = {{3.9999999999929e-05, "0,00004"}, {4e-05, "0,00004"}, {-0.0999600000000001, "-0,09996"},
                 {1.2346 - 0.5 - 0.73456 - 0.1, "-0,09996"}, {7, "7"}, {1234567.25, "1234567,25"},
                 {1e-9, "0"}, {-1e-9, "0"}, {0.000005, "0,00001"}};
    for (const auto &caso : casos)
        EXPECT_EQ(FuncoesPublicas::FormataQuantidade(caso.valor, 5), QString::fromUtf8(caso.texto)) << caso.valor;
}

// In a comma-decimal locale "1.234,56" is how an amount is written: the dots that group the
// integer part by threes are read as such; anything else is left to the evaluator as before.
TEST(NumerosTest, DotsGroupingThousandsBeforeADecimalCommaAreRead)
{
    const struct
    {
        const char *texto;
        std::optional<double> valor;
    } casos[] = {{"1.234,56", 1234.56}, {"-1.234,5", -1234.5}, {"1.234.567,89", 1234567.89}, {"1.234.567", 1234567},
                 {"12.345,6", 12345.6}, {"1.234", std::nullopt}, {"12.34,5", std::nullopt}, {"1.2345,6", std::nullopt},
                 {"1.234,5,6", std::nullopt}, {"1234.567,8", std::nullopt}};
    for (const QLocale &base : {QLocale(QLocale::Portuguese, QLocale::Portugal), QLocale(QLocale::French, QLocale::France)}) {
        NumerosLocalDeTeste local(base);
        for (const auto &caso : casos)
            EXPECT_EQ(FuncoesPublicas::LeNumero(QString::fromUtf8(caso.texto)), caso.valor)
                << base.name().toStdString() << " " << caso.texto;
    }
    NumerosLocalDeTeste ingles(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(FuncoesPublicas::LeNumero(QStringLiteral("1.234,56")), std::nullopt);
    EXPECT_EQ(FuncoesPublicas::LeNumero(QStringLiteral("1,234.56")), 1234.56);
}

// What a user types into a number cell: the grouped amount is taken as it stands; a number too
// large for any amount (1e300 reads as a number) is refused with a message, as an unreadable
// expression is.
TEST(NumerosTest, TypedNumbersTooLargeForAnAmountAreRefusedWithAMessage)
{
    NumerosLocalDeTeste local(QLocale(QLocale::Portuguese, QLocale::Portugal));
    Linguagens2::CarregaTextos();
    const int idioma = IdiomaActual;
    IdiomaActual = 1;
    EXPECT_EQ(FuncoesPublicas::AvaliaNumeroEscrito(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_EQ(FuncoesPublicas::AvaliaNumeroEscrito(QStringLiteral("1.234")), 1.234) << "an expression, as ever";
    EXPECT_EQ(FuncoesPublicas::AvaliaNumeroEscrito(QStringLiteral("1e13")), 1e13);
    for (const char *texto : {"1e300", "-1e300", "10000000000001", "10^20"}) {
        // The message gives the bound: 10 000 000 000 000.
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6920).arg(QString::fromUtf8(texto)) + QLatin1Char(' ')
                                                            + Linguagens2::Traduz(17300).arg(FuncoesPublicas::FormataNumero(1e13, 0)));
        EXPECT_EQ(FuncoesPublicas::AvaliaNumeroEscrito(QString::fromUtf8(texto)), std::nullopt) << texto;
    }
    EXPECT_TRUE(scriptedHost().drained());
    IdiomaActual = idioma;
}

TEST(NumerosTest, ExtraiParteSplitsAtTheFirstSeparatorIgnoringCase)
{
    QString texto = "ab cd";
    EXPECT_EQ(FuncoesPublicas::ExtraiParte(texto, " "), "ab");
    EXPECT_EQ(texto, "cd");
    EXPECT_EQ(FuncoesPublicas::ExtraiParte(texto, " "), "cd");
    EXPECT_EQ(texto, "");

    texto = "AB";
    EXPECT_EQ(FuncoesPublicas::ExtraiParte(texto, "b"), "A");
    EXPECT_EQ(texto, "");

    // The word loop of the printouts: every call shortens the text, and a double gap gives an
    // empty word.
    texto = "um dois  tres";
    QStringList palavras;
    while (!texto.isEmpty())
        palavras << FuncoesPublicas::ExtraiParte(texto, " ");
    EXPECT_EQ(palavras, QStringList({"um", "dois", "", "tres"}));
}

QString numerosInfo(int item)
{
    return FuncoesPublicas::ObtemInfoLocal(FuncoesPublicas::LOCALE_SYSTEM_DEFAULT, item);
}

TEST(NumerosTest, RegionalReadersAnswerFromTheLocale)
{
    {
        NumerosLocalDeTeste local(QLocale(QLocale::Portuguese, QLocale::Portugal));
        EXPECT_EQ(numerosInfo(FuncoesPublicas::LOCALE_SENGLANGUAGE).toLower(), "portuguese");
        EXPECT_EQ(numerosInfo(FuncoesPublicas::LOCALE_SDECIMAL), ",");
        EXPECT_EQ(numerosInfo(0x7FFF), "");
        EXPECT_EQ(FuncoesPublicas::ObtemInfoLocal(0x0409, FuncoesPublicas::LOCALE_SENGLANGUAGE), "");
        EXPECT_EQ(FuncoesPublicas::ObtemSimboloMoeda(), "€");
    }
    {
        NumerosLocalDeTeste local(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(numerosInfo(FuncoesPublicas::LOCALE_SENGLANGUAGE).toLower(), "french");
    }
    {
        NumerosLocalDeTeste local(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(FuncoesPublicas::ObtemSimboloMoeda(), "$");
    }
    {
        NumerosLocalDeTeste local(QLocale(QLocale::Portuguese, QLocale::Angola));
        EXPECT_EQ(FuncoesPublicas::ObtemSimboloMoeda(), "Kz");
    }
    {
        NumerosLocalDeTeste local(QLocale(QLocale::Portuguese, QLocale::Brazil));
        EXPECT_EQ(FuncoesPublicas::ObtemSimboloMoeda(), "R$");
    }
}

// A window that counts how often its closing logic ran.
class NumerosJanelaContada : public QWidget
{
public:
    explicit NumerosJanelaContada(const QString &nome, QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(nome);
    }
    int fechos = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++fechos;
        QWidget::closeEvent(event);
    }
};

TEST(NumerosTest, FechaOutrosFormsClosesEveryOtherWindowThroughItsOwnClosing)
{
    QMainWindow principal;
    principal.setObjectName("frmMain");
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    auto *artigos = new NumerosJanelaContada("frmArtigos");
    QPointer<QMdiSubWindow> moldura = area->addSubWindow(artigos);
    principal.show();
    artigos->show();

    auto *semNomeFilha = new NumerosJanelaContada(QString());
    area->addSubWindow(semNomeFilha);
    semNomeFilha->show();

    NumerosJanelaContada fontes("frmFontes");
    fontes.show();
    NumerosJanelaContada escondida("frmEscondida"); // loaded, never shown
    NumerosJanelaContada semNome{QString()};
    semNome.show();

    FuncoesPublicas::FechaOutrosForms("FRMFONTES");
    EXPECT_EQ(fontes.fechos, 0);
    EXPECT_TRUE(fontes.isVisible());
    EXPECT_EQ(escondida.fechos, 1);
    EXPECT_FALSE(principal.isVisible());
    ASSERT_TRUE(moldura);
    EXPECT_EQ(artigos->fechos, 1);
    // Windows without a name are closed like any other.
    EXPECT_EQ(semNome.fechos, 1);
    EXPECT_FALSE(semNome.isVisible());
    EXPECT_EQ(semNomeFilha->fechos, 1);

    // A name no window has closes them all.
    FuncoesPublicas::FechaOutrosForms("frmNenhuma");
    EXPECT_EQ(fontes.fechos, 1);
    EXPECT_FALSE(fontes.isVisible());
}

} // namespace
