#include "planning/JanelasPlaneamento.h"

#include "common/WindowRegistry.h"
#include "planning/chapterplan/dialogs/frmPlanoCapituloEquipasInserirRecursos.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCompras.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCriarNovaCompra.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCriarNovoEquipaRecurso.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosEquipasEditar.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosEquipas.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosSubTarefas.h"
#include "planning/chapterplan/dialogs/frmPlanoCapitulosSucessoras.h"
#include "planning/chapterplan/frmPlaneamentos.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/chapterplan/print/ImprimirPlanoCapitulos.h"
#include "planning/memorandum/windows/frmImagensMD.h"
#include "planning/memorandum/windows/frmImagensMDEditar.h"
#include "planning/objectives/windows/frmPlanoObjetivosObras2.h"
#include "planning/print/ImprimirPlanoSemanal.h"
#include "planning/siteplans/SeletoresPlano.h"
#include "planning/siteplans/frmPlano2.h"
#include "planning/siteplans/frmControleCompras.h"
#include "planning/siteplans/ImpressoesRegisto.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/frmControleComprasEditar2.h"
#include "planning/siteplans/CorreioDireccaoObra.h"
#include "planning/siteplans/DialogosRelatorioObra.h"
#include "planning/siteplans/frmPlanoCompras.h"
#include "planning/siteplans/plan2/frmPlanoCompras2.h"
#include "planning/siteplans/frmPlanoGeral.h"
#include "planning/siteplans/frmPlanoSemanal2.h"
#include "planning/sitetasks/windows/frmControleComprasAcoes.h"
#include "planning/sitetasks/windows/frmControleComprasAcoes2.h"
#include "planning/sitetasks/windows/frmControleComprasAcoesEditar.h"
#include "planning/weeklyplan/windows/GraficosPlanoSemanal.h"
#include "planning/weeklyplan/windows/PopUpDirecaoObra.h"
#include "planning/weeklyplan/windows/frmPlanoSemanal.h"
#include "planning/weeklyplan/windows/frmPlanoSemanalObra.h"
#include "planning/weeklyplan/windows/frmPlanosSemanalGlobal.h"

void PreparaTarefasObras(ChildWindow &janela, ObrasTarefas)
{
    if (auto *tarefas = qobject_cast<frmControleComprasAcoes *>(&janela))
        tarefas->obra = QStringLiteral("todas");
}

void registerPlanningWindows()
{
    // The works register's report e-mails over each work's plan figures.
    relatoriosobra::RegistaEmailsGestao();
    // Each opening of the chapter plan is a window of its own: the budget's plan and its versions
    // side by side.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmPlanoCapitulos(); });
    // A task's sub-tasks or payment profile, one dialog per opening, modal over its plan.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulosSubTarefas"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoCapitulosSubTarefas(); }, WindowRegistry::Presentation::Modal);
    // A task's labour and equipment, likewise.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulosEquipas"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoCapitulosEquipas(); }, WindowRegistry::Presentation::Modal);

    // A new team or planning resource of the price database, likewise.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulosCriarNovoEquipaRecurso"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoCapitulosCriarNovoEquipaRecurso(); }, WindowRegistry::Presentation::Modal);
    // A task's purchases and a new purchase of the price database, likewise.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulosCompras"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoCapitulosCompras(); }, WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulosCriarNovaCompra"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoCapitulosCriarNovaCompra(); }, WindowRegistry::Presentation::Modal);
    // A team's make-up and the planning-resource picker, likewise.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulosEquipasEditar"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoCapitulosEquipasEditar(); }, WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapituloEquipasInserirRecursos"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoCapituloEquipasInserirRecursos(); }, WindowRegistry::Presentation::Modal);
    // One link of a plan, likewise.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCapitulosSucessoras"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoCapitulosSucessoras(); }, WindowRegistry::Presentation::Modal);
    // The register of the budget's plan versions, a works-management window, one brought forward
    // when open.
    WindowRegistry::registerWindow(QStringLiteral("frmPlaneamentos"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmPlaneamentos(); });

    // The work-plan memorandum of the budget's plan, a window per press of the article list's "MD".
    WindowRegistry::registerWindow(QStringLiteral("frmImagensMD"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmImagensMD(); });
    // One task's text, resources and duration, over the memorandum window.
    WindowRegistry::registerWindow(QStringLiteral("frmImagensMDEditar"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmImagensMDEditar(); }, WindowRegistry::Presentation::Modal);

    // The works reports' dialogs: the status e-mails, the general report page, the preparation
    // state picker.
    WindowRegistry::registerWindow(QStringLiteral("frmControleEmail"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleEmail(); }, WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmControleRelatorioGeral"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleRelatorioGeral(); }, WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmControlePreparacaoEditar"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControlePreparacaoEditar(); }, WindowRegistry::Presentation::Modal);

    // The works register's printouts of its flagged works, which enable its print buttons.
    RegistaImpressoesRegisto();

    // The chapter plan's printout, which enables the plan window's print command.
    ImprimirPlanoCapitulos::Regista();

    // The weekly plans' charts: the PPC history, a site's plan deviations and its delay charts,
    // one window per opening; the openers set the site (and the source) first. Registered before
    // the boards, whose pictures open them when they are there.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoSemanalPPC"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmPlanoSemanalPPC(); });
    WindowRegistry::registerWindow(QStringLiteral("frmControleGraficoDesvios"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleGraficoDesvios(); });
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoAtrasosGrafico"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmPlanoAtrasosGrafico(); },
                                   WindowRegistry::Presentation::Modal);

    // The budget board's three printouts, which its print commands hand to the print dialog.
    ImprimirPlanoSemanal::Regista();

    // The weekly plan of the open budget, a works-management window (the navigator shows the works
    // tree beside it), one brought forward when open; its opening may refuse (no budget, or a
    // locked one without the plan's tables) after saying why.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoSemanalObra"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return frmPlanoSemanalObra::Abre(); });

    // The weekly plan of one site in the cost-control database: the works strip shares one, the
    // site dashboard opens one of its own; it stays closed, after saying why, when the database
    // cannot be opened.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoSemanal"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return frmPlanoSemanal::Abre(); });

    // Every site's weekly plans for the planning manager: each opening a window of its own with its
    // own week; it stays closed, after saying why, when the database cannot be opened.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanosSemanalGlobal"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return frmPlanosSemanalGlobal::Abre(); });
    // "Gestão de Obras": the menu of the director's planned sites, made and run modal by the main
    // window at each use.
    WindowRegistry::registerWindow(QStringLiteral("PopUpDirecaoObra"), QString(), WindowRegistry::Policy::New,
                                   [] { return new PopUpDirecaoObra(); }, WindowRegistry::Presentation::Modal);

    // A task of the site's plan and the two choices it asks for, each a modal dialog per opening.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoSemanal2"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoSemanal2(); }, WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoSemanal3"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoSemanal3(); }, WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoSemanal4"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmPlanoSemanal4(); }, WindowRegistry::Presentation::Modal);
    // The chart of the site plan's coded tasks; its openers set the plan file first.
    WindowRegistry::registerWindow(QStringLiteral("frmPlano2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmPlano2(); });

    // The first purchase plan: one instance, made hidden by the purchase editor that loads it and
    // writes through it.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCompras"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return frmPlanoCompras::Abre(); });
    // The second purchase plan of the current site, one instance; it stays closed, after saying
    // why, when the cost-control file cannot be opened.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoCompras2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return frmPlanoCompras2::Abre(); });
    // The editor of one purchase: the dashboard's modal dialog, or the purchase plan's panel.
    WindowRegistry::registerWindow(QStringLiteral("frmControleComprasEditar"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleComprasEditar(); }, WindowRegistry::Presentation::Modal);
    // A purchase without a folder: a modal dialog per opening.
    WindowRegistry::registerWindow(QStringLiteral("frmControleComprasEditar2"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleComprasEditar2(); }, WindowRegistry::Presentation::Modal);

    // A site's planning dashboard, one window per opening so that several sites sit side by side;
    // its openers set the site and its plan link first.
    WindowRegistry::registerWindow(QStringLiteral("frmControleCompras"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControleCompras(); });
    // A site's general plan: one window, which the works tab strip brings forward on the site's
    // plan.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoGeral"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmPlanoGeral(); });

    // The site task lists: a window of its own for every opener, several side by side; and the
    // state dialog of one task.
    WindowRegistry::registerWindow(QStringLiteral("frmControleComprasAcoes"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControleComprasAcoes(); },
                                   WindowRegistry::Presentation::TopLevel);
    // The leaner list with a requirement on each task; nothing opens it yet.
    WindowRegistry::registerWindow(QStringLiteral("frmControleComprasAcoes2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControleComprasAcoes2(); },
                                   WindowRegistry::Presentation::TopLevel);
    WindowRegistry::registerWindow(QStringLiteral("frmControleComprasAcoesEditar"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleComprasAcoesEditar(); }, WindowRegistry::Presentation::Modal);

    // A site's monthly objectives: one window, which the works tab strip brings forward on the
    // current site; it stays closed, after saying why, when the database cannot be opened.
    WindowRegistry::registerWindow(QStringLiteral("frmPlanoObjetivosObras2"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return frmPlanoObjetivosObras2::Abre(); });
}
