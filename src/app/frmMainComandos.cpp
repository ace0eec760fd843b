#include "app/frmMain.h"

#include "app/DefinicoesPrograma.h"
#include "app/MenuPrincipal.h"
#include "app/frmAbout.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

void frmMain::ligaComandos()
{
    Menus->ligaComando(QStringLiteral("mnuMoeda"), [this] { mnuMoeda_Click(); });
    Menus->ligaComando(QStringLiteral("mnuHelpAbout"), [this] { mnuHelpAbout_Click(); });
    Menus->ligaComando(QStringLiteral("mnuFileExit"), [this] { mnuFileExit_Click(); });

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
    FechandoJanelas = true;
    MDIArea->closeAllSubWindows();
    FechandoJanelas = false;
}

// Until the recent-files list is part of the program the menu keeps its empty state.
void frmMain::CarregaFicheirosRecentes()
{
}

void frmMain::AdicionaFicheiroRecente(const QString &)
{
}

// Without the rights store the optional menus stay hidden, as they do for a user without rights.
void frmMain::AplicaAutorizacoes()
{
}

// Choosing another price database is not part of this version: the start-up goes on as when the
// user cancels the choice.
void frmMain::mnuFileOpenBD_Click()
{
}

// The navigator's build re-applies the side panel's remembered state.
void frmMain::CarregaNavegador()
{
    if (DefinicoesPrograma::LeTexto(QStringLiteral("treeview"), QStringLiteral("true")) == QLatin1String("true"))
        Picture4_Click();
    else
        Picture5_Click();
}

void frmMain::CarregaResumoTreeView()
{
}

void frmMain::TextoStatusBar()
{
}

void frmMain::CarregaFavoritos()
{
}

void frmMain::VerificaTabelasPlaneamento()
{
}

void frmMain::MDITabs()
{
}
