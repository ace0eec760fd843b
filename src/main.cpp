#include "app/startup/Module1.h"
#include "app/startup/VersaoPrograma.h"
#include "budget/JanelasOrcamento.h"
#include "costcontrol/JanelasControloCustos.h"
#include "extraworks/JanelasTrabalhos.h"
#include "help/JanelasAjuda.h"
#include "pdf/PdfSurface.h"
#include "planning/JanelasPlaneamento.h"
#include "platform/ui/DialogHost.h"
#include "printing/JanelasImpressao.h"
#include "purchasing/JanelasCompras.h"
#include "reports/JanelasAutos.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Brevantix"));
    QApplication::setDesktopFileName(QStringLiteral("brevantix"));

    ui::setDialogHost(std::make_unique<ui::QtDialogHost>());
    // Each area registers its windows; the main window opens them by name.
    registerBudgetWindows();
    registerPrintingWindows();
    registerPurchasingWindows();
    registerReportsWindows();
    registerExtraWorksWindows();
    registerHelpWindows(VersaoPrograma::Texto());
    registerCostControlWindows();
    registerPlanningWindows();
    pdf::registerPdfTarget();
    const int resultado = Module1::Main();
    ui::setDialogHost(nullptr);
    return resultado;
}
