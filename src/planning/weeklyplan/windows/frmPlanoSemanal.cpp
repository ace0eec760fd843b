#include "planning/weeklyplan/windows/frmPlanoSemanal.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/weeklyplan/LookAheadImport.h"
#include "planning/weeklyplan/Ppc.h"
#include "planning/weeklyplan/ReasonsCatalogue.h"
#include "planning/weeklyplan/WeekRules.h"
#include "planning/weeklyplan/windows/WeeklyBoard.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr int kSemanalMsgBaseNaoAbre = 6536;
constexpr int kSemanalMsgPlanoSemCompras = 6537;
constexpr int kSemanalMsgPlanoNaoLido = 6538;
constexpr int kSemanalMsgImportacaoNaoGravada = 6539;
constexpr int kSemanalMsgSemanaNaoLida = 6503;
constexpr int kSemanalMsgApagarFalhou = 6515;
constexpr int kSemanalMsgImportacaoRecusada = 468;
constexpr int kSemanalMsgApagarPlanoN = 471;
constexpr int kSemanalMsgSemTarefasAImportar = 634;

constexpr int kSemanalAzul = RGB(0, 0, 255);
constexpr int kSemanalPreto = RGB(0, 0, 0);
// The week bar only tells a direction: its box rests in the middle between steps.
constexpr int kSemanalMeioHScroll1 = 50;
constexpr int kSemanalSim = 6;

const QString kSemanalAplicacao = QStringLiteral("VidAdud");
const QString kSemanalSeccao = QStringLiteral("Settings");

void semanalMensagem(int numero)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(numero), 64);
}

CommandB *semanalBotao(const char *nome, const QString &texto, QWidget *pai)
{
    CommandB::Propriedades p;
    p.Caption = texto;
    p.FaceEstilo = true;
    auto *botao = new CommandB(p, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

// A plan with a purchase: a resource marked "c".
bool semanalTemCompras(const office::ProjectPlan &plano)
{
    for (const office::PlanResource &r : plano.resources())
        if (r.kindMark.trimmed().compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

frmPlanoSemanal *frmPlanoSemanal::Abre()
{
    db::Database base;
    try {
        base = BaseControlo::Abre(PastaControlo);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the cost-control database could not be opened:" << erro.what();
        semanalMensagem(kSemanalMsgBaseNaoAbre);
        return nullptr;
    }
    // A file several users share: the fields it lacks are added together or not at all, each
    // tested on its own. A file that may only be read is left as it is and the window works
    // without what it lacks.
    try {
        if (base.isReadOnly()) {
            BaseControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::PlanoSemanal);
        } else {
            db::Transaction t(base);
            BaseControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::PlanoSemanal);
            t.commit();
        }
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the weekly-plan upkeep could not be committed:" << erro.what();
    }
    weeklyplan::WeeklyPlanStore loja(base, ObraActual, weeklyplan::WeeklyPlanStore::SchemaPolicy::Existing);
    auto *janela = new frmPlanoSemanal(std::move(loja), ObraActual);
    janela->Form_Load();
    return janela;
}

frmPlanoSemanal::frmPlanoSemanal(weeklyplan::WeeklyPlanStore loja, QString obra)
    : ChildWindow(QStringLiteral("frmPlanoSemanal"))
    , m_loja(std::move(loja))
    , m_obra(std::move(obra))
{
    setTag(QString::fromLatin1(TagGestaoObras));
    CriaControlos();
}

frmPlanoSemanal::~frmPlanoSemanal() = default;

void frmPlanoSemanal::CriaControlos()
{
    Quadro = new weeklyplan::WeeklyBoard(weeklyplan::BoardProfile::obra(), this);
    MSFG = Quadro->MSFG;
    MSFG2 = Quadro->MSFG2;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    LabelPPC = new QLabel(QStringLiteral("PPC"), this);
    LabelPPC->setObjectName(QStringLiteral("LabelPPC"));
    LabelPPC->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(0, 2 * kSemanalMeioHScroll1);
    HScroll1->setPageStep(10);
    HScroll1->setValue(kSemanalMeioHScroll1);
    HScroll1->setFixedWidth(ui::twips::toPixelsX(1800));
    HScroll2 = new QScrollBar(Qt::Horizontal, this);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(2, 8);
    HScroll2->setPageStep(1);
    HScroll2->setValue(5);
    HScroll2->setFixedWidth(ui::twips::toPixelsX(900));
    EditarPlano = new QCheckBox(QStringLiteral("Editar Plano"), this);
    EditarPlano->setObjectName(QStringLiteral("EditarPlano"));
    EditarPlano->hide();
    Imprimir4sem = new QCheckBox(QStringLiteral("Imprimir 4 semanas"), this);
    Imprimir4sem->setObjectName(QStringLiteral("Imprimir4sem"));
    Imprimir4sem->setChecked(true);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *tab : {"Plano Geral", "Plano de Compras", "Plano 5S+Semanal"})
        TabStrip1->addTab(QString::fromUtf8(tab));
    TabStrip1->setExpanding(false);
    ImportarPT5 = semanalBotao("ImportarPT5", QStringLiteral("Importar PTn do Project"), this);
    ApagarPT5 = semanalBotao("ApagarPT5", QStringLiteral("Apagar dados do PTn"), this);
    OK = semanalBotao("OK", QStringLiteral("Sair"), this);
    // The week's commands appear once a tab has shown the week.
    for (QWidget *w : {static_cast<QWidget *>(ImportarPT5), static_cast<QWidget *>(ApagarPT5), static_cast<QWidget *>(HScroll1),
                       static_cast<QWidget *>(HScroll2)})
        w->hide();

    // The site, its director and the week above the board; under it the commands, "Sair" right.
    auto *topo = new QHBoxLayout;
    topo->addWidget(Label2);
    topo->addSpacing(ui::twips::toPixelsX(300));
    topo->addWidget(Label3);
    topo->addSpacing(ui::twips::toPixelsX(300));
    topo->addWidget(Label1);
    topo->addWidget(HScroll1);
    topo->addSpacing(ui::twips::toPixelsX(300));
    topo->addWidget(LabelPPC);
    topo->addStretch(1);
    topo->addWidget(TabStrip1);
    auto *botoes = new QGridLayout;
    botoes->setHorizontalSpacing(ui::twips::toPixelsX(100));
    botoes->setVerticalSpacing(ui::twips::toPixelsY(50));
    botoes->addWidget(ImportarPT5, 0, 0);
    botoes->addWidget(ApagarPT5, 1, 0);
    botoes->addWidget(EditarPlano, 0, 1);
    botoes->addWidget(Imprimir4sem, 1, 1);
    botoes->setColumnStretch(2, 1);
    botoes->addWidget(OK, 0, 3, 2, 1);
    OK->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(ui::twips::toPixelsX(30), ui::twips::toPixelsY(60), ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    janela->setSpacing(ui::twips::toPixelsY(100));
    janela->addLayout(topo);
    janela->addWidget(Quadro, 1);
    janela->addLayout(botoes);
    Quadro->ColocaSobreCabecalho(HScroll2);

    const QString nome = objectName();
    connect(HScroll1, &QScrollBar::actionTriggered, this, [this, nome](int accao) {
        const int passo = weeklyplan::passoBarraSemana(*HScroll1, accao, kSemanalMeioHScroll1);
        if (passo != 0)
            GuardaEvento(nome, "HScroll1_Change", [this, passo] { HScroll1_Change(passo); });
    });
    connect(HScroll1, &QScrollBar::sliderReleased, this, [this, nome] {
        const int passo = weeklyplan::passoBarraSemana(*HScroll1, QAbstractSlider::SliderNoAction, kSemanalMeioHScroll1);
        if (passo != 0)
            GuardaEvento(nome, "HScroll1_Change", [this, passo] { HScroll1_Change(passo); });
    });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this, nome] { GuardaEvento(nome, "HScroll2_Change", [this] { HScroll2_Change(); }); });
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this, nome] { GuardaEvento(nome, "TabStrip1_Click", [this] { TabStrip1_Click(); }); });
    connect(Imprimir4sem, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Imprimir4sem_Click", [this] { Imprimir4sem_Click(); }); });
    connect(ImportarPT5, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ImportarPT5_Click", [this] { ImportarPT5_Click(); }); });
    connect(ApagarPT5, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ApagarPT5_Click", [this] { ApagarPT5_Click(); }); });
    connect(OK, &CommandB::Click, this, [this] { close(); });
}

void frmPlanoSemanal::Form_Load()
{
    m_carregada = true;
    setWindowTitle(QStringLiteral("Planeamento: ") + m_obra);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    m_nsemanas = int(settings::GetSettingNumber(kSemanalAplicacao, kSemanalSeccao, QStringLiteral("NSemanas"), Quadro->perfil().semanasPorOmissao));
    {
        const QSignalBlocker silencio(HScroll2);
        HScroll2->setValue(m_nsemanas);
    }
    // A stored number the bar cannot show (outside 2 to 8) is brought into its range and stored.
    HScroll2_Change();
    m_aCarregar = true;
    Imprimir4Semanas = true;
    MSFG->setRows(weeklyplan::WeeklyBoard::LinhasIniciais);
    m_diasemana = SemanaCorrente();
    Label1->setText(TextoSemana(m_diasemana));
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Quadro->EscreveTitulosColunas();
    MSFG->setForeColor(kSemanalAzul);
    Quadro->FormataLinhasIniciais(MSFG->Rows() - 1);
    Label2->setText(m_obra);
    Label3->setText(m_dirobra);
    Combo1->clear();
    for (const weeklyplan::ReasonEntry &r : weeklyplan::reasonsSiteBoard())
        Combo1->addItem(r.text, r.heading);
    Quadro->EscreveCabecalhoSemanas(m_diasemana);
    m_aCarregar = false;
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, toQColor(kSemanalAzul));
    Label1->setPalette(p);
    Form_Resize();
}

void frmPlanoSemanal::setDirobra(const QString &v)
{
    m_dirobra = v;
    if (Label3)
        Label3->setText(v);
}

QDate frmPlanoSemanal::SemanaCorrente()
{
    return weeklyplan::planningMonday(Relogio::Hoje());
}

int frmPlanoSemanal::TamanhoMaximoCelula(int coluna)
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

QString frmPlanoSemanal::TextoSemana(const QDate &segunda)
{
    // TextoMes gives "mmm/yyyy" from the program's own month names, the same on every machine.
    return segunda.toString(QStringLiteral("dd")) + QLatin1Char('/') + FuncoesPublicas::TextoMes(segunda);
}

void frmPlanoSemanal::TabStrip1_Click()
{
    // The shared window follows the site the opener chose last.
    if (ObraActual != m_obra) {
        m_obra = ObraActual;
        m_loja = weeklyplan::WeeklyPlanStore(m_loja.database(), m_obra, weeklyplan::WeeklyPlanStore::SchemaPolicy::Existing);
        setWindowTitle(QStringLiteral("Planeamento: ") + m_obra);
        Label2->setText(m_obra);
    }
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->showMaximized();
    for (QWidget *w : {static_cast<QWidget *>(ImportarPT5), static_cast<QWidget *>(ApagarPT5), static_cast<QWidget *>(HScroll1),
                       static_cast<QWidget *>(HScroll2)})
        w->show();
    MostraSemana(m_diasemana);
    MSFG->setTopRow(2);
}

void frmPlanoSemanal::MostraSemana(const QDate &segunda)
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    MSFG->setRedraw(false);
    MSFG2->setRedraw(false);
    m_diasemana = segunda;
    MSFG->setRows(weeklyplan::WeeklyBoard::LinhasIniciais);
    Label1->setText(TextoSemana(m_diasemana));
    EstiloSemana();
    Quadro->AjustaLargurasColunas(m_diasemana < SemanaCorrente(), m_nsemanas);
    Quadro->EscreveCabecalhoSemanas(m_diasemana);
    CarregaFlexGrid();
    CalculaPPC();
    // The week may be shorter than the one before: the current cell stays inside the board.
    MSFG->setRow(std::clamp(linha, 2, MSFG->Rows() - 1));
    MSFG->setCol(std::clamp(coluna, 1, weeklyplan::Coluna::Total - 1));
    MSFG2->setRedraw(true);
    MSFG->setRedraw(true);
}

void frmPlanoSemanal::EstiloSemana()
{
    const QDate corrente = SemanaCorrente();
    const bool planeamento = m_diasemana == corrente;
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, toQColor(planeamento ? kSemanalAzul : kSemanalPreto));
    Label1->setPalette(p);
    MSFG->setForeColor(planeamento ? kSemanalAzul : kSemanalPreto);
    QFont letra = MSFG->font();
    letra.setItalic(false);
    MSFG->setFont(letra);
    LabelPPC->setVisible(!planeamento);
    EditarPlano->setVisible(m_diasemana < corrente);
}

void frmPlanoSemanal::HScroll1_Change(int passo)
{
    if (passo == 0)
        return;
    QDate segunda = m_diasemana;
    if (passo < 0)
        segunda = segunda.addDays(-7);
    else if (segunda <= SemanaCorrente())
        segunda = segunda.addDays(7);
    MostraSemana(segunda);
}

void frmPlanoSemanal::HScroll2_Change()
{
    if (m_aCarregar)
        return;
    const int semanas = HScroll2->value();
    if (semanas == m_nsemanas)
        return;
    m_nsemanas = semanas;
    settings::SaveSetting(kSemanalAplicacao, kSemanalSeccao, QStringLiteral("NSemanas"), QString::number(semanas));
    Form_Resize();
}

void frmPlanoSemanal::Imprimir4sem_Click()
{
    Imprimir4Semanas = Imprimir4sem->isChecked();
}

void frmPlanoSemanal::CarregaFlexGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    weeklyplan::WeekRows semana;
    bool lida = false;
    try {
        semana = m_loja.loadWeek(m_diasemana);
        lida = true;
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the week" << weeklyplan::weekKey(m_diasemana) << "could not be read:" << erro.what();
    }
    Quadro->MostraSemana(semana);
    UltimaLinhaPlano = Quadro->UltimaLinhaPlano();
    QApplication::restoreOverrideCursor();
    if (!lida)
        semanalMensagem(kSemanalMsgSemanaNaoLida);
}

void frmPlanoSemanal::CalculaPPC()
{
    const std::optional<int> ppc = weeklyplan::Ppc::weekPpcBoard(Quadro->linhasPpc());
    IndPPCSemana = ppc ? *ppc : -1;
    LabelPPC->setText(ppc ? QStringLiteral("PPC=%1%").arg(*ppc) : QStringLiteral("PPC=N/A"));
}

void frmPlanoSemanal::Form_Resize()
{
    if (m_aCarregar || !m_carregada)
        return;
    MSFG->setRedraw(false);
    MSFG2->setRedraw(false);
    Quadro->EscreveCabecalho(m_nsemanas);
    CabecalhoPlanoSemanal = Quadro->CabecalhoPlanoSemanal();
    Quadro->AjustaLargurasColunas(m_diasemana < SemanaCorrente(), m_nsemanas);
    MSFG2->setRedraw(true);
    MSFG->setRedraw(true);
}

bool frmPlanoSemanal::AntecipacaoOcupada()
{
    for (int r = 2; r < MSFG->Rows(); ++r)
        for (int c = weeklyplan::Coluna::Tarefa; c <= weeklyplan::Coluna::Divisor; ++c)
            if (!MSFG->TextMatrix(r, c).trimmed().isEmpty())
                return true;
    return !weeklyplan::WeeklyPlanStore::lookAheadEmpty(m_loja.loadWeek(m_diasemana));
}

void frmPlanoSemanal::ImportarPT5_Click()
{
    if (MsgBoxCentrada::MostraMensagem(QStringLiteral("Vão ser importadas as atividades do projeto.\r\nDeseja continuar?"), 4 + 32)
        != kSemanalSim)
        return;
    // The plan is read whole and checked before anything is written: a plan another site's
    // reading left open is never taken for this one's.
    const QString caminho = m_plano.isEmpty() ? m_link : m_plano;
    office::PlanSession &sessao = office::PlanSession::instance();
    const office::PlanOpen aberto = caminho.isEmpty() ? office::PlanOpen::Missing : sessao.activate(caminho);
    office::ProjectPlan *plano = aberto == office::PlanOpen::Opened ? sessao.active() : nullptr;
    if (!plano) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemanalMsgPlanoNaoLido) + QStringLiteral("\n")
                                           + FuncoesPublicas::RazaoPlanoNaoAberto(aberto),
                                       64);
        return;
    }
    if (!semanalTemCompras(*plano)) {
        semanalMensagem(kSemanalMsgPlanoSemCompras);
        return;
    }
    try {
        if (AntecipacaoOcupada()) {
            semanalMensagem(kSemanalMsgImportacaoRecusada);
            return;
        }
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the week could not be read before the import:" << erro.what();
        semanalMensagem(kSemanalMsgSemanaNaoLida);
        return;
    }
    std::vector<weeklyplan::ImportedLine> linhas;
    const int tarefas = int(plano->tasks().size());
    JanelaPrincipal::MostraProgresso(1, tarefas + 1);
    try {
        linhas = weeklyplan::LinhasAntecipacao(*plano, m_diasemana, TamanhoMaximoCelula(weeklyplan::Coluna::Tarefa));
    } catch (const std::exception &erro) {
        JanelaPrincipal::MostraProgresso(0, 0);
        qWarning() << "frmPlanoSemanal: the plan could not be read:" << erro.what();
        semanalMensagem(kSemanalMsgPlanoNaoLido);
        return;
    }
    JanelaPrincipal::MostraProgresso(0, 0);
    if (linhas.empty()) {
        semanalMensagem(kSemanalMsgSemTarefasAImportar);
        return;
    }
    try {
        m_loja.writeImportedLookAhead(m_diasemana, linhas, MSFG->Rows() - 2, {false, false});
        UltimaLinhaPlano = int(linhas.size()) + 1;
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the imported plan could not be saved:" << erro.what();
        semanalMensagem(kSemanalMsgImportacaoNaoGravada);
        return;
    }
    MostraSemana(m_diasemana);
}

void frmPlanoSemanal::ApagarPT5_Click()
{
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemanalMsgApagarPlanoN), 4 + 32) != kSemanalSim)
        return;
    try {
        m_loja.clearLookAhead(m_diasemana, MSFG->Rows() - 2, {false, false});
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the look-ahead plan could not be cleared:" << erro.what();
        semanalMensagem(kSemanalMsgApagarFalhou);
    }
    MostraSemana(m_diasemana);
}

void frmPlanoSemanal::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    Form_Resize();
}

void frmPlanoSemanal::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()); moldura && !m_maximizada) {
        m_maximizada = true;
        moldura->showMaximized();
    }
}
