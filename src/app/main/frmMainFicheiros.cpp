// The budget and price-database file commands of the main window: new, open, save as, close,
// the recent-files list, the lock, the structure check and file maintenance.

#include "app/main/frmMain.h"

#include "app/files/BloqueioOrcamento.h"
#include "app/files/FicheirosRecentes.h"
#include "app/files/VerificaEstrutura.h"
#include "app/main/BotaoImagem.h"
#include "app/main/MenuPrincipal.h"
#include "app/startup/FicheirosPrograma.h"
#include "app/startup/frmMoeda.h"
#include "budget/bc3/ExportacaoBc3.h"
#include "budget/bc3/ImportacaoBc3.h"
#include "budget/bc3/LeitorBc3.h"
#include "budget/pricedb/FicheiroPassword.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/ChildWindow.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/PassosTutorial.h"
#include "common/WindowRegistry.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"
#include "platform/ui/DialogHost.h"
#include "storage/Ampulheta.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"
#include "platform/fs/WholeFile.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace {
constexpr int kFicheirosSelecioneBaseDados = 1003;
constexpr int kFicheirosOrcamentoExistente = 1004;
constexpr int kFicheirosBaseDadosExistente = 1005;
constexpr int kFicheirosBloqueado = 506;
constexpr int kFicheirosListaPrecos = 120;
constexpr int kFicheirosTentarReparar = 5142;
constexpr int kFicheirosNaoEOrcamento = 5650;
constexpr int kFicheirosNomeExistente = 5673;
constexpr int kFicheirosNaoAbriu = 12200;
constexpr int kFicheirosNaoExiste = 12201;
constexpr int kFicheirosPastaRecusa = 18913;
constexpr int kFicheirosDanificado = 12202;
constexpr int kFicheirosSemAcesso = 12203;

constexpr int kFicheirosFiltroOrcamento = 17620;
constexpr int kFicheirosFiltroBaseDados = 17621;

// Read each time: their words follow the language the program runs in now.
QString ficheirosFiltroOrcamento()
{
    return Linguagens2::Traduz(kFicheirosFiltroOrcamento) + QStringLiteral(";*.bvx");
}

QString ficheirosFiltroBaseDados()
{
    return Linguagens2::Traduz(kFicheirosFiltroBaseDados) + QStringLiteral(";*.bdd");
}

// The main window's title for the open budget: the work's name its properties give, or the
// file's name for a budget without one.
QString ficheirosTituloOrcamento()
{
    QString obra;
    try {
        obra = PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaObra).toText();
    } catch (const std::exception &erro) {
        qWarning() << "The works name could not be read:" << erro.what();
    }
    return obra.trimmed().isEmpty() ? FicheirosPrograma::NomeFicheiro(CaminhoOrcamento) : obra;
}

// The extension goes on only when the name lacks it, in any case: a name typed with it keeps one.
QString ficheirosComExtensao(const QString &caminho, const QString &extensao)
{
    if (caminho.size() <= 3 || caminho.endsWith(extensao, Qt::CaseInsensitive))
        return caminho;
    return caminho + extensao;
}

// A name in the folder of proposto that no file has yet: proposto itself, or its name followed by
// " (2)", " (3)", ... so that the save dialog never starts on a file it would have to replace.
QString ficheirosNomeLivre(const QString &proposto)
{
    const QFileInfo info(proposto);
    const QString pasta = info.absolutePath();
    const QString base = info.completeBaseName();
    const QString extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString caminho = info.absoluteFilePath();
    for (int n = 2; QFileInfo::exists(caminho); ++n)
        caminho = QDir(pasta).filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(extensao));
    return caminho;
}

// Where a new budget is proposed: the open budget's folder (the data folder when none is open).
QString ficheirosPastaNovoOrcamento()
{
    return CaminhoOrcamento.isEmpty() ? FicheirosPrograma::PastaDados() : QFileInfo(fs::localPath(CaminhoOrcamento)).absolutePath();
}

// A new budget under the command's own name.
QString ficheirosPropostaNovoOrcamento()
{
    return ficheirosNomeLivre(QDir(ficheirosPastaNovoOrcamento()).filePath(Linguagens2::Traduz(102) + QStringLiteral(".bvx")));
}

// The budget a file the desktop opened becomes, under the file's own name: beside it where the
// user may write there, else where a new budget is proposed, else in the data folder. A file on a
// share given to read only is offered where its budget can be saved.
QString ficheirosPropostaAoLado(const QString &origem)
{
    const QFileInfo ficheiro(origem);
    const QString nome = ficheiro.completeBaseName() + QStringLiteral(".bvx");
    for (const QString &pasta : {ficheiro.absolutePath(), ficheirosPastaNovoOrcamento(), FicheirosPrograma::PastaDados()})
        if (fs::canWriteIn(pasta))
            return ficheirosNomeLivre(QDir(pasta).filePath(nome));
    return ficheirosNomeLivre(QDir(ficheiro.absolutePath()).filePath(nome));
}

// Why a new budget cannot be made at caminho, said naming its folder; empty when it can.
QString ficheirosPastaRecusa(const QString &caminho)
{
    // Asked of the folder itself: a share may refuse what the folder's permissions allow.
    const QFileInfo pasta(QFileInfo(caminho).absolutePath());
    if (fs::canWriteIn(pasta.absoluteFilePath()))
        return {};
    fs::WriteResult r;
    r.path = caminho;
    r.reason = pasta.exists() ? fs::WriteReason::NotAllowed : fs::WriteReason::NoFolder;
    return Linguagens2::Traduz(kFicheirosPastaRecusa).arg(QDir::toNativeSeparators(pasta.absoluteFilePath()), FalhaEscrita::Razao(r));
}

// The path of a new budget the user names, with its extension; empty when the user cancelled or
// named a file that exists, which a new budget never replaces (said here).
// proposta, when given, is the name offered instead of a new budget beside the current one.
QString ficheirosNomeNovoOrcamento(const QString &titulo, const QString &proposta = {})
{
    const QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(
        true, proposta.isEmpty() ? ficheirosPropostaNovoOrcamento() : proposta, ficheirosFiltroOrcamento(), titulo);
    if (escolhido.isEmpty())
        return {};
    const QString caminho = ficheirosComExtensao(escolhido, QStringLiteral(".bvx"));
    if (QFileInfo::exists(caminho)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFicheirosNomeExistente), MsgBoxCentrada::Aviso);
        return {};
    }
    return caminho;
}

void ficheirosAviso(int texto)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), MsgBoxCentrada::Aviso);
}

QString ficheirosLegendaBaseDados()
{
    const QString nome = FicheirosPrograma::NomeFicheiro(CaminhoBaseDados);
    return Linguagens2::Traduz(140) + QStringLiteral(" [") + nome.left(std::max<qsizetype>(0, nome.size() - 4))
           + QLatin1Char(']');
}

// Copies an open database, or the closed file at its path, whole into a new file.
void ficheirosCopia(db::Database &aberta, const QString &origem, const QString &destino)
{
    if (aberta.isOpen()) {
        aberta.backupTo(destino);
        return;
    }
    db::Database fonte = db::Database::open(origem, db::Database::Mode::ReadOnly);
    fonte.backupTo(destino);
}

// The repair of a file that is not the open budget: the storage layer repairs the budget in
// DbOrcamento at CaminhoOrcamento, so those are lent to it for the time of the repair and
// given back as they were. The repaired file is left closed.
BasesDeDados::ResultadoReparacao ficheirosReparaOutro(const QString &caminho)
{
    const db::Database anterior = DbOrcamento;
    const QString caminhoAnterior = CaminhoOrcamento;
    const bool bloqueadoAnterior = OrcamentoBloqueado;
    DbOrcamento = db::Database();
    CaminhoOrcamento = caminho;
    OrcamentoBloqueado = false;
    BasesDeDados::ResultadoReparacao resultado = BasesDeDados::ResultadoReparacao::Irrecuperavel;
    try {
        MsgBoxCentrada::Mensagens avisos;
        resultado = BasesDeDados::RepararOrcamento(avisos);
        MsgBoxCentrada::MostraMensagens(avisos);
    } catch (const std::exception &erro) {
        qWarning() << "Repair of" << caminho << "failed:" << erro.what();
    }
    if (DbOrcamento.isOpen())
        DbOrcamento.close();
    DbOrcamento = anterior;
    CaminhoOrcamento = caminhoAnterior;
    OrcamentoBloqueado = bloqueadoAnterior;
    return resultado;
}

// The windows of the work area as they were opened, oldest first, and which of them was in front
// (-1 for none). Dialogs are not kept, nor a panel another window docks: that one opens it.
struct JanelasAbertas
{
    std::vector<WindowRegistry::Opening> aberturas;
    std::vector<QPointer<ChildWindow>> janelas;
    int activa = -1;
};

JanelasAbertas ficheirosJanelasAbertas(const QMdiArea &area)
{
    JanelasAbertas abertas;
    for (QMdiSubWindow *moldura : area.subWindowList(QMdiArea::CreationOrder)) {
        auto *janela = qobject_cast<ChildWindow *>(moldura->widget());
        if (!janela || janela->Tag() == QLatin1String(ChildWindow::TagSemSeparador))
            continue;
        const std::optional<WindowRegistry::Opening> abertura = WindowRegistry::opening(janela);
        if (!abertura || abertura->attached)
            continue;
        if (moldura == area.activeSubWindow())
            abertas.activa = int(abertas.aberturas.size());
        abertas.aberturas.push_back(*abertura);
        abertas.janelas.emplace_back(janela);
    }
    return abertas;
}

// Opens the windows again in their order and puts the one that was in front there again. A
// window of one record (a composition, a proposal, a map: a new window per opening) comes back
// only while the file it showed, the price database's for its windows and the budget for the
// others, is still the one open.
void ficheirosReabreJanelas(const JanelasAbertas &abertas, bool mesmoOrcamento, bool mesmaBaseDados)
{
    ChildWindow *emFrente = nullptr;
    for (int i = 0; i < int(abertas.aberturas.size()); ++i) {
        const WindowRegistry::Opening &abertura = abertas.aberturas[std::size_t(i)];
        const bool daBaseDados = WindowRegistry::kind(abertura.formName) == QLatin1String(ChildWindow::TagBaseDados);
        if (WindowRegistry::policy(abertura.formName) == WindowRegistry::Policy::New
            && !(daBaseDados ? mesmaBaseDados : mesmoOrcamento))
            continue;
        // A window that refused to close is still there, as it was.
        ChildWindow *janela = abertas.janelas[std::size_t(i)];
        if (!janela || !WindowRegistry::loaded().contains(janela)) {
            janela = nullptr;
            try {
                janela = WindowRegistry::reopen(abertura);
            } catch (const std::exception &erro) {
                qWarning() << "The window" << abertura.formName << "could not be opened again:" << erro.what();
            }
        }
        if (i == abertas.activa)
            emFrente = janela;
    }
    if (emFrente)
        WindowRegistry::show(emFrente);
}

} // namespace

void frmMain::ligaComandosFicheiros()
{
    // The price bank's import says itself which document it needs, so it runs without the
    // row's guard.
    Menus->ligaComando(QStringLiteral("mnuFileImportarBc3BD"), [this] { mnuFileImportarBc3BD_Click(); });

    // The favourites list answers from the start, with its fixed entries.
    CarregaFavoritos();

    mnurecentfile[0] = Menus->accao(QStringLiteral("mnurecentfile(0)"));
    if (QMenu *recentes = Menus->menu(QStringLiteral("fichrec"))) {
        for (int i = 1; i < int(mnurecentfile.size()); ++i) {
            QAction *item = recentes->addAction(QString());
            item->setObjectName(QStringLiteral("mnurecentfile(%1)").arg(i));
            item->setVisible(false);
            connect(item, &QAction::triggered, this, [this, i] {
                try {
                    mnurecentfile_Click(i);
                } catch (const std::exception &erro) {
                    qWarning() << "Recent file" << i << "failed:" << erro.what();
                    MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou);
                }
            });
            mnurecentfile[i] = item;
        }
    }
}

// ---- Switching budgets and price databases ----

QString frmMain::TextoNaoAbriu(const QString &caminho, const std::exception *erro)
{
    const auto *falha = dynamic_cast<const db::DbError *>(erro);
    QString razao;
    if (!QFileInfo(caminho).isFile())
        razao = Linguagens2::Traduz(kFicheirosNaoExiste);
    else if (falha && falha->code() == db::ErrorCode::NotADatabase)
        razao = Linguagens2::Traduz(kFicheirosDanificado);
    else if (falha && falha->code() == db::ErrorCode::CantOpen)
        razao = Linguagens2::Traduz(kFicheirosSemAcesso);
    else
        razao = erro ? Linguagens2::CausaTraduzida(*erro) : Linguagens2::Traduz(kFicheirosSemAcesso);
    return Linguagens2::Traduz(kFicheirosNaoAbriu).arg(QDir::toNativeSeparators(caminho), razao);
}

bool frmMain::TrocaOrcamento(const QString &caminho, bool ofereceReparacao, bool abreLista)
{
    Ampulheta ampulheta;
    db::Database novo;
    bool bloqueado = false;
    const db::Database anterior = DbOrcamento;
    const QString caminhoAnterior = CaminhoOrcamento;
    const bool bloqueadoAnterior = OrcamentoBloqueado;
    bool danificado = false;
    bool outroFicheiro = false;
    // The file the failure is told of: the price database while it is the one being opened.
    QString falhou = caminho;
    try {
        novo = db::Database::open(caminho, db::Database::Mode::ReadWrite);
        // Known by its own tables before anything is read from it or added to it: a file of
        // another kind, or one whose unfinished first write the engine has just undone, is
        // refused as it stands.
        if (!BasesDeDados::ReconheceOrcamento(novo)) {
            outroFicheiro = true;
            throw db::DbError(db::ErrorCode::NotADatabase, QStringLiteral("\"%1\" is not a budget.").arg(caminho));
        }
        // The price database first: a budget that cannot be used with it is left unchanged.
        if (!DbBaseDados.isOpen() && !CaminhoBaseDados.isEmpty()) {
            falhou = CaminhoBaseDados;
            DbBaseDados = db::Database::open(CaminhoBaseDados);
            BasesDeDados::CompletaBaseDados(DbBaseDados);
            falhou = caminho;
        }
        bloqueado = BloqueioOrcamento::LeBloqueioOrcamento(novo);
        if (bloqueado) {
            // A locked file is only read: it keeps the structure it has.
            novo.close();
            novo = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        } else {
            // Another program holds it in a journal unsafe on a shared folder: it is only read,
            // and the user is told why before anything is refused.
            MensagemGravacao::AvisaSoLeituraPorDiario(novo);
            // The storage layer's upgrades work on DbOrcamento: the new file is lent to them.
            DbOrcamento = novo;
            CaminhoOrcamento = caminho;
            OrcamentoBloqueado = false;
            try {
                VerificaEstrutura::VerificaEstruturaOrcamento();
            } catch (...) {
                DbOrcamento = anterior;
                CaminhoOrcamento = caminhoAnterior;
                OrcamentoBloqueado = bloqueadoAnterior;
                throw;
            }
            DbOrcamento = anterior;
            CaminhoOrcamento = caminhoAnterior;
            OrcamentoBloqueado = bloqueadoAnterior;
        }
    } catch (const std::exception &erro) {
        qWarning() << "The budget" << caminho << "could not be opened:" << erro.what();
        if (const auto *e = dynamic_cast<const db::DbError *>(&erro))
            danificado = e->code() == db::ErrorCode::NotADatabase && falhou == caminho;
        if (novo.isOpen() && !(novo == anterior))
            novo.close();
        if (outroFicheiro) {
            ficheirosAviso(kFicheirosNaoEOrcamento);
            return false;
        }
        if (ofereceReparacao && danificado && QFileInfo(caminho).isFile()) {
            const QString pergunta = TextoNaoAbriu(caminho, &erro) + QLatin1Char('\n') + Linguagens2::Traduz(kFicheirosTentarReparar);
            if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::Aviso | MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim
                && ficheirosReparaOutro(caminho) == BasesDeDados::ResultadoReparacao::Reparado)
                return TrocaOrcamento(caminho, false, abreLista);
            return false;
        }
        MsgBoxCentrada::MostraMensagem(TextoNaoAbriu(falhou, &erro), MsgBoxCentrada::Aviso);
        return false;
    }

    // From here on nothing can fail that would leave the application between two budgets. The
    // windows of the old budget close while it is still the open one, so that what they write
    // on closing goes to their own file.
    FecharForms();
    if (anterior.isOpen() && !(anterior == novo)) {
        DbOrcamento.close();
        FuncoesPublicas::EsqueceAnular(caminhoAnterior);
    }
    DbOrcamento = novo;
    CaminhoOrcamento = caminho;
    OrcamentoBloqueado = bloqueado;
    MostraIndicadorBloqueio();
    // Every way of opening a budget (start-up, open, recent files, the works' commands) comes
    // through here: the same title and the same navigator whichever it was.
    DefineTitulo(ficheirosTituloOrcamento());
    ActivarMenu(true);
    Menus->setLegenda(QStringLiteral("mnuBasesDados"), ficheirosLegendaBaseDados());
    if (abreLista && WindowRegistry::isRegistered(QStringLiteral("frmArtigos"))) {
        if (ChildWindow *lista = WindowRegistry::open(QStringLiteral("frmArtigos")))
            lista->setWindowTitle(Linguagens2::Traduz(kFicheirosListaPrecos));
    }
    CarregaNavegador();
    ActualizaRaizNavegador();
    return true;
}

bool frmMain::TrocaBaseDados(const QString &caminho)
{
    Ampulheta ampulheta;
    db::Database nova;
    try {
        nova = db::Database::open(caminho);
    } catch (const std::exception &erro) {
        qWarning() << "The price database" << caminho << "could not be opened:" << erro.what();
        MsgBoxCentrada::MostraMensagem(TextoNaoAbriu(caminho, &erro), MsgBoxCentrada::Aviso);
        return false;
    }
    FecharForms();
    if (DbBaseDados.isOpen() && !(DbBaseDados == nova)) {
        DbBaseDados.close();
        FuncoesPublicas::EsqueceAnular(CaminhoBaseDados);
    }
    DbBaseDados = nova;
    CaminhoBaseDados = caminho;
    BasesDeDados::CompletaBaseDados(DbBaseDados);
    ActivarMenuBaseDados(true);
    Menus->setLegenda(QStringLiteral("mnuBasesDados"), ficheirosLegendaBaseDados());
    return true;
}

void frmMain::MostraIndicadorBloqueio()
{
    Menus->setEnabled(QStringLiteral("mnuCompactarOrcamento"), DbOrcamento.isOpen() && !OrcamentoBloqueado);
    Menus->setChecked(QStringLiteral("mnuBloquearOrcamento"), OrcamentoBloqueado);
    Menus->setBotaoVisible(QStringLiteral("BloquearOrcamento"), OrcamentoBloqueado);
    Menus->setBotaoChecked(QStringLiteral("BloquearOrcamento"), OrcamentoBloqueado);
}

void frmMain::VerificaEstruturaOrcamento()
{
    OrcamentoBloqueado = VerificaEstrutura::VerificaEstruturaOrcamento();
}

// ---- File menu ----

void frmMain::mnuFilenew_Click()
{
    if (CaminhoBaseDados.isEmpty()) {
        ficheirosAviso(kFicheirosSelecioneBaseDados);
        return;
    }
    const QString caminho = ficheirosNomeNovoOrcamento(Linguagens2::Traduz(17735));
    if (caminho.isEmpty())
        return;

    // The creator makes the file at CaminhoOrcamento; the open budget stays until the new one
    // is ready to take its place.
    const QString caminhoAnterior = CaminhoOrcamento;
    CaminhoOrcamento = caminho;
    try {
        Ampulheta ampulheta;
        BasesDeDados::CriarOrcamento();
    } catch (const std::exception &erro) {
        qWarning() << "The budget" << caminho << "could not be created:" << erro.what();
        CaminhoOrcamento = caminhoAnterior;
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    CaminhoOrcamento = caminhoAnterior;

    {
        const JanelaPrincipal::DesenhoSuspenso congela(*this);
        if (!TrocaOrcamento(caminho, false))
            return;
        // A new budget starts with its empty article rows.
        ChamaOperacao(WindowRegistry::find(QStringLiteral("frmArtigos")), "CriarArtigosNovos", Q_ARG(int, 40));
        AdicionaFicheiroRecente(CaminhoOrcamento);
        CarregaFavoritos();
        PassoTutorial = 4;
    }
    if (TutorialActivo && WindowRegistry::isRegistered(QStringLiteral("Tutorial"))) {
        WindowRegistry::open(QStringLiteral("Tutorial"));
        // An assistant already on show moves to the new budget's step at once.
        PassosTutorial::CarregaMensagem(PassoTutorial);
    }
    MDITabs();
    CarregaResumoTreeView();
}

void frmMain::mnuFileOpen_Click()
{
    if (CaminhoBaseDados.isEmpty()) {
        ficheirosAviso(kFicheirosSelecioneBaseDados);
        return;
    }
    const QString caminho = Modulo_BrowseforFIle::ProcurarFicheiro(false, CaminhoOrcamento, ficheirosFiltroOrcamento(),
                                                                   Linguagens2::Traduz(16782));
    if (caminho.isEmpty())
        return;
    const JanelaPrincipal::DesenhoSuspenso congela(*this);
    if (!TrocaOrcamento(caminho, true))
        return;
    CarregaFavoritos();
    DefinicoesPrograma::GravaTexto(QStringLiteral("NomeOrcamento"), CaminhoOrcamento);
    AdicionaFicheiroRecente(CaminhoOrcamento);
    MDITabs();
    CarregaResumoTreeView();
}

void frmMain::mnuFileSaveAs_Click()
{
    if (!DbOrcamento.isOpen() || CaminhoOrcamento.isEmpty())
        return;
    if (CaminhoBaseDados.isEmpty()) {
        ficheirosAviso(kFicheirosSelecioneBaseDados);
        return;
    }
    const QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(true, ficheirosNomeLivre(fs::localPath(CaminhoOrcamento)),
                                                                     Linguagens2::Traduz(17711),
                                                                     Linguagens2::Traduz(104));
    if (escolhido.isEmpty())
        return;
    const QString destino = ficheirosComExtensao(escolhido, QStringLiteral(".bvx"));
    if (QFileInfo::exists(destino)) {
        ficheirosAviso(kFicheirosOrcamentoExistente);
        return;
    }
    try {
        Ampulheta ampulheta;
        ficheirosCopia(DbOrcamento, CaminhoOrcamento, destino);
    } catch (const std::exception &erro) {
        qWarning() << "The budget could not be copied to" << destino << ":" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoCopiaFalhou(erro, destino), MsgBoxCentrada::Aviso);
        return;
    }
    if (TrocaOrcamento(destino, false))
        AdicionaFicheiroRecente(CaminhoOrcamento);
}

void frmMain::mnuFileClose_Click()
{
    show();
    // The windows close first: what they write on closing still finds their file open.
    FecharForms();
    if (DbOrcamento.isOpen())
        DbOrcamento.close();
    DbOrcamento = db::Database();
    FuncoesPublicas::EsqueceAnular(CaminhoOrcamento);
    if (DbBaseDados.isOpen())
        DbBaseDados.close();
    FuncoesPublicas::EsqueceAnular(CaminhoBaseDados);
    ActivarMenu(false);
    DefineTitulo(QStringLiteral("Brevantix"));
    MDITabs();
    // Nothing is open any more: the strip and the navigator say no window's or file's name.
    TextoStatusBar();
    ActualizaRaizNavegador();
}

void frmMain::openfile(const QString &ficheiro)
{
    show();
    if (CaminhoBaseDados.isEmpty()) {
        ficheirosAviso(kFicheirosSelecioneBaseDados);
        return;
    }
    TrocaOrcamento(ficheiro, false);
}

void frmMain::mnurecentfile_Click(int Index)
{
    if (Index < 1 || Index >= int(mnurecentfile.size()) || !mnurecentfile[Index])
        return;
    const QString caminho = mnurecentfile[Index]->data().toString();
    const QString anterior = CaminhoOrcamento;
    const db::Database aberto = DbOrcamento;
    openfile(caminho);
    if (!(DbOrcamento == aberto) || CaminhoOrcamento != anterior)
        AdicionaFicheiroRecente(CaminhoOrcamento);
    CarregaFavoritos();
    CarregaResumoTreeView();
    MDITabs();
}

// ---- Recent files ----

namespace {

QStringList ficheirosLegendasRecentes(const std::array<QAction *, 11> &itens)
{
    QStringList legendas;
    for (const QAction *item : itens)
        legendas.append(item ? item->data().toString() : QString());
    return legendas;
}

// A path is the item's data; its caption shows it with any ampersand as written.
void ficheirosAplicaLegendas(std::array<QAction *, 11> &itens, const QStringList &legendas)
{
    bool algum = false;
    for (int i = 1; i < int(itens.size()); ++i) {
        if (!itens[i])
            continue;
        const QString caminho = legendas.value(i);
        itens[i]->setData(caminho);
        itens[i]->setText(QString(caminho).replace(QLatin1Char('&'), QStringLiteral("&&")));
        itens[i]->setVisible(!caminho.isEmpty());
        algum = algum || !caminho.isEmpty();
    }
    if (itens[0])
        itens[0]->setVisible(!algum);
}

} // namespace

void frmMain::CarregaFicheirosRecentes()
{
    const QStringList caminhos = FicheirosRecentes::Ler();
    if (caminhos.isEmpty())
        return;
    ficheirosAplicaLegendas(mnurecentfile, QStringList{QString()} + caminhos);
}

void frmMain::AdicionaFicheiroRecente(const QString &caminho)
{
    QStringList legendas = ficheirosLegendasRecentes(mnurecentfile);
    if (FicheirosRecentes::Adiciona(legendas, caminho))
        ficheirosAplicaLegendas(mnurecentfile, legendas);
}

void frmMain::GuardaFicheiroRecente(const QString &caminho)
{
    FicheirosRecentes::Guarda(caminho);
}

void frmMain::RemoveFicheiroRecente(const QString &caminho)
{
    QStringList legendas = ficheirosLegendasRecentes(mnurecentfile);
    FicheirosRecentes::Remove(legendas, caminho);
    ficheirosAplicaLegendas(mnurecentfile, legendas);
}

// ---- Lock ----

void frmMain::mnuBloquearOrcamento_Click()
{
    if (!DbOrcamento.isOpen())
        return;
    FecharForms();
    if (OrcamentoBloqueado) {
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17706),
                                           MsgBoxCentrada::SimNao)
            != MsgBoxCentrada::Sim) {
            MostraIndicadorBloqueio();
            return;
        }
        const QString copia = BloqueioOrcamento::CaminhoCopiaDesbloqueada(CaminhoOrcamento);
        try {
            Ampulheta ampulheta;
            BloqueioOrcamento::CriaCopiaDesbloqueada(DbOrcamento, copia);
        } catch (const std::exception &erro) {
            qWarning() << "The unlocked copy" << copia << "could not be made:" << erro.what();
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
            return;
        }
        if (!TrocaOrcamento(copia, false, false))
            return;
        DefineTitulo(CaminhoOrcamento);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17707) + QLatin1Char('\n') + Linguagens2::Traduz(17708));
        return;
    }

    const QString pergunta = Linguagens2::Traduz(17709) + QLatin1Char('\n') + Linguagens2::Traduz(17710) + QStringLiteral("\n\n")
                             + Linguagens2::Traduz(615);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        Ampulheta ampulheta;
        BloqueioOrcamento::GravaBloqueio(DbOrcamento, true);
        DbOrcamento.close();
        DbOrcamento = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
    } catch (const std::exception &erro) {
        qWarning() << "The budget" << CaminhoOrcamento << "could not be locked:" << erro.what();
        if (!DbOrcamento.isOpen()) {
            try {
                DbOrcamento = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
            } catch (const std::exception &) {
                DbOrcamento = db::Database();
            }
        }
        OrcamentoBloqueado = DbOrcamento.isOpen() && BloqueioOrcamento::LeBloqueioOrcamento(DbOrcamento);
        MostraIndicadorBloqueio();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    // Edits made before the lock cannot be undone in a read-only file.
    FuncoesPublicas::EsqueceAnular(CaminhoOrcamento);
    OrcamentoBloqueado = true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFicheirosBloqueado));
    MostraIndicadorBloqueio();
}

// ---- Price databases ----

void frmMain::mnuFilenewBD_Click()
{
    const QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(true, CaminhoOrcamento, ficheirosFiltroBaseDados(),
                                                                     Linguagens2::Traduz(107));
    if (escolhido.isEmpty())
        return;
    const QString caminho = ficheirosComExtensao(escolhido, QStringLiteral(".bdd"));
    if (QFileInfo::exists(caminho)) {
        ficheirosAviso(kFicheirosBaseDadosExistente);
        return;
    }
    const QString caminhoAnterior = CaminhoBaseDados;
    CaminhoBaseDados = caminho;
    try {
        BasesDeDados::CriarBaseDados();
    } catch (const std::exception &erro) {
        qWarning() << "The price database" << caminho << "could not be created:" << erro.what();
        CaminhoBaseDados = caminhoAnterior;
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    CaminhoBaseDados = caminhoAnterior;
    // The administrator mode stays what it was, now for the new database.
    if (TrocaBaseDados(caminho))
        MoveModoAdministrador(caminhoAnterior, caminho);
}

void frmMain::mnuFileOpenBD_Click()
{
    const QString caminho = Modulo_BrowseforFIle::ProcurarFicheiro(false, CaminhoBaseDados, ficheirosFiltroBaseDados(),
                                                                   Linguagens2::Traduz(108));
    if (caminho.isEmpty())
        return;
    if (TrocaBaseDados(caminho))
        AdministradorBaseDados = false; // the administrator mode never carries over to another database
}

void frmMain::mnuFileSaveAsBD_Click()
{
    if (CaminhoBaseDados.isEmpty()) {
        ficheirosAviso(kFicheirosSelecioneBaseDados);
        return;
    }
    const QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(true, CaminhoBaseDados, ficheirosFiltroBaseDados(),
                                                                     Linguagens2::Traduz(107));
    if (escolhido.isEmpty())
        return;
    const QString destino = ficheirosComExtensao(escolhido, QStringLiteral(".bdd"));
    if (QFileInfo::exists(destino)) {
        ficheirosAviso(kFicheirosBaseDadosExistente);
        return;
    }
    try {
        Ampulheta ampulheta;
        ficheirosCopia(DbBaseDados, CaminhoBaseDados, destino);
    } catch (const std::exception &erro) {
        qWarning() << "The price database could not be copied to" << destino << ":" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoCopiaFalhou(erro, destino), MsgBoxCentrada::Aviso);
        return;
    }
    const QString senha = FicheiroPassword::Caminho(CaminhoBaseDados);
    const QString senhaDestino = FicheiroPassword::Caminho(destino);
    if (QFileInfo(senha).isFile() && !QFileInfo::exists(senhaDestino)) {
        // A copy without its password file would open with no administrator's password.
        if (const fs::WriteResult copia = fs::copyWhole(senha, senhaDestino, fs::Previous::MustBeNew); !copia) {
            QFile::remove(destino);
            MsgBoxCentrada::MostraMensagem(FalhaEscrita::Texto(copia), MsgBoxCentrada::Aviso);
            return;
        }
    }
    const QString origem = CaminhoBaseDados;
    if (TrocaBaseDados(destino))
        MoveModoAdministrador(origem, destino);
}

// ---- File maintenance ----

void frmMain::mnuCompactarOrcamento_Click()
{
    // Refused before any window closes: a locked budget is never rewritten.
    if (OrcamentoBloqueado) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFicheirosBloqueado));
        return;
    }
    FecharForms();
    MsgBoxCentrada::Mensagens avisos;
    const bool feito = BasesDeDados::CompactarOrcamento(avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
    if (feito)
        FuncoesPublicas::EsqueceAnular(CaminhoOrcamento);
}

void frmMain::mnuRepararOrcamento_Click()
{
    FecharForms();
    MsgBoxCentrada::Mensagens avisos;
    const BasesDeDados::ResultadoReparacao resultado = BasesDeDados::RepararOrcamento(avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
    if (resultado == BasesDeDados::ResultadoReparacao::Reparado)
        FuncoesPublicas::EsqueceAnular(CaminhoOrcamento);
}

void frmMain::mnuCompactarBaseDados_Click()
{
    FecharForms();
    MsgBoxCentrada::Mensagens avisos;
    const bool feito = BasesDeDados::CompactarBaseDados(avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
    if (feito)
        FuncoesPublicas::EsqueceAnular(CaminhoBaseDados);
}

void frmMain::mnuRepararBaseDados_Click()
{
    FecharForms();
    MsgBoxCentrada::Mensagens avisos;
    const BasesDeDados::ResultadoReparacao resultado = BasesDeDados::RepararBaseDados(avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
    if (resultado == BasesDeDados::ResultadoReparacao::Reparado)
        FuncoesPublicas::EsqueceAnular(CaminhoBaseDados);
}

// ---- Language and currency ----

void frmMain::mnuMoeda_Click()
{
    // The dialog puts a picked language in force at once: Cancel takes it back, and nothing else
    // is done.
    const float idiomaAnterior = IdiomaActual;
    frmMoeda moeda(this);
    if (ui::dialogHost().runModal(moeda) != QDialog::Accepted) {
        if (IdiomaActual != idiomaAnterior) {
            IdiomaActual = idiomaAnterior;
            Linguagens2::CarregaTextos();
        }
        return;
    }

    // The windows open now come back in the new language once the files are open again.
    const JanelasAbertas abertas = ficheirosJanelasAbertas(*MDIArea);
    const QString orcamentoAntes = DbOrcamento.isOpen() ? CaminhoOrcamento : QString();
    const QString baseDadosAntes = DbBaseDados.isOpen() ? CaminhoBaseDados : QString();
    FecharForms();
    DefinicoesPrograma::GravaTexto(QStringLiteral("Linguagem"), QString::number(double(IdiomaActual)));
    CarregaLinguagemMenu();
    Menus->DefineDicasBarra();
    Picture8[1]->setToolTip(Linguagens2::Traduz(4143));
    Picture8[2]->setToolTip(Linguagens2::Traduz(4142));
    ActualizaDicasAjuda();

    // The files open now are the ones opened again, by the paths held in memory, whatever the
    // settings name: a budget saved under another name, opened from the recent list or unlocked
    // into a copy keeps taking the user's edits. Only the program's own example budget and test
    // price database give way to those of the new language. Reopening reads the lock flag as any
    // opening does; a file that cannot be opened again leaves the one open until now in place.
    // The settings then name the files open, as they would at exit.
    const QString orcamento = DbOrcamento.isOpen() ? FicheirosPrograma::FicheiroNoIdioma(CaminhoOrcamento) : QString();
    const QString baseDados = DbBaseDados.isOpen() ? FicheirosPrograma::FicheiroNoIdioma(CaminhoBaseDados) : QString();
    const JanelaPrincipal::DesenhoSuspenso congela(*this);
    if (!baseDados.isEmpty() && TrocaBaseDados(baseDados))
        DefinicoesPrograma::GravaTexto(QStringLiteral("NomeBaseDados"), CaminhoBaseDados);
    if (!orcamento.isEmpty() && TrocaOrcamento(orcamento, false))
        DefinicoesPrograma::GravaTexto(QStringLiteral("NomeOrcamento"), CaminhoOrcamento);
    Menus->setLegenda(QStringLiteral("mnuBasesDados"), ficheirosLegendaBaseDados());
    CarregaNavegador();
    CarregaResumoTreeView();
    ficheirosReabreJanelas(abertas, orcamentoAntes == (DbOrcamento.isOpen() ? CaminhoOrcamento : QString()),
                           baseDadosAntes == (DbBaseDados.isOpen() ? CaminhoBaseDados : QString()));
}

// ---- FIEBDC-3 exchange files ----

namespace {

const QString &ficheirosFiltroBc3()
{
    static const QString filtro = QStringLiteral("FIEBDC-3 (*.bc3);*.bc3");
    return filtro;
}

// A FIEBDC-3 file's reading or import in a box over the main window, shown once the work has
// taken half a second, its Cancel read at every step to the last. A question asked on the way is
// asked with a box not up yet kept down: a window-modal box that opened over an open question
// would take the question's answers. A box already up holds the question over it.
class ficheirosProgressoBc3
{
public:
    ficheirosProgressoBc3(QWidget *janela, int texto)
        : m_caixa(Linguagens2::Traduz(texto), Linguagens2::Traduz(220), 0, kPassos, janela)
    {
        m_caixa.setWindowModality(Qt::WindowModal);
        m_caixa.setMinimumDuration(500);
        // At its end the box neither resets nor closes, so that a Cancel there is still read.
        m_caixa.setAutoReset(false);
        m_caixa.setAutoClose(false);
    }
    bool operator()(qint64 feitas, qint64 total)
    {
        m_caixa.setValue(int(std::clamp<qint64>(feitas * kPassos / std::max<qint64>(total, 1), 0, kPassos)));
        QCoreApplication::processEvents();
        return !m_caixa.wasCanceled();
    }
    // The question asked by pergunta, and its answer. A box not up yet starts its half second
    // again once the question is answered.
    template <class F>
    auto pergunta(F pergunta)
    {
        const bool aVista = m_caixa.isVisible();
        if (!aVista)
            m_caixa.reset();
        const auto resposta = pergunta();
        if (!aVista)
            m_caixa.setValue(0);
        return resposta;
    }

private:
    static constexpr int kPassos = 1000;
    QProgressDialog m_caixa;
};

// A file refused, as the user reads it: the file named, then why. A reason that reads as the rest
// of a sentence follows the lead-in; faults by line stand each on a line of their own.
QString ficheirosRecusaBc3(const QString &caminho, const QString &porque)
{
    const QString nome = QFileInfo(caminho).fileName();
    if (!porque.isEmpty() && porque.front().isLower())
        return Linguagens2::Traduz(18600).arg(nome, porque);
    return Linguagens2::Traduz(18601).arg(nome) + QLatin1Char('\n') + porque;
}

struct ficheirosBc3Lido
{
    Bc3::Ficheiro ficheiro;
    QString caminho;
};

// The file to import, read and checked whole, with its path; nothing when the user cancelled or
// the file was refused (said here). origem, when given, is the file the desktop opened; otherwise
// the user chooses it.
std::optional<ficheirosBc3Lido> ficheirosLeBc3(QWidget *janela, int titulo, QString origem = {})
{
    if (origem.isEmpty())
        origem = Modulo_BrowseforFIle::ProcurarFicheiro(false, QString(), ficheirosFiltroBc3(), Linguagens2::Traduz(titulo));
    if (origem.isEmpty())
        return std::nullopt;
    Bc3::Leitura lida;
    {
        Ampulheta ampulheta;
        ficheirosProgressoBc3 progresso(janela, 18605);
        lida = Bc3::LeFicheiro(origem, [&progresso](qint64 lidos, qint64 total) { return progresso(lidos, total); });
    }
    if (lida.cancelada) {
        MsgBoxCentrada::MostraMensagem(lida.erro, MsgBoxCentrada::Informacao);
        return std::nullopt;
    }
    if (!lida.ficheiro) {
        MsgBoxCentrada::MostraMensagem(ficheirosRecusaBc3(origem, lida.erro), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    return ficheirosBc3Lido{std::move(*lida.ficheiro), origem};
}

void ficheirosNaoGuardados(const ImportacaoBc3::Resultado &r)
{
    const QString texto = ImportacaoBc3::TextoNaoGuardados(r);
    if (!texto.isEmpty())
        MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Informacao);
}

} // namespace

void frmMain::mnuFileImportarBc3_Click()
{
    ImportaBc3(QString());
}

void frmMain::ImportaBc3(const QString &origem)
{
    if (CaminhoBaseDados.isEmpty()) {
        ficheirosAviso(kFicheirosSelecioneBaseDados);
        return;
    }
    const std::optional<ficheirosBc3Lido> lido = ficheirosLeBc3(this, 13440, origem);
    if (!lido)
        return;
    const Bc3::Ficheiro &ficheiro = lido->ficheiro;
    if (ficheiro.raiz < 0) {
        MsgBoxCentrada::MostraMensagem(ficheirosRecusaBc3(lido->caminho, Linguagens2::Traduz(13415)), MsgBoxCentrada::Aviso);
        return;
    }
    // A file the desktop opened becomes a budget beside it, under its own name.
    const QString caminho = ficheirosNomeNovoOrcamento(Linguagens2::Traduz(13440),
                                                       origem.isEmpty() ? QString() : ficheirosPropostaAoLado(origem));
    if (caminho.isEmpty())
        return;
    if (const QString recusa = ficheirosPastaRecusa(caminho); !recusa.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(recusa, MsgBoxCentrada::Aviso);
        return;
    }
    const int decimais = ficheiro.decimaisPreco;
    ImportacaoBc3::Resultado r;
    try {
        Ampulheta ampulheta;
        // A large file takes a while: the user sees it advance and may stop it, which leaves nothing.
        ficheirosProgressoBc3 progresso(this, 17592);
        r = ImportacaoBc3::ImportaOrcamento(
            ficheiro, caminho, CaminhoBaseDados,
            [decimais, &progresso](const std::vector<ImportacaoBc3::Diferenca> &diferencas) -> std::optional<bool> {
                const QString pergunta = Linguagens2::Traduz(13443) + QStringLiteral("\n")
                                         + ImportacaoBc3::TextoDiferencas(diferencas, decimais) + QStringLiteral("\n\n")
                                         + Linguagens2::Traduz(13447);
                const int resposta = progresso.pergunta([&] {
                    return MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNaoCancelar | MsgBoxCentrada::Pergunta);
                });
                if (resposta != MsgBoxCentrada::Sim && resposta != MsgBoxCentrada::Nao)
                    return std::nullopt;
                return resposta == MsgBoxCentrada::Sim;
            },
            [&progresso](qint64 feitas, qint64 total) { return progresso(feitas, total); });
    } catch (const std::exception &erro) {
        qWarning() << "The FIEBDC-3 file could not be imported into" << caminho << ":" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoCopiaFalhou(erro, caminho), MsgBoxCentrada::Aviso);
        return;
    }
    if (r.cancelada) {
        MsgBoxCentrada::MostraMensagem(r.erro, MsgBoxCentrada::Informacao);
        return;
    }
    if (!r.erro.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(ficheirosRecusaBc3(lido->caminho, r.erro), MsgBoxCentrada::Aviso);
        return;
    }
    ficheirosNaoGuardados(r);
    const JanelaPrincipal::DesenhoSuspenso congela(*this);
    if (!TrocaOrcamento(caminho, false))
        return;
    AdicionaFicheiroRecente(CaminhoOrcamento);
    CarregaFavoritos();
    MDITabs();
    CarregaResumoTreeView();
}

void frmMain::mnuFileExportarBc3_Click()
{
    if (!DbOrcamento.isOpen() || CaminhoOrcamento.isEmpty())
        return;
    const int codificacao = MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(13444), MsgBoxCentrada::SimNaoCancelar | MsgBoxCentrada::Pergunta);
    if (codificacao != MsgBoxCentrada::Sim && codificacao != MsgBoxCentrada::Nao)
        return;
    ExportacaoBc3::Exportacao e;
    try {
        Ampulheta ampulheta;
        e = ExportacaoBc3::Exporta(DbOrcamento, codificacao == MsgBoxCentrada::Sim ? ExportacaoBc3::Codificacao::Ansi
                                                                                   : ExportacaoBc3::Codificacao::Utf8);
    } catch (const std::exception &erro) {
        qWarning() << "The budget could not be exported to FIEBDC-3:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    // What the file cannot hold is said before anything is written.
    if (!e.semLugar.isEmpty()
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(13445) + QStringLiteral("\n") + e.semLugar.join(QLatin1Char('\n'))
                                              + QStringLiteral("\n\n") + Linguagens2::Traduz(13448),
                                          MsgBoxCentrada::OkCancelar | MsgBoxCentrada::Informacao)
               != MsgBoxCentrada::RespostaOk)
        return;
    const QFileInfo orcamento(fs::localPath(CaminhoOrcamento));
    const QString escolhido = Modulo_BrowseforFIle::ProcurarFicheiro(
        true, orcamento.dir().filePath(orcamento.completeBaseName() + QStringLiteral(".bc3")), ficheirosFiltroBc3(), Linguagens2::Traduz(13441));
    if (escolhido.isEmpty())
        return;
    const QString erro = ExportacaoBc3::GravaFicheiro(ficheirosComExtensao(escolhido, QStringLiteral(".bc3")), e.bytes);
    if (!erro.isEmpty())
        MsgBoxCentrada::MostraMensagem(erro, MsgBoxCentrada::Aviso);
}

void frmMain::mnuFileImportarBc3BD_Click()
{
    if (CaminhoBaseDados.isEmpty() || !DbBaseDados.isOpen()) {
        ficheirosAviso(kFicheirosSelecioneBaseDados);
        return;
    }
    // Writing into the price database is the administrator's.
    if (!VerificaAdministrador())
        return;
    const std::optional<ficheirosBc3Lido> lido = ficheirosLeBc3(this, 13442);
    if (!lido)
        return;
    ImportacaoBc3::Resultado r;
    try {
        Ampulheta ampulheta;
        ficheirosProgressoBc3 progresso(this, 17592);
        r = ImportacaoBc3::ImportaBaseDados(lido->ficheiro, DbBaseDados,
                                            [&progresso](qint64 feitas, qint64 total) { return progresso(feitas, total); });
    } catch (const std::exception &erro) {
        qWarning() << "The FIEBDC-3 file could not be imported into the price database:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    if (r.cancelada) {
        MsgBoxCentrada::MostraMensagem(r.erro, MsgBoxCentrada::Informacao);
        return;
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(13446).arg(r.actividades).arg(r.recursos), MsgBoxCentrada::Informacao);
    ficheirosNaoGuardados(r);
}
