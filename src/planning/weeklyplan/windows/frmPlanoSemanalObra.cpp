/*
 * Runs the weekly-plan board of the open budget, which keeps its plan in tables of the budget's
 * own database. Abre checks that database, adds the tables when they are missing, builds the
 * window and loads the first week through Form_Load. From then on the buttons wired in
 * CriaControlos drive the work. The import and the clearing write through m_loja, not into the
 * grid, and then reload the week from the store. The budget globals DbOrcamento,
 * OrcamentoBloqueado and CaminhoOrcamento are shared with the rest of the program, so the budget
 * must be open before Abre is called.
 */
#include "planning/weeklyplan/windows/frmPlanoSemanalObra.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/AvisoGrelhaVazia.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/MolduraSeleccao.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/ImportacaoAntevisao.h"
#include "planning/weeklyplan/CalculoPpc.h"
#include "planning/weeklyplan/CatalogoMotivos.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/windows/QuadroSemanal.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "storage/PropriedadesOrcamento.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QCloseEvent>
#include <QFileInfo>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <map>

using planosemanal::Coluna::Justificacao;

namespace {

// Keys for Linguagens2::Traduz, not texts: another number shows another text without any compile
// error.
constexpr int kMsgBloqueadoSemTabelas = 6500;
constexpr int kMsgSemOrcamento = 6501;
constexpr int kMsgTabelasNaoCriadas = 6502;
constexpr int kMsgSemanaNaoLida = 6503;
constexpr int kMsgOrcamentoBloqueado = 506;
constexpr int kMsgEdicaoNaoPermitida = 630;
constexpr int kMsgImportacaoRecusada = 468;
constexpr int kMsgApagarPlanoN = 471;
constexpr int kMsgAlteracaoNaoGravada = 6512;
constexpr int kMsgLinhasNaoAlteradas = 6513;
// This text has places for three values, which DepoisDeCarregar fills: the site's name and the
// captions of the import and insert buttons.
constexpr int kAvisoSemanaVazia = 9662;
constexpr int kMsgCopiaFalhou = 6514;
constexpr int kMsgSemPlanoSemanal = 6560;
constexpr int kMsgApagarFalhou = 6515;
constexpr int kMsgSemTarefasAImportar = 634;
constexpr int kTituloImportarProject = 6529;
constexpr int kFiltroProject = 6530;
constexpr int kMsgPlanoNaoLido = 6531;
constexpr int kMsgSemPlano = 6524;

void planoMensagem(int numero)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(numero), MsgBoxCentrada::Informacao);
}

// The parent given here owns the button, so nothing in this class deletes it. The object name is
// set because CommandB receives just the caption and the face style.
CommandB *planoBotao(const char *nome, int texto, QWidget *pai)
{
    CommandB::Propriedades p;
    p.Caption = Linguagens2::Traduz(texto);
    p.FaceEstilo = true;
    auto *botao = new CommandB(p, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

} // namespace

// Gives null after a message when there is no usable budget or its tables can't be made. Otherwise
// the caller gets a loaded window that has yet to be shown.
frmPlanoSemanalObra *frmPlanoSemanalObra::Abre()
{
    if (!DbOrcamento.isOpen()) {
        planoMensagem(kMsgSemOrcamento);
        return nullptr;
    }
    QString nomeObra;
    try {
        // A budget without property rows has no site name to read, so it is treated like no budget
        // at all.
        if (PropriedadesOrcamento::NumeroLinhas(DbOrcamento) < 1) {
            planoMensagem(kMsgSemOrcamento);
            return nullptr;
        }
        nomeObra = PropriedadesOrcamento::Ler(DbOrcamento, PropriedadesOrcamento::LinhaObra).toText();
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the budget's properties could not be read:" << erro.what();
        planoMensagem(kMsgSemOrcamento);
        return nullptr;
    }
    planosemanal::RegistoPlanoSemanal loja(DbOrcamento, std::nullopt, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::TabelasDoOrcamento);
    // Either source is enough to lock the board: the program's own lock on the budget, or a
    // database opened for reading.
    const bool soLeitura = OrcamentoBloqueado || DbOrcamento.isReadOnly();
    if (!loja.temTabelas()) {
        // Tables can't be added to a budget that may only be read, so without them there is
        // nothing to show and the window isn't built.
        if (soLeitura) {
            planoMensagem(kMsgBloqueadoSemTabelas);
            return nullptr;
        }
        try {
            loja.criaTabelasEmFalta();
        } catch (const std::exception &erro) {
            qWarning() << "frmPlanoSemanalObra: the weekly-plan tables could not be added:" << erro.what();
            planoMensagem(kMsgTabelasNaoCriadas);
            return nullptr;
        }
    }
    // loja is moved into the window and must not be used after this line. Form_Load runs as a
    // separate step once the constructor has made all the controls it touches.
    auto *janela = new frmPlanoSemanalObra(std::move(loja), nomeObra, soLeitura);
    janela->Form_Load();
    return janela;
}

// The five message numbers go to the base class by position: swapping two of them still compiles
// but shows the wrong message.
frmPlanoSemanalObra::frmPlanoSemanalObra(planosemanal::RegistoPlanoSemanal loja, QString nomeObra, bool soLeitura)
    : JanelaQuadroSemanal(QStringLiteral("frmPlanoSemanalObra"), planosemanal::PerfilQuadro::orcamento(), std::move(loja), soLeitura,
                          {kMsgOrcamentoBloqueado, kMsgSemanaNaoLida, kMsgAlteracaoNaoGravada, kMsgLinhasNaoAlteradas, kMsgCopiaFalhou})
    , m_nomeObra(std::move(nomeObra))
{
    CriaControlos();
}

frmPlanoSemanalObra::~frmPlanoSemanalObra() = default;

void frmPlanoSemanalObra::CriaControlos()
{
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setAutoRaise(true);
    // The history window is opened by its registered name, so while that name is unknown the
    // button is disabled and its tip says why.
    if (!WindowRegistry::isRegistered(QStringLiteral("frmPlanoSemanalPPC"))) {
        Image1->setEnabled(false);
        Image1->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    // These buttons already exist at this point and just get their captions; the three printing
    // buttons below are created here.
    for (const auto &[botao, texto] : {std::pair{importar, 459}, {ImportarPT5, 461}, {ApagarPT5, 460}, {Inserir, 457}, {Eliminar, 458}, {OK, 414}})
        botao->setCaption(Linguagens2::Traduz(texto));
    Imprimir2 = planoBotao("Imprimir2", 462, this);
    ImprimirComDetalhes = planoBotao("ImprimirComDetalhes", 463, this);
    ImprimirPSemanal = planoBotao("ImprimirPSemanal", 464, this);
    for (CommandB *b : {UserControl13, AbrirProject, Atualizar})
        b->hide();

    // The week and its PPC above the board; under it two rows of buttons, "Sair" on the right.
    auto *topo = new QHBoxLayout;
    topo->addWidget(Label1);
    topo->addWidget(HScroll1);
    // A twip is 1/1440 inch, so 300 twips make a gap of 20 pixels on a 96-dpi screen.
    topo->addSpacing(ui::twips::toPixelsX(300));
    topo->addWidget(LabelPPC);
    topo->addWidget(Image1);
    topo->addStretch(1);
    DispoeJanela(topo, {{Imprimir2, ImprimirComDetalhes}, {ImprimirPSemanal, ApagarPT5}, {importar, ImportarPT5}, {Inserir, Eliminar}},
                 nullptr, EditarPlano);

    // Captured by copy in the lambdas, which run long after this function and its local name are
    // gone.
    const QString nome = objectName();
    connect(ApagarPT5, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ApagarPT5_Click", [this] { ApagarPT5_Click(); }); });
    connect(AbrirProject, &CommandB::Click, this, [this] { AbrirProject_Click(); });
    connect(ImportarPT5, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "ImportarPT5_Click", [this] { ImportarPT5_Click(); }); });
    connect(Image1, &QToolButton::clicked, this, [this, nome] { GuardaEvento(nome, "Image1_Click", [this] { Image1_Click(); }); });
    connect(Imprimir2, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Imprimir2_Click", [this] { Imprimir2_Click(); }); });
    connect(ImprimirComDetalhes, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "ImprimirComDetalhes_Click", [this] { ImprimirComDetalhes_Click(); }); });
    connect(ImprimirPSemanal, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "ImprimirPSemanal_Click", [this] { ImprimirPSemanal_Click(); }); });
}

// The order matters: TextoSemana and the list of reasons are in place before CarregaFlexGrid fills
// the board, and FormularioACarregar is cleared after the load and before Form_Resize.
void frmPlanoSemanalObra::Form_Load()
{
    m_carregada = true;
    setWindowTitle(Linguagens2::Traduz(9491));
    TextoSemana = Linguagens2::Traduz(466) + QStringLiteral(": ");
    // Without the automatic fill, the white set in the palette below would not be painted on a
    // plain child widget.
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    EditarPlano->setText(Linguagens2::Traduz(465));
    PreparaQuadro(planosemanal::motivosQuadroOrcamento());
    Label1->setAutoFillBackground(true);
    LabelPPC->setAutoFillBackground(true);
    for (QLabel *l : {Label1, LabelPPC}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    EstiloSemana();
    CarregaFlexGrid();
    FormularioACarregar = false;
    Form_Resize();
}

int frmPlanoSemanalObra::LarguraLivre() const
{
    return planosemanal::larguraLivreOrcamento(ui::twips::width(*MSFG));
}

void frmPlanoSemanalObra::DepoisDeCarregar()
{
    // A week is planned once a task stands in either half of the board.
    bool vazio = true;
    // Stops at the first task found. Text of spaces alone counts as empty, and a grid with just
    // its fixed rows leaves vazio true. A row with a blank Tarefa but "Reboco" in TarefaSemana
    // makes it false.
    for (int r = MSFG->FixedRows(); vazio && r < MSFG->Rows(); ++r)
        vazio = MSFG->TextMatrix(r, planosemanal::Coluna::Tarefa).trimmed().isEmpty()
                && MSFG->TextMatrix(r, planosemanal::Coluna::TarefaSemana).trimmed().isEmpty();
    // The three values go in with one arg call, which replaces all the places in a single pass: a
    // site name containing "%2" stays as typed instead of taking in a caption.
    FuncoesPublicas::AvisoGrelhaVazia(
        *MSFG, Linguagens2::Traduz(kAvisoSemanaVazia).arg(m_nomeObra, ImportarPT5->LblCAPTION()->text(), Inserir->LblCAPTION()->text()), vazio);
}

void frmPlanoSemanalObra::EscreveSemana()
{
    Label1->setText(TextoSemana + Linguagens2::FormataData(m_diasemana, QStringLiteral("dd/MMM/yyyy")));
}

void frmPlanoSemanalObra::Image1_Click()
{
    // The history charts this budget's own weekly plans: none without their table.
    if (!DbOrcamento.isOpen() || !DbOrcamento.hasTable(QStringLiteral("PlanoSemanaB"))) {
        planoMensagem(kMsgSemPlanoSemanal);
        return;
    }
    // The window is made by name and can come back null. Its properties are also set by name,
    // before it is shown, so a misspelt one would go unnoticed by the compiler.
    ChildWindow *historico = WindowRegistry::create(QStringLiteral("frmPlanoSemanalPPC"));
    if (!historico)
        return;
    historico->setProperty("obra", ObraActual);
    historico->setProperty("DoOrcamento", true);
    WindowRegistry::show(historico);
}

// Goes from the choice of file to the check of the stored week, the reading of the plan and the
// writing. Each early return before the write leaves the stored week as it was.
void frmPlanoSemanalObra::ImportarPT5_Click()
{
    // The import fills a look-ahead of any week, past ones included: the review lock is no bar.
    if (!podeEscrever())
        return;
    // The search starts in the folder of the budget file; an empty path means that no file was
    // chosen.
    const QString caminho = Modulo_BrowseforFIle::ProcurarFicheiro(
        false, QFileInfo(CaminhoOrcamento).absolutePath(), Linguagens2::Traduz(kFiltroProject), Linguagens2::Traduz(kTituloImportarProject));
    if (caminho.isEmpty())
        return;
    try {
        // Looks at the stored week, not at the cells on the board. A look-ahead that already holds
        // something is refused, not merged, so it has to be cleared before another import.
        if (!planosemanal::RegistoPlanoSemanal::antevisaoVazia(m_loja.carregaSemana(m_diasemana))) {
            planoMensagem(kMsgImportacaoRecusada);
            return;
        }
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the week could not be read before the import:" << erro.what();
        planoMensagem(kMsgSemanaNaoLida);
        return;
    }
    // The whole plan is read before anything is written.
    office::ProjectPlan plano;
    const office::PlanOpen aberto = plano.open(caminho);
    if (aberto != office::PlanOpen::Opened) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMsgPlanoNaoLido) + QStringLiteral("\n")
                                           + FuncoesPublicas::RazaoPlanoNaoAberto(aberto, plano.openProblem()),
                                       MsgBoxCentrada::Informacao);
        return;
    }
    std::vector<planosemanal::LinhaAntevisaoImportada> linhas;
    try {
        // The length limit of the Tarefa cell is handed over with the plan, so that the imported
        // lines are made with the board's own limit in hand.
        linhas = planosemanal::LinhasAntecipacao(plano, m_diasemana, TamanhoMaximoCelula(planosemanal::Coluna::Tarefa));
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the plan could not be read:" << erro.what();
        planoMensagem(kMsgPlanoNaoLido);
        recarrega(MSFG->Row(), MSFG->Col());
        return;
    }
    if (linhas.empty()) {
        planoMensagem(kMsgSemTarefasAImportar);
        return;
    }
    try {
        // The third value is the grid's row count less two: a grid of 32 rows passes 30.
        // ApagarPT5_Click passes the same figure, so the two must change together.
        m_loja.escreveAntevisaoImportada(m_diasemana, linhas, MSFG->Rows() - 2);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the imported plan could not be saved:" << erro.what();
        planoMensagem(kMsgAlteracaoNaoGravada);
    }
    // Also reached after a failed write, so the board shows what the store really holds. The
    // current row and column are handed over as the position to return to.
    recarrega(MSFG->Row(), MSFG->Col());
}

QString frmPlanoSemanalObra::PastaInicialPlano() const
{
    return QFileInfo(CaminhoOrcamento).absolutePath();
}

void frmPlanoSemanalObra::AbrirProject_Click()
{
    office::PlanSession &sessao = office::PlanSession::instance();
    // Read from left to right: no link fails at once, a plan that is already current isn't
    // activated again, and the planning program is tried last, when the session holds this plan. A
    // failure at any step gives the same message.
    if (link.isEmpty() || (!sessao.isCurrent(link) && sessao.activate(link) != office::PlanOpen::Opened)
        || !sessao.openInPlanningProgram())
        planoMensagem(kMsgSemPlano);
}

void frmPlanoSemanalObra::ApagarPT5_Click()
{
    // Unlike the import, clearing is refused while the week is locked. The question comes last, so
    // nobody is asked to confirm something that can't be done.
    if (Bloqueado()) {
        planoMensagem(kMsgEdicaoNaoPermitida);
        return;
    }
    if (!podeEscrever())
        return;
    // Any answer other than Sim, including a closed box, leaves the look-ahead as it is.
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMsgApagarPlanoN), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        m_loja.limpaAntevisao(m_diasemana, MSFG->Rows() - 2);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the look-ahead plan could not be cleared:" << erro.what();
        planoMensagem(kMsgApagarFalhou);
    }
    recarrega(MSFG->Row(), MSFG->Col());
}

// One call prints one site. A run of three sites passes true/false, false/false and false/true; a
// site printed alone passes true/true. The PPC figures are read from PastaControlo as of today,
// whatever week the board shows.
void frmPlanoSemanalObra::ImprimirCompras_1(bool primeiraobra, bool ultimaobra)
{
    // 6662: a later site of a run when no run was begun.
    const relatoriosobra::PpcObra ppc = relatoriosobra::LePpcObra(PastaControlo, ObraActual, Relogio::Hoje());
    if (!Impressao.imprimeNaExecucao(this, *MSFG, dirobra(), ppc, primeiraobra, ultimaobra))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6662), MsgBoxCentrada::Aviso);
}
