#include "costcontrol/JanelasControloCustos.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/frmProcedimento.h"
#include "costcontrol/sheet/frmControle2.h"
#include "costcontrol/sheet/ImprimirConferencias.h"
#include "costcontrol/sheet/frmControle2MO.h"
#include "costcontrol/sheet/frmControleConcluirFornec.h"
#include "costcontrol/sheet/frmControleCustos.h"
#include "costcontrol/sheet/frmControleCustosMensais.h"
#include "costcontrol/sheet/frmInserirCompra.h"
#include "costcontrol/sheet/frmMapaCompEmpresasFaturacao.h"
#include "costcontrol/sheet/frmControleCorrigirStocks.h"
#include "costcontrol/sheet/frmControleNovoFornecedor.h"
#include "costcontrol/sheet/frmControleForn.h"
#include "costcontrol/sheet/frmControlefornecVGN.h"
#include "costcontrol/sheet/frmControlefornecVGNObra.h"
#include "costcontrol/sheet/frmControle3.h"
#include "costcontrol/sheet/frmControle4.h"
#include "costcontrol/sheet/frmControle5.h"
#include "costcontrol/sheet/frmControleLancamentosClientes.h"
#include "costcontrol/sheet/frmControleLancamentosClientes2.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/monthly/frmControle6.h"
#include "costcontrol/monthly/frmControleListaFCL.h"
#include "costcontrol/monthly/frmControleMensal.h"
#include "costcontrol/monthly/frmControleMensalGlobalPorObra.h"
#include "costcontrol/monthly/frmCustosMaoObra.h"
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
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kJanelasSemAutorizacao), MsgBoxCentrada::Aviso);
        return nullptr;
    }
    return new Janela();
}

} // namespace

void PreparaListaObras(ChildWindow &janela, MenuControloCustos menu)
{
    const bool controloCustos = menu == MenuControloCustos::ControloCustos;
    if (auto *registo = qobject_cast<frmControle *>(&janela))
        registo->defineModoControloCustos(controloCustos);
    else if (auto *resultados = qobject_cast<frmControleMensalGlobalPorObra *>(&janela))
        resultados->defineModoControloCustos(controloCustos);
}

void registerCostControlWindows()
{
    // The monthly results and their lists take the outside mode's credits from its postings.
    LancamentosLedgora::RegistaFonte();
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
    // A supply's editor and the conclusion of a supply: modal, a new one each time, opened by
    // name from the cost sheet, the debts, the order lists and the comparison maps.
    WindowRegistry::registerWindow(QStringLiteral("frmControleForn"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleForn(); }, WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmControleConcluirFornec"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleConcluirFornec(); },
                                   WindowRegistry::Presentation::Modal);
    // The orders of a month: modal over the indicators, a new list per month opened. The orders
    // of a work: a new list per opening from a cost sheet, several open at once.
    WindowRegistry::registerWindow(QStringLiteral("frmControlefornecVGN"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControlefornecVGN(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmControlefornecVGNObra"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControlefornecVGNObra(); });
    // The monthly results of a site: one shared window; the sites list asks for a new one.
    WindowRegistry::registerWindow(QStringLiteral("frmControleMensal"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleMensal(); });
    // Every work's results over a year: one shared window, in the source of the menu that opened it.
    WindowRegistry::registerWindow(QStringLiteral("frmControleMensalGlobalPorObra"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleMensalGlobalPorObra(); });
    // The documents of a month: a new window per month opened; the company-wide indicators ask
    // for the shared one.
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFCL"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleListaFCL(); });
    // Whether a client document is an advance payment: a modal dialog per document.
    WindowRegistry::registerWindow(QStringLiteral("frmControle6"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControle6(); }, WindowRegistry::Presentation::Modal);
    // A supplier's or client's documents at the work, modal over the sheet, and the check dialog
    // they and the awaiting-check list ask: each new per use.
    WindowRegistry::registerWindow(QStringLiteral("frmControle3"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControle3(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmControle4"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControle4(); },
                                   WindowRegistry::Presentation::Modal);
    // One list of the postings awaiting check, made again on each opening so that it reads the
    // check rows just added.
    WindowRegistry::registerWindow(QStringLiteral("frmControle5"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmControle5(); });
    // The monthly labour and equipment costs of every site: a new modal window per opening, outside
    // the main window's frame. Its register twin is opened by no command; it registers for whoever
    // asks for it by name.
    WindowRegistry::registerWindow(QStringLiteral("frmCustosMaoObra"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmCustosMaoObra(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmRegistoMOEQ"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New,
                                   [] { return new frmCustosMaoObra(frmCustosMaoObra::Variante::Registo); },
                                   WindowRegistry::Presentation::Modal);
    // The purchase cost control of the open budget: one window, brought forward when open; its
    // invoices (also opened by the map register), new purchase and months are modal, new each time.
    WindowRegistry::registerWindow(QStringLiteral("frmControleCustos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Shared, [] { return frmControleCustos::Abre(); });
    WindowRegistry::registerWindow(QStringLiteral("frmMapaCompEmpresasFaturacao"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmMapaCompEmpresasFaturacao(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmInserirCompra"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmInserirCompra(); }, WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmControleCustosMensais"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleCustosMensais(); },
                                   WindowRegistry::Presentation::Modal);
    // The outside program's stock postings, modal over the rights window that opens them, and
    // the new supplier for that program, which nothing opens yet: both new per use.
    WindowRegistry::registerWindow(QStringLiteral("frmControleCorrigirStocks"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleCorrigirStocks(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmControleNovoFornecedor"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleNovoFornecedor(); },
                                   WindowRegistry::Presentation::Modal);
    ImprimirConferencias::Regista();
    // The firm's written procedures, which the works windows show beside their commands: one
    // viewer, made again for each procedure asked for.
    WindowRegistry::registerWindow(QStringLiteral("frmProcedimento"), QString(), WindowRegistry::Policy::Reloaded,
                                   [] { return new frmProcedimento(); });
}
