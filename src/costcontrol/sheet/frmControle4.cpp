/*
 * Asks whether one document is checked, and with what observation. The first showEvent copies the
 * opener's values into the controls, so they must be set before the window shows. Ok_Click
 * replaces ObservacaoConferencia with the text typed, fills in the state and Aceite, and closes;
 * on any other way out these fields keep what the opener gave them.
 */
#include "costcontrol/sheet/frmControle4.h"

#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "costcontrol/data/ConferenciaFaturas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

frmControle4::frmControle4(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControle4"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8062));
    Conferida = new QRadioButton(Linguagens2::Traduz(8063), this);
    Conferida->setObjectName(QStringLiteral("Option1_1"));
    PorConferir = new QRadioButton(Linguagens2::Traduz(8064), this);
    PorConferir->setObjectName(QStringLiteral("Option1_0"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    LimiteTexto::Para(*Text1, ConferenciaFaturas::LimiteObservacao);
    auto *rotulo = new QLabel(Linguagens2::Traduz(7235), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    rotulo->setBuddy(Text1);
    Ok = CommandB::Novo(Linguagens2::Traduz(5543), "Ok", this, true);

    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(Conferida);
    opcoes->addWidget(PorConferir);
    opcoes->addStretch();
    auto *obs = new QHBoxLayout;
    obs->addWidget(rotulo);
    obs->addWidget(Text1, 1);
    auto *botoes = BarraBotoes::Linha({Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(opcoes);
    layout->addLayout(obs);
    layout->addStretch();
    layout->addLayout(botoes);
    // Esc and the close box cancel: only OK answers.
    DefineBotoesDialogo(Ok, nullptr);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    resize(QSize(420, sizeHint().height()).expandedTo(minimumSizeHint()));
}

void frmControle4::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // Filled on the first show only: a later show event would overwrite what the user has typed or
    // chosen.
    if (m_carregada)
        return;
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    (FaturaJaConferida ? Conferida : PorConferir)->setChecked(true);
    // Cut to the same limit that the constructor sets for typing, so a longer stored observation
    // starts within it.
    Text1->setText(ObservacaoConferencia.left(ConferenciaFaturas::LimiteObservacao));
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControle4::Ok_Click()
{
    ObservacaoConferencia = Text1->text();
    // Choice and text together give the state: "Conferida" without an observation is 1, with one
    // it is 2, and "Por Conferir" is 0.
    EstadoConferencia = int(ConferenciaFaturas::EstadoDe(Conferida->isChecked(), ObservacaoConferencia));
    // Set before the signal, so a slot that reads the dialog's fields finds the whole answer
    // there.
    Aceite = true;
    Q_EMIT Respondida(EstadoConferencia, ObservacaoConferencia);
    close();
}
