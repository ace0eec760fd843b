#include "app/main/frmMain.h"

#include "app/main/AberturaJanelas.h"
#include "app/main/BotaoImagem.h"
#include "app/main/Icones.h"
#include "app/main/MenuPrincipal.h"
#include "app/rights/AutorizacoesServidor.h"
#include "app/startup/EmailsArranque.h"
#include "app/startup/FicheirosPrograma.h"
#include "app/startup/Module1.h"
#include "app/startup/VersaoPrograma.h"
#include "app/startup/frmMoeda.h"
#include "app/startup/frmSplash.h"
#include "common/ChildWindow.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/UtilizadoresControlo.h"
#include "firm/BaseConfiguracao.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/EmpresaExemplo.h"
#include "firm/MoedaPrograma.h"
#include "firm/ObrasDirector.h"
#include "help/VersaoPublicada.h"
#include "platform/db/Database.h"
#include "platform/db/ServerLoginsAhead.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"
#include "quality/data/DadosAcoes.h"
#include "quality/data/EsquemaQualidade.h"
#include "storage/PropriedadesOrcamento.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace tw = ui::twips;

namespace {

// From the file names on, a step that fails is passed over and the start-up goes on with the
// next one, each failure noted in the log.
template <typename Passo>
void frmMainPassoArranque(const char *nome, Passo &&passo)
{
    try {
        passo();
    } catch (const std::exception &erro) {
        qWarning() << "Start-up step" << nome << "failed:" << erro.what();
    } catch (...) {
        qWarning() << "Start-up step" << nome << "failed";
    }
}

// The quality menu's mark of non-conformities not seen yet: it stands before the menu's own word
// ("! SGQ" as the program reads in Portuguese).
void frmMainMarcaQualidade(MenuPrincipal &menus)
{
    const QString menu = QStringLiteral("mnuEmpresa");
    menus.setLegenda(menu, QStringLiteral("! ") + menus.legenda(menu));
}

// The copies of the program a menu row starts whose window reads the works register before any
// other of the firm's databases: that first read, asked with the register's login as the start's
// own first reads are. The quality tasks' calendar colours each task by its person.
using LeituraRegisto = db::AheadRead (*)();
const std::pair<const char *, LeituraRegisto> kLeiturasRegistoCopia[] = {
    {"SGQTarefas", &UtilizadoresControlo::LeituraLista},
};

// The read of the command line's module, none for a plain start or another module.
LeituraRegisto frmMainLeituraRegistoCopia()
{
    for (const auto &[palavra, leitura] : kLeiturasRegistoCopia)
        if (Module1::LinhaComando() == QLatin1String(palavra))
            return leitura;
    return nullptr;
}

// "The database server %1 could not be reached: it did not answer. ... what the user can do."
constexpr int kArranqueServidorInacessivel = 18250;

// Each database server the start found out of reach, told once as it is found, naming it as the
// firm's settings name it and what the user can do: the start tries it no more (each of the
// firm's databases there would wait out the link's bound again) and goes on without it.
void frmMainAvisaInacessiveis(QStringList &avisados)
{
    for (const db::ServerAddress &s : db::serversUnreachedInThisWork()) {
        const QString onde = Linguagens2::NomeServidor(s);
        if (avisados.contains(onde))
            continue;
        avisados << onde;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kArranqueServidorInacessivel).arg(onde), MsgBoxCentrada::Aviso);
    }
}

} // namespace

void frmMain::ComecaLoginsArranque()
{
    // The configuration the rights are read from and the works register, where the firm keeps them
    // on a server: their logins (several round trips of the office's link each) go on while the
    // start shows its splash, reads its files and builds its menus, and the start's opens take them.
    // Begun again, it begins none: a login under way or made is not made twice.
    frmMainPassoArranque("logins", [] {
        const QString controlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
        if (controlo.isEmpty())
            return;
        // What the start asks of each first comes with its login, each on its own thread: the
        // user's rows, which the rights read first, and of the works register whether the
        // example's databases are there (where the example is the firm in use) and the director
        // with the works.
        const QString configuracao = BaseConfiguracao::CaminhoFicheiro(controlo);
        const QString registo = BaseControlo::CaminhoFicheiro(controlo);
        // A firm on files logs into nothing: its start asks no reads ahead of anything.
        if (!db::Database::isServerPath(configuracao) && !db::Database::isServerPath(registo))
            return;
        QHash<QString, std::vector<db::AheadRead>> primeiras{
            {configuracao, {FuncoesPublicas::LeituraValoresUtilizador(FuncoesPublicas::UtilizadorActual())}}};
        std::vector<db::AheadRead> &doRegisto = primeiras[registo];
        if (const std::optional<db::ThereAskedAhead::Question> exemplo = EmpresaExemplo::PerguntaBases();
            exemplo && exemplo->path == registo)
            doRegisto.push_back(exemplo->read);
        doRegisto.push_back(ObrasDirector::LeituraDirector());
        // A copy started for one module opens its window at once: what that window reads first of
        // the register comes with the register's login as well.
        if (const auto leitura = frmMainLeituraRegistoCopia())
            doRegisto.push_back(leitura());
        db::beginLoginsAhead({configuracao, registo}, primeiras);
    });
}

void frmMain::MDIForm_Load()
{
    ComecaLoginsArranque();
    QApplication::setWindowIcon(Icones::IconeJanela());
    ModuleIcon::DefineIconeJanela(this, QStringLiteral("AAA"), true);

    Splash = std::make_unique<frmSplash2>();
    Splash->ShowSplash();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    CorCabecalhoFundo = RGB(245, 245, 245);
    CorCabecalhoTexto = 0;
    CorBarraEstado = RGB(0, 114, 198);
    Picb->setFixedHeight(std::max(1, tw::toPixelsY(30)));
    BarraFerramentasVisivel = true;
    FuncoesPublicas::PintaFundoBarra(tbToolBar, QBrush(Qt::white), 0);

    // The strip is placed once its buttons and its title are set, below.
    LabelPicS2->clear();

    Picture8[0]->setCorFundo(CorBarraEstado);
    tw::setTop(*Picture8[0], 70);
    tw::setTop(*Picture6, 60);
    tw::setLeft(*Picture6, tw::left(*Picture8[0]));
    Picture8[0]->setIcone(ImageList2.value(Icones::ImagemAjudaPorLer - 1));
    Picture6->setIcone(ImageList2.value(Icones::ImagemAjudaPorLer - 1));
    MarcaJanelaPorLer = true;
    MarcaBarraPorLer = true;
    ActualizaDicasAjuda();
    connect(WindowRegistry::notifier(), &WindowRegistryNotifier::windowRegistered, this, &frmMain::ActualizaDicasAjuda,
            Qt::UniqueConnection);

    for (int i : {1, 2}) {
        Picture8[i]->setCorFundo(CorBarraEstado);
        Picture8[i]->setVisible(true);
        tw::setTop(*Picture8[i], 70);
    }
    tw::setLeft(*Picture8[1], 100);
    Picture8[1]->setIcone(ImageList1.value(22 - 1));
    tw::setLeft(*Picture8[2], tw::left(*Picture8[1]) + tw::width(*Picture8[1]) + 100);
    Picture8[2]->setIcone(ImageList1.value(23 - 1));

    IdiomaActual = DefinicoesPrograma::LeIdioma();
    Linguagens2::CarregaTextos();
    // The status strip says the program is ready in the user's language: a copy started for one
    // module keeps these words.
    LabelPicS1->setText(Linguagens2::Traduz(16902));
    ColocaControlosEstado();
    IgnorarRedimensionamento = true;
    DefinicoesPrograma::LeFontes();
    JanelaModuloUnico = false;
    DefinicoesPrograma::LeEsquemaCores();
    FuncoesPublicas::AplicaCoresTema();
    ApenasAnoActual = true;
    NomeBaseControlo = QStringLiteral("BREVANTIX.CCUSTOS");
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // Menus, tips and dialogs in the same letter as the windows.
    QApplication::setFont(QFont(FonteGeral, TamanhoFonteGeral));

    AplicaImagensBarra();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo2, 40);
    LimitCBText(*Combo2, 150);

    CorCapitulo = RGB(235, 235, 235);

    FicheirosPrograma::RegistaTiposFicheiro();
    AplicaGeometriaGuardada();
    DiferimentoClientes = 25;
    DiferimentoFornecedores = 7;

    // The currency first: the example's copies of its budget (the measurement file) keep the
    // prices its list shows, in the currency the user reads them in.
    frmMainPassoArranque("currency", [] { MoedaPrograma::DefineMoedaArranque(); });
    frmMainPassoArranque("example files", [] { MsgBoxCentrada::MostraMensagens(FicheirosPrograma::CriaFicheirosExemplo()); });
    frmMainPassoArranque("example firm", [] { FicheirosPrograma::CriaEmpresaExemplo(); });
    frmMainPassoArranque("budget name", [this] { DefineNomeOrcamento(); });
    frmMainPassoArranque("price database name", [this] { DefineNomeBaseDados(); });
    frmMainPassoArranque("print settings", [] { DefinicoesPrograma::LeDefinicoesImpressao(); });
    frmMainPassoArranque("options", [] { DefinicoesPrograma::LeOpcoes(); });
    frmMainPassoArranque("margins", [] { DefinicoesPrograma::LeMargens(); });
    Menus->setChecked(QStringLiteral("mnuCarregarAuto"), CarregarUltimoOrcamento);
    Menus->setChecked(QStringLiteral("mnuActualizarAuto"), ActualizacaoAutomatica);
    Menus->setChecked(QStringLiteral("mnuCorArtigos"), CorPrecosDirectos);
    AdministradorBaseDados = false;
    Splash->ReadyToWork();
    // Asked in the background: a slow or absent server never holds the start-up.
    frmMainPassoArranque("new version", [this] {
        const auto instalada = VersaoPublicada::Le(VersaoPrograma::Texto()).value_or(VersaoPublicada::Versao{});
        VersaoPublicada::VerificaArranque(this, instalada, ModuloSGQ, [] {
            AberturaJanelas::Abre(QStringLiteral("frmActualizarVersao"), AberturaJanelas::Instancia::Partilhada, {}, true);
        });
    });

    EscondeMenusOpcionais();
    // Every gated item starts hidden or disabled, whether or not the rights can be read.
    RepoeAutorizacoes();
    // A move of the firm's databases to a server killed around its commit is settled before any
    // of them is opened where the settings say.
    frmMainPassoArranque("interrupted moves", [] { AutorizacoesServidor::PerguntaMudancasInterrompidas(); });
    // The rights the start asks, its command line's window's among them, are answered from the
    // user's rows read once: a copy started for one module reads them in the same statement as
    // the main window's rights.
    std::optional<FuncoesPublicas::LeituraAutorizacoes> direitosArranque(std::in_place);
    frmMainPassoArranque("rights", [this] {
        PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
        // The configuration the rights are read from, which stays open for the run, and the works
        // register that names the user's works while it is open: logged into at once. What the
        // start reads after them (the non-conformities the quality mark counts) is lent the
        // register's session.
        db::logInAhead({BaseConfiguracao::CaminhoFicheiro(PastaControlo), BaseControlo::CaminhoFicheiro(PastaControlo)});
        if (BaseConfiguracao::ExisteFicheiro(PastaControlo))
            AplicaAutorizacoes();
    });
    // The rights wait for the firm's logins: a server that did not answer them is told now.
    QStringList inacessiveis;
    frmMainAvisaInacessiveis(inacessiveis);
    // New non-conformities since the register was last seen mark the quality menu. A copy started
    // for a module whose window's first read of the register came with the register's login marks
    // it once that window is open: the count, read first on the register's session lent to
    // another database, would leave that answer unused.
    bool marcaQualidade = false;
    const auto leMarcaQualidade = [this, &marcaQualidade] {
        frmMainPassoArranque("quality mark", [this, &marcaQualidade] {
            marcaQualidade = BaseConfiguracao::ExisteFicheiro(PastaControlo) && DadosAcoes::NaoConformidadesMudaram(PastaControlo);
        });
    };
    const bool marcaDepois = ModuloSGQ && frmMainLeituraRegistoCopia();
    if (!marcaDepois)
        leMarcaQualidade();

    LarguraPrincipal = tw::fromPixelsX(width());
    AlturaPrincipal = tw::fromPixelsY(MDIArea->height());
    // A mode that takes the start-up over (a copy for one module) keeps the menus and the
    // toolbar's tips it shows in the user's language as a plain start does.
    CarregaLinguagemMenu();
    Menus->DefineDicasBarra();
    const bool continua = ModosLinhaComando();
    if (marcaDepois)
        leMarcaQualidade();
    // Once the menus have their words, which putting them in the user's language gives back to
    // every item.
    if (marcaQualidade)
        frmMainMarcaQualidade(*Menus);
    direitosArranque.reset();
    if (!continua) {
        frmMainAvisaInacessiveis(inacessiveis);
        return;
    }
    CarregaDocumentosArranque();
    // The quality system's automatic e-mails, on the computer the firm chose to send them.
    frmMainPassoArranque("automatic e-mails", [] {
        EmailsArranque::CorreioPrograma correio;
        EmailsArranque::Arranque(correio);
    });
    frmMainAvisaInacessiveis(inacessiveis);
}

void frmMain::MostraArranque()
{
    m_arranqueMostrado = true;
    show();
    if (Splash)
        Splash->PrincipalMostrada();
    // What the start waited for the server ends with it: the main window waits for the user now.
    // The loops the start ran inside itself (the keyring's answers, a question's) ended none of it.
    db::serverWorkDone();
}

// The help buttons open the help window, once the help is part of the program.
void frmMain::ActualizaDicasAjuda()
{
    const QString dica = WindowRegistry::isRegistered(QStringLiteral("Tutorial2"))
                             ? QString()
                             : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel);
    Picture8[0]->setToolTip(dica);
    Picture6->setToolTip(dica);
}

// Images of the toolbar: the keyed buttons take the images in order, separators take none.
void frmMain::AplicaImagensBarra()
{
    int imagem = 1;
    for (int posicao = 1; posicao <= Menus->numeroBotoes(); ++posicao) {
        QAction *botao = Menus->botaoNaPosicao(posicao);
        if (Menus->chaveNaPosicao(posicao).isEmpty())
            continue;
        if (imagem <= ImageList1.size())
            botao->setIcon(ImageList1.at(imagem - 1));
        ++imagem;
    }
}

void frmMain::EscondeMenusOpcionais()
{
    for (const char *nome : {"mnuControleConsultas", "mnumapaversoes", "mnuPTMD", "mnuvistarevisor", "mnuBloquearOrcamento"})
        Menus->setVisible(QString::fromLatin1(nome), false);
    Menus->setBotaoVisible(QStringLiteral("VerPlaneamento"), false);
    Menus->setBotaoVisible(QStringLiteral("BloquearOrcamento"), false);
    for (const char *nome : {"mnuControledeCustos", "direcaoobra", "mnuf", "mnuEmpresa", "CT"})
        Menus->setVisible(QString::fromLatin1(nome), false);
    Command1->setVisible(false);
}

void frmMain::AplicaGeometriaGuardada()
{
    const int esquerda = DefinicoesPrograma::LeInteiro(QStringLiteral("MainLeft"), 1000);
    const int topo = DefinicoesPrograma::LeInteiro(QStringLiteral("MainTop"), 1000);
    int largura = DefinicoesPrograma::LeInteiro(QStringLiteral("MainWidth"), 14000);
    int altura = DefinicoesPrograma::LeInteiro(QStringLiteral("MainHeight"), 12000);
    // The part of the screen a window may take: without the panels and docks of the desktop.
    if (const QScreen *ecra = QGuiApplication::primaryScreen()) {
        const QRect disponivel = ecra->availableGeometry();
        const double alturaEcra = tw::fromPixelsY(disponivel.height());
        const double larguraEcra = tw::fromPixelsX(disponivel.width());
        if (altura > 0.95 * alturaEcra)
            altura = int(0.95 * alturaEcra);
        if (largura > 0.7 * larguraEcra)
            largura = int(0.7 * larguraEcra);
    }
    resize(std::max(1, tw::toPixelsX(largura)), height());
    IgnorarRedimensionamento = false;
    resize(width(), std::max(1, tw::toPixelsY(altura)));
    move(tw::toPixelsX(esquerda), tw::toPixelsY(topo));
    EncaixaNoEcra();
}

void frmMain::EncaixaNoEcra()
{
    const QScreen *ecra = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ecra || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect disponivel = ecra->availableGeometry();
    // The title bar and borders are known once the window is shown; until then the room the
    // height leaves on the screen is kept for them.
    const QSize moldura = frameGeometry().size() - size();
    const int margemAltura = moldura.height() > 0 ? moldura.height() : int(0.05 * disponivel.height());
    const int margemLargura = std::max(0, moldura.width());
    QPoint canto = pos();
    canto.setX(std::clamp(canto.x(), disponivel.left(),
                          std::max(disponivel.left(), disponivel.right() + 1 - width() - margemLargura)));
    canto.setY(std::clamp(canto.y(), disponivel.top(),
                          std::max(disponivel.top(), disponivel.bottom() + 1 - height() - margemAltura)));
    if (canto != pos())
        move(canto);
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once shown, with its frame known and its layout's smallest size taken.
    if (!m_encaixada && !event->spontaneous()) {
        m_encaixada = true;
        EncaixaNoEcra();
    }
}

void frmMain::DefineNomeOrcamento()
{
    if (FicheirosPrograma::DefineNomeOrcamento(Module1::LinhaComando(), Module1::MarcadorMoverJanela()))
        CarregaFicheirosRecentes();
}

void frmMain::DefineNomeBaseDados()
{
    FicheirosPrograma::DefineNomeBaseDados();
}

void frmMain::CarregaLinguagemMenu()
{
    Menus->TraduzLegendas();
    TraduzAbasObra();
    const bool aberto = DefinicoesPrograma::LeTexto(QStringLiteral("treeview"), QStringLiteral("true"))
                        == QLatin1String("true");
    Picture3->setFixedWidth(std::max(1, tw::toPixelsX(aberto ? 3000 : 170)));
}
