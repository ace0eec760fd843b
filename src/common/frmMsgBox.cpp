/*
 * Builds a modal message window whose buttons answer with message-box codes. Mostra sets the
 * message and style, Form_Load turns the button set into captions and a parallel list of codes,
 * and a click ends the dialog with the code at the button's position. Captions and button types
 * come from two switches over the same set number, so a new set must be added to both, with its
 * captions in the order of the codes.
 */
#include "common/frmMsgBox.h"

#include "common/CommandB.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace tw = ui::twips;

namespace {

constexpr int msgBoxCorBanda = 0xB85400; // RGB(184, 84, 0)
constexpr int msgBoxEntreBotoes = 300;   // twips

// The captions of a button set, left to right.
QStringList msgBoxLegendas(int conjunto)
{
    switch (conjunto) {
    case 1: return {QStringLiteral("Aceitar"), QStringLiteral("Cancelar")};
    case 3: return {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")};
    case 4: return {QStringLiteral("Sim"), QStringLiteral("Não")};
    default: return {QStringLiteral("Sair")};
    }
}

// The sets the window offers; any other value shows the one "Sair", so the window can always
// be left.
ui::MsgButtons msgBoxTipo(int conjunto)
{
    switch (conjunto) {
    case 1: return ui::MsgButtons::OkCancel;
    case 3: return ui::MsgButtons::YesNoCancel;
    case 4: return ui::MsgButtons::YesNo;
    default: return ui::MsgButtons::OkOnly;
    }
}

} // namespace

frmMsgBox::frmMsgBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(QStringLiteral("Brevantix"));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedWidth(tw::toPixelsX(300));
    Picture1->setAutoFillBackground(true);
    QPalette banda = Picture1->palette();
    // The constant's top byte is zero, but this fromRgb overload ignores alpha, so the band is
    // still opaque.
    banda.setColor(QPalette::Window, QColor::fromRgb(QRgb(msgBoxCorBanda)));
    Picture1->setPalette(banda);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(tw::toPixelsX(4500));

    CommandB::Propriedades botao;
    botao.Caption = QStringLiteral("Sair");
    Command1 = new CommandB(botao, this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    for (QLabel *etiqueta : {Label2, Label3}) {
        etiqueta->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal, so the dialog watches the mouse events of both labels in
        // eventFilter.
        etiqueta->installEventFilter(this);
        etiqueta->hide();
    }

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(tw::toPixelsX(msgBoxEntreBotoes));
    botoes->addStretch();
    botoes->addWidget(Command1);
    botoes->addWidget(Label2);
    botoes->addWidget(Label3);
    auto *direita = new QVBoxLayout;
    direita->addWidget(Label1, 1);
    direita->addLayout(botoes);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addLayout(direita, 1);

    connect(Command1, &CommandB::Click, this, [this] { Confirmar(); });
}

int frmMsgBox::ConjuntoBotoes(int buttons)
{
    // The icon values are tried from the largest down and only one is taken off: 52 loses 48 and
    // leaves set 4, and 65 loses 64 and leaves set 1. Trying 16 first would turn 52 into 36, which
    // is no set at all.
    for (int icone : {64, 48, 32, 16}) {
        if (buttons >= icone)
            return buttons - icone;
    }
    return buttons;
}

void frmMsgBox::Form_Load()
{
    Label1->setText(texto);
    const int conjunto = ConjuntoBotoes(Buttons);
    const QStringList legendas = msgBoxLegendas(conjunto);
    // Emptied first, so that a second load does not append its codes after the old ones.
    m_respostas.clear();
    for (ui::MsgAnswer resposta : ui::msgButtonAnswers(msgBoxTipo(conjunto)))
        m_respostas << int(resposta);
    // QStringList::value gives an empty string past the end, so a set with one caption needs no
    // special case; the labels it leaves blank are hidden.
    Command1->setCaption(legendas.value(0));
    Label2->setText(legendas.value(1));
    Label2->setVisible(legendas.size() > 1);
    Label3->setText(legendas.value(2));
    Label3->setVisible(legendas.size() > 2);
}

void frmMsgBox::Confirmar()
{
    responde(0);
}

void frmMsgBox::Label2_Click()
{
    responde(1);
}

void frmMsgBox::Label3_Click()
{
    responde(2);
}

void frmMsgBox::responde(int botao)
{
    // A position without a button does nothing: with set 4 there are two codes, so Label3_Click
    // finds 2 out of range and the window stays open.
    if (botao < m_respostas.size())
        done(m_respostas.at(botao));
}

void frmMsgBox::reject()
{
    // Ends with a code from the button set, because QDialog's own reject would return 0, which is
    // not the code of a button shown here.
    done(int(ui::msgCancelAnswer(msgBoxTipo(ConjuntoBotoes(Buttons)))));
}

bool frmMsgBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *rato = static_cast<QMouseEvent *>(event);
        auto *etiqueta = qobject_cast<QLabel *>(watched);
        // Only a left release inside the label counts, so a user who presses and then drags off it
        // can still back out.
        if (rato->button() == Qt::LeftButton && etiqueta && etiqueta->rect().contains(rato->position().toPoint())) {
            if (etiqueta == Label2)
                Label2_Click();
            else if (etiqueta == Label3)
                Label3_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int frmMsgBox::Mostra(const QString &texto, int buttons)
{
    frmMsgBox janela(ui::dialogParent());
    janela.texto = texto;
    janela.Buttons = buttons;
    // Must come after both assignments: the constructor does not load, and Form_Load reads the two
    // fields.
    janela.Form_Load();
    return ui::dialogHost().runModal(janela);
}
