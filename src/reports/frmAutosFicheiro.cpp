#include "reports/frmAutosFicheiro.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

frmAutosFicheiro::frmAutosFicheiro(QWidget *parent)
    : ChildWindow(QStringLiteral("frmAutosFicheiro"), parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    setWindowTitle(Linguagens2::Traduz(9517));
    Label1 = new QLabel(Linguagens2::Traduz(9518) + QStringLiteral("\r\n") + Linguagens2::Traduz(9519),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Option1 = new QRadioButton(Linguagens2::Traduz(9520), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(9521), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setChecked(true);
    Ok = new CommandB(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setCaption(Linguagens2::Traduz(221));
    CommandB1 = new CommandB(this);
    CommandB1->setObjectName(QStringLiteral("CommandB1"));
    CommandB1->setCaption(Linguagens2::Traduz(220));
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });

    auto *botoes = BarraBotoes::Linha({Ok, CommandB1});
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(Label1);
    principal->addWidget(Option1);
    principal->addWidget(Option2);
    principal->addLayout(botoes);
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
}

void frmAutosFicheiro::Ok_Click()
{
    CriarNovoFicheiroAutos = Option1->isChecked();
    CancelouFicheiroAutos = false;
    close();
}

void frmAutosFicheiro::CommandB1_Click()
{
    CancelouFicheiroAutos = true;
    close();
}
