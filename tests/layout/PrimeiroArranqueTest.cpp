#include "app/FixturePrincipal.h"

#include "JanelasPrograma.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ModeloMenus.h"
#include "app/main/ServicosExternos.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/PostingsLedgora.h"
#include "common/ChildWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

namespace {

// The menus of the works, the cost control, the commercial ledger and the quality system.
const char *const primeiroMenusModulos[] = {"mnugestaoobras", "mnuControledeCustos", "mnuf", "mnuEmpresa"};

// Items that open no window of a module: a tool that asks for a file or a folder first, a
// printout, a maintenance run over every file, the re-budgeting switches.
const QSet<QString> &primeiroSemJanela()
{
    static const QSet<QString> nomes = {
        QStringLiteral("mnureorcamentacao"), QStringLiteral("reorc(1)"), QStringLiteral("listarficheiros"),
        QStringLiteral("mnucopiartabelas"),  QStringLiteral("mnuimprimirokr"),
    };
    return nomes;
}

bool primeiroNoMenu(const ModeloMenus::ItemMenu &item)
{
    for (const char *pai = item.pai; pai;) {
        for (const char *menu : primeiroMenusModulos)
            if (qstrcmp(pai, menu) == 0)
                return true;
        const char *acima = nullptr;
        for (const ModeloMenus::ItemMenu &i : ModeloMenus::ItensMenu())
            if (i.nome && qstrcmp(i.nome, pai) == 0)
                acima = i.pai;
        pai = acima;
    }
    return false;
}

// Whether a window shows something to read: a grid or list with a filled line below its headings.
// A window without grids (a form) counts as showing itself.
bool primeiroMostraDados(const QWidget &janela)
{
    bool temGrelha = false;
    for (const ui::FlexGrid *g : janela.findChildren<const ui::FlexGrid *>()) {
        if (!g->isVisible())
            continue;
        temGrelha = true;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (int c = g->FixedCols(); c < g->Cols(); ++c)
                if (!g->TextMatrix(r, c).trimmed().isEmpty())
                    return true;
    }
    for (const QAbstractItemView *v : janela.findChildren<const QAbstractItemView *>()) {
        if (!v->isVisible() || !v->model())
            continue;
        temGrelha = true;
        if (v->model()->rowCount() > 0)
            return true;
    }
    return !temGrelha;
}

} // namespace

// The program as a newcomer starts it with no firm's folders set: the example firm is made, and
// every module of the works, cost-control, commercial and quality menus opens on it from its menu
// item, as the user's click opens it, with something to read and no message of a failure.
class PrimeiroArranque : public FixturePrincipal
{
};

TEST_F(PrimeiroArranque, EveryModuleOfTheMenusOpensOnTheExampleFirmWithItsFigures)
{
    QStringList perguntas;
    scriptedHost().setFailureHandler([&perguntas](const QString &pergunta) { perguntas << pergunta; });
    PostingsLedgora::RepoeAvisoSemPrograma();
    // The modules that run in a copy of their own are started with their keyword, not run here.
    QStringList copias;
    ServicosExternos::DefineSubstitutos({[&copias](const QString &, const QStringList &argumentos) {
                                             copias << argumentos;
                                             return true;
                                         },
                                         {}, {}});
    registerProgramWindows();
    frmMain &m = arranca();
    m.MDIArea->closeAllSubWindows();
    QCoreApplication::processEvents();

    QStringList falhas;
    int abertos = 0;
    bool avisoSemPrograma = false;
    for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu()) {
        if (!item.nome || (item.opcoes & (ModeloMenus::Submenu | ModeloMenus::Separador | ModeloMenus::Oculto))
            || !primeiroNoMenu(item))
            continue;
        const QString nome = QString::fromLatin1(item.nome);
        if (primeiroSemJanela().contains(nome))
            continue;
        QAction *accao = m.Menus->accao(nome);
        if (!accao) {
            falhas << nome + QStringLiteral(": no menu item");
            continue;
        }
        // A module not built yet says so on its item.
        if (accao->toolTip() == Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel))
            continue;
        if (!accao->isVisible() || !accao->isEnabled()) {
            falhas << nome + QStringLiteral(": hidden or disabled for a user with every right");
            continue;
        }
        perguntas.clear();
        scriptedHost().reset();
        const QList<QMdiSubWindow *> antes = m.MDIArea->subWindowList();
        const qsizetype copiasAntes = copias.size();
        accao->trigger();
        QCoreApplication::processEvents();

        bool abriu = copias.size() > copiasAntes;
        for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked()) {
            if (q.kind == ui::ScriptedDialogHost::Kind::Modal) {
                abriu = true;
                continue;
            }
            // The notice that no outside program is set comes once, and says nothing failed.
            if (q.kind == ui::ScriptedDialogHost::Kind::Message && q.icon == ui::MsgIcon::Information && !avisoSemPrograma
                && q.text == Linguagens2::Traduz(7050)) {
                avisoSemPrograma = true;
                continue;
            }
            falhas << QStringLiteral("%1: asked %2 \"%3\"").arg(nome, ui::ScriptedDialogHost::kindName(q.kind), q.text);
        }
        for (QMdiSubWindow *moldura : m.MDIArea->subWindowList()) {
            if (antes.contains(moldura) || !moldura->widget())
                continue;
            abriu = true;
            if (!primeiroMostraDados(*moldura->widget()))
                falhas << QStringLiteral("%1: %2 shows empty grids").arg(nome, moldura->widget()->objectName());
        }
        if (!abriu && scriptedHost().asked().isEmpty())
            falhas << nome + QStringLiteral(": opened nothing and said nothing");
        abertos += abriu ? 1 : 0;

        m.MDIArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    scriptedHost().reset();
    ServicosExternos::DefineSubstitutos({});
    EXPECT_TRUE(avisoSemPrograma) << "the notice that no outside program is set";
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " faults:\n" << falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(abertos, 40);
}
