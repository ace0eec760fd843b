/*
 * Fills a dialog from one task of the active plan and writes back to it along two paths. The first
 * show loads the boxes and keeps a copy of them in m_lida; accepting compares that copy, the boxes
 * and the plan's present values before writing. The purchase commands don't wait for that: they go
 * through Altera straight away, set PlanoSemanalAlterado and refill the list alone. Changes handed
 * to the plan session carry UIDs and look the task up again in the plan they are given, so
 * uniqueID has to be set before the dialog is shown.
 */
#include "planning/siteplans/frmPlanoSemanal2.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <memory>

namespace {

// Numbers of translated texts, turned into words by Linguagens2::Traduz when the message is shown.
constexpr int kTarefaSemPlano = 6524;
constexpr int kTarefaJaTemCompra = 6525;
constexpr int kTarefaDestinoJaTemCompra = 6526;
constexpr int kTarefaSeleccioneCompra = 6527;
constexpr int kTarefaPlanoNaoGravado = 6528;
constexpr int kTarefaPromptNovaCompra = 6535;
// Two weeks of 7 days of 8 hours: what a new purchase gets for each lead time.
constexpr qint64 kTarefaDuasSemanas = 6720;
// One week on the same measure, 7 x 8 x 60 minutes. The list divides lead times by it, so a new
// purchase's 6720 minutes show as 2.
constexpr qint64 kTarefaMinutosSemana = 3360;

void tarefaMensagem(int numero)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(numero), MsgBoxCentrada::Informacao);
}


// An invalid date gives an empty string, which leaves the label blank.
QString tarefaData(const QDateTime &d)
{
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString tarefaSimNao(bool v)
{
    return v ? Linguagens2::Traduz(9417) : Linguagens2::Traduz(9418);
}

// The tasks below one, depth first, down to three levels.
void tarefaDescendentes(const office::PlanTask &t, int niveis, QList<office::PlanTask> &lista)
{
    // The depth counts down on the way in: called with 3, it adds children, grandchildren and
    // great-grandchildren and stops there. A child goes in before its own children, as in A, A1,
    // A2, B. The starting task is not added, so callers put it in the list themselves.
    if (niveis == 0)
        return;
    for (const office::PlanTask &f : t.outlineChildren()) {
        lista.append(f);
        tarefaDescendentes(f, niveis - 1, lista);
    }
}

} // namespace

// Builds and wires the controls without touching the plan, because uniqueID is still 0 here; the
// task is read at the first show.
frmPlanoSemanal2::frmPlanoSemanal2() : ChildWindow(QStringLiteral("frmPlanoSemanal2"))
{
    setWindowTitle(Linguagens2::Traduz(9453));
    Label4 = new QLabel(this);
    Label4->setWordWrap(true);
    Label6 = new QLabel(this);
    Label8 = new QLabel(this);
    Label10 = new QLabel(this);
    Label2 = new QLabel(this);
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setRange(0, 100);
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(8);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    // One title for each of the grid's 8 columns, in the order CarregaLinhaCompra fills them. The
    // array, the column count and the loops up to 8 have to change together.
    const QString titulos[] = {Linguagens2::Traduz(9454), Linguagens2::Traduz(440), Linguagens2::Traduz(9455),
                               Linguagens2::Traduz(321), Linguagens2::Traduz(8139), Linguagens2::Traduz(9457),
                                   Linguagens2::Traduz(9458), Linguagens2::Traduz(3006)};
    for (int c = 0; c < 8; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Check1 = new QCheckBox(Linguagens2::Traduz(367), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);
    novacompra = CommandB::Novo(Linguagens2::Traduz(384), "novacompra", this, true);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(9459), "CommandB1", this, true);
    CommandB2 = CommandB::Novo(Linguagens2::Traduz(9460), "CommandB2", this, true);
    eliminarcompra = CommandB::Novo(Linguagens2::Traduz(9414), "eliminarcompra", this, true);

    // The task's facts in a form, the purchases under them with their commands, the two texts,
    // the buttons at the foot.
    auto *ficha = new QGridLayout;
    const std::pair<QString, QWidget *> linhas[] = {{Linguagens2::Traduz(9461), Label4}, {Linguagens2::Traduz(9462), Label6},
                                                    {Linguagens2::Traduz(560), Label8},
                                                         {Linguagens2::Traduz(561), Label10}, {Linguagens2::Traduz(9463),
                                                                                               Label2}};
    // The row number advances with the value, after the title has used it: the five facts take
    // rows 0 to 4 and the slider row 5, under the percentage it drives.
    int l = 0;
    for (const auto &[titulo, valor] : linhas) {
        ficha->addWidget(new QLabel(titulo, this), l, 0);
        ficha->addWidget(valor, l++, 1);
    }
    ficha->addWidget(Slider1, l++, 1);
    ficha->setColumnStretch(1, 1);
    auto *comandos = new QHBoxLayout;
    for (QWidget *b : {novacompra, CommandB1, CommandB2, eliminarcompra})
        comandos->addWidget(b);
    comandos->addStretch(1);
    auto *pe = BarraBotoes::Linha({Ok, Cancelar});
    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(ficha);
    coluna->addWidget(new QLabel(Linguagens2::Traduz(9464), this));
    coluna->addWidget(MSFG, 2);
    coluna->addLayout(comandos);
    coluna->addWidget(new QLabel(Linguagens2::Traduz(7235), this));
    coluna->addWidget(Text1, 1);
    coluna->addWidget(new QLabel(Linguagens2::Traduz(9465), this));
    coluna->addWidget(Text2);
    coluna->addWidget(Check1);
    coluna->addLayout(pe);
    MSFG->setMinimumHeight(ui::twips::toPixelsY(1500));

    connect(Slider1, &QSlider::valueChanged, this, &frmPlanoSemanal2::Slider1_Change);
    connect(Ok, &CommandB::Click, this, &frmPlanoSemanal2::Ok_Click);
    connect(Cancelar, &CommandB::Click, this, &frmPlanoSemanal2::Cancelar_Click);
    connect(novacompra, &CommandB::Click, this, &frmPlanoSemanal2::NovaCompra_Click);
    connect(CommandB1, &CommandB::Click, this, &frmPlanoSemanal2::CommandB1_Click);
    connect(CommandB2, &CommandB::Click, this, &frmPlanoSemanal2::CommandB2_Click);
    connect(eliminarcompra, &CommandB::Click, this, &frmPlanoSemanal2::eliminarcompra_Click);
    DefineBotoesDialogo(Ok, Cancelar);
    // The preferred size in twips, enlarged when the translated texts or the controls need more
    // room.
    resize(QSize(ui::twips::toPixelsX(7000), ui::twips::toPixelsY(7500)).expandedTo(minimumSizeHint()));
}

void frmPlanoSemanal2::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // Later shows keep what the user has typed; a reload here would overwrite it and the copy in
    // m_lida.
    if (m_carregado)
        return;
    m_carregado = true;
    LargurasColunas();
    CarregaTarefa();
}

void frmPlanoSemanal2::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    LargurasColunas();
}

// Shows the name and the deadline and gives the other columns no width, though they are filled.
// Column 0 has to stay in the grid even so, as CompraSeleccionada reads the purchase's UID from
// it. With a viewport of 6320 twips, 320 are set aside and the remaining 6000 split into 4200 and
// 1800. A viewport narrower than the margin counts as 0, so no width goes negative.
void frmPlanoSemanal2::LargurasColunas()
{
    const int largura = std::max(ui::twips::fromPixelsX(MSFG->viewport()->width()) - 320, 0);
    for (int c = 0; c < 8; ++c)
        MSFG->setColWidth(c, 0);
    MSFG->setColWidth(1, int(std::lround(0.7 * largura)));
    MSFG->setColWidth(2, int(std::lround(0.3 * largura)));
}

// Warns on every call that finds no plan, so code that should stay quiet, such as CarregaCompras,
// asks the session directly.
office::ProjectPlan *frmPlanoSemanal2::Plano()
{
    office::ProjectPlan *plano = office::PlanSession::instance().active();
    if (!plano)
        tarefaMensagem(kTarefaSemPlano);
    return plano;
}

// An empty task has two causes: no active plan, which Plano has already reported, or no task with
// this UID, which passes without a message.
office::PlanTask frmPlanoSemanal2::Tarefa()
{
    office::ProjectPlan *plano = Plano();
    return plano ? plano->taskByUid(uniqueID) : office::PlanTask();
}

// Checks for a plan first so that its absence gets its own message; a false result from apply is
// then reported as a plan not saved. Callers need no message of their own and just stop on false.
bool frmPlanoSemanal2::Altera(const std::function<bool(office::ProjectPlan &)> &alteracao)
{
    if (!office::PlanSession::instance().active()) {
        tarefaMensagem(kTarefaSemPlano);
        return false;
    }
    if (!office::PlanSession::instance().apply(alteracao)) {
        tarefaMensagem(kTarefaPlanoNaoGravado);
        return false;
    }
    return true;
}

void frmPlanoSemanal2::CarregaTarefa()
{
    const office::PlanTask t = Tarefa();
    if (!t)
        return;
    // A task was found, so there is an active plan to dereference.
    const office::ProjectPlan &plano = *office::PlanSession::instance().active();
    // A task with children takes its progress from them, so the slider is hidden and GravaTarefa
    // leaves the percentage alone.
    Slider1->setVisible(t.outlineChildren().isEmpty());
    Label4->setText(t.name());
    Label6->setText(tarefaData(t.start()));
    Label8->setText(tarefaData(t.finish()));
    // Minutes become working days by the plan's own day length: 2400 minutes at 480 a day give 5.
    // The minimum of 1 prevents a division by zero.
    Label10->setText(FuncoesPublicas::FormataNumero(double(t.durationMinutes()) / std::max(plano.minutesPerDay(), 1), 0));
    {
        // Filling the slider is not a user's change, so its signal is held back; the percentage
        // label is therefore set by hand below.
        const QSignalBlocker calado(Slider1);
        Slider1->setValue(t.percentComplete());
    }
    Label2->setText(QString::number(t.percentComplete()));
    Text1->setPlainText(t.text(office::PlanField::Observations));
    Text2->setText(t.text(office::PlanField::Preparation));
    Check1->setChecked(t.flag(office::PlanField::PreparationDone));
    // The texts are copied from the boxes, not from the task, so a box nobody touches compares
    // equal when saving even if the control altered the text while taking it in.
    m_lida = TarefaLida{t.percentComplete(), Text1->toPlainText(), Text2->text(), Check1->isChecked()};
    CarregaCompras();
}

// Rebuilds the list from the plan as it stands now. Without a plan or a task it ends up with the
// title row alone, and no message.
void frmPlanoSemanal2::CarregaCompras()
{
    office::ProjectPlan *plano = office::PlanSession::instance().active();
    const office::PlanTask t = plano ? plano->taskByUid(uniqueID) : office::PlanTask();
    MSFG->setRedraw(false);
    // Drops the old purchases and keeps the title row; CarregaLinhaCompra then appends at the end.
    MSFG->setRows(1);
    if (t) {
        QList<office::PlanTask> tarefas{t};
        if (capitulodecompras)
            tarefaDescendentes(t, 3, tarefas);
        // Rows follow assignments, not distinct purchases: one assigned to both the task and a
        // listed subtask appears twice.
        for (const office::PlanTask &tarefa : tarefas)
            for (const office::PlanAssignment &a : tarefa.assignments())
                if (a.kindMark == QLatin1String("c"))
                    CarregaLinhaCompra(*plano, a.resourceUid);
    }
    MSFG->setRedraw(true);
}

// Appends one purchase. The UID in column 0 is what the commands later use to identify it.
void frmPlanoSemanal2::CarregaLinhaCompra(const office::ProjectPlan &plano, qint64 recurso)
{
    using office::ResourceField;
    const int r = MSFG->Rows();
    MSFG->setRows(r + 1);
    const std::optional<QDate> limite = plano.resourceDate(recurso, ResourceField::AwardDeadline);
    const bool adjudicada = plano.resourceFlag(recurso, ResourceField::Awarded);
    MSFG->setTextMatrix(r, 0, QString::number(recurso));
    MSFG->setTextMatrix(r, 1, plano.resourceNameOf(recurso));
    MSFG->setTextMatrix(r, 2, limite ? limite->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("ND"));
    MSFG->setTextMatrix(r, 3, tarefaSimNao(plano.resourceFlag(recurso, ResourceField::Consulted)));
    MSFG->setTextMatrix(r, 4, tarefaSimNao(adjudicada));
    // Lead times are stored in minutes and shown in weeks, fractions included: 1680 minutes give
    // 0.5.
    MSFG->setTextMatrix(r, 5, QString::number(double(plano.resourceMinutes(recurso, ResourceField::ConsultationLead)) / kTarefaMinutosSemana));
    MSFG->setTextMatrix(r, 6, QString::number(double(plano.resourceMinutes(recurso, ResourceField::AwardLead)) / kTarefaMinutosSemana));
    // The name turns red when the award is due and not made, green once made.
    const bool atrasada = !adjudicada && limite && Relogio::Hoje().daysTo(*limite) < 1;
    // A deadline of today is 0 days away and already counts as late; tomorrow's is 1 day away and
    // does not. A purchase not awarded and without a deadline also stays plain.
    if (!adjudicada && !atrasada)
        return;
    // The font and colour setters take no coordinates and act on the current cell, so the row and
    // column must be set first. This is the same current row CompraSeleccionada reads.
    MSFG->setRow(r);
    MSFG->setCol(1);
    MSFG->setCellFontBold(true);
    MSFG->setCellForeColor(adjudicada ? RGB(100, 220, 100) : RGB(255, 0, 0));
}

// The picker is reached by name and through properties alone, so this dialog needs none of the
// pickers' headers. Both names must match properties the picker declares: Qt accepts an unknown
// name without failing, and an unknown output reads back as 0, just like a cancelled choice.
qint64 frmPlanoSemanal2::Escolhe(const QString &seletor, const char *entrada, qint64 valor, const char *saida)
{
    // Owned here, so the picker outlives its modal run long enough for the result to be read and
    // is then destroyed.
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(seletor));
    if (!janela)
        return 0;
    janela->setProperty(entrada, qlonglong(valor));
    ui::dialogHost().runModal(*janela);
    return janela->property(saida).toLongLong();
}

std::optional<qint64> frmPlanoSemanal2::CompraSeleccionada() const
{
    const int r = MSFG->Row();
    // Row 0 holds the titles; a row outside the list counts as no selection.
    if (r < 1 || r >= MSFG->Rows())
        return std::nullopt;
    bool ok = false;
    const qint64 uid = MSFG->TextMatrix(r, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(uid) : std::nullopt;
}

// Saves the typed fields by comparing three values for each: what was shown, what the box holds
// now and what the plan holds at the moment of writing. True means the dialog may close, including
// when there was nothing to write.
bool frmPlanoSemanal2::GravaTarefa()
{
    // No task was ever loaded, so there is nothing to compare; the change passed writes nothing
    // and declines, and Altera does the telling.
    if (!m_lida)
        return Altera([](office::ProjectPlan &) { return false; });
    const TarefaLida lida = *m_lida;
    const TarefaLida nova{Slider1->value(), Text1->toPlainText(), Text2->text(), Check1->isChecked()};
    const qint64 uid = uniqueID;
    db::SaveResult resultado;
    bool mudou = false;
    // Runs inside apply and reports through resultado and mudou, since its single false could mean
    // a missing task, a conflict or nothing to write.
    const auto altera = [&](office::ProjectPlan &plano) {
        office::PlanTask t = plano.taskByUid(uid);
        if (!t) {
            resultado.outcome = db::SaveResult::Outcome::Gone;
            return false;
        }
        // A summary's progress is its subtasks': only a plain task takes the slider's.
        const bool simples = t.outlineChildren().isEmpty();
        // Read from the plan being changed, not from the dialog's copy, so that changes made since
        // loading are noticed.
        const TarefaLida agora{t.percentComplete(), t.text(office::PlanField::Observations), t.text(office::PlanField::Preparation),
                               t.flag(office::PlanField::PreparationDone)};
        // Each box the user changed is written while the plan still holds what the dialog showed,
        // left when it holds the new value already, and refused otherwise: nothing is written then.
        enum class Passo { Nada, Escreve, Conflito };
        // With 40 shown and 60 chosen, a stored 40 is overwritten, a stored 60 needs nothing and a
        // stored 50 is a conflict. With 40 left untouched, a stored 50 stays as it is and no
        // conflict arises.
        const auto decide = [](const auto &mostrado, const auto &novo, const auto &guardado) {
            if (novo == mostrado || novo == guardado)
                return Passo::Nada;
            return guardado == mostrado ? Passo::Escreve : Passo::Conflito;
        };
        const struct
        {
            const char *campo;
            Passo passo;
            db::Value guardado;
        } itens[] = {
            {"percentagem", simples ? decide(lida.percentagem, nova.percentagem, agora.percentagem) : Passo::Nada, qint64(agora.percentagem)},
            {"obs", decide(lida.obs, nova.obs, agora.obs), agora.obs},
            {"preparacao", decide(lida.preparacao, nova.preparacao, agora.preparacao), agora.preparacao},
            {"feita", decide(lida.feita, nova.feita, agora.feita), agora.feita},
        };
        // Conflicts are looked for before the first write, so a refused save leaves no field half
        // changed. The first one in list order is reported, with the value the plan holds.
        for (const auto &i : itens)
            if (i.passo == Passo::Conflito) {
                resultado.outcome = db::SaveResult::Outcome::Conflict;
                resultado.field = QString::fromLatin1(i.campo);
                resultado.stored = i.guardado;
                return false;
            }
        // The indexes follow the order of itens above; reordering that list means changing these
        // too.
        if (itens[0].passo == Passo::Escreve)
            t.setPercentComplete(nova.percentagem);
        if (itens[1].passo == Passo::Escreve)
            t.setText(office::PlanField::Observations, nova.obs);
        if (itens[2].passo == Passo::Escreve)
            t.setText(office::PlanField::Preparation, nova.preparacao);
        if (itens[3].passo == Passo::Escreve)
            t.setFlag(office::PlanField::PreparationDone, nova.feita);
        for (const auto &i : itens)
            mudou = mudou || i.passo == Passo::Escreve;
        return mudou;
    };
    // Altera is not used here because it would report a conflict, a missing task or an unchanged
    // form as a failed save.
    if (!office::PlanSession::instance().active()) {
        tarefaMensagem(kTarefaSemPlano);
        return false;
    }
    const bool gravado = office::PlanSession::instance().apply(altera);
    // Named by the captions the dialog shows them under, in the user's language.
    const auto rotulo = [](int texto) { return Linguagens2::Traduz(texto).remove(QLatin1Char(':')).trimmed(); };
    // The keys have to equal the campo strings above, or the conflict could not be matched to its
    // caption.
    if (!MensagemGravacao::Avisa(resultado, {{QStringLiteral("percentagem"), rotulo(9463), {}},
                                             {QStringLiteral("obs"), rotulo(7235), {}},
                                             {QStringLiteral("preparacao"), rotulo(9465), {}},
                                             {QStringLiteral("feita"), Check1->text(), {}}})) {
        // Another window or user changed the task since this dialog read it: it shows it as it is now.
        CarregaTarefa();
        // False keeps the dialog open in Ok_Click. After a conflict the boxes now hold the plan's
        // values, so the user's typing has to be entered again; when the task is gone the reload
        // stops early and leaves them alone.
        return false;
    }
    // A false from apply is a failure only when there was something to write; accepting an
    // unchanged form goes on and closes.
    if (mudou && !gravado) {
        tarefaMensagem(kTarefaPlanoNaoGravado);
        return false;
    }
    // The saved values become the new basis for comparison, so a second save would not write them
    // again.
    m_lida = nova;
    return true;
}

void frmPlanoSemanal2::Ok_Click()
{
    if (GravaTarefa())
        close();
}

void frmPlanoSemanal2::Cancelar_Click()
{
    close();
}

void frmPlanoSemanal2::Slider1_Change()
{
    // Updates the label alone; the plan gets the percentage in GravaTarefa.
    Label2->setText(QString::number(Slider1->value()));
}

void frmPlanoSemanal2::NovaCompra_Click()
{
    // Checked before asking for a name, so the user doesn't type one for a task that can't be
    // found.
    if (!Tarefa())
        return;
    // The name first: a cancelled or empty answer creates nothing.
    const std::optional<QString> nome = MsgBoxCentrada::PedeTextoOuCancela(
        Linguagens2::Traduz(kTarefaPromptNovaCompra), Linguagens2::Traduz(9466), Linguagens2::Traduz(8158));
    if (!nome || nome->trimmed().isEmpty())
        return;
    const qint64 uid = uniqueID;
    const QString escolhido = *nome;
    if (!Altera([=](office::ProjectPlan &plano) {
            const office::PlanTask t = plano.taskByUid(uid);
            if (!t)
                return false;
            // The "c" mark is what CarregaCompras filters on; without it the new resource would
            // not be listed.
            const qint64 compra = plano.addResource(escolhido, QStringLiteral("c"));
            plano.setResourceMinutes(compra, office::ResourceField::AwardLead, kTarefaDuasSemanas);
            plano.setResourceMinutes(compra, office::ResourceField::ConsultationLead, kTarefaDuasSemanas);
            // The result of the assignment decides the whole change, since a purchase attached to
            // no task would not show here.
            return plano.assign(t, compra);
        }))
        return;
    PlanoSemanalAlterado = true;
    CarregaCompras();
}

void frmPlanoSemanal2::CommandB1_Click()
{
    const office::PlanTask t = Tarefa();
    if (!t)
        return;
    const qint64 compra = Escolhe(QStringLiteral("frmPlanoSemanal3"), "t", uniqueID, "recursoselecionadoID");
    if (compra == 0)
        return;
    // Checked after the picker closes, because the purchase is not known until then.
    if (office::PlanSession::instance().active()->hasAssignment(Tarefa(), compra)) {
        tarefaMensagem(kTarefaJaTemCompra);
        return;
    }
    const qint64 uid = uniqueID;
    if (!Altera([=](office::ProjectPlan &plano) { return plano.assign(plano.taskByUid(uid), compra); }))
        return;
    PlanoSemanalAlterado = true;
    CarregaCompras();
}

void frmPlanoSemanal2::CommandB2_Click()
{
    const office::PlanTask t = Tarefa();
    if (!t)
        return;
    // Only a purchase of the task itself moves, not one listed from a subtask.
    const std::optional<qint64> compra = CompraSeleccionada();
    // The list may include subtasks' purchases, so a selected row is not enough: the task itself
    // must hold the assignment. No selection gets the same message.
    if (!compra || !office::PlanSession::instance().active()->hasAssignment(t, *compra)) {
        tarefaMensagem(kTarefaSeleccioneCompra);
        return;
    }
    const qint64 destino = Escolhe(QStringLiteral("frmPlanoSemanal4"), "R", *compra, "tarefaselecionadaID");
    if (destino == 0)
        return;
    office::ProjectPlan *plano = office::PlanSession::instance().active();
    // A destination that doesn't exist and one that already has the purchase get the same message.
    // Choosing the source task again falls under the second case.
    if (!plano || plano->hasAssignment(plano->taskByUid(destino), *compra) || !plano->taskByUid(destino)) {
        tarefaMensagem(kTarefaDestinoJaTemCompra);
        return;
    }
    const qint64 uid = uniqueID;
    const qint64 recurso = *compra;
    if (!Altera([=](office::ProjectPlan &p) {
            // Attached to the destination first: if that fails, the second half is skipped and the
            // purchase keeps its original task.
            return p.assign(p.taskByUid(destino), recurso) && p.unassign(p.taskByUid(uid), recurso);
        }))
        return;
    PlanoSemanalAlterado = true;
    CarregaCompras();
}

void frmPlanoSemanal2::eliminarcompra_Click()
{
    const office::PlanTask t = Tarefa();
    const std::optional<qint64> compra = CompraSeleccionada();
    // Without a selected purchase nothing happens and nothing is said, unlike when moving one.
    if (!t || !compra)
        return;
    office::ProjectPlan &plano = *office::PlanSession::instance().active();
    // The task's own purchase first, then, listing those of its subtasks, theirs in list order.
    QList<office::PlanTask> tarefas{t};
    if (capitulodecompras)
        tarefaDescendentes(t, 3, tarefas);
    // A row carries the purchase's UID but not its task, so the holder is searched for. If the
    // task and a subtask both hold it, the task's assignment goes, whichever of the two rows was
    // selected, and the subtask's stays listed.
    const auto dona = std::find_if(tarefas.begin(), tarefas.end(),
                                   [&](const office::PlanTask &x) { return plano.hasAssignment(x, *compra); });
    if (dona == tarefas.end())
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9467).arg(plano.resourceNameOf(*compra)), MsgBoxCentrada::SimNao)
        != MsgBoxCentrada::Sim)
        return;
    const qint64 tarefa = dona->uid();
    const qint64 recurso = *compra;
    // Removes that one assignment; assignments of the same purchase to other tasks are not
    // touched.
    if (!Altera([=](office::ProjectPlan &p) { return p.unassign(p.taskByUid(tarefa), recurso); }))
        return;
    PlanoSemanalAlterado = true;
    CarregaCompras();
}
