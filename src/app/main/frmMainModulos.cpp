// The module-window commands of the main window: works management, cost control, commercial
// management, the quality-system menu, the tutorial, the reviewer view, undo and redo.
#include "app/main/frmMain.h"

#include "app/main/AberturaJanelas.h"
#include "app/main/GuardasComandos.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ServicosExternos.h"
#include "common/ChildWindow.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/PostingsLedgora.h"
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

// Steps of the simple openers, in the order they run.
enum ModulosPasso : unsigned {
    modulosPainel = 1u << 0,     // hide the navigator panel
    modulosPastas = 1u << 1,     // refresh the company and control folders from the settings
    modulosFechar = 1u << 2,     // close every child window first
    modulosBloqueio = 1u << 3,   // busy frame
    modulosEventos = 1u << 4,    // busy frame, pending events run around the release
    modulosCompleta = 1u << 5,   // busy frame and a repaint of the whole main window
    modulosModal = 1u << 6,
    modulosFrente = 1u << 7,
};

struct ModuloSimples
{
    const char *comando;
    const char *janela;
    Instancia instancia;
    unsigned passos;
    void (*antes)();                   // application state set before the window loads
    void (*prepara)(ChildWindow &);    // members of the window set before it is shown
};

void modulosModoControloCustos()
{
    ModoControloCustos = true;
}

// clang-format off
const ModuloSimples modulosSimples[] = {
    {"mnuControleConsultas",    "frmControleConsultas",           Instancia::Partilhada, modulosCompleta, nullptr, nullptr},
    {"mnuResultadosPorObra",    "frmControleMensalGlobalPorObra", Instancia::Partilhada, modulosPainel | modulosBloqueio | modulosFrente, modulosModoControloCustos,
        [](ChildWindow &j) { j.setProperty("ModoControloCustos", true); }},
    {"mnuConfiguracoes",        "frmCCConfiguracoes",             Instancia::Nova,       0, nullptr, nullptr},
    {"mnudadosempresa",         "frmfDadosEmpresa",               Instancia::Partilhada, 0, nullptr, nullptr},
    {"mnuFObras",               "frmFObras",                      Instancia::Partilhada, 0, nullptr, nullptr},
    {"mnuIVA",                  "frmFIVA",                        Instancia::Partilhada, modulosModal, nullptr, nullptr},
    {"mnulancamentos",          "frmFLancamentos",                Instancia::Partilhada, 0, nullptr, nullptr},
    {"mnufaturasclientes",      "frmFFaturasClientes",            Instancia::Partilhada, modulosPainel | modulosBloqueio, modulosModoControloCustos, nullptr},
    {"mnufornecedores",         "frmFfornecedores",               Instancia::Partilhada, modulosBloqueio, nullptr, nullptr},
    {"mnufornecimentos",        "frmFFornecimentos",              Instancia::Partilhada, modulosPainel | modulosFechar | modulosBloqueio, nullptr, nullptr},
    {"mnupagamentos",           "frmFPagamentos",                 Instancia::Partilhada, modulosPainel | modulosFechar | modulosBloqueio, nullptr, nullptr},
    // The quality system's yearly results read the outside program's postings.
    {"mnuPR022",                "frmControleMensalGlobalPorObra", Instancia::Partilhada, modulosPainel | modulosEventos, nullptr,
        [](ChildWindow &j) { j.setProperty("ModoControloCustos", false); }},
    {"mnutarefasob",            "frmControleComprasAcoes",        Instancia::Nova,       0, nullptr,
        [](ChildWindow &j) { j.setProperty("obra", QStringLiteral("todas")); }},
    {"mnuregistomoeq",          "frmACRegistos",                  Instancia::Nova,       modulosPainel, nullptr, nullptr},
    {"mnulistagemobras",        "frmGarantiasObras",              Instancia::Nova,       modulosPainel | modulosCompleta, nullptr, nullptr},
    {"mnulistagemgarantias",    "frmGarantiasLista",              Instancia::Nova,       modulosPainel | modulosCompleta, nullptr, nullptr},
    {"mnulistagementidades",    "frmGarantiasEntidades",          Instancia::Nova,       modulosPainel | modulosCompleta, nullptr, nullptr},
    {"custosmaoobra",           "frmCustosMaoObra",               Instancia::Nova,       modulosModal, nullptr, nullptr},
    {"listarficheiros",         "frmListarFicheiros",             Instancia::Nova,       modulosModal, nullptr, nullptr},
    {"mnucorrclientes",         "frmControleLancamentosClientes", Instancia::Partilhada, 0, nullptr, nullptr},
    {"mnucanvas",               "frmCanvas",                      Instancia::Partilhada, 0, nullptr, nullptr},
    {"mnuscrum",                "frmPlaneamento",                 Instancia::Partilhada, 0, nullptr, nullptr},
    {"custos",                  "frmControle",                    Instancia::Partilhada, modulosFrente, nullptr, nullptr},
    {"mnucontroleproducao",     "frmPlanosSemanalGlobal",         Instancia::Nova,       modulosPainel | modulosEventos, nullptr, nullptr},
    {"mnuPR01",                 "frmControleOrcamMensal",         Instancia::Partilhada, modulosPainel | modulosBloqueio, nullptr, nullptr},
    {"mnuPS01",                 "frmControleRH",                  Instancia::Partilhada, modulosPainel | modulosPastas, nullptr, nullptr},
    {"mnuPS02",                 "frmControleFornecClassif",       Instancia::Partilhada, modulosPainel | modulosPastas, nullptr, nullptr},
    {"mnuPS03",                 "frmControleOutros",              Instancia::Partilhada, modulosPainel | modulosPastas, nullptr, nullptr},
    {"mnuMarketing",            "frmControleMarketing",           Instancia::Partilhada, modulosPainel | modulosPastas, nullptr, nullptr},
    // The goals editor works on the firm of the folder settings and answers to the menu's right.
    {"mnuobjetivosmetas",       "frmControleMetas",               Instancia::Nova,       modulosPainel | modulosPastas | modulosBloqueio | modulosModal, nullptr,
        [](ChildWindow &j) { j.setProperty("DireitoAbertura", QStringLiteral("Empresa")); }},
    {"mnuBSC",                  "frmControleEmpresa",             Instancia::Partilhada, modulosPainel | modulosBloqueio, nullptr, nullptr},
    {"mnuespecialidades",       "frmControleListaFornecEspec",    Instancia::Partilhada, modulosEventos, nullptr,
        [](ChildWindow &j) { j.setProperty("NaoEnviaEmail", true); }},
    {"mnuListaFornecedores",    "frmControleListaFornec",         Instancia::Partilhada, modulosPainel | modulosEventos, nullptr, nullptr},
    {"mnupotenciais",           "frmControleListaFornecPot",      Instancia::Partilhada, modulosPainel | modulosEventos, nullptr, nullptr},
    {"mnuReclamacoes",          "frmControleR1",                  Instancia::Partilhada, 0, nullptr, nullptr},
    // The actions' register opens beside the windows the user has open; an open register of the
    // other kind of action is loaded again as this one.
    {"mnuAcoes",                "frmAcoes",                       Instancia::Recarregada, 0, nullptr,
        [](ChildWindow &j) { j.setProperty("tipoacao", QStringLiteral("AC")); }},
    {"mnuAcoesMelhoriaSistema", "frmAcoes",                       Instancia::Recarregada, 0, nullptr,
        [](ChildWindow &j) { j.setProperty("tipoacao", QStringLiteral("AM")); }},
    {"mnuAcoesMelhoria",        "frmAcoesMelhoria",               Instancia::Partilhada, modulosFechar, nullptr, nullptr},
    {"mnuAc",                   "frmAC",                          Instancia::Nova,       modulosPainel, nullptr, nullptr},
};
// clang-format on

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
    for (const ModuloSimples &d : modulosSimples) {
        const QString janela = QString::fromLatin1(d.janela);
        ligaGuardado(QString::fromLatin1(d.comando), janela, [this, d, janela] {
            if (d.antes)
                d.antes();
            if (d.passos & modulosPainel)
                EscondePainelLateral();
            if (d.passos & modulosPastas)
                modulosLePastas();
            if (d.passos & modulosFechar)
                FecharForms();
            std::optional<MolduraOcupada> moldura;
            if (d.passos & modulosCompleta)
                moldura.emplace(*this, Moldura::Completa);
            else if (d.passos & modulosEventos)
                moldura.emplace(*this, Moldura::Eventos);
            else if (d.passos & modulosBloqueio)
                moldura.emplace(*this, Moldura::Bloqueio);
            std::function<void(ChildWindow &)> prepara;
            if (d.prepara)
                prepara = d.prepara;
            AberturaJanelas::Abre(janela, d.instancia, prepara, d.passos & modulosModal);
        });
    }

    ligaGuardado(QStringLiteral("mnucontrolecustos"), QStringLiteral("frmControleCustos"), [this] { mnucontrolecustos_Click(); });
    ligaGuardado(QStringLiteral("mapascomparativos"), QStringLiteral("frmMapasComparativos"), [this] { mapascomparativos_Click(); });
    ligaGuardado(QStringLiteral("menuauto"), QStringLiteral("frmAutos2"), [this] { menuauto_Click(); });
    ligaGuardado(QStringLiteral("mnutrabalhosamais"), QStringLiteral("frmTrabalhosAMais"), [this] { mnutrabalhosamais_Click(); });
    ligaGuardado(QStringLiteral("mnuPlanoGeral"), QStringLiteral("frmPlaneamentos"), [this] { mnuPlanoGeral_Click(); });
    ligaGuardado(QStringLiteral("planosemanal2"), QStringLiteral("frmPlanoSemanalObra"), [this] { planosemanal2_Click(); });
    ligaGuardado(QStringLiteral("mnuPlaneamentoCapitulos"), QStringLiteral("frmPlanoCapitulos"), [this] { mnuPlaneamentoCapitulos_Click(); });
    ligaGuardado(QStringLiteral("mnucurvaABC"), QStringLiteral("frmCurvaABC"), [this] { mnucurvaABC_Click(); });
    ligaGuardado(QStringLiteral("mnuUndo"), {}, [this] { mnuUndo_Click(); });
    ligaGuardado(QStringLiteral("mnuredo"), {}, [this] { mnuredo_Click(); });

    // The works register, from the cost-control menu and from the quality system. The commercial
    // menu comes into sight with it only for a user who may use that menu.
    const auto abreRegistoObras = [this](bool controloCustos) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ModoControloCustos = controloCustos;
        Menus->ActualizaDisponibilidade();
        if (GuardasComandos::TemAutorizacaoBooleana(QStringLiteral("GestaoComercial")))
            Menus->setVisible(QStringLiteral("mnuf"), true);
        EscondePainelLateral();
        {
            MolduraOcupada moldura(*this, Moldura::Bloqueio);
            // An open register brought forward from the other menu turns to that menu's mode.
            AberturaJanelas::Abre(QStringLiteral("frmControle"), Instancia::Partilhada,
                                  [controloCustos](ChildWindow &j) { j.setProperty("ModoControloCustos", controloCustos); });
        }
        QApplication::restoreOverrideCursor();
    };
    ligaGuardado(QStringLiteral("mnuControleEncomendas"), QStringLiteral("frmControle"), [abreRegistoObras] { abreRegistoObras(true); });
    ligaGuardado(QStringLiteral("mnuobras"), QStringLiteral("frmControle"), [abreRegistoObras] { abreRegistoObras(false); });

    // The company-wide monthly results need the outside program's company folder when one is set;
    // without it they come from the firm's own tables.
    const auto abreResultadosGlobais = [this](bool controloCustos) {
        if (controloCustos)
            ModoControloCustos = true;
        EscondePainelLateral();
        if (!PastaDadosEmpresa.trimmed().isEmpty() && !PastaEmpresaAcessivel())
            return;
        MolduraOcupada moldura(*this, Moldura::Eventos);
        // The window keeps the source of the menu that opened it; the other menu reloads it.
        AberturaJanelas::Abre(QStringLiteral("frmControleMensalGlobal"), Instancia::Partilhada,
                              [controloCustos](ChildWindow &j) { j.setProperty("ModoControloCustos", controloCustos); });
    };
    ligaGuardado(QStringLiteral("mnuResultadosGlobal"), QStringLiteral("frmControleMensalGlobal"), [abreResultadosGlobais] { abreResultadosGlobais(true); });
    ligaGuardado(QStringLiteral("mnuPR02"), QStringLiteral("frmControleMensalGlobal"), [abreResultadosGlobais] { abreResultadosGlobais(false); });

    // The client list of the cost-control database in cost-control mode or without an outside
    // program, the outside program's otherwise.
    const auto janelaClientes = [] {
        return ModoControloCustos || !PostingsLedgora::ProgramaDefinido() ? QStringLiteral("frmFClientes2") : QStringLiteral("frmFclientes");
    };
    ligaGuardado(QStringLiteral("mnuClientes"), {}, [this, janelaClientes] {
        EscondePainelLateral();
        MolduraOcupada moldura(*this, Moldura::Bloqueio);
        AberturaJanelas::Abre(janelaClientes(), Instancia::Partilhada);
    });
    // Offered while the window of the mode in force is there; the mode changes with the register.
    Menus->exigeCondicao(QStringLiteral("mnuClientes"), [janelaClientes](QObject *) { return WindowRegistry::isRegistered(janelaClientes()); });

    ligaGuardado(QStringLiteral("mnutarefasobras"), QStringLiteral("frmSGQTarefas5"), [] {
        modulosLePastas();
        if (PastaControlo.isEmpty())
            modulosMensagem(modulosTextoPastaControlo);
        AberturaJanelas::Abre(QStringLiteral("frmSGQTarefas5"), Instancia::Nova);
    });

    // Modules that run in a copy of their own, started with the module's keyword.
    ligaGuardado(QStringLiteral("mnuORCAM"), {}, [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ServicosExternos::IniciaCopia({QStringLiteral("SGQPropostas")});
        QApplication::restoreOverrideCursor();
    });
    ligaGuardado(QStringLiteral("mnutarefas"), {}, [] { ServicosExternos::IniciaCopia({QStringLiteral("SGQTarefas")}); });

    ligaGuardado(QStringLiteral("mnumostratutorial"), QStringLiteral("Tutorial"), [this] {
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
    });

    ligaGuardado(QStringLiteral("mnuvistarevisor"), {}, [this] {
        VistaRevisor = !VistaRevisor;
        Menus->setChecked(QStringLiteral("mnuvistarevisor"), VistaRevisor);
        ChamaOperacao(WindowRegistry::find(QStringLiteral("frmArtigos")), "Actualizar");
    });
}

void frmMain::mnucontrolecustos_Click()
{
    if (!GuardasComandos::Permite(QStringLiteral("mnucontrolecustos")))
        return;
    ModoObras = true;
    MolduraOcupada moldura(*this, Moldura::Eventos);
    AberturaJanelas::Abre(QStringLiteral("frmControleCustos"), Instancia::Partilhada);
    CarregaNavegador();
}

void frmMain::mapascomparativos_Click()
{
    if (!GuardasComandos::Permite(QStringLiteral("mapascomparativos"))
        || !WindowRegistry::isRegistered(QStringLiteral("frmMapasComparativos")))
        return;
    // The purchases work on the re-budgeting copies of the budget's tables.
    IniciarReorcamentacao();
    ModoObras = true;
    MolduraOcupada moldura(*this, Moldura::Completa);
    AberturaJanelas::Abre(QStringLiteral("frmMapasComparativos"), Instancia::Nova);
    CarregaNavegador();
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

void frmMain::mnutrabalhosamais_Click()
{
    if (!GuardasComandos::Permite(QStringLiteral("mnutrabalhosamais")))
        return;
    // Extra works are priced against the re-budgeting copies of the budget's tables.
    IniciarReorcamentacao();
    MolduraOcupada moldura(*this, Moldura::Completa);
    AberturaJanelas::Abre(QStringLiteral("frmTrabalhosAMais"), Instancia::Partilhada);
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

void frmMain::planosemanal2_Click()
{
    if (!GuardasComandos::Permite(QStringLiteral("planosemanal2")))
        return;
    Picture3->setVisible(true);
    MolduraOcupada moldura(*this, Moldura::Eventos);
    ModoObras = true;
    AberturaJanelas::Abre(QStringLiteral("frmPlanoSemanalObra"), Instancia::Partilhada);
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
    if (QTreeWidgetItem *actual = TreeView1->currentItem()) {
        QFont letra = actual->font(0);
        letra.setBold(false);
        actual->setFont(0, letra);
    }
    if (QTreeWidgetItem *no = NoPorChave(*TreeView1, QStringLiteral("child5_root")))
        TreeView1->setCurrentItem(no);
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
