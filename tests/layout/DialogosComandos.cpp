#include "layout/DialogosComandos.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "app/rights/frmAutorizacoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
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
#include <QPushButton>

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

// The windows Advanced Settings' buttons open that the registry does not hold, by name: its
// other buttons open registered windows, which the registry's walk reads on their own.
const QStringList &janelasDasConfiguracoes()
{
    static const QStringList janelas = {QStringLiteral("frmAutorizacoesUtilizadores"), QStringLiteral("frmAutorizacoesConfig"),
                                        QStringLiteral("frmColarCampo")};
    return janelas;
}

// Clicks the buttons of Advanced Settings that open those windows, as a user would; the paste
// tool opens its window only on a budget that can be written.
void clicaConfiguracoes(frmAutorizacoes &configuracoes)
{
    configuracoes.Command1->click();
    Q_EMIT configuracoes.UserControl20->Click(0);
    if (DbOrcamento.isOpen() && !OrcamentoBloqueado && !DbOrcamento.isReadOnly())
        configuracoes.Command2->click();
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
            QList<InspeccaoJanela::TextoMostrado> textos = textosDe(janela);
            // The paste tool lists the open budget's own tables and fields, by the names it writes into.
            if (janela.objectName() == QLatin1String("frmColarCampo"))
                textos.removeIf([](const InspeccaoJanela::TextoMostrado &t) { return t.chave.startsWith(QLatin1String("Combo")); });
            lidos[QStringLiteral("%1 %2").arg(chave, janela.objectName())][idioma] << textos;
            cortados(janela);
            ++lido;
            // What Advanced Settings' buttons open lies whole in its window too.
            if (janelasDasConfiguracoes().contains(janela.objectName()))
                for (const QString &f : InspeccaoJanela::ForaDaJanela(janela) + InspeccaoJanela::BotoesSemLegenda(janela))
                    falhas << QStringLiteral("%1 %2 (%3): %4").arg(chave, janela.objectName(), nomeIdioma(idioma), f);
            // The administrator's code opens what stands behind it.
            if (auto *segredo = qobject_cast<frmPedeSegredo *>(&janela)) {
                segredo->TXT->setText(codigoPredefinido);
                return int(QDialog::Accepted);
            }
            if (auto *configuracoes = qobject_cast<frmAutorizacoes *>(&janela))
                clicaConfiguracoes(*configuracoes);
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
        if (vistas.contains(QLatin1String("frmAutorizacoes")))
            for (const QString &janela : janelasDasConfiguracoes())
                if (!vistas.contains(janela) && (janela != QLatin1String("frmColarCampo") || DbOrcamento.isOpen()))
                    falhas << QStringLiteral("%1 (%2): Advanced Settings did not open %3; it showed %4")
                                  .arg(chave, nomeIdioma(idioma), janela, vistas.join(QStringLiteral(", ")));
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
