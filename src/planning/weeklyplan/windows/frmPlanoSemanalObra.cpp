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
#include "planning/weeklyplan/Ppc.h"
#include "planning/weeklyplan/ReasonsCatalogue.h"
#include "planning/weeklyplan/WeekRules.h"
#include "planning/weeklyplan/windows/WeeklyBoard.h"
#include "platform/db/DbError.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/PropriedadesOrcamento.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>

using weeklyplan::Coluna::Justificacao;

namespace {

constexpr int kMsgBloqueadoSemTabelas = 6500;
constexpr int kMsgSemOrcamento = 6501;
constexpr int kMsgTabelasNaoCriadas = 6502;
constexpr int kMsgSemanaNaoLida = 6503;
constexpr int kMsgResultadoNaoGravado = 6504;
constexpr int kMsgOrcamentoBloqueado = 506;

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

frmPlanoSemanalObra::~frmPlanoSemanalObra() = default;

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

    Imprimir2 = planoBotao("Imprimir2", 462, this);
    importar = planoBotao("importar", 459, this);
    ImprimirComDetalhes = planoBotao("ImprimirComDetalhes", 463, this);
    ImprimirPSemanal = planoBotao("ImprimirPSemanal", 464, this);
    ImportarPT5 = planoBotao("ImportarPT5", 461, this);
    ApagarPT5 = planoBotao("ApagarPT5", 460, this);
    Inserir = planoBotao("Inserir", 457, this);
    Eliminar = planoBotao("Eliminar", 458, this);
    OK = planoBotao("OK", 414, this);
    // The board's editing, copying, import and printouts come with their own commands; until then
    // their buttons say so.
    for (CommandB *b : {Imprimir2, importar, ImprimirComDetalhes, ImprimirPSemanal, ImportarPT5, ApagarPT5, Inserir, Eliminar}) {
        b->setEnabled(false);
        b->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }

    // The week and its PPC above the board; under it two rows of buttons, "Sair" on the right.
    auto *topo = new QHBoxLayout;
    topo->addWidget(Label1);
    topo->addWidget(HScroll1);
    topo->addSpacing(ui::twips::toPixelsX(300));
    topo->addWidget(LabelPPC);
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
}

void frmPlanoSemanalObra::actionHScroll1(int accao)
{
    // The bar's box is dragged without a step until it is let go; then its side tells the way.
    if (accao == QAbstractSlider::SliderMove)
        return;
    int passo = 0;
    switch (accao) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderToMaximum:
        passo = 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderToMinimum:
        passo = -1;
        break;
    default:
        passo = HScroll1->sliderPosition() > kMeioHScroll1 ? 1 : HScroll1->sliderPosition() < kMeioHScroll1 ? -1 : 0;
        break;
    }
    HScroll1->setSliderPosition(kMeioHScroll1);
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
    weeklyplan::WeekPlanRow nova;
    if (guardada) {
        nova = *guardada;
    } else {
        // The blank row a first write stores.
        nova.ordem = Quadro->ordemSemana(linha);
        for (QString *t : {&nova.descricao, &nova.local, &nova.equipa, &nova.observacoes})
            *t = QStringLiteral(" ");
    }
    try {
        nova.id = m_loja.writeRow(weeklyplan::WeeklyPlanStore::Table::Plan,
                                  guardada ? std::optional<qint64>(guardada->id) : std::nullopt, m_diasemana, nova.ordem,
                                  {{QStringLiteral("ppc"), ppc}, {QStringLiteral("ppcobs"), razao}});
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanalObra: the result of row" << linha << "could not be saved:" << erro.what();
        planoMensagem(kMsgResultadoNaoGravado);
        return false;
    }
    nova.ppc = ppc.isEmpty() ? QStringLiteral(" ") : ppc;
    nova.ppcobs = razao.isEmpty() ? QStringLiteral(" ") : razao;
    Quadro->defineLinhaSemana(linha, nova);
    return true;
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
    if (objecto == Combo1) {
        if (evento->type() == QEvent::FocusIn)
            Combo1_GotFocus();
        else if (evento->type() == QEvent::FocusOut && !Combo1->view()->isVisible())
            Combo1_LostFocus();
    }
    return ChildWindow::eventFilter(objecto, evento);
}
