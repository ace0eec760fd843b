#include "tenders/JanelasPropostas.h"

#include "common/WindowRegistry.h"
#include "tenders/data/IndicadoresMensaisOrcamentos.h"
#include "tenders/register/frmControleOrcam.h"
#include "tenders/register/frmControleOrcam2.h"
#include "tenders/register/frmControleOrcam2Link.h"
#include "tenders/register/frmControleOrcam3.h"
#include "tenders/register/frmControleOrcamMensal.h"
#include "tenders/register/frmControleOrcamMensal2.h"
#include "tenders/register/frmControleOrcamResp.h"

void registerTendersWindows()
{
    // The goals editor names these columns, and the scorecard reads their months, without the window.
    IndicadoresMensaisOrcamentos::RegistaMetas();
    // The production report of the works register reads the last month of these indicators.
    IndicadoresMensaisOrcamentos::RegistaFigurasEmpresa();
    // One register, for the menu and the module's own start.
    WindowRegistry::registerWindow(QStringLiteral("frmControleOrcam"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleOrcam; });
    // A tender's record, modal over the list that opened it.
    WindowRegistry::registerWindow(QStringLiteral("frmControleOrcam2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleOrcam2; },
                                   WindowRegistry::Presentation::Modal);
    // The monthly indicators: one for the menu; the register's button asks for a new one.
    WindowRegistry::registerWindow(QStringLiteral("frmControleOrcamMensal"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleOrcamMensal; });
    // The dialogs of a tender: its state, its people responsible, its platform link.
    for (const auto &[forma, fabrica] : std::initializer_list<std::pair<const char *, WindowRegistry::Factory>>{
             {"frmControleOrcamMensal2", [] { return static_cast<ChildWindow *>(new frmControleOrcamMensal2); }},
             {"frmControleOrcam3", [] { return static_cast<ChildWindow *>(new frmControleOrcam3); }},
             {"frmControleOrcamResp", [] { return static_cast<ChildWindow *>(new frmControleOrcamResp); }},
             {"frmControleOrcam2Link", [] { return static_cast<ChildWindow *>(new frmControleOrcam2Link); }}})
        WindowRegistry::registerWindow(QString::fromLatin1(forma), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                       WindowRegistry::Policy::New, fabrica, WindowRegistry::Presentation::Modal);
}
