#pragma once

// The windows whose own texts are still written in Portuguese only (the translation check passes
// them over until each is moved to the text table; one translated is taken off the list).
inline constexpr const char *janelasPorTraduzir[] = {
    "AvisoAutosMedicao", "frmAC", "frmAC2", "frmACEditar", "frmACEditar2", "frmACRegistos", "frmACRegistosFeriados",
    "frmAcoes", "frmAcoes2", "frmAcoesMelhoria", "frmAcoesMelhoria2", "frmActualizarVersao", "frmArtigosTM",
    "frmAutosFicheiro", "frmCanvas",
    "frmControleEmpresa",
    "frmControleMensalGlobalPorObra",
    "frmEditarActvProjRec", "frmEditarActvProject",
    "frmExportarOrcamento", "frmFClientes2", "frmFContaCorrente", "frmFEmissaoPagamento",
    "frmFFaturasClientes", "frmFFornecimentos", "frmFIVA", "frmFLancamentos", "frmFListaFaturas",
    "frmFListaFaturasClientes", "frmFObras", "frmFObras2", "frmFPagamentos", "frmFclientes", "frmFclientesSaldo",
    "frmFfornecedores", "frmImagensMD", "frmImagensMDEditar", "frmImprimir", "frmInserirActividades2",
    "frmListarFicheiros", "frmMapaCompEmpresas",
    "frmMapaVersoes", "frmMargensCapitulos", "frmMedicoes",
    "frmMostrarAutos", "frmMostrarAutos2", "frmNotaEncomenda", "frmNotaEncomenda2", "frmNotaEncomenda3",
    "frmNotaEncomendaEditar", "frmNotaEncomendaEditar2", "frmPlaneamentos", "frmPlano2", "frmPlanoAtrasosGrafico",
    "frmPlanoCapitulos", "frmPlanoCapitulosCompras", "frmPlanoCapitulosCriarNovaCompra", "frmPlanoCapitulosEquipas",
    "frmPlanoCompras", "frmPlanoCompras2", "frmPlanoGeral", "frmPlanoObjetivosObras2", "frmPlanoSemanal",
    "frmPlanoSemanal2", "frmPlanoSemanal3", "frmPlanoSemanal4", "frmPlanoSemanalObra", "frmPlanosSemanalGlobal",
    "frmPropriedadesAutos2", "frmRecursosGrafico", "frmSGQTarefas", "frmSGQTarefas2",
    "frmSGQTarefas3", "frmSGQTarefas4", "frmSGQTarefas5", "frmSGQTarefas6", "frmSGQTarefas7", "frmSGQTarefas8",
    "frmSeleccionarMC", "frmfDadosEmpresa",
};
