#pragma once

// The windows whose own texts are still written in Portuguese only (the translation check passes
// them over until each is moved to the text table; one translated is taken off the list).
inline constexpr const char *janelasPorTraduzir[] = {
    "frmCCConfiguracoes", "frmCCConfigurarUtilizadores", "frmControle",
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
    "frmControlefornecVGNObra", "frmCurvaABC", "frmCustosMaoObra",
    "frmMapaCompAssociar", "frmMapaCompAssociarVer", "frmMapaCompEmpresas",
    "frmMapaCompGerirEmpresas2", "frmMapaCompObs", "frmMapaVersoes",
    "frmPlanoCapitulos", "frmPlanoCompras2",
    "frmRegistoMOEQ",
    "frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ",
};
