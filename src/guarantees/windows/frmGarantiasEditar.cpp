/*
 * Edits one guarantee in a dialog: reads it into the boxes, tidies dates and amounts as the focus
 * leaves them, and saves what was changed. Form_Load, run by the caller or else by the first
 * showEvent, reads the record and hands it to Preenche, which also keeps the record and the box
 * texts as the reference for saving. eventFilter routes keys and focus changes to the box
 * handlers. Ok_Click compares the boxes with that reference and stores the differences, then
 * closes, or fills the boxes again after a conflict. The database is opened once to read and again
 * to write, not held while the user types.
 */
#include "guarantees/windows/frmGarantiasEditar.h"

#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "guarantees/data/DadosGarantias.h"
#include "guarantees/windows/JanelaGarantias.h"
#include "platform/ui/DialogHost.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {
// Numbers of translated texts, looked up through Linguagens2::Traduz. 6794 and 6797 are also used
// by the entities windows, so a new wording for either shows in both places.
constexpr int kEditarNaoLida = 6794;
constexpr int kEditarEntidade = 6798;
constexpr int kEditarNaoGravou = 6797;

const QString kEditarFicha = QStringLiteral("frmControleObras");

// Amounts are compared as text when saving, so what is put in the boxes has to come from this one
// format; another number of decimals somewhere would make an untouched box look changed.
QString editarValor(double v)
{
    return FuncoesPublicas::FormataNumero(v, 2);
}

// A fixed day-first form, independent of the regional settings, because LeData has to read it
// back: 5 March 2024 becomes "05/03/2024", which its first format accepts. An invalid date gives
// an empty box.
QString editarData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

frmGarantiasEditar::frmGarantiasEditar(QWidget *parent)
    : ChildWindow(QStringLiteral("frmGarantiasEditar"), parent)
{
    setWindowTitle(Linguagens2::Traduz(7222));
    const auto caixa = [this](const char *nome) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    Text1 = caixa("Text1");
    LimiteTexto::Para(*Text1, 255);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A name typed here that is not in the list stays in the edit field only; Enter does not add
    // it to the choices.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Text3 = caixa("Text3");
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->hide();
    Text4 = caixa("Text4");
    Text4->setReadOnly(true);
    Text5 = caixa("Text5");
    Text6 = caixa("Text6");
    // These three boxes need work on focus or keys that QLineEdit has no signal for; eventFilter
    // recognises them by pointer, so a box added there must be added here too.
    for (QLineEdit *t : {Text3, Text5, Text6})
        t->installEventFilter(this);
    Check1 = new QCheckBox(Linguagens2::Traduz(7223), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // The clicked signal comes from the user's action only, not from setChecked, so Check1_Click
    // and Ok_Click can put the tick back without setting the handler off again.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Calendar1, &QCalendarWidget::clicked, this, [this](const QDate &d) { Calendar1_Click(d); });
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this);
    AbrirObra = CommandB::Novo(Linguagens2::Traduz(7224), "AbrirObra", this);
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this](int) { Cancelar_Click(); });
    connect(AbrirObra, &CommandB::Click, this, [this](int) { AbrirObra_Click(); });
    // The work's window may not be registered in this program; the button then stays visible but
    // disabled, with a tooltip saying why.
    const bool ficha = WindowRegistry::isRegistered(kEditarFicha);
    AbrirObra->setEnabled(ficha);
    AbrirObra->setToolTip(ficha ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));

    auto *campos = new QFormLayout;
    campos->addRow(Linguagens2::Traduz(7225), Text1);
    campos->addRow(Linguagens2::Traduz(7226), Combo1);
    campos->addRow(Linguagens2::Traduz(7227), Text3);
    campos->addRow(QString(), Calendar1);
    campos->addRow(Linguagens2::Traduz(7228), Text4);
    campos->addRow(Linguagens2::Traduz(7229), Text5);
    campos->addRow(Linguagens2::Traduz(7230), Text6);
    campos->addRow(QString(), Check1);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar}, {AbrirObra});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addStretch();
    layout->addLayout(botoes);
    DefineBotoesDialogo(Ok, Cancelar);
    // 460 by 300 is the least size; longer translated captions can ask for more, and the layout's
    // minimum then wins.
    resize(QSize(460, 300).expandedTo(minimumSizeHint()));
}

// The formats are tried in order and the first valid one wins. Day comes before month: "3/4/2024"
// is 3 April, and "2024-3-5" fails the first two formats and matches the third. A date that does
// not exist, such as 31/2/2024, gives nothing.
std::optional<QDate> frmGarantiasEditar::LeData(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"d/M/yyyy", "d-M-yyyy", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

void frmGarantiasEditar::Preenche(const DadosGarantias::Garantia &g)
{
    m_lida = g;
    obra = g.obra;
    Text1->setText(g.numero);
    // The index is set first because setting it overwrites the edit text. An entity missing from
    // the list gives index -1, and the next line still shows its stored name.
    Combo1->setCurrentIndex(Combo1->findText(g.entidade.trimmed().isEmpty() ? QString() : g.entidade, Qt::MatchExactly));
    Combo1->setEditText(g.entidade.trimmed().isEmpty() ? QString() : g.entidade);
    Text3->setText(g.data ? editarData(*g.data) : QString());
    Text4->setText(g.obra);
    Text5->setText(editarValor(g.inicial));
    Text6->setText(editarValor(g.atual));
    Check1->setChecked(g.ativa);
    // The texts are taken back from the widgets and not from the record, so that Ok_Click compares
    // like with like. The order here is the index order it uses.
    m_textosLidos = {Text1->text(), Combo1->currentText(), Text3->text(), Text5->text(), Text6->text()};
}

bool frmGarantiasEditar::Form_Load()
{
    // Set before anything can fail, so that a load that failed is not tried again by showEvent.
    m_carregado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    std::optional<db::Database> base = JanelaGarantias::AbreBase(true);
    if (!base)
        return false;
    DadosGarantias::Garantia g;
    try {
        // The names must be in the list before Preenche looks the entity up. Filling an empty
        // combo box also selects its first name, which Preenche then replaces, with an empty text
        // for a new guarantee.
        Combo1->addItems(DadosGarantias::NomesEntidades(*base));
        if (Id != 0) {
            const std::optional<DadosGarantias::Garantia> lida = DadosGarantias::LeGarantia(*base, Id);
            if (!lida) {
                MensagemGravacao::AvisaEliminado();
                return false;
            }
            g = *lida;
        } else {
            // A new guarantee starts as the site record would make it: today, both values 0, active.
            g.data = Relogio::Hoje();
            g.obra = obra;
            g.ativa = true;
        }
    } catch (const std::exception &e) {
        qWarning() << "frmGarantiasEditar: the guarantee could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEditarNaoLida), MsgBoxCentrada::Aviso);
        return false;
    }
    Preenche(g);
    return true;
}

void frmGarantiasEditar::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A caller that has already run Form_Load is not made to load twice, which would append the
    // names again and replace the texts in the boxes. When the load fails here, the window closes
    // itself.
    if (!m_carregado && !Form_Load())
        close();
}

bool frmGarantiasEditar::TeclaPonto(QLineEdit *caixa)
{
    // insert replaces any selected text and works at the cursor, as typing would.
    caixa->insert(QLocale().decimalPoint());
    return true;
}

bool frmGarantiasEditar::eventFilter(QObject *objecto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && (objecto == Text5 || objecto == Text6)) {
        // Returning true swallows the key, otherwise the box would add its own "." after the
        // decimal sign. The test is on the text, so the main keyboard and the keypad behave alike.
        if (static_cast<QKeyEvent *>(evento)->text() == QLatin1String("."))
            return TeclaPonto(static_cast<QLineEdit *>(objecto));
    } else if (evento->type() == QEvent::FocusIn && objecto == Text3) {
        Text3_GotFocus();
    } else if (evento->type() == QEvent::FocusOut) {
        // Focus moving to the calendar, or to one of its inner widgets, is still part of choosing
        // the date. Hiding the calendar at that moment would take it away before the click reached
        // it.
        if (objecto == Text3 && QApplication::focusWidget() != Calendar1 && !Calendar1->isAncestorOf(QApplication::focusWidget()))
            Text3_LostFocus();
        else if (objecto == Text5)
            Text5_LostFocus();
        else if (objecto == Text6)
            Text6_LostFocus();
    }
    // Focus events go on to the base class after the handlers, since the boxes need them for their
    // own cursor and selection.
    return ChildWindow::eventFilter(objecto, evento);
}

void frmGarantiasEditar::Text3_GotFocus()
{
    // The calendar opens on the date in the box, or on today when the box is empty or unreadable.
    Calendar1->setSelectedDate(LeData(Text3->text()).value_or(Relogio::Hoje()));
    Calendar1->show();
}

void frmGarantiasEditar::Calendar1_Click(const QDate &dia)
{
    Text3->setText(editarData(dia));
    Calendar1->hide();
}

void frmGarantiasEditar::Text3_LostFocus()
{
    // Unreadable text is removed, while a readable date keeps the form it was typed in. "5-3-2024"
    // therefore stays as it is and counts as a change from "05/03/2024", though both are the same
    // day.
    if (!LeData(Text3->text()))
        Text3->clear();
    Calendar1->hide();
}

void frmGarantiasEditar::Text5_LostFocus()
{
    const std::optional<double> v = FuncoesPublicas::LeNumero(Text5->text().trimmed());
    if (!v) {
        Text5->clear();
        return;
    }
    Text5->setText(editarValor(*v));
    const std::optional<double> atual = FuncoesPublicas::LeNumero(Text6->text().trimmed());
    // A current value that is missing or zero follows the initial one: leaving Text5 with 500
    // while Text6 holds 0 puts the same text in both. Any other current value is left alone.
    if (!atual || *atual == 0)
        Text6->setText(Text5->text());
}

void frmGarantiasEditar::Text6_LostFocus()
{
    const std::optional<double> v = FuncoesPublicas::LeNumero(Text6->text().trimmed());
    if (v)
        Text6->setText(editarValor(*v));
    else
        Text6->clear();
}

// Only unticking is checked. With 250 in Text6 the tick returns after the message; with 0, or with
// nothing readable there, the guarantee may be made inactive. The value tested is the one in the
// box, saved or not.
void frmGarantiasEditar::Check1_Click()
{
    if (Check1->isChecked())
        return;
    const std::optional<double> atual = FuncoesPublicas::LeNumero(Text6->text().trimmed());
    if (atual && *atual != 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17755), MsgBoxCentrada::Ok);
        Check1->setChecked(true);
    }
}

void frmGarantiasEditar::Ok_Click()
{
    const QString entidade = Combo1->currentText();
    if (entidade.trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEditarEntidade), MsgBoxCentrada::Aviso);
        Combo1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only the boxes the user changed are saved: a shown (rounded) amount is never stored back.
    const bool nova = Id == 0;
    // The index is the position in m_textosLidos: 0 number, 1 entity, 2 date, 3 initial, 4
    // current. A stored 10.456 shows only two decimals; while that text is untouched its field in
    // the Edicao stays unset. A new guarantee has no earlier texts, so each box counts as changed.
    const auto mudou = [&](int caixa, const QString &texto) { return nova || texto != m_textosLidos[std::size_t(caixa)]; };
    DadosGarantias::Edicao e;
    // An amount no money field holds is refused before anything is stored.
    bool recusado = false;
    // The number LeMontante returns is not used; the call is made for recusado alone. Both boxes
    // are tested, changed or not, and the first one refused gets the focus.
    for (QLineEdit *caixa : {Text5, Text6}) {
        FuncoesPublicas::LeMontante(caixa->text(), MensagemGravacao::RotuloDaCaixa(*caixa), recusado);
        if (recusado) {
            caixa->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (mudou(0, Text1->text()))
        e.numero = Text1->text();
    if (mudou(1, entidade))
        e.entidade = entidade;
    if (mudou(2, Text3->text()))
        e.data = LeData(Text3->text());
    if (mudou(3, Text5->text()))
        e.inicial = FuncoesPublicas::LeNumero(Text5->text().trimmed());
    if (mudou(4, Text6->text()))
        e.atual = FuncoesPublicas::LeNumero(Text6->text().trimmed());
    if (nova || Check1->isChecked() != m_lida.ativa)
        e.ativa = Check1->isChecked();
    std::optional<db::Database> base = JanelaGarantias::AbreBase(false);
    if (!base)
        return;
    DadosGarantias::Gravacao gravacao;
    try {
        // The work's code comes from obra, which Preenche keeps in step with the record. The year
        // is today's, not that of the guarantee's date.
        gravacao = DadosGarantias::GravaGarantia(*base, Id, obra, m_lida, e, Relogio::Hoje().year());
    } catch (const std::exception &erro) {
        qWarning() << "frmGarantiasEditar: the guarantee could not be stored:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(erro, Linguagens2::Traduz(kEditarNaoGravou)), MsgBoxCentrada::Aviso);
        // The window stays open with the texts as typed, so the user can press Ok again.
        return;
    }
    if (!gravacao.resultado.saved()) {
        // Each field named by the caption beside its box, in the user's language, and shown as
        // its box shows it.
        std::vector<MensagemGravacao::Campo> campos = MensagemGravacao::CamposDasCaixas(
            {{QStringLiteral("numero"), Text1}, {QStringLiteral("entidade"), Combo1}, {QStringLiteral("data"), Text3},
             {QStringLiteral("valorinicial"), Text5}, {QStringLiteral("valoratual"), Text6}});
        for (MensagemGravacao::Campo &c : campos) {
            if (c.campo == QLatin1String("data"))
                c.mostra = [](const db::Value &v) { return editarData(v.toDate().date()); };
            else if (c.campo.startsWith(QLatin1String("valor")))
                c.mostra = [](const db::Value &v) { return editarValor(v.toDouble()); };
        }
        MensagemGravacao::Avisa(gravacao.resultado, campos);
        // Gone: the editor closes, as every editor does after saying so.
        if (gravacao.resultado.outcome == db::SaveResult::Outcome::Gone) {
            close();
            return;
        }
        // The editor shows the guarantee as it is stored now; what the user typed is there to
        // type again.
        try {
            if (const std::optional<DadosGarantias::Garantia> agora = DadosGarantias::LeGarantia(*base, Id))
                Preenche(*agora);
        } catch (const std::exception &erro) {
            qWarning() << "frmGarantiasEditar: the guarantee could not be read:" << erro.what();
        }
        return;
    }
    // A new guarantee gets its Id here, so a caller holding the window can find the record.
    // gravado() answers true from this point on.
    Id = gravacao.id;
    m_gravado = true;
    // The rest of the guarantee has been stored even when making it inactive was refused, so the
    // window still closes after the message.
    if (gravacao.desativacaoRecusada) {
        Check1->setChecked(true);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17756), MsgBoxCentrada::Ok);
    }
    close();
}

void frmGarantiasEditar::Cancelar_Click()
{
    close();
}

void frmGarantiasEditar::AbrirObra_Click()
{
    if (!WindowRegistry::isRegistered(kEditarFicha))
        return;
    if (ChildWindow *ficha = WindowRegistry::create(kEditarFicha)) {
        // Code and title are set before the window is run, so that it opens already knowing its
        // work. Text4 is read-only and so still holds the code Preenche put there.
        ficha->setProperty("CODIGOOBRA", Text4->text());
        ficha->setWindowTitle(Text4->text());
        ui::dialogHost().runModal(*ficha);
        ficha->close();
    }
}
