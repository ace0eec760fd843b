#include "FixtureApp.h"

#include "app/DefinicoesPrograma.h"
#include "app/Module1.h"

#include <QFile>

namespace {

struct CasoIdioma
{
    double armazenado;
    const char *idiomaSistema;
    float esperado;
};

} // namespace

class DefinicoesProgramaTest : public FixtureApp
{
};

TEST_F(DefinicoesProgramaTest, LanguageComesFromTheSettingOrFromTheSystemsLanguageName)
{
    const CasoIdioma casos[] = {
        {0, "Portuguese", 1}, {0, "English", 2}, {0, "Spanish", 3}, {0, "French", 4},
        {0, "FRENCH", 4},     {0, "German", 2},  {0, "", 2},        {3, "Portuguese", 3},
        {2, "French", 2},     {5, "French", 5}, // a stored value is used as it is
    };
    for (const CasoIdioma &c : casos)
        EXPECT_EQ(DefinicoesPrograma::EscolheIdioma(c.armazenado, QString::fromLatin1(c.idiomaSistema)), c.esperado)
            << c.armazenado << " " << c.idiomaSistema;
}

TEST_F(DefinicoesProgramaTest, WithoutASettingTheSystemLocalePicksTheLanguage)
{
    const std::pair<QLocale, float> casos[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 1},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 2},
        {QLocale(QLocale::Spanish, QLocale::Spain), 3},
        {QLocale(QLocale::French, QLocale::France), 4},
        {QLocale(QLocale::French, QLocale::Canada), 4},
        {QLocale(QLocale::German, QLocale::Germany), 2},
        {QLocale::c(), 2},
    };
    for (const auto &[local, esperado] : casos) {
        FuncoesPublicas::setRegionalSettings(local);
        EXPECT_EQ(DefinicoesPrograma::LeIdioma(), esperado) << local.name().toStdString();
    }

    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
    defineDefinicao(QStringLiteral("Linguagem"), QStringLiteral("3"));
    EXPECT_EQ(DefinicoesPrograma::LeIdioma(), 3);
    defineDefinicao(QStringLiteral("Linguagem"), QStringLiteral("0"));
    EXPECT_EQ(DefinicoesPrograma::LeIdioma(), 1);
    defineDefinicao(QStringLiteral("Linguagem"), QStringLiteral("Inglês"));
    EXPECT_EQ(DefinicoesPrograma::LeIdioma(), 1) << "an unreadable value counts as missing";
}

TEST_F(DefinicoesProgramaTest, FirstStartGivesTheDefaultsOfEverySetting)
{
    DefinicoesPrograma::LeFontes();
    DefinicoesPrograma::LeEsquemaCores();
    DefinicoesPrograma::LeDefinicoesImpressao();
    DefinicoesPrograma::LeOpcoes();
    DefinicoesPrograma::LeMargens();

    EXPECT_EQ(TamanhoFonteGeral, 8);
    EXPECT_EQ(TamanhoFontePequena, 7);
    EXPECT_EQ(FonteGeral, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(EsquemaCores, 1);
    EXPECT_EQ(EscalaImpressao, 25);
    EXPECT_EQ(TamanhoLetraImpressao, 8);
    EXPECT_EQ(NomeFonteImpressao, QStringLiteral("Arial"));
    EXPECT_TRUE(LogotipoVisivel);
    EXPECT_TRUE(CarregarUltimoOrcamento);
    EXPECT_FALSE(ActualizacaoAutomatica);
    EXPECT_TRUE(CorPrecosDirectos);
    EXPECT_EQ(PastaInicialFicheiros, dados.path());
    for (double margem : MargensOrcamento)
        EXPECT_EQ(margem, 1);
}

TEST_F(DefinicoesProgramaTest, SmallFontFollowsTheGeneralSizeAndUnreadableMarginsFallBackToOne)
{
    defineDefinicao(QStringLiteral("TamanhoLetraGeral"), QStringLiteral("11"));
    defineDefinicao(QStringLiteral("TamanhoLetraPequena"), QStringLiteral("4"));
    defineDefinicao(QStringLiteral("Margem0"), QStringLiteral("1,25"));
    defineDefinicao(QStringLiteral("Margem1"), QStringLiteral("abc"));
    defineDefinicao(QStringLiteral("Margem2"), QString());
    defineDefinicao(QStringLiteral("Margem3"), QStringLiteral("1.1"));
    defineDefinicao(QStringLiteral("CarregarAuto"), QStringLiteral("0"));
    defineDefinicao(QStringLiteral("CorArtigos"), QStringLiteral("False"));

    DefinicoesPrograma::LeFontes();
    DefinicoesPrograma::LeMargens();
    DefinicoesPrograma::LeOpcoes();

    EXPECT_EQ(TamanhoFonteGeral, 11);
    EXPECT_EQ(TamanhoFontePequena, 10);
    EXPECT_DOUBLE_EQ(MargensOrcamento[0], 1.25);
    EXPECT_DOUBLE_EQ(MargensOrcamento[1], 1);
    EXPECT_DOUBLE_EQ(MargensOrcamento[2], 1);
    EXPECT_DOUBLE_EQ(MargensOrcamento[3], 1.1);
    EXPECT_FALSE(CarregarUltimoOrcamento);
    EXPECT_FALSE(CorPrecosDirectos);
}

TEST_F(DefinicoesProgramaTest, SettingsWrittenUnderOneLocaleReadBackUnderAnother)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    CaminhoOrcamento = dados.path(QStringLiteral("Obra.bvx"));
    CaminhoBaseDados = dados.path(QStringLiteral("Precos.bdd"));
    NomeEmpresaImpressao = QStringLiteral("Construções Lda");
    MargemTopoImpressao = 300;
    TamanhoLetraImpressao = 8.5;
    EstiloLetraImpressao = 8;
    LogotipoVisivel = false;
    EscalaImpressao = 30;
    TipoMoeda = QStringLiteral("2");
    CarregarUltimoOrcamento = false;
    ActualizacaoAutomatica = true;
    MargensOrcamento = {1.1, 1.2, 1.05, 1, 1.15, 0.95};
    EsquemaCores = 4;
    TutorialActivo = true;
    DefinicoesPrograma::GravaDefinicoesGerais();

    EXPECT_EQ(definicao(QStringLiteral("TamanhoLetra")), QStringLiteral("8.5"));
    EXPECT_EQ(definicao(QStringLiteral("CarregarAuto")), QStringLiteral("False"));
    EXPECT_EQ(definicao(QStringLiteral("MostraTutorial")), QStringLiteral("True"));
    EXPECT_EQ(definicao(QStringLiteral("ActualizarAuto")), QStringLiteral("True"));

    // The next start, on a machine set to another language and number format.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FuncoesPublicas::setRegionalSettings(QLocale(QLocale::German, QLocale::Germany));
    TamanhoLetraImpressao = 0;
    MargensOrcamento = {0, 0, 0, 0, 0, 0};
    DefinicoesPrograma::LeDefinicoesImpressao();
    DefinicoesPrograma::LeOpcoes();
    DefinicoesPrograma::LeMargens();
    QLocale::setDefault(QLocale::c());

    EXPECT_EQ(NomeEmpresaImpressao, QStringLiteral("Construções Lda"));
    EXPECT_EQ(MargemTopoImpressao, 300);
    EXPECT_DOUBLE_EQ(TamanhoLetraImpressao, 8.5);
    EXPECT_EQ(EstiloLetraImpressao, 8);
    EXPECT_FALSE(LogotipoVisivel);
    EXPECT_EQ(EscalaImpressao, 30);
    EXPECT_FALSE(CarregarUltimoOrcamento);
    EXPECT_FALSE(ActualizacaoAutomatica) << "automatic updating lasts one session";
    const std::array<double, 6> margens = {1.1, 1.2, 1.05, 1, 1.15, 0.95};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(MargensOrcamento[i], margens[i]) << i;
    EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), CaminhoOrcamento);
    EXPECT_EQ(definicao(QStringLiteral("TipoCambio")), QStringLiteral("2"));
}

TEST_F(DefinicoesProgramaTest, OnlyABudgetPathEndingInBvxIsRememberedAsTheLastBudget)
{
    for (const char *caminho : {"/obras/a.BVX", "/obras/a.bvx.bak", ""}) {
        defineDefinicao(QStringLiteral("NomeOrcamento"), QStringLiteral("/obras/anterior.bvx"));
        CaminhoOrcamento = QString::fromLatin1(caminho);
        DefinicoesPrograma::GravaDefinicoesGerais();
        EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), QStringLiteral("/obras/anterior.bvx")) << caminho;
    }
}

TEST_F(DefinicoesProgramaTest, OnlyTheWholeCommandLineMadeOfAModuleKeywordStartsAModuleInstance)
{
    EXPECT_TRUE(Module1::EModuloSGQ(QStringLiteral("SGQObras")));
    EXPECT_TRUE(Module1::EModuloSGQ(QStringLiteral("BSC")));
    EXPECT_FALSE(Module1::EModuloSGQ(QStringLiteral("sgqobras")));
    EXPECT_FALSE(Module1::EModuloSGQ(QStringLiteral("SGQObras x")));
    EXPECT_FALSE(Module1::EModuloSGQ(QString()));

    EXPECT_EQ(Module1::ComporLinhaComando({QStringLiteral("SGQObras")}), QStringLiteral("SGQObras"));
    EXPECT_EQ(Module1::ComporLinhaComando({QStringLiteral("/obras/casa nova.bvx")}),
              QStringLiteral("\"/obras/casa nova.bvx\""));
    EXPECT_EQ(Module1::ComporLinhaComando({}), QString());
}

TEST_F(DefinicoesProgramaTest, OnlyAWholeArgumentIsTheWindowMarker)
{
    Module1::setArgumentos({QStringLiteral("/obras/Escola/orçamento.bvx"), QStringLiteral("MMMM")});
    EXPECT_TRUE(Module1::MarcadorMoverJanela());
    EXPECT_EQ(Module1::Argumentos(), QStringList{QStringLiteral("/obras/Escola/orçamento.bvx")});
    EXPECT_EQ(Module1::LinhaComando(), QStringLiteral("\"/obras/Escola/orçamento.bvx\""));

    Module1::setArgumentos({QStringLiteral("/obras/MMMM/orçamento.bvx")});
    EXPECT_FALSE(Module1::MarcadorMoverJanela());
    EXPECT_EQ(Module1::Argumentos(), QStringList{QStringLiteral("/obras/MMMM/orçamento.bvx")});
    Module1::setArgumentos({});
}
