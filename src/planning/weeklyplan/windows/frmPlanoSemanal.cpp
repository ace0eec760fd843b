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
#include "common/WindowRegistry.h"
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
constexpr int kSemanalMsgFicheiroRecusou = 6800;
constexpr int kSemanalMsgSoLeitura = 6801;
constexpr int kSemanalMsgCopiaFalhou = 6815;

constexpr int kSemanalAzul = RGB(0, 0, 255);
constexpr int kSemanalSim = 6;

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
    const bool soLeitura = base.isReadOnly();
    weeklyplan::WeeklyPlanStore loja(base, ObraActual, weeklyplan::WeeklyPlanStore::SchemaPolicy::Existing);
    auto *janela = new frmPlanoSemanal(std::move(loja), ObraActual, soLeitura);
    janela->Form_Load();
    // Told once, at the opening: every later change is refused without a word more than why.
    if (soLeitura)
        semanalMensagem(kSemanalMsgSoLeitura);
    return janela;
}

frmPlanoSemanal::frmPlanoSemanal(weeklyplan::WeeklyPlanStore loja, QString obra, bool soLeitura)
    : JanelaQuadroSemanal(QStringLiteral("frmPlanoSemanal"), weeklyplan::BoardProfile::obra(), std::move(loja), soLeitura,
                          {kSemanalMsgFicheiroRecusou, kSemanalMsgSemanaNaoLida, kSemanalMsgFicheiroRecusou, kSemanalMsgFicheiroRecusou,
                           kSemanalMsgCopiaFalhou})
    , m_obra(std::move(obra))
{
    CriaControlos();
}

frmPlanoSemanal::~frmPlanoSemanal() = default;

void frmPlanoSemanal::CriaControlos()
{
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    EditarPlano->setText(QStringLiteral("Editar Plano"));
    Imprimir4sem = new QCheckBox(QStringLiteral("Imprimir 4 semanas"), this);
    Imprimir4sem->setObjectName(QStringLiteral("Imprimir4sem"));
    Imprimir4sem->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Ocultar Tarefas Concluídas"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->hide();
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *tab : {"Plano Geral", "Plano de Compras", "Plano 5S+Semanal"})
        TabStrip1->addTab(QString::fromUtf8(tab));
    TabStrip1->setExpanding(false);
    for (const auto &[botao, texto] : {std::pair{importar, "Copiar do PTn anterior"}, {ImportarPT5, "Importar PTn do Project"},
                                       {ApagarPT5, "Apagar dados do PTn"}, {Inserir, "Ins."}, {Eliminar, "Elim."}, {OK, "Sair"}})
        botao->setCaption(QString::fromUtf8(texto));
    ImprimirPSemanal = semanalBotao("ImprimirPSemanal", QStringLiteral("Imprimir PS"), this);
    Imprimir2 = semanalBotao("Imprimir2", QStringLiteral("Imprimir PS+PTn"), this);
    ImprimirComDetalhes = semanalBotao("ImprimirComDetalhes", QStringLiteral("Imprimir PTn"), this);
    // The printouts come with their own commands; until then their buttons say so.
    for (CommandB *b : {ImprimirPSemanal, Imprimir2, ImprimirComDetalhes}) {
        b->setEnabled(false);
        b->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    // The week's commands appear once a tab has shown the week.
    for (QWidget *w : comandosSemana())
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
    DispoeJanela(topo, {{ImprimirPSemanal, Imprimir2}, {ImprimirComDetalhes, importar}, {ImportarPT5, ApagarPT5}, {Inserir, Eliminar}},
                 EditarPlano, Imprimir4sem);

    const QString nome = objectName();
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this, nome] { GuardaEvento(nome, "TabStrip1_Click", [this] { TabStrip1_Click(); }); });
    connect(Check1, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check1_Click", [this] { Check1_Click(); }); });
    connect(Imprimir4sem, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Imprimir4sem_Click", [this] { Imprimir4sem_Click(); }); });
    connect(ImportarPT5, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ImportarPT5_Click", [this] { ImportarPT5_Click(); }); });
    connect(ApagarPT5, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ApagarPT5_Click", [this] { ApagarPT5_Click(); }); });
}

std::vector<QWidget *> frmPlanoSemanal::comandosSemana() const
{
    return {HScroll1, HScroll2, ImportarPT5, ApagarPT5, importar, Inserir, Eliminar, VScroll1, ImprimirPSemanal, Imprimir2, ImprimirComDetalhes};
}

void frmPlanoSemanal::Form_Load()
{
    m_carregada = true;
    setWindowTitle(QStringLiteral("Planeamento: ") + m_obra);
    Imprimir4Semanas = true;
    PreparaQuadro(weeklyplan::reasonsSiteBoard());
    Label2->setText(m_obra);
    Label3->setText(m_dirobra);
    FormularioACarregar = false;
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

QString frmPlanoSemanal::TextoSemana(const QDate &segunda)
{
    // TextoMes gives "mmm/yyyy" from the program's own month names, the same on every machine.
    return segunda.toString(QStringLiteral("dd")) + QLatin1Char('/') + FuncoesPublicas::TextoMes(segunda);
}

void frmPlanoSemanal::EscreveSemana()
{
    Label1->setText(TextoSemana(m_diasemana));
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
    m_obraPdf = m_obra;
    m_planoMostrado = true;
    // The site's cost sheet and purchase editor are closed: they would show other figures beside
    // the plan. A window that is not open is simply not there.
    for (const char *outra : {"frmControle2", "frmControleComprasEditar"})
        for (ChildWindow *janela : WindowRegistry::loaded(QString::fromLatin1(outra)))
            janela->close();
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->showMaximized();
    for (QWidget *w : comandosSemana())
        w->show();
    Check1->hide();
    MostraSemana(m_diasemana);
    MSFG->setTopRow(2);
}

void frmPlanoSemanal::Check1_Click()
{
    TabStrip1->setCurrentIndex(0);
    TabStrip1_Click();
}

void frmPlanoSemanal::CompactaLinhasVazias()
{
    if (alteraLinhas([this] { return m_loja.compactPlan(m_diasemana); }))
        recarrega(MSFG->Row(), MSFG->Col());
}

void frmPlanoSemanal::Imprimir4sem_Click()
{
    Imprimir4Semanas = Imprimir4sem->isChecked();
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
    const QString caminho = m_plano.isEmpty() ? link : m_plano;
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
    if (!podeEscrever())
        return;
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
