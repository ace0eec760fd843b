/*
 * Shows a modal list of names from the active plan and keeps the UID of the one picked. The base
 * class builds the window and handles both buttons, while each picker supplies Carrega to fill the
 * list and DefineEscolha to store the result. The opener sets t or R before showing the window,
 * because the list is loaded on the first show, and reads the choice after it closes.
 */
#include "planning/siteplans/SeletoresPlano.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Linguagens2.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

SeletorPlano::SeletorPlano(const QString &formName, const QString &titulo, const QString &pergunta)
    : ChildWindow(formName)
{
    setWindowTitle(titulo);
    Label1 = new QLabel(pergunta, this);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMaxVisibleItems(42);
    // The width follows the 40 characters set below, not the longest name, so a long name cannot
    // stretch the window.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo1->setMinimumContentsLength(40);
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);

    auto *grelha = new QGridLayout(this);
    grelha->addWidget(Label1, 0, 0);
    grelha->addWidget(Label2, 1, 0);
    grelha->addWidget(Combo1, 2, 0);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar});
    grelha->addLayout(botoes, 3, 0);
    grelha->setRowStretch(4, 1);
    connect(Ok, &CommandB::Click, this, &SeletorPlano::Ok_Click);
    connect(Cancelar, &CommandB::Click, this, &SeletorPlano::Cancelar_Click);
    DefineBotoesDialogo(Ok, Cancelar);
    // Height 0 is only a placeholder that expandedTo raises to the layout's minimum; 5000 twips is
    // about 333 pixels at 96 dpi.
    resize(QSize(ui::twips::toPixelsX(5000), 0).expandedTo(minimumSizeHint()));
}

void SeletorPlano::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window can receive several show events; loading again would append every name a second
    // time and wipe the choice.
    if (m_carregado)
        return;
    m_carregado = true;
    // The choice is cleared before loading, so closing the window without either button also
    // leaves 0.
    DefineEscolha(0);
    Carrega();
}

void SeletorPlano::Ok_Click()
{
    // With no row selected the index is -1 and the choice keeps the 0 set in showEvent.
    if (Combo1->currentIndex() >= 0)
        DefineEscolha(Combo1->currentData().toLongLong());
    close();
}

void SeletorPlano::Cancelar_Click()
{
    DefineEscolha(0);
    close();
}

frmPlanoSemanal3::frmPlanoSemanal3()
    : SeletorPlano(QStringLiteral("frmPlanoSemanal3"), Linguagens2::Traduz(9722),
                   Linguagens2::Traduz(9468))
{
}

void frmPlanoSemanal3::Carrega()
{
    office::ProjectPlan *plano = office::PlanSession::instance().active();
    if (!plano)
        return;
    Label2->setText(plano->taskByUid(t).name());
    // Only the mark is tested here, so a purchase that no task uses yet is offered too, unlike in
    // ClassificaCompras.
    for (const office::PlanResource &r : plano->resources())
        if (r.kindMark == QLatin1String("c"))
            Combo1->addItem(r.name, r.uid);
    // Qt selects the first item added to an empty list; undoing that keeps Ok from returning a
    // purchase nobody picked.
    Combo1->setCurrentIndex(-1);
}

frmPlanoSemanal4::frmPlanoSemanal4()
    : SeletorPlano(QStringLiteral("frmPlanoSemanal4"), Linguagens2::Traduz(9723),
                   Linguagens2::Traduz(9469))
{
}

void frmPlanoSemanal4::Carrega()
{
    office::ProjectPlan *plano = office::PlanSession::instance().active();
    if (!plano)
        return;
    Label2->setText(plano->resourceNameOf(R));
    for (const office::PlanTask &t : plano->tasks())
        Combo1->addItem(t.name(), t.uid());
    Combo1->setCurrentIndex(-1);
}
