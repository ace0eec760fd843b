#pragma once

// The application's shared state: one set of globals, read and written by every window on the
// one user-interface thread. Start-up gives the settings-backed ones their stored values; until
// then they hold the defaults those settings fall back to, so a window running on its own (in a
// test, without the main window) sees the same values as a first run.
// Colours are packed ints, 0x00BBGGRR (see common/Cores.h).

#include "common/grid/RowFlags.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

// Open files and databases
extern db::Database DbOrcamento; // the open budget file; not open when none is
extern db::Database DbBaseDados; // the open price database
extern db::Database DbAutos; // the open measurement file
extern QString CaminhoOrcamento;
extern QString CaminhoBaseDados;
extern QString CaminhoAutos;
extern bool OrcamentoBloqueado; // editors refuse writes, inserts and deletes while it is set
extern QString NomeBaseControlo; // file name of the cost-control database inside PastaControlo

// Language and currency
extern float IdiomaActual; // 1 Portuguese, 2 English, 3 Spanish, 4 French
extern QString TipoMoeda; // display currency: "0" escudos, "1" euros, "2" US dollars
// Stored amounts are escudos: divided by this for display, typed amounts multiplied by it.
extern double DivisorMoeda;
extern int DecimaisMoeda;
extern QString SimboloMoeda; // with its leading space: " €"
extern bool MoedaLocal;
extern double EscudosPorEuro;
extern double EscudosPorDolar;

// Look and layout
extern QString FonteGeral;
extern int TamanhoFonteGeral;
extern double TamanhoFontePequena;
extern int EsquemaCores; // 1..5
extern int CorFundoR;
extern int CorFundoG;
extern int CorFundoB;
extern int CorCabecalhoFundo;
extern int CorCabecalhoTexto;
extern int CorBarraEstado;
extern int CorCapitulo;
extern int CorFundoBaseDados;
extern int CorGrelhaBaseDados;
extern int CorFundoReorcamento;
extern int CorGrelhaReorcamento;
extern int CorFundoTrabalhosMais;
extern int CorGrelhaTrabalhosMais;
extern bool BarraFerramentasVisivel;
extern int AlturaBarraModo1;
extern int AlturaBarraModo2;
extern int AlturaPrincipal; // inner size and place of the main window, kept by its timer
extern int LarguraPrincipal;
extern int EsquerdaPrincipal;
extern int TopoPrincipal;
extern int OpacidadeJanela; // 0..255

// Folders and files
extern QString PastaControlo;
extern QString PastaDadosEmpresa;
extern QString PastaObras;
extern QString PastaOrcamentos;
extern QString PastaModelosOrcamento;
extern QString PastaModelosFornecimentos;
// Whether account printouts start after the last zero balance; lives while the program runs.
extern bool ImprimirDesdeUltimoZero;
extern QString PastaInicialFicheiros;
extern QString FicheiroMapaComparativo;
// The map and budget the start-up opened from FicheiroMapaComparativo: 0 and empty when it
// opened none. A copy of that map, and only of it, gets a marker of its own.
extern qint64 MapaComparativoInicial;
extern QString OrcamentoMapaComparativo;

// Modes and switches
extern bool ModoReorcamentacao;
extern bool GravarPVendaRO;
extern bool ModuloSGQ;
extern bool JanelaModuloUnico;
extern bool ModoPlanosSemanaisGlobal;
extern bool ModoObras;
extern bool ModoControloCustos;
extern bool MostraProcedimentos;
extern bool ModoVistaExpandida;
extern bool VistaRevisor;
extern bool AdministradorBaseDados;
extern bool ImpressaoDirecta;
extern bool CarregarUltimoOrcamento;
extern bool ActualizacaoAutomatica;
extern bool CorPrecosDirectos;
extern bool ApenasAnoActual;
extern bool FornecedorAlterado; // the supplier detail changed an excluded or closed mark
extern bool TutorialActivo;
extern int PassoTutorial;
extern QPointer<QWidget> FormTutorial; // null for the main window

// Grid editing and loading flags
extern bool ACarregarGrelha; // a list grid is being filled: no selection frame meanwhile
extern bool ACarregarLista; // a picker or list is being filled: its handlers return at once
extern bool EdicaoCancelada;
extern bool EdicaoPorF2;
extern int LinhaRatoAnterior;
extern int ColunaRatoAnterior;
extern int OpcaoFiltro;

// Hand-over between windows: one window sets, the window that opened it reads after it closes
extern bool ActualizarIconesResumo;
extern bool PrecoArtigoAlterado;
extern bool ArtigoRevisto;
extern bool AbrirArtigoSeguinte;
extern int IdNovoRegisto; // 0 = none
extern float TipoNovoRecurso;
extern QString NomeNovoRegisto;
// The pickers' search memory: each picker's remembered search, and the article it was last
// offered for (the two characters before the first digit of its text, and its length).
extern QString PesquisaRecursos;
extern QString PesquisaActividades;
extern QString ArtigoPesquisa;
extern int ComprimentoPesquisa;
extern bool DialogoCancelado;
extern int NumeroDocumento;
extern QString TipoEntidadeDocumento; // "F" supplier, "C" client
extern QString ObservacaoAuto;
extern QString NomeProcedimento;
extern QString MensagemAviso;
extern int TamanhoMensagemAviso;
extern bool PlanoSemanalAlterado;
// One purchase on its way from an editor to the purchase plan's save.
extern QString CompraNomeRecurso;
extern bool CompraConsultado;
extern bool CompraAdjudicado;
extern long CompraEstadoPAM; // 0 to 3
extern long CompraPrazoConsulta; // weeks
extern long CompraPrazoAdjudicacao;
extern QString CompraObservacao;
extern bool CompraCritica;
extern bool CompraProcesso;
extern bool SucessorasAlteradas;

// Works and purchase context
extern QString ObraActual;
extern QString NomeObraActual;
extern QString LigacaoObra;
extern QString NomeEmpresaActiva;
extern int UltimoAuto;
extern int AutoActual;
extern int DiferimentoClientes; // days 0..25
extern int DiferimentoFornecedores;

// Print settings
extern QString NomeEmpresaImpressao;
extern int MargemTopoImpressao;
extern double TamanhoLetraImpressao;
extern QString NomeFonteImpressao;
extern int EstiloLetraImpressao; // 8 = italic
extern QString CaminhoLogotipo;
extern bool LogotipoVisivel;
extern int EscalaImpressao;
extern QString TextoRodape;
extern float FactorEscala;
extern float OrientacaoPagina; // 1 landscape, else portrait
extern RowFlags LinhasImprimir; // rows chosen for printing
extern bool Imprimir4Semanas;
extern int UltimaLinhaImprimir;

// Budget figures
extern std::array<double, 6> MargensOrcamento; // by resource type, then direct prices
extern QString MsgOperacaoFalhou;

// The figures the quality-system indicators' procedures leave for the reports and the tender
// register
extern QString NumObrasAdjudicadas;
extern QString NumPropostasApresentadas;
extern QString NumPropostasConvite;
// The year's figures of the general report, ready to print ("--" where there is no value)
extern QString IndAnoFaturacao;
extern QString IndAnoValorObrasAdjudicadas;
extern QString IndAnoMelhoriaValiaTecnica;
extern QString IndAnoExclusoes;
extern QString IndAnoTempoReclamacoes;
extern QString IndAnoHorasFormacao;
extern QString IndAnoClassificacaoQualidade;
extern QString IndAnoClassificacaoSeguranca;
extern QString IndAnoValorObrasCarteira;
extern QString IndAnoMesObrasCarteira;
extern QString IndAnoVgn;
extern QString IndAnoComprasAtrasadas;
