#pragma once

// The task panel under the chapter plan's chart: the task of the plan grid's current row with its
// name, start, finish and duration, its resources and its predecessors, edited in place until
// Accept writes them (and the plan reschedules) or Cancel reloads them. The rows of the two small
// grids are kept as data beside them, so Accept never reads an ID, a unit or a price back from a
// cell. It also places the plan grid's own spin bar and date button as the grid enters a cell.

#include "planning/schedule/RegistoPainelTarefa.h"

#include <QObject>
#include <QString>

#include <vector>

class CommandB;
class frmPlanoCapitulos;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;
class QWidget;

namespace ui {
class FlexGrid;
}

class PainelTarefa final : public QObject
{
    Q_OBJECT

public:
    explicit PainelTarefa(frmPlanoCapitulos &janela);

    // The panel's boxes, lists and buttons, children of PicB.
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QCalendarWidget *Calendar3 = nullptr, *Calendar4 = nullptr;
    QScrollBar *VScroll3 = nullptr, *VScroll4 = nullptr, *VScroll5 = nullptr;
    QToolButton *Picture3 = nullptr, *Picture4 = nullptr, *Picture5 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLineEdit *TXTRecursos = nullptr, *TXTPredecessores = nullptr;
    CommandB *AceitarPICB = nullptr, *CancelarPICB = nullptr, *Equipa = nullptr;
    // The plan grid's spin bar over a number cell and date button beside a date cell.
    QScrollBar *VScroll1 = nullptr;
    QWidget *Picture2 = nullptr;
    QScrollBar *VScroll2 = nullptr;
    QCalendarWidget *Calendar1 = nullptr;

    // Lays the panel out inside PicB (twips).
    void Posiciona();
    // The height, in pixels, that shows the name and the three date and duration boxes whole.
    int AlturaMinima() const;

    // The plan grid entered a cell: its editors and the panel follow the row.
    void MSFG_EnterCell();
    // Fills the panel from the plan grid's current row (Cancel does the same).
    void Carrega();
    // The rows as the panel holds them.
    const std::vector<planning::RecursoPainel> &recursos() const { return m_recursos; }
    const std::vector<planning::PredecessorPainel> &predecessores() const { return m_predecessores; }
    bool alterado() const;

    // Box handlers.
    void Text_GotFocus(QLineEdit *caixa);
    void Text_LostFocus(QLineEdit *caixa);
    void Calendar_DatePicked(QCalendarWidget *calendario, const QDate &data);
    void VScroll3_Change(int valor);
    void AceitarPICB_Click();
    void CancelarPICB_Click();
    // Team pick.
    void MostraEquipas();
    void Combo2_Click(int indice);
    // Sub-grid handlers.
    void MSFGrecursos_EnterCell();
    void MSFGpredecessores_EnterCell();
    void Picture_Click(QToolButton *botao);
    void Combo1_Click(int indice);
    void Combo3_Click(int indice);
    void Combo4_Click(int indice);
    void VScroll4_Change(int valor);
    void VScroll5_Change(int valor);
    void Grelha_KeyDown(ui::FlexGrid &grelha, int &KeyCode);
    void Grelha_KeyPress(ui::FlexGrid &grelha, int &KeyAscii);
    void Caixa_KeyDown(ui::FlexGrid &grelha, int &KeyCode);
    void Caixa_LostFocus(ui::FlexGrid &grelha);
    // Plan grid editors.
    void VScroll1_Change(int valor);
    void MSFG_LeaveCell();
    void VScroll2_Change();
    void Calendar1_DatePicked(const QDate &data);

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    int AlturaLinha() const;
    enum Caixa { CaixaInicio, CaixaFim, CaixaDuracao, CaixaGrelhas, NumCaixas };

    void EscondeEditores();
    void MostraRecurso(int linha);
    void MostraPredecessor(int linha);
    void AcrescentaLinhasVazias();
    void Marca(Caixa caixa, bool alterada);
    void ActualizaBotoes();
    QLineEdit *caixaDe(ui::FlexGrid &grelha) const;
    int linhaPlano() const;
    planning::IdNo tarefaDaLinha(int linha) const;
    QDate inicioDaLinha() const;
    void ColocaSpin(QScrollBar &spin, ui::FlexGrid &grelha, int coluna);
    void ColocaBotao(QToolButton &botao, ui::FlexGrid &grelha, int coluna);
    void ColocaLista(QComboBox &lista, ui::FlexGrid &grelha, int coluna);
    void DuracaoDoFim();

    frmPlanoCapitulos &m_janela;
    ui::FlexGrid *m_recursosGrelha = nullptr;
    ui::FlexGrid *m_predecessoresGrelha = nullptr;
    planning::ConteudoPainel m_carregado; // what Carrega read, which Accept compares with
    std::vector<planning::RecursoPainel> m_recursos;
    std::vector<planning::PredecessorPainel> m_predecessores;
    std::vector<planning::EquipaBase> m_equipas;
    bool m_alterada[NumCaixas] = {};
    QString TextoInicialCampo;
    QString TextoAntesEdicao;
    int ValorSpinAnterior = 0;
    int LinhaEditada = 0, ColunaEditada = 0;
    bool CelulaAlterada = false;
    bool m_aColocar = false; // a spin reset by code is no step
    planning::IdNo m_tarefa;
    bool m_temTarefa = false;
};
