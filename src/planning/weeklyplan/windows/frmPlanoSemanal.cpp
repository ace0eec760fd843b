/*
 * Runs the weekly-plan window of one site in the cost-control database: stepping between sites,
 * importing, clearing and suspending a week's plan, and printing it. Abre opens the database and
 * builds the window, whose week commands stay hidden until a click on a tab shows the week. The
 * handlers share m_obra, m_loja and m_diasemana. The store in m_loja is bound to one site, so it
 * must be replaced together with m_obra. Changes are written through the store first and the board
 * is then loaded again, so that it shows what the database holds and not what was clicked.
 */
#include "planning/weeklyplan/windows/frmPlanoSemanal.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MesTexto.h"
#include "common/MsgBoxCentrada.h"
#include "common/RegraCodigoObra.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/PastasFornecimentos.h"
#include "planning/weeklyplan/ImportacaoAntevisao.h"
#include "planning/weeklyplan/CalculoPpc.h"
#include "planning/weeklyplan/CatalogoMotivos.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/windows/QuadroSemanal.h"
#include "common/FuncoesPublicasAtraso.h"
#include "firm/DefinicoesPrograma.h"
#include "planning/print/ImprimirPlanoSemanalPDF.h"
#include "planning/print/ImprimirSemanaObra.h"
#include "planning/print/FotografiaPlanoSemanal.h"
#include "platform/codepage/Windows1252.h"
#include "platform/db/RowReader.h"
#include "platform/fs/WholeFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/fs/StoredPath.h"
#include "platform/office/PlanSession.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// These are text numbers for Linguagens2::Traduz, not error codes. 6830 and 6832 are completed
// with .arg (the plan's path, the site's code), so their texts need a place marker; 6538 and 6833
// get a reason joined to them by the caller.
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
constexpr int kSemanalMsgPlanoEmFalta = 6830;
constexpr int kSemanalMsgSemObrasAImprimir = 6831;
constexpr int kSemanalMsgObraNaoImpressa = 6832;
constexpr int kSemanalMsgProcedimentoNaoGravado = 6833;
// The site bar only tells a direction: its box rests in the middle between steps.
constexpr int kSemanalRepousoHScroll3 = 100;

// Packed by RGB(), so it has to go through toQColor before a palette can take it.
constexpr int kSemanalAzul = RGB(0, 0, 255);

// For texts that stand alone. A text that needs a value, a reason or another kind of box calls
// MostraMensagem directly.
void semanalMensagem(int numero)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(numero), MsgBoxCentrada::Informacao);
}

// The name matters beyond finding the button: CriaControlos derives the event name given to
// GuardaEvento from objectName(), so it has to match the handler. The button belongs to pai, which
// deletes it.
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
    // The mark is compared without its outer blanks and without regard to case: " C " counts, "cc"
    // does not. One match is enough, and a plan with no resources gives false.
    for (const office::PlanResource &r : plano.resources())
        if (r.kindMark.trimmed().compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A field stays empty when the site is not found or its query failed. Callers take an empty plano
// to mean that the site has no plan file.
struct FichaPlaneada
{
    QString nome;
    QString director;
    QString plano; // the plan file as stored, relative to the works folder
};

// What the board shows of a site's record; blanks for a site the register lacks.
FichaPlaneada FichaObraPlaneada(db::Database &base, const QString &obra)
{
    // Declared outside the try so that a failure halfway still returns the fields read before it.
    // No exception of a query reaches the callers, which therefore cannot tell an unknown site
    // from a failed read.
    FichaPlaneada f;
    try {
        // RegraCodigoObra supplies both the condition and the value bound to it. The two belong
        // together: changing one alone would compare site codes by a different rule.
        db::RowReader r(base, QStringLiteral("SELECT NomeObra, donoobra FROM Obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(obra)});
        if (r.next()) {
            f.nome = r.toText(0);
            f.director = r.toText(1);
        }
        // Asked in a statement of its own, after the name and the director are already in f.
        // Joined to the first SELECT, a missing linkproject column would make the whole query fail
        // and lose those two as well.
        f.plano = base.scalar(QStringLiteral("SELECT linkproject FROM Obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(obra)}).toText();
    } catch (const std::exception &erro) {
        // An older register without the plan field: the site has no plan file.
        qWarning() << "frmPlanoSemanal: the site's record could not be read whole:" << erro.what();
    }
    return f;
}

} // namespace

// Returns null when the database cannot be opened, after telling the user why, so callers must
// test the pointer. A failure in the upkeep of the fields is only logged and the window opens all
// the same.
frmPlanoSemanal *frmPlanoSemanal::Abre()
{
    db::Database base;
    try {
        base = BaseControlo::Abre(PastaControlo);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the cost-control database could not be opened:" << erro.what();
        // A server that turned the login away is said as such, never as a file that cannot be opened.
        if (const std::optional<QString> recusada = Linguagens2::TextoEntradaRecusada(erro))
            MsgBoxCentrada::MostraMensagem(*recusada, MsgBoxCentrada::Aviso);
        else
            semanalMensagem(kSemanalMsgBaseNaoAbre);
        return nullptr;
    }
    // A file several users share: the fields it lacks are added together or not at all, each
    // tested on its own. A file that may only be read is left as it is and the window works
    // without what it lacks.
    try {
        // The look-ahead weeks' status codes belong to the all-sites review's set.
        if (base.isReadOnly()) {
            // The same two sets as below, but with no transaction around them, since nothing can
            // be committed to a file that is only read.
            AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::PlanoSemanal);
            AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::PlanosGlobais);
        } else {
            // One transaction covers both sets. An exception from the second call leaves the block
            // before commit(), so the first set is not kept alone.
            db::Transaction t(base);
            AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::PlanoSemanal);
            AvisosControlo::AdicionaEmFalta(base, EsquemaControloCustos::Conjunto::PlanosGlobais);
            t.commit();
        }
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the weekly-plan upkeep could not be committed:" << erro.what();
    }
    const bool soLeitura = base.isReadOnly();
    // Store and window both take the value ObraActual has at this moment. A later change of the
    // global reaches the window through TabStrip1_Click or MudaObra, which replace m_obra and the
    // store together.
    planosemanal::RegistoPlanoSemanal loja(base, ObraActual, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::Existentes);
    auto *janela = new frmPlanoSemanal(std::move(loja), ObraActual, soLeitura);
    janela->Form_Load();
    // Told once, at the opening: every later change is refused without a word more than why.
    if (soLeitura)
        semanalMensagem(kSemanalMsgSoLeitura);
    return janela;
}

// The five message numbers in braces are told apart by position alone. Three of them are the same
// text, so a swapped pair would compile and only show as the wrong message after a failure.
// CriaControlos runs in the body, once the base class is complete, because it uses controls it
// does not create itself, such as EditarPlano and Label1.
frmPlanoSemanal::frmPlanoSemanal(planosemanal::RegistoPlanoSemanal loja, QString obra, bool soLeitura)
    : JanelaQuadroSemanal(QStringLiteral("frmPlanoSemanal"), planosemanal::PerfilQuadro::obra(), std::move(loja), soLeitura,
                          {kSemanalMsgFicheiroRecusou, kSemanalMsgSemanaNaoLida, kSemanalMsgFicheiroRecusou, kSemanalMsgFicheiroRecusou,
                           kSemanalMsgCopiaFalhou})
    , m_obra(std::move(obra))
{
    CriaControlos();
}

frmPlanoSemanal::~frmPlanoSemanal() = default;

// Works in a fixed order: create the controls, disable what cannot be opened, hide the week's
// commands, lay everything out, connect the signals. The later steps use pointers assigned in the
// earlier ones, so a new control has to be created before the layout or a connection names it.
void frmPlanoSemanal::CriaControlos()
{
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    EditarPlano->setText(Linguagens2::Traduz(9436));
    Imprimir4sem = new QCheckBox(Linguagens2::Traduz(9412), this);
    Imprimir4sem->setObjectName(QStringLiteral("Imprimir4sem"));
    // setChecked does not emit clicked, so Imprimir4sem_Click does not run for this. Form_Load
    // sets Imprimir4Semanas to the same state; the two starting values must be changed together.
    Imprimir4sem->setChecked(true);
    suspensa = new QCheckBox(Linguagens2::Traduz(9411), this);
    suspensa->setObjectName(QStringLiteral("suspensa"));
    HScroll3 = new QScrollBar(Qt::Horizontal, this);
    HScroll3->setObjectName(QStringLiteral("HScroll3"));
    // The range is 90 to 110 with the box at 100. A step moves it to 99 or 101 and
    // passoBarraSemana puts it back, so the bar can be pressed any number of times without meeting
    // an end. With a page step of 1, a click beside the box counts like a click on an arrow.
    HScroll3->setRange(kSemanalRepousoHScroll3 - 10, kSemanalRepousoHScroll3 + 10);
    HScroll3->setPageStep(1);
    HScroll3->setValue(kSemanalRepousoHScroll3);
    HScroll3->setFixedWidth(ui::twips::toPixelsX(600));
    Check1 = new QCheckBox(Linguagens2::Traduz(9451), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->hide();
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // The order of the tabs is used elsewhere by number: closeEvent tests for index 2, the last
    // one here, and Check1_Click goes to index 0. A tab inserted before the end changes what those
    // numbers mean.
    for (const QString &tab : {Linguagens2::Traduz(7215), Linguagens2::Traduz(7216), Linguagens2::Traduz(9481)})
        TabStrip1->addTab(tab);
    TabStrip1->setExpanding(false);
    for (const auto &[botao, texto] : {std::pair{importar, 459}, {ImportarPT5, 461}, {ApagarPT5, 460}, {Inserir, 457}, {Eliminar, 458}, {OK, 204}})
        botao->setCaption(Linguagens2::Traduz(texto));
    ImprimirPSemanal = semanalBotao("ImprimirPSemanal", Linguagens2::Traduz(464), this);
    Imprimir2 = semanalBotao("Imprimir2", Linguagens2::Traduz(462), this);
    ImprimirComDetalhes = semanalBotao("ImprimirComDetalhes", Linguagens2::Traduz(463), this);
    ImprimirPSemAnt = semanalBotao("ImprimirPSemAnt", Linguagens2::Traduz(9482), this);
    ImprimirTudo = semanalBotao("ImprimirTudo", Linguagens2::Traduz(9483), this);
    ControleCustos = semanalBotao("ControleCustos", Linguagens2::Traduz(327), this);
    HistoricoPPC = semanalBotao("HistoricoPPC", Linguagens2::Traduz(9484), this);
    ComandoAtraso = semanalBotao("ComandoAtraso", Linguagens2::Traduz(6167), this);
    Image1 = semanalBotao("Image1", Linguagens2::Traduz(8313), this);
    procedimento = semanalBotao("procedimento", Linguagens2::Traduz(9486), this);
    proc = semanalBotao("proc", Linguagens2::Traduz(8079), this);
    // Pairs each button with whether its target can be opened. This is decided once, while the
    // window is built: a window registered afterwards does not enable its button here.
    const std::pair<CommandB *, bool> abertas[] = {
        {ControleCustos, WindowRegistry::isRegistered(QStringLiteral("frmControle2"))},
        {HistoricoPPC, WindowRegistry::isRegistered(QStringLiteral("frmPlanoSemanalPPC"))},
        {ComandoAtraso, FuncoesPublicas::ResumoAtrasoDisponivel()},
        {Image1, WindowRegistry::isRegistered(QStringLiteral("frmPlanoAtrasosGrafico"))},
        {procedimento, WindowRegistry::isRegistered(QStringLiteral("frmProcedimento"))}};
    for (const auto &[botao, existe] : abertas) {
        botao->setEnabled(existe);
        if (!existe)
            botao->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    // The week's commands appear once a tab has shown the week.
    for (QWidget *w : comandosSemana())
        w->hide();

    // The site and its director with the tabs, then the week, its PPC and the suspension, above
    // the board; under it the commands, "Sair" right.
    auto *obra = new QHBoxLayout;
    obra->addWidget(HScroll3);
    obra->addWidget(Label2);
    obra->addSpacing(ui::twips::toPixelsX(300));
    obra->addWidget(Label3);
    obra->addStretch(1);
    obra->addWidget(TabStrip1);
    auto *semana = new QHBoxLayout;
    semana->addWidget(Label1);
    semana->addWidget(HScroll1);
    semana->addSpacing(ui::twips::toPixelsX(300));
    semana->addWidget(LabelPPC);
    semana->addSpacing(ui::twips::toPixelsX(300));
    semana->addWidget(suspensa);
    semana->addStretch(1);
    auto *topo = new QVBoxLayout;
    topo->addLayout(obra);
    topo->addLayout(semana);
    DispoeJanela(topo,
                 {{ImprimirPSemanal, Imprimir2, ImprimirComDetalhes, ImprimirPSemAnt},
                  {ImprimirTudo, importar, ImportarPT5, ApagarPT5},
                  {UserControl13, AbrirProject, Atualizar, proc},
                  {ControleCustos, HistoricoPPC, ComandoAtraso, Image1},
                  {procedimento, Inserir, Eliminar}},
                 EditarPlano, Imprimir4sem);

    const QString nome = objectName();
    // Connected to tabBarClicked and not to currentChanged, because the first tab is current from
    // the start and a click on it must still show the week. A click on the current tab loads the
    // week again.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this, nome] { GuardaEvento(nome, "TabStrip1_Click", [this] { TabStrip1_Click(); }); });
    // Serves both signals of the bar. A press on an arrow or beside the box brings its action; a
    // released drag brings SliderNoAction, and the direction then comes from the side the box was
    // left on. A result of 0 raises no event.
    const auto passoObra = [this, nome](int accao) {
        const int passo = planosemanal::passoBarraSemana(*HScroll3, accao, kSemanalRepousoHScroll3);
        if (passo != 0)
            GuardaEvento(nome, "HScroll3_Change", [this, passo] { HScroll3_Change(passo); });
    };
    connect(HScroll3, &QScrollBar::actionTriggered, this, passoObra);
    connect(HScroll3, &QScrollBar::sliderReleased, this, [passoObra] { passoObra(QAbstractSlider::SliderNoAction); });
    connect(suspensa, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "suspensa_Click", [this] { suspensa_Click(); }); });
    // A handler listed here needs no connection of its own. Its button must have been created
    // already, as the pointer is copied into the table when it is built.
    const std::pair<CommandB *, void (frmPlanoSemanal::*)()> comandos[] = {
        {ControleCustos, &frmPlanoSemanal::ControleCustos_Click}, {HistoricoPPC, &frmPlanoSemanal::HistoricoPPC_Click},
        {ComandoAtraso, &frmPlanoSemanal::ComandoAtraso_Click},   {Image1, &frmPlanoSemanal::Image1_Click},
        {procedimento, &frmPlanoSemanal::procedimento_Click},     {proc, &frmPlanoSemanal::proc_Click},
        {ImprimirPSemanal, &frmPlanoSemanal::ImprimirPSemanal_Click}, {Imprimir2, &frmPlanoSemanal::Imprimir2_Click},
        {ImprimirComDetalhes, &frmPlanoSemanal::ImprimirComDetalhes_Click},
        {ImprimirPSemAnt, &frmPlanoSemanal::ImprimirPSemAnt_Click}, {ImprimirTudo, &frmPlanoSemanal::ImprimirTudo_Click}};
    // The init-captures copy the button and the member pointer into the lambda. Structured
    // bindings cannot be captured by name in C++17, and a reference would dangle, because the
    // table is gone by the time a click arrives.
    for (const auto &[botao, accao] : comandos)
        connect(botao, &CommandB::Click, this, [this, nome, botao = botao, accao = accao] {
            // The button named "proc" gives the event name "proc_Click". The temporary byte array
            // behind constData() lives until the end of the full expression, which is long enough
            // for the call but not for a pointer kept after it.
            GuardaEvento(nome, (botao->objectName() + QStringLiteral("_Click")).toLatin1().constData(), [this, accao] { (this->*accao)(); });
        });
    connect(Check1, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check1_Click", [this] { Check1_Click(); }); });
    connect(Imprimir4sem, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Imprimir4sem_Click", [this] { Imprimir4sem_Click(); }); });
    connect(ImportarPT5, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ImportarPT5_Click", [this] { ImportarPT5_Click(); }); });
    connect(ApagarPT5, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "ApagarPT5_Click", [this] { ApagarPT5_Click(); }); });
    connect(AbrirProject, &CommandB::Click, this, [this, nome] { GuardaEvento(nome, "AbrirProject_Click", [this] { AbrirProject_Click(); }); });
}

// The one list used both to hide the commands in CriaControlos and to show them in
// TabStrip1_Click. A command left out of it would be visible before a week is shown. The site bar
// is in it, so the site cannot be changed before the first click on a tab. The order has no
// effect.
std::vector<QWidget *> frmPlanoSemanal::comandosSemana() const
{
    return {HScroll1, HScroll2, HScroll3, suspensa, UserControl13, AbrirProject, Atualizar, ControleCustos, HistoricoPPC, ComandoAtraso, Image1, procedimento, proc, ImportarPT5, ApagarPT5, importar, Inserir, Eliminar, VScroll1, ImprimirPSemanal, Imprimir2, ImprimirComDetalhes, ImprimirPSemAnt, ImprimirTudo};
}

// Called by Abre once the constructor has finished, since it fills labels and a board that must
// already exist. It does not call MostraSemana itself: that waits for a tab or the site bar.
void frmPlanoSemanal::Form_Load()
{
    m_carregada = true;
    setWindowTitle(Linguagens2::Traduz(9487) + m_obra);
    Imprimir4Semanas = true;
    PreparaQuadro(planosemanal::motivosQuadroObra());
    Label2->setText(m_obra);
    Label3->setText(m_dirobra);
    FormularioACarregar = false;
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, toQColor(kSemanalAzul));
    Label1->setPalette(p);
    Form_Resize();
}

// m_dirobra is the value that printing and the cost sheet use; the label only displays it. The
// opener may call this before or after Form_Load, which writes the stored value to the label
// again.
void frmPlanoSemanal::setDirobra(const QString &v)
{
    m_dirobra = v;
    if (Label3)
        Label3->setText(v);
}

// The day keeps its leading zero: a Monday on the 3rd begins "03/". The month and year are those
// of the Monday, also for a week that runs into the next month.
QString frmPlanoSemanal::TextoSemana(const QDate &segunda)
{
    // TextoMes gives "mmm/yyyy" from the program's own month names, the same on every machine.
    return segunda.toString(QStringLiteral("dd")) + QLatin1Char('/') + FuncoesPublicas::TextoMes(segunda);
}

void frmPlanoSemanal::EscreveSemana()
{
    Label1->setText(TextoSemana(m_diasemana));
}

// The three tabs do the same work and the index is not read here; it matters only when the window
// closes. The site has to be settled first, because the name and the week are both read through
// m_loja.
void frmPlanoSemanal::TabStrip1_Click()
{
    // The shared window follows the site the opener chose last.
    if (ObraActual != m_obra) {
        m_obra = ObraActual;
        // The store cannot be pointed at another site, so a new one is made on the same database.
        // It is built completely from m_loja.base() before the assignment replaces the old store.
        m_loja = planosemanal::RegistoPlanoSemanal(m_loja.base(), m_obra, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::Existentes);
        setWindowTitle(Linguagens2::Traduz(9487) + m_obra);
        Label2->setText(m_obra);
    }
    m_nomeObra = FichaObraPlaneada(m_loja.base(), m_obra).nome;
    m_obraPdf = m_obra;
    // Lets closeEvent write the PDF. A window closed without a click on a tab leaves this unset
    // and writes none.
    m_planoMostrado = true;
    // The site's cost sheet and purchase editor are closed: they would show other figures beside
    // the plan. A window that is not open is simply not there.
    for (const char *outra : {"frmControle2", "frmControleComprasEditar"})
        for (ChildWindow *janela : WindowRegistry::loaded(QString::fromLatin1(outra)))
            janela->close();
    // The cast gives null when the window is not inside an MDI frame, and its size is then left
    // alone.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->showMaximized();
    for (QWidget *w : comandosSemana())
        w->show();
    Check1->hide();
    MostraSemana(m_diasemana);
    // Rows 0 and 1 are headings, so row 2 is the first with data and the week opens at its top.
    MSFG->setTopRow(2);
}

// The order by site code is what makes a step of the site bar predictable, and it is also the
// order in which ImprimirTudo_Click passes the sites on. Both flags must be set for a site to be
// listed. Database errors are left to the caller.
QStringList frmPlanoSemanal::ObrasPlaneadas(db::Database &base)
{
    QStringList obras;
    db::RowReader r(base, QStringLiteral("SELECT obra FROM Obras WHERE estado = ? AND controleplaneamento = ? ORDER BY obra"), {true, true});
    while (r.next())
        obras << r.toText(0);
    return obras;
}

// The list of sites is read again at each step, so a site added or closed meanwhile is taken into
// account. The week shown is kept: only the site changes.
void frmPlanoSemanal::HScroll3_Change(int passo)
{
    QStringList obras;
    try {
        obras = ObrasPlaneadas(m_loja.base());
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the planned sites could not be read:" << erro.what();
        semanalMensagem(kSemanalMsgSemanaNaoLida);
        return;
    }
    HScroll3->setEnabled(!obras.isEmpty());
    if (obras.isEmpty() || passo == 0)
        return;
    const qsizetype aqui = obras.indexOf(m_obra);
    qsizetype seguinte;
    // A site that is not in the list enters it at the near end: the first going forward, the last
    // going back. Otherwise the walk is circular. Going back adds size − 1 instead of subtracting
    // 1, so the index never turns negative: with 5 sites, back from 0 gives (0 + 4) % 5 = 4, and
    // forward from 4 gives 5 % 5 = 0. With a single site the result is that same site.
    if (aqui < 0)
        seguinte = passo > 0 ? 0 : obras.size() - 1;
    else
        seguinte = (aqui + (passo > 0 ? 1 : obras.size() - 1)) % obras.size();
    // The global is set first because MudaObra takes the site from it and not from a parameter. It
    // must stay in step with m_obra in any case, or the next click on a tab would switch the site
    // again.
    ObraActual = obras.at(seguinte);
    MudaObra();
    MostraSemana(m_diasemana);
}

// Brings everything tied to a site over to ObraActual, but does not load the week: the caller does
// that afterwards. If the register cannot be read, the name and director become blank instead of
// staying those of the site just left.
void frmPlanoSemanal::MudaObra()
{
    m_obra = ObraActual;
    m_loja = planosemanal::RegistoPlanoSemanal(m_loja.base(), m_obra, planosemanal::RegistoPlanoSemanal::PoliticaEsquema::Existentes);
    const FichaPlaneada ficha = FichaObraPlaneada(m_loja.base(), m_obra);
    m_nomeObra = ficha.nome;
    setDirobra(ficha.director);
    // The plan file is stored relative to the works folder, with the other machines' separators.
    const std::optional<QString> plano = ficha.plano.trimmed().isEmpty() ? std::nullopt : PastasFornecimentos::CaminhoPlano(PastaObras, ficha.plano);
    // Empty when the site has no plan or CaminhoPlano gives no path for it. AbrirProject_Click and
    // ImportarPT5_Click then report the missing plan.
    link = plano ? fs::localPath(*plano) : QString();
    // ImportarPT5_Click prefers m_plano to link, so a path left here would import the plan of the
    // site just left.
    m_plano.clear();
    m_obraPdf = m_obra;
    setWindowTitle(Linguagens2::Traduz(9487) + m_obra);
    Label2->setText(m_obra);
}

// The suspension belongs to the whole week but is read from one stored row, the one behind grid
// row 2, which is also the row suspensa_Click writes to. A week without that row counts as not
// suspended, and no query is made.
void frmPlanoSemanal::DepoisDeCarregar()
{
    bool suspenso = false;
    if (const planosemanal::LinhaPlanoSemana *primeira = Quadro->linhaSemana(2)) {
        try {
            suspenso = m_loja.base().scalar(QStringLiteral("SELECT suspenso FROM PlanoSemanaB WHERE ID = ?"), {primeira->id}).toBool();
        } catch (const std::exception &erro) {
            // A file without the flag shows every week as not suspended.
            qWarning() << "frmPlanoSemanal: the suspended flag could not be read:" << erro.what();
        }
    }
    // The state comes from the database, so no signal may go out as though the user had changed
    // it.
    const QSignalBlocker silencio(suspensa);
    suspensa->setChecked(suspenso);
}

void frmPlanoSemanal::suspensa_Click()
{
    // The box has already changed when clicked arrives, so this is the new state, the one to be
    // stored.
    const bool marcada = suspensa->isChecked();
    // Null when nothing is stored behind grid row 2; the write below then passes neither an ID nor
    // a value to check against. The pointer leads into the board's own rows, so it must not be
    // used once recarrega has been called.
    const planosemanal::LinhaPlanoSemana *primeira = Quadro->linhaSemana(2);
    if (!podeEscrever()) {
        // The click has changed the box although nothing will be stored, so a plain return would
        // leave it showing a state the week does not have.
        recarrega(MSFG->Row(), MSFG->Col());
        return;
    }
    // The box showed the other state before this click: the week's flag is checked against it.
    const planosemanal::RegistoPlanoSemanal::Campos visto{{QStringLiteral("suspenso"), !marcada}};
    try {
        // With the box just ticked, marcada is true and visto holds false: the update expects to
        // find the week still unsuspended. If another user ticked it in the meantime, the values
        // differ and the write is refused with LinhaOcupada instead of passing unnoticed.
        m_loja.escreveEm(planosemanal::RegistoPlanoSemanal::Tabela::Plano, m_diasemana,
                       primeira ? std::optional<qint64>(primeira->id) : std::nullopt, 0, {{QStringLiteral("suspenso"), marcada}},
                       primeira ? &visto : nullptr);
    } catch (const planosemanal::LinhaOcupada &ocupada) {
        avisaLinhaOcupada(ocupada, planosemanal::RegistoPlanoSemanal::Tabela::Plano,
                          MensagemGravacao::CamposDasCaixas({{QStringLiteral("suspenso"), suspensa}}));
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the suspended flag could not be saved:" << erro.what();
        semanalMensagem(kSemanalMsgFicheiroRecusou);
    }
    // Reached after a success and after both kinds of failure, keeping the current cell.
    recarrega(MSFG->Row(), MSFG->Col());
}

void frmPlanoSemanal::ControleCustos_Click()
{
    ChildWindow *folha = WindowRegistry::create(QStringLiteral("frmControle2"));
    if (!folha)
        return;
    m_nomeObra = FichaObraPlaneada(m_loja.base(), m_obra).nome;
    // Values are passed as properties before the window is shown, so it has them when it opens. A
    // misspelt name gives no error: Qt then just adds a dynamic property that nobody reads.
    folha->setProperty("Maximiza", true);
    folha->setProperty("NomeObra", m_nomeObra);
    folha->setProperty("dirobra", m_dirobra);
    folha->setWindowTitle(Linguagens2::Traduz(9435) + m_obra);
    WindowRegistry::show(folha);
}

void frmPlanoSemanal::HistoricoPPC_Click()
{
    if (ChildWindow *historico = WindowRegistry::create(QStringLiteral("frmPlanoSemanalPPC"))) {
        historico->setProperty("obra", m_obra);
        WindowRegistry::show(historico);
    }
}

void frmPlanoSemanal::ComandoAtraso_Click()
{
    FuncoesPublicas::MostraResumoAtraso(m_obra);
}

void frmPlanoSemanal::Image1_Click()
{
    if (ChildWindow *graficos = WindowRegistry::create(QStringLiteral("frmPlanoAtrasosGrafico"))) {
        graficos->setProperty("Tipo", QStringLiteral("atrasoconsultascompras"));
        graficos->setProperty("obra", m_obra);
        // The charts are a dialog over the board.
        if (WindowRegistry::isModal(graficos->objectName())) {
            // runModal returns when the dialog has been closed, so it can be released here.
            // deleteLater waits for the event loop, so events under way can still finish. A window
            // opened with show is not deleted here.
            ui::dialogHost().runModal(*graficos);
            graficos->deleteLater();
        } else {
            WindowRegistry::show(graficos);
        }
    }
}

void frmPlanoSemanal::procedimento_Click()
{
    // Set before create, so that the window can already find it while it is being built.
    NomeProcedimento = QStringLiteral("planosemanal");
    // Inside this if, the local pointer hides the button of the same name.
    if (ChildWindow *procedimento = WindowRegistry::create(QStringLiteral("frmProcedimento")))
        WindowRegistry::show(procedimento);
}

// One fixed name, so each press of the button writes over the last copy. Changes a user makes in
// the opened file do not last.
QString frmPlanoSemanal::FicheiroProcedimento()
{
    return fs::joinPath(DefinicoesPrograma::PastaDados(), QStringLiteral("m.txt"));
}

// Fixed Portuguese text that does not go through Traduz. It is written as Windows-1252, so new
// lines should keep to characters that code page has.
QString frmPlanoSemanal::TextoProcedimento()
{
    // Kept apart because both the monthly and the weekly part end with this step.
    const QString gravar = QStringLiteral(
        " - imprimir e gravar na pasta do Planeamento, com o formato 'aaa.mm.dd-Planeamento'. (facultativo, pois o plano fica "
        "automáticamente acessivel no Asana)");
    const QStringList linhas = {
        QStringLiteral("PROCEDIMENTO PARA PLANEAMENTO SEMANAL"),
        QString(),
        QStringLiteral("MENSALMENTE:"),
        QStringLiteral("Atualizar o Planeamento no MSProject:"),
        QStringLiteral(" - abrir o planeamento no MSProject usando o comando 'Abrir Project'."),
        QStringLiteral(" - ajustar o planeamento à realidade atual, alterando durações e se necessário precedências das tarefas."),
        QStringLiteral(" - se necessário, criar novas tarefas ou eliminar tarefas (neste caso, não eliminar tarefas que contenham recursos)."),
        QStringLiteral(" - sempre que possível, reajustar as tarefas de modo a manter o prazo de execução da obra."),
        QStringLiteral(" - certifique-se que todas as tarefas têm a '% Concluída=0' e que existe o Plano Base."),
        QStringLiteral("Criar o Plano de 8 semanas:"),
        QStringLiteral(" - no brevantix, importar usando o comando 'Importar PTn do Project'."),
        gravar,
        QString(),
        QStringLiteral("SEMANALMENTE:"),
        QStringLiteral(" Registar o sucesso no plano da semana anterior"),
        QStringLiteral(" - deslocar-se para a semana anterior, na seta horizontal."),
        QStringLiteral(" - em cada tarefa, selecionar a cor verde (tarefa realizada conforme previsto), amarelo (tarefa parcialmente "
                       "realizada como previsto) ou vermelho (tarefa não realizada)."),
        QStringLiteral(" Criar o Plano de 8 semanas:"),
        QStringLiteral(" - copiar o PTn da semana anterior através do comando 'Copiar do PTn anterior':"),
        QStringLiteral(" Atualizar o Plano de 8 semanas:"),
        QStringLiteral(" - efetuar pequenos ajustes ao plano."),
        QStringLiteral(" - se necessário, replanear utilizando o procedimento mensal."),
        gravar};
    // join puts a line end only between the lines. The first "\r\n" added here ends the last line
    // and the second leaves a blank one after it.
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
}

void frmPlanoSemanal::proc_Click()
{
    // Written whole or not at all, in the user's own data folder: the program's folder is not
    // the user's to write.
    const QString caminho = FicheiroProcedimento();
    // r lives for the whole if statement, so the failure branch can use its detail. The return
    // there keeps an older copy from being opened as though it were the new text.
    if (const fs::WriteResult r = fs::writeWhole(caminho, codepage::toWindows1252(TextoProcedimento())); !r) {
        qWarning() << "frmPlanoSemanal: the procedure text could not be written:" << r.detail();
        MsgBoxCentrada::MostraMensagem(FalhaEscrita::ComRazao(Linguagens2::Traduz(kSemanalMsgProcedimentoNaoGravado), r), MsgBoxCentrada::Informacao);
        return;
    }
    shell::openDocument(caminho);
}

QString frmPlanoSemanal::PastaInicialPlano() const
{
    // Looks for both kinds of separator and takes the later one: "obras/12/plano.mpp" has them at
    // 5 and 8, and left(8) gives "obras/12". With no separator the result is −1, and with one only
    // at the very start it is 0; both fall back on PastaObras.
    const qsizetype barra = std::max(link.lastIndexOf(QLatin1Char('\\')), link.lastIndexOf(QLatin1Char('/')));
    return barra > 0 ? link.left(barra) : PastaObras;
}

void frmPlanoSemanal::AbrirProject_Click()
{
    // Only the site's plan inside the works folder, and only a plan, is handed to the desktop.
    const QString sufixo = QFileInfo(link).suffix().toLower();
    // The tests stop at the first that fails, so an empty link never gets to the later ones. The
    // suffix was put in lower case, so ".MPP" passes, and isFile turns away a folder that happens
    // to bear such a name. All refusals share one message, which quotes the path.
    if (link.isEmpty() || !fs::relativeInside(PastaObras, link) || (sufixo != QLatin1String("mpp") && sufixo != QLatin1String("xml"))
        || !QFileInfo(link).isFile()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemanalMsgPlanoEmFalta).arg(link), MsgBoxCentrada::Informacao);
        return;
    }
    shell::openDocument(link);
}

// The PDF is made from a snapshot of the board and not from the database, so it is taken before
// the base class handles the event, while the board is still in place. The base handler runs
// whether or not a PDF was written.
void frmPlanoSemanal::closeEvent(QCloseEvent *evento)
{
    // The plan shown on the third tab is left as the site's PDF in the planning folder: only the
    // week under planning, so that looking at an old week never replaces the current plan there.
    if (m_planoMostrado && TabStrip1->currentIndex() == 2 && m_diasemana == SemanaCorrente() && m_obraPdf == m_obra
        && SemanaCarregada())
        ImprimirPlanoSemanalPDF::Imprimir(this, planosemanal::fotografaQuadro(*Quadro, m_diasemana, m_obraPdf, m_nsemanas), m_dirobra);
    JanelaQuadroSemanal::closeEvent(evento);
}

void frmPlanoSemanal::Imprimir()
{
    // The site board's own words, the same in every language, as its other texts.
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6587), MsgBoxCentrada::Informacao);
}

// Changing the index from code does not emit tabBarClicked, so the tab's handler has to be called
// here.
void frmPlanoSemanal::Check1_Click()
{
    TabStrip1->setCurrentIndex(0);
    TabStrip1_Click();
}

void frmPlanoSemanal::CompactaLinhasVazias()
{
    // The board is loaded again only if alteraLinhas reports success; otherwise it stays as it
    // was. The current cell is passed on so that the user's place is kept.
    if (alteraLinhas([this] { return m_loja.compactaPlano(m_diasemana); }))
        recarrega(MSFG->Row(), MSFG->Col());
}

void frmPlanoSemanal::Imprimir4sem_Click()
{
    // Four weeks on paper take sixty rows; the board is laid out again and shown on them.
    Imprimir4Semanas = Imprimir4sem->isChecked();
    // The two heading rows come on top of these: 60 gives a grid of 62 rows and 25 one of 27. The
    // count has effects beyond the screen, because the import, the clearing of the plan and the
    // print request all take their number of rows from MSFG->Rows().
    const int nlinhas = Imprimir4Semanas ? 60 : 25;
    m_linhasQuadro = nlinhas + 2;
    Form_Resize();
    MSFG->setRows(m_linhasQuadro);
    Actualizar();
}

// The preview is made at the first print and used again by the later ones. Doc keeps ownership, so
// callers must not delete the pointer, and they have to test it because no target may have been
// created.
print::PrintSurface *frmPlanoSemanal::documento()
{
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    return Doc.get();
}

// The prints of a single site meet here; tipo is an ImpressaoSemanaObra passed as int and turned
// back below. False means that nothing can be assumed printed. When reading failed the user has
// already been told, so callers need not add a message.
bool frmPlanoSemanal::imprimeSemana(int tipo, bool primeiraobra, bool ultimaobra)
{
    print::PrintSurface *d = documento();
    if (!d)
        return false;
    planosemanal::PedidoSemanaObra pedido;
    pedido.obra = m_obra;
    pedido.segunda = m_diasemana;
    pedido.semanas = m_nsemanas;
    pedido.director = m_dirobra;
    pedido.primeiraObra = primeiraobra;
    pedido.ultimaObra = ultimaobra;
    // Copied from the window, so the handler that starts a print must have set m_imprimirDireto
    // before it gets here.
    pedido.directo = m_imprimirDireto;
    pedido.linhasGrelha = MSFG->Rows();
    // Qt stacks override cursors, so each one set needs exactly one restore. The failure branch
    // restores it before the message, so that the box does not appear under a waiting cursor, and
    // returns before the second restore is reached.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        planosemanal::ImprimeSemanaObra(this, *d, m_loja.base(), pedido, planosemanal::ImpressaoSemanaObra(tipo));
    } catch (const std::exception &erro) {
        QApplication::restoreOverrideCursor();
        qWarning() << "frmPlanoSemanal: the week could not be read for printing:" << erro.what();
        semanalMensagem(kSemanalMsgSemanaNaoLida);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

// True means that printing may go on. Both a missing PPC for last week and a failed read give
// false, each after its own message.
bool frmPlanoSemanal::VerificaPPCSemanaAnterior()
{
    // A run straight to the printer prints what each site holds.
    if (m_imprimirDireto)
        return true;
    bool falta = false;
    try {
        falta = planosemanal::FaltaPPCSemanaAnterior(m_loja.base(), m_obra, m_diasemana);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: last week could not be read:" << erro.what();
        semanalMensagem(kSemanalMsgSemanaNaoLida);
        return false;
    }
    if (falta)
        MsgBoxCentrada::MostraMensagem(m_obra + QStringLiteral("\n") + Linguagens2::Traduz(9488) + QStringLiteral("\n") + Linguagens2::Traduz(9489), MsgBoxCentrada::Ok);
    return !falta;
}

// The two flags mark the ends of a run over several sites. A site printed alone is both the first
// and the last, which is why the buttons pass true twice.
void frmPlanoSemanal::ImprimirPlanoDetalhado5S(bool primeiraobra, bool ultimaobra)
{
    imprimeSemana(int(planosemanal::ImpressaoSemanaObra::Antecipacao), primeiraobra, ultimaobra);
}

void frmPlanoSemanal::ImprimirPlanoDetalhado()
{
    if (VerificaPPCSemanaAnterior())
        imprimeSemana(int(planosemanal::ImpressaoSemanaObra::PlanoDetalhado), true, true);
}

void frmPlanoSemanal::ImprimirPlanoSemanaAnterior(bool primeiraobra, bool ultimaobra)
{
    imprimeSemana(int(planosemanal::ImpressaoSemanaObra::SemanaAnterior), primeiraobra, ultimaobra);
}

void frmPlanoSemanal::ImprimirPSemanal_Click()
{
    // Cleared before the check, because VerificaPPCSemanaAnterior lets everything through while it
    // is set.
    m_imprimirDireto = false;
    if (VerificaPPCSemanaAnterior())
        imprimeSemana(int(planosemanal::ImpressaoSemanaObra::PlanoSemanal), true, true);
}

void frmPlanoSemanal::Imprimir2_Click()
{
    m_imprimirDireto = false;
    ImprimirPlanoDetalhado();
}

void frmPlanoSemanal::ImprimirComDetalhes_Click()
{
    m_imprimirDireto = false;
    ImprimirPlanoDetalhado5S(true, true);
}

void frmPlanoSemanal::ImprimirPSemAnt_Click()
{
    // Last week is the week before the one under planning, whichever week was shown: pressed
    // again it prints the same week.
    MostraSemana(SemanaCorrente().addDays(-7));
    // The rows are closed up in the database, and the print is given that same database, so this
    // has to be done first. A file that is only read is printed with its rows as they are.
    if (!SoLeitura())
        CompactaLinhasVazias();
    // Row 3 where the grid has one, else its last row, so that the row chosen exists even on a
    // very short grid.
    MSFG->setRow(std::min(3, MSFG->Rows() - 1));
    ImprimirPlanoSemanaAnterior(true, true);
}

void frmPlanoSemanal::ImprimirTudo_Click()
{
    print::PrintSurface *d = documento();
    if (!d)
        return;
    QStringList impressas;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QStringList obras = ObrasPlaneadas(m_loja.base());
        // The week and the number of look-ahead weeks shown on the board apply to the whole run.
        // The list returned is that of the sites printed; it is tested at the end, since an empty
        // one would otherwise leave the user without an answer.
        impressas = planosemanal::ImprimeAntecipacaoObras(this, *d, m_loja.base(), obras, m_diasemana, m_nsemanas);
    } catch (const planosemanal::FalhaObraImpressao &erro) {
        // This handler stands before the general one because only FalhaObraImpressao can tell
        // which site the run stopped at.
        QApplication::restoreOverrideCursor();
        qWarning() << "frmPlanoSemanal: printing every site stopped at" << erro.obra() << ":" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemanalMsgObraNaoImpressa).arg(erro.obra()), MsgBoxCentrada::Informacao);
        return;
    } catch (const std::exception &erro) {
        QApplication::restoreOverrideCursor();
        qWarning() << "frmPlanoSemanal: the planned sites could not be read:" << erro.what();
        semanalMensagem(kSemanalMsgSemanaNaoLida);
        return;
    }
    QApplication::restoreOverrideCursor();
    // The board stays on the site it showed: every site was printed from its own stored week.
    if (impressas.isEmpty())
        semanalMensagem(kSemanalMsgSemObrasAImprimir);
}

// Looks at the board first and then at the database, where another user may have stored rows since
// the week was loaded. Only columns 1 to 37 count: the week's own plan on the right does not stop
// an import. Cells holding nothing but blanks are taken as empty. A failed read throws, and the
// caller must not take that for an empty plan.
bool frmPlanoSemanal::AntecipacaoOcupada()
{
    for (int r = 2; r < MSFG->Rows(); ++r)
        for (int c = planosemanal::Coluna::Tarefa; c <= planosemanal::Coluna::Divisor; ++c)
            if (!MSFG->TextMatrix(r, c).trimmed().isEmpty())
                return true;
    return !planosemanal::RegistoPlanoSemanal::antevisaoVazia(m_loja.carregaSemana(m_diasemana));
}

void frmPlanoSemanal::ImportarPT5_Click()
{
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9490) + QStringLiteral("\r\n") + Linguagens2::Traduz(615), MsgBoxCentrada::PerguntaSimNao)
        != MsgBoxCentrada::Sim)
        return;
    // The plan is read whole and checked before anything is written: a plan another site's
    // reading left open is never taken for this one's.
    const QString caminho = m_plano.isEmpty() ? link : m_plano;
    office::PlanSession &sessao = office::PlanSession::instance();
    // An empty path counts as missing without asking the session. The active plan is taken only
    // when this very call reports Opened, so one left open earlier cannot slip in. The plan
    // remains the session's and is not deleted here.
    const office::PlanOpen aberto = caminho.isEmpty() ? office::PlanOpen::Missing : sessao.activate(caminho);
    office::ProjectPlan *plano = aberto == office::PlanOpen::Opened ? sessao.active() : nullptr;
    if (!plano) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemanalMsgPlanoNaoLido) + QStringLiteral("\n")
                                           + FuncoesPublicas::RazaoPlanoNaoAberto(aberto, sessao.lastProblem()),
                                       MsgBoxCentrada::Informacao);
        return;
    }
    if (!semanalTemCompras(*plano)) {
        semanalMensagem(kSemanalMsgPlanoSemCompras);
        return;
    }
    try {
        // Tested before the tasks are converted, so an occupied week is refused without the wait
        // and with nothing changed.
        if (AntecipacaoOcupada()) {
            semanalMensagem(kSemanalMsgImportacaoRecusada);
            return;
        }
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the week could not be read before the import:" << erro.what();
        semanalMensagem(kSemanalMsgSemanaNaoLida);
        return;
    }
    std::vector<planosemanal::LinhaAntevisaoImportada> linhas;
    const int tarefas = int(plano->tasks().size());
    // The progress display is cleared with (0, 0) on both ways out of the conversion, so a failure
    // does not leave it standing.
    JanelaPrincipal::MostraProgresso(1, tarefas + 1);
    try {
        linhas = planosemanal::LinhasAntecipacao(*plano, m_diasemana, TamanhoMaximoCelula(planosemanal::Coluna::Tarefa));
    } catch (const std::exception &erro) {
        JanelaPrincipal::MostraProgresso(0, 0);
        qWarning() << "frmPlanoSemanal: the plan could not be read:" << erro.what();
        semanalMensagem(kSemanalMsgPlanoNaoLido);
        return;
    }
    JanelaPrincipal::MostraProgresso(0, 0);
    // Stops before the write: a plan with no tasks for these weeks leaves the stored week
    // untouched.
    if (linhas.empty()) {
        semanalMensagem(kSemanalMsgSemTarefasAImportar);
        return;
    }
    try {
        // The heading rows are taken off, so a grid of 62 rows passes 60. If the write fails, the
        // handler returns without loading the week again.
        m_loja.escreveAntevisaoImportada(m_diasemana, linhas, MSFG->Rows() - 2, {false, false});
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the imported plan could not be saved:" << erro.what();
        semanalMensagem(kSemanalMsgImportacaoNaoGravada);
        return;
    }
    MostraSemana(m_diasemana);
}

void frmPlanoSemanal::ApagarPT5_Click()
{
    // Asked before the question, so that the user does not confirm a deletion that would then be
    // refused.
    if (!podeEscrever())
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemanalMsgApagarPlanoN), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        m_loja.limpaAntevisao(m_diasemana, MSFG->Rows() - 2, {false, false});
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoSemanal: the look-ahead plan could not be cleared:" << erro.what();
        semanalMensagem(kSemanalMsgApagarFalhou);
    }
    // Also reached after a failed clearing, so the board shows what is really stored.
    MostraSemana(m_diasemana);
}

void frmPlanoSemanal::ImprimirCompras_1(bool primeiraobra, bool ultimaobra)
{
    // 6662: a later site of a run when no run was begun.
    const relatoriosobra::PpcObra ppc = relatoriosobra::LePpcObra(PastaControlo, ObraActual, Relogio::Hoje());
    if (!Impressao.imprimeNaExecucao(this, *MSFG, dirobra(), ppc, primeiraobra, ultimaobra))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(6662), MsgBoxCentrada::Aviso);
}
