/*
 * Turns the program's command line into one of several start-up modes and runs it on the main
 * window. The arguments are classified once; module and index modes are handled first, then
 * remembered paths are checked, and a switch runs the rest. Modes work through shared globals such
 * as the current budget, the company and control folders and the current work, which are set
 * before the window that uses them is created. The result tells the start-up whether to go on by
 * itself, and TerminarPrograma marks modes after which the program ends. A mode that cannot run
 * falls back to a plain start.
 */
#include "app/main/frmMain.h"

#include "app/files/BloqueioOrcamento.h"
#include "app/main/AberturaJanelas.h"
#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "app/startup/LinhaComandos.h"
#include "app/startup/Module1.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "firm/BaseConfiguracao.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include <exception>
#include <optional>

namespace tw = ui::twips;

namespace {

using LinhaComandos::Modo;

// Text numbers for the message about a file that cannot be opened: the first text takes the path
// and the second text, the reason, as its two arguments.
constexpr int kLinhaNaoAbriu = 12200;
constexpr int kLinhaTipoDesconhecido = 17650;

void linhaMensagem(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

// A window that a later version brings: the user is told, and the mode does not start.
bool linhaJanelaDisponivel(const QString &form)
{
    // Modes ask this before they touch folders, menus or the budget, so a refusal leaves nothing
    // to undo.
    if (WindowRegistry::isRegistered(form))
        return true;
    linhaMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    return false;
}

// A window opened from the command line needs the rights of the menu item that opens it: a user
// who may not open it from the menu is told, and the program starts plainly.
bool linhaJanelaPermitida(const QString &form)
{
    if (GuardasComandos::PodeAbrirDaLinhaComandos(form))
        return true;
    linhaMensagem(Linguagens2::Traduz(5135));
    return false;
}

// The company folder of the outside program and the control folder: each missing one is said,
// and the mode goes on with the folders as they are.
void linhaVerificaPastas()
{
    // Call this after the mode has loaded its folders, because the globals are checked as they
    // stand. In the folder list mode PastaControlo is not reloaded, so the value from before is
    // the one tested here.
    frmMain::PastaEmpresaAcessivel();
    if (PastaControlo.isEmpty())
        linhaMensagem(Linguagens2::Traduz(5129));
}

void linhaMaximiza(ChildWindow *janela)
{
    // Inside the MDI area the frame around the child is its parent widget, and that frame is what
    // has to be maximized. A window with no such frame is maximized itself. Call it after the
    // window has been shown, when the frame is in place.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(janela->parentWidget()))
        moldura->showMaximized();
    else
        janela->showMaximized();
}

void linhaFechaOrcamento()
{
    // Closes the shared budget if it is open, then puts an empty Database in its place so that no
    // later code finds a handle to the old file. It may be called when nothing is open.
    if (DbOrcamento.isOpen())
        DbOrcamento.close();
    DbOrcamento = db::Database();
}

} // namespace

// Returns true when the ordinary start should go on and false when a mode has taken it over. False
// alone does not end the program: TerminarPrograma tells whether it should close.
bool frmMain::ModosLinhaComando()
{
    // Cleared first, so a true value afterwards comes from a mode run here.
    TerminarPrograma = false;
    // The start-up's wait pointer goes once a mode has taken the start-up over.
    const auto termina = [] {
        // Qt keeps override cursors on a stack and this removes one level, so a mode must pass
        // through here once at most.
        QApplication::restoreOverrideCursor();
        return false;
    };
    // A mode that cannot run leaves the start-up as if the program had been given nothing.
    const auto inicioSimples = [this] {
        // The command line is emptied before the budget name is worked out again; in the other
        // order the rejected argument could still decide the name.
        Module1::setLinhaComando(QString());
        DefineNomeOrcamento();
        return true;
    };

    try {
        // An option the program does not know is said; the start goes on without it.
        for (const QString &opcao : Module1::OpcoesDesconhecidas())
            linhaMensagem(Linguagens2::Traduz(5134).arg(opcao));
        // This looks in PastaControlo as it is before any mode reloads it from the settings.
        const bool configuracao = BaseConfiguracao::ExisteFicheiro(PastaControlo);
        const LinhaComandos::Pedido pedido = LinhaComandos::Classifica(Module1::Argumentos(), configuracao);

        // The index mode leaves here, before sizes are stored or paths checked, with the toolbar
        // and these menus hidden.
        if (pedido.modo == Modo::Indice) {
            tbToolBar->setVisible(false);
            for (const char *nome : {"mnuFile", "mnuOrcamentos", "mnuAutosMedicao", "mnuBasesDados", "mnuEdit", "mnuWindow",
                                     "mnuHelp", "mnuEmpresa", "direcaoobra", "mnuControleConsultas", "mnumapaversoes",
                                     "mnuMapasComparativos", "CT"})
                Menus->setVisible(QString::fromLatin1(nome), false);
            return termina();
        }

        // Sizes are kept in twips, not pixels. The width is that of the whole main window, the
        // height that of the MDI area alone.
        LarguraPrincipal = tw::fromPixelsX(width());
        AlturaPrincipal = tw::fromPixelsY(MDIArea->height());

        if (pedido.modo == Modo::Modulo) {
            const LinhaComandos::ModuloSGQ *modulo = LinhaComandos::Modulo(pedido.argumento);
            // Both refusals fall out of this block with the main window still unchanged; control
            // then reaches the Modulo case of the switch, which makes a plain start.
            if (!GuardasComandos::PodeIniciarModulo(modulo->palavra)) {
                linhaMensagem(Linguagens2::Traduz(5135));
            } else if (linhaJanelaDisponivel(modulo->janela)) {
                ConfiguraJanelaModulo(Linguagens2::Traduz(modulo->legenda), true);
                // This module gets a reduced main window: general menus are disabled, CT is
                // enabled, mnuf is hidden and the window is maximized.
                if (modulo->palavra == QLatin1String("SGQObrasControle")) {
                    tbToolBar->setVisible(false);
                    for (const char *nome : {"mnuWindow", "mnuEdit", "mnuHelp", "mnuEmpresa", "direcaoobra"})
                        Menus->setEnabled(QString::fromLatin1(nome), false);
                    Menus->setEnabled(QStringLiteral("CT"), true);
                    Menus->setVisible(QStringLiteral("mnuf"), false);
                    showMaximized();
                    ModoPlanosSemanaisGlobal = true;
                }
                // The BSC module pushes a second wait pointer of its own. It is popped after the
                // inner try, whether or not the window opened, so the start-up's pointer is still
                // there for termina to remove.
                const bool ampulheta = modulo->palavra == QLatin1String("BSC");
                if (ampulheta)
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                // A failure is caught here and not by the outer handler, because the main window
                // is already set up for the module: the mode still counts as started.
                try {
                    WindowRegistry::open(modulo->janela);
                } catch (const std::exception &erro) {
                    qWarning() << "The module window" << modulo->janela << "could not be opened:" << erro.what();
                }
                if (ampulheta)
                    QApplication::restoreOverrideCursor();
                return termina();
            }
        }

        // Set when the argument cannot be used, which turns the normal mode into a plain start.
        // Suppose the budget path came from the argument. A missing obra.bvx is reported first and
        // its path cleared, but this stays false. An existing notas.txt is reported as an unknown
        // type and sets it. A missing xyz has its path cleared silently, is then reported as an
        // unknown argument and sets it. Each gets one message.
        bool naoAbre = false;
        // A budget the command line names that is not there is said; nothing opens in its place.
        if (pedido.modo == Modo::Normal && !pedido.argumento.isEmpty() && !CaminhoOrcamento.isEmpty()
            && !QFileInfo(CaminhoOrcamento).isFile()
            && QFileInfo(CaminhoOrcamento).absoluteFilePath() == QFileInfo(pedido.argumento).absoluteFilePath()
            && QFileInfo(CaminhoOrcamento).suffix().compare(QLatin1String("bvx"), Qt::CaseInsensitive) == 0)
            MsgBoxCentrada::MostraMensagem(TextoNaoAbriu(CaminhoOrcamento), MsgBoxCentrada::Aviso);
        // Paths of files that are gone are forgotten, and so is a file of another kind that the
        // command line gave: only a budget opens as the budget.
        if (!CaminhoOrcamento.isEmpty() && !QFileInfo(CaminhoOrcamento).isFile())
            CaminhoOrcamento.clear();
        // Absolute paths are compared so that a relative and a full spelling of the same file
        // match. The missing files were cleared just before, so a path that gets here names an
        // existing file. The suffix test ignores case: obra.BVX is a budget. Modes other than the
        // normal one drop the path without a message, since the file belongs to the mode.
        if (!CaminhoOrcamento.isEmpty() && !pedido.argumento.isEmpty()
            && QFileInfo(CaminhoOrcamento).absoluteFilePath() == QFileInfo(pedido.argumento).absoluteFilePath()
            && QFileInfo(CaminhoOrcamento).suffix().compare(QLatin1String("bvx"), Qt::CaseInsensitive) != 0) {
            // A file the program was started with and cannot open is said, and the start goes on
            // as a plain one, never with an empty window.
            if (pedido.modo == Modo::Normal) {
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kLinhaNaoAbriu).arg(QDir::toNativeSeparators(CaminhoOrcamento),
                                                                                   Linguagens2::Traduz(kLinhaTipoDesconhecido)),
                                               MsgBoxCentrada::Aviso);
                naoAbre = true;
            }
            CaminhoOrcamento.clear();
        }
        // An argument that names no file and no keyword, and is no budget that has gone, is said:
        // the start goes on as a plain one, with the last budget.
        if (pedido.modo == Modo::Normal && !pedido.argumento.isEmpty() && !QFileInfo(pedido.argumento).isFile()
            && QFileInfo(pedido.argumento).suffix().compare(QLatin1String("bvx"), Qt::CaseInsensitive) != 0) {
            linhaMensagem(Linguagens2::Traduz(5134).arg(pedido.argumento));
            naoAbre = true;
        }
        // A remembered database that is gone is dropped without a message.
        if (!CaminhoBaseDados.isEmpty() && !QFileInfo(CaminhoBaseDados).isFile())
            CaminhoBaseDados.clear();

        switch (pedido.modo) {
        case Modo::Normal:
            return naoAbre ? inicioSimples() : true;
        case Modo::Indice:
            return true;

        // Reached when the module was refused; the user has already been told why.
        case Modo::Modulo:
            return inicioSimples();

        case Modo::Invalido:
            linhaMensagem(Linguagens2::Traduz(5134).arg(pedido.argumento));
            return inicioSimples();

        case Modo::CustosObra: {
            // The second check runs only if the first passes, so at most one refusal is shown, and
            // the folders are still as they were.
            if (!linhaJanelaDisponivel(QStringLiteral("frmControle2"))
                || !linhaJanelaPermitida(QStringLiteral("frmControle2")))
                return inicioSimples();
            linhaMensagem(Linguagens2::Traduz(13707) + QStringLiteral("\n\n") + Linguagens2::Traduz(13708));
            PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
            PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
            linhaVerificaPastas();
            DefinicoesPrograma::GravaTexto(QStringLiteral("pastacorrente"), QDir::currentPath());
            // Set before the window is created, and read again for its title.
            ObraActual = pedido.codigo;
            // If no window comes back, the toolbar and menus below are still restricted and the
            // mode still ends the normal way.
            if (ChildWindow *custos = WindowRegistry::create(QStringLiteral("frmControle2"))) {
                custos->setWindowTitle(Linguagens2::Traduz(8046) + ObraActual);
                WindowRegistry::show(custos);
                linhaMaximiza(custos);
            }
            tbToolBar->setVisible(false);
            // These menus are disabled, not hidden, so they stay in view.
            for (const char *nome : {"mnuFile", "mnuOrcamentos", "mnuAutosMedicao", "mnuBasesDados", "mnuEdit", "mnuWindow",
                                     "mnuHelp"})
                Menus->setEnabled(QString::fromLatin1(nome), false);
            return termina();
        }

        case Modo::Autos: {
            if (!linhaJanelaDisponivel(QStringLiteral("frmAutos")))
                return inicioSimples();
            // Held in an optional so that suspended drawing can be ended at a chosen point, before
            // the repaint, instead of at the end of the scope. If something throws first, the
            // destructor ends it.
            std::optional<JanelaPrincipal::DesenhoSuspenso> desenho(std::in_place, *this);
            Picture1->setVisible(false);
            // Of these entries only mnuAutosMedicao and mnuEdit stay visible.
            const std::pair<const char *, bool> menus[] = {
                {"mnuFile", false},      {"mnuOrcamentos", false},        {"mnuAutosMedicao", true},
                {"mnuimportarautos", false}, {"mnuBasesDados", false},    {"mnuEdit", true},
                {"mnuWindow", false},    {"mnuHelp", false},              {"mnuEmpresa", false},
                {"direcaoobra", false},  {"mnuControleConsultas", false}, {"mnumapaversoes", false},
                {"mnuMapasComparativos", false}, {"CT", false},
            };
            for (const auto &[nome, visivel] : menus)
                Menus->setVisible(QString::fromLatin1(nome), visivel);
            Command1->setVisible(false);
            Picture3->setVisible(true);
            CarregaNavegador();
            // Lets the pending layout and paint events of the changed panels run before the window
            // is created.
            QCoreApplication::processEvents();
            CaminhoAutos = pedido.ficheiro;
            // Stays null when creation fails or gives no window; the list and the repaint of the
            // child are then skipped, but the mode still ends through termina.
            ChildWindow *autos = nullptr;
            try {
                autos = WindowRegistry::create(QStringLiteral("frmAutos"));
                if (autos) {
                    // The file is handed over before the window is shown, so it is there when the
                    // show handling runs.
                    autos->setProperty("FicheiroDado", pedido.ficheiro);
                    WindowRegistry::show(autos);
                }
            } catch (const std::exception &erro) {
                qWarning() << "The measurement file" << pedido.ficheiro << "could not be shown:" << erro.what();
            }
            QCoreApplication::processEvents();
            desenho.reset();
            update();
            if (autos) {
                CarregaComboAutos();
                autos->update();
                autos->raise();
            }
            return termina();
        }

        // The path is captured by value because pedido no longer exists when the queued call runs.
        // With the main window as context, Qt drops the call if that window is destroyed first.
        case Modo::Bc3:
            // The import asks for the new budget's name, so it runs once the start is over and
            // the main window is up.
            QMetaObject::invokeMethod(this, [this, origem = pedido.ficheiro] { ImportaBc3(origem); }, Qt::QueuedConnection);
            return true;

        case Modo::MapaComparativo: {
            if (!linhaJanelaDisponivel(QStringLiteral("frmMapaCompEmpresas")))
                return inicioSimples();
            FicheiroMapaComparativo = pedido.ficheiro;
            // Without a budget there is nowhere to look the map up, so the user is told and the
            // program is marked to end.
            if (pedido.orcamentoMapa.isEmpty()) {
                linhaMensagem(Linguagens2::Traduz(13709));
                TerminarPrograma = true;
                return termina();
            }
            try {
                // The previous budget is released before the shared path and handle are pointed at
                // the new one.
                linhaFechaOrcamento();
                CaminhoOrcamento = pedido.orcamentoMapa;
                DbOrcamento = db::Database::open(CaminhoOrcamento);
                OrcamentoBloqueado = BloqueioOrcamento::LeBloqueioOrcamento(DbOrcamento);
                // The lock is stored in the budget itself, so the file must be opened once to read
                // it. A locked budget is then closed and reopened read-only; the warning about the
                // journal concerns an unlocked one.
                if (OrcamentoBloqueado) {
                    DbOrcamento.close();
                    DbOrcamento = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
                } else {
                    MensagemGravacao::AvisaSoLeituraPorDiario(DbOrcamento);
                }
                // The name is bound as a parameter, so quotes in it do no harm. If several maps
                // share the name, the order by Id makes the lowest one win, as only the first row
                // is read.
                const QString procura = QStringLiteral("SELECT Id, MapaComparativo, concluido FROM MapasComparativos "
                                                       "WHERE MapaComparativo = ? ORDER BY Id");
                db::Recordset mapa = DbOrcamento.openRecordset(procura, {pedido.nomeMapa});
                if (mapa.eof()) {
                    // An unknown map is created only after a yes. A no, or a yes on a locked
                    // budget, where nothing can be inserted, closes the budget and marks the
                    // program to end.
                    const int resposta = MsgBoxCentrada::MostraMensagem(
                        Linguagens2::Traduz(17726).arg(pedido.nomeMapa),
                        MsgBoxCentrada::SimNao);
                    if (resposta != MsgBoxCentrada::Sim) {
                        linhaFechaOrcamento();
                        TerminarPrograma = true;
                        return termina();
                    }
                    if (OrcamentoBloqueado) {
                        linhaMensagem(Linguagens2::Traduz(506));
                        linhaFechaOrcamento();
                        TerminarPrograma = true;
                        return termina();
                    }
                    DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo, concluido) VALUES (?, ?)"),
                                        {pedido.nomeMapa, db::Value(false)});
                    // Read again to get the Id that the new row received.
                    mapa = DbOrcamento.openRecordset(procura, {pedido.nomeMapa});
                }
                const db::Value id = mapa.value(QStringLiteral("Id"));
                const bool concluido = mapa.value(QStringLiteral("concluido")).toBool();
                MapaComparativoInicial = id.toLong();
                OrcamentoMapaComparativo = CaminhoOrcamento;

                // Declared inside the try, so if the editor throws, drawing is resumed before the
                // handler below shows its message.
                std::optional<JanelaPrincipal::DesenhoSuspenso> desenho(std::in_place, *this);
                CarregaNavegador();
                EscondePainelLateral();
                if (ChildWindow *editor = WindowRegistry::create(QStringLiteral("frmMapaCompEmpresas"))) {
                    // The editor learns which map to show through these properties, so they are
                    // set before it is shown.
                    editor->setProperty("MapaComparativoID", id.toLong());
                    editor->setProperty("estemapaID", id.toLong());
                    editor->setProperty("EsteMapa", pedido.nomeMapa);
                    editor->setProperty("MapaConcluido", concluido);
                    WindowRegistry::show(editor);
                }
                QCoreApplication::processEvents();
                desenho.reset();
                update();
                return termina();
            } catch (const std::exception &erro) {
                qWarning() << "The comparison map" << pedido.ficheiro << "could not be opened:" << erro.what();
                // The message comes before the plain start, which works out the budget name again
                // and may change CaminhoOrcamento.
                linhaMensagem(Linguagens2::Traduz(1002) + QStringLiteral(":\n") + CaminhoOrcamento);
                linhaFechaOrcamento();
                return inicioSimples();
            }
        }

        case Modo::ListaPastas:
        case Modo::PlanoAccoes:
        case Modo::ListaFornecedores: {
            const QString form = pedido.modo == Modo::ListaPastas   ? QStringLiteral("frmListarFicheiros")
                                 : pedido.modo == Modo::PlanoAccoes ? QStringLiteral("frmAcoes")
                                                                    : QStringLiteral("frmControleListaFornec");
            if (!linhaJanelaDisponivel(form) || !linhaJanelaPermitida(form))
                return inicioSimples();
            // The wait pointer goes before any message or window of these modes appears. That is
            // why they return false directly: termina would pop the cursor stack a second time.
            QApplication::restoreOverrideCursor();
            PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
            if (pedido.modo != Modo::ListaPastas)
                PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
            linhaVerificaPastas();
            // Must come before the window is opened, because the set-up function below takes the
            // title from ObraActual.
            if (pedido.modo == Modo::ListaFornecedores)
                ObraActual = pedido.codigo;
            AberturaJanelas::Abre(
                form, AberturaJanelas::Instancia::Nova,
                [&pedido](ChildWindow &janela) {
                    if (pedido.modo == Modo::PlanoAccoes)
                        janela.setProperty("processo", pedido.codigo);
                    if (pedido.modo == Modo::ListaFornecedores)
                        janela.setWindowTitle(ObraActual);
                },
                true);
            // These modes exist for a single window: false stops the ordinary start and the flag
            // marks the program to end.
            TerminarPrograma = true;
            return false;
        }
        }
        return true;
    } catch (const std::exception &erro) {
        // A window of a mode that failed to load: the program starts as it would with nothing.
        qWarning() << "The command line could not be followed:" << erro.what();
        // value(0) gives an empty text when there are no arguments, so the message can be built
        // even then.
        linhaMensagem(Linguagens2::Traduz(5134).arg(Module1::Argumentos().value(0)));
        return inicioSimples();
    }
}
