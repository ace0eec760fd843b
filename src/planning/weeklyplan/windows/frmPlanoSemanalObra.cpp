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
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/MolduraSeleccao.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/LookAheadImport.h"
#include "planning/weeklyplan/Ppc.h"
#include "planning/weeklyplan/ReasonsCatalogue.h"
#include "planning/weeklyplan/WeekRules.h"
#include "planning/weeklyplan/windows/WeeklyBoard.h"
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

using weeklyplan::Coluna::Justificacao;

namespace {

constexpr int kMsgBloqueadoSemTabelas = 6500;
constexpr int kMsgSemOrcamento = 6501;
constexpr int kMsgTabelasNaoCriadas = 6502;
constexpr int kMsgSemanaNaoLida = 6503;
constexpr int kMsgResultadoNaoGravado = 6504;
constexpr int kMsgOrcamentoBloqueado = 506;
constexpr int kMsgEdicaoNaoPermitida = 630;
constexpr int kMsgSemAvanco = 631;
constexpr int kMsgEliminarLinha = 632;
constexpr int kMsgImportacaoRecusada = 468;
constexpr int kMsgSemanaAnteriorImportada = 469;
constexpr int kMsgSemRegistosSemanaAnterior = 470;
constexpr int kMsgApagarPlanoN = 471;
constexpr int kMsgAlteracaoNaoGravada = 6512;
constexpr int kMsgLinhasNaoAlteradas = 6513;
constexpr int kMsgCopiaFalhou = 6514;
constexpr int kMsgSemPlanoSemanal = 6560;
constexpr int kMsgApagarFalhou = 6515;
constexpr int kMsgSemTarefasAImportar = 634;
constexpr int kTituloImportarProject = 6529;
constexpr int kFiltroProject = 6530;
constexpr int kMsgPlanoNaoLido = 6531;
constexpr int kMsgSemPlano = 6524;
constexpr int kMsgNaoPossivelContinuar = 633;
constexpr int kMsgForaDaPastaObras = 6532;
constexpr int kMsgObraSemRegisto = 6533;
constexpr int kTituloLigarProject = 6534;
// The row bar rests at 100 between moves.
constexpr int kRepousoVScroll1 = 100;

constexpr int kAzul = RGB(0, 0, 255);
constexpr int kPreto = RGB(0, 0, 0);
// The week bar only tells a direction: its box rests in the middle between steps.
constexpr int kMeioHScroll1 = 50;

const QString kAplicacao = QStringLiteral("VidAdud");
const QString kSeccao = QStringLiteral("Settings");

void planoMensagem(int numero)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(numero), 64);
}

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

frmPlanoSemanalObra *frmPlanoSemanalObra::Abre()
{
    if (!DbOrcamento.isOpen()) {
        planoMensagem(kMsgSemOrcamento);
        return nullptr;
    }
    QString nomeObra;
    try {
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
    weeklyplan::WeeklyPlanStore loja(DbOrcamento, std::nullopt, weeklyplan::WeeklyPlanStore::SchemaPolicy::BudgetTables);
    const bool soLeitura = OrcamentoBloqueado || DbOrcamento.isReadOnly();
    if (!loja.hasTables()) {
        if (soLeitura) {
            planoMensagem(kMsgBloqueadoSemTabelas);
            return nullptr;
        }
        try {
            loja.createMissingTables();
        } catch (const std::exception &erro) {
            qWarning() << "frmPlanoSemanalObra: the weekly-plan tables could not be added:" << erro.what();
            planoMensagem(kMsgTabelasNaoCriadas);
            return nullptr;
        }
    }
    auto *janela = new frmPlanoSemanalObra(std::move(loja), nomeObra, soLeitura);
    janela->Form_Load();
    return janela;
}

frmPlanoSemanalObra::frmPlanoSemanalObra(weeklyplan::WeeklyPlanStore loja, QString nomeObra, bool soLeitura)
    : ChildWindow(QStringLiteral("frmPlanoSemanalObra"))
    , m_loja(std::move(loja))
    , m_nomeObra(std::move(nomeObra))
    , m_soLeitura(soLeitura)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    CriaControlos();
}

frmPlanoSemanalObra::~frmPlanoSemanalObra()
{
    // The controls outlive this part of the window while Qt takes it down.
    MSFG->disconnect(this);
    TXT->removeEventFilter(this);
    FuncoesPublicas::DesligaRodaRato(this);
}

void frmPlanoSemanalObra::CriaControlos()
{
    Quadro = new weeklyplan::WeeklyBoard(weeklyplan::BoardProfile::orcamento(), this);
    MSFG = Quadro->MSFG;
    MSFG2 = Quadro->MSFG2;

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LabelPPC = new QLabel(QStringLiteral("PPC"), this);
    LabelPPC->setObjectName(QStringLiteral("LabelPPC"));
    LabelPPC->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(0, 2 * kMeioHScroll1);
    HScroll1->setPageStep(10);
    HScroll1->setValue(kMeioHScroll1);
    HScroll1->setFixedWidth(ui::twips::toPixelsX(1800));
    HScroll2 = new QScrollBar(Qt::Horizontal, this);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(2, 8);
    HScroll2->setPageStep(1);
    HScroll2->setValue(5);
    HScroll2->setFixedWidth(ui::twips::toPixelsX(900));
    EditarPlano = new QCheckBox(this);
    EditarPlano->setObjectName(QStringLiteral("EditarPlano"));
    EditarPlano->hide();
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    Combo1->installEventFilter(this);
    TXT = new QLineEdit(this);
    TXT->setObjectName(QStringLiteral("TXT"));
    TXT->setFrame(false);
    TXT->hide();
    TXT->installEventFilter(this);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(kRepousoVScroll1 - 1, kRepousoVScroll1 + 1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(kRepousoVScroll1);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setAutoRaise(true);
    if (!WindowRegistry::isRegistered(QStringLiteral("frmPlanoSemanalPPC"))) {
        Image1->setEnabled(false);
        Image1->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }

    Imprimir2 = planoBotao("Imprimir2", 462, this);
    importar = planoBotao("importar", 459, this);
    ImprimirComDetalhes = planoBotao("ImprimirComDetalhes", 463, this);
    ImprimirPSemanal = planoBotao("ImprimirPSemanal", 464, this);
    ImportarPT5 = planoBotao("ImportarPT5", 461, this);
    ApagarPT5 = planoBotao("ApagarPT5", 460, this);
    Inserir = planoBotao("Inserir", 457, this);
    Eliminar = planoBotao("Eliminar", 458, this);
    OK = planoBotao("OK", 414, this);
    UserControl13 = planoBotao("UserControl13", 0, this);
    UserControl13->setCaption(QStringLiteral("Ficheiro Project"));
    AbrirProject = planoBotao("AbrirProject", 0, this);
    AbrirProject->setCaption(QStringLiteral("Abrir Project"));
    Atualizar = planoBotao("Atualizar", 0, this);
    Atualizar->setCaption(QStringLiteral("Atualizar"));
    for (CommandB *b : {UserControl13, AbrirProject, Atualizar})
        b->hide();

    // The week and its PPC above the board; under it two rows of buttons, "Sair" on the right.
    auto *topo = new QHBoxLayout;
    topo->addWidget(Label1);
    topo->addWidget(HScroll1);
    topo->addSpacing(ui::twips::toPixelsX(300));
    topo->addWidget(LabelPPC);
    topo->addWidget(Image1);
    topo->addStretch(1);
    auto *botoes = new QGridLayout;
    botoes->setHorizontalSpacing(ui::twips::toPixelsX(100));
    botoes->setVerticalSpacing(ui::twips::toPixelsY(50));
    const std::pair<QWidget *, QWidget *> colunas[] = {
        {Imprimir2, ImprimirComDetalhes}, {ImprimirPSemanal, ApagarPT5}, {importar, ImportarPT5}, {Inserir, Eliminar}};
    int c = 0;
    for (const auto &[cima, baixo] : colunas) {
        botoes->addWidget(cima, 0, c);
        botoes->addWidget(baixo, 1, c);
        ++c;
    }
    botoes->addWidget(VScroll1, 0, c++, 2, 1);
    botoes->addWidget(EditarPlano, 1, c++);
    botoes->setColumnStretch(c++, 1);
    botoes->addWidget(OK, 0, c, 2, 1);
    OK->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(ui::twips::toPixelsX(30), ui::twips::toPixelsY(60), ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    janela->setSpacing(ui::twips::toPixelsY(100));
    janela->addLayout(topo);
    janela->addWidget(Quadro, 1);
    janela->addLayout(botoes);
    Quadro->ColocaSobreCabecalho(HScroll2);

    const QString nome = objectName();
    connect(HScroll1, &QScrollBar::actionTriggered, this, [this](int accao) { actionHScroll1(accao); });
    connect(HScroll1, &QScrollBar::sliderReleased, this, [this] { actionHScroll1(QAbstractSlider::SliderNoAction); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this, nome] { GuardaEvento(nome, "HScroll2_Change", [this] { HScroll2_Change(); }); });
    connect(Combo1, &QComboBox::activated, this, [this, nome](int i) { GuardaEvento(nome, "Combo1_Click", [this, i] { Combo1_Click(i); }); });
    connect(OK, &CommandB::Click, this, [this] { Ok_Click(); });
    ligaQuadro();
}

void frmPlanoSemanalObra::ligaQuadro()
{
    using ui::FlexGrid;
    const QString nome = objectName();
    connect(MSFG, &FlexGrid::KeyDown, this, [this, nome](int &KeyCode, int Shift) {
        GuardaEvento(nome, "msfg_keydown", [&] { msfg_keydown(KeyCode, Shift); });
    });
    connect(MSFG, &FlexGrid::KeyPress, this, [this, nome](int &KeyAscii) {
        GuardaEvento(nome, "MSFG_KeyPress", [&] { MSFG_KeyPress(KeyAscii); });
    });
    connect(MSFG, &FlexGrid::MouseDown, this, [this, nome](int Button, int Shift, double x, double y) {
        GuardaEvento(nome, "MSFG_MouseDown", [&] { MSFG_MouseDown(Button, Shift, x, y); });
    });
    connect(MSFG, &FlexGrid::SelChange, this, [this, nome] { GuardaEvento(nome, "MSFG_SelChange", [this] { MSFG_SelChange(); }); });
    connect(MSFG, &FlexGrid::LostFocus, this, [this, nome] { GuardaEvento(nome, "MSFG_LostFocus", [this] { MSFG_LostFocus(); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [this, v] { VScroll1_Change(v); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Inserir_Click", [this] { Inserir_Click(); }); });
    connect(Eliminar, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Eliminar_Click", [this] { Eliminar_Click(); }); });
    connect(importar, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "Importar_Click", [this] { ImportarSemanaAnterior(true); }); });
    connect(ApagarPT5, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ApagarPT5_Click", [this] { ApagarPT5_Click(); }); });
    connect(UserControl13, &CommandB::Click, this, [this] { UserControl13_Click(); });
    connect(AbrirProject, &CommandB::Click, this, [this] { AbrirProject_Click(); });
    connect(Atualizar, &CommandB::Click, this, [this] { Atualizar_Click(); });
    connect(ImportarPT5, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "ImportarPT5_Click", [this] { ImportarPT5_Click(); }); });
    connect(Image1, &QToolButton::clicked, this, [this, nome] { GuardaEvento(nome, "Image1_Click", [this] { Image1_Click(); }); });
    connect(Imprimir2, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "Imprimir2_Click", [this] { Imprimir2_Click(); }); });
    connect(ImprimirComDetalhes, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "ImprimirComDetalhes_Click", [this] { ImprimirComDetalhes_Click(); }); });
    connect(ImprimirPSemanal, &CommandB::Click, this,
            [this, nome] { GuardaEvento(nome, "ImprimirPSemanal_Click", [this] { ImprimirPSemanal_Click(); }); });
    m_moldura = std::make_unique<MolduraSeleccao>(*this, *MSFG);
    connect(MSFG, &FlexGrid::MouseMove, this, [this, nome](int Button, int Shift, double x, double y) {
        GuardaEvento(nome, "MSFG_MouseMove", [&] { MSFG_MouseMove(Button, Shift, x, y); });
    });
    // The wheel over the board scrolls it three rows a notch, wherever the focus is.
    FuncoesPublicas::LigaRodaRato(this);
}

void frmPlanoSemanalObra::actionHScroll1(int accao)
{
    const int passo = weeklyplan::passoBarraSemana(*HScroll1, accao, kMeioHScroll1);
    if (passo != 0)
        GuardaEvento(objectName(), "HScroll1_Change", [this, passo] { HScroll1_Change(passo); });
}

void frmPlanoSemanalObra::Form_Load()
{
    m_carregada = true;
    setWindowTitle(QStringLiteral("Planeamento "));
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    m_nsemanas = int(settings::GetSettingNumber(kAplicacao, kSeccao, QStringLiteral("NSemanas"), Quadro->perfil().semanasPorOmissao));
    HScroll2->setValue(m_nsemanas);
    // A stored number the bar cannot show (outside 2 to 8) is brought into its range and stored.
    HScroll2_Change();
    FormularioACarregar = true;
    NumeroLinhas = weeklyplan::WeeklyBoard::LinhasIniciais;
    MSFG->setRows(NumeroLinhas);
    m_diasemana = SemanaCorrente();
    TextoSemana = Linguagens2::Traduz(466) + QStringLiteral(": ");
    EscreveSemana();
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(225, 225, 230));
    setPalette(fundo);
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Quadro->EscreveTitulosColunas();
    EditarPlano->setText(Linguagens2::Traduz(465));
    MSFG->setForeColor(kAzul);
    Quadro->FormataLinhasIniciais(NumeroLinhas - 1);
    PreencheRazoes();
    Quadro->EscreveCabecalhoSemanas(m_diasemana);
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

void frmPlanoSemanalObra::PreencheRazoes()
{
    Combo1->clear();
    for (const weeklyplan::ReasonEntry &r : weeklyplan::reasonsBudgetBoard())
        Combo1->addItem(r.text, r.heading);
}

QDate frmPlanoSemanalObra::SemanaCorrente()
{
    return weeklyplan::planningMonday(Relogio::Hoje());
}

bool frmPlanoSemanalObra::SemanaRevisao() const
{
    return m_diasemana < SemanaCorrente();
}

int frmPlanoSemanalObra::TamanhoMaximoCelula(int coluna)
{
    using namespace weeklyplan::Coluna;
    switch (coluna) {
    case Tarefa: return 80;
    case Requisitos: return 27;
    case TarefaSemana: return 100;
    case Objetivo: return 41;
    case Equipa: return 17;
    case RequisitosSemana: return 43;
    default: return 0;
    }
}

int frmPlanoSemanalObra::LarguraLivre() const
{
    return weeklyplan::larguraLivreOrcamento(ui::twips::width(*MSFG));
}

void frmPlanoSemanalObra::EscreveSemana()
{
    Label1->setText(TextoSemana + Linguagens2::FormataData(m_diasemana, QStringLiteral("dd/MMM/yyyy")));
}

void frmPlanoSemanalObra::EstiloSemana()
{
    const QDate corrente = SemanaCorrente();
    const bool planeamento = m_diasemana == corrente;
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, toQColor(planeamento ? kAzul : kPreto));
    Label1->setPalette(p);
    MSFG->setForeColor(planeamento ? kAzul : kPreto);
    QFont letra = MSFG->font();
    letra.setItalic(false);
    MSFG->setFont(letra);
    LabelPPC->setVisible(!planeamento);
    EditarPlano->setVisible(m_diasemana < corrente);
}

void frmPlanoSemanalObra::Actualizar()
{
    CarregaFlexGrid();
}

void frmPlanoSemanalObra::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    weeklyplan::WeekRows semana;
    m_semanaCarregada = false;
    try {
        semana = m_loja.loadWeek(m_diasemana);
        m_semanaCarregada = true;
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the week" << weeklyplan::weekKey(m_diasemana) << "could not be read:" << erro.what();
    }
    Quadro->MostraSemana(semana);
    NumeroLinhas = MSFG->Rows();
    UltimaLinhaPlano = Quadro->UltimaLinhaPlano();
    QApplication::restoreOverrideCursor();
    if (!m_semanaCarregada)
        planoMensagem(kMsgSemanaNaoLida);
}

void frmPlanoSemanalObra::CalculaPPC()
{
    const std::optional<int> ppc = weeklyplan::Ppc::weekPpcBoard(Quadro->linhasPpc());
    IndPPCSemana = ppc ? *ppc : -1;
    LabelPPC->setText(ppc ? QStringLiteral("PPC=%1%").arg(*ppc) : QStringLiteral("PPC=N/A"));
}

bool frmPlanoSemanalObra::registarPPC()
{
    const int linha = LinhaActual;
    if (linha < 2 || linha >= MSFG->Rows() || !m_semanaCarregada)
        return false;
    if (m_soLeitura) {
        planoMensagem(kMsgOrcamentoBloqueado);
        return false;
    }
    const QString ppc = MSFG->TextMatrix(linha, weeklyplan::Coluna::Ppc);
    const QString razao = MSFG->TextMatrix(linha, Justificacao);
    const weeklyplan::WeekPlanRow *guardada = Quadro->linhaSemana(linha);
    try {
        m_loja.writeAt(weeklyplan::WeeklyPlanStore::Table::Plan, m_diasemana,
                       guardada ? std::optional<qint64>(guardada->id) : std::nullopt, linha - 2,
                       {{QStringLiteral("ppc"), ppc}, {QStringLiteral("ppcobs"), razao}});
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the result of row" << linha << "could not be saved:" << erro.what();
        planoMensagem(kMsgResultadoNaoGravado);
        return false;
    }
    if (!guardada) {
        // Rows were created up to this one: the board shows them as stored.
        recarrega(linha, MSFG->Col());
        return true;
    }
    weeklyplan::WeekPlanRow nova = *guardada;
    nova.ppc = ppc.isEmpty() ? QStringLiteral(" ") : ppc;
    nova.ppcobs = razao.isEmpty() ? QStringLiteral(" ") : razao;
    Quadro->defineLinhaSemana(linha, nova);
    return true;
}

bool frmPlanoSemanalObra::Bloqueado() const
{
    return SemanaRevisao() && !EditarPlano->isChecked();
}

bool frmPlanoSemanalObra::podeEscrever()
{
    if (!m_semanaCarregada)
        return false;
    if (m_soLeitura) {
        planoMensagem(kMsgOrcamentoBloqueado);
        return false;
    }
    return true;
}

std::optional<qint64> frmPlanoSemanalObra::idLinha(weeklyplan::WeeklyPlanStore::Table tabela, int linha) const
{
    if (tabela == weeklyplan::WeeklyPlanStore::Table::LookAhead) {
        const weeklyplan::LookAheadRow *r = Quadro->linhaAntecipacao(linha);
        return r ? std::optional<qint64>(r->id) : std::nullopt;
    }
    const weeklyplan::WeekPlanRow *r = Quadro->linhaSemana(linha);
    return r ? std::optional<qint64>(r->id) : std::nullopt;
}

std::optional<weeklyplan::WeeklyPlanStore::Table>
frmPlanoSemanalObra::camposCelula(int linha, int coluna, const QString &texto, weeklyplan::WeeklyPlanStore::Fields &campos) const
{
    using namespace weeklyplan;
    const std::optional<CampoColuna> campo = campoColuna(coluna);
    if (!campo || linha < 2 || linha >= MSFG->Rows())
        return std::nullopt;
    if (Bloqueado() && coluna != Justificacao)
        return std::nullopt;
    const bool marcada = !texto.trimmed().isEmpty();
    if (campo->marca)
        campos.push_back({campo->nome, marcada});
    else
        campos.push_back({campo->nome, texto.trimmed()}); // the board's indent is only for show
    if (coluna == Coluna::UltimoDia) {
        // Friday planned means the task is meant to be finished this week.
        const QString objetivo = MSFG->TextMatrix(linha, Coluna::Objetivo).trimmed();
        if (marcada && objetivo.isEmpty())
            campos.push_back({QStringLiteral("Local"), QStringLiteral("100%")});
        else if (!marcada && objetivo == QLatin1String("100%"))
            campos.push_back({QStringLiteral("Local"), QStringLiteral(" ")});
    }
    if (campo->tabela == WeeklyPlanStore::Table::LookAhead) {
        const LookAheadRow *r = Quadro->linhaAntecipacao(linha);
        if (r && r->importado)
            campos.push_back({QStringLiteral("Importado"), false});
    }
    return campo->tabela;
}

bool frmPlanoSemanalObra::gravaLinha(int linha, weeklyplan::WeeklyPlanStore::Table tabela,
                                     const weeklyplan::WeeklyPlanStore::Fields &campos)
{
    try {
        m_loja.writeAt(tabela, m_diasemana, idLinha(tabela, linha), linha - 2, campos);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: row" << linha << "could not be saved:" << erro.what();
        planoMensagem(kMsgAlteracaoNaoGravada);
        return false;
    }
    return true;
}

bool frmPlanoSemanalObra::gravaCelula(int linha, int coluna, const QString &texto)
{
    weeklyplan::WeeklyPlanStore::Fields campos;
    const auto tabela = camposCelula(linha, coluna, texto, campos);
    bool gravada = false;
    if (tabela && podeEscrever() && gravaLinha(linha, *tabela, campos)) {
        gravada = true;
        // The last two rows saved: the board grows a row for the next task.
        if (linha > MSFG->Rows() - 3)
            MSFG->setRows(MSFG->Rows() + 1);
    }
    // The board shows what is stored, whether the text was kept or not, and keeps the cell the
    // user went on to (an arrow key or a click ends an edit).
    recarrega(MSFG->Row(), MSFG->Col());
    return gravada;
}

void frmPlanoSemanalObra::recarrega(int linha, int coluna)
{
    const bool redesenha = MSFG->Redraw();
    MSFG->setRedraw(false);
    const int topo = MSFG->TopRow();
    CarregaFlexGrid();
    CalculaPPC();
    linha = std::clamp(linha, 2, std::max(2, MSFG->Rows() - 1));
    MSFG->select(linha, coluna, linha, coluna);
    MSFG->setTopRow(std::min(topo, MSFG->Rows() - 1));
    MSFG->setRedraw(redesenha);
}

void frmPlanoSemanalObra::registar()
{
    m_caixaAberta = false;
    TXT->hide();
    const QString texto = TXT->text();
    if (MSFG->isVisible() && MSFG->isEnabled())
        MSFG->setFocus(Qt::OtherFocusReason);
    gravaCelula(LinhaActual, ColunaActual, texto);
}

void frmPlanoSemanalObra::TXT_KeyDown(int &KeyCode, int)
{
    FuncoesPublicas::EditarCelulaTeclaCaixa(*MSFG, *TXT, TextoAnterior, KeyCode);
}

void frmPlanoSemanalObra::TXT_LostFocus()
{
    if (TXT->hasFocus() || !m_caixaAberta)
        return;
    m_caixaAberta = false;
    TXT->hide();
    // Esc writes nothing: the cell still shows what is stored.
    if (!EdicaoCancelada)
        registar();
}

void frmPlanoSemanalObra::MSFG_MouseDown(int, int Shift, double, double)
{
    using namespace weeklyplan;
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (linha < 2)
        return;
    // Shift alone opens the task chart of the work's plan file, when the window was given one.
    if (Shift == 1 && !link.isEmpty()) {
        if (ChildWindow *grafico = WindowRegistry::create(QStringLiteral("frmPlano2"))) {
            grafico->setProperty("link", link);
            WindowRegistry::show(grafico);
        }
        return;
    }
    const bool bloqueado = Bloqueado();
    if (bloqueado && coluna >= Coluna::PrimeiroDia && coluna <= Coluna::UltimoDia) {
        cicloResultado(linha, coluna);
        return;
    }
    if (bloqueado && !MSFG->TextMatrix(linha, Coluna::Tarefa).trimmed().isEmpty()) {
        estadoSemana(linha, coluna);
        return;
    }
    if (!GrelhaPerdeuFoco) {
        const std::optional<CampoColuna> campo = campoColuna(coluna);
        const bool antecipacao = campo && campo->marca && campo->tabela == WeeklyPlanStore::Table::LookAhead;
        const bool dia = campo && campo->marca && campo->tabela == WeeklyPlanStore::Table::Plan;
        if ((antecipacao && (m_diasemana == SemanaCorrente() || EditarPlano->isChecked())) || dia) {
            LinhaActual = linha;
            ColunaActual = coluna;
            TXT->setText(Quadro->EhMarca(MSFG->TextMatrix(linha, coluna)) ? QString() : Quadro->perfil().marca);
            registar();
        }
    }
    GrelhaPerdeuFoco = false;
}

void frmPlanoSemanalObra::cicloResultado(int linha, int coluna)
{
    using namespace weeklyplan;
    if (!Quadro->EhMarca(MSFG->TextMatrix(linha, coluna)))
        return;
    const QString ppc = MSFG->TextMatrix(linha, Coluna::Ppc);
    const QString razao = MSFG->TextMatrix(linha, Coluna::Justificacao);
    QString novo, novaRazao = razao;
    if (ppc == QLatin1String(" ")) {
        novo = QStringLiteral("100%");
        novaRazao = QStringLiteral(" ");
    } else if (ppc == QLatin1String("100%")) {
        novo = QStringLiteral("0%");
    } else if (ppc == QLatin1String("0%")) {
        novo = QStringLiteral(" ");
        novaRazao = QStringLiteral(" ");
    } else {
        return;
    }
    MSFG->setTextMatrix(linha, Coluna::Ppc, novo);
    MSFG->setTextMatrix(linha, Coluna::Justificacao, novaRazao);
    LinhaActual = linha;
    ColunaActual = coluna;
    registarPPC();
    // The days take the result's colour; a result that was not stored comes back as it was.
    recarrega(linha, coluna);
}

void frmPlanoSemanalObra::estadoSemana(int linha, int coluna)
{
    using namespace weeklyplan;
    if (coluna < Coluna::terco(1, 1) || coluna > Coluna::UltimaMarca)
        return;
    // A click on a week's separator acts on the week to its left.
    const int semana = (coluna + 1) / 4;
    const LookAheadRow *r = Quadro->linhaAntecipacao(linha);
    if (!r || !podeEscrever())
        return;
    const qint64 antes = r->cores[std::size_t(semana - 1)].value_or(0);
    // 0 none, 1 executed, 2 partly executed, 3 not executed, then none again.
    const qint64 codigo = antes >= 0 && antes < 3 ? antes + 1 : 0;
    WeeklyPlanStore::Fields campos{{QStringLiteral("a%1c").arg(semana), codigo}};
    // The row's result is the outcome of its first week, which the copy of the plan reads.
    if (semana == 1)
        campos.push_back({QStringLiteral("Resultado"), codigo});
    gravaLinha(linha, WeeklyPlanStore::Table::LookAhead, campos);
    recarrega(linha, coluna);
}

void frmPlanoSemanalObra::msfg_keydown(int &KeyCode, int)
{
    const int coluna = MSFG->Col();
    if (Bloqueado() && coluna != Justificacao)
        return;
    if (KeyCode == 27) {
        Ok_Click();
        return;
    }
    LinhaActual = MSFG->Row();
    ColunaActual = coluna;
    if (KeyCode == 46) {
        TXT->setText(QStringLiteral(" "));
        registar();
        KeyCode = 0;
        return;
    }
    const auto campo = weeklyplan::campoColuna(coluna);
    if (!campo || coluna == Justificacao)
        return;
    TextoAnterior = FuncoesPublicas::EditarCelulaTecla(*MSFG, *TXT, KeyCode, TamanhoMaximoCelula(coluna), coluna, coluna);
    m_caixaAberta = m_caixaAberta || !TXT->isHidden();
}

void frmPlanoSemanalObra::MSFG_KeyPress(int &KeyAscii)
{
    const int coluna = MSFG->Col();
    if (Bloqueado() && coluna != Justificacao)
        return;
    const auto campo = weeklyplan::campoColuna(coluna);
    if (!campo || coluna == Justificacao || MSFG->Row() < 2)
        return;
    LinhaActual = MSFG->Row();
    ColunaActual = coluna;
    TextoAnterior = FuncoesPublicas::EditarCelulaCaracter(*MSFG, *TXT, KeyAscii, coluna, coluna);
    m_caixaAberta = m_caixaAberta || !TXT->isHidden();
}

void frmPlanoSemanalObra::MSFG_SelChange()
{
    using namespace weeklyplan;
    const int linha = MSFG->Row();
    if (MSFG->Col() != Coluna::Justificacao || linha < 2 || MSFG->TextMatrix(linha, Coluna::Ppc) != QLatin1String("0%")) {
        Combo1->hide();
        return;
    }
    // The reasons list over the reason cell, its right edge on the cell's.
    const int largura = ui::twips::toPixelsX(3000);
    const QPoint canto = MSFG->mapTo(this, QPoint(0, 0));
    const int direita = canto.x() + ui::twips::toPixelsX(MSFG->CellLeft() + MSFG->CellWidth());
    const int altura = Combo1->sizeHint().height();
    const int topo = canto.y() + ui::twips::toPixelsY(MSFG->CellTop()) + (ui::twips::toPixelsY(MSFG->CellHeight()) - altura) / 2;
    Combo1->setGeometry(std::max(0, direita - largura), topo, largura, altura);
    Combo1->setCurrentIndex(std::max(0, Combo1->findText(MSFG->TextMatrix(linha, Coluna::Justificacao))));
    Combo1->show();
    Combo1->raise();
}

void frmPlanoSemanalObra::MSFG_MouseMove(int, int, double, double)
{
    // The cells a click marks show the hand; elsewhere the frame's own pointer stays.
    const int c = MSFG->MouseCol();
    if ((c >= weeklyplan::Coluna::separador(1) && c <= 34) || (c >= weeklyplan::Coluna::PrimeiroDia && c <= weeklyplan::Coluna::UltimoDia))
        MSFG->setCursor(Qt::PointingHandCursor);
}

void frmPlanoSemanalObra::Image1_Click()
{
    // The history charts this budget's own weekly plans: none without their table.
    if (!DbOrcamento.isOpen() || !DbOrcamento.hasTable(QStringLiteral("PlanoSemanaB"))) {
        planoMensagem(kMsgSemPlanoSemanal);
        return;
    }
    ChildWindow *historico = WindowRegistry::create(QStringLiteral("frmPlanoSemanalPPC"));
    if (!historico)
        return;
    historico->setProperty("obra", ObraActual);
    historico->setProperty("DoOrcamento", true);
    WindowRegistry::show(historico);
}

void frmPlanoSemanalObra::MSFG_LostFocus()
{
    GrelhaPerdeuFoco = true;
}

void frmPlanoSemanalObra::MouseWheel(int, int Rotation, int, int)
{
    if (Rotation > 0)
        MSFG->setTopRow(std::max(MSFG->TopRow() - 3, MSFG->FixedRows()));
    else
        MSFG->setTopRow(std::min(MSFG->TopRow() + 3, MSFG->Rows() - 1));
}

std::optional<qint64> frmPlanoSemanalObra::linhaDaMetade(int linha, weeklyplan::WeeklyPlanStore::Table &tabela) const
{
    const auto metade = weeklyplan::metadeColuna(MSFG->Col());
    if (!metade)
        return std::nullopt;
    tabela = *metade;
    return idLinha(tabela, linha);
}

bool frmPlanoSemanalObra::alteraLinhas(const std::function<bool()> &operacao)
{
    if (!podeEscrever())
        return false;
    try {
        return operacao();
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the plan's rows could not be changed:" << erro.what();
        planoMensagem(kMsgLinhasNaoAlteradas);
        return false;
    }
}

void frmPlanoSemanalObra::Inserir_Click()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    weeklyplan::WeeklyPlanStore::Table tabela{};
    // Below the stored rows the board is empty already: there is nothing to move down.
    const std::optional<qint64> id = linhaDaMetade(linha, tabela);
    if (!id || !alteraLinhas([&] { return m_loja.insertBefore(tabela, m_diasemana, *id); }))
        return;
    recarrega(linha, coluna);
    if (tabela == weeklyplan::WeeklyPlanStore::Table::LookAhead)
        MSFG->setFocus();
}

void frmPlanoSemanalObra::Eliminar_Click()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    weeklyplan::WeeklyPlanStore::Table tabela{};
    const std::optional<qint64> id = linhaDaMetade(linha, tabela);
    if (!id)
        return;
    const QString descricao = tabela == weeklyplan::WeeklyPlanStore::Table::LookAhead ? Quadro->linhaAntecipacao(linha)->descricao
                                                                                      : Quadro->linhaSemana(linha)->descricao;
    if (!m_soLeitura && !descricao.trimmed().isEmpty()
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMsgEliminarLinha) + QStringLiteral(" '") + descricao.trimmed()
                                              + QLatin1Char('\''),
                                          4 + 32)
               != 6)
        return;
    if (alteraLinhas([&] {
            m_loja.deleteRow(tabela, m_diasemana, *id);
            return true;
        }))
        recarrega(linha, coluna);
}

void frmPlanoSemanalObra::VScroll1_Change(int valor)
{
    if (valor == kRepousoVScroll1)
        return;
    {
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(kRepousoVScroll1);
    }
    const int linha = MSFG->Row();
    const int passo = valor == kRepousoVScroll1 - 1 ? -1 : valor == kRepousoVScroll1 + 1 ? 1 : 0;
    weeklyplan::WeeklyPlanStore::Table tabela{};
    const std::optional<qint64> id = linhaDaMetade(linha, tabela);
    if (passo == 0 || !id || !idLinha(tabela, linha + passo))
        return;
    if (alteraLinhas([&] { return m_loja.moveRow(tabela, m_diasemana, *id, passo); }))
        recarrega(linha + passo, MSFG->Col());
}

void frmPlanoSemanalObra::Copiar()
{
    const QString texto = FuncoesPublicas::TextoSeleccao(*MSFG);
    if (!texto.isEmpty())
        QGuiApplication::clipboard()->setText(texto);
}

void frmPlanoSemanalObra::colar()
{
    QString texto = QGuiApplication::clipboard()->text();
    // A spreadsheet ends its block with a line break.
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(texto.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (texto.isEmpty() || linha < 2)
        return;
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (linhas.size() == 1 && !linhas.front().contains(QLatin1Char('\t'))) {
        if (Bloqueado() && coluna != Justificacao)
            return;
        LinhaActual = linha;
        ColunaActual = coluna;
        TXT->setText(texto);
        registar();
        return;
    }
    // A block goes into the editable cells of the current half, from the current cell on.
    const auto metade = weeklyplan::metadeColuna(coluna);
    std::map<int, weeklyplan::WeeklyPlanStore::Fields> campos;
    weeklyplan::WeeklyPlanStore::Table tabela = metade.value_or(weeklyplan::WeeklyPlanStore::Table::Plan);
    for (int i = 0; i < linhas.size() && linha + i < MSFG->Rows(); ++i) {
        const QStringList celulas = linhas[i].split(QLatin1Char('\t'));
        for (int j = 0; j < celulas.size(); ++j) {
            const int c = coluna + j;
            const auto campo = weeklyplan::campoColuna(c);
            if (!campo || (metade && campo->tabela != *metade) || (!metade && c != Justificacao))
                continue;
            tabela = campo->tabela;
            camposCelula(linha + i, c, celulas[j], campos[linha + i]);
        }
    }
    std::erase_if(campos, [](const auto &l) { return l.second.empty(); });
    if (campos.empty() || !podeEscrever())
        return;
    try {
        db::Transaction t(m_loja.database());
        for (const auto &[l, cs] : campos)
            m_loja.writeAt(tabela, m_diasemana, idLinha(tabela, l), l - 2, cs);
        t.commit();
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the pasted block could not be saved:" << erro.what();
        planoMensagem(kMsgAlteracaoNaoGravada);
    }
    recarrega(linha, coluna);
}

void frmPlanoSemanalObra::ImportarSemanaAnterior(bool MostrarMensagens)
{
    using Resultado = weeklyplan::WeeklyPlanStore::CopyOutcome;
    if (Bloqueado()) {
        planoMensagem(kMsgEdicaoNaoPermitida);
        return;
    }
    if (!podeEscrever())
        return;
    Resultado resultado;
    try {
        resultado = m_loja.copyPreviousWeek(m_diasemana);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the previous week could not be copied:" << erro.what();
        planoMensagem(kMsgCopiaFalhou);
        return;
    }
    switch (resultado) {
    case Resultado::NotEmpty:
        if (MostrarMensagens)
            planoMensagem(kMsgImportacaoRecusada);
        return;
    case Resultado::NoPreviousRows:
        if (MostrarMensagens)
            planoMensagem(kMsgSemRegistosSemanaAnterior);
        return;
    case Resultado::ProgressMissing:
        planoMensagem(kMsgSemAvanco);
        return;
    case Resultado::Copied:
    case Resultado::CopiedWithoutTasks:
        recarrega(MSFG->Row(), MSFG->Col());
        if (resultado == Resultado::Copied)
            planoMensagem(kMsgSemanaAnteriorImportada);
        return;
    }
}

void frmPlanoSemanalObra::ImportarPT5_Click()
{
    // The import fills a look-ahead of any week, past ones included: the review lock is no bar.
    if (!podeEscrever())
        return;
    const QString caminho = Modulo_BrowseforFIle::ProcurarFicheiro(
        false, QFileInfo(CaminhoOrcamento).absolutePath(), Linguagens2::Traduz(kFiltroProject), Linguagens2::Traduz(kTituloImportarProject));
    if (caminho.isEmpty())
        return;
    try {
        if (!weeklyplan::WeeklyPlanStore::lookAheadEmpty(m_loja.loadWeek(m_diasemana))) {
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
                                           + FuncoesPublicas::RazaoPlanoNaoAberto(aberto),
                                       64);
        return;
    }
    std::vector<weeklyplan::ImportedLine> linhas;
    try {
        linhas = weeklyplan::LinhasAntecipacao(plano, m_diasemana, TamanhoMaximoCelula(weeklyplan::Coluna::Tarefa));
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
        m_loja.writeImportedLookAhead(m_diasemana, linhas, MSFG->Rows() - 2);
        UltimaLinhaPlano = int(linhas.size()) + 1;
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the imported plan could not be saved:" << erro.what();
        planoMensagem(kMsgAlteracaoNaoGravada);
    }
    recarrega(MSFG->Row(), MSFG->Col());
}

void frmPlanoSemanalObra::UserControl13_Click()
{
    AssociarProject();
}

void frmPlanoSemanalObra::AssociarProject()
{
    const QString caminho = Modulo_BrowseforFIle::ProcurarFicheiro(
        false, QFileInfo(CaminhoOrcamento).absolutePath(), Linguagens2::Traduz(kFiltroProject), Linguagens2::Traduz(kTituloLigarProject));
    if (caminho.isEmpty())
        return;
    // Only a plan inside the works folder is linked: the other windows find it from there.
    const std::optional<QString> relativo = fs::relativeInside(PastaObras, caminho);
    if (!relativo) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMsgNaoPossivelContinuar) + QStringLiteral(" \n")
                                           + Linguagens2::Traduz(kMsgForaDaPastaObras) + QLatin1Char(' ') + PastaObras,
                                       64);
        return;
    }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        if (base.execute(QStringLiteral("UPDATE Obras SET linkproject = ? WHERE obra = ?"), {*relativo, ObraActual}) == 0) {
            planoMensagem(kMsgObraSemRegisto);
            return;
        }
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the plan file could not be linked:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    close();
}

void frmPlanoSemanalObra::AbrirProject_Click()
{
    office::PlanSession &sessao = office::PlanSession::instance();
    if (link.isEmpty() || (!sessao.isCurrent(link) && sessao.activate(link) != office::PlanOpen::Opened)
        || !sessao.openInPlanningProgram())
        planoMensagem(kMsgSemPlano);
}

void frmPlanoSemanalObra::Atualizar_Click()
{
    office::PlanSession &sessao = office::PlanSession::instance();
    if (!link.isEmpty() && !sessao.isCurrent(link))
        sessao.activate(link);
    Actualizar();
}

void frmPlanoSemanalObra::ApagarPT5_Click()
{
    if (Bloqueado()) {
        planoMensagem(kMsgEdicaoNaoPermitida);
        return;
    }
    if (!podeEscrever())
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kMsgApagarPlanoN), 4 + 32) != 6)
        return;
    try {
        m_loja.clearLookAhead(m_diasemana, MSFG->Rows() - 2);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the look-ahead plan could not be cleared:" << erro.what();
        planoMensagem(kMsgApagarFalhou);
    }
    recarrega(MSFG->Row(), MSFG->Col());
}

void frmPlanoSemanalObra::HScroll1_Change(int passo)
{
    if (passo == 0 || !ConfirmaEdicao())
        return;
    MSFG->setRedraw(false);
    MSFG2->setRedraw(false);
    const QDate corrente = SemanaCorrente();
    NumeroLinhas = weeklyplan::WeeklyBoard::LinhasIniciais;
    MSFG->setRows(NumeroLinhas);
    if (passo > 0) {
        if (m_diasemana <= corrente)
            m_diasemana = m_diasemana.addDays(7);
    } else {
        m_diasemana = m_diasemana.addDays(-7);
    }
    EscreveSemana();
    EstiloSemana();
    Quadro->EscreveCabecalhoSemanas(m_diasemana);
    Actualizar();
    CalculaPPC();
    Quadro->AjustaLargurasColunas(SemanaRevisao(), m_nsemanas);
    MSFG2->setRedraw(true);
    MSFG->setRedraw(true);
}

void frmPlanoSemanalObra::HScroll2_Change()
{
    if (FormularioACarregar)
        return;
    const int semanas = HScroll2->value();
    if (semanas == m_nsemanas)
        return;
    m_nsemanas = semanas;
    settings::SaveSetting(kAplicacao, kSeccao, QStringLiteral("NSemanas"), QString::number(semanas));
    Form_Resize();
}

void frmPlanoSemanalObra::Form_Resize()
{
    if (FormularioACarregar || !m_carregada)
        return;
    MSFG->setRedraw(false);
    MSFG2->setRedraw(false);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    Quadro->EscreveCabecalho(m_nsemanas);
    CabecalhoPlanoSemanal = Quadro->CabecalhoPlanoSemanal();
    Quadro->AjustaLargurasColunas(SemanaRevisao(), m_nsemanas);
    MSFG2->setRedraw(true);
    MSFG->setRedraw(true);
}

void frmPlanoSemanalObra::Combo1_GotFocus()
{
    m_linhaCombo = MSFG->Row();
    m_colunaCombo = MSFG->Col();
}

void frmPlanoSemanalObra::Combo1_Click(int indice)
{
    if (indice < 0 || indice >= Combo1->count())
        return;
    const int linha = m_linhaCombo;
    const int coluna = m_colunaCombo;
    Combo1->hide();
    MSFG->select(linha, coluna, linha, coluna);
    if (m_soLeitura) {
        planoMensagem(kMsgOrcamentoBloqueado);
        return;
    }
    // A heading only names its group: it is not a reason.
    const QString antes = MSFG->TextMatrix(linha, coluna);
    if (!Combo1->itemData(indice).toBool())
        MSFG->setTextMatrix(linha, coluna, Combo1->itemText(indice));
    LinhaActual = linha;
    if (!registarPPC())
        MSFG->setTextMatrix(linha, coluna, antes);
    CalculaPPC();
}

void frmPlanoSemanalObra::Combo1_LostFocus()
{
    Combo1->hide();
}

void frmPlanoSemanalObra::Ok_Click()
{
    close();
    for (ChildWindow *procedimento : WindowRegistry::loaded(QStringLiteral("frmProcedimento")))
        procedimento->close();
}

void frmPlanoSemanalObra::Command1_Click()
{
    MSFG->setFocus();
}

void frmPlanoSemanalObra::Form_Unload()
{
    settings::SaveSetting(kAplicacao, kSeccao, QStringLiteral("ControlePSW"), QString::number(ui::twips::width(*this)));
    settings::SaveSetting(kAplicacao, kSeccao, QStringLiteral("ControlePSH"), QString::number(ui::twips::height(*this)));
}

void frmPlanoSemanalObra::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    Form_Resize();
}

void frmPlanoSemanalObra::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // In the main window it fills the work area.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()); moldura && !m_maximizada) {
        m_maximizada = true;
        moldura->showMaximized();
    }
}

void frmPlanoSemanalObra::closeEvent(QCloseEvent *evento)
{
    Form_Unload();
    ChildWindow::closeEvent(evento);
}

void frmPlanoSemanalObra::keyPressEvent(QKeyEvent *evento)
{
    // Enter in a control that does not take it goes back to the board.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Command1_Click();
        evento->accept();
        return;
    }
    ChildWindow::keyPressEvent(evento);
}

bool frmPlanoSemanalObra::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == TXT) {
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                Command1_Click();
                return true;
            }
            const ui::KeyStroke toque = ui::keyStroke(*tecla);
            int KeyCode = toque.keyCode;
            if (KeyCode == 0)
                return false;
            GuardaEvento(objectName(), "TXT_KeyDown", [&] { TXT_KeyDown(KeyCode, toque.shift); });
            return KeyCode == 0 || TXT->isReadOnly() || tecla->key() == Qt::Key_Escape;
        }
        if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                // The commit runs after the handler that moved the focus.
                QTimer::singleShot(0, this, [this] { GuardaEvento(objectName(), "TXT_LostFocus", [this] { TXT_LostFocus(); }); });
        }
    }
    if (objecto == Combo1) {
        if (evento->type() == QEvent::FocusIn)
            Combo1_GotFocus();
        else if (evento->type() == QEvent::FocusOut && !Combo1->view()->isVisible())
            Combo1_LostFocus();
    }
    return ChildWindow::eventFilter(objecto, evento);
}
