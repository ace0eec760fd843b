#pragma once

// The weekly plans' chart windows: the PPC history with its running mean, a site's plan deviations
// week by week, and a site's delay charts (total deviation, late consultations and purchases, PPC).
// The opener sets the properties and shows the window; it works out its figures once, when first
// shown, and only draws them.

#include "common/ChildWindow.h"

#include <QString>

class CommandB;
class QLabel;

namespace ui {
class Chart;
}

// A chart window: it works out and draws its figures once, when first shown.
class JanelaGraficoSemanal : public ChildWindow
{
    Q_OBJECT

public:
    using ChildWindow::ChildWindow;
    virtual void Form_Load() = 0;

protected:
    void showEvent(QShowEvent *evento) override;
    // The frame's last steps: Sair (also Enter and Esc) leaves, and the window's size in twips.
    void fechaMontagem(CommandB *sair, int largura, int altura);

private:
    bool m_carregada = false;
};

// The PPC history of the weekly plans: the budget's (DoOrcamento) or one site's in the cost-control
// database.
class frmPlanoSemanalPPC final : public JanelaGraficoSemanal
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)
    Q_PROPERTY(bool DoOrcamento MEMBER DoOrcamento)

public:
    frmPlanoSemanalPPC();

    QString obra;
    bool DoOrcamento = false;

    QLabel *Label1 = nullptr; // the site
    ui::Chart *MSChart1 = nullptr;
    QLabel *Label2 = nullptr; // the mean
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    CommandB *Ok = nullptr;

    void Form_Load() override;
};

// A site's two plan deviations, week by week.
class frmControleGraficoDesvios final : public JanelaGraficoSemanal
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)

public:
    frmControleGraficoDesvios();

    QString obra;

    ui::Chart *MSChart1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    CommandB *Ok = nullptr;

    void Form_Load() override;
};

// A site's delay charts.
class frmPlanoAtrasosGrafico final : public JanelaGraficoSemanal
{
    Q_OBJECT
    Q_PROPERTY(QString obra MEMBER obra)
    Q_PROPERTY(QString Tipo MEMBER Tipo)

public:
    frmPlanoAtrasosGrafico();

    QString obra;
    QString Tipo; // the openers' "atrasoconsultascompras"; the second chart always shows that field

    ui::Chart *MSChart1 = nullptr;
    ui::Chart *MSChart2 = nullptr;
    ui::Chart *MSChart3 = nullptr;
    QLabel *Label3 = nullptr;
    CommandB *Ok = nullptr;

    void Form_Load() override;
};
