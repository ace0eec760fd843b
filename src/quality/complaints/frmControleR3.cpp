/*
 * Drives the editor of one complaint and the small dialog that asks how its suspension ends. The
 * first show loads the record into m_antes, PreencheCampos copies it to the boxes, and Recolhe
 * builds a record back from them. A save passes m_antes along with the new record, so that a
 * change made meanwhile can be told; m_lida says whether a complaint was loaded at all. The tick
 * boxes act through toggled, which code sets off as well as the user, so filling relies on
 * m_aPreencher and on signal blockers. Id and obraref have to be set before the first show.
 */
#include "quality/complaints/frmControleR3.h"

#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/controls/CalendarioCaixa.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MesTexto.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "quality/complaints/AvisosReclamacoes.h"
#include "quality/tasks/AvisosTarefas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The two captions of Label2. Check4_Click and Retoma switch between them, because Text6 holds the
// suspension date while Check4 is ticked and the conclusion date otherwise.
constexpr int dataSuspensao = 8642;
constexpr int dataConclusao = 8643;

// The box starts as a child of the window; the layout it is added to moves it into the frame.
QLineEdit *linha(QWidget *pai, const char *nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(QString::fromLatin1(nome));
    LimiteTexto::Para(*c, 255);
    c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
    return c;
}

QPlainTextEdit *texto(QWidget *pai, const char *nome, int linhas)
{
    auto *c = new QPlainTextEdit(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    // Tab goes on to the next box instead of being typed into the text.
    c->setTabChangesFocus(true);
    // With a line spacing of 16 pixels, linhas = 4 gives a minimum of 4 * 16 + 12 = 76.
    c->setMinimumHeight(c->fontMetrics().lineSpacing() * linhas + 12);
    return c;
}

QCheckBox *marca(QWidget *pai, const char *nome, int rotulo)
{
    auto *c = new QCheckBox(Linguagens2::Traduz(rotulo), pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// An invalid date gives an empty box; 5 March 2024 gives "05/03/2024".
QString textoDia(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

frmControleR3::frmControleR3(QWidget *parent) : ChildWindow(QStringLiteral("frmControleR3"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8644));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));

    Frame1 = new QGroupBox(Linguagens2::Traduz(8645), this);
    auto *f1 = new QFormLayout(Frame1);
    Text1 = linha(this, "Text1");
    CalendarioCaixa::CaixaDataDia(Text1, this);
    f1->addRow(Linguagens2::Traduz(8646), Text1);
    Text2 = linha(this, "Text2");
    f1->addRow(Linguagens2::Traduz(8647), Text2);
    Text3 = texto(this, "Text3", 10);
    f1->addRow(Linguagens2::Traduz(8648), Text3);

    Frame2 = new QGroupBox(Linguagens2::Traduz(8649), this);
    auto *f2 = new QFormLayout(Frame2);
    Text4 = texto(this, "Text4", 4);
    f2->addRow(Linguagens2::Traduz(8650), Text4);
    Text5 = linha(this, "Text5");
    f2->addRow(Linguagens2::Traduz(8651), Text5);
    Text6 = linha(this, "Text6");
    CalendarioCaixa::CaixaDataDia(Text6, this);
    Check4 = marca(this, "Check4", 8652);
    auto *resolucao = new QHBoxLayout;
    resolucao->addWidget(Text6, 1);
    resolucao->addWidget(Check4);
    Label2 = new QLabel(Linguagens2::Traduz(dataConclusao), Frame2);
    Label2->setObjectName(QStringLiteral("Label2"));
    f2->addRow(Label2, resolucao);
    Text7 = linha(this, "Text7");
    CalendarioCaixa::CaixaDataDia(Text7, this);
    f2->addRow(Linguagens2::Traduz(8653), Text7);
    auto *nota = new QLabel(Linguagens2::Traduz(8654), Frame2);
    nota->setWordWrap(true);
    f2->addRow(nota);
    Text9 = texto(this, "Text9", 3);
    f2->addRow(Linguagens2::Traduz(8655), Text9);
    Check2 = marca(this, "Check2", 8656);
    Text10 = linha(this, "Text10");
    Check3 = marca(this, "Check3", 8657);
    Check1 = marca(this, "Check1", 8658);
    Text8 = linha(this, "Text8");
    auto *flags = new QGridLayout;
    flags->addWidget(Check2, 0, 0);
    flags->addWidget(new QLabel(Linguagens2::Traduz(8659), this), 0, 1);
    flags->addWidget(Text10, 0, 2);
    flags->addWidget(Check3, 1, 0);
    flags->addWidget(Check1, 2, 0);
    flags->addWidget(new QLabel(Linguagens2::Traduz(8660), this), 2, 1);
    flags->addWidget(Text8, 2, 2);
    f2->addRow(flags);

    // toggled comes with each change of state, from setChecked as well as from a click, but not
    // when setChecked leaves the state as it was. That is why PreencheCampos also calls the
    // handlers itself.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });

    Cancelar = BotaoTarefas(this, "Cancelar", Linguagens2::Traduz(220));
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(221));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    DefineBotoesDialogo(Ok, Cancelar);

    auto *molduras = new QHBoxLayout;
    molduras->addWidget(Frame1, 1);
    molduras->addWidget(Frame2, 1);
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(molduras, 1);
    layout->addLayout(botoes);
    resize(size().expandedTo(minimumSizeHint()));
}

// A window can be shown again after being hidden; m_iniciada keeps a later show from loading the
// record over what was typed.
void frmControleR3::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_iniciada)
        Form_Load();
}

void frmControleR3::Form_Load()
{
    m_iniciada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        m_lida = Reclamacoes::Le(ficheiro, Id);
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
        // The window is still inside its show event, so the closing waits for the event loop.
        // m_lida stays empty, and Ok_Click then stores nothing.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // Either no complaint has this Id, or it belongs to another site than the one asked for; an
    // empty obraref skips the second test. Clearing m_lida keeps Ok_Click from saving a record
    // that was not shown.
    if (!m_lida || (!obraref.isEmpty() && m_lida->obraref != obraref)) {
        m_lida.reset();
        MensagemGravacao::AvisaEliminado();
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    m_antes = *m_lida;
    Label1->setText(Linguagens2::Traduz(3025) + m_antes.obraref + QLatin1Char('-') + m_antes.obra);
    PreencheCampos();
    // The claimant first: a date box would drop its calendar over the record as it opens.
    Text2->setFocus(Qt::OtherFocusReason);
}

// Copies m_antes to the boxes, at loading and again after a save found the record changed. The
// order matters: Check1_Click empties Text10 and Check2_Click empties Text8, so each reference is
// written after its own handler has run. If both actions are stored as set, Check1 is ticked first
// and then unticked by Check2_Click, and the improvement action remains.
void frmControleR3::PreencheCampos()
{
    m_aPreencher = true;
    const Reclamacoes::Reclamacao &r = m_antes;
    Text1->setText(textoDia(r.data));
    Text2->setText(r.reclamante);
    Text3->setPlainText(r.descricao);
    Text4->setPlainText(r.observacoes);
    Text5->setText(r.responsavel);
    Text6->setText(r.dataconclusao);
    Text7->setText(r.datacomunicacao ? textoDia(*r.datacomunicacao) : QString());
    const bool nc = r.naoconformidade == 1;
    Check3->setChecked(nc);
    Check3_Click();
    Check1->setChecked(r.acaocorretiva.trimmed() == QLatin1String("1"));
    Check1_Click();
    if (Check1->isChecked())
        Text8->setText(r.refacaocorretiva);
    Check2->setChecked(r.acaomelhoria);
    Check2_Click();
    if (Check2->isChecked())
        Text10->setText(r.refacaomelhoria);
    // A suspended complaint gets Text7 emptied and disabled here. For one that is not suspended,
    // m_aPreencher makes Check4_Click return before it opens the dialog.
    Check4->setChecked(r.suspensa);
    Check4_Click();
    Text9->setPlainText(r.analise);
    m_aPreencher = false;
}

// Opens Check1 to the user only for a non-conformity, while Check2 is open in both cases.
// PreencheCampos runs this before Check1_Click and Check2_Click, which then settle Text8 and
// Text10 by their own ticks.
void frmControleR3::Check3_Click()
{
    Check1->setEnabled(Check3->isChecked());
    Check2->setEnabled(true);
    if (!Check3->isChecked()) {
        Text8->setEnabled(false);
        Text10->setEnabled(true);
    }
}

// The corrective and the improvement action exclude each other, though both may be unticked. With
// its signals blocked, Check2 changes without running Check2_Click, so Text10 is disabled and
// emptied here.
void frmControleR3::Check1_Click()
{
    Text8->setEnabled(Check1->isChecked());
    if (Check1->isChecked()) {
        const QSignalBlocker bloqueio(Check2);
        Check2->setChecked(false);
        Text10->setEnabled(false);
        Text10->clear();
    }
}

// The counterpart of Check1_Click: a reference typed in Text8 is dropped once the improvement
// action is ticked.
void frmControleR3::Check2_Click()
{
    Text10->setEnabled(Check2->isChecked());
    if (Check2->isChecked()) {
        const QSignalBlocker bloqueio(Check1);
        Check1->setChecked(false);
        Text8->setEnabled(false);
        Text8->clear();
    }
}

// Ticking dates the suspension today unless Text6 already has text, so a conclusion date typed
// before is taken as the suspension date. Unticking by the user asks frmControleR4 and then either
// clears both dates or goes on to Retoma.
void frmControleR3::Check4_Click()
{
    if (Check4->isChecked()) {
        Label2->setText(Linguagens2::Traduz(dataSuspensao));
        if (Text6->text().trimmed().isEmpty())
            Text6->setText(textoDia(Relogio::Hoje()));
        Text7->clear();
        Text7->setEnabled(false);
        return;
    }
    Label2->setText(Linguagens2::Traduz(dataConclusao));
    Text7->setEnabled(true);
    if (m_aPreencher)
        return;
    // Stays 0 when no dialog is created or it is gone before it can be asked. Only 2 leads to
    // Retoma; 0 and 1 both go on to the clearing below.
    int opcao = 0;
    QPointer<ChildWindow> dialogo = WindowRegistry::create(QStringLiteral("frmControleR4"));
    if (dialogo) {
        ui::dialogHost().runModal(*dialogo);
        // The QPointer turns null if the window was deleted while it ran, so it is tested again.
        // The answer is read as a property by name, because the pointer knows only a ChildWindow.
        if (dialogo) {
            opcao = dialogo->property("OpcaoAnularSuspensao").toInt();
            dialogo->deleteLater();
        }
    }
    if (opcao == 2) {
        Retoma();
        return;
    }
    // Annulled (or cancelled): the response time counts again from the complaint's own date.
    Text6->clear();
    Text7->clear();
}

// Concludes the suspended complaint and puts a new one in its place. Check4 is already unticked
// here, so Recolhe gives an old record that is no longer suspended. For ID 12, suspended on
// 05/03/2024, the old record gets 05/03/2024 as its communication date, and the new one gets
// today's date, no conclusion or communication date, and observations that name ID 12.
void frmControleR3::Retoma()
{
    // The suspension date becomes the day the client was told.
    const QString antes7 = Text7->text();
    Text7->setText(Text6->text());
    // Recolhe reads the boxes, so Text7 has to be filled before this call.
    Reclamacoes::Reclamacao antiga = Recolhe();
    // The new complaint takes over what is typed, such as claimant and description; the lines
    // below reset what belongs to the old one alone.
    Reclamacoes::Reclamacao nova = antiga;
    nova.id = 0;
    nova.data = Relogio::Hoje();
    nova.observacoes = QStringLiteral("(reclamação retomada da ID %1)").arg(m_antes.id);
    nova.dataconclusao.clear();
    nova.datacomunicacao.reset();
    nova.suspensa = false;
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        db::SaveResult r;
        const qint64 id = Reclamacoes::ConcluiSuspensao(ficheiro, m_antes, antiga, nova, r);
        if (!MensagemGravacao::Avisa(r, CamposGravados())) {
            // Gone: the editor closes, as every editor does after saying so. Changed meanwhile:
            // nothing was stored, and the complaint is shown as it is stored now.
            if (r.outcome == db::SaveResult::Outcome::Gone) {
                close();
                return;
            }
            if (const std::optional<Reclamacoes::Reclamacao> agora = Reclamacoes::Le(ficheiro, m_antes.id)) {
                m_lida = agora;
                m_antes = *agora;
                PreencheCampos();
            }
            return;
        }
        Text4->setPlainText(Text4->toPlainText() + QStringLiteral("\r\n(Reclamação substituída pela reclamação ID %1)").arg(id));
        // The row has just been written, so m_antes is read afresh; the next save would otherwise
        // be compared with values that are no longer stored.
        if (const auto lida = Reclamacoes::Le(ficheiro, m_antes.id))
            m_antes = *lida;
    } catch (const std::exception &e) {
        // Nothing was stored: the complaint is shown suspended again, as it still is.
        AvisaFalhaReclamacoes(e);
        Text7->setText(antes7);
        // Blocking the signals keeps Check4_Click from emptying the Text7 just restored, so the
        // caption and the disabled box are set by hand.
        const QSignalBlocker bloqueio(Check4);
        Check4->setChecked(true);
        Label2->setText(Linguagens2::Traduz(dataSuspensao));
        Text7->setEnabled(false);
    }
}

// Starts from m_antes, so what has no box here, such as id and obraref, keeps its stored value. A
// Text1 that cannot be read as a date leaves the date as it was.
Reclamacoes::Reclamacao frmControleR3::Recolhe() const
{
    Reclamacoes::Reclamacao r = m_antes;
    if (const auto d = FuncoesPublicas::LeDataDia(Text1->text().trimmed()))
        r.data = *d;
    r.reclamante = Text2->text();
    r.descricao = Text3->toPlainText();
    r.observacoes = Text4->toPlainText();
    r.responsavel = Text5->text();
    // The resolution date is written in the one form every reader takes.
    const auto conclusao = Reclamacoes::LeDataConclusao(Text6->text());
    r.dataconclusao = conclusao ? Reclamacoes::EscreveDataConclusao(*conclusao) : QString();
    if (const auto d = FuncoesPublicas::LeDataDia(Text7->text().trimmed()))
        r.datacomunicacao = *d;
    r.naoconformidade = Check3->isChecked() ? 1 : 0;
    if (Check1->isChecked()) {
        r.acaocorretiva = QStringLiteral("1");
        r.refacaocorretiva = Text8->text();
    } else {
        r.acaocorretiva = QStringLiteral("0");
    }
    r.acaomelhoria = Check2->isChecked();
    if (Check2->isChecked())
        r.refacaomelhoria = Text10->text();
    r.suspensa = Check4->isChecked();
    // An empty analysis is given as one space, which PreencheCampos later shows as it is.
    r.analise = Text9->toPlainText().isEmpty() ? QStringLiteral(" ") : Text9->toPlainText();
    return r;
}

// Pairs each stored field with its box; a field newly written by Recolhe needs its pair here to be
// named in the save messages.
std::vector<MensagemGravacao::Campo> frmControleR3::CamposGravados() const
{
    return MensagemGravacao::CamposDasCaixas({{QStringLiteral("data"), Text1}, {QStringLiteral("reclamante"), Text2},
                                              {QStringLiteral("descricao"), Text3}, {QStringLiteral("Observacoes"), Text4},
                                              {QStringLiteral("responsavel"), Text5}, {QStringLiteral("dataconclusao"), Text6},
                                              {QStringLiteral("Datacomunicacao"), Text7}, {QStringLiteral("naoconformidade"), Check3},
                                              {QStringLiteral("acaocorretiva"), Check1}, {QStringLiteral("refacaocorretiva"), Text8},
                                              {QStringLiteral("acaomelhoria"), Check2}, {QStringLiteral("refacaomelhoria"), Text10},
                                              {QStringLiteral("suspensa"), Check4}, {QStringLiteral("analise"), Text9}});
}

// Returns true only when the save went through, and m_antes then becomes the saved record. When
// the complaint changed meanwhile, the boxes are refilled over what was typed; after an exception
// they are left alone.
bool frmControleR3::GravaRegisto()
{
    const Reclamacoes::Reclamacao depois = Recolhe();
    try {
        db::Database ficheiro = Reclamacoes::Abre(PastaControlo);
        const db::SaveResult r = Reclamacoes::Actualiza(ficheiro, m_antes, depois);
        if (!MensagemGravacao::Avisa(r, CamposGravados())) {
            // Gone: the editor closes, as every editor does after saying so.
            if (r.outcome == db::SaveResult::Outcome::Gone) {
                close();
                return false;
            }
            // Changed meanwhile: the complaint is shown as it is stored now.
            if (const std::optional<Reclamacoes::Reclamacao> agora = Reclamacoes::Le(ficheiro, Id)) {
                m_lida = agora;
                m_antes = *agora;
                PreencheCampos();
            }
            return false;
        }
    } catch (const std::exception &e) {
        AvisaFalhaReclamacoes(e);
        return false;
    }
    m_antes = depois;
    return true;
}

// Without a loaded complaint nothing is written and the window stays as it is.
void frmControleR3::Ok_Click()
{
    if (m_lida && GravaRegisto())
        close();
}

void frmControleR3::Cancelar_Click() { close(); }

// Both options have the window as parent, so Qt lets only one of them be on. Option1 starts
// ticked, and accepting at once therefore answers 1.
frmControleR4::frmControleR4(QWidget *parent) : ChildWindow(QStringLiteral("frmControleR4"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8661));
    Option1 = new QRadioButton(Linguagens2::Traduz(8662), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(8663), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1->setChecked(true);
    CommandB1 = BotaoTarefas(this, "CommandB1", Linguagens2::Traduz(220));
    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(221));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this] { CommandB1_Click(); });
    DefineBotoesDialogo(Ok, CommandB1);
    auto *botoes = BarraBotoes::Linha({CommandB1, Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleR4::Ok_Click()
{
    // The answer is set before closing, as Check4_Click reads it once the modal run has returned.
    OpcaoAnularSuspensao = Option2->isChecked() ? 2 : 1;
    close();
}

void frmControleR4::CommandB1_Click()
{
    OpcaoAnularSuspensao = 0;
    close();
}
