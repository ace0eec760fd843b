#include "extraworks/JanelasTrabalhos.h"

#include "common/WindowRegistry.h"
#include "extraworks/LinhasProposta.h"
#include "extraworks/frmActividadesTM.h"
#include "extraworks/frmArtigosTM.h"
#include "extraworks/frmArtigosTMImportar.h"
#include "extraworks/frmMargensTM.h"
#include "extraworks/frmPrecosDiretosTM.h"
#include "extraworks/frmResumoTM.h"
#include "extraworks/frmRecursosTM.h"
#include "extraworks/frmTrabalhosAMais.h"

void registerExtraWorksWindows()
{
    // One register, brought forward when it is open.
    WindowRegistry::registerWindow(QStringLiteral("frmTrabalhosAMais"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmTrabalhosAMais(); });
    // A list per opening, so that proposals are open side by side.
    WindowRegistry::registerWindow(QStringLiteral("frmArtigosTM"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmArtigosTM(); });
    // The contract-price picker, one per import, modal over the list that opened it.
    WindowRegistry::registerWindow(QStringLiteral("frmArtigosTMImportar"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmArtigosTMImportar(); },
                                   WindowRegistry::Presentation::Modal);
    LinhasProposta::Regista();
    // The proposal's direct prices, summary and margins: a window per opening, modal over its list.
    WindowRegistry::registerWindow(QStringLiteral("frmPrecosDiretosTM"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPrecosDiretosTM(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmResumoTM"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmResumoTM(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmMargensTM"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmMargensTM(); },
                                   WindowRegistry::Presentation::Modal);
    // A proposal's activity and resource lists, one per opening, modal over its article list.
    WindowRegistry::registerWindow(QStringLiteral("frmActividadesTM"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmActividadesTM(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmRecursosTM"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmRecursosTM(); },
                                   WindowRegistry::Presentation::Modal);
}
