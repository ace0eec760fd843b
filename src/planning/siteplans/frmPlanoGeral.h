#pragma once

// The general plan of a site: the plan's tasks by month with their milestones, progress,
// purchases and preparations, and today marked over the months. One window, opened from the works
// tab strip on the site's plan file; looking at it changes nothing in the plan.

#include "common/ChildWindow.h"
#include "planning/print/ImprimirCompras2.h"
#include "planning/siteplans/data/PlanoGeral.h"

class CommandB;
class QCheckBox;
class QFrame;
class QLabel;
class QTabBar;
class QTextEdit;
class QToolButton;

namespace ui {
class FlexGrid;
}

class frmPlanoGeral final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString dirobra MEMBER dirobra)

public:
    // The grid as one site of a run of the site-plan printout: the first site begins the
    // document, the last prints it.
    Q_INVOKABLE void ImprimirCompras_1(bool primeiraobra, bool ultimaobra);
    ImprimirCompras2::ImpressaoJanela Impressao;

    static constexpr int PrimeiroMes = 21;

    frmPlanoGeral();

    // The site's plan file, full path.
    QString link;
    QString dirobra;

    ui::FlexGrid *MSFG = nullptr;
    QTabBar *TabStrip1 = nullptr; // never shown: its first tab loads the plan
    QCheckBox *Check1 = nullptr;
    QTextEdit *RTB1 = nullptr;
    QFrame *Picture2 = nullptr; // today
    CommandB *OK = nullptr;
    CommandB *AbrirProject = nullptr;
    CommandB *UserControl13 = nullptr;
    CommandB *ComandoAtraso = nullptr;
    QToolButton *Image1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;

    const planogeral::PlanoGeral &Plano() const { return m_plano; }
    // The grid column of the current month (0: none) and today's offset in it, in twips.
    int ColunaMesAtual = 0;
    int DeslocamentoHoje = 0;

    Q_INVOKABLE void TabStrip1_Click();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Imprimir();
    Q_INVOKABLE void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos);
    // Reads the plan into the grid; false when it could not be read (the user told why).
    bool CarregaPlanoGeral();

    void AbrirProject_Click();
    void AssociarProject();
    void MSFG_DblClick();
    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    void MSFG_Scroll();

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void Mensagem(const QString &texto);
    void PreparaColunasPlano();
    void PosicionaHoje();
    planogeral::PlanoGeral m_plano;
};
