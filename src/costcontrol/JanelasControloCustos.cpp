#include "costcontrol/JanelasControloCustos.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/frmProcedimento.h"
#include "costcontrol/sheet/frmControle2.h"
#include "costcontrol/sheet/frmControle2MO.h"
#include "costcontrol/sheet/frmControleLancamentosClientes.h"
#include "costcontrol/sheet/frmControleLancamentosClientes2.h"
#include "costcontrol/works/frmCCConfiguracoes.h"
#include "costcontrol/works/frmCCConfigurarUtilizadores.h"
#include "costcontrol/works/frmControle.h"
#include "costcontrol/works/frmControleObras.h"

namespace {

constexpr int kJanelasSemAutorizacao = 5135;

// The configuration of cost control is made only for a user with the firm's right, however it
// is asked for; anyone else is told and gets no window.
template <class Janela>
ChildWindow *janelasConfiguracao()
{
    if (!frmCCConfigurarUtilizadores::PodeConfigurar()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kJanelasSemAutorizacao), 48);
        return nullptr;
    }
    return new Janela();
}

} // namespace

void registerCostControlWindows()
{
    // The settings: a new dialog per use. The users window is modal over it, new each time, so
    // that every opening reads the users afresh.
    WindowRegistry::registerWindow(QStringLiteral("frmCCConfiguracoes"), QString(), WindowRegistry::Policy::New,
                                   &janelasConfiguracao<frmCCConfiguracoes>);
    WindowRegistry::registerWindow(QStringLiteral("frmCCConfigurarUtilizadores"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, &janelasConfiguracao<frmCCConfigurarUtilizadores>);
    // The client correction entries: one list, brought forward when open; a new dialog per entry.
    WindowRegistry::registerWindow(QStringLiteral("frmControleLancamentosClientes"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleLancamentosClientes(); });
    WindowRegistry::registerWindow(QStringLiteral("frmControleLancamentosClientes2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleLancamentosClientes2(); });
    // The works register: one, brought forward when open. A load that stops makes no window.
    WindowRegistry::registerWindow(QStringLiteral("frmControle"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return frmControle::Abre(); });
    // A work's record is a modal dialog, a new one for every work opened.
    WindowRegistry::registerWindow(QStringLiteral("frmControleObras"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleObras; });
    // A sheet per opening, each on the current work; one opened on a work whose sheet is open
    // gives way to that one as it loads.
    WindowRegistry::registerWindow(QStringLiteral("frmControle2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControle2(); });
    // A new list of months per double-click on a sheet's labour row.
    WindowRegistry::registerWindow(QStringLiteral("frmControle2MO"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControle2MO(); });
    // The firm's written procedures, which the works windows show beside their commands: one
    // viewer, made again for each procedure asked for.
    WindowRegistry::registerWindow(QStringLiteral("frmProcedimento"), QString(), WindowRegistry::Policy::Reloaded,
                                   [] { return new frmProcedimento(); });
}
