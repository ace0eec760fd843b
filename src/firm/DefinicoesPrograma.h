#pragma once

#include <QString>

// The general settings of the program (application "VidAdud", section "Settings"): read into the
// application state at start-up and written back from it when the main window closes. Values are
// stored without locale (numbers with a decimal point, Booleans as True or False) and read back
// in either form; a value that cannot be read gives the key's default.
namespace DefinicoesPrograma {

constexpr const char *Aplicacao = "VidAdud";
constexpr const char *Seccao = "Settings";

// The per-user folder that holds the example budget, the test price database and the start
// folder's default; made when missing. Tests point it elsewhere.
QString PastaDados();
void setPastaDados(const QString &pasta);

// Typed readers of section "Settings" with the key's default.
QString LeTexto(const QString &chave, const QString &omissao = {});
double LeNumero(const QString &chave, double omissao);
int LeInteiro(const QString &chave, int omissao);
// True for "True" (any case) or a non-zero number, False for "False" or 0.
bool LeBooleano(const QString &chave, bool omissao);
void GravaTexto(const QString &chave, const QString &valor);
void GravaNumero(const QString &chave, double valor);
void GravaBooleano(const QString &chave, bool valor);

// The language of the interface: the stored one when it is not 0, else the system's, by the
// English name of its language ("portuguese" 1, "english" 2, "spanish" 3, "french" 4, any other
// 2). A stored value is taken as it is, without a range check.
float EscolheIdioma(double armazenado, const QString &nomeIdiomaSistema);
// The same from the setting "Linguagem" and the regional settings.
float LeIdioma();

// Start-up readers, each one step of the main window's load.
void LeFontes();            // TamanhoFonteGeral, TamanhoFontePequena, FonteGeral
void LeEsquemaCores();      // EsquemaCores
void LeDefinicoesImpressao(); // the nine print settings
void LeOpcoes();            // CarregarUltimoOrcamento, ActualizacaoAutomatica, CorPrecosDirectos, PastaInicialFicheiros
void LeMargens();           // MargensOrcamento(0..5)

// Writes the general settings the main window keeps when it closes, in their order.
void GravaDefinicoesGerais();

} // namespace DefinicoesPrograma
