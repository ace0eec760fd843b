#include "quality/JanelasQualidade.h"

#include "common/WindowRegistry.h"
#include "quality/actions/frmAcoes.h"
#include "quality/actions/frmAcoes2.h"
#include "quality/actions/frmAcoesMelhoria.h"
#include "quality/actions/frmAcoesMelhoria2.h"
#include "quality/complaints/frmControleR1.h"
#include "quality/complaints/frmControleR2.h"
#include "quality/complaints/frmControleR3.h"
#include "quality/tasks/frmSGQTarefas.h"
#include "quality/tasks/frmSGQTarefas2.h"
#include "quality/tasks/frmSGQTarefas3.h"
#include "quality/tasks/frmSGQTarefas4.h"

void PreparaAccoes(ChildWindow &janela, TipoAccoes tipo)
{
    if (auto *accoes = qobject_cast<frmAcoes *>(&janela))
        accoes->tipoacao = tipo == TipoAccoes::Correctivas ? QStringLiteral("AC") : QStringLiteral("AM");
}

void registerQualityWindows()
{
    using Modo = frmSGQTarefas::Modo;
    using EsquemaQualidade::Vista;
    using Policy = WindowRegistry::Policy;
    // The task calendar, one for the program (its module copy opens it alone).
    WindowRegistry::registerWindow(QStringLiteral("frmSGQTarefas"), QString(), Policy::Shared,
                                   [] { return new frmSGQTarefas(Modo::Calendario); });
    // The site-direction definitions and one work's calendar: a new window at every use.
    WindowRegistry::registerWindow(QStringLiteral("frmSGQTarefas5"), QString(), Policy::New,
                                   [] { return new frmSGQTarefas(Modo::Definicoes); });
    WindowRegistry::registerWindow(QStringLiteral("frmSGQTarefas7"), QString(), Policy::New,
                                   [] { return new frmSGQTarefas(Modo::UmaObra); });
    // The action plan in either plan and the non-conformities, one each; the command line's
    // process start makes its own plan window.
    WindowRegistry::registerWindow(QStringLiteral("frmAcoes"), QString(), Policy::Shared, [] { return new frmAcoes; });
    WindowRegistry::registerWindow(QStringLiteral("frmAcoesMelhoria"), QString(), Policy::Shared, [] { return new frmAcoesMelhoria; });
    // The complaints register by site: one for the program, which the indicators give a month.
    WindowRegistry::registerWindow(QStringLiteral("frmControleR1"), QString(), Policy::Shared, [] { return new frmControleR1; });
    // The dialogs, modal over the window that opens them, which sets their properties first.
    const std::pair<const char *, std::function<ChildWindow *()>> dialogos[] = {
        {"frmSGQTarefas2", [] { return new frmSGQTarefas2(Vista::Sistema); }},
        {"frmSGQTarefas6", [] { return new frmSGQTarefas2(Vista::Obras); }},
        {"frmSGQTarefas4", [] { return new frmSGQTarefas4(Vista::Sistema); }},
        {"frmSGQTarefas8", [] { return new frmSGQTarefas4(Vista::Obras); }},
        {"frmSGQTarefas3", [] { return new frmSGQTarefas3; }},
        {"frmAcoes2", [] { return new frmAcoes2; }},
        {"frmAcoesMelhoria2", [] { return new frmAcoesMelhoria2; }},
        {"frmControleR2", [] { return new frmControleR2; }},
        {"frmControleR3", [] { return new frmControleR3; }},
        {"frmControleR4", [] { return new frmControleR4; }},
    };
    for (const auto &[forma, fabrica] : dialogos)
        WindowRegistry::registerWindow(QString::fromLatin1(forma), QString(), Policy::New, fabrica,
                                       WindowRegistry::Presentation::Modal);
}
