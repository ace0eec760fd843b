#include "app/main/frmMain.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/ModeloMenus.h"
#include "app/startup/frmAbout.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/ui/DialogHost.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

void frmMain::ligaComandos()
{
    // Each command connected, relay required or condition set would make every item re-read
    // which commands exist: they do so once, when all are in place.
    const MenuPrincipal::Lote lote(*Menus);
    // The rows that name the handler of their command, behind the row's guard; a row whose
    // window is named is available while that window is registered.
    for (const ModeloMenus::ItemMenu &d : ModeloMenus::ItensMenu())
        if (d.comando)
            ligaGuardado(QString::fromLatin1(d.nome), d.janela ? QString::fromLatin1(d.janela) : QString(),
                         [this, comando = d.comando] { (this->*comando)(); });
    ligaComandosFicheiros();
    ligaComandosAutos();
    ligaComandosSuperficie();
    ligaComandosObras();

    // The window menu lists the open child windows, the active one marked.
    if (QMenu *janelas = Menus->menu(QStringLiteral("mnuWindow"))) {
        connect(janelas, &QMenu::aboutToShow, this, [this, janelas] {
            janelas->clear();
            const QList<QMdiSubWindow *> abertas = MDIArea->subWindowList();
            for (QMdiSubWindow *moldura : abertas) {
                QAction *item = janelas->addAction(moldura->windowTitle());
                item->setCheckable(true);
                item->setChecked(moldura == MDIArea->currentSubWindow());
                connect(item, &QAction::triggered, MDIArea, [this, moldura] { MDIArea->setActiveSubWindow(moldura); });
            }
        });
    }
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout acerca(this);
    ui::dialogHost().runModal(acerca);
    QCoreApplication::processEvents();
}

void frmMain::mnuFileExit_Click()
{
    close();
}

// Budget-dependent commands follow whether a budget is open; the side panel with them.
void frmMain::ActivarMenu(bool flag)
{
    static const char *const itens[] = {
        "mnuResumo",         "mnuArtigos",          "mnuActividades",       "mnuRecursos",
        "mnuPrecosDirectos", "mnuGrupos",           "mnuPlaneamentoCapitulos", "mnuImprimir",
        "mnuPropriedadesRUD", "mnuImportar",        "mnuexportar",          "mnuCompactarOrcamento",
        "mnuRepararOrcamento", "mnuautos",          "mnupropriedadesfact",  "mnuimportarautos",
        "mnuimportarautos2", "mnuControleConsultas", "mnuMapasComparativos", "mnumapaversoes",
        "mnuquantidades",    "mnuvistaexpandida",   "mnuvistaexpandida2",   "mnuvista",
        "mnucurvaABC",       "mnuopcoes(1)",        "menuauto",             "mnucontrolecustos",
        "mapascomparativos", "planosemanal2",       "mnureorcamentacao",    "mnutrabalhosamais",
    };
    for (const char *item : itens)
        Menus->setEnabled(QString::fromLatin1(item), flag);
    // Compaction rewrites the file: never offered on a locked budget.
    Menus->setEnabled(QStringLiteral("mnuCompactarOrcamento"), flag && !OrcamentoBloqueado);
    // Saving the budget under another name and showing its folder need a budget open: after
    // File > Close the closed budget's path is only the dialogs' starting point.
    Menus->setEnabled(QStringLiteral("mnuFileSaveAs"), flag);
    ActivaBotao(QStringLiteral("AbrePasta"), flag);
    ActivarMenuBaseDados(flag);
    Picture3->setVisible(flag);
}

void frmMain::ActivarMenuBaseDados(bool enabled)
{
    for (const char *item : {"mnuBDActividades", "mnuBDRecursos", "mnuBDGrupos", "mnuSeguranca",
                             "mnuCompactarBaseDados", "mnuRepararBaseDados"})
        Menus->setEnabled(QString::fromLatin1(item), enabled);
}

void frmMain::FecharForms()
{
    MDIArea->closeAllSubWindows();
    // The dialogs that float over the main window (the print dialog and its notes editors) belong
    // to the files being closed as much as the windows of the work area do.
    for (ChildWindow *janela : WindowRegistry::loaded())
        if (janela->parentWidget() == this)
            janela->close();
}

