/*
 * The dialog takes a task's state through Form_Load, lets the user change it, and hands back an
 * answer through resultado once it has closed. The click handlers do two jobs: they answer the
 * user, and Form_Load calls them to set what is visible. They mark the state as changed each time,
 * so Form_Load clears that mark last. Two copies of the state are kept, the one given and the one
 * chosen, and only Ok_Click makes the chosen one count.
 */
#include "planning/sitetasks/windows/frmControleComprasAcoesEditar.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The parent given here also sets the grouping: radio buttons with the same parent exclude one
// another. Option1 and Option2 therefore form one choice, and Option3 to Option5 in Frame2
// another.
QRadioButton *estadoOpcao(QWidget *pai, const char *nome, int legenda)
{
    auto *o = new QRadioButton(Linguagens2::Traduz(legenda), pai);
    o->setObjectName(QLatin1String(nome));
    return o;
}

} // namespace

frmControleComprasAcoesEditar::frmControleComprasAcoesEditar(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControleComprasAcoesEditar"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8127));
    Frame1 = new QGroupBox(Linguagens2::Traduz(8103), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = estadoOpcao(Frame1, "Option1", 8128);
    Option2 = estadoOpcao(Frame1, "Option2", 8129);
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Frame2 = new QGroupBox(Linguagens2::Traduz(448), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Option3 = estadoOpcao(Frame2, "Option3", 8130);
    Option4 = estadoOpcao(Frame2, "Option4", 8131);
    Option5 = estadoOpcao(Frame2, "Option5", 8132);
    // One result is always checked, so Ok_Click reads type 1 when the user picks none.
    Option3->setChecked(true);
    Ok = new CommandB(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setCaption(Linguagens2::Traduz(221));
    Cancelar = new CommandB(this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setCaption(Linguagens2::Traduz(220));
    for (CommandB *b : {Ok, Cancelar})
        b->setMinimumSize(ui::twips::toPixelsX(1335), ui::twips::toPixelsY(375));

    auto *objetivo = new QVBoxLayout(Frame2);
    objetivo->addWidget(Option3);
    objetivo->addWidget(Option4);
    objetivo->addWidget(Option5);
    auto *concluida = new QHBoxLayout;
    concluida->addWidget(Option2);
    concluida->addWidget(Label1, 1);
    auto *accao = new QVBoxLayout(Frame1);
    accao->addWidget(Option1);
    accao->addLayout(concluida);
    accao->addWidget(Frame2);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar});
    auto *janela = new QVBoxLayout(this);
    janela->addWidget(Frame1, 1);
    janela->addLayout(botoes);

    // The clicked signal comes from the user only; setChecked does not emit it. That is why
    // Form_Load calls the handlers itself after checking an option.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    for (QRadioButton *o : {Option3, Option4, Option5})
        connect(o, &QRadioButton::clicked, this, [this] { m_alterada = true; });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    DefineBotoesDialogo(Ok, Cancelar);
    // The size is taken while Frame2 still counts in the layout; the Form_Load below then hides
    // it, and choosing Option2 finds the room already there.
    resize(minimumSizeHint().expandedTo(QSize(ui::twips::toPixelsX(4200), ui::twips::toPixelsY(3000))));
    Form_Load({});
}

void frmControleComprasAcoesEditar::Form_Load(const Estado &estado)
{
    m_entrada = estado;
    m_entrada.alterada = false;
    m_saida = m_entrada;
    m_aceite = false;
    if (estado.concluida) {
        Option2->setChecked(true);
        // This must come before the date is set below, because Option2_Click puts today in
        // m_dataMostrada and would overwrite the stored date.
        Option2_Click();
        (estado.tipo == 2 ? Option4 : estado.tipo == 3 ? Option5 : Option3)->setChecked(true);
        m_dataMostrada = estado.data.isValid() ? estado.data : Relogio::Hoje();
        Label1->setText(m_dataMostrada.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        Option1->setChecked(true);
        Option1_Click();
    }
    m_alterada = false;
}

void frmControleComprasAcoesEditar::Option1_Click()
{
    Frame2->setVisible(false);
    Label1->setVisible(false);
    m_alterada = true;
}

// A click dates the conclusion today, even when Option2 was already checked: a stored date is then
// replaced by the current one.
void frmControleComprasAcoesEditar::Option2_Click()
{
    Frame2->setVisible(true);
    Label1->setVisible(true);
    m_dataMostrada = Relogio::Hoje();
    Label1->setText(m_dataMostrada.toString(QStringLiteral("dd/MM/yyyy")));
    m_alterada = true;
}

void frmControleComprasAcoesEditar::Ok_Click()
{
    // Starting from the given state keeps its date when the task is left open or reopened, since
    // the date shown is copied only for a done task.
    m_saida = m_entrada;
    m_saida.concluida = Option2->isChecked();
    if (m_saida.concluida)
        m_saida.data = m_dataMostrada;
    // The hidden result keeps its choice, as the task's record keeps its type when reopened.
    m_saida.tipo = Option4->isChecked() ? 2 : Option5->isChecked() ? 3 : 1;
    m_saida.alterada = m_alterada;
    m_aceite = true;
    close();
}

void frmControleComprasAcoesEditar::Cancelar_Click()
{
    m_saida = m_entrada;
    m_aceite = false;
    close();
}

frmControleComprasAcoesEditar::Estado frmControleComprasAcoesEditar::resultado() const
{
    return m_aceite ? m_saida : m_entrada;
}
