#include "app/main/ModeloMenus.h"

#include "common/ChildWindow.h"
#include "common/Globais.h"

namespace ModeloMenus {

namespace {

using enum Opcao;
using AberturaJanelas::Instancia;

// The quality-system menu's commands need access to one firm of the group.
#define SGQ "?AcessoCarvelo|?AcessoTornevia|?AcessoSolvarin|?AcessoDuravio"
// The works register and the windows of the works' results.
#define OBRAS "Obras-acesso|Obras-editardados"

void modulosModoControloCustos()
{
    ModoControloCustos = true;
}

// A row whose command is guarded, opened by a right or opened by the main window itself goes on
// to a second line: the documents and rights its guard needs, its state without its right, the
// right that opens it, and how the main window opens its window.
// clang-format off
constexpr ItemMenu menusPrincipais[] = {
    // name                      parent                  options               text  caption                                               shortcut   window
    //     documents, guard rights, without its right, opened by, opening
    {"mnuFile",                  nullptr,                Submenu,              101,  "&Ficheiros",                                         nullptr,   nullptr},
    {"mnuFilenew",               "mnuFile",              Nenhuma,              102,  "&Novo Orçamento",                                    nullptr,   nullptr},
    {"mnuFileOpen",              "mnuFile",              Nenhuma,              103,  "&Abrir Orçamento",                                   nullptr,   nullptr},
    {"mnuFileSaveAs",            "mnuFile",              Nenhuma,              104,  "&Gravar Orçamento Como",                             nullptr,   nullptr},
    {"mnuFileClose",             "mnuFile",              Nenhuma,              105,  "&Fechar Orçamento",                                  nullptr,   nullptr},
    {"mnuBloquearOrcamento",     "mnuFile",              Marcavel,             13625, "Bloquear Orçamento",                                 nullptr,   nullptr},
    {"mnuFileImportarBc3",       "mnuFile",              Nenhuma,              13440, "Importar Orçamento FIEBDC-3 (BC3)",                  nullptr,   nullptr},
    {"mnuFileExportarBc3",       "mnuFile",              Nenhuma,              13441, "Exportar Orçamento FIEBDC-3 (BC3)",                  nullptr,   nullptr,
        ComOrcamento},
    {nullptr,                    "mnuFile",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"MNUBD",                    "mnuFile",              Submenu,              106,  "Operações sobre Bases de Dados",                     nullptr,   nullptr},
    {"mnuFilenewBD",             "MNUBD",                Nenhuma,              107,  "Criar Nova Base de Dados",                           nullptr,   nullptr},
    {"mnuFileOpenBD",            "MNUBD",                Nenhuma,              108,  "Abrir Base de Dados Existente",                      nullptr,   nullptr},
    {"mnuFileSaveAsBD",          "MNUBD",                Nenhuma,              109,  "Gravar Base de Dados Como",                          nullptr,   nullptr},
    {"mnuFileImportarBc3BD",     "MNUBD",                Nenhuma,              13442, "Importar FIEBDC-3 (BC3) para a Base de Dados Aberta", nullptr,  nullptr,
        ComBaseDados},
    {nullptr,                    "mnuFile",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuImprimir",              "mnuFile",              Nenhuma,              110,  "&Imprimir",                                          "Ctrl+P",  nullptr},
    {nullptr,                    "mnuFile",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuOpcoesGeral",           "mnuFile",              Submenu,              111,  "&Opções",                                            nullptr,   nullptr},
    {"mnuMoeda",                 "mnuOpcoesGeral",       Nenhuma,              112,  "&Liguagem e Moeda",                                  nullptr,   nullptr},
    {"mnuCarregarAuto",          "mnuOpcoesGeral",       Marcavel,             113,  "&Carregar último orçamento automáticamente",         nullptr,   nullptr},
    {"mnuActualizarAuto",        "mnuOpcoesGeral",       Marcavel,             114,  "&Atualizar automáticamente (nesta sessão)",          nullptr,   nullptr},
    {"mnuCorArtigos",            "mnuOpcoesGeral",       Marcavel,             115,  "&Cor em art. com preços diretos",                    nullptr,   nullptr},
    {"mnuTamanhoLetra",          "mnuOpcoesGeral",       Nenhuma,              403,  "Tipo de letra:",                                     nullptr,   nullptr},
    {"mnuConfigurar",            "mnuOpcoesGeral",       Nenhuma,              319,  "Configurações Avançadas",                            nullptr,   nullptr},
    {nullptr,                    "mnuFile",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"fichrec",                  "mnuFile",              Submenu,              117,  "Re&centes...",                                       nullptr,   nullptr},
    {"mnurecentfile(0)",         "fichrec",              Separador,            0,    "-",                                                  nullptr,   nullptr},
    {nullptr,                    "mnuFile",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuFileExit",              "mnuFile",              Nenhuma,              116,  "&Sair",                                              nullptr,   nullptr},

    {"mnuOrcamentos",            nullptr,                Submenu,              118,  "&Orçamento",                                         nullptr,   nullptr},
    {"mnuResumo",                "mnuOrcamentos",        Nenhuma,              119,  "&Resumo do Orçamento",                               nullptr,   "frmResumo",
        ComOrcamento},
    {"mnuArtigos",               "mnuOrcamentos",        Nenhuma,              120,  "&Lista de Preços Unitários",                         nullptr,   "frmArtigos",
        ComOrcamento},
    {"mnuActividades",           "mnuOrcamentos",        Nenhuma,              121,  "&Atividades (P. Compostos)",                         nullptr,   "frmActividades",
        ComOrcamento},
    {"mnuRecursos",              "mnuOrcamentos",        Nenhuma,              122,  "&Recursos",                                          nullptr,   "frmRecursos",
        ComOrcamento},
    {"mnuPrecosDirectos",        "mnuOrcamentos",        Nenhuma,              123,  "&Preços Diretos",                                    nullptr,   "frmPrecosDirectos",
        ComOrcamento},
    {"mnuGrupos",                "mnuOrcamentos",        Nenhuma,              124,  "&Grupos",                                            nullptr,   "frmGrupos",
        ComOrcamento},
    {nullptr,                    "mnuOrcamentos",        Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuPlaneamentoCapitulos",  "mnuOrcamentos",        Nenhuma,              320,  "Planeamento",                                        nullptr,   "frmPlanoCapitulos"},
    {"mnuControleConsultas",     "mnuOrcamentos",        Nenhuma,              321,  "Consultas",                                          nullptr,   "frmControleConsultas",
        ComOrcamento, "Obras-acesso|Orcamentos-acesso", SemDireito::Oculto, "Obras-acesso|Orcamentos-acesso", Abre(Instancia::Partilhada, MolduraCompleta)},
    {"mnuMapasComparativos",     "mnuOrcamentos",        Nenhuma,              4141, "Mapas Comparativos",                                 nullptr,   "frmMapasComparativos",
        ComOrcamento, nullptr, SemDireito::Oculto, "Obras-acesso|Orcamentos-acesso"},
    {"mnumapaversoes",           "mnuOrcamentos",        Nenhuma,              4144, "Mapa de Versões",                                    nullptr,   "frmMapaVersoes",
        SemDocumento, nullptr, SemDireito::Oculto, "Obras-acesso|Orcamentos-acesso"},
    {"mnuquantidades",           "mnuOrcamentos",        Nenhuma,              413,  "&Mapa de Quantidades",                               nullptr,   "frmQuantidades",
        ComOrcamento},
    {nullptr,                    "mnuOrcamentos",        Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuvistaexpandida",        "mnuOrcamentos",        Marcavel,             4142, "Vista Expandida Horizontal",                         nullptr,   nullptr,
        ComOrcamento},
    {"mnuvistaexpandida2",       "mnuOrcamentos",        Marcavel,             4143, "Vista Expandida Vertical",                           nullptr,   nullptr,
        ComOrcamento},
    {"mnuvista",                 "mnuOrcamentos",        Submenu,              322,  "Vista",                                              nullptr,   nullptr},
    {"mnuOcultarMargens",        "mnuvista",             Marcavel,             4054, "Vista Normal",                                       nullptr,   nullptr},
    {"mnuVistaComposicao",       "mnuvista",             Marcavel,             4077, "Vista Composição de Preços",                         nullptr,   nullptr},
    {"mnuVerMargens",            "mnuvista",             Marcavel,             4055, "Vista de Margens",                                   nullptr,   nullptr},
    {"mnuVerPrecosDirectos",     "mnuvista",             Marcavel,             4056, "Vista de Preços Diretos",                            nullptr,   nullptr},
    {nullptr,                    "mnuvista",             Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuvistarevisor",          "mnuvista",             Marcavel,             13626, "Vista de Revisão",                                   nullptr,   nullptr,
        SemDocumento, "modorevisao", SemDireito::Oculto, "modorevisao"},
    {"mnuPTMD",                  "mnuvista",             Submenu,              320,  "Planeamento",                                        nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Oculto, "PTMD"},
    {"mnuplaneamento",           "mnuPTMD",              Nenhuma,              13627, "Vista de Planeamento",                               nullptr,   nullptr,
        SemDocumento, "PTMD"},
    {"mnuPastaImagens",          "mnuPTMD",              Nenhuma,              13628, "Abrir Pasta de Imagens",                             nullptr,   nullptr,
        ComBaseDados, "PTMD"},
    {"mnucurvaABC",              "mnuOrcamentos",        Nenhuma,              323,  "Curva ABC",                                          nullptr,   "frmCurvaABC",
        ComOrcamento},
    {nullptr,                    "mnuOrcamentos",        Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuPropriedadesRUD",       "mnuOrcamentos",        Nenhuma,              125,  "&Propriedades",                                      nullptr,   nullptr,
        ComOrcamento},
    {"mnuopcoes(1)",             "mnuOrcamentos",        Submenu,              126,  "&Ferramentas",                                       nullptr,   nullptr},
    {"mnuMargens",               "mnuopcoes(1)",         Nenhuma,              128,  "Margens diferenciais",                               nullptr,   nullptr,
        ComOrcamento},
    {"mnuMargensCapitulos",      "mnuopcoes(1)",         Nenhuma,              324,  "Margens por Capítulos",                              nullptr,   nullptr,
        ComOrcamento},
    {nullptr,                    "mnuopcoes(1)",         Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuImportar",              "mnuopcoes(1)",         Nenhuma,              129,  "&Importar Lista de Preços do Excel",                 nullptr,   nullptr,
        ComOrcamento},
    {"mnuexportar",              "mnuopcoes(1)",         Nenhuma,              130,  "&Exportar Lista de Preços para Excel",               nullptr,   nullptr,
        ComOrcamento},
    {"mnuExportarRecursos",      "mnuopcoes(1)",         Nenhuma,              131,  "&Exportar Recursos e P. Directos para Excel",        nullptr,   nullptr,
        ComOrcamento},
    {"mnuactualizarlista",       "mnuopcoes(1)",         Nenhuma,              325,  "Atualizar Lista a partir de Excel",                  nullptr,   nullptr},
    {nullptr,                    "mnuopcoes(1)",         Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuCriarFicheiroAutos",    "mnuopcoes(1)",         Nenhuma,              13629, "Criar ficheiro de Autos",                            nullptr,   nullptr},
    {"mnuAssinarPDF",            "mnuopcoes(1)",         Oculto,               13630, "Assinar e Proteger PDF",                             nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Oculto},
    {nullptr,                    "mnuopcoes(1)",         Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuCompactarOrcamento",    "mnuopcoes(1)",         Nenhuma,              132,  "&Compactar Orçamento",                               nullptr,   nullptr},
    {"mnuRepararOrcamento",      "mnuopcoes(1)",         Nenhuma,              133,  "&Reparar Orçamento",                                 nullptr,   nullptr},

    {"mnuAutosMedicao",          nullptr,                Submenu,              134,  "&Autos de Medição",                                  nullptr,   nullptr},
    {"mnuautos",                 "mnuAutosMedicao",      Nenhuma,              135,  "&Autos de Medição",                                  nullptr,   nullptr},
    {"mnupropriedadesfact",      "mnuAutosMedicao",      Nenhuma,              136,  "&Propriedades",                                      nullptr,   nullptr},
    {"mnuopcoesfac",             "mnuAutosMedicao",      Submenu,              137,  "&Ferramentas",                                       nullptr,   nullptr},
    {"mnuimportarautos",         "mnuopcoesfac",         Nenhuma,              138,  "&Adicionar dados do orçamento",                      nullptr,   nullptr},
    {"mnuimportarautos2",        "mnuopcoesfac",         Nenhuma,              139,  "Adicionar dados de outro orçamento",                 nullptr,   nullptr},

    {"mnugestaoobras",           nullptr,                Submenu,              326,  "Gestão de Obra",                                     nullptr,   nullptr},
    {"mnucontrolecustos",        "mnugestaoobras",       Nenhuma,              327,  "Controle de Custos",                                 nullptr,   "frmControleCustos",
        ComOrcamento},
    {"mapascomparativos",        "mnugestaoobras",       Nenhuma,              328,  "Controle de Compras",                                nullptr,   "frmMapasComparativos",
        ComOrcamento},
    {"menuauto",                 "mnugestaoobras",       Nenhuma,              134,  "Autos de Medição",                                   nullptr,   "frmAutos2",
        ComOrcamento},
    {"mnutrabalhosamais",        "mnugestaoobras",       Nenhuma,              329,  "Trabalhos a Mais",                                   nullptr,   "frmTrabalhosAMais",
        ComOrcamento},
    {"mnuPlano",                 "mnugestaoobras",       Submenu,              320,  "Planeamento",                                        nullptr,   nullptr},
    {"mnuPlanoGeral",            "mnuPlano",             Nenhuma,              7150, "Planeamento Geral",                                  nullptr,   "frmPlaneamentos"},
    {"planosemanal2",            "mnuPlano",             Nenhuma,              330,  "Planeamento Semanal",                                nullptr,   "frmPlanoSemanalObra",
        ComOrcamento},
    {nullptr,                    "mnugestaoobras",       Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnureorcamentacao",        "mnugestaoobras",       Submenu,              331,  "Reorçamentação",                                     nullptr,   nullptr},
    {"reorc(1)",                 "mnureorcamentacao",    Nenhuma,              120,  "Lista de Preços Unitários",                          nullptr,   nullptr},

    {"mnuBasesDados",            nullptr,                Submenu,              140,  "&Base de Dados",                                     nullptr,   nullptr},
    {"mnuBDActividades",         "mnuBasesDados",        Nenhuma,              141,  "&Atividades (P. Compostos)",                         nullptr,   "frmActividBD",
        ComBaseDados},
    {"mnuBDRecursos",            "mnuBasesDados",        Nenhuma,              142,  "&Recursos",                                          nullptr,   "frmRecursosBD",
        ComBaseDados},
    {"mnuBDGrupos",              "mnuBasesDados",        Nenhuma,              143,  "&Grupos",                                            nullptr,   "frmGruposBD",
        ComBaseDados},
    {"mnuopcoe(2)",              "mnuBasesDados",        Submenu,              144,  "&Ferramentas",                                       nullptr,   nullptr},
    {"mnuSeguranca",             "mnuopcoe(2)",          Nenhuma,              145,  "&Segurança",                                         nullptr,   nullptr,
        ComBaseDados},
    {"mnuCompactarBaseDados",    "mnuopcoe(2)",          Nenhuma,              146,  "&Compactar Base de Dados",                           nullptr,   nullptr},
    {"mnuRepararBaseDados",      "mnuopcoe(2)",          Nenhuma,              147,  "&Reparar Base de Dados",                             nullptr,   nullptr},

    {"mnuEdit",                  nullptr,                Submenu,              148,  "&Editar",                                            nullptr,   nullptr},
    {"mnuUndo",                  "mnuEdit",              Nenhuma,              609,  "Anular",                                             "Ctrl+Z",  nullptr},
    {"mnuredo",                  "mnuEdit",              Nenhuma,              611,  "Refazer",                                            "Ctrl+Y",  nullptr},
    {nullptr,                    "mnuEdit",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuProcurar",              "mnuEdit",              Nenhuma,              149,  "&Localizar",                                         "F3",      nullptr},
    {"mnuGoogle",                "mnuEdit",              Nenhuma,              4062, "Procurar no Google",                                 "F4",      nullptr},
    {nullptr,                    "mnuEdit",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuEditCut",               "mnuEdit",              Nenhuma,              150,  "C&ortar",                                            "Ctrl+X",  nullptr},
    {"mnuEditCopy",              "mnuEdit",              Nenhuma,              151,  "&Copiar",                                            "Ctrl+C",  nullptr},
    {"mnuEditPaste",             "mnuEdit",              Nenhuma,              152,  "Co&lar",                                             "Ctrl+V",  nullptr},

    {"mnuControledeCustos",      nullptr,                Submenu,              327,  "Controle de Custos",                                 nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Oculto, "Obras-acesso|Obras-editardados"},
    {"mnuControleEncomendas",    "mnuControledeCustos",  Nenhuma,              7151, "Controle de Custos por Obra",                        nullptr,   "frmControle",
        SemDocumento, OBRAS},
    {"mnuResultadosGlobal",      "mnuControledeCustos",  Nenhuma,              7152, "Controle de Custos Mensal Global",                   nullptr,   "frmControleMensalGlobal",
        SemDocumento, OBRAS},
    {"mnuResultadosPorObra",     "mnuControledeCustos",  Nenhuma,              7153, "Controle de Custos Mensal por Obra",                 nullptr,   "frmControleMensalGlobalPorObra",
        SemDocumento, OBRAS, SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, EscondePainel | MolduraBloqueio | Frente, modulosModoControloCustos, [](ChildWindow &j) { j.setProperty("ModoControloCustos", true); })},
    {nullptr,                    "mnuControledeCustos",  Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuConfiguracoes",         "mnuControledeCustos",  Nenhuma,              7154, "Configurações",                                      nullptr,   "frmCCConfiguracoes",
        SemDocumento, OBRAS ",Empresa", SemDireito::Inactivo, "Empresa", Abre(Instancia::Nova)},

    {"direcaoobra",              nullptr,                Nenhuma,              7155, "Gestão de Obras",                                    nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Oculto, "Obras-acesso"},

    {"mnuf",                     nullptr,                Submenu,              7156, "Gestão Comercial",                                   nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Oculto},
    {"mnudadosempresa",          "mnuf",                 Nenhuma,              7157, "Dados da Empresa",                                   nullptr,   "frmfDadosEmpresa",
        SemDocumento, "?GestaoComercial", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada)},
    {"mnuFObras",                "mnuf",                 Nenhuma,              7158, "Obras (Ledgora)",                                    nullptr,   "frmFObras",
        SemDocumento, "?GestaoComercial", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada)},
    {"mnuIVA",                   "mnuf",                 Nenhuma,              7159, "Taxas de Iva",                                       nullptr,   "frmFIVA",
        SemDocumento, "?GestaoComercial", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, Modal)},
    {"mnulancamentos",           "mnuf",                 Nenhuma,              7160, "Listagem de lançamentos",                            nullptr,   "frmFLancamentos",
        SemDocumento, "?GestaoComercial", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada)},
    {nullptr,                    "mnuf",                 Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuClientes",              "mnuf",                 Nenhuma,              7161, "Clientes",                                           nullptr,   nullptr,
        SemDocumento, "?GestaoComercial"},
    {"mnufaturasclientes",       "mnuf",                 Nenhuma,              7162, "Faturas a Clientes",                                 nullptr,   "frmFFaturasClientes",
        SemDocumento, "?GestaoComercial", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, EscondePainel | MolduraBloqueio, modulosModoControloCustos)},
    {nullptr,                    "mnuf",                 Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnufornecedores",          "mnuf",                 Nenhuma,              7163, "Fornecedores",                                       nullptr,   "frmFfornecedores",
        SemDocumento, "?GestaoComercial", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, MolduraBloqueio)},
    {"mnufornecimentos",         "mnuf",                 Nenhuma,              7164, "Faturas de Fornecedores",                            nullptr,   "frmFFornecimentos",
        SemDocumento, "?GestaoComercial", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, EscondePainel | FechaJanelas | MolduraBloqueio)},
    {"mnupagamentos",            "mnuf",                 Nenhuma,              7165, "Pagamentos a Fornecedores",                          nullptr,   "frmFPagamentos",
        SemDocumento, "?GestaoComercial", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, EscondePainel | FechaJanelas | MolduraBloqueio)},

    {"mnuEmpresa",               nullptr,                Submenu,              7166, "SGQ",                                                nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Oculto},
    {"mnuORCAM",                 "mnuEmpresa",           Nenhuma,              7167, "PR01-Propostas e Concursos",                         nullptr,   nullptr,
        SemDocumento, SGQ ",Orcamentos-acesso", SemDireito::Inactivo, "Orcamentos-acesso"},
    {"mnuobras",                 "mnuEmpresa",           Nenhuma,              7168, "PR02-Gestão e Execução de Obras",                    nullptr,   "frmControle",
        SemDocumento, SGQ "," OBRAS, SemDireito::Inactivo, "Obras-acesso|Obras-editardados"},
    {"mnucontroleproducao",      "mnuEmpresa",           Nenhuma,              7169, "Controle de Produção",                               nullptr,   "frmPlanosSemanalGlobal",
        SemDocumento, SGQ ",Obras-acesso", SemDireito::Inactivo, "Obras-acesso", Abre(Instancia::Nova, EscondePainel | MolduraEventos)},
    {nullptr,                    "mnuEmpresa",           Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuindic",                 "mnuEmpresa",           Submenu,              7170, "Indicadores",                                        nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo, "RecursosHumanos|Compras|Equipamentos|Marketing"},
    {"mnuPR01",                  "mnuindic",             Nenhuma,              7167, "PR01-Propostas e Concursos",                         nullptr,   "frmControleOrcamMensal",
        SemDocumento, SGQ ",Orcamentos-acesso", SemDireito::Inactivo, "Orcamentos-acesso", Abre(Instancia::Partilhada, EscondePainel | MolduraBloqueio)},
    {"mnuPR02",                  "mnuindic",             Nenhuma,              7171, "PR02-Gestão e Execução de Obras (global)",           nullptr,   "frmControleMensalGlobal",
        SemDocumento, SGQ "," OBRAS, SemDireito::Inactivo, "Obras-acesso|Obras-editardados"},
    // The quality system's yearly results read the outside program's postings.
    {"mnuPR022",                 "mnuindic",             Nenhuma,              7172, "PR02-Gestão e Execução de Obras (por obra)",         nullptr,   "frmControleMensalGlobalPorObra",
        SemDocumento, SGQ "," OBRAS, SemDireito::Inactivo, "Obras-acesso|Obras-editardados", Abre(Instancia::Partilhada, EscondePainel | MolduraEventos, nullptr, [](ChildWindow &j) { j.setProperty("ModoControloCustos", false); })},
    {"mnuPS01",                  "mnuindic",             Nenhuma,              7173, "PS01-Recursos Humanos",                              nullptr,   "frmControleRH",
        SemDocumento, SGQ ",RecursosHumanos", SemDireito::Inactivo, "RecursosHumanos", Abre(Instancia::Partilhada, EscondePainel | LePastas)},
    {"mnuPS02",                  "mnuindic",             Nenhuma,              7174, "PS02-Compras e Subempreitadas",                      nullptr,   "frmControleFornecClassif",
        SemDocumento, SGQ ",Compras", SemDireito::Inactivo, "Compras", Abre(Instancia::Partilhada, EscondePainel | LePastas)},
    {"mnuPS03",                  "mnuindic",             Nenhuma,              7175, "PS03-Gestão de Equipamentos",                        nullptr,   "frmControleOutros",
        SemDocumento, SGQ ",Equipamentos", SemDireito::Inactivo, "Equipamentos", Abre(Instancia::Partilhada, EscondePainel | LePastas)},
    {"mnuMarketing",             "mnuindic",             Nenhuma,              7176, "Marketing",                                          nullptr,   "frmControleMarketing",
        SemDocumento, SGQ ",Marketing", SemDireito::Inactivo, "Marketing", Abre(Instancia::Partilhada, EscondePainel | LePastas)},
    {nullptr,                    "mnuindic",             Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuokr",                   "mnuindic",             Submenu,              7177, "OKR",                                                nullptr,   nullptr},
    {"mnuimprimirokr",           "mnuokr",               Nenhuma,              7178, "Imprimr OKR",                                        nullptr,   nullptr,
        SemDocumento, SGQ},
    {"mnumetasOKR",              "mnuokr",               SemAccao,             7179, "Editar Metas OKR",                                   nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo, "Empresa"},
    // The goals editor works on the firm of the folder settings and answers to the menu's right.
    {"mnuobjetivosmetas",        "mnuEmpresa",           Nenhuma,              7180, "Objetivos e Metas do SGQ",                           nullptr,   "frmControleMetas",
        SemDocumento, SGQ ",Empresa", SemDireito::Inactivo, "Empresa", Abre(Instancia::Nova, EscondePainel | LePastas | MolduraBloqueio | Modal, nullptr, [](ChildWindow &j) { j.setProperty("DireitoAbertura", QStringLiteral("Empresa")); })},
    {"mnuBSC",                   "mnuEmpresa",           Nenhuma,              7181, "BSC",                                                nullptr,   "frmControleEmpresa",
        SemDocumento, SGQ ",Empresa", SemDireito::Inactivo, "Empresa", Abre(Instancia::Partilhada, EscondePainel | MolduraBloqueio)},
    {nullptr,                    "mnuEmpresa",           Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuFornecedoresSGQ",       "mnuEmpresa",           Submenu,              7163, "Fornecedores",                                       nullptr,   nullptr},
    {"mnuespecialidades",        "mnuFornecedoresSGQ",   Nenhuma,              7182, "Selecionar Fornecedores / Efetuar Consultas",        nullptr,   "frmControleListaFornecEspec",
        SemDocumento, SGQ, SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, MolduraEventos, nullptr, [](ChildWindow &j) { j.setProperty("NaoEnviaEmail", true); })},
    {"mnuListaFornecedores",     "mnuFornecedoresSGQ",   Nenhuma,              7183, "Fornecedores Registados",                            nullptr,   "frmControleListaFornec",
        SemDocumento, SGQ, SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, EscondePainel | MolduraEventos)},
    {"mnupotenciais",            "mnuFornecedoresSGQ",   Nenhuma,              7184, "Fornecedores Referenciados",                         nullptr,   "frmControleListaFornecPot",
        SemDocumento, SGQ, SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, EscondePainel | MolduraEventos)},
    {"mnuReclamacoes",           "mnuEmpresa",           Nenhuma,              7185, "Gestão de Reclamações",                              nullptr,   "frmControleR1",
        SemDocumento, SGQ ",Reclamacoes", SemDireito::Inactivo, "Reclamacoes", Abre(Instancia::Partilhada)},
    {nullptr,                    "mnuEmpresa",           Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnutarefas",               "mnuEmpresa",           Nenhuma,              7186, "Tarefas do Sistema",                                 nullptr,   nullptr,
        SemDocumento, SGQ ",Tarefas", SemDireito::Inactivo, "Tarefas"},
    {"mnutarefasob",             "mnuEmpresa",           Nenhuma,              7187, "Tarefas em Obras",                                   nullptr,   "frmControleComprasAcoes",
        SemDocumento, SGQ, SemDireito::Aberto, nullptr, Abre(Instancia::Nova, 0, nullptr, [](ChildWindow &j) { j.setProperty("obra", QStringLiteral("todas")); })},
    {"mnutarefasobras",          "mnuEmpresa",           Nenhuma,              7188, "Definir Tarefas Direção de obra",                    nullptr,   "frmSGQTarefas5",
        SemDocumento, SGQ ",Empresa"},
    // The actions' register opens beside the windows the user has open; an open register of the
    // other kind of action is loaded again as this one.
    {"mnuAcoes",                 "mnuEmpresa",           Nenhuma,              7189, "Ações Corretivas",                                   nullptr,   "frmAcoes",
        SemDocumento, SGQ ",Acoes", SemDireito::Inactivo, "Acoes", Abre(Instancia::Recarregada, 0, nullptr, [](ChildWindow &j) { j.setProperty("tipoacao", QStringLiteral("AC")); })},
    {"mnuAcoesMelhoriaSistema",  "mnuEmpresa",           Nenhuma,              7190, "Ações de Melhoria",                                  nullptr,   "frmAcoes",
        SemDocumento, SGQ ",Acoes", SemDireito::Inactivo, "Acoes", Abre(Instancia::Recarregada, 0, nullptr, [](ChildWindow &j) { j.setProperty("tipoacao", QStringLiteral("AM")); })},
    {"mnuAcoesMelhoria",         "mnuEmpresa",           Nenhuma,              7191, "Não Conformidades | Ações de Melhoria por Formação", nullptr,   "frmAcoesMelhoria",
        SemDocumento, SGQ, SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, FechaJanelas)},
    {nullptr,                    "mnuEmpresa",           Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuRH",                    "mnuEmpresa",           Submenu,              7192, "Recursos Humanos",                                   nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo, "Empresa"},
    {"mnuAc",                    "mnuRH",                Nenhuma,              7193, "Funcionários (e ajudas de custo)",                   nullptr,   "frmAC",
        SemDocumento, SGQ ",Empresa,RecursosHumanos", SemDireito::Inactivo, "RecursosHumanos", Abre(Instancia::Nova, EscondePainel)},
    {"mnuregistomoeq",           "mnuRH",                Nenhuma,              7194, "Registo de Mão de Obra",                             nullptr,   "frmACRegistos",
        SemDocumento, SGQ ",Empresa,RecursosHumanos", SemDireito::Inactivo, "RecursosHumanos", Abre(Instancia::Nova, EscondePainel)},
    {"mnugarantias",             "mnuEmpresa",           Submenu,              7195, "Garantias",                                          nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo, "Reclamacoes"},
    {"mnulistagemobras",         "mnugarantias",         Nenhuma,              7196, "Listagem de Obras",                                  nullptr,   "frmGarantiasObras",
        SemDocumento, SGQ ",Reclamacoes", SemDireito::Aberto, nullptr, Abre(Instancia::Nova, EscondePainel | MolduraCompleta)},
    {"mnulistagemgarantias",     "mnugarantias",         Nenhuma,              7197, "Listagem de Garantias",                              nullptr,   "frmGarantiasLista",
        SemDocumento, SGQ ",Reclamacoes", SemDireito::Aberto, nullptr, Abre(Instancia::Nova, EscondePainel | MolduraCompleta)},
    {"mnulistagementidades",     "mnugarantias",         Nenhuma,              7198, "Listagem de Entidades",                              nullptr,   "frmGarantiasEntidades",
        SemDocumento, SGQ ",Reclamacoes", SemDireito::Aberto, nullptr, Abre(Instancia::Nova, EscondePainel | MolduraCompleta)},
    {"mnuferramentas",           "mnuEmpresa",           Submenu,              126,  "Ferramentas",                                        nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo, "Empresa"},
    {"custosmaoobra",            "mnuferramentas",       Nenhuma,              7199, "Lançamento em Obras",                                nullptr,   "frmCustosMaoObra",
        SemDocumento, SGQ ",Empresa", SemDireito::Aberto, nullptr, Abre(Instancia::Nova, Modal)},
    {"listarficheiros",          "mnuferramentas",       Nenhuma,              7200, "Listar Ficheiros",                                   nullptr,   "frmListarFicheiros",
        SemDocumento, SGQ ",Empresa", SemDireito::Aberto, nullptr, Abre(Instancia::Nova, Modal)},
    {"mnulistarpastas",          "mnuferramentas",       Oculto | SemAccao,    7201, "Listas Pastas",                                      nullptr,   nullptr},
    {"mnucorrclientes",          "mnuferramentas",       Nenhuma,              7202, "Lançamentos de correção de clientes",                nullptr,   "frmControleLancamentosClientes",
        SemDocumento, SGQ ",Empresa", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada)},
    {"mnucanvas",                "mnuferramentas",       Nenhuma,              7203, "Canvas",                                             nullptr,   "frmCanvas",
        SemDocumento, SGQ ",Empresa", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada)},
    {"mnuscrum",                 "mnuferramentas",       Nenhuma,              7213, "Scr",                                                nullptr,   "frmPlaneamento",
        ComOrcamento, SGQ ",Empresa", SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada)},
    {"mnucopiartabelas",         "mnuferramentas",       Nenhuma,              7204, "copiar tabelas",                                     nullptr,   nullptr},

    {"s1",                       nullptr,                Separador | Oculto,   0,    "",                                                   nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Oculto},

    {"CT",                       nullptr,                Submenu,              0,    "C/T/S",                                              nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Oculto},
    {"mnuCarvelo",               "CT",                   Marcavel,             0,    "Carvelo",                                            nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo},
    {"mnuTornevia",              "CT",                   Marcavel,             0,    "Tornevia",                                           nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo},
    {"mnuSolvarin",              "CT",                   Marcavel,             0,    "Solvarin",                                           nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo},
    {"mnuDuravio",               "CT",                   Marcavel,             0,    "Duravio",                                            nullptr,   nullptr,
        SemDocumento, nullptr, SemDireito::Inactivo},

    {"custos",                   nullptr,                Oculto,               235,  "Custos",                                             nullptr,   "frmControle",
        SemDocumento, OBRAS, SemDireito::Aberto, nullptr, Abre(Instancia::Partilhada, Frente)},

    {"mnuWindow",                nullptr,                Submenu,              153,  "&Janelas",                                           nullptr,   nullptr},

    {"mnuHelp",                  nullptr,                Submenu,              154,  "&Ajuda",                                             nullptr,   nullptr},
    {"mnuHelpContents",          "mnuHelp",              Nenhuma,              155,  "&Conteúdo",                                          "F1",      nullptr},
    {"mnuAtalhos",               "mnuHelp",              Nenhuma,              4096, "Teclas de Atalho",                                   nullptr,   nullptr},
    {"mnumostratutorial",        "mnuHelp",              Marcavel,             4159, "Mostra Tutorial",                                    nullptr,   "Tutorial"},
    {"mnuActualizar",            "mnuHelp",              Nenhuma,              4067, "Atualizar versão",                                   nullptr,   nullptr},
    {nullptr,                    "mnuHelp",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuHelpsite",              "mnuHelp",              Nenhuma,              156,  "www.brevantix.com",                                  nullptr,   nullptr},
    {"mnuHelpMail",              "mnuHelp",              Nenhuma,              157,  "enviar email",                                       nullptr,   nullptr},
    {nullptr,                    "mnuHelp",              Separador,            0,    nullptr,                                              nullptr,   nullptr},
    {"mnuHelpAbout",             "mnuHelp",              Nenhuma,              158,  "&Acerca Brevantix.....",                             nullptr,   nullptr},
};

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

std::span<const ItemMenu> ItensMenu()
{
    return menusPrincipais;
}

const ItemMenu *Item(const QString &nome)
{
    for (const ItemMenu &item : menusPrincipais)
        if (item.nome && nome.compare(QLatin1String(item.nome), Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

QString JanelaDe(const QString &nome)
{
    const ItemMenu *item = Item(nome);
    return item && item->janela ? QString::fromLatin1(item->janela) : QString();
}

std::span<const BotaoBarra> BotoesBarra()
{
    return botoesPrincipais;
}

} // namespace ModeloMenus
