#include "hr/JanelasRecursosHumanos.h"

#include "common/WindowRegistry.h"
#include "hr/register/frmACRegistos.h"
#include "hr/register/frmACRegistosFeriados.h"

void registerHrWindows()
{
    // The labour register: a new one for every use, each on its own month and view. A register
    // that may not or cannot open (no HR right, no personnel database) is never made.
    WindowRegistry::registerWindow(QStringLiteral("frmACRegistos"), QString(), WindowRegistry::Policy::New,
                                   []() -> ChildWindow * {
                                       auto *janela = new frmACRegistos;
                                       if (!janela->Form_Load()) {
                                           delete janela;
                                           return nullptr;
                                       }
                                       return janela;
                                   });
    // The day-header double-click of the register: a modal marker for one day.
    WindowRegistry::registerWindow(QStringLiteral("frmACRegistosFeriados"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmACRegistosFeriados; });
}
