/*
 * Polls the child window in front and brings the frame's toolbar, menu, navigator and lower tree
 * into line with it. Each tick of Timer1_Timer first calls ActualizaJanelaActiva, which does the
 * wider refresh only when the window in front has changed, and then repeats the checks that depend
 * on the undo counts and the current row. JanelaArvoreCapitulos, TipoArvoreGrupos and
 * UltimaLinhaArvore remember what the lower tree was last filled for. The helpers throw when a
 * grid or row cannot be read, and the tick catches that at its end.
 */
#include "app/main/frmMain.h"

#include "app/main/BotaoImagem.h"
#include "app/main/Icones.h"
#include "app/main/MenuPrincipal.h"
#include "common/ChildWindow.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QScrollBar>
#include <QTreeWidget>

#include <exception>
#include <optional>
#include <set>

namespace tw = ui::twips;

namespace {

// A step of the tick that cannot be done ends the tick quietly; the next one starts afresh.
struct TemporizadorPassoFalhou
{
};

// The navigator node that stands for a window, by its form name and the view or resource type
// it shows; empty when none does.
QString temporizadorChaveNavegador(const QWidget &janela)
{
    const QString nome = janela.objectName();
    if (nome == QLatin1String("frmResumo"))
        return QStringLiteral("child0_root");
    if (nome == QLatin1String("frmArtigos")) {
        // A view of 2 gives child1_child2; a value outside 1 to 3 gives an empty key, and the
        // caller then leaves the navigator's selection alone.
        const int vista = int(LePropriedade(&janela, "vista").toFloat());
        if (vista >= 1 && vista <= 3)
            return QStringLiteral("child1_child%1").arg(vista);
        return {};
    }
    if (nome == QLatin1String("frmActividades"))
        return QStringLiteral("child2_root");
    if (nome == QLatin1String("frmRecursos") || nome == QLatin1String("frmRecursosBD")) {
        // OpcaoFiltro counts from 0 while the node keys count from 1, so filter 0 maps to
        // child3_child1 and filter 4 to child3_child5.
        if (OpcaoFiltro < 0 || OpcaoFiltro > 4)
            return {};
        return (nome == QLatin1String("frmRecursos") ? QStringLiteral("child3_child%1") : QStringLiteral("child3.2_child%1"))
            .arg(OpcaoFiltro + 1);
    }
    if (nome == QLatin1String("frmPrecosDirectos"))
        return QStringLiteral("child4_root");
    if (nome == QLatin1String("frmCurvaABC"))
        return QStringLiteral("child5_root");
    if (nome == QLatin1String("frmPropriedades"))
        return QStringLiteral("child6_root");
    if (nome == QLatin1String("frmActividBD"))
        return QStringLiteral("child2.2_root");
    return {};
}

// Throws instead of returning null, so callers can use the reference unchecked; the throw ends the
// whole tick without a log line.
ui::FlexGrid &temporizadorGrelha(QWidget &janela)
{
    auto *grelha = janela.findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
    if (!grelha)
        throw TemporizadorPassoFalhou{};
    return *grelha;
}

// The order number of the grid's current row, from column 1.
qint64 temporizadorOrdemLinhaActual(QWidget &janela)
{
    const ui::FlexGrid &grelha = temporizadorGrelha(janela);
    bool ok = false;
    // An empty cell or a text such as a heading does not convert, and the tick stops there rather
    // than treating it as order 0.
    const qint64 ordem = grelha.TextMatrix(grelha.Row(), 1).trimmed().toLongLong(&ok);
    if (!ok)
        throw TemporizadorPassoFalhou{};
    return ordem;
}

} // namespace

void frmMain::Timer1_Timer()
{
    try {
        ActualizaJanelaActiva();

        if (Menus->isBotaoEnabled(11) != (NumAnular != 0))
            Menus->setBotaoEnabled(11, NumAnular != 0);
        if (Menus->isBotaoEnabled(12) != (NumRefazer != 0))
            Menus->setBotaoEnabled(12, NumRefazer != 0);
        // The menu's Undo and Redo follow the same stacks.
        if (Menus->isEnabled(QStringLiteral("mnuUndo")) != (NumAnular != 0))
            Menus->setEnabled(QStringLiteral("mnuUndo"), NumAnular != 0);
        if (Menus->isEnabled(QStringLiteral("mnuredo")) != (NumRefazer != 0))
            Menus->setEnabled(QStringLiteral("mnuredo"), NumRefazer != 0);
        ActualizaGlobaisGeometria();
        Menus->setChecked(QStringLiteral("mnumostratutorial"), TutorialActivo);

        QWidget *activa = FormActivo();
        // With no window in front the record is cleared along with the tree, so the next window
        // that needs the tree loads it again, even if it is the same one as before.
        if (!activa) {
            if (QTreeWidgetItem *raiz = NoPorChave(*TreeView1, QStringLiteral("root"))) {
                TreeView1->setCurrentItem(raiz);
                NoNavegadorActual = QStringLiteral("root");
            }
            TreeView2->clear();
            JanelaArvoreCapitulos = nullptr;
            return;
        }
        const QString nome = activa->objectName();
        // isVisibleTo asks whether Picture5 would show if Picture3 did, so a minimised or hidden
        // frame does not read as a closed panel.
        const bool painelAberto = Picture5->isVisibleTo(Picture3);

        // Navigator.
        if (nome == QLatin1String("frmAutos")) {
            TreeView1->setVisible(false);
            Line1->setVisible(false);
        } else {
            Line1->setVisible(true);
            // The top must be set before the height, which is worked out from it. With Picture3
            // 6000 high and TreeView2 at 2250, the height becomes 6000 - 2250 - 100 = 3650; a
            // panel too short for the tree gives 0 instead of a negative height.
            tw::setTop(*TreeView2, tw::height(*TreeView1) + 250);
            tw::setHeight(*TreeView2, std::max(0, tw::height(*Picture3) - tw::top(*TreeView2) - 100));
            const QString chave = temporizadorChaveNavegador(*activa);
            QTreeWidgetItem *no = chave.isEmpty() ? nullptr : NoPorChave(*TreeView1, chave);
            if (QTreeWidgetItem *seleccionado = TreeView1->currentItem())
                NoNavegadorActual = seleccionado->data(0, Qt::UserRole).toString();
            else if (no)
                NoNavegadorActual = chave;
            if (no)
                TreeView1->setCurrentItem(no);
            if (painelAberto)
                TreeView1->setVisible(true);
        }

        // Chapter or groups tree.
        const bool listaArtigos = nome == QLatin1String("frmArtigos") || nome == QLatin1String("frmResumo")
                                  || nome == QLatin1String("frmAutos2");
        const bool listaRecursos = nome == QLatin1String("frmRecursos") || nome == QLatin1String("frmRecursosBD");
        const bool listaActividades = nome == QLatin1String("frmActividades") || nome == QLatin1String("frmActividBD");
        if (listaArtigos) {
            if (JanelaArvoreCapitulos != activa) {
                CarregaResumoTreeView();
                // Recorded at once, so that a row that cannot be read does not load the tree
                // again at every tick.
                JanelaArvoreCapitulos = activa;
                // No row handled yet: an order read below that is not -1 counts as new, so the
                // chapter is selected on this same tick.
                UltimaLinhaArvore = -1;
            }
            if (painelAberto)
                TreeView2->setVisible(true);
            // Throws when the row holds no number; the tree is already loaded by then, and
            // UltimaLinhaArvore keeps its value for the next tick to try.
            const qint64 ordem = temporizadorOrdemLinhaActual(*activa);
            if (ordem != UltimaLinhaArvore)
                SeleccionaCapituloDaLinha(ordem);
            if (nome == QLatin1String("frmArtigos") && ActualizarIconesResumo)
                RegistaSePrecoEstaCompleto();
            UltimaLinhaArvore = ordem;
        } else if (listaRecursos || listaActividades) {
            // A filter change reloads the groups for the resource lists alone. The window is
            // recorded after the load here, so if the grid is not found nothing is recorded and
            // the next tick tries again.
            const bool outraJanela = JanelaArvoreCapitulos != activa;
            if (outraJanela || (listaRecursos && OpcaoFiltro != TipoArvoreGrupos))
                CarregaGruposTreeView(temporizadorGrelha(*activa));
            if (painelAberto)
                TreeView2->setVisible(true);
            TipoArvoreGrupos = OpcaoFiltro;
            JanelaArvoreCapitulos = activa;
            UltimaLinhaArvore = 0;
        } else {
            TreeView2->setVisible(false);
            JanelaArvoreCapitulos = nullptr;
            UltimaLinhaArvore = 0;
        }
    } catch (const TemporizadorPassoFalhou &) {
    } catch (const std::exception &erro) {
        qWarning() << "Timer tick:" << erro.what();
    } catch (...) {
        qWarning() << "Timer tick failed";
    }
}

// Runs the refresh once for each change of the window in front: UltimaJanelaActiva holds the last
// one handled, and an equal pointer returns early.
void frmMain::ActualizaJanelaActiva()
{
    QWidget *activa = FormActivo();
    if (!activa) {
        // Every window closed: the tabs of the windows gone go with them.
        if (!Separadores.empty())
            MDITabs();
        return;
    }
    if (activa == UltimaJanelaActiva)
        return;
    // While the frame is minimised nothing is recorded, so the refresh runs once it is restored.
    if (isMinimized())
        return;
    // Recorded before the work starts, so a step that throws is not repeated at every tick while
    // this window stays in front.
    UltimaJanelaActiva = activa;
    const QString nome = activa->objectName();
    Menus->DefineJanelaActiva(activa);

    MDITabs();
    TextoStatusBar();

    // The report selector serves the measurement-file editor alone, filled again each time it
    // comes to the front.
    if (nome == QLatin1String("frmAutos")) {
        CarregaComboAutos();
    } else {
        Combo1->setVisible(false);
        HScroll1->setVisible(false);
    }

    // Toolbar buttons by the kind of list.
    std::set<int> activos;
    // Buttons named in neither set keep their state, which leaves 11 and 12 to the undo checks of
    // the tick.
    std::set<int> inactivos;
    const auto intervalo = [](std::set<int> &alvo, int de, int ate) {
        for (int p = de; p <= ate; ++p)
            alvo.insert(p);
    };
    int dicaPrecoEmFalta = 0;
    if (nome == QLatin1String("frmArtigos") || nome == QLatin1String("frmArtigosTM")) {
        intervalo(activos, 14, Menus->numeroBotoes());
        dicaPrecoEmFalta = 604;
    } else if (nome == QLatin1String("frmResumo")) {
        activos = {6, 17};
        intervalo(inactivos, 14, 35);
    } else if (nome == QLatin1String("frmActividades") || nome == QLatin1String("frmActividBD")) {
        activos = {14, 17, 19};
        intervalo(inactivos, 15, 35);
    } else if (nome == QLatin1String("frmAutos") || nome == QLatin1String("frmAutos2")) {
        activos = {14, 35};
        intervalo(activos, 16, 24);
        inactivos = {15};
        intervalo(inactivos, 25, 34);
        dicaPrecoEmFalta = 605;
    } else {
        activos = {14, 17};
        intervalo(inactivos, 15, 35);
    }
    // The enabled set wins where the ranges overlap. For frmResumo, 17 is dropped from 14 to 35,
    // so 14 to 16 and 18 to 35 are disabled while 6 and 17 are enabled.
    for (int p : activos)
        inactivos.erase(p);
    for (int p : activos)
        Menus->setBotaoEnabled(p, true);
    for (int p : inactivos)
        Menus->setBotaoEnabled(p, false);
    if (dicaPrecoEmFalta != 0)
        Menus->setDica(QStringLiteral("Precoemfalta"), Linguagens2::Traduz(dicaPrecoEmFalta));

    const bool artigos = nome == QLatin1String("frmArtigos");
    Picture8[1]->setVisible(artigos);
    Picture8[2]->setVisible(artigos);

    // The help markers: read or not read.
    const bool janelaLida = DefinicoesPrograma::LeBooleano(QStringLiteral("lido-") + nome, false);
    // MarcaJanelaPorLer tells which icon is showing, so the icon is changed only when the stored
    // setting disagrees with it. The icon constants are lowered by one to index ImageList2.
    if (janelaLida && MarcaJanelaPorLer) {
        Picture8[0]->setIcone(ImageList2.value(Icones::ImagemAjudaLida - 1));
        MarcaJanelaPorLer = false;
    } else if (!janelaLida && !MarcaJanelaPorLer) {
        Picture8[0]->setIcone(ImageList2.value(Icones::ImagemAjudaPorLer - 1));
        MarcaJanelaPorLer = true;
    }
    const bool barraLida = DefinicoesPrograma::LeBooleano(QStringLiteral("lido-tbToolBar"), false);
    if (barraLida && MarcaBarraPorLer) {
        Picture6->setIcone(ImageList2.value(Icones::ImagemAjudaLida - 1));
        MarcaBarraPorLer = false;
    } else if (!barraLida && !MarcaBarraPorLer) {
        Picture6->setIcone(ImageList2.value(Icones::ImagemAjudaPorLer - 1));
        MarcaBarraPorLer = true;
    }
}
