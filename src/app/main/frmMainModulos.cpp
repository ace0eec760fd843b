// The module-window commands of the main window: works management, cost control, commercial
// management, the quality-system menu, the tutorial, the reviewer view, undo and redo.
#include "app/main/frmMain.h"

#include "app/main/AberturaJanelas.h"
#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ModeloMenus.h"
#include "app/main/ServicosExternos.h"
#include "common/ChildWindow.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/JanelasControloCustos.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "indicators/JanelasIndicadores.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeWidget>

#include <cmath>
#include <optional>

using AberturaJanelas::Instancia;
using AberturaJanelas::Moldura;
using AberturaJanelas::MolduraOcupada;

namespace {

constexpr int modulosTextoSemOrcamento = 5127;
constexpr int modulosTextoPastaEmpresa = 5128;
constexpr int modulosTextoPastaControlo = 5129;
constexpr int modulosTextoSemCapitulos = 538;

void modulosLePastas()
{
    const QString app = QStringLiteral("VidAdud");
    const QString seccao = QStringLiteral("Settings");
    PastaDadosEmpresa = settings::GetSetting(app, seccao, QStringLiteral("NomePastaDados"), QString());
    PastaControlo = settings::GetSetting(app, seccao, QStringLiteral("NomePastaDadosControlo"), QString());
}

void modulosMensagem(int texto)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto));
}

// The client list of the cost-control database in cost-control mode or without an outside
// program, the outside program's otherwise.
QString modulosJanelaClientes()
{
    return ModoControloCustos || !LancamentosLedgora::ProgramaDefinido() ? QStringLiteral("frmFClientes2")
                                                                         : QStringLiteral("frmFclientes");
}

// The budget must hold a chapter row; with no budget open there is nothing to plan.
bool modulosTemCapitulos()
{
    if (!DbOrcamento.isOpen()) {
        modulosMensagem(modulosTextoSemOrcamento);
        return false;
    }
    const db::Value linhas =
        DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE Bold = ?"), {db::Value(true)});
    if (linhas.toLong() == 0) {
        modulosMensagem(modulosTextoSemCapitulos);
        return false;
    }
    return true;
}

} // namespace

void frmMain::ligaGuardado(const QString &nome, const QString &janela, std::function<void()> comando)
{
    auto guardado = [nome, comando = std::move(comando)] {
        if (!GuardasComandos::Permite(nome)) {
            qInfo() << "Command" << nome << "refused: its document or right is missing";
            return;
        }
        comando();
    };
    if (janela.isEmpty())
        Menus->ligaComando(nome, std::move(guardado));
    else
        Menus->ligaComandoJanela(nome, janela, std::move(guardado));
}

bool frmMain::PastaEmpresaAcessivel()
{
    // The test runs even without a folder, as the retry question it may ask belongs to it.
    const QString pasta = fs::localPath(PastaDadosEmpresa);
    const QString tabela = pasta.isEmpty() ? QStringLiteral("stk01.dbf")
                                           : fs::joinPath(pasta, QStringLiteral("stk01.dbf"));
    const bool existe = FuncoesPublicas::VerificaAcessoPasta(tabela);
    if (PastaDadosEmpresa.isEmpty() || !existe) {
        modulosMensagem(modulosTextoPastaEmpresa);
        return false;
    }
    return true;
}

void frmMain::ligaComandosSuperficie()
{
    ligaComandosModulos();
    ligaComandosEdicao();
    ligaComandosVistas();
    ligaComandosFerramentas();
}

void frmMain::ligaComandosModulos()
{
    // The rows whose window the main window opens by itself, with the steps their row names.
    for (const ModeloMenus::ItemMenu &d : ModeloMenus::ItensMenu()) {
        if (!d.abertura.pelaLinha)
            continue;
        const QString janela = QString::fromLatin1(d.janela);
        const ModeloMenus::Abertura a = d.abertura;
        ligaGuardado(QString::fromLatin1(d.nome), janela, [this, a, janela] {
            using namespace ModeloMenus;
            // The copies are made when missing; the window opens on them, or on the budget's own
            // tables when they could not be.
            if (a.passos & CopiasReorcamentacao)
                IniciarReorcamentacao();
            if (a.antes)
                a.antes();
            if (a.passos & EscondePainel)
                EscondePainelLateral();
            if (a.passos & MostraPainel)
                Picture3->setVisible(true);
            if (a.passos & LePastas)
                modulosLePastas();
            if (a.passos & FechaJanelas)
                FecharForms();
            std::optional<MolduraOcupada> moldura;
            if (a.passos & MolduraCompleta)
                moldura.emplace(*this, Moldura::Completa);
            else if (a.passos & MolduraEventos)
                moldura.emplace(*this, Moldura::Eventos);
            else if (a.passos & MolduraBloqueio)
                moldura.emplace(*this, Moldura::Bloqueio);
            std::function<void(ChildWindow &)> prepara;
            if (a.prepara)
                prepara = a.prepara;
            AberturaJanelas::Abre(janela, a.instancia, prepara, a.passos & Modal);
            if (a.passos & Navegador)
                CarregaNavegador();
        });
    }

    // Offered while the window of the mode in force is there; the mode changes with the register.
    Menus->exigeCondicao(QStringLiteral("mnuClientes"),
                         [](QObject *) { return WindowRegistry::isRegistered(modulosJanelaClientes()); });
}

// The works register, from the cost-control menu and from the quality system. The commercial
// menu comes into sight with it only for a user who may use that menu.
void frmMain::AbreRegistoObras(MenuControloCustos menu)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ModoControloCustos = menu == MenuControloCustos::ControloCustos;
    Menus->ActualizaDisponibilidade();
    if (GuardasComandos::TemAutorizacaoBooleana(QStringLiteral("GestaoComercial")))
        Menus->setVisible(QStringLiteral("mnuf"), true);
    EscondePainelLateral();
    {
        MolduraOcupada moldura(*this, Moldura::Bloqueio);
        // An open register brought forward from the other menu turns to that menu's mode.
        AberturaJanelas::Abre(QStringLiteral("frmControle"), Instancia::Partilhada,
                              [menu](ChildWindow &j) { PreparaListaObras(j, menu); });
    }
    QApplication::restoreOverrideCursor();
}

void frmMain::mnuControleEncomendas_Click()
{
    AbreRegistoObras(MenuControloCustos::ControloCustos);
}

void frmMain::mnuobras_Click()
{
    AbreRegistoObras(MenuControloCustos::SistemaQualidade);
}

// The company-wide monthly results need the outside program's company folder when one is set;
// without it they come from the firm's own tables.
void frmMain::AbreResultadosGlobais(MenuControloCustos menu)
{
    if (menu == MenuControloCustos::ControloCustos)
        ModoControloCustos = true;
    EscondePainelLateral();
    if (!PastaDadosEmpresa.trimmed().isEmpty() && !PastaEmpresaAcessivel())
        return;
    MolduraOcupada moldura(*this, Moldura::Eventos);
    // The window keeps the source of the menu that opened it; the other menu reloads it.
    AberturaJanelas::Abre(QStringLiteral("frmControleMensalGlobal"), Instancia::Partilhada,
                          [menu](ChildWindow &j) { PreparaResultadosGlobais(j, menu); });
}

void frmMain::mnuResultadosGlobal_Click()
{
    AbreResultadosGlobais(MenuControloCustos::ControloCustos);
}

void frmMain::mnuPR02_Click()
{
    AbreResultadosGlobais(MenuControloCustos::SistemaQualidade);
}

void frmMain::mnuClientes_Click()
{
    EscondePainelLateral();
    MolduraOcupada moldura(*this, Moldura::Bloqueio);
    AberturaJanelas::Abre(modulosJanelaClientes(), Instancia::Partilhada);
}

void frmMain::mnutarefasobras_Click()
{
    modulosLePastas();
    if (PastaControlo.isEmpty())
        modulosMensagem(modulosTextoPastaControlo);
    AberturaJanelas::Abre(QStringLiteral("frmSGQTarefas5"), Instancia::Nova);
}

// Modules that run in a copy of their own, started with the module's keyword.
void frmMain::mnuORCAM_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ServicosExternos::IniciaCopia({QStringLiteral("SGQPropostas")});
    QApplication::restoreOverrideCursor();
}

void frmMain::mnutarefas_Click()
{
    ServicosExternos::IniciaCopia({QStringLiteral("SGQTarefas")});
}

void frmMain::mnumostratutorial_Click()
{
    TutorialActivo = !TutorialActivo;
    Menus->setChecked(QStringLiteral("mnumostratutorial"), TutorialActivo);
    if (TutorialActivo) {
        PassoTutorial = 1;
        AberturaJanelas::Abre(QStringLiteral("Tutorial"), Instancia::Partilhada);
    } else if (ChildWindow *tutorial = WindowRegistry::find(QStringLiteral("Tutorial"))) {
        tutorial->hide();
    }
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("MostraTutorial"),
                          TutorialActivo ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmMain::mnuvistarevisor_Click()
{
    VistaRevisor = !VistaRevisor;
    Menus->setChecked(QStringLiteral("mnuvistarevisor"), VistaRevisor);
    ChamaOperacao(WindowRegistry::find(QStringLiteral("frmArtigos")), "Actualizar");
}



void frmMain::menuauto_Click()
{
    if (!GuardasComandos::Permite(QStringLiteral("menuauto")))
        return;
    ModoObras = true;
    MolduraOcupada moldura(*this, Moldura::Completa);
    UltimoAuto = 0;
    // The budget's reports have one editor: an open one comes forward.
    if (ChildWindow *aberta = WindowRegistry::find(QStringLiteral("frmAutos2"), "estareferencia", qint64(0))) {
        WindowRegistry::show(aberta);
        return;
    }
    AberturaJanelas::Abre(QStringLiteral("frmAutos2"), Instancia::Nova, [](ChildWindow &autos) {
        autos.setProperty("estareferencia", qint64(0));
        autos.setProperty("EstaReferenciaNome", QString());
    });
    CarregaNavegador();
}


void frmMain::mnuPlanoGeral_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmPlaneamentos")) || !modulosTemCapitulos())
        return;
    MolduraOcupada moldura(*this, Moldura::Completa);
    AberturaJanelas::Abre(QStringLiteral("frmPlaneamentos"), Instancia::Partilhada);
    CarregaNavegador();
}


void frmMain::mnuPlaneamentoCapitulos_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmPlanoCapitulos")) || !modulosTemCapitulos())
        return;
    MolduraOcupada moldura(*this, Moldura::Completa);
    AberturaJanelas::Abre(QStringLiteral("frmPlanoCapitulos"), Instancia::Nova,
                          [](ChildWindow &plano) { plano.setProperty("PlaneamentoID", 0); });
    CarregaNavegador();
}

void frmMain::mnucurvaABC_Click()
{
    if (!GuardasComandos::Permite(QStringLiteral("mnucurvaABC")))
        return;
    // The curve is always recomputed for the budget and mode now in force.
    SeleccionaNoNavegador(QStringLiteral("child5_root"));
    MolduraOcupada moldura(*this, Moldura::Eventos);
    AberturaJanelas::Abre(QStringLiteral("frmCurvaABC"), Instancia::Recarregada);
}

void frmMain::mnuUndo_Click()
{
    FuncoesPublicas::Anular();
    ActualizarFormActivo();
}

void frmMain::mnuredo_Click()
{
    FuncoesPublicas::Refazer();
    ActualizarFormActivo();
}

void frmMain::ConfiguraJanelaModulo(const QString &legenda, bool redimensiona)
{
    if (redimensiona) {
        hide();
        setWindowState(Qt::WindowNoState);
        if (const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = ecra->geometry();
            resize(int(std::lround(area.width() * 0.85)), int(std::lround(area.height() * 0.90)));
            move(area.x() + int(std::lround(area.width() * 0.075)), area.y() + int(std::lround(area.height() * 0.025)));
        }
        show();
    }
    ActualizaGlobaisGeometria();
    DefineTitulo(legenda);
    JanelaModuloUnico = true;
}
