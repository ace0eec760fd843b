#include "hr/JanelasRecursosHumanos.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/employees/frmAC.h"
#include "hr/employees/frmAC2.h"
#include "hr/employees/frmACEditar.h"
#include "hr/employees/frmACEditar2.h"
#include "hr/register/frmACRegistos.h"
#include "hr/register/frmACRegistosFeriados.h"

namespace {

constexpr int kJanelasRhSemDireito = 7600;

// A window that shows or writes personal data checks the HR right itself, whichever window or
// command opens it.
// Rights that cannot be read are said as such, and no window opens.
template <typename Janela>
ChildWindow *janelaRhComDireito()
{
    try {
        if (!EsquemaRecursosHumanos::DireitoRH()) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kJanelasRhSemDireito), MsgBoxCentrada::Aviso);
            return nullptr;
        }
    } catch (const FuncoesPublicas::AutorizacaoIlegivel &e) {
        MsgBoxCentrada::MostraMensagem(e.texto(), MsgBoxCentrada::Aviso);
        return nullptr;
    }
    return new Janela;
}

} // namespace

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
                                   janelaRhComDireito<frmACRegistosFeriados>);
    // The employees and their month's allowances: a new list for every use, on the same terms.
    WindowRegistry::registerWindow(QStringLiteral("frmAC"), QString(), WindowRegistry::Policy::New, []() -> ChildWindow * {
        auto *janela = new frmAC;
        if (!janela->Form_Load()) {
            delete janela;
            return nullptr;
        }
        return janela;
    });
    // The daily allowance sheet of one employee, from the list: a new one each time, not modal.
    WindowRegistry::registerWindow(QStringLiteral("frmAC2"), QString(), WindowRegistry::Policy::New,
                                   janelaRhComDireito<frmAC2>);
    // An employee's record, modal, from the list and from the register.
    WindowRegistry::registerWindow(QStringLiteral("frmACEditar"), QString(), WindowRegistry::Policy::New,
                                   janelaRhComDireito<frmACEditar>);
    // The yearly vacation summary, modal, from the record.
    WindowRegistry::registerWindow(QStringLiteral("frmACEditar2"), QString(), WindowRegistry::Policy::New,
                                   janelaRhComDireito<frmACEditar2>);
}
