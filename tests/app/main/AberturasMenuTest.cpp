/*
 * Runs the menu commands that open windows and compares what each one does, written as a line of
 * text, with a stored list of lines. Recording windows registered under the program's window names
 * take the place of the real ones, and report the cursor at first show and the members set on
 * them. Each command starts from the same reset state and runs twice, so that the text also tells
 * whether the second run reuses the window. The modes, panel and folders read at the end are
 * globals and main window fields, which is why the reset before each command matters. A second
 * test puts the program's real windows back in the registry and checks the members that the menu
 * rows' openings set.
 */
#include "app/main/ComandosFixture.h"

#include "app/main/ModeloMenus.h"
#include "costcontrol/JanelasControloCustos.h"
#include "indicators/JanelasIndicadores.h"
#include "planning/JanelasPlaneamento.h"
#include "quality/JanelasQualidade.h"
#include "suppliers/JanelasFornecedores.h"
#include "common/Globais.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>

#include <algorithm>
#include <set>

namespace {

// The windows the commands open that no row names: the ones their handlers choose.
constexpr const char *aberturasOutrasJanelas[] = {"frmFClientes2", "frmFclientes", "frmAutos", "frmPropriedadesAutos2"};

// The commands that open a window their row does not name: the one of the mode in force, another
// program's copy, the list in re-budgeting mode.
constexpr const char *aberturasOutrosComandos[] = {"mnuClientes", "mnuORCAM", "mnutarefas", "reorc(1)"};

// What each command does, as it did while each row's window was opened by a handler of its own.
// A mode a row's opening sets shows on the program's own window alone (the test below), not here.
constexpr const char *aberturasEsperadas[] = {
    "mnuResumo: ran[frmResumo busy] then ran[frmResumo busy (same)]; panel hidden,navigator BVX",
    "mnuArtigos: ran[frmArtigos busy] then ran[frmArtigos busy (new)]; panel shown",
    "mnuActividades: ran[frmActividades busy] then ran[frmActividades busy (new)]",
    "mnuRecursos: ran[frmRecursos busy] then ran[frmRecursos busy (new)]",
    "mnuPrecosDirectos: ran[frmPrecosDirectos busy] then ran[frmPrecosDirectos busy (new)]",
    "mnuGrupos: ran[frmGrupos busy] then ran[frmGrupos busy (same)]",
    "mnuPlaneamentoCapitulos: ran[frmPlanoCapitulos{PlaneamentoID=0} busy] then "
    "ran[frmPlanoCapitulos{PlaneamentoID=0} busy (same)]; panel hidden,navigator BVX",
    "mnuControleConsultas: ran[frmControleConsultas busy] then ran[frmControleConsultas busy (same)]",
    "mnuMapasComparativos: ran[frmMapasComparativos busy] then ran[frmMapasComparativos busy (same)]",
    "mnumapaversoes: "
    "ran[frmMapaVersoes{EsteMapa=VERSÕES,MapaComparativoID=1,MapaConcluido=false,estemapaID=1} free] "
    "then ran[frmMapaVersoes{EsteMapa=VERSÕES,MapaComparativoID=1,MapaConcluido=false,estemapaID=1} "
    "free (same)]",
    "mnuquantidades: ran[frmQuantidades busy] then ran[frmQuantidades busy (same)]",
    "mnucurvaABC: ran[frmCurvaABC busy] then ran[frmCurvaABC busy (new)]",
    "mnuPropriedadesRUD: ran[] then ran[]; modal frmPropriedades{Imprimir=false} free, "
    "frmPropriedades{Imprimir=false} free",
    "mnuMargens: ran[] then ran[]; modal frmMargens free, frmMargens free",
    "mnuMargensCapitulos: ran[] then ran[]; modal frmMargensCapitulos free, frmMargensCapitulos free",
    "mnuexportar: ran[frmArtigos] then ran[frmArtigos (same)]; modal "
    "frmExportarOrcamento{MSFG=QObject*} free, frmExportarOrcamento{MSFG=QObject*} free",
    "mnucontrolecustos: ran[frmControleCustos busy] then ran[frmControleCustos busy (same)]; "
    "ModoObras,panel hidden,navigator BVX",
    "mapascomparativos: ran[frmMapasComparativos busy] then ran[frmMapasComparativos busy (same)]; "
    "ModoObras,panel hidden,navigator BVX",
    "menuauto: ran[frmAutos2{EstaReferenciaNome=,estareferencia=0} busy] then "
    "ran[frmAutos2{EstaReferenciaNome=,estareferencia=0} busy (same)]; ModoObras,UltimoAuto=0,panel "
    "hidden,navigator BVX",
    "mnutrabalhosamais: ran[frmTrabalhosAMais busy] then ran[frmTrabalhosAMais busy (same)]; panel "
    "hidden,navigator BVX",
    "mnuPlanoGeral: ran[frmPlaneamentos busy] then ran[frmPlaneamentos busy (same)]; panel "
    "hidden,navigator BVX",
    "planosemanal2: ran[frmPlanoSemanalObra busy] then ran[frmPlanoSemanalObra busy (same)]; "
    "ModoObras,panel shown,panel hidden,navigator BVX",
    "reorc(1): ran[frmArtigos busy] then ran[frmArtigos busy (new)]; ModoReorcamentacao,panel shown",
    "mnuBDActividades: ran[frmActividBD busy] then ran[frmActividBD busy (same)]; panel "
    "hidden,navigator BVX",
    "mnuBDRecursos: ran[frmRecursosBD busy] then ran[frmRecursosBD busy (same)]; panel "
    "hidden,navigator BVX",
    "mnuBDGrupos: ran[frmGruposBD busy] then ran[frmGruposBD busy (same)]; panel hidden,navigator BVX",
    "mnuSeguranca: ran[] then ran[]; modal frmSeguranca free, frmSeguranca free",
    "mnuControleEncomendas: ran[frmControle busy] then ran[frmControle busy (same)]; "
    "ModoControloCustos,panel hidden",
    "mnuResultadosGlobal: ran[frmControleMensalGlobal busy] then ran[frmControleMensalGlobal busy "
    "(same)]; ModoControloCustos,panel hidden",
    "mnuResultadosPorObra: ran[frmControleMensalGlobalPorObra busy] then "
    "ran[frmControleMensalGlobalPorObra busy (same)]; ModoControloCustos,panel hidden",
    "mnuConfiguracoes: ran[frmCCConfiguracoes free] then ran[frmCCConfiguracoes free (same)]",
    "direcaoobra: ran[] then ran[]; modal PopUpDirecaoObra{lugarMenu=QPoint} free, "
    "PopUpDirecaoObra{lugarMenu=QPoint} free; panel hidden",
    "mnudadosempresa: ran[frmfDadosEmpresa free] then ran[frmfDadosEmpresa free (same)]",
    "mnuFObras: ran[frmFObras free] then ran[frmFObras free (same)]",
    "mnuIVA: ran[] then ran[]; modal frmFIVA free, frmFIVA free",
    "mnulancamentos: ran[frmFLancamentos free] then ran[frmFLancamentos free (same)]",
    "mnuClientes: ran[frmFClientes2 busy] then ran[frmFClientes2 busy (same)]; panel hidden",
    "mnufaturasclientes: ran[frmFFaturasClientes busy] then ran[frmFFaturasClientes busy (same)]; "
    "ModoControloCustos,panel hidden",
    "mnufornecedores: ran[frmFfornecedores busy] then ran[frmFfornecedores busy (same)]",
    "mnufornecimentos: ran[frmFFornecimentos busy] then ran[frmFFornecimentos busy (new)]; windows "
    "closed,panel hidden",
    "mnupagamentos: ran[frmFPagamentos busy] then ran[frmFPagamentos busy (new)]; windows "
    "closed,panel hidden",
    "mnuORCAM: ran[] then ran[]; started with SGQPropostas,started with SGQPropostas",
    "mnuobras: ran[frmControle busy] then ran[frmControle busy (same)]; panel hidden",
    "mnucontroleproducao: ran[frmPlanosSemanalGlobal busy] then ran[frmPlanosSemanalGlobal busy "
    "(same)]; panel hidden",
    "mnuPR01: ran[frmControleOrcamMensal busy] then ran[frmControleOrcamMensal busy (same)]; panel "
    "hidden",
    "mnuPR02: ran[frmControleMensalGlobal busy] then ran[frmControleMensalGlobal busy (same)]; panel "
    "hidden",
    "mnuPR022: ran[frmControleMensalGlobalPorObra busy] then ran[frmControleMensalGlobalPorObra busy "
    "(same)]; panel hidden",
    "mnuPS01: ran[frmControleRH free] then ran[frmControleRH free (same)]; folders read,panel hidden",
    "mnuPS02: ran[frmControleFornecClassif free] then ran[frmControleFornecClassif free (same)]; "
    "folders read,panel hidden",
    "mnuPS03: ran[frmControleOutros free] then ran[frmControleOutros free (same)]; folders read,panel "
    "hidden",
    "mnuMarketing: ran[frmControleMarketing free] then ran[frmControleMarketing free (same)]; folders "
    "read,panel hidden",
    "mnuobjetivosmetas: ran[] then ran[]; modal frmControleMetas free, frmControleMetas free; folders "
    "read,panel hidden",
    "mnuBSC: ran[frmControleEmpresa busy] then ran[frmControleEmpresa busy (same)]; panel hidden",
    "mnuespecialidades: ran[frmControleListaFornecEspec busy] then ran[frmControleListaFornecEspec "
    "busy (same)]",
    "mnuListaFornecedores: ran[frmControleListaFornec busy] then ran[frmControleListaFornec busy "
    "(same)]; panel hidden",
    "mnupotenciais: ran[frmControleListaFornecPot busy] then ran[frmControleListaFornecPot busy "
    "(same)]; panel hidden",
    "mnuReclamacoes: ran[frmControleR1 free] then ran[frmControleR1 free (same)]",
    "mnutarefas: ran[] then ran[]; started with SGQTarefas,started with SGQTarefas",
    "mnutarefasob: ran[frmControleComprasAcoes free] then ran[frmControleComprasAcoes free (same)]",
    "mnutarefasobras: ran[frmSGQTarefas5 free] then ran[frmSGQTarefas5 free (same)]; folders read",
    "mnuAcoes: ran[frmAcoes free] then ran[frmAcoes free (new)]",
    "mnuAcoesMelhoriaSistema: ran[frmAcoes free] then ran[frmAcoes free (new)]",
    "mnuAcoesMelhoria: ran[frmAcoesMelhoria free] then ran[frmAcoesMelhoria free (new)]; windows "
    "closed",
    "mnuAc: ran[frmAC free] then ran[frmAC free (same)]; panel hidden",
    "mnuregistomoeq: ran[frmACRegistos free] then ran[frmACRegistos free (same)]; panel hidden",
    "mnulistagemobras: ran[frmGarantiasObras busy] then ran[frmGarantiasObras busy (same)]; panel "
    "hidden",
    "mnulistagemgarantias: ran[frmGarantiasLista busy] then ran[frmGarantiasLista busy (same)]; panel "
    "hidden",
    "mnulistagementidades: ran[frmGarantiasEntidades busy] then ran[frmGarantiasEntidades busy "
    "(same)]; panel hidden",
    "custosmaoobra: ran[] then ran[]; modal frmCustosMaoObra free, frmCustosMaoObra free",
    "listarficheiros: ran[] then ran[]; modal frmListarFicheiros free, frmListarFicheiros free",
    "mnucorrclientes: ran[frmControleLancamentosClientes free] then "
    "ran[frmControleLancamentosClientes free (same)]",
    "mnucanvas: ran[frmCanvas free] then ran[frmCanvas free (same)]",
    "mnuscrum: ran[frmPlaneamento free] then ran[frmPlaneamento free (same)]",
    "custos: ran[frmControle free] then ran[frmControle free (same)]",
    "mnuHelpContents: ran[Tutorial2 free] then ran[Tutorial2 free (same)]",
    "mnumostratutorial: ran[Tutorial free] then ran[Tutorial free (same)]",
    "mnuActualizar: ran[] then ran[]; modal frmActualizarVersao free, frmActualizarVersao free",
};

// A window every command finds open: one that closes the windows first closes it too.
constexpr const char *aberturasSentinela = "frmSentinela";

// A recording window that also says what stood around it when it first showed: the hourglass
// of a busy frame, and the members its opener gave it.
class JanelaAberta final : public JanelaGravadora
{
public:
    using JanelaGravadora::JanelaGravadora;

    // Empty until the window is first shown. The line for mnuexportar has a plain frmArtigos with
    // neither word, because that window is loaded but not shown.
    QString aoMostrar;

protected:
    void showEvent(QShowEvent *evento) override
    {
        JanelaGravadora::showEvent(evento);
        // Written once, so a window shown again in the second run keeps the word from its first
        // show. Any override cursor counts as busy; Qt returns null when none is set.
        if (aoMostrar.isEmpty())
            aoMostrar = QApplication::overrideCursor() ? QStringLiteral("busy") : QStringLiteral("free");
    }
};

// Setting a property that a class does not declare makes Qt store it as a dynamic one. The
// recording window thereby reveals each such member its opener gave it, without knowing the names
// beforehand.
QString aberturasMembros(const QObject &janela)
{
    QStringList membros;
    for (const QByteArray &nome : janela.dynamicPropertyNames()) {
        const QVariant valor = janela.property(nome.constData());
        // A value with no text form is shown by its type, as in lugarMenu=QPoint or MSFG=QObject*,
        // which also keeps addresses and positions out of the expected lines.
        membros << QStringLiteral("%1=%2").arg(QString::fromLatin1(nome),
                                               valor.canConvert<QString>() ? valor.toString()
                                                                           : QString::fromLatin1(valor.typeName()));
    }
    // Gives an order independent of the order of setting. The sort is case sensitive, so EsteMapa
    // comes first and estemapaID last in the line for mnumapaversoes.
    membros.sort();
    return membros.join(QLatin1Char(','));
}

// Puts together name, members and cursor word, for example "frmPlanoCapitulos{PlaneamentoID=0}
// busy". A part with nothing to say is left out along with its separator.
QString aberturasJanela(const ChildWindow &janela)
{
    // Null for a window of another class, which is then described by its name and members alone.
    const auto *aberta = dynamic_cast<const JanelaAberta *>(&janela);
    QString texto = janela.objectName();
    const QString membros = aberturasMembros(janela);
    if (!membros.isEmpty())
        texto += QLatin1Char('{') + membros + QLatin1Char('}');
    if (aberta && !aberta->aoMostrar.isEmpty())
        texto += QLatin1Char(' ') + aberta->aoMostrar;
    // None of the expected lines has a "calls" part, so a call recorded on a window makes its
    // command's line differ.
    if (aberta && !aberta->chamadas.isEmpty())
        texto += QStringLiteral(" calls ") + aberta->chamadas.join(QLatin1Char('+'));
    return texto;
}

} // namespace

// What every command that opens a window does, as a user would see it run twice: the windows it
// opens and with which members, the ones it runs modally, the questions it asks, the program's
// modes it sets, the side panel, the navigator and the folders it reads. The main window opens a
// row's window by the row or by a handler; either way each command does the same.
class AberturasMenuTest : public ComandosTest
{
protected:
    void SetUp() override
    {
        ComandosTest::SetUp();
        // Several commands share a window, such as frmAcoes; the set leaves one registration for
        // each name.
        std::set<QString> formas{QString::fromLatin1(aberturasSentinela)};
        // Rows that name no window are passed over here; the windows their handlers choose come
        // from aberturasOutrasJanelas.
        for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu())
            if (item.janela)
                formas.insert(QString::fromLatin1(item.janela));
        for (const char *forma : aberturasOutrasJanelas)
            formas.insert(QString::fromLatin1(forma));
        // The factory runs long after this loop has ended, so it holds its own copy of the name.
        for (const QString &forma : formas)
            WindowRegistry::registerWindow(forma, QString(), WindowRegistry::Policy::Shared,
                                           [forma] { return new JanelaAberta(forma); });
        // Comes after the registrations, so that availability is worked out with the windows in
        // place.
        m().Menus->ActualizaDisponibilidade();
        abreOrcamento(true);
        // Points the control folder setting at the test's own directory, so the commands reported
        // with "folders read" have a place to read from.
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              QStringLiteral("NomePastaDadosControlo"), controlo.path());
    }

    void fechaTudo()
    {
        m().MDIArea->closeAllSubWindows();
        // Takes the windows that are loaded but do not sit in the MDI area.
        for (ChildWindow *janela : WindowRegistry::loaded())
            janela->close();
        // Deletions put off with deleteLater wait for this event, and a plain processEvents does
        // not reliably deliver them here. Without it closed windows could live on into the next
        // command's run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the command does from a known state, run twice.
    QString executaDuasVezes(const QString &nome)
    {
        // Must come before the resets below, because closing windows may itself change the state
        // being reset.
        fechaTudo();
        ModoObras = false;
        ModoControloCustos = false;
        ModoReorcamentacao = false;
        // A start value that differs from what a command writes: menuauto sets 0, which is then
        // reported as "UltimoAuto=0", while an untouched 7 is not mentioned.
        UltimoAuto = 7;
        TutorialActivo = false;
        VistaRevisor = false;
        // Emptied so that a path found here afterwards can be reported as "folders read".
        PastaControlo.clear();
        PastaDadosEmpresa.clear();
        m().TipoNavegador.clear();
        m().Picture3->setVisible(false);
        // Position 0 is the mark for an untouched panel; any other x at the end reads as "panel
        // hidden".
        m().LabelPicS1->move(0, m().LabelPicS1->y());
        copias.clear();
        pastas.clear();
        enderecos.clear();
        // Drops the questions recorded for the previous command, which would otherwise be listed
        // under this one.
        scriptedHost().reset();
        // Opened after the reset, so that its absence at the end can only come from the command.
        WindowRegistry::open(QString::fromLatin1(aberturasSentinela));
        QCoreApplication::processEvents();

        QStringList modais;
        // Describes each modal window and accepts it at once, so no command waits for a user. The
        // callback writes into a local list by reference and has to be taken out before this
        // method returns.
        scriptedHost().driveModals([&modais](QWidget &janela) {
            const auto *filha = qobject_cast<const ChildWindow *>(&janela);
            modais << (filha ? aberturasJanela(*filha) : janela.objectName());
            return int(QDialog::Accepted);
        });
        QStringList vezes;
        // A QPointer turns null when its window is destroyed. A raw pointer could match a new
        // window created at the same address and call it the same one.
        QList<QPointer<ChildWindow>> primeiras;
        // Nothing is closed between the two runs, so the second meets whatever the first left
        // open.
        for (int vez = 0; vez < 2; ++vez) {
            const bool correu = m().Menus->executa(nome);
            QCoreApplication::processEvents();
            QStringList abertas;
            for (ChildWindow *janela : WindowRegistry::loaded()) {
                // The sentinel was not opened by the command; its fate is reported separately as
                // "windows closed".
                if (janela->objectName() == QLatin1String(aberturasSentinela))
                    continue;
                QString texto = aberturasJanela(*janela);
                // For mnuArtigos the second run lists one window marked "(new)", which means that
                // the first was gone by then; mnuResumo finds its own again and gets "(same)".
                if (vez == 1)
                    texto += primeiras.contains(QPointer<ChildWindow>(janela)) ? QStringLiteral(" (same)")
                                                                               : QStringLiteral(" (new)");
                abertas << texto;
                if (vez == 0)
                    primeiras << janela;
            }
            // A command that opens its window modally leaves nothing loaded, so its part reads
            // "ran[] then ran[]" and the window appears under "modal".
            vezes << QStringLiteral("%1[%2]").arg(correu ? QStringLiteral("ran") : QStringLiteral("refused"),
                                                  abertas.join(QStringLiteral("; ")));
        }
        // Ends the use of the local list captured above.
        scriptedHost().driveModals({});

        QStringList perguntas;
        // Modal windows are recorded by the host as well, but they are already in the modal list
        // with more detail.
        for (const auto &q : scriptedHost().asked())
            if (q.kind != ui::ScriptedDialogHost::Kind::Modal)
                perguntas << q.text.left(40);
        QStringList texto{vezes.join(QStringLiteral(" then "))};
        if (!modais.isEmpty())
            texto << QStringLiteral("modal ") + modais.join(QStringLiteral(", "));
        if (!perguntas.isEmpty())
            texto << QStringLiteral("asked ") + perguntas.join(QStringLiteral(" | "));
        // Read once, after both runs, so a mode set by either run is shown a single time, whereas
        // modal windows and started copies are listed for both.
        QStringList estado;
        if (ModoObras)
            estado << QStringLiteral("ModoObras");
        if (ModoControloCustos)
            estado << QStringLiteral("ModoControloCustos");
        if (ModoReorcamentacao)
            estado << QStringLiteral("ModoReorcamentacao");
        if (UltimoAuto != 7)
            estado << QStringLiteral("UltimoAuto=%1").arg(UltimoAuto);
        if (TutorialActivo)
            estado << QStringLiteral("TutorialActivo");
        if (VistaRevisor)
            estado << QStringLiteral("VistaRevisor");
        if (!PastaControlo.isEmpty())
            estado << QStringLiteral("folders read");
        if (!WindowRegistry::find(QString::fromLatin1(aberturasSentinela)))
            estado << QStringLiteral("windows closed");
        // Asks whether the panel would show if the main window did, so the answer does not depend
        // on the main window being on screen.
        if (m().Picture3->isVisibleTo(&m()))
            estado << QStringLiteral("panel shown");
        // Independent of the check above, as it looks at another widget: planosemanal2 reports
        // both "panel shown" and "panel hidden".
        if (m().LabelPicS1->x() != 0)
            estado << QStringLiteral("panel hidden");
        if (!m().TipoNavegador.isEmpty())
            estado << QStringLiteral("navigator ") + m().TipoNavegador;
        // Keeps what follows the first space of the recorded command line, which gives "started
        // with SGQPropostas" for mnuORCAM.
        for (const QString &copia : std::as_const(copias))
            estado << QStringLiteral("started with ") + copia.section(QLatin1Char(' '), 1);
        if (!estado.isEmpty())
            texto << estado.join(QLatin1Char(','));
        // Parts are parted by semicolons and the states within the last part by commas, the form
        // the stored lines use.
        return texto.join(QStringLiteral("; "));
    }
};

TEST_F(AberturasMenuTest, EveryCommandThatOpensAWindowOpensItAsItAlwaysDid)
{
    // The rights are granted before they are applied to the menu. A command turned down by the
    // menu would read "refused" where the stored lines have "ran".
    concede({"AcessoCarvelo", "Empresa", "Obras-acesso", "Obras-editardados", "Orcamentos-acesso", "GestaoComercial",
             "Equipamentos", "Marketing", "RecursosHumanos", "Compras", "Reclamacoes", "Tarefas", "Acoes", "PTMD",
             "ModoRevisao"});
    m().AplicaAutorizacoes();
    // Dialogs nobody scripted do not fail the test while the commands run; a question still ends
    // up in the line under "asked", which none of the expected lines contains.
    scriptedHost().setFailureHandler([](const QString &) {});
    QStringList linhas;
    for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu()) {
        // Leaves out rows without a name and those that carry a submenu, a separator or no action.
        if (!item.nome || (item.opcoes & (ModeloMenus::Submenu | ModeloMenus::Separador | ModeloMenus::SemAccao)))
            continue;
        const QString nome = QString::fromLatin1(item.nome);
        // A row without a window of its own is run only if it is in the short list, as mnuORCAM
        // is; other handlers are outside this test.
        if (!item.janela && std::find(std::begin(aberturasOutrosComandos), std::end(aberturasOutrosComandos), nome)
                                == std::end(aberturasOutrosComandos))
            continue;
        // The list's update asks for its workbook before it opens anything (ComandosExcelTest).
        if (nome == QLatin1String("mnuactualizarlista"))
            continue;
        // Lines are gathered in the order of the menu table, so the stored list has to keep that
        // order, and a row moved in the table moves there too.
        linhas << nome + QStringLiteral(": ") + executaDuasVezes(nome);
    }
    // Puts back the reporting of dialog failures that was silenced above.
    reportDialogFailuresToTest();
    // Closes the last command's windows, since executaDuasVezes closes them only at the start of
    // the next one.
    fechaTudo();
    QStringList esperadas;
    // The expected text holds letters outside ASCII, as in VERSÕES, so it is read as UTF-8 and not
    // as Latin-1.
    for (const char *linha : aberturasEsperadas)
        esperadas << QString::fromUtf8(linha);
    // Compared as one text, so a missing, added or moved command shows in the difference along
    // with changed ones.
    EXPECT_EQ(linhas.join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
}

// The members a row's opening sets on its window, on the window the program registers: each set
// from the other value first, so that the opening is seen to set it.
TEST_F(AberturasMenuTest, EachRowsOpeningSetsItsWindowsModeOnTheRealWindow)
{
    // SetUp registered recording windows under these names; they have to go before the real ones
    // can be created by name.
    WindowRegistry::clear();
    registerCostControlWindows();
    registerIndicatorsWindows();
    registerSupplierWindows();
    registerPlanningWindows();
    registerQualityWindows();
    const struct
    {
        const char *linha;
        const char *membro;
        // Must differ from the value expected afterwards, or an opening that sets nothing would
        // pass. The first two rows take the same member in opposite directions, false to true and
        // true to false.
        QVariant antes;
        QVariant depois;
    } casos[] = {
        {"mnuResultadosPorObra", "ModoControloCustos", false, true},
        {"mnuPR022", "ModoControloCustos", true, false},
        {"mnuobjetivosmetas", "DireitoAbertura", QString(), QStringLiteral("Empresa")},
        {"mnuespecialidades", "NaoEnviaEmail", false, true},
        {"mnutarefasob", "obra", QString(), QStringLiteral("todas")},
        {"mnuAcoes", "tipoacao", QString(), QStringLiteral("AC")},
        {"mnuAcoesMelhoriaSistema", "tipoacao", QString(), QStringLiteral("AM")},
    };
    // The names of all rows with an opening function, in table order, for the comparison after the
    // loop.
    QStringList comAbertura;
    for (const ModeloMenus::ItemMenu &item : ModeloMenus::ItensMenu())
        if (item.abertura.prepara)
            comAbertura << QString::fromLatin1(item.nome);
    QStringList provadas;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.linha);
        provadas << QString::fromLatin1(caso.linha);
        const ModeloMenus::ItemMenu *item = ModeloMenus::Item(QString::fromLatin1(caso.linha));
        // Stops the test before the pointers are used below: the row must exist, name a window and
        // have an opening function.
        ASSERT_TRUE(item && item->janela && item->abertura.prepara);
        std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QString::fromLatin1(item->janela)));
        ASSERT_TRUE(janela);
        // An undeclared name gives -1. Without this check the case could name a member that exists
        // only as a dynamic property.
        ASSERT_GE(janela->metaObject()->indexOfProperty(caso.membro), 0) << "a member the window declares";
        // For a declared property setProperty returns true when the value was accepted, so the
        // start value is known to be in place.
        ASSERT_TRUE(janela->setProperty(caso.membro, caso.antes));
        item->abertura.prepara(*janela);
        EXPECT_EQ(janela->property(caso.membro), caso.depois);
        // A name the opening misspelt, or one the window does not declare, would have become a
        // dynamic property and would be listed here.
        EXPECT_TRUE(janela->dynamicPropertyNames().isEmpty());
    }
    // Ties the cases to the menu table: a row that gains an opening function needs a case, placed
    // in the table's order, or this comparison fails.
    EXPECT_EQ(comAbertura, provadas);

    // The company-wide results, which the handlers of their rows open in either mode.
    std::unique_ptr<ChildWindow> resultados(WindowRegistry::create(QStringLiteral("frmControleMensalGlobal")));
    ASSERT_TRUE(resultados);
    // The same window goes through true, false and true again, so the function has to write the
    // member both ways and not merely switch it on.
    for (const MenuControloCustos menu : {MenuControloCustos::ControloCustos, MenuControloCustos::SistemaQualidade,
                                          MenuControloCustos::ControloCustos}) {
        PreparaResultadosGlobais(*resultados, menu);
        EXPECT_EQ(resultados->property("ModoControloCustos").toBool(), menu == MenuControloCustos::ControloCustos);
    }
}
