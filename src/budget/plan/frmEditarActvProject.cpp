/*
 * Edits a plan task's notes and duration, and opens a second window for its resource quantities.
 * ActvUniqueID is the task on show and changes as the level bar moves, while m_uidLigada stays on
 * the task the window opened with: at Ok the notes go to the former and the duration to the
 * latter. The resource window writes into the same plan at its own Ok, before this one closes.
 * ACarregar silences both bar handlers while Form_Load sets up ranges, values and the chain of
 * levels they rely on.
 */
#include "budget/plan/frmEditarActvProject.h"

#include "budget/list/ListaArtigosTexto.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int editarActvTitulo = 5984;
constexpr int editarActvRecursos = 122;
constexpr int editarActvCancelar = 220;
constexpr int editarActvDiasMaximo = 500;

// Position and size are in twips. The label belongs to pai, which deletes it.
QLabel *editarActvLegenda(QWidget *pai, const char *nome, int esquerda, int topo, int largura, int altura)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    ui::twips::move(*l, esquerda, topo, largura, altura);
    return l;
}

CommandB *editarActvBotao(QWidget *pai, const char *nome, const QString &legenda, int esquerda, int topo)
{
    auto *b = new CommandB(pai);
    b->setObjectName(QLatin1String(nome));
    b->setCaption(legenda);
    ui::twips::move(*b, esquerda, topo, 1335, 375);
    return b;
}

} // namespace

frmEditarActvProject::frmEditarActvProject(QWidget *parent) : ChildWindow(QStringLiteral("frmEditarActvProject"), parent)
{
    namespace tw = ui::twips;
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(editarActvTitulo));
    setFixedSize(tw::toPixelsX(8400), tw::toPixelsY(6300));
    Label1 = editarActvLegenda(this, "Label1", 240, 120, 7400, 480);
    Label2 = editarActvLegenda(this, "Label2", 240, 660, 3400, 255);
    Label3 = editarActvLegenda(this, "Label3", 3800, 660, 3400, 255);
    Label4 = editarActvLegenda(this, "Label4", 240, 1020, 7400, 720);
    Label5 = editarActvLegenda(this, "Label5", 240, 1800, 1400, 255);
    Label5->setText(Linguagens2::Traduz(9527));
    Label6 = editarActvLegenda(this, "Label6", 6600, 1800, 1200, 255);
    RTBox = new QPlainTextEdit(this);
    RTBox->setObjectName(QStringLiteral("RTBox"));
    tw::move(*RTBox, 240, 2100, 7200, 3300);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    tw::move(*VScroll1, 7560, 2100, 255, 1560);
    VScroll2 = new QScrollBar(Qt::Vertical, this);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    tw::move(*VScroll2, 7560, 3840, 255, 1560);
    EditarRecursos = editarActvBotao(this, "EditarRecursos", Linguagens2::Traduz(editarActvRecursos), 240, 5640);
    Cancelar = editarActvBotao(this, "Cancelar", Linguagens2::Traduz(editarActvCancelar), 5160, 5640);
    Ok = editarActvBotao(this, "Ok", Linguagens2::Traduz(9131), 6600, 5640);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(EditarRecursos, &CommandB::Click, this, [this] { EditarRecursos_Click(); });
    // Connected before the bars have their ranges, so the changes made while loading do reach
    // these handlers; ACarregar is what makes them return at once.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(VScroll2, &QScrollBar::valueChanged, this, [this] { VScroll2_Change(); });
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmEditarActvProject::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    // Loading once keeps the level and the days chosen if the window is shown again.
    if (!m_carregada) {
        m_carregada = true;
        Form_Load();
    }
}

// Looks the task up afresh by ActvUniqueID, so the result follows the level bar. It tests false
// without a plan or when the UID is not found.
office::PlanTask frmEditarActvProject::tarefaMostrada() const
{
    return pjApplication ? pjApplication->taskByUid(ActvUniqueID) : office::PlanTask();
}

void frmEditarActvProject::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    ACarregar = true;
    DuracaoAlterada = false;
    const office::PlanTask t = tarefaMostrada();
    // The opener checks the task first; a window handed none closes without writing.
    if (!t) {
        // ACarregar stays true on this path, so the bar handlers remain inert, and DuracaoAlterada
        // stays false, so there is no duration to write.
        close();
        return;
    }
    m_uidLigada = t.uid();
    // At least 1, because the level is both the top of a range that starts at 1 and an index into
    // CadeiaNiveis.
    NivelInicial = NivelActual = std::max(1, t.outlineLevel());
    MostraTarefa();
    // Setting a range can move the value and emit valueChanged, hence ACarregar around all of
    // this.
    VScroll1->setRange(1, NivelActual);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(NivelActual);
    // The bar starts on the nearest whole day (halves to the even one), kept within its range;
    // the plan's duration itself stays as it is until the bar is moved.
    const double dias = double(t.durationMinutes()) / std::max(1, pjApplication->minutesPerDay());
    VScroll2->setRange(1, editarActvDiasMaximo);
    VScroll2->setSingleStep(1);
    VScroll2->setPageStep(1);
    DiasEscolhidos = int(std::clamp(std::nearbyint(dias), 1.0, double(editarActvDiasMaximo)));
    VScroll2->setValue(DiasEscolhidos);
    // Indexed by outline level, with 0 for a level not yet visited. A task at level 3 gives four
    // entries, its UID in the last one.
    CadeiaNiveis.assign(std::size_t(NivelActual) + 1, 0);
    CadeiaNiveis[std::size_t(NivelActual)] = m_uidLigada;
    ACarregar = false;
}

// Reads everything from the plan again, and leaves the window as it was when the task is not
// found.
void frmEditarActvProject::MostraTarefa()
{
    const office::PlanTask t = tarefaMostrada();
    if (!t)
        return;
    const int minutosDia = std::max(1, pjApplication->minutesPerDay());
    // Until the duration bar is moved the plan's exact duration is shown, so a task may read 2.5
    // days while the bar stands on 2.
    const double dias = DuracaoAlterada ? double(DiasEscolhidos) : double(t.durationMinutes()) / minutosDia;
    Label1->setText(Linguagens2::Traduz(4059) + QString::number(t.id()) + QStringLiteral(" - ") + t.name());
    Label2->setText(Linguagens2::Traduz(9528).arg(FuncoesPublicas::FormataNumero(dias, 1)));
    const QDateTime inicio = t.start();
    Label3->setText(Linguagens2::Traduz(9529)
                    + (inicio.isValid() ? inicio.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    QString recursos = Linguagens2::Traduz(9530);
    for (const office::PlanAssignment &a : t.assignments())
        recursos += a.resourceName + QStringLiteral(" (") + ListaArtigosTexto::Simples(a.units) + QStringLiteral("); ");
    Label4->setText(recursos);
    Label6->setText(Linguagens2::Traduz(9531) + QStringLiteral(" ") + QString::number(t.outlineLevel()));
    // The baseline and the box are set together: Ok compares them to decide whether the notes were
    // edited.
    m_notasMostradas = t.notes();
    RTBox->setPlainText(m_notasMostradas);
}

// Going up follows the parents and records each task left behind; going down jumps straight to the
// UID recorded at the target level. From UID 40 at level 3, under 12 and then 5, a drag to level 1
// records 40 at 3 and 12 at 2 and shows 5. Dragging back to 3 finds 40 again.
void frmEditarActvProject::VScroll1_Change()
{
    if (ACarregar)
        return;
    const int v = VScroll1->value();
    const auto guarda = [this](int nivel, qint64 uid) {
        // A negative level would turn into a huge index once converted to size_t.
        if (nivel < 0)
            return;
        if (CadeiaNiveis.size() <= std::size_t(nivel))
            CadeiaNiveis.resize(std::size_t(nivel) + 1, 0);
        CadeiaNiveis[std::size_t(nivel)] = uid;
    };
    // A drag over several levels walks them one parent at a time.
    while (NivelActual > v) {
        guarda(NivelActual, ActvUniqueID);
        // Looked up again in each pass, because the previous one moved ActvUniqueID to the parent.
        const office::PlanTask pai = tarefaMostrada().outlineParent();
        if (!pai)
            break;
        ActvUniqueID = pai.uid();
        --NivelActual;
    }
    // A level with no recorded UID leaves the task on show unchanged.
    if (v > NivelActual && std::size_t(v) < CadeiaNiveis.size() && CadeiaNiveis[std::size_t(v)] != 0)
        ActvUniqueID = CadeiaNiveis[std::size_t(v)];
    NivelActual = v;
    MostraTarefa();
    guarda(v, ActvUniqueID);
}

void frmEditarActvProject::VScroll2_Change()
{
    if (ACarregar)
        return;
    // Only the tied task's own duration is edited: above it the bar goes back to the days chosen.
    if (NivelActual != NivelInicial) {
        // Without the blocker, putting the value back would call this handler again.
        const QSignalBlocker bloqueio(VScroll2);
        VScroll2->setValue(DiasEscolhidos);
        return;
    }
    DiasEscolhidos = std::max(1, VScroll2->value());
    // Set before the window is refreshed, so that MostraTarefa takes the days from the bar and not
    // from the plan.
    DuracaoAlterada = true;
    MostraTarefa();
}

void frmEditarActvProject::Ok_Click()
{
    office::PlanTask t = tarefaMostrada();
    // Notes left alone are not written, so they do not mark the plan as changed.
    if (t && RTBox->toPlainText() != m_notasMostradas) {
        t.setNotes(RTBox->toPlainText());
        PlanoAlterado = true;
    }
    // A moved duration goes to the tied task, also when the window now shows a summary above it.
    if (DuracaoAlterada && pjApplication) {
        // Three days at 480 minutes are written as 1440. This runs only after the bar was moved,
        // so a task of 2.5 days is not cut to the bar's whole 2 by Ok alone.
        if (office::PlanTask ligada = pjApplication->taskByUid(m_uidLigada)) {
            ligada.setDurationMinutes(qint64(pjApplication->minutesPerDay()) * DiasEscolhidos);
            PlanoAlterado = true;
        }
    }
    close();
}

// Quantities already accepted in the resource window stay in the plan, and PlanoAlterado stays
// true for them.
void frmEditarActvProject::Cancelar_Click()
{
    close();
}

// The window is created by its registered name and fed through Qt properties, so the property
// names here must match those the class declares.
void frmEditarActvProject::EditarRecursos_Click()
{
    const QString nome = QStringLiteral("frmEditarActvProjRec");
    if (!WindowRegistry::isRegistered(nome) || !tarefaMostrada())
        return;
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(nome));
    if (!janela)
        return;
    // The unique_ptr owns the window and PlanoAlterado is read after it closes; deleting itself on
    // close would leave a dangling pointer and a second delete.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    // Both properties must be set before runModal, since the window loads its rows when first
    // shown.
    janela->setProperty("pjApplication", QVariant::fromValue(pjApplication));
    janela->setProperty("EstaTarefa", ActvUniqueID);
    ui::dialogHost().runModal(*janela);
    // Only ever raised here, so a cancelled resource window does not clear an earlier change.
    if (janela->property("PlanoAlterado").toBool())
        PlanoAlterado = true;
    // The notes typed so far stay in the box while the resources line is shown again.
    const QString escrito = RTBox->toPlainText();
    // MostraTarefa overwrites the box and its baseline, so both are kept and put back. Ok then
    // still compares the typed text with the notes first shown.
    const QString mostradas = m_notasMostradas;
    MostraTarefa();
    m_notasMostradas = mostradas;
    RTBox->setPlainText(escrito);
}
