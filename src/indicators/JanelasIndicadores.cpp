#include "indicators/JanelasIndicadores.h"

#include "common/WindowRegistry.h"
#include "indicators/RegistoGestao.h"
#include "indicators/data/IndicadoresDividas.h"
#include "indicators/data/IndicadoresFirma.h"
#include "indicators/data/IndicadoresMensaisObras.h"
#include "indicators/management/CatalogoIndicadores.h"
#include "indicators/monthly/frmControleMensalGlobal.h"
#include "indicators/monthly/frmControleObrasAdj.h"
#include "indicators/monthly/frmControleObrasAutos.h"
#include "indicators/quality/JanelaMesesFirma.h"
#include "indicators/quality/frmControleEQlista.h"
#include "indicators/quality/frmControleEmpresa.h"
#include "indicators/quality/frmControleMetas.h"
#include "indicators/quality/frmControlePagMensal.h"

void PreparaResultadosGlobais(ChildWindow &janela, MenuControloCustos menu)
{
    if (auto *resultados = qobject_cast<frmControleMensalGlobal *>(&janela))
        resultados->defineModoControloCustos(menu == MenuControloCustos::ControloCustos);
}

void PreparaMetas(ChildWindow &janela, AberturaMetas abertura)
{
    if (auto *metas = qobject_cast<frmControleMetas *>(&janela))
        metas->setDireitoAbertura(abertura == AberturaMetas::PelaEmpresa ? QStringLiteral("Empresa") : QString());
}

void registerIndicatorsWindows()
{
    // The tender register shows the works in portfolio that the management indicators compute.
    FuncoesPublicas::RegistaCarteira();
    // The management reports, the weekly mail, the delay summary and the e-mails other areas start.
    FuncoesPublicas::RegistaRelatoriosGestao();
    IndicadoresMensaisObras::RegistaMetas();
    IndicadoresMensaisObras::RegistaReclamacoes(IndicadoresMensaisObras::ReclamacoesDoRegisto);
    IndicadoresFirma::RegistaMetas();
    IndicadoresDividas::RegistaMetas();
    // The indirect costs, modal over the firm configuration that opens it.
    WindowRegistry::registerWindow(QStringLiteral("frmControleCustosIndiretos"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleCustosIndiretos; }, WindowRegistry::Presentation::Modal);
    // The debts, opened by the monthly indicators' balances button.
    WindowRegistry::registerWindow(QStringLiteral("frmControlePagMensal"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::New, [] { return new frmControlePagMensal; });
    // The firm's own monthly indicators, one instance each from their menus.
    WindowRegistry::registerWindow(QStringLiteral("frmControleOutros"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleOutros; });
    WindowRegistry::registerWindow(QStringLiteral("frmControleMarketing"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleMarketing; });
    WindowRegistry::registerWindow(QStringLiteral("frmControleRH"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleRH; });
    // The firm's monthly indicators, one window for both menus: each opening says its source.
    WindowRegistry::registerWindow(QStringLiteral("frmControleMensalGlobal"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleMensalGlobal; });
    // The balanced scorecard, from its menu and the start-up keyword.
    WindowRegistry::registerWindow(QStringLiteral("frmControleEmpresa"), QString::fromLatin1(ChildWindow::TagGestaoObras),
                                   WindowRegistry::Policy::Shared, [] { return new frmControleEmpresa; });
    // The goals editor, modal over whatever opens it; it loads as it is shown, once its opener
    // has named the right it answers to.
    WindowRegistry::registerWindow(QStringLiteral("frmControleMetas"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleMetas; }, WindowRegistry::Presentation::Modal);
    // A month's equipment list, modal over the indicator window that opens it, which sets the
    // month before loading it.
    WindowRegistry::registerWindow(QStringLiteral("frmControleEQlista"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleEQlista; }, WindowRegistry::Presentation::Modal);
    // A month's awarded works, modal over the monthly indicators, which set the month first.
    WindowRegistry::registerWindow(QStringLiteral("frmControleObrasAdj"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleObrasAdj; }, WindowRegistry::Presentation::Modal);
    // The works in execution of a month, modal over the monthly indicators, which set the month
    // and the source of the invoicing first.
    WindowRegistry::registerWindow(QStringLiteral("frmControleObrasAutos"), QString(), WindowRegistry::Policy::New,
                                   [] { return new frmControleObrasAutos; }, WindowRegistry::Presentation::Modal);
}
