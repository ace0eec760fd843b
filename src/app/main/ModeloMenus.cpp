/*
 * Holds the fixed description of the main window's menus and toolbar as two constant tables, and
 * answers lookups on them. A menu row names its parent, caption entry, form, rights and the way
 * its form opens; a toolbar row may name the menu item it runs, which ties the second table to the
 * first. Rows stay in display order, with each submenu ahead of its children. The lookups hand out
 * views or pointers into the tables, never copies. The only state changed here is a pair of global
 * mode flags, set by small functions that menu rows carry as their antes hook.
 */
#include "app/main/ModeloMenus.h"

#include "common/Globais.h"
#include "costcontrol/JanelasControloCustos.h"
#include "indicators/JanelasIndicadores.h"
#include "planning/JanelasPlaneamento.h"
#include "quality/JanelasQualidade.h"
#include "suppliers/JanelasFornecedores.h"

namespace ModeloMenus {

namespace {

using enum Opcao;
using AberturaJanelas::Instancia;

// The quality-system menu's commands need access to one firm of the group.
#define SGQ "?AcessoCarvelo|?AcessoTornevia|?AcessoSolvarin|?AcessoDuravio"
// The works register and the windows of the works' results.
#define OBRAS "Obras-acesso|Obras-editardados"

// Carried as the antes hook by two rows, mnuResultadosPorObra and mnufaturasclientes. It takes no
// argument and returns nothing because a constant table row can only store which function to run,
// not state to pass to it, so the effect has to go through a global flag. Building the table does
// not run it. The form frmControleMensalGlobalPorObra is also opened by mnuPR022, whose row leaves
// this hook out and passes the SistemaQualidade mode instead, so the two ways into that form must
// be kept apart when either row changes.
void modulosModoControloCustos()
{
    // This only switches the flag on, and there is no opposite function beside it as there is for
    // ModoObras. Running it twice leaves the same value, so choosing mnufaturasclientes after
    // mnuResultadosPorObra changes nothing further here. A row without the hook leaves the flag as
    // it was, so code reading it cannot conclude from a true value that the last command chosen
    // was one of the two rows with the hook.
    ModoControloCustos = true;
}

// The works' commands put the budget's windows in works mode; the budget menu's maps leave it.
void nasObras()
{
    // Three rows of the works menu reach this line through their hook: mnucontrolecustos,
    // mapascomparativos and planosemanal2. Other form rows of the same menu, such as
    // mnutrabalhosamais and menuauto, carry no hook and so open with whatever value the flag
    // already has. The flag is global and outlives the command that set it: it is not tied to one
    // window, and closing a window does not pass through here. A new works command that depends on
    // the mode needs the hook in its own row.
    ModoObras = true;
}

// Used by one row, mnuMapasComparativos of the budget menu. Its form, frmMapasComparativos, is
// also the form of mapascomparativos in the works menu, which carries nasObras. Both rows ask for
// a new instance of the same form, so the flag is what tells the budget's maps from the works'
// maps. The two hooks therefore work as a pair: dropping either one would make that row depend on
// which command had been chosen before it.
void foraDasObras()
{
    // Clearing is needed even though the budget menu never sets the flag itself. For example,
    // mnucontrolecustos sets ModoObras to true; if the user then picks mnuMapasComparativos, this
    // line puts it back to false, and without it the budget's maps would open with the works mode
    // still on. The other budget rows do not clear it, so opening mnuResumo after a works command
    // leaves the flag true. When the flag is already false the assignment has no effect.
    ModoObras = false;
}

// Each row names only what differs from the defaults of ItemMenu, in the order it declares them.
// clang-format off
constexpr ItemMenu menusPrincipais[] = {
    {.nome = "mnuFile", .opcoes = Submenu, .texto = 101, .marca = 'F'},
    {.nome = "mnuFilenew", .pai = "mnuFile", .texto = 102, .marca = 'N'},
    {.nome = "mnuFileOpen", .pai = "mnuFile", .texto = 103, .marca = 'A'},
    {.nome = "mnuFileSaveAs", .pai = "mnuFile", .texto = 104, .marca = 'G'},
    {.nome = "mnuFileClose", .pai = "mnuFile", .texto = 105, .marca = 'F'},
    {.nome = "mnuBloquearOrcamento", .pai = "mnuFile", .opcoes = Marcavel, .texto = 13625},
    {.nome = "mnuFileImportarBc3", .pai = "mnuFile", .texto = 13440},
    {.nome = "mnuFileExportarBc3", .pai = "mnuFile", .texto = 13441, .documentos = ComOrcamento},
    {.pai = "mnuFile", .opcoes = Separador},
    {.nome = "MNUBD", .pai = "mnuFile", .opcoes = Submenu, .texto = 106},
    {.nome = "mnuFilenewBD", .pai = "MNUBD", .texto = 107},
    {.nome = "mnuFileOpenBD", .pai = "MNUBD", .texto = 108},
    {.nome = "mnuFileSaveAsBD", .pai = "MNUBD", .texto = 109},
    {.nome = "mnuFileImportarBc3BD", .pai = "MNUBD", .texto = 13442, .documentos = ComBaseDados},
    {.pai = "mnuFile", .opcoes = Separador},
    {.nome = "mnuImprimir", .pai = "mnuFile", .texto = 110, .marca = 'I', .atalho = "Ctrl+P"},
    {.pai = "mnuFile", .opcoes = Separador},
    {.nome = "mnuOpcoesGeral", .pai = "mnuFile", .opcoes = Submenu, .texto = 111, .marca = 'O'},
    {.nome = "mnuMoeda", .pai = "mnuOpcoesGeral", .texto = 112, .marca = 'L'},
    {.nome = "mnuCarregarAuto", .pai = "mnuOpcoesGeral", .opcoes = Marcavel, .texto = 113, .marca = 'C'},
    {.nome = "mnuActualizarAuto", .pai = "mnuOpcoesGeral", .opcoes = Marcavel, .texto = 114, .marca = 'A'},
    {.nome = "mnuCorArtigos", .pai = "mnuOpcoesGeral", .opcoes = Marcavel, .texto = 115, .marca = 'C'},
    {.nome = "mnuTamanhoLetra", .pai = "mnuOpcoesGeral", .texto = 403},
    {.nome = "mnuConfigurar", .pai = "mnuOpcoesGeral", .texto = 319},
    {.pai = "mnuFile", .opcoes = Separador},
    {.nome = "fichrec", .pai = "mnuFile", .opcoes = Submenu, .texto = 117, .marca = 'c'},
    {.nome = "mnurecentfile(0)", .pai = "fichrec", .opcoes = Separador, .legenda = "-"},
    {.pai = "mnuFile", .opcoes = Separador},
    {.nome = "mnuFileExit", .pai = "mnuFile", .texto = 116, .marca = 'S'},

    {.nome = "mnuOrcamentos", .opcoes = Submenu, .texto = 118, .marca = 'O'},
    {.nome = "mnuResumo", .pai = "mnuOrcamentos", .texto = 119, .marca = 'R', .janela = "frmResumo",
        .documentos = ComOrcamento, .abertura = Abre(Instancia::Partilhada, MolduraCompleta | Navegador)},
    {.nome = "mnuArtigos", .pai = "mnuOrcamentos", .texto = 120, .marca = 'L', .janela = "frmArtigos",
        .documentos = ComOrcamento},
    {.nome = "mnuActividades", .pai = "mnuOrcamentos", .texto = 121, .marca = 'A', .janela = "frmActividades",
        .documentos = ComOrcamento, .abertura = Abre(Instancia::Recarregada, MolduraCompleta)},
    {.nome = "mnuRecursos", .pai = "mnuOrcamentos", .texto = 122, .marca = 'R', .janela = "frmRecursos",
        .documentos = ComOrcamento, .abertura = Abre(Instancia::Recarregada, MolduraCompleta)},
    {.nome = "mnuPrecosDirectos", .pai = "mnuOrcamentos", .texto = 123, .marca = 'P', .janela = "frmPrecosDirectos",
        .documentos = ComOrcamento, .abertura = Abre(Instancia::Recarregada, MolduraCompleta)},
    {.nome = "mnuGrupos", .pai = "mnuOrcamentos", .texto = 124, .marca = 'G', .janela = "frmGrupos",
        .documentos = ComOrcamento, .abertura = Abre(Instancia::Partilhada, MolduraBloqueio)},
    {.pai = "mnuOrcamentos", .opcoes = Separador},
    {.nome = "mnuPlaneamentoCapitulos", .pai = "mnuOrcamentos", .texto = 320, .janela = "frmPlanoCapitulos"},
    {.nome = "mnuControleConsultas", .pai = "mnuOrcamentos", .texto = 321, .janela = "frmControleConsultas",
        .documentos = ComOrcamento, .direitos = "Obras-acesso|Orcamentos-acesso", .semDireito = SemDireito::Oculto,
        .abertoPor = "Obras-acesso|Orcamentos-acesso", .abertura = Abre(Instancia::Partilhada, MolduraCompleta)},
    {.nome = "mnuMapasComparativos", .pai = "mnuOrcamentos", .texto = 4141, .janela = "frmMapasComparativos",
        .documentos = ComOrcamento, .semDireito = SemDireito::Oculto, .abertoPor = "Obras-acesso|Orcamentos-acesso",
        .abertura = Abre({.instancia = Instancia::Nova, .passos = MolduraCompleta, .antes = foraDasObras})},
    {.nome = "mnumapaversoes", .pai = "mnuOrcamentos", .texto = 4144, .janela = "frmMapaVersoes",
        .semDireito = SemDireito::Oculto, .abertoPor = "Obras-acesso|Orcamentos-acesso"},
    {.nome = "mnuquantidades", .pai = "mnuOrcamentos", .texto = 413, .marca = 'M', .janela = "frmQuantidades",
        .documentos = ComOrcamento, .abertura = Abre(Instancia::Partilhada, MolduraCompleta)},
    {.pai = "mnuOrcamentos", .opcoes = Separador},
    {.nome = "mnuvistaexpandida", .pai = "mnuOrcamentos", .opcoes = Marcavel, .texto = 4142,
        .documentos = ComOrcamento},
    {.nome = "mnuvistaexpandida2", .pai = "mnuOrcamentos", .opcoes = Marcavel, .texto = 4143,
        .documentos = ComOrcamento},
    {.nome = "mnuvista", .pai = "mnuOrcamentos", .opcoes = Submenu, .texto = 322},
    {.nome = "mnuOcultarMargens", .pai = "mnuvista", .opcoes = Marcavel, .texto = 4054},
    {.nome = "mnuVistaComposicao", .pai = "mnuvista", .opcoes = Marcavel, .texto = 4077},
    {.nome = "mnuVerMargens", .pai = "mnuvista", .opcoes = Marcavel, .texto = 4055},
    {.nome = "mnuVerPrecosDirectos", .pai = "mnuvista", .opcoes = Marcavel, .texto = 4056},
    {.pai = "mnuvista", .opcoes = Separador},
    {.nome = "mnuvistarevisor", .pai = "mnuvista", .opcoes = Marcavel, .texto = 13626, .direitos = "modorevisao",
        .semDireito = SemDireito::Oculto, .abertoPor = "modorevisao"},
    {.nome = "mnuPTMD", .pai = "mnuvista", .opcoes = Submenu, .texto = 320, .semDireito = SemDireito::Oculto,
        .abertoPor = "PTMD"},
    {.nome = "mnuplaneamento", .pai = "mnuPTMD", .texto = 13627, .direitos = "PTMD"},
    {.nome = "mnuPastaImagens", .pai = "mnuPTMD", .texto = 13628, .documentos = ComBaseDados, .direitos = "PTMD"},
    {.nome = "mnucurvaABC", .pai = "mnuOrcamentos", .texto = 323, .janela = "frmCurvaABC", .documentos = ComOrcamento},
    {.pai = "mnuOrcamentos", .opcoes = Separador},
    {.nome = "mnuPropriedadesRUD", .pai = "mnuOrcamentos", .texto = 125, .marca = 'P', .documentos = ComOrcamento},
    {.nome = "mnuopcoes(1)", .pai = "mnuOrcamentos", .opcoes = Submenu, .texto = 126, .marca = 'F'},
    {.nome = "mnuMargens", .pai = "mnuopcoes(1)", .texto = 128, .janela = "frmMargens", .documentos = ComOrcamento,
        .abertura = Abre(Instancia::Partilhada, Modal)},
    {.nome = "mnuMargensCapitulos", .pai = "mnuopcoes(1)", .texto = 324, .janela = "frmMargensCapitulos",
        .documentos = ComOrcamento, .abertura = Abre(Instancia::Partilhada, Modal)},
    {.pai = "mnuopcoes(1)", .opcoes = Separador},
    {.nome = "mnuImportar", .pai = "mnuopcoes(1)", .texto = 129, .marca = 'I', .documentos = ComOrcamento},
    {.nome = "mnuexportar", .pai = "mnuopcoes(1)", .texto = 130, .marca = 'E', .documentos = ComOrcamento},
    {.nome = "mnuExportarRecursos", .pai = "mnuopcoes(1)", .texto = 131, .marca = 'E', .documentos = ComOrcamento},
    {.nome = "mnuactualizarlista", .pai = "mnuopcoes(1)", .texto = 325},
    {.pai = "mnuopcoes(1)", .opcoes = Separador},
    {.nome = "mnuCriarFicheiroAutos", .pai = "mnuopcoes(1)", .texto = 13629},
    {.nome = "mnuAssinarPDF", .pai = "mnuopcoes(1)", .opcoes = Oculto, .texto = 13630,
        .semDireito = SemDireito::Oculto},
    {.pai = "mnuopcoes(1)", .opcoes = Separador},
    {.nome = "mnuCompactarOrcamento", .pai = "mnuopcoes(1)", .texto = 132, .marca = 'C'},
    {.nome = "mnuRepararOrcamento", .pai = "mnuopcoes(1)", .texto = 133, .marca = 'R'},

    {.nome = "mnuAutosMedicao", .opcoes = Submenu, .texto = 134, .marca = 'A'},
    {.nome = "mnuautos", .pai = "mnuAutosMedicao", .texto = 135, .marca = 'A'},
    {.nome = "mnupropriedadesfact", .pai = "mnuAutosMedicao", .texto = 136, .marca = 'P'},
    {.nome = "mnuopcoesfac", .pai = "mnuAutosMedicao", .opcoes = Submenu, .texto = 137, .marca = 'F'},
    {.nome = "mnuimportarautos", .pai = "mnuopcoesfac", .texto = 138, .marca = 'A'},
    {.nome = "mnuimportarautos2", .pai = "mnuopcoesfac", .texto = 139},

    {.nome = "mnugestaoobras", .opcoes = Submenu, .texto = 326},
    {.nome = "mnucontrolecustos", .pai = "mnugestaoobras", .texto = 327, .janela = "frmControleCustos",
        .documentos = ComOrcamento,
        .abertura = Abre({.passos = MolduraEventos | Navegador, .antes = nasObras})},
    {.nome = "mapascomparativos", .pai = "mnugestaoobras", .texto = 328, .janela = "frmMapasComparativos",
        .documentos = ComOrcamento, .abertura = Abre({.instancia = Instancia::Nova,
            .passos = CopiasReorcamentacao | MolduraCompleta | Navegador, .antes = nasObras})},
    {.nome = "menuauto", .pai = "mnugestaoobras", .texto = 134, .janela = "frmAutos2", .documentos = ComOrcamento},
    {.nome = "mnutrabalhosamais", .pai = "mnugestaoobras", .texto = 329, .janela = "frmTrabalhosAMais",
        .documentos = ComOrcamento,
        .abertura = Abre(Instancia::Partilhada, CopiasReorcamentacao | MolduraCompleta | Navegador)},
    {.nome = "mnuPlano", .pai = "mnugestaoobras", .opcoes = Submenu, .texto = 320},
    {.nome = "mnuPlanoGeral", .pai = "mnuPlano", .texto = 7150, .janela = "frmPlaneamentos"},
    {.nome = "planosemanal2", .pai = "mnuPlano", .texto = 330, .janela = "frmPlanoSemanalObra",
        .documentos = ComOrcamento,
        .abertura = Abre({.passos = MostraPainel | MolduraEventos | Navegador, .antes = nasObras})},
    {.pai = "mnugestaoobras", .opcoes = Separador},
    {.nome = "mnureorcamentacao", .pai = "mnugestaoobras", .opcoes = Submenu, .texto = 331},
    {.nome = "reorc(1)", .pai = "mnureorcamentacao", .texto = 120},

    {.nome = "mnuBasesDados", .opcoes = Submenu, .texto = 140, .marca = 'B'},
    {.nome = "mnuBDActividades", .pai = "mnuBasesDados", .texto = 141, .marca = 'A', .janela = "frmActividBD",
        .documentos = ComBaseDados, .abertura = Abre(Instancia::Partilhada, MolduraBloqueio | Navegador)},
    {.nome = "mnuBDRecursos", .pai = "mnuBasesDados", .texto = 142, .marca = 'R', .janela = "frmRecursosBD",
        .documentos = ComBaseDados, .abertura = Abre(Instancia::Partilhada, MolduraCompleta | Navegador)},
    {.nome = "mnuBDGrupos", .pai = "mnuBasesDados", .texto = 143, .marca = 'G', .janela = "frmGruposBD",
        .documentos = ComBaseDados, .abertura = Abre(Instancia::Partilhada, MolduraBloqueio | Navegador)},
    {.nome = "mnuopcoe(2)", .pai = "mnuBasesDados", .opcoes = Submenu, .texto = 144, .marca = 'F'},
    {.nome = "mnuSeguranca", .pai = "mnuopcoe(2)", .texto = 145, .marca = 'S', .janela = "frmSeguranca",
        .documentos = ComBaseDados, .abertura = Abre(Instancia::Partilhada, Modal)},
    {.nome = "mnuCompactarBaseDados", .pai = "mnuopcoe(2)", .texto = 146, .marca = 'C'},
    {.nome = "mnuRepararBaseDados", .pai = "mnuopcoe(2)", .texto = 147, .marca = 'R'},

    {.nome = "mnuEdit", .opcoes = Submenu, .texto = 148, .marca = 'E'},
    {.nome = "mnuUndo", .pai = "mnuEdit", .texto = 609, .atalho = "Ctrl+Z"},
    {.nome = "mnuredo", .pai = "mnuEdit", .texto = 611, .atalho = "Ctrl+Y"},
    {.pai = "mnuEdit", .opcoes = Separador},
    {.nome = "mnuProcurar", .pai = "mnuEdit", .texto = 149, .marca = 'L', .atalho = "F3"},
    {.nome = "mnuGoogle", .pai = "mnuEdit", .texto = 4062, .atalho = "F4"},
    {.pai = "mnuEdit", .opcoes = Separador},
    {.nome = "mnuEditCut", .pai = "mnuEdit", .texto = 150, .marca = 'o', .atalho = "Ctrl+X"},
    {.nome = "mnuEditCopy", .pai = "mnuEdit", .texto = 151, .marca = 'C', .atalho = "Ctrl+C"},
    {.nome = "mnuEditPaste", .pai = "mnuEdit", .texto = 152, .marca = 'l', .atalho = "Ctrl+V"},

    {.nome = "mnuControledeCustos", .opcoes = Submenu, .texto = 327, .semDireito = SemDireito::Oculto,
        .abertoPor = "Obras-acesso|Obras-editardados"},
    {.nome = "mnuControleEncomendas", .pai = "mnuControledeCustos", .texto = 7151, .janela = "frmControle",
        .direitos = OBRAS},
    {.nome = "mnuResultadosGlobal", .pai = "mnuControledeCustos", .texto = 7152, .janela = "frmControleMensalGlobal",
        .direitos = OBRAS},
    {.nome = "mnuResultadosPorObra", .pai = "mnuControledeCustos", .texto = 7153,
        .janela = "frmControleMensalGlobalPorObra", .direitos = OBRAS,
        .abertura = Abre({.passos = EscondePainel | MolduraBloqueio | Frente, .antes = modulosModoControloCustos,
            .prepara = NoModo<PreparaListaObras, MenuControloCustos::ControloCustos>})},
    {.pai = "mnuControledeCustos", .opcoes = Separador},
    {.nome = "mnuConfiguracoes", .pai = "mnuControledeCustos", .texto = 7154, .janela = "frmCCConfiguracoes",
        .direitos = OBRAS ",Empresa", .semDireito = SemDireito::Inactivo, .abertoPor = "Empresa",
        .abertura = Abre(Instancia::Nova)},

    {.nome = "direcaoobra", .texto = 7155, .semDireito = SemDireito::Oculto, .abertoPor = "Obras-acesso"},

    {.nome = "mnuf", .opcoes = Submenu, .texto = 7156, .semDireito = SemDireito::Oculto},
    {.nome = "mnudadosempresa", .pai = "mnuf", .texto = 7157, .janela = "frmfDadosEmpresa",
        .direitos = "?GestaoComercial", .abertura = Abre(Instancia::Partilhada)},
    {.nome = "mnuFObras", .pai = "mnuf", .texto = 7158, .janela = "frmFObras", .direitos = "?GestaoComercial",
        .abertura = Abre(Instancia::Partilhada)},
    {.nome = "mnuIVA", .pai = "mnuf", .texto = 7159, .janela = "frmFIVA", .direitos = "?GestaoComercial",
        .abertura = Abre(Instancia::Partilhada, Modal)},
    {.nome = "mnulancamentos", .pai = "mnuf", .texto = 7160, .janela = "frmFLancamentos",
        .direitos = "?GestaoComercial", .abertura = Abre(Instancia::Partilhada)},
    {.pai = "mnuf", .opcoes = Separador},
    {.nome = "mnuClientes", .pai = "mnuf", .texto = 7161, .direitos = "?GestaoComercial"},
    {.nome = "mnufaturasclientes", .pai = "mnuf", .texto = 7162, .janela = "frmFFaturasClientes",
        .direitos = "?GestaoComercial",
        .abertura = Abre({.passos = EscondePainel | MolduraBloqueio, .antes = modulosModoControloCustos})},
    {.pai = "mnuf", .opcoes = Separador},
    {.nome = "mnufornecedores", .pai = "mnuf", .texto = 7163, .janela = "frmFfornecedores",
        .direitos = "?GestaoComercial", .abertura = Abre(Instancia::Partilhada, MolduraBloqueio)},
    {.nome = "mnufornecimentos", .pai = "mnuf", .texto = 7164, .janela = "frmFFornecimentos",
        .direitos = "?GestaoComercial",
        .abertura = Abre(Instancia::Partilhada, EscondePainel | FechaJanelas | MolduraBloqueio)},
    {.nome = "mnupagamentos", .pai = "mnuf", .texto = 7165, .janela = "frmFPagamentos", .direitos = "?GestaoComercial",
        .abertura = Abre(Instancia::Partilhada, EscondePainel | FechaJanelas | MolduraBloqueio)},

    {.nome = "mnuEmpresa", .opcoes = Submenu, .texto = 7166, .semDireito = SemDireito::Oculto},
    {.nome = "mnuORCAM", .pai = "mnuEmpresa", .texto = 7167, .direitos = SGQ ",Orcamentos-acesso",
        .semDireito = SemDireito::Inactivo, .abertoPor = "Orcamentos-acesso"},
    {.nome = "mnuobras", .pai = "mnuEmpresa", .texto = 7168, .janela = "frmControle", .direitos = SGQ "," OBRAS,
        .semDireito = SemDireito::Inactivo, .abertoPor = "Obras-acesso|Obras-editardados"},
    {.nome = "mnucontroleproducao", .pai = "mnuEmpresa", .texto = 7169, .janela = "frmPlanosSemanalGlobal",
        .direitos = SGQ ",Obras-acesso", .semDireito = SemDireito::Inactivo, .abertoPor = "Obras-acesso",
        .abertura = Abre(Instancia::Nova, EscondePainel | MolduraEventos)},
    {.pai = "mnuEmpresa", .opcoes = Separador},
    {.nome = "mnuindic", .pai = "mnuEmpresa", .opcoes = Submenu, .texto = 7170, .semDireito = SemDireito::Inactivo,
        .abertoPor = "RecursosHumanos|Compras|Equipamentos|Marketing"},
    {.nome = "mnuPR01", .pai = "mnuindic", .texto = 7167, .janela = "frmControleOrcamMensal",
        .direitos = SGQ ",Orcamentos-acesso", .semDireito = SemDireito::Inactivo, .abertoPor = "Orcamentos-acesso",
        .abertura = Abre(Instancia::Partilhada, EscondePainel | MolduraBloqueio)},
    {.nome = "mnuPR02", .pai = "mnuindic", .texto = 7171, .janela = "frmControleMensalGlobal",
        .direitos = SGQ "," OBRAS, .semDireito = SemDireito::Inactivo, .abertoPor = "Obras-acesso|Obras-editardados"},
    {.nome = "mnuPR022", .pai = "mnuindic", .texto = 7172, .janela = "frmControleMensalGlobalPorObra",
        .direitos = SGQ "," OBRAS, .semDireito = SemDireito::Inactivo, .abertoPor = "Obras-acesso|Obras-editardados",
        .abertura = Abre({.passos = EscondePainel | MolduraEventos,
            .prepara = NoModo<PreparaListaObras, MenuControloCustos::SistemaQualidade>})},
    {.nome = "mnuPS01", .pai = "mnuindic", .texto = 7173, .janela = "frmControleRH", .direitos = SGQ ",RecursosHumanos",
        .semDireito = SemDireito::Inactivo, .abertoPor = "RecursosHumanos",
        .abertura = Abre(Instancia::Partilhada, EscondePainel | LePastas)},
    {.nome = "mnuPS02", .pai = "mnuindic", .texto = 7174, .janela = "frmControleFornecClassif",
        .direitos = SGQ ",Compras", .semDireito = SemDireito::Inactivo, .abertoPor = "Compras",
        .abertura = Abre(Instancia::Partilhada, EscondePainel | LePastas)},
    {.nome = "mnuPS03", .pai = "mnuindic", .texto = 7175, .janela = "frmControleOutros",
        .direitos = SGQ ",Equipamentos", .semDireito = SemDireito::Inactivo, .abertoPor = "Equipamentos",
        .abertura = Abre(Instancia::Partilhada, EscondePainel | LePastas)},
    {.nome = "mnuMarketing", .pai = "mnuindic", .texto = 7176, .janela = "frmControleMarketing",
        .direitos = SGQ ",Marketing", .semDireito = SemDireito::Inactivo, .abertoPor = "Marketing",
        .abertura = Abre(Instancia::Partilhada, EscondePainel | LePastas)},
    {.pai = "mnuindic", .opcoes = Separador},
    {.nome = "mnuokr", .pai = "mnuindic", .opcoes = Submenu, .texto = 7177},
    {.nome = "mnuimprimirokr", .pai = "mnuokr", .texto = 7178, .direitos = SGQ},
    {.nome = "mnumetasOKR", .pai = "mnuokr", .opcoes = SemAccao, .texto = 7179, .semDireito = SemDireito::Inactivo,
        .abertoPor = "Empresa"},
    {.nome = "mnuobjetivosmetas", .pai = "mnuEmpresa", .texto = 7180, .janela = "frmControleMetas",
        .direitos = SGQ ",Empresa", .semDireito = SemDireito::Inactivo, .abertoPor = "Empresa",
        .abertura = Abre({.instancia = Instancia::Nova, .passos = EscondePainel | LePastas | MolduraBloqueio | Modal,
            .prepara = NoModo<PreparaMetas, AberturaMetas::PelaEmpresa>})},
    {.nome = "mnuBSC", .pai = "mnuEmpresa", .texto = 7181, .janela = "frmControleEmpresa", .direitos = SGQ ",Empresa",
        .semDireito = SemDireito::Inactivo, .abertoPor = "Empresa",
        .abertura = Abre(Instancia::Partilhada, EscondePainel | MolduraBloqueio)},
    {.pai = "mnuEmpresa", .opcoes = Separador},
    {.nome = "mnuFornecedoresSGQ", .pai = "mnuEmpresa", .opcoes = Submenu, .texto = 7163},
    {.nome = "mnuespecialidades", .pai = "mnuFornecedoresSGQ", .texto = 7182, .janela = "frmControleListaFornecEspec",
        .direitos = SGQ, .abertura = Abre({.passos = MolduraEventos,
            .prepara = NoModo<PreparaEspecialidades, EnvioEspecialidades::SemEnvio>})},
    {.nome = "mnuListaFornecedores", .pai = "mnuFornecedoresSGQ", .texto = 7183, .janela = "frmControleListaFornec",
        .direitos = SGQ, .abertura = Abre(Instancia::Partilhada, EscondePainel | MolduraEventos)},
    {.nome = "mnupotenciais", .pai = "mnuFornecedoresSGQ", .texto = 7184, .janela = "frmControleListaFornecPot",
        .direitos = SGQ, .abertura = Abre(Instancia::Partilhada, EscondePainel | MolduraEventos)},
    {.nome = "mnuReclamacoes", .pai = "mnuEmpresa", .texto = 7185, .janela = "frmControleR1",
        .direitos = SGQ ",Reclamacoes", .semDireito = SemDireito::Inactivo, .abertoPor = "Reclamacoes",
        .abertura = Abre(Instancia::Partilhada)},
    {.pai = "mnuEmpresa", .opcoes = Separador},
    {.nome = "mnutarefas", .pai = "mnuEmpresa", .texto = 7186, .direitos = SGQ ",Tarefas",
        .semDireito = SemDireito::Inactivo, .abertoPor = "Tarefas"},
    {.nome = "mnutarefasob", .pai = "mnuEmpresa", .texto = 7187, .janela = "frmControleComprasAcoes", .direitos = SGQ,
        .abertura = Abre({.instancia = Instancia::Nova,
            .prepara = NoModo<PreparaTarefasObras, ObrasTarefas::Todas>})},
    {.nome = "mnutarefasobras", .pai = "mnuEmpresa", .texto = 7188, .janela = "frmSGQTarefas5",
        .direitos = SGQ ",Empresa"},
    {.nome = "mnuAcoes", .pai = "mnuEmpresa", .texto = 7189, .janela = "frmAcoes", .direitos = SGQ ",Acoes",
        .semDireito = SemDireito::Inactivo, .abertoPor = "Acoes",
        .abertura = Abre({.instancia = Instancia::Recarregada,
            .prepara = NoModo<PreparaAccoes, TipoAccoes::Correctivas>})},
    {.nome = "mnuAcoesMelhoriaSistema", .pai = "mnuEmpresa", .texto = 7190, .janela = "frmAcoes",
        .direitos = SGQ ",Acoes", .semDireito = SemDireito::Inactivo, .abertoPor = "Acoes",
        .abertura = Abre({.instancia = Instancia::Recarregada,
            .prepara = NoModo<PreparaAccoes, TipoAccoes::Melhoria>})},
    {.nome = "mnuAcoesMelhoria", .pai = "mnuEmpresa", .texto = 7191, .janela = "frmAcoesMelhoria", .direitos = SGQ,
        .abertura = Abre(Instancia::Partilhada, FechaJanelas)},
    {.pai = "mnuEmpresa", .opcoes = Separador},
    {.nome = "mnuRH", .pai = "mnuEmpresa", .opcoes = Submenu, .texto = 7192, .semDireito = SemDireito::Inactivo,
        .abertoPor = "Empresa"},
    {.nome = "mnuAc", .pai = "mnuRH", .texto = 7193, .janela = "frmAC", .direitos = SGQ ",Empresa,RecursosHumanos",
        .semDireito = SemDireito::Inactivo, .abertoPor = "RecursosHumanos",
        .abertura = Abre(Instancia::Nova, EscondePainel)},
    {.nome = "mnuregistomoeq", .pai = "mnuRH", .texto = 7194, .janela = "frmACRegistos",
        .direitos = SGQ ",Empresa,RecursosHumanos", .semDireito = SemDireito::Inactivo, .abertoPor = "RecursosHumanos",
        .abertura = Abre(Instancia::Nova, EscondePainel)},
    {.nome = "mnugarantias", .pai = "mnuEmpresa", .opcoes = Submenu, .texto = 7195, .semDireito = SemDireito::Inactivo,
        .abertoPor = "Reclamacoes"},
    {.nome = "mnulistagemobras", .pai = "mnugarantias", .texto = 7196, .janela = "frmGarantiasObras",
        .direitos = SGQ ",Reclamacoes", .abertura = Abre(Instancia::Nova, EscondePainel | MolduraCompleta)},
    {.nome = "mnulistagemgarantias", .pai = "mnugarantias", .texto = 7197, .janela = "frmGarantiasLista",
        .direitos = SGQ ",Reclamacoes", .abertura = Abre(Instancia::Nova, EscondePainel | MolduraCompleta)},
    {.nome = "mnulistagementidades", .pai = "mnugarantias", .texto = 7198, .janela = "frmGarantiasEntidades",
        .direitos = SGQ ",Reclamacoes", .abertura = Abre(Instancia::Nova, EscondePainel | MolduraCompleta)},
    {.nome = "mnuferramentas", .pai = "mnuEmpresa", .opcoes = Submenu, .texto = 126, .semDireito = SemDireito::Inactivo,
        .abertoPor = "Empresa"},
    {.nome = "custosmaoobra", .pai = "mnuferramentas", .texto = 7199, .janela = "frmCustosMaoObra",
        .direitos = SGQ ",Empresa", .abertura = Abre(Instancia::Nova, Modal)},
    {.nome = "listarficheiros", .pai = "mnuferramentas", .texto = 7200, .janela = "frmListarFicheiros",
        .direitos = SGQ ",Empresa", .abertura = Abre(Instancia::Nova, Modal)},
    {.nome = "mnulistarpastas", .pai = "mnuferramentas", .opcoes = Oculto | SemAccao, .texto = 7201},
    {.nome = "mnucorrclientes", .pai = "mnuferramentas", .texto = 7202, .janela = "frmControleLancamentosClientes",
        .direitos = SGQ ",Empresa", .abertura = Abre(Instancia::Partilhada)},
    {.nome = "mnucanvas", .pai = "mnuferramentas", .texto = 7203, .janela = "frmCanvas", .direitos = SGQ ",Empresa",
        .abertura = Abre(Instancia::Partilhada)},
    {.nome = "mnuscrum", .pai = "mnuferramentas", .texto = 7213, .janela = "frmPlaneamento", .documentos = ComOrcamento,
        .direitos = SGQ ",Empresa", .abertura = Abre(Instancia::Partilhada)},
    {.nome = "mnucopiartabelas", .pai = "mnuferramentas", .texto = 7204},

    {.nome = "s1", .opcoes = Separador | Oculto, .legenda = "", .semDireito = SemDireito::Oculto},

    {.nome = "CT", .opcoes = Submenu, .legenda = "C/T/S", .semDireito = SemDireito::Oculto},
    {.nome = "mnuCarvelo", .pai = "CT", .opcoes = Marcavel, .legenda = "Carvelo", .semDireito = SemDireito::Inactivo},
    {.nome = "mnuTornevia", .pai = "CT", .opcoes = Marcavel, .legenda = "Tornevia", .semDireito = SemDireito::Inactivo},
    {.nome = "mnuSolvarin", .pai = "CT", .opcoes = Marcavel, .legenda = "Solvarin", .semDireito = SemDireito::Inactivo},
    {.nome = "mnuDuravio", .pai = "CT", .opcoes = Marcavel, .legenda = "Duravio", .semDireito = SemDireito::Inactivo},

    {.nome = "custos", .opcoes = Oculto, .texto = 235, .janela = "frmControle", .direitos = OBRAS,
        .abertura = Abre(Instancia::Partilhada, Frente)},

    {.nome = "mnuWindow", .opcoes = Submenu, .texto = 153, .marca = 'J'},

    {.nome = "mnuHelp", .opcoes = Submenu, .texto = 154, .marca = 'A'},
    {.nome = "mnuHelpContents", .pai = "mnuHelp", .texto = 155, .marca = 'C', .atalho = "F1"},
    {.nome = "mnuAtalhos", .pai = "mnuHelp", .texto = 4096},
    {.nome = "mnumostratutorial", .pai = "mnuHelp", .opcoes = Marcavel, .texto = 4159, .janela = "Tutorial"},
    {.nome = "mnuActualizar", .pai = "mnuHelp", .texto = 4067, .janela = "frmActualizarVersao",
        .abertura = Abre(Instancia::Partilhada, Modal)},
    {.pai = "mnuHelp", .opcoes = Separador},
    {.nome = "mnuHelpsite", .pai = "mnuHelp", .texto = 156},
    {.nome = "mnuHelpMail", .pai = "mnuHelp", .texto = 157},
    {.pai = "mnuHelp", .opcoes = Separador},
    {.nome = "mnuHelpAbout", .pai = "mnuHelp", .texto = 158, .marca = 'A'},
};

// Rows are filled by position, not by field name, so every column must stay in the order of the
// heading. Key, tooltip, suffix and command are all strings, and swapping two of them still
// compiles. Row order is also part of the interface, since entries are addressed by position from
// 1 with separators and hidden rows counted: Print is 5 because the separator after Close takes 4.
// A row inserted higher up moves every later position. A null command means the entry runs no menu
// item and needs a command of its own; a text of 0 means no text-table entry.
constexpr BotaoBarra botoesPrincipais[] = {
    // key                   options            built tooltip                                             text  suffix          command
    {"New",                  Nenhuma,           "Novo Orçamento",                                          102,  nullptr,        "mnuFilenew"},
    {"Open",                 Nenhuma,           "Abrir Orçamento",                                         103,  nullptr,        "mnuFileOpen"},
    {"Close",                Nenhuma,           "Fechar Orçamento",                                        105,  nullptr,        "mnuFileClose"},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"Print",                Nenhuma,           "Imprimir",                                                110,  nullptr,        "mnuImprimir"},
    {"Cut",                  Nenhuma,           "Pré-visualizar",                                          610,  nullptr,        "mnuEditCut"},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"Copy",                 Nenhuma,           "Copiar (Ctrl+C)",                                         151,  nullptr,        "mnuEditCopy"},
    {"Paste",                Nenhuma,           "Colar (Ctrl+V)",                                          152,  nullptr,        "mnuEditPaste"},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"Undo",                 Nenhuma,           "Anular (Ctrl+Z)",                                         609,  " (ctrl + Z)",  "mnuUndo"},
    {"Redo",                 Nenhuma,           "Refazer (Ctrl+Y)",                                        611,  " (ctrl + Y)",  "mnuredo"},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"Procurar",             Nenhuma,           "Procurar (F3)",                                           149,  nullptr,        "mnuProcurar"},
    {"Google",               Nenhuma,           "Procurar no Google (F4)",                                 0,    "google",       "mnuGoogle"},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"Actualizar",           Nenhuma,           "actualizar",                                              4052, nullptr,        nullptr},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"Explodir",             Nenhuma,           "Editar preço composto (duplo click)",                     4078, nullptr,        nullptr},
    {"Ortografia",           Nenhuma,           "Verificação Ortográfica",                                 4053, nullptr,        nullptr},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"DiminuiNivel",         Nenhuma,           "Diminui Nível de Capítulo (Ctrl+E)",                      4079, nullptr,        nullptr},
    {"AumentaNivel",         Nenhuma,           "Aumenta Nível de Capítulo (Ctrl+R)",                      4080, nullptr,        nullptr},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"OcultarMargens",       Nenhuma,           "Vista Normal",                                            4054, nullptr,        "mnuOcultarMargens"},
    {"VerComposicao",        Nenhuma,           "Vista Composição de Preços",                              4077, nullptr,        "mnuVistaComposicao"},
    {"VerMargens",           Nenhuma,           "Vista de Margens",                                        4055, nullptr,        "mnuVerMargens"},
    {"VerPrecosDirectos",    Nenhuma,           "Vista de Preços Directos",                                4056, nullptr,        "mnuVerPrecosDirectos"},
    {"VerPlaneamento",       Nenhuma,           "Vista de Planeamento",                                    13627, nullptr,        "mnuplaneamento"},
    {nullptr,                Separador | Oculto, nullptr,                                                  0,    nullptr,        nullptr},
    {"VistaExpandida2",      DoisEstados | Oculto, "Vista Expandida Vertical",                             4143, nullptr,        nullptr},
    {"VistaExpandida",       DoisEstados | Oculto, "Vista Expandida Horizontal",                           4142, nullptr,        nullptr},
    {"ArtigosEncolhidos",    DoisEstados | Oculto, "Mostra todo o texto dos artigos",                      13633, nullptr,        nullptr},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"Precoemfalta",         Nenhuma,           "Ver Preço em Falta (Shift-procura apenas na Quant)",      4083, nullptr,        nullptr},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"BloquearOrcamento",    DoisEstados,       "",                                                        0,    nullptr,        nullptr},
    {"AbrePasta",            Nenhuma,           "Abre Pasta Corrente",                                     4081, nullptr,        nullptr},
    {"Favoritos",            Nenhuma,           "Favoritos",                                               612,  nullptr,        nullptr},
    {nullptr,                Separador,         nullptr,                                                   0,    nullptr,        nullptr},
    {"Cores",                Nenhuma,           "Altera Cores de Fundo",                                   4082, nullptr,        nullptr},
    {"Brevantix",            Nenhuma,           "Abre nova instância do Brevantix",                        5671, nullptr,        nullptr},
};
// clang-format on

#undef SGQ
#undef OBRAS

} // namespace

// Gives the menu rows in the order the menus are built. Every row that names a parent comes after
// that parent's row, at each depth: mnuEmpresa, then mnuindic, then mnuokr, then mnuimprimirokr.
// One forward pass can thus create each item inside a menu that already exists, and a new row must
// keep to this. A row without a parent belongs to the bar itself. Most separators have a null
// name, so callers must test it before using it, though mnurecentfile(0) and s1 are separators
// with names. The caption number identifies no row: 320 is shared by mnuPlaneamentoCapitulos,
// mnuPTMD and mnuPlano.
std::span<const ItemMenu> ItensMenu()
{
    // The span takes its length from the array's type, so adding or removing a row needs no count
    // to be kept up to date. It points straight at the constant array, which lives as long as the
    // program; callers may keep the span, or the address of a row, without owning or freeing
    // anything. The rows are read-only: what changes while the program runs, such as enabled or
    // checked, has to be stored elsewhere, as MenuPrincipal does in its own Item records.
    return menusPrincipais;
}

// Finds a row by its whole name, ignoring case, with a linear walk from the top. Ignoring case
// matters because the table mixes spellings: a call with mnuRedo or MNUREDO finds the row written
// mnuredo. A partial name does not count, so mnuFile finds the File menu and not mnuFilenew. The
// first match wins, which means names must be unique without regard to case; a second row
// differing only in capitals could be listed by ItensMenu but never reached here. The walk costs
// one comparison for each named row passed, so a caller that looks up names often should keep the
// result.
const ItemMenu *Item(const QString &nome)
{
    // The loop variable is a reference because its address is returned; with a copy, the pointer
    // would dangle as soon as the function ended. The test of item.nome has to come before the
    // comparison, as plain separators have no name. A Latin-1 view made from a null pointer is an
    // empty string, so without the test a call with an empty nome would compare equal to the first
    // unnamed separator under mnuFile and return it as if it had been found. With the test, an
    // empty nome matches nothing.
    for (const ItemMenu &item : menusPrincipais)
        if (item.nome && nome.compare(QLatin1String(item.nome), Qt::CaseInsensitive) == 0)
            return &item;
    // Reached when the walk ends without a match: a misspelt name, an empty one, or an item that
    // was created at run time and has no row. This is an ordinary answer and not an error, with no
    // log or assertion, so a caller must test the pointer before reading a field, as JanelaDe
    // does. A toolbar key is not a menu name either: asking for Undo ends here, while asking for
    // mnuUndo, the command that entry runs, finds a row.
    return nullptr;
}

// Gives the form that a menu item opens, using Item for the search and so sharing its rules on
// case and whole names: mnupr01 gives frmControleOrcamMensal. The mapping goes one way only, as
// several items can open one form: mnuControleEncomendas, mnuobras and custos all give
// frmControle. A caller therefore cannot work back from a form to a single item, and two items
// with the same form may still differ in rights and in how they open it. Those details are in the
// row, which Item returns.
QString JanelaDe(const QString &nome)
{
    // The row is looked up once and kept, since each call to Item walks the table again from the
    // top. The pointer is null for an unknown name, so nothing may be read from it until the next
    // line has tested it. It refers to a constant row that outlives this call, and there is
    // nothing to release.
    const ItemMenu *item = Item(nome);
    // Two different cases end in the same empty result: a name with no row, and a row that opens
    // no form, such as mnuFileClose or the submenu mnuEdit. The pointer is tested first so that
    // janela is read only from a row that exists. A caller that must tell the two cases apart has
    // to ask Item instead. The form names are plain ASCII, which Latin-1 decodes unchanged; a name
    // with letters outside Latin-1 would need another conversion. The returned string is the
    // caller's own copy, not a view into the table.
    return item && item->janela ? QString::fromLatin1(item->janela) : QString();
}

// Gives the toolbar rows from left to right. The span counts from 0 while toolbar positions count
// from 1, so position 8 is row 7, the Copy entry, with the two separators before it counted.
// Separators have a null key, tooltip and command, so each must be tested before it is turned into
// a string. The built tooltips contain accented letters, unlike the form names in the menu table,
// so they cannot be treated as ASCII. Where a command is given it is the name of a menu row, and
// renaming that row means changing it here as well.
std::span<const BotaoBarra> BotoesBarra()
{
    // As with the menu rows, this is a view of a constant array with its length taken from the
    // type, valid for the whole run and owned by nobody. Rows marked Oculto are included, because
    // leaving them out would shift the position of every entry after them: the hidden separator
    // and the three hidden two-state entries before Precoemfalta still take up positions 30 to 33,
    // and Precoemfalta is 35. A caller that skips rows while counting would address the wrong
    // entry.
    return botoesPrincipais;
}

} // namespace ModeloMenus
