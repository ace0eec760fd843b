#include "suppliers/JanelasFornecedores.h"

#include "common/WindowRegistry.h"
#include "suppliers/register/ListasAvaliacoesMes.h"
#include "suppliers/register/frmControleFornecClassif.h"
#include "suppliers/register/frmControleListaFornec.h"
#include "suppliers/register/frmControleListaFornecDetalhe.h"
#include "suppliers/register/frmControleListaFornecDetalhePot.h"
#include "suppliers/register/frmControleListaFornecPot.h"

void registerSupplierWindows()
{
    // The register is one window for the menu and the module start; the buttons of other
    // windows ask for a new one each time.
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornec"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleListaFornec; });
    // The purchases indicators: one window for the menu.
    WindowRegistry::registerWindow(QStringLiteral("frmControleFornecClassif"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleFornecClassif; });
    // The evaluations of a month behind the indicators: modal, a new list per month opened.
    const auto lista = [](const char *forma, WindowRegistry::Factory fabrica) {
        WindowRegistry::registerWindow(QString::fromLatin1(forma), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                       WindowRegistry::Policy::New, std::move(fabrica), WindowRegistry::Presentation::Modal);
    };
    lista("frmControleFornecClassif6", [] { return new frmControleFornecClassif6; });
    lista("frmControleFornecClassif8", [] { return new frmControleFornecClassif8; });
    lista("frmControleFornecDesc", [] { return new frmControleFornecDesc; });
    // A supplier's detail is modal, a new one for every supplier opened.
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornecDetalhe"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleListaFornecDetalhe; });
    // The referenced suppliers: one register for the menu; their editor modal, a new one per
    // supplier opened.
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornecPot"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleListaFornecPot; });
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornecDetalhePot"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleListaFornecDetalhePot; },
                                   WindowRegistry::Presentation::Modal);
}
