/*
 * Shows the text given in st in a single box and writes it back only through Ok_Click, so closing
 * by any other path leaves st and Aceite untouched.
 */
#include "tenders/register/frmControleOrcam2Link.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

frmControleOrcam2Link::frmControleOrcam2Link(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControleOrcam2Link"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8574));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumWidth(420);
    Ok = CommandB::Novo(Linguagens2::Traduz(8254), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    DefineBotoesDialogo(Ok, Cancelar);
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleOrcam2Link::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // st is set after construction, so the box is filled on the first show; the flag keeps a later
    // show from overwriting what was typed.
    if (m_carregada)
        return;
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    Text1->setText(st);
}

void frmControleOrcam2Link::Ok_Click()
{
    // The text is taken as typed, with no trim or check; an empty box is accepted too, so Aceite
    // tells it from a cancelled edit.
    st = Text1->text();
    Aceite = true;
    close();
}

void frmControleOrcam2Link::Cancelar_Click()
{
    close();
}
