#include "app/main/frmMain.h"

#include "app/main/MenuPrincipal.h"
#include "app/startup/FicheirosPrograma.h"
#include "common/JanelaPrincipal.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "firm/DefinicoesPrograma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <exception>
#include <span>

namespace {

constexpr int NavegadorChave = Qt::UserRole;
constexpr int NavegadorComando = Qt::UserRole + 1;

// One node of a navigator tree: where it hangs, its text (an entry of the text table, or a fixed
// text when the entry is 0), the menu command its click runs, then the view command or the
// resource type that follows it.
struct NavegadorNo
{
    const char *chave;
    const char *pai;
    int texto;
    const char *textoFixo;
    const char *comando;
    const char *vista;
    int tipoRecurso; // -1: none
};

constexpr NavegadorNo NavegadorOrcamento[] = {
    {"root", nullptr, 118, nullptr, nullptr, nullptr, -1},
    {"child0_root", "root", 4126, nullptr, "mnuResumo", nullptr, -1},
    {"child1_root", "root", 120, nullptr, "mnuArtigos", nullptr, -1},
    {"child1_child1", "child1_root", 4054, nullptr, "mnuArtigos", "mnuOcultarMargens", -1},
    {"child1_child2", "child1_root", 4055, nullptr, "mnuArtigos", "mnuVerMargens", -1},
    {"child1_child3", "child1_root", 4056, nullptr, "mnuArtigos", "mnuVerPrecosDirectos", -1},
    {"child2_root", "root", 121, nullptr, "mnuActividades", nullptr, -1},
    {"child3_root", "root", 142, nullptr, "mnuRecursos", nullptr, -1},
    {"child3_child1", "child3_root", 3015, nullptr, "mnuRecursos", nullptr, 0},
    {"child3_child2", "child3_root", 3016, nullptr, "mnuRecursos", nullptr, 1},
    {"child3_child3", "child3_root", 3017, nullptr, "mnuRecursos", nullptr, 2},
    {"child3_child4", "child3_root", 3018, nullptr, "mnuRecursos", nullptr, 3},
    {"child3_child5", "child3_root", 3019, nullptr, "mnuRecursos", nullptr, 4},
    {"child4_root", "root", 123, nullptr, "mnuPrecosDirectos", nullptr, -1},
    {"child5_root", "root", 323, nullptr, "mnucurvaABC", nullptr, -1},
    {"child6_root", "root", 125, nullptr, "mnuPropriedadesRUD", nullptr, -1},
    {"zero", nullptr, 0, "", nullptr, nullptr, -1},
};

constexpr NavegadorNo NavegadorBaseDados[] = {
    {"root", nullptr, 140, nullptr, nullptr, nullptr, -1},
    {"child2.2_root", "root", 121, nullptr, "mnuBDActividades", nullptr, -1},
    {"child3.2_root", "root", 142, nullptr, "mnuBDRecursos", nullptr, -1},
    {"child3.2_child1", "child3.2_root", 3015, nullptr, "mnuBDRecursos", nullptr, 0},
    {"child3.2_child2", "child3.2_root", 3016, nullptr, "mnuBDRecursos", nullptr, 1},
    {"child3.2_child3", "child3.2_root", 3017, nullptr, "mnuBDRecursos", nullptr, 2},
    {"child3.2_child4", "child3.2_root", 3018, nullptr, "mnuBDRecursos", nullptr, 3},
    {"child3.2_child5", "child3.2_root", 3019, nullptr, "mnuBDRecursos", nullptr, 4},
    {"zero2", nullptr, 0, "", nullptr, nullptr, -1},
    {"zero3", nullptr, 0, "", nullptr, nullptr, -1},
};

// The works tree, in the language in force like the others.
constexpr NavegadorNo NavegadorObras[] = {
    {"root", nullptr, 118, nullptr, nullptr, nullptr, -1},
    {"child10_root", "root", 7320, nullptr, "mnucontrolecustos", nullptr, -1},
    {"child11_root", "root", 7321, nullptr, "mapascomparativos", nullptr, -1},
    {"child12_root", "root", 135, nullptr, "menuauto", nullptr, -1},
    {"child13_root", "root", 329, nullptr, "mnutrabalhosamais", nullptr, -1},
    {"child14_root", "root", 320, nullptr, nullptr, nullptr, -1},
    {"child14_child1", "child14_root", 7150, nullptr, "mnuPlanoGeral", nullptr, -1},
    {"child14_child2", "child14_root", 330, nullptr, "planosemanal2", nullptr, -1},
    {"zero", nullptr, 0, "", nullptr, nullptr, -1},
};

std::span<const NavegadorNo> navegadorArvore(const QString &tipo)
{
    if (tipo == QLatin1String(ChildWindow::TagOrcamento))
        return NavegadorOrcamento;
    if (tipo == QLatin1String(ChildWindow::TagBaseDados))
        return NavegadorBaseDados;
    if (tipo == QLatin1String(ChildWindow::TagGestaoObras))
        return NavegadorObras;
    return {};
}

const NavegadorNo *navegadorNoDef(const QString &tipo, const QString &chave)
{
    for (const NavegadorNo &no : navegadorArvore(tipo))
        if (chave == QLatin1String(no.chave))
            return &no;
    return nullptr;
}

QString navegadorTextoRaiz(const QString &tipo)
{
    const bool baseDados = tipo == QLatin1String(ChildWindow::TagBaseDados);
    const QString caminho = baseDados ? CaminhoBaseDados : CaminhoOrcamento;
    return Linguagens2::Traduz(baseDados ? 140 : 118) + QStringLiteral(" [") + FicheirosPrograma::NomeFicheiro(caminho)
           + QLatin1Char(']');
}

QString navegadorTipoJanela(const QWidget *janela)
{
    const auto *filha = qobject_cast<const ChildWindow *>(janela);
    return filha ? filha->Tag() : QString();
}

} // namespace

QTreeWidgetItem *frmMain::NoPorChave(const QTreeWidget &arvore, const QString &chave)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&arvore)); *it; ++it)
        if ((*it)->data(0, NavegadorChave).toString() == chave)
            return *it;
    return nullptr;
}

void frmMain::ligaPainelNavegacao()
{
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *no) { TreeView1_NodeClick(no); });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *no) { TreeView2_NodeClick(no); });
    connect(TreeView2, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *no) { TreeView2_Expand(no); });
    connect(TreeView2, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *no) { TreeView2_Collapse(no); });
    connect(WindowRegistry::notifier(), &WindowRegistryNotifier::windowRegistered, this,
            &frmMain::ActualizaDisponibilidadeNavegador, Qt::UniqueConnection);
}

// A node whose window is not part of this build stays in the tree, greyed, with the tip that
// says so; it comes alive when its window registers.
void frmMain::ActualizaDisponibilidadeNavegador()
{
    const QString naoDisponivel = Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel);
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        QTreeWidgetItem *no = *it;
        const QString comando = no->data(0, NavegadorComando).toString();
        if (comando.isEmpty())
            continue;
        const bool disponivel = Menus->disponivel(comando);
        no->setFlags(disponivel ? no->flags() | Qt::ItemIsEnabled : no->flags() & ~Qt::ItemIsEnabled);
        no->setToolTip(0, disponivel ? QString() : naoDisponivel);
    }
}

void frmMain::ActualizaRaizNavegador()
{
    if (QTreeWidgetItem *raiz = NoPorChave(*TreeView1, QStringLiteral("root")))
        raiz->setText(0, navegadorTextoRaiz(TipoNavegador));
}

void frmMain::SeleccionaNoNavegador(const QString &chave)
{
    if (QTreeWidgetItem *actual = TreeView1->currentItem()) {
        QFont letra = actual->font(0);
        letra.setBold(false);
        actual->setFont(0, letra);
    }
    if (QTreeWidgetItem *no = NoPorChave(*TreeView1, chave))
        TreeView1->setCurrentItem(no);
}

void frmMain::CarregaNavegador()
{
    const QWidget *activa = FormActivo();
    const bool mesmoIdioma = IdiomaNavegador == IdiomaActual;
    QString tipo = activa ? navegadorTipoJanela(activa) : QString::fromLatin1(ChildWindow::TagOrcamento);
    if (navegadorArvore(tipo).empty()) {
        // A window of no kind of its own leaves the tree of the last kind shown; only a change
        // of language builds that tree again.
        if (!TipoNavegador.isEmpty() && mesmoIdioma)
            return;
        tipo = TipoNavegador.isEmpty() ? QString::fromLatin1(ChildWindow::TagOrcamento) : TipoNavegador;
    } else if (activa && tipo == TipoNavegador && mesmoIdioma) {
        // The same tree stays with its expansion and selection; only the file it names may
        // have changed.
        if (QTreeWidgetItem *raiz = NoPorChave(*TreeView1, QStringLiteral("root")))
            raiz->setText(0, navegadorTextoRaiz(TipoNavegador));
        return;
    }
    const std::span<const NavegadorNo> construir = navegadorArvore(tipo);
    const QString tipoConstruido = tipo;

    const QFont letra(QStringLiteral("Arial"), 8);
    TreeView1->setFont(letra);
    TreeView2->setFont(letra);
    ColocaControlosPainel();

    TreeView1->clear();
    for (const NavegadorNo &def : construir) {
        QTreeWidgetItem *pai = def.pai ? NoPorChave(*TreeView1, QString::fromLatin1(def.pai)) : nullptr;
        if (def.pai && !pai)
            continue;
        auto *no = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(TreeView1);
        no->setData(0, NavegadorChave, QString::fromLatin1(def.chave));
        if (def.comando)
            no->setData(0, NavegadorComando, QString::fromLatin1(def.comando));
        if (def.pai == nullptr && def.texto != 0)
            no->setText(0, navegadorTextoRaiz(tipoConstruido));
        else
            no->setText(0, def.texto != 0 ? Linguagens2::Traduz(def.texto) : QString::fromUtf8(def.textoFixo));
    }
    TipoNavegador = tipoConstruido;
    IdiomaNavegador = IdiomaActual;
    ActualizaDisponibilidadeNavegador();

    if (DefinicoesPrograma::LeTexto(QStringLiteral("treeview"), QStringLiteral("true")) == QLatin1String("true"))
        Picture4_Click();
    else
        Picture5_Click();

    for (const char *chave : {"child1_child1", "child3_child1", "child3.2_child1", "child14_child1", "child10_root"}) {
        QTreeWidgetItem *no = NoPorChave(*TreeView1, QString::fromLatin1(chave));
        for (QTreeWidgetItem *pai = no ? no->parent() : nullptr; pai; pai = pai->parent())
            pai->setExpanded(true);
    }
}

void frmMain::TreeView1_NodeClick(QTreeWidgetItem *no)
{
    if (!no || !(no->flags() & Qt::ItemIsEnabled))
        return;
    const QString chave = no->data(0, NavegadorChave).toString();
    if (NoNavegadorActual.isEmpty() || chave == NoNavegadorActual)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<JanelaPrincipal::DesenhoSuspenso> desenho(std::in_place, *this);
    QCoreApplication::processEvents();
    try {
        if (const NavegadorNo *def = navegadorNoDef(TipoNavegador, chave); def && def->comando) {
            Menus->executa(QString::fromLatin1(def->comando));
            // A view the list cannot show yet is said, not silently skipped; the list opens in
            // the normal view, so that node needs no view command.
            if (def->vista && !Menus->executa(QString::fromLatin1(def->vista))) {
                const bool normal = qstrcmp(def->vista, "mnuOcultarMargens") == 0
                                    && LePropriedade(FormActivo(), "vista").toInt() == 1;
                if (!normal)
                    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
            }
            if (def->tipoRecurso >= 0) {
                // The resource list's own type buttons run its filter.
                const QString lista = TipoNavegador == QLatin1String(ChildWindow::TagBaseDados)
                                          ? QStringLiteral("frmRecursosBD")
                                          : QStringLiteral("frmRecursos");
                if (ChildWindow *janela = WindowRegistry::find(lista)) {
                    const QString botao = QStringLiteral("Option1(%1)").arg(def->tipoRecurso);
                    if (auto *opcao = janela->findChild<QAbstractButton *>(botao); opcao && !opcao->isChecked())
                        opcao->click();
                }
            }
        }
        MDITabs();
    } catch (const std::exception &erro) {
        qWarning() << "Navigator" << chave << "failed:" << erro.what();
    } catch (...) {
        qWarning() << "Navigator" << chave << "failed";
    }
    NoNavegadorActual = chave;
    desenho.reset();
    QApplication::restoreOverrideCursor();
}
