#include "budget/JanelasOrcamento.h"

#include "budget/categories/frmCriarPrecoDireto.h"
#include "budget/categories/frmGrupos.h"
#include "budget/categories/frmPrecosDirectos.h"
#include "budget/composition/frmArtgActvRec.h"
#include "budget/composition/frmArtgActvRec2.h"
#include "budget/composition/frmArtgActvRec3.h"
#include "budget/composition/frmInfArtigo.h"
#include "budget/composition/frmInserirRecursoCriaiNovo.h"
#include "budget/activities/frmActividades.h"
#include "budget/activities/frmActvRec.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "budget/pricedb/frmActividBD.h"
#include "budget/list/frmArtigos.h"
#include "budget/analysis/frmCurvaABC.h"
#include "budget/analysis/frmPlaneamento.h"
#include "budget/activities/frmRecursosGrafico.h"
#include "budget/exchange/frmExportarOrcamento.h"
#include "budget/plan/frmEditarActvProjRec.h"
#include "budget/plan/frmEditarActvProject.h"
#include "budget/pricedb/frmGruposBD.h"
#include "budget/analysis/frmMargens.h"
#include "budget/analysis/frmMargensCapitulos.h"
#include "budget/quantities/frmMedicoes.h"
#include "budget/list/frmNArtigos.h"
#include "budget/analysis/frmPropriedades.h"
#include "budget/quantities/frmQuantidades.h"
#include "budget/resources/frmRecursos.h"
#include "budget/pricedb/frmRecursosBD.h"
#include "budget/analysis/frmResumo.h"
#include "budget/pricedb/frmSeguranca.h"
#include "budget/pickers/frmInserirActividades.h"
#include "budget/pickers/frmInserirActividades2.h"
#include "budget/pickers/frmInserirRecursos.h"
#include "budget/pickers/frmInserirRecursos2.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/WindowRegistry.h"

RowFlags CapitulosIncompletos;

void registerBudgetWindows()
{
    // One list at a time, brought forward when it is open.
    WindowRegistry::registerWindow(QStringLiteral("frmArtigos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Shared, [] { return new frmArtigos(); });
    // The budget's activities, made again at every opening so that they show the current mode.
    WindowRegistry::registerWindow(QStringLiteral("frmActividades"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmActividades(); });
    // One activity's composition: a new window per opening, each nested level its own.
    WindowRegistry::registerWindow(QStringLiteral("frmActvRec"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmActvRec(); },
                                   WindowRegistry::Presentation::Modal);
    // One article's composition, opened from the list for one article at a time.
    WindowRegistry::registerWindow(QStringLiteral("frmArtgActvRec"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::New, [] { return new frmArtgActvRec(); },
                                   WindowRegistry::Presentation::Modal);
    // The pickers and the new-record dialog, a new one per use, run modally over their opener.
    const QString semSeparador = QString::fromLatin1(ChildWindow::TagSemSeparador);
    WindowRegistry::registerWindow(QStringLiteral("frmInserirRecursos"), semSeparador, WindowRegistry::Policy::New,
                                   [] { return new frmInserirRecursos(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmInserirActividades"), semSeparador, WindowRegistry::Policy::New,
                                   [] { return new frmInserirActividades(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmInserirRecursoCriaiNovo"), semSeparador, WindowRegistry::Policy::New,
                                   [] { return new frmInserirRecursoCriaiNovo(); },
                                   WindowRegistry::Presentation::Modal);
    // The groups, one list brought forward; the direct-price categories recomputed in the mode of
    // each opening; the new-category dialog, a new one per use over the article list.
    WindowRegistry::registerWindow(QStringLiteral("frmGrupos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Shared, [] { return new frmGrupos(); });
    WindowRegistry::registerWindow(QStringLiteral("frmPrecosDirectos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmPrecosDirectos(); });
    // The resources, loaded fresh at every opening.
    WindowRegistry::registerWindow(QStringLiteral("frmRecursos"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmRecursos(); });
    // The cost of the selected articles by resource type, a new one per showing.
    WindowRegistry::registerWindow(QStringLiteral("frmNArtigos"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmNArtigos(); },
                                   WindowRegistry::Presentation::Modal);
    // The budget's properties, a modal dialog computed afresh at every opening.
    WindowRegistry::registerWindow(QStringLiteral("frmPropriedades"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [] { return new frmPropriedades(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmCriarPrecoDireto"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmCriarPrecoDireto(); },
                                   WindowRegistry::Presentation::Modal);

    // The price database's editors, one each; the security window is modal.
    const QString baseDados = QString::fromLatin1(ChildWindow::TagBaseDados);
    WindowRegistry::registerWindow(QStringLiteral("frmActividBD"), baseDados, WindowRegistry::Policy::Shared,
                                   [] { return new frmActividBD(); });
    WindowRegistry::registerWindow(QStringLiteral("frmRecursosBD"), baseDados, WindowRegistry::Policy::Shared,
                                   [] { return new frmRecursosBD(); });
    WindowRegistry::registerWindow(QStringLiteral("frmGruposBD"), baseDados, WindowRegistry::Policy::Shared,
                                   [] { return new frmGruposBD(); });
    WindowRegistry::registerWindow(QStringLiteral("frmSeguranca"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [] { return new frmSeguranca(); },
                                   WindowRegistry::Presentation::Modal);
    // Undo of a price-database edit asks for the administrator mode like any other write.
    FuncoesPublicas::DefineVerificacaoBaseDados(&VerificaAdministrador);
    // The export dialog, a new one for each export, shown modally over its opener.
    WindowRegistry::registerWindow(QStringLiteral("frmExportarOrcamento"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmExportarOrcamento(); },
                                   WindowRegistry::Presentation::Modal);
    // An article's cost by resource type, a new one per showing over the composition editor.
    WindowRegistry::registerWindow(QStringLiteral("frmInfArtigo"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmInfArtigo(); },
                                   WindowRegistry::Presentation::Modal);
    // The summary by chapter, one brought forward; the two margin windows, modal, loaded afresh.
    WindowRegistry::registerWindow(QStringLiteral("frmResumo"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Shared, [] { return new frmResumo(); });
    WindowRegistry::registerWindow(QStringLiteral("frmMargens"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmMargens(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmMargensCapitulos"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmMargensCapitulos(); },
                                   WindowRegistry::Presentation::Modal);
    // The plan task tied to an article and its resource quantities, modal over the list.
    WindowRegistry::registerWindow(QStringLiteral("frmEditarActvProject"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmEditarActvProject(); },
                                   WindowRegistry::Presentation::Modal);
    WindowRegistry::registerWindow(QStringLiteral("frmEditarActvProjRec"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmEditarActvProjRec(); },
                                   WindowRegistry::Presentation::Modal);
    // The quantity map, one brought forward when it is open.
    WindowRegistry::registerWindow(QStringLiteral("frmQuantidades"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Shared, [] { return new frmQuantidades(); });
    // An article's measurement sheet, a new one per opening, modal over its opener.
    WindowRegistry::registerWindow(QStringLiteral("frmMedicoes"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmMedicoes(); },
                                   WindowRegistry::Presentation::Modal);
    // The ABC curve, computed afresh for the mode in force at every opening.
    WindowRegistry::registerWindow(QStringLiteral("frmCurvaABC"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmCurvaABC(); });
    // The summary with group rows and bars, one brought forward; the activities chart drawn
    // afresh from the activities list at every opening.
    WindowRegistry::registerWindow(QStringLiteral("frmPlaneamento"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Shared, [] { return new frmPlaneamento(); });
    WindowRegistry::registerWindow(QStringLiteral("frmRecursosGrafico"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Reloaded, [] { return new frmRecursosGrafico(); });
    // The composition panel docked beside the list in its expanded views, one at a time; the
    // composition summary of the list's composition view, never shown, a new one per use.
    WindowRegistry::registerWindow(QStringLiteral("frmArtgActvRec2"), QString::fromLatin1(ChildWindow::TagOrcamento),
                                   WindowRegistry::Policy::Shared, [] { return new frmArtgActvRec2(); });
    WindowRegistry::registerWindow(QStringLiteral("frmArtgActvRec3"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmArtgActvRec3(); });
    // The pickers docked under the composition panel in the article list's expanded views, one
    // each, loaded by the view that docks them and closed when it ends.
    WindowRegistry::registerWindow(QStringLiteral("frmInserirRecursos2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [] { return new frmInserirRecursos2(); });
    WindowRegistry::registerWindow(QStringLiteral("frmInserirActividades2"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::Shared, [] { return new frmInserirActividades2(); });
}
