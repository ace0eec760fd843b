#pragma once

#include "planning/sitetasks/windows/JanelaTarefas.h"

#include <QHash>

#include <memory>

#include <optional>

class QCheckBox;
class QLabel;
class QScrollBar;
class QTextEdit;

namespace print {
class PrintSurface;
}

// The short task lists of the sites: the tasks of one site, of a set of sites or of every
// active site under planning control, with their delays and the site's critical purchases.
// Tasks are edited in place, each edit written at once with the initials of who made it; tasks
// are added, inserted, deleted, moved and closed here, and the open ones mailed to the people
// responsible. A window of its own above the main window: every opener makes a new one and
// sets obra (a site code, or "todas") and dirobra before it shows.
class frmControleComprasAcoes final : public JanelaTarefas
{
    Q_OBJECT

public:
    enum Coluna {
        ColId = 0, ColObra = 1, ColData = 2, ColAccao = 3, ColLimite = 4, ColResponsavel = 5, ColConcluida = 6,
        ColEmail = 7, ColConclusao = 8, ColDataConclusao = 9, ColArea = 10, ColQuem = 11, ColOrdem = 12, ColAtraso = 13,
        NumColunas = 16
    };

    explicit frmControleComprasAcoes(QWidget *parent = nullptr);
    ~frmControleComprasAcoes() override;

    QScrollBar *VScroll1 = nullptr;
    QLabel *Label1 = nullptr; // the total delay; a click shows its weekly history
    QLabel *Label3 = nullptr;
    QTextEdit *RTB2 = nullptr; // the site's critical purchases
    CommandB *UserControl11 = nullptr; // "Imprimir": the task plan of the sites shown
    CommandB *Imprimirtodas = nullptr; // every planned active site straight to the printer
    CommandB *ImprimeCC = nullptr;     // the plan of the critical purchases
    QCheckBox *ImprimeDataLimite = nullptr;
    QCheckBox *ImprimeUltimaSemana = nullptr;
    // The surface the printouts are drawn on, made when first needed (tests give their own).
    std::unique_ptr<print::PrintSurface> Doc;

    bool Form_Load() override;
    void CarregaFlexGrid() override;
    Q_INVOKABLE void Procurar();
    void MostraComprasCriticas();
    // The weekly history of the delay, in a message.
    void Label1_Click();

    void Combo2_Click(int indice);
    void Combo4_Click(int indice);
    void Combo5_Click(int indice);
    void Calendar1_Click(const QDate &dia);
    void VScroll1_Change(int valor);
    void Inserir_Click();
    // A new task at the end of the site shown; false when none was added.
    bool InserirTarefa();
    // A new task before the current row's, its site's later orders one further down.
    void InserirTarefaNaLinha();
    // The current row's state through the state dialog.
    void EditarEstadoTarefa();
    void UserControl11_Click();
    void Imprimirtodas_Click();
    void ImprimeCC_Click();

    using JanelaGrelha::TXT_LostFocus;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_DblClick() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_SelChange() override;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void montaJanela();
    void CarregaObras();
    const ListaTarefas::Tarefa *tarefaDaLinha(int linha) const;
    // The blank row's new task, made at its first edit: its ID, or nothing (the user told).
    std::optional<qint64> criaTarefaDaLinha(int linha);
    bool gravaCampo(int linha, ListaTarefas::Campo campo, const db::Value &valor, bool carimbo = true);
    // True when the save went through; otherwise says why and shows the tasks as stored.
    bool avisaGravacao(const db::SaveResult &r);
    void mostraLinha(int linha, const ListaTarefas::Tarefa &t);
    int alturaTexto(const QString &texto, int largura);
    void mostraListaObras(int linha);

    print::PrintSurface *documento();

    bool m_linhaEmBranco = false; // the last row is a blank task not yet stored
    QHash<QString, int> m_alturas; // row heights by text and width
};
