/*
 * Moves the program's preferences between the settings store and global variables, with each key
 * under one application and section. The Le functions near the top turn stored values into text,
 * numbers or flags with a default, and the group readers below them fill the globals for fonts,
 * colours, printing, options and margins. GravaDefinicoesGerais writes many of those globals back
 * under the same keys. It writes them whatever they hold, so the group readers have to run first,
 * or unread values replace the stored ones.
 */
#include "firm/DefinicoesPrograma.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QStandardPaths>

#include <cmath>
#include <optional>

namespace DefinicoesPrograma {

namespace {

QString definicoesApp()
{
    return QString::fromLatin1(Aplicacao);
}

QString definicoesSeccao()
{
    return QString::fromLatin1(Seccao);
}

// The stored number, or none when the key is missing or holds no number: the store answers with
// the default in both cases, so two different defaults tell them apart.
std::optional<double> definicoesNumeroLido(const QString &chave)
{
    // A missing key gives 0 and then 1, which differ, so the result is none; a stored 5 gives 5
    // both times and is returned. A stored 0 or 1 also agrees with itself, so neither is mistaken
    // for a missing key.
    const double a = settings::GetSettingNumber(definicoesApp(), definicoesSeccao(), chave, 0);
    const double b = settings::GetSettingNumber(definicoesApp(), definicoesSeccao(), chave, 1);
    if (a != b)
        return std::nullopt;
    return a;
}

// Returned by reference so that setPastaDados can write to it; empty means that no folder was set
// and PastaDados works out the default.
QString &definicoesPastaDefinida()
{
    static QString pasta;
    return pasta;
}

} // namespace

QString PastaDados()
{
    QString pasta = definicoesPastaDefinida();
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                + QStringLiteral("/Brevantix");
    // Runs on every call, so a folder deleted during the session is made again; mkpath accepts one
    // that already exists.
    QDir().mkpath(pasta);
    return pasta;
}

// Takes effect at the next PastaDados call, which also creates the folder. An empty text goes back
// to the default location.
void setPastaDados(const QString &pasta)
{
    definicoesPastaDefinida() = pasta;
}

QString LeTexto(const QString &chave, const QString &omissao)
{
    return settings::GetSetting(definicoesApp(), definicoesSeccao(), chave, omissao);
}

double LeNumero(const QString &chave, double omissao)
{
    return settings::GetSettingNumber(definicoesApp(), definicoesSeccao(), chave, omissao);
}

int LeInteiro(const QString &chave, int omissao)
{
    const double valor = LeNumero(chave, omissao);
    // Whole-number settings round as the stored program did: halves to the even number.
    if (!std::isfinite(valor) || std::fabs(valor) > 2147483647.0)
        return omissao;
    // The range check above has to come first, since converting a double that does not fit an int
    // is undefined. In the default rounding mode 8.5 gives 8 and 9.5 gives 10.
    return int(std::nearbyint(valor));
}

// Accepts both forms a flag may be stored in: the words, in any case and with spaces around them,
// then a number, where -1 is true and 0 is false. Anything else, a missing key included, gives
// omissao.
bool LeBooleano(const QString &chave, bool omissao)
{
    const QString texto = LeTexto(chave).trimmed();
    if (texto.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (texto.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> numero = definicoesNumeroLido(chave);
    return numero ? *numero != 0 : omissao;
}

void GravaTexto(const QString &chave, const QString &valor)
{
    settings::SaveSetting(definicoesApp(), definicoesSeccao(), chave, valor);
}

void GravaNumero(const QString &chave, double valor)
{
    settings::SaveSettingNumber(definicoesApp(), definicoesSeccao(), chave, valor);
}

void GravaBooleano(const QString &chave, bool valor)
{
    GravaTexto(chave, valor ? QStringLiteral("True") : QStringLiteral("False"));
}

// A stored choice other than 0 wins and is returned without checking that it is between 1 and 4.
// Otherwise the system language decides, and one not listed gives 2, the same as English.
float EscolheIdioma(double armazenado, const QString &nomeIdiomaSistema)
{
    if (armazenado != 0)
        return float(armazenado);
    const QString nome = nomeIdiomaSistema.toLower();
    if (nome == QLatin1String("portuguese"))
        return 1;
    if (nome == QLatin1String("english"))
        return 2;
    if (nome == QLatin1String("spanish"))
        return 3;
    if (nome == QLatin1String("french"))
        return 4;
    return 2;
}

float LeIdioma()
{
    // The default of 0 makes a missing key count as no choice. The system language is asked for by
    // its English name because EscolheIdioma compares English names.
    return EscolheIdioma(LeNumero(QStringLiteral("Linguagem"), 0),
                         FuncoesPublicas::ObtemInfoLocal(FuncoesPublicas::LOCALE_SYSTEM_DEFAULT,
                                                         FuncoesPublicas::LOCALE_SENGLANGUAGE));
}

void LeFontes()
{
    TamanhoFonteGeral = LeInteiro(QStringLiteral("TamanhoLetraGeral"), 8);
    TamanhoFontePequena = LeNumero(QStringLiteral("TamanhoLetraPequena"), 7);
    TamanhoFontePequena = TamanhoFonteGeral - 1;
    FonteGeral = LeTexto(QStringLiteral("FonteImpressaoGeral"), QStringLiteral("MS Sans Serif"));
}

void LeEsquemaCores()
{
    EsquemaCores = LeInteiro(QStringLiteral("RGBc"), 1);
}

void LeDefinicoesImpressao()
{
    NomeEmpresaImpressao = LeTexto(QStringLiteral("NomeEmpresa"));
    MargemTopoImpressao = LeInteiro(QStringLiteral("MargemTopo"), 0);
    TamanhoLetraImpressao = LeNumero(QStringLiteral("TamanhoLetra"), 8);
    NomeFonteImpressao = LeTexto(QStringLiteral("FonteImpressao"), QStringLiteral("Arial"));
    EstiloLetraImpressao = LeInteiro(QStringLiteral("Italico"), 0);
    CaminhoLogotipo = LeTexto(QStringLiteral("FicheiroLogotipo"));
    // Kept as 1 or 0, unlike the flags LeBooleano reads; the word False holds no number, so here
    // it would give the default and show the logo.
    LogotipoVisivel = LeInteiro(QStringLiteral("ImprimirLogotipo"), 1) != 0;
    EscalaImpressao = LeInteiro(QStringLiteral("Escala"), 25);
    TextoRodape = LeTexto(QStringLiteral("Rodape"));
}

void LeOpcoes()
{
    CarregarUltimoOrcamento = LeBooleano(QStringLiteral("CarregarAuto"), true);
    // Automatic updating lasts for one session only: it is never read back.
    ActualizacaoAutomatica = false;
    CorPrecosDirectos = LeBooleano(QStringLiteral("CorArtigos"), true);
    // PastaDados runs before the setting is read, so the data folder is created even when another
    // starting folder is stored.
    PastaInicialFicheiros = LeTexto(QStringLiteral("PastaInicial"), PastaDados());
}

void LeMargens()
{
    // The array's size sets the keys: three margins would use Margem0 to Margem2.
    // GravaDefinicoesGerais builds the same names, so both loops must change together.
    for (int i = 0; i < int(MargensOrcamento.size()); ++i)
        MargensOrcamento[i] = LeNumero(QStringLiteral("Margem%1").arg(i), 1);
}

void GravaDefinicoesGerais()
{
    // A path with another ending leaves the previously stored budget in place. The comparison is
    // case-sensitive, so a name ending in BVX is not stored.
    if (CaminhoOrcamento.endsWith(QLatin1String("bvx")))
        GravaTexto(QStringLiteral("NomeOrcamento"), CaminhoOrcamento);
    GravaTexto(QStringLiteral("NomeBaseDados"), CaminhoBaseDados);
    GravaTexto(QStringLiteral("NomeEmpresa"), NomeEmpresaImpressao);
    GravaNumero(QStringLiteral("MargemTopo"), MargemTopoImpressao);
    GravaNumero(QStringLiteral("TamanhoLetra"), TamanhoLetraImpressao);
    GravaTexto(QStringLiteral("FonteImpressao"), NomeFonteImpressao);
    GravaNumero(QStringLiteral("Italico"), EstiloLetraImpressao);
    GravaTexto(QStringLiteral("FicheiroLogotipo"), CaminhoLogotipo);
    GravaNumero(QStringLiteral("ImprimirLogotipo"), LogotipoVisivel ? 1 : 0);
    GravaNumero(QStringLiteral("Escala"), EscalaImpressao);
    GravaTexto(QStringLiteral("Rodape"), TextoRodape);
    GravaTexto(QStringLiteral("TipoCambio"), TipoMoeda);
    GravaBooleano(QStringLiteral("CarregarAuto"), CarregarUltimoOrcamento);
    GravaBooleano(QStringLiteral("ActualizarAuto"), ActualizacaoAutomatica);
    GravaBooleano(QStringLiteral("CorArtigos"), CorPrecosDirectos);
    GravaTexto(QStringLiteral("PastaInicial"), PastaInicialFicheiros);
    for (int i = 0; i < int(MargensOrcamento.size()); ++i)
        GravaNumero(QStringLiteral("Margem%1").arg(i), MargensOrcamento[i]);
    GravaNumero(QStringLiteral("RGBc"), EsquemaCores);
    GravaBooleano(QStringLiteral("MostraTutorial"), TutorialActivo);
}

} // namespace DefinicoesPrograma
