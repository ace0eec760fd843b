#include "layout/DialogosComandos.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "common/AutorizacoesPedeSegredo.h"
#include "common/ChildWindow.h"
#include "common/Linguagens2.h"
#include "layout/FixtureJanelas.h"
#include "layout/InspeccaoJanela.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

namespace DialogosComandos {

namespace {

struct Comando
{
    const char *nome;
    // Runs the command on the main window; null: the menu item of that name.
    std::function<void(frmMain &)> corre;
    // The answers that take the command past its first question, to the ones behind it.
    std::function<void(ui::ScriptedDialogHost &)> prepara;
    // The window the command must have opened and read, by name; null: its questions are enough.
    const char *abre = nullptr;
};

// The code an installation that stored none of its own opens Advanced Settings with.
const QString codigoPredefinido = QStringLiteral("00000000");

const QList<Comando> &lista()
{
    static const QList<Comando> comandos = {
        {"mnuFileOpen", {}, {}},
        {"mnuTamanhoLetra", {}, {}, "frmLetra"},
        {"mnuConfigurar", {}, {}, "frmAutorizacoes"},
        {"mnuHelpContents", {}, {}, "Tutorial2"},
        {"mnumapaversoes", {}, {}, "frmMapaVersoes"},
        {"ReiniciarReorcamentacao", [](frmMain &m) { m.ReiniciarReorcamentacao(); },
            [](ui::ScriptedDialogHost &host) {
                // Yes to the warning, so that the word to type is asked; the typing is cancelled.
                host.expectMessage(ui::MsgAnswer::Yes);
                host.expectInput(std::nullopt);
            }},
    };
    return comandos;
}

QList<InspeccaoJanela::TextoMostrado> textosDe(const QWidget &janela)
{
    return InspeccaoJanela::TextosVisiveis(janela) + InspeccaoJanela::TextosDasCelulas(janela) + InspeccaoJanela::TextosDeApoio(janela);
}

} // namespace

QStringList comandos()
{
    QStringList nomes;
    for (const Comando &c : lista())
        nomes << QString::fromLatin1(c.nome);
    return nomes;
}

void le(frmMain &principal, int idioma, TextosJanelas &lidos, QStringList &falhas)
{
    ui::ScriptedDialogHost &host = scriptedHost();
    for (const Comando &c : lista()) {
        const QString nome = QString::fromLatin1(c.nome);
        const QString chave = QStringLiteral("command %1").arg(nome);
        host.reset();
        if (c.prepara)
            c.prepara(host);
        int lido = 0;
        QStringList vistas;
        const auto cortados = [&](const QWidget &janela) {
            vistas << janela.objectName();
            for (const QString &f : InspeccaoJanela::RotulosCortados(janela))
                falhas << QStringLiteral("%1 %2 (%3): %4").arg(chave, janela.objectName(), nomeIdioma(idioma), f);
        };
        host.driveModals([&](QWidget &janela) {
            janela.show();
            QCoreApplication::processEvents();
            lidos[QStringLiteral("%1 %2").arg(chave, janela.objectName())][idioma] << textosDe(janela);
            cortados(janela);
            ++lido;
            // The administrator's code opens what stands behind it.
            if (auto *segredo = qobject_cast<frmPedeSegredo *>(&janela)) {
                segredo->TXT->setText(codigoPredefinido);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        const QList<QMdiSubWindow *> antes = principal.MDIArea->subWindowList();
        const QWidgetList sozinhasAntes = QApplication::topLevelWidgets();
        if (c.corre)
            c.corre(principal);
        else if (!principal.Menus->executa(nome))
            falhas << QStringLiteral("%1 (%2): no such menu item").arg(chave, nomeIdioma(idioma));
        QCoreApplication::processEvents();
        host.driveModals({});
        QList<InspeccaoJanela::TextoMostrado> &perguntas = lidos[chave + QStringLiteral(" (dialog host)")][idioma];
        for (const ui::ScriptedDialogHost::Question &q : host.asked()) {
            juntaPergunta(perguntas, q);
            ++lido;
        }
        QList<QPointer<QWidget>> abertas;
        for (QMdiSubWindow *moldura : principal.MDIArea->subWindowList())
            if (!antes.contains(moldura) && moldura->widget())
                abertas << moldura->widget();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ChildWindow *>(w) && w->isVisible() && !sozinhasAntes.contains(w))
                abertas << w;
        for (const QPointer<QWidget> &janela : std::as_const(abertas)) {
            lidos[QStringLiteral("%1 %2").arg(chave, janela->objectName())][idioma] << textosDe(*janela);
            cortados(*janela);
            ++lido;
        }
        if (!lido)
            falhas << QStringLiteral("%1 (%2): opened nothing and asked nothing").arg(chave, nomeIdioma(idioma));
        else if (c.abre && !vistas.contains(QLatin1String(c.abre)))
            falhas << QStringLiteral("%1 (%2): did not open %3; it showed %4")
                          .arg(chave, nomeIdioma(idioma), QLatin1String(c.abre), vistas.join(QStringLiteral(", ")));
        for (const QPointer<QWidget> &janela : std::as_const(abertas))
            if (janela)
                janela->close();
        principal.MDIArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.reset();
    }
}

} // namespace DialogosComandos
