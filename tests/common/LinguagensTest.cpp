#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/textos/TabelaTextosDados.h"
#include "platform/db/DbError.h"
#include "platform/print/PrintTexts.h"

#include <QStringList>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// The numbers that hold an entry, as the program's windows know them, and the tip of the
// windows not in this version and of the repair report.
const std::pair<int, int> linguagensIntervalos[] = {
    {101, 158},   {201, 240},   {300, 527},   {534, 649},   {651, 675},   {1000, 1033},
    {1037, 1054}, {1999, 2005}, {3000, 3039}, {3041, 3048}, {3050, 3051}, {3053, 3053},
    {4000, 4107}, {4109, 4137}, {4140, 4161}, {5000, 5083}, {5085, 5098}, {5099, 5099}, {5120, 5126},
    {5127, 5133}, {5134, 5141}, {5142, 5143}, {5144, 5149}, {5150, 5156}, {5170, 5170}, {5190, 5195}, {5210, 5211}, {5230, 5233}, {5250, 5252}, {5270, 5281}, {5290, 5293}, {5310, 5317}, {5330, 5333}, {5350, 5369}, {5370, 5389}, {5390, 5390}, {5450, 5466}, {5470, 5470}, {5530, 5547}, {5550, 5550}, {5610, 5616}, {5650, 5650}, {5655, 5655}, {5670, 5673}, {5690, 5694}, {5695, 5698}, {5700, 5704}, {5705, 5706}, {5710, 5712}, {5715, 5716}, {5730, 5731}, {5745, 5750}, {5800, 5806}, {5812, 5821}, {5824, 5825}, {5836, 5855}, {5860, 5871}, {5873, 5873}, {5884, 5891}, {5900, 5900}, {5924, 5927}, {5936, 5943}, {5960, 5962}, {5972, 5981}, {5984, 5995}, {6012, 6020}, {6024, 6029}, {6036, 6042}, {6048, 6059}, {6060, 6067}, {6072, 6075}, {6084, 6094},
};

// Entries whose four texts are empty: 652-675 as the table has always held them, and the ones no
// window uses whose wording nothing around them tells.
const std::set<int> &linguagensVazias()
{
    static const std::set<int> vazias = [] {
        std::set<int> v = {127,  216,  300,  302,  337,  398,  415,  467,  512,  606,  651,
                           1006, 1007, 1009, 1031, 1033, 1041, 3000, 3032, 3033, 3050, 3051,
                           4040, 4041, 4057, 4066, 4140, 5081, 5082, 5083};
        const std::pair<int, int> faixas[] = {{386, 391}, {393, 396}, {421, 425}, {595, 597},
                                              {628, 629}, {652, 675}, {4088, 4094}};
        for (const auto &[de, ate] : faixas)
            for (int n = de; n <= ate; ++n)
                v.insert(n);
        return v;
    }();
    return vazias;
}

// Beyond the ranges above, each set of new texts takes a range of its own (from 6100 on, and the
// blocks given out below it): the table itself says which numbers hold an entry, and every one of
// them must hold its four languages.
bool linguagensNosIntervalos(int numero)
{
    for (const auto &[de, ate] : linguagensIntervalos)
        if (numero >= de && numero <= ate)
            return true;
    return false;
}

bool linguagensTemEntrada(int numero)
{
    if (linguagensNosIntervalos(numero))
        return true;
    for (std::size_t i = 0; i < Linguagens2::Dados::NumeroEntradas; ++i)
        if (Linguagens2::Dados::Entradas[i].numero == numero)
            return true;
    return false;
}

class LinguagensTest : public ::testing::Test
{
protected:
    void SetUp() override { Linguagens2::CarregaTextos(); }
    void TearDown() override { IdiomaActual = idiomaGuardado; }

    const float idiomaGuardado = IdiomaActual;
};

struct LinguagensCaso
{
    int numero;
    float idioma;
    const char *texto; // what the caller passes
    const char *esperado;
};

const LinguagensCaso linguagensCasos[] = {
    {1010, 1, "", "Orçamento em utilização"},
    {1010, 2, "", "Job in use"},
    {1010, 3, "", "Presupuesto en uso"},
    {1010, 4, "", "Budget utilisé"},
    // blanks at either end belong to the text
    {2003, 1, "", "Procurar: "},
    {2003, 2, "", "Find: "},
    {2003, 3, "", "Búsqueda:"},
    {2003, 4, "", "Recherche :"},
    {4016, 1, "", "Pág. "},
    {4016, 2, "", "Page "},
    // number 0 is the caller's own text in every language
    {0, 1, "Operação Cancelada", "Operação Cancelada"},
    {0, 2, "Operação Cancelada", "Operação Cancelada"},
    {0, 4, "Operação Cancelada", "Operação Cancelada"},
    {0, 2, "", ""},
    // any other number ignores the caller's text
    {310, 1, "Inserir atividade", "Inserir atividades"},
    {159, 1, "Sair", ""},
    {159, 3, "Sair", ""},
    {652, 1, "", ""},
    {652, 4, "", ""},
    {10000, 2, "x", ""},
    // equal Portuguese texts stay separate entries
    {116, 1, "", "Sair"},
    {116, 2, "", "Exit"},
    {204, 2, "", "Close"},
    {403, 1, "", "Tipo de letra:"},
    {403, 4, "", "Police de caractère :"},
    // languages past 4 count on
    {1010, 5, "", "Orçamento em utilização"},
    {1010, 6, "", "Job in use"},
    // the works beyond the contract, not "more jobs"
    {329, 3, "", "Trabajos Adicionales"},
    {329, 4, "", "Travaux Supplémentaires"},
    {Linguagens2::TextoNaoDisponivel, 1, "", "Não disponível nesta versão"},
    {Linguagens2::TextoNaoDisponivel, 2, "", "Not available in this version"},
};

TEST_F(LinguagensTest, LooksUpTheFieldOfTheLanguageInForce)
{
    for (const LinguagensCaso &caso : linguagensCasos) {
        SCOPED_TRACE(testing::Message() << "entry " << caso.numero << ", language " << caso.idioma);
        IdiomaActual = caso.idioma;
        EXPECT_EQ(Linguagens2::Traduz(caso.numero, QString::fromUtf8(caso.texto)),
                  QString::fromUtf8(caso.esperado));
    }
}

// The caption a control is built with before a language applies: every entry's Portuguese field,
// whatever language is in force, and nothing for a number without an entry.
TEST_F(LinguagensTest, GivesThePortugueseTextOfEveryEntryWhateverTheLanguage)
{
    for (std::size_t i = 0; i < Linguagens2::Dados::NumeroEntradas; ++i) {
        const int numero = Linguagens2::Dados::Entradas[i].numero;
        IdiomaActual = 1;
        const QString portugues = Linguagens2::Traduz(numero);
        IdiomaActual = 3;
        EXPECT_EQ(Linguagens2::TextoPortugues(numero), portugues) << numero;
    }
    EXPECT_EQ(Linguagens2::TextoPortugues(101), QStringLiteral("Ficheiros"));
    for (int numero : {0, 159, 652, -1, Linguagens2::UltimaEntrada + 1})
        EXPECT_EQ(Linguagens2::TextoPortugues(numero), QString()) << numero;
}

TEST_F(LinguagensTest, RefusesNumbersOutsideTheTable)
{
    IdiomaActual = 1;
    for (int numero : {-1, Linguagens2::UltimaEntrada + 1, INT_MIN, INT_MAX})
        EXPECT_THROW(Linguagens2::Traduz(numero, QStringLiteral("x")), std::out_of_range) << numero;
    EXPECT_NO_THROW(Linguagens2::Traduz(Linguagens2::UltimaEntrada));
}

struct LinguagensCampoCaso
{
    const char *entrada;
    float idioma;
    const char *esperado;
};

const LinguagensCampoCaso linguagensCamposCasos[] = {
    // a text without ";" serves every language
    {"Só um", 1, "Só um"},
    {"Só um", 3, "Só um"},
    {"Só um", 4, "Só um"},
    // two fields alternate
    {"um;dois", 1, "um"},
    {"um;dois", 2, "dois"},
    {"um;dois", 3, "um"},
    {"um;dois", 4, "dois"},
    {"", 2, ""},
    {";;;", 3, ""},
    {"a;;c;d", 2, ""},
    {"a;b;c;d", 4, "d"},
    {"a;b;c;d", 7, "c"},
    // values only a hand-edited setting gives
    {"a;b;c;d", 2.9f, "b"},
    {"a;b;c;d", 0, "a"},
    {"a;b;c;d", -3, "a"},
    {"a;b;c;d", std::numeric_limits<float>::quiet_NaN(), "a"},
    {"a;b;c;d", std::numeric_limits<float>::infinity(), "a"},
};

TEST(LinguagensCampo, CountsSeparatorsAndWrapsToTheFirstField)
{
    for (const LinguagensCampoCaso &caso : linguagensCamposCasos) {
        SCOPED_TRACE(testing::Message() << '"' << caso.entrada << "\", language " << caso.idioma);
        EXPECT_EQ(Linguagens2::CampoDoIdioma(QString::fromUtf8(caso.entrada), caso.idioma),
                  QString::fromUtf8(caso.esperado));
    }
    // A huge language number picks a field without walking the entry that many times.
    const QString campo = Linguagens2::CampoDoIdioma(u"a;b;c;d", 3.0e38f);
    EXPECT_TRUE(QStringList({"a", "b", "c", "d"}).contains(campo)) << campo.toStdString();
}

TEST_F(LinguagensTest, EveryNumberOfTheTableHoldsFourLanguages)
{
    std::map<int, QString> dados;
    for (std::size_t i = 0; i < Linguagens2::Dados::NumeroEntradas; ++i)
        dados[Linguagens2::Dados::Entradas[i].numero] =
            QString::fromUtf8(Linguagens2::Dados::Entradas[i].texto);

    int contadas = 0;
    for (const auto &[de, ate] : linguagensIntervalos) {
        for (int n = de; n <= ate; ++n, ++contadas) {
            SCOPED_TRACE(testing::Message() << "entry " << n);
            ASSERT_TRUE(dados.count(n));
            EXPECT_EQ(dados[n].count(u';'), 3);
            const bool vazia = linguagensVazias().count(n) > 0;
            for (float idioma : {1.0f, 2.0f, 3.0f, 4.0f}) {
                IdiomaActual = idioma;
                EXPECT_EQ(Linguagens2::Traduz(n).isEmpty(), vazia) << "language " << idioma;
            }
        }
    }
    EXPECT_EQ(contadas, 1191); // the 834 of the table and the texts added before the ranges below
    for (auto it = dados.begin(); it != dados.end(); ++it) {
        if (linguagensNosIntervalos(it->first))
            continue;
        ++contadas;
        SCOPED_TRACE(testing::Message() << "entry " << it->first);
        EXPECT_EQ(it->second.count(u';'), 3);
        for (float idioma : {1.0f, 2.0f, 3.0f, 4.0f}) {
            IdiomaActual = idioma;
            EXPECT_FALSE(Linguagens2::Traduz(it->first).isEmpty()) << "language " << idioma;
        }
    }
    EXPECT_EQ(dados.size(), static_cast<std::size_t>(contadas));
}

TEST_F(LinguagensTest, NumbersWithoutAnEntryGiveTheEmptyText)
{
    for (float idioma : {1.0f, 2.0f, 3.0f, 4.0f}) {
        IdiomaActual = idioma;
        for (int n = 1; n <= Linguagens2::UltimaEntrada; ++n) {
            if (!linguagensTemEntrada(n)) {
                ASSERT_TRUE(Linguagens2::Traduz(n, QStringLiteral("Sair")).isEmpty())
                    << "entry " << n << ", language " << idioma;
            }
        }
    }
}

TEST_F(LinguagensTest, FillingAgainLeavesEveryEntryAsItWas)
{
    const auto todos = [] {
        QStringList textos;
        for (float idioma : {1.0f, 2.0f, 3.0f, 4.0f}) {
            IdiomaActual = idioma;
            for (int n = 1; n <= Linguagens2::UltimaEntrada; ++n)
                textos << Linguagens2::Traduz(n);
        }
        return textos;
    };
    const QStringList antes = todos();
    Linguagens2::CarregaTextos();
    EXPECT_EQ(todos(), antes);
}

// Qt's own dialogs and buttons speak the chosen language, from the start and after every change.
TEST_F(LinguagensTest, QtsOwnDialogsSpeakTheChosenLanguage)
{
    struct Caso
    {
        float idioma;
        const char *sim;
        const char *cancelar;
        const char *gravarComo;
    };
    const Caso casos[] = {
        {1, "&Sim", "Cancelar", "Gravar Como"},
        {3, "&Sí", "Cancelar", "Guardar como"},
        {4, "&Oui", "Annuler", "Enregistrer sous"},
        {2, "&Yes", "Cancel", "Save As"},
        {1, "&Sim", "Cancelar", "Gravar Como"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        IdiomaActual = caso.idioma;
        Linguagens2::CarregaTextos();
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(caso.sim));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(caso.cancelar));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QString::fromUtf8(caso.gravarComo));
    }
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
}

// Dates shown to the user and the print preview's texts follow the chosen language, not the
// system's: an English interface on a Portuguese desktop shows "18/Dec/2024", never "18/dez./2024".
TEST_F(LinguagensTest, DatesAndThePreviewSpeakTheChosenLanguage)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    struct Caso
    {
        float idioma;
        const char *data;
        const char *ampliar;
        const char *pagina;
    };
    const Caso casos[] = {
        {1, "18/dez./2024", "Ampliar", "Página 2 de 5"},
        {2, "18/Dec/2024", "Zoom In", "Page 2 of 5"},
        {3, "18/dic/2024", "Ampliar", "Página 2 de 5"},
        {4, "18/déc./2024", "Zoom avant", "Page 2 sur 5"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        IdiomaActual = caso.idioma;
        Linguagens2::CarregaTextos();
        EXPECT_EQ(Linguagens2::FormataData(QDate(2024, 12, 18), QStringLiteral("dd/MMM/yyyy")), QString::fromUtf8(caso.data));
        EXPECT_EQ(print::text(print::Text::ZoomIn), QString::fromUtf8(caso.ampliar));
        EXPECT_EQ(print::text(print::Text::PageOf).arg(2).arg(5), QString::fromUtf8(caso.pagina));
    }
    QLocale::setDefault(QLocale::c());
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
}


TEST_F(LinguagensTest, ACauseShownToTheUserIsTranslatedAndKeepsTheEngineWordsOut)
{
    const db::DbError ocupado(db::ErrorCode::Busy, QStringLiteral("database is locked [COMMIT]"));
    const db::DbError soLeitura(db::ErrorCode::ReadOnly, QStringLiteral("attempt to write a readonly database"));
    const db::DbError outra(db::ErrorCode::Other, QStringLiteral("recusado [INSERT INTO Registos]"));
    const std::runtime_error fora("bad_alloc");
    const Linguagens2::FalhaTraduzida propria(QStringLiteral("a folha não tem colunas"));
    // A firm database found missing before it was opened, in its folder or on its server.
    const db::DbError semFicheiro(db::ErrorCode::CantOpen, QStringLiteral("There is no awarded-works file."), QStringLiteral("carvelo.obrasadj"));
    const db::DbError semEsquema(db::ErrorCode::CantOpen, QStringLiteral("There is no awarded-works file."),
                                 QStringLiteral("postgresql://obra@bd.firma.example:5432/firma?schema=carvelo_obrasadj"));
    const struct
    {
        const std::exception &falha;
        const char *portugues;
        const char *ingles;
    } casos[] = {
        {ocupado, "outro utilizador está a gravar neste ficheiro (tente de novo dentro de momentos)",
         "another user is saving to this file (try again in a moment)"},
        {soLeitura, "o ficheiro só pode ser lido", "the file can only be read"},
        {outra, "ocorreu um erro inesperado", "an unexpected error occurred"},
        {fora, "ocorreu um erro inesperado", "an unexpected error occurred"},
        {semFicheiro, "o ficheiro não existe, não pode ser aberto ou não é uma base de dados",
         "the file does not exist, cannot be opened or is not a database"},
        {semEsquema, "a base de dados carvelo_obrasadj não existe no servidor bd.firma.example:5432/firma",
         "the database carvelo_obrasadj does not exist on the server bd.firma.example:5432/firma"},
        // The program's own words are already the user's: kept as they stand.
        {propria, "a folha não tem colunas", "a folha não tem colunas"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.portugues);
        IdiomaActual = 1;
        EXPECT_EQ(Linguagens2::CausaTraduzida(c.falha), QString::fromUtf8(c.portugues));
        IdiomaActual = 2;
        EXPECT_EQ(Linguagens2::CausaTraduzida(c.falha), QString::fromUtf8(c.ingles));
    }
}

} // namespace
