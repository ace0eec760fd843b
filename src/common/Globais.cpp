/*
 * Holds the storage and first-run value of each variable that Globais.h declares extern. Windows
 * share data by writing and reading these variables directly; no setter or signal stands between
 * them, so a window learns of a change only when it reads the variable again. The initialisers run
 * before main, in no guaranteed order relative to other source files, so another file's static
 * initialiser must not rely on the strings or databases here. A type changed here must be changed
 * in the header too.
 */
#include "common/Globais.h"

#include "common/Cores.h"

// Open files and databases
db::Database DbOrcamento;
db::Database DbBaseDados;
db::Database DbAutos;
QString CaminhoOrcamento;
QString CaminhoBaseDados;
QString CaminhoAutos;
bool OrcamentoBloqueado = false;
QString NomeBaseControlo = QStringLiteral("BREVANTIX.CCUSTOS");

// Language and currency
float IdiomaActual = 0;
// Escudos until start-up reads the display currency: a divisor of 1 shows amounts as stored.
QString TipoMoeda = QStringLiteral("0");
double DivisorMoeda = 1;
int DecimaisMoeda = 0;
QString SimboloMoeda;
bool MoedaLocal = false;
// The fixed legal conversion rate of the escudo to the euro.
double EscudosPorEuro = 200.482;
// About 179.80 escudos, from 1.115 dollars to the euro. It is worked out once from the literals,
// so a later change to EscudosPorEuro does not move it.
double EscudosPorDolar = 200.482 / 1.115;

// Look and layout
QString FonteGeral = QStringLiteral("MS Sans Serif");
int TamanhoFonteGeral = 8;
double TamanhoFontePequena = 7;
int EsquemaCores = 1;
// The background is kept as three separate components, unlike the packed colours below.
int CorFundoR = 0;
int CorFundoG = 0;
int CorFundoB = 0;
int CorCabecalhoFundo = RGB(245, 245, 245);
int CorCabecalhoTexto = 0;
// Packs to 0x00C67200, with blue in the high byte; read as Qt's 0xRRGGBB, it would swap red and
// blue.
int CorBarraEstado = RGB(0, 114, 198);
int CorCapitulo = RGB(235, 235, 235);
int CorFundoBaseDados = RGB(235, 245, 248);
int CorGrelhaBaseDados = RGB(200, 200, 200);
int CorFundoReorcamento = RGB(230, 240, 254);
int CorGrelhaReorcamento = RGB(250, 250, 250);
int CorFundoTrabalhosMais = RGB(235, 250, 240);
int CorGrelhaTrabalhosMais = RGB(210, 210, 210);
bool BarraFerramentasVisivel = false;
int AlturaBarraModo1 = 300;
int AlturaBarraModo2 = 650;
// The 0 here and in the next three means not measured yet, not a real size or place.
int AlturaPrincipal = 0;
int LarguraPrincipal = 0;
int EsquerdaPrincipal = 0;
int TopoPrincipal = 0;
int OpacidadeJanela = 0;

// Folders and files
QString PastaControlo;
QString PastaDadosEmpresa;
QString PastaObras;
QString PastaOrcamentos;
QString PastaModelosOrcamento;
QString PastaModelosFornecimentos;
bool ImprimirDesdeUltimoZero = false;
QString PastaInicialFicheiros;
QString FicheiroMapaComparativo;
qint64 MapaComparativoInicial = 0;
QString OrcamentoMapaComparativo;

// Modes and switches
bool ModoReorcamentacao = false;
bool GravarPVendaRO = false;
bool ModuloSGQ = false;
bool JanelaModuloUnico = false;
bool ModoPlanosSemanaisGlobal = false;
bool ModoObras = false;
bool ModoControloCustos = false;
bool MostraProcedimentos = false;
bool ModoVistaExpandida = false;
bool VistaRevisor = false;
bool AdministradorBaseDados = false;
bool ImpressaoDirecta = false;
bool CarregarUltimoOrcamento = true;
bool ActualizacaoAutomatica = false;
bool CorPrecosDirectos = true;
bool ApenasAnoActual = true;
bool FornecedorAlterado = false;
bool TutorialActivo = false;
int PassoTutorial = 0;
// Becomes null by itself when the widget is destroyed, and from then on reads as the main window.
QPointer<QWidget> FormTutorial;

// Grid editing and loading flags
bool ACarregarGrelha = false;
// Whoever sets it must clear it on every way out, exceptions included, or the handlers that test
// it keep returning at once.
bool ACarregarLista = false;
bool EdicaoCancelada = false;
bool EdicaoPorF2 = false;
int LinhaRatoAnterior = 0;
int ColunaRatoAnterior = 0;
int OpcaoFiltro = 0;

// Hand-over between windows
bool ActualizarIconesResumo = false;
bool PrecoArtigoAlterado = false;
bool ArtigoRevisto = false;
bool AbrirArtigoSeguinte = false;
// Keeps its last value until overwritten, so an id left from an earlier window can pass for a new
// one unless it is put back to 0 first.
int IdNovoRegisto = 0;
float TipoNovoRecurso = 0;
QString NomeNovoRegisto;
QString PesquisaRecursos;
QString PesquisaActividades;
QString ArtigoPesquisa;
int ComprimentoPesquisa = 0;
bool DialogoCancelado = false;
int NumeroDocumento = 0;
QString TipoEntidadeDocumento;
QString ObservacaoAuto;
QString NomeProcedimento;
QString MensagemAviso;
int TamanhoMensagemAviso = 0;
bool PlanoSemanalAlterado = false;
QString CompraNomeRecurso;
bool CompraConsultado = false;
bool CompraAdjudicado = false;
long CompraEstadoPAM = 0;
long CompraPrazoConsulta = 0;
long CompraPrazoAdjudicacao = 0;
QString CompraObservacao;
bool CompraCritica = false;
bool CompraProcesso = false;
bool SucessorasAlteradas = false;

// Works and purchase context
QString ObraActual;
QString NomeObraActual;
QString LigacaoObra;
QString NomeEmpresaActiva;
int UltimoAuto = 0;
int AutoActual = 0;
int DiferimentoClientes = 25;
int DiferimentoFornecedores = 7;

// Print settings
QString NomeEmpresaImpressao;
int MargemTopoImpressao = 0;
double TamanhoLetraImpressao = 8;
QString NomeFonteImpressao = QStringLiteral("Arial");
int EstiloLetraImpressao = 0;
QString CaminhoLogotipo;
bool LogotipoVisivel = true;
int EscalaImpressao = 25;
QString TextoRodape;
float FactorEscala = 1.0f;
// A float, yet comparing it with 1 is exact, as small whole numbers have no rounding.
float OrientacaoPagina = 0;
RowFlags LinhasImprimir;
bool Imprimir4Semanas = false;
int UltimaLinhaImprimir = 0;

// Budget figures
std::array<double, 6> MargensOrcamento = {1, 1, 1, 1, 1, 1};
// GuardaEvento shows this for exceptions not derived from std::exception; the others get their
// text from MensagemGravacao.
QString MsgOperacaoFalhou = QStringLiteral("Não foi possível efetuar a operação solicitada.");

// Management indicators
QString NumObrasAdjudicadas;
QString NumPropostasApresentadas;
QString NumPropostasConvite;
// Empty until filled, which differs from "--", a figure without a value.
QString IndAnoFaturacao;
QString IndAnoValorObrasAdjudicadas;
QString IndAnoMelhoriaValiaTecnica;
QString IndAnoExclusoes;
QString IndAnoTempoReclamacoes;
QString IndAnoHorasFormacao;
QString IndAnoClassificacaoQualidade;
QString IndAnoClassificacaoSeguranca;
QString IndAnoValorObrasCarteira;
QString IndAnoMesObrasCarteira;
QString IndAnoVgn;
QString IndAnoComprasAtrasadas;
