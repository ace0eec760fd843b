#pragma once

// The windows whose own texts are still written in Portuguese only (the translation check passes
// them over until each is moved to the text table; one translated is taken off the list).
inline constexpr const char *janelasPorTraduzir[] = {
    "AvisoAutosMedicao",
    "frmActualizarVersao", "frmArtigosTM",
    "frmAutosFicheiro", "frmCCConfiguracoes", "frmCCConfigurarUtilizadores", "frmCanvas", "frmControle",
    "frmControle2MO", "frmControle3", "frmControle4", "frmControle5", "frmControle6", "frmControleCompras",
    "frmControleComprasAcoes", "frmControleComprasAcoes2", "frmControleComprasAcoesEditar", "frmControleComprasEditar",
    "frmControleComprasEditar2", "frmControleConcluirFornec", "frmControleConsultas", "frmControleCustosIndiretos",
    "frmControleEQlista", "frmControleEmail", "frmControleEmpresa", "frmControleForn", "frmControleFornecClassif",
    "frmControleFornecClassif6", "frmControleFornecClassif8", "frmControleFornecDesc", "frmControleGraficoDesvios",
    "frmControleLancamentosClientes", "frmControleLancamentosClientes2", "frmControleListaFCL",
    "frmControleListaFornec", "frmControleListaFornecDetalhe", "frmControleListaFornecDetalhePot",
    "frmControleListaFornecEspec", "frmControleListaFornecPot", "frmControleMarketing", "frmControleMensalGlobal",
    "frmControleMensalGlobalPorObra", "frmControleMetas", "frmControleNovoFornecedor", "frmControleObras",
    "frmControleObrasAdj", "frmControleObrasAutos", "frmControleOrcam", "frmControleOrcam2", "frmControleOrcam2Link",
    "frmControleOrcam3", "frmControleOrcamMensal", "frmControleOrcamMensal2", "frmControleOrcamResp",
    "frmControleOutros", "frmControlePagMensal", "frmControlePreparacaoEditar", "frmControleR1", "frmControleR2",
    "frmControleR3", "frmControleR4", "frmControleRH", "frmControleRelatorioGeral", "frmControlefornecVGN",
    "frmControlefornecVGNObra", "frmCurvaABC", "frmCustosMaoObra", "frmEditarActvProjRec", "frmEditarActvProject",
    "frmExportarOrcamento",
    "frmImagensMD", "frmImagensMDEditar", "frmImprimir", "frmInserirActividades2",
    "frmListarFicheiros", "frmMapaCompAssociar", "frmMapaCompAssociarVer", "frmMapaCompEmpresas",
    "frmMapaCompGerirEmpresas2", "frmMapaCompObs", "frmMapaVersoes", "frmMargensCapitulos", "frmMedicoes",
    "frmMostrarAutos", "frmMostrarAutos2", "frmNotaEncomenda", "frmNotaEncomenda2", "frmNotaEncomenda3",
    "frmNotaEncomendaEditar", "frmNotaEncomendaEditar2", "frmPlano2", "frmPlanoAtrasosGrafico", "frmPlanoCapitulos",
    "frmPlanoCompras", "frmPlanoCompras2", "frmPlanoGeral", "frmPlanoObjetivosObras2", "frmPlanoSemanal",
    "frmPlanoSemanal2", "frmPlanoSemanal3", "frmPlanoSemanal4", "frmPlanoSemanalObra", "frmPlanosSemanalGlobal",
    "frmPropriedadesAutos2", "frmRecursosGrafico", "frmRegistoMOEQ",
    "frmSeleccionarMC", "frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ",
};
