/*
 * Shows, checks and stores the rating of one supplier on one work. The caller creates the dialog
 * and sets its properties; the first show then runs Form_Load, which words the labels, reads the
 * stored evaluation into m_avaliacao and has PreencheAvaliacao put it on screen and decide whether
 * it is locked. From then on a change in a criterion list runs CalculaAvaliacao, which keeps the
 * rating and the justification box in step. Ok_Click reads the widgets back, checks them one after
 * another and hands them to Grava together with m_avaliacao, so that member must hold what was
 * last read.
 */
#include "costcontrol/sheet/frmControleConcluirFornec.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "firm/BasesFirma.h"
#include "platform/db/DbError.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kConclusaoAvaliacaoFalhou = 6242;

// A criterion's place as its list shows it.
QString Combo1Texto(int lugar)
{
    // lugar is the place in a criterion's list, 0 to 2, in the same order as Form_Load adds the
    // texts; it indexes the array directly, so callers must keep to that range.
    static const int textos[] = {8168, 8169, 8170};
    return Linguagens2::Traduz(textos[lugar]);
}
constexpr int kConclusaoDataInvalida = 6243;

// Label texts by criterion, where entry k belongs to Combo1[k]. The two arrays differ in the first
// three criteria and share the last two.
const int conclusaoFornecimento[] = {8171, 8172, 8173,
                                     8174,
                                     8175};
const int conclusaoSubempreitada[] = {8176, 8177,
                                      8178, 8174,
                                      8175};

void conclusaoMensagem(int texto)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), MsgBoxCentrada::Ok);
}

// Tries the two formats in turn and returns the first valid date, or an invalid QDate when neither
// fits. "5/3/2024" is read by the second one as 5 March 2024; empty text gives an invalid date,
// which callers must test for.
QDate conclusaoData(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

// Builds the widgets with the supply wording, because EFornecedor and the other properties are set
// after construction. Anything that depends on them waits for Form_Load.
frmControleConcluirFornec::frmControleConcluirFornec(QWidget *parent) : ChildWindow(QStringLiteral("frmControleConcluirFornec"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8179));
    const auto rotulo = [this](const QString &texto, const QString &nome) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nome);
        return l;
    };
    Label1 = rotulo(Linguagens2::Traduz(8180), QStringLiteral("Label1"));
    auto *criterios = new QGridLayout;
    for (std::size_t k = 0; k < Combo1.size(); ++k) {
        LabelCriterio[k] = rotulo(Linguagens2::Traduz(conclusaoFornecimento[k]), QStringLiteral("LabelCriterio%1").arg(k));
        LabelCriterio[k]->setWordWrap(true);
        Combo1[k] = new QComboBox(this);
        Combo1[k]->setObjectName(QStringLiteral("Combo1_%1").arg(k));
        Combo1[k]->setMinimumContentsLength(14);
        Combo1[k]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        LabelCriterio[k]->setBuddy(Combo1[k]);
        criterios->addWidget(LabelCriterio[k], int(k), 0);
        criterios->addWidget(Combo1[k], int(k), 1);
        // A choice in one list can change both the rating and the need for a justification, so
        // each list triggers the full calculation.
        connect(Combo1[k], qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { CalculaAvaliacao(); });
    }
    criterios->setColumnStretch(0, 1);
    Label11 = rotulo(Linguagens2::Traduz(8181), QStringLiteral("Label11"));
    Check1 = new QCheckBox(Linguagens2::Traduz(8182), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(Linguagens2::Traduz(8183), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    auto *lj = rotulo(Linguagens2::Traduz(8184), QStringLiteral("LabelJustificacao"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setTabChangesFocus(true);
    // The justification starts closed; CalculaAvaliacao opens it once a rejection is among the
    // choices.
    Text1->setEnabled(false);
    lj->setBuddy(Text1);
    auto *ld = rotulo(Linguagens2::Traduz(8185), QStringLiteral("LabelData"));
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    // The filter lets eventFilter open and close the calendar as the focus enters and leaves the
    // date field.
    Text4->installEventFilter(this);
    ld->setBuddy(Text4);
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setVisible(false);
    connect(Calendar1, &QCalendarWidget::clicked, this, [this](QDate dia) {
        Text4->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        Calendar1->setVisible(false);
    });
    Label7 = rotulo(Linguagens2::Traduz(8186), QStringLiteral("Label7"));
    Label8 = rotulo(QString(), QStringLiteral("Label8"));
    Label8->setWordWrap(true);
    Ok = CommandB::Novo(Linguagens2::Traduz(8254), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);

    auto *atrasos = new QHBoxLayout;
    atrasos->addWidget(Check1);
    atrasos->addWidget(Check2);
    atrasos->addStretch();
    atrasos->addWidget(Label11);
    auto *data = new QHBoxLayout;
    data->addWidget(ld);
    data->addWidget(Text4);
    data->addStretch();
    data->addWidget(Label7);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Label8, 1);
    botoes->addWidget(Ok);
    botoes->addWidget(Cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(criterios);
    layout->addLayout(atrasos);
    layout->addWidget(lj);
    layout->addWidget(Text1, 1);
    layout->addLayout(data);
    layout->addWidget(Calendar1);
    layout->addLayout(botoes);
    DefineBotoesDialogo(Ok, Cancelar);

    // The name is captured by value in both handlers, as this local is gone by the time a button
    // is clicked.
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Cancelar_Click", [&] { Cancelar_Click(); }); });
    resize(620, 480);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleConcluirFornec::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window can be shown more than once. Loading again on a later show would overwrite choices
    // not yet saved, so Form_Load runs on the first show alone. The flag is raised before the
    // call, so a show event arriving during the load does not start a second one.
    if (m_carregada)
        return;
    m_carregada = true;
    GuardaEvento(objectName(), "Form_Load", [&] { Form_Load(); });
}

void frmControleConcluirFornec::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    QString rotulo = Linguagens2::Traduz(8180);
    // The properties have their final values by now, so a subcontract can replace the title, the
    // heading and the five criterion labels set by the constructor.
    if (!EFornecedor) {
        setWindowTitle(Linguagens2::Traduz(8187));
        rotulo = Linguagens2::Traduz(8188);
        for (std::size_t k = 0; k < LabelCriterio.size(); ++k)
            LabelCriterio[k]->setText(Linguagens2::Traduz(conclusaoSubempreitada[k]));
    }
    Label1->setText(rotulo + QLatin1Char(' ') + Fornecedor);
    for (QComboBox *c : Combo1) {
        // Filling an empty combo box selects its first item and emits currentIndexChanged. The
        // signals are blocked so that CalculaAvaliacao does not run on half-filled lists, and the
        // index then goes to -1 so that no criterion looks rated before someone chooses.
        const QSignalBlocker bloqueio(c);
        c->clear();
        c->addItems({Linguagens2::Traduz(8168), Linguagens2::Traduz(8169), Linguagens2::Traduz(8170)});
        c->setCurrentIndex(-1);
    }
    const QString caminho = AvaliacoesFornecedores::CaminhoFicheiro(PastaControlo);
    try {
        // A missing file is turned into a DbError here, so it takes the same path as a failed open
        // or read: a warning with the path and the cause.
        if (!BasesFirma::Existe(caminho))
            throw db::DbError(db::ErrorCode::CantOpen, caminho);
        db::Database aval = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        m_avaliacao = ConclusaoFornecimento::Le(aval, obra, CodigoFornecedor);
    } catch (const std::exception &e) {
        // Without the file nothing can be evaluated: the dialog shows locked.
        qWarning() << "frmControleConcluirFornec: the evaluation could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kConclusaoAvaliacaoFalhou).arg(caminho, Linguagens2::CausaTraduzida(e)),
                                       MsgBoxCentrada::Aviso);
        // PreencheAvaliacao, called next, reads this flag and sets m_bloqueado from it.
        alterarConclusao = false;
    }
    PreencheAvaliacao();
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleConcluirFornec::PreencheAvaliacao()
{
    // Editing needs both the right to change and a first order. With the right but NEncomenda 2
    // the dialog is locked, and so it is with NEncomenda 1 without the right.
    m_bloqueado = !(alterarConclusao && NEncomenda <= 1);
    // Today is the starting value; a stored date replaces it further down. Without a stored
    // evaluation it stays, and the lists stay unselected.
    Text4->setText(Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    if (m_avaliacao) {
        // A criterion stored without a choice becomes index -1, which shows the list blank.
        for (std::size_t k = 0; k < Combo1.size(); ++k)
            Combo1[k]->setCurrentIndex(m_avaliacao->escolhas[k].value_or(-1));
        Label7->setText(Linguagens2::Traduz(8186) + QLatin1Char(' ') + m_avaliacao->utilizador + QStringLiteral(" - ")
                        + m_avaliacao->data);
        if (!m_avaliacao->obs.isEmpty())
            Text1->setPlainText(m_avaliacao->obs);
        if (!m_avaliacao->data.isEmpty())
            Text4->setText(m_avaliacao->data);
        Check1->setChecked(m_avaliacao->atrasoCompra);
        Check2->setChecked(m_avaliacao->atrasoExecucao);
    }
    // The explicit call is needed because setCurrentIndex emits nothing when the index does not
    // change, and the justification box also depends on m_bloqueado, set above.
    CalculaAvaliacao();
    if (!m_bloqueado) {
        Label8->clear();
        return;
    }
    for (QComboBox *c : Combo1)
        c->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text4, Check1, Check2})
        w->setEnabled(false);
    // The notice is for later orders. A user who is locked out on a first order gets an empty
    // label.
    Label8->setText(NEncomenda >= 2 ? Linguagens2::Traduz(8189) : QString());
}

// Reads the lists into one optional value per criterion. Index -1 leaves the entry empty, so "not
// rated" stays distinct from index 0, which is the first choice in the list.
ConclusaoFornecimento::Escolhas frmControleConcluirFornec::Escolhas() const
{
    ConclusaoFornecimento::Escolhas e;
    for (std::size_t k = 0; k < Combo1.size(); ++k)
        if (Combo1[k]->currentIndex() >= 0)
            e[k] = Combo1[k]->currentIndex();
    return e;
}

// Recalculates from the lists, updates the justification box and the rating label, and returns
// whether a rejection is among the choices. Ok_Click relies on that return value, the combo
// signals on the side effects.
bool frmControleConcluirFornec::CalculaAvaliacao()
{
    const ConclusaoFornecimento::Escolhas e = Escolhas();
    const bool rejeicao = ConclusaoFornecimento::TemRejeicao(e);
    // A rejection must be justified: only then is the justification asked for.
    Text1->setEnabled(rejeicao && !m_bloqueado);
    Text1->setStyleSheet(rejeicao && !m_bloqueado ? QStringLiteral("QPlainTextEdit { background: rgb(255, 255, 192); }") : QString());
    const std::optional<double> media = ConclusaoFornecimento::Classificacao(e);
    // Without a rating from Classificacao the label shows "---".
    Label11->setText(Linguagens2::Traduz(8190) + (media ? FuncoesPublicas::FormataNumero(*media, 1) : QStringLiteral("---")));
    return rejeicao;
}

bool frmControleConcluirFornec::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == Text4 && evento->type() == QEvent::FocusIn) {
        // The calendar opens on the date already typed, or on today when the text cannot be read
        // as a date.
        const QDate d = conclusaoData(Text4->text());
        Calendar1->setSelectedDate(d.isValid() ? d : Relogio::Hoje());
        Calendar1->setVisible(true);
    } else if (objecto == Text4 && evento->type() == QEvent::FocusOut && !Calendar1->hasFocus()) {
        // Reached when the focus goes anywhere but the calendar; while the calendar has it, it
        // must stay visible so that a day can be clicked. Text that is no date is emptied, which
        // Ok_Click then refuses.
        if (!conclusaoData(Text4->text()).isValid())
            Text4->clear();
        Calendar1->setVisible(false);
    }
    // The event goes on to the base class, so the field still handles its own focus change.
    return ChildWindow::eventFilter(objecto, evento);
}

// Checks in a fixed order: a readable date, an accepted date, a complete rating, then a
// justification for a rejection. The first one that fails shows its message and leaves the dialog
// open with the entries as they are; nothing is written before the last has passed.
void frmControleConcluirFornec::Ok_Click()
{
    // A locked evaluation is only shown: accepting it writes nothing.
    if (m_bloqueado) {
        close();
        return;
    }
    const QDate data = conclusaoData(Text4->text());
    if (!data.isValid()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kConclusaoDataInvalida).arg(Text4->text()), MsgBoxCentrada::Aviso);
        return;
    }
    if (!ConclusaoFornecimento::DataAceite(data, Relogio::Agora())) {
        conclusaoMensagem(8191);
        return;
    }
    const ConclusaoFornecimento::Escolhas e = Escolhas();
    // Choices that give no rating cannot be saved; this is the same test that leaves "---" on the
    // rating label.
    if (!ConclusaoFornecimento::Classificacao(e)) {
        conclusaoMensagem(8192);
        return;
    }
    // Called for its return value. Spaces and line breaks alone do not count as a justification.
    if (CalculaAvaliacao() && Text1->toPlainText().trimmed().isEmpty()) {
        conclusaoMensagem(8193);
        return;
    }
    const QString caminho = AvaliacoesFornecedores::CaminhoFicheiro(PastaControlo);
    try {
        // Form_Load opened the file read-only; this connection has to write, so it is opened anew
        // without that mode.
        db::Database aval = db::Database::open(caminho);
        const db::SaveResult r = ConclusaoFornecimento::Grava(aval, m_avaliacao, obra, CodigoFornecedor, e, Text1->toPlainText(),
                                                              Check1->isChecked(), Check2->isChecked(), data,
                                                              FuncoesPublicas::UtilizadorActual());
        // Gives each stored column the caption, and where needed the conversion, with which the
        // message about the save can show it.
        std::vector<MensagemGravacao::Campo> campos;
        for (int k = 0; k < 5; ++k)
            campos.push_back({QStringLiteral("criterio%1").arg(k + 1), Linguagens2::Traduz(8194).arg(k + 1),
                              [](const db::Value &v) {
                                  // The stored codes run against the list order: code 3 is place
                                  // 0, code 2 is place 1 and code 1 is place 2, hence 3 - codigo.
                                  // Any other value falls outside the texts of Combo1Texto and is
                                  // shown as it is stored.
                                  const qint64 codigo = v.toLong();
                                  return codigo >= 1 && codigo <= 3 ? Combo1Texto(int(3 - codigo)) : v.toText();
                              }});
        campos.push_back({QStringLiteral("Obs"), Linguagens2::Traduz(420), {}});
        campos.push_back({QStringLiteral("data"), Linguagens2::Traduz(3020), {}});
        campos.push_back({QStringLiteral("atrasonacompra"), Check1->text(), {}});
        campos.push_back({QStringLiteral("atrasonaexecucao"), Check2->text(), {}});
        // A true result goes on to the close at the end. A false one either closes the dialog,
        // when the record is gone, or reloads it.
        if (!MensagemGravacao::Avisa(r, campos)) {
            // Deleted meanwhile there is nothing left to change: the dialog goes once told, as
            // every editor does, rather than offer a new evaluation in its place.
            if (r.outcome == db::SaveResult::Outcome::Gone) {
                close();
                return;
            }
            // Shown as stored now, the dialog stays open on it.
            m_avaliacao = ConclusaoFornecimento::Le(aval, obra, CodigoFornecedor);
            // Puts the stored values over the choices just made. The reloaded m_avaliacao is also
            // what the next Ok_Click hands to Grava.
            PreencheAvaliacao();
            return;
        }
    } catch (const std::exception &erro) {
        // The dialog stays open after a failure, so the user can try again without entering
        // everything anew.
        qWarning() << "frmControleConcluirFornec: the evaluation could not be saved:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kConclusaoAvaliacaoFalhou).arg(caminho, Linguagens2::CausaTraduzida(erro)),
                                       MsgBoxCentrada::Aviso);
        return;
    }
    close();
}

void frmControleConcluirFornec::Cancelar_Click()
{
    close();
}
