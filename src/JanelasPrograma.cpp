/*
 * Calls the registration function of each program area in turn, then registers the PDF print
 * target. It keeps no state and returns nothing: an area's windows come in through that area's own
 * function, so a new area needs both its include and its call here.
 */
#include "JanelasPrograma.h"

#include "app/startup/VersaoPrograma.h"
#include "budget/JanelasOrcamento.h"
#include "commercial/JanelasComerciais.h"
#include "costcontrol/JanelasControloCustos.h"
#include "extraworks/JanelasTrabalhos.h"
#include "guarantees/JanelasGarantias.h"
#include "help/JanelasAjuda.h"
#include "hr/JanelasRecursosHumanos.h"
#include "indicators/JanelasIndicadores.h"
#include "pdf/PdfSurface.h"
#include "planning/JanelasPlaneamento.h"
#include "printing/JanelasImpressao.h"
#include "purchasing/JanelasCompras.h"
#include "reports/JanelasAutos.h"
#include "suppliers/JanelasFornecedores.h"
#include "tenders/JanelasPropostas.h"

void registerProgramWindows()
{
    registerBudgetWindows();
    registerPrintingWindows();
    registerPurchasingWindows();
    registerReportsWindows();
    registerExtraWorksWindows();
    // The one call given an argument: the version text as it reads when the windows are
    // registered.
    registerHelpWindows(VersaoPrograma::Texto());
    registerCostControlWindows();
    registerSupplierWindows();
    registerTendersWindows();
    registerIndicatorsWindows();
    registerPlanningWindows();
    registerHrWindows();
    registerCommercialWindows();
    registerGuaranteeWindows();
    pdf::registerPdfTarget();
}
