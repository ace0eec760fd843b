#pragma once

#include "common/ChildWindow.h"
#include "reports/SelecaoAutos.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class CommandB;
class MolduraSeleccao;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

// What the two dialogs that choose a report editor's lines to print share: the grid of the
// editor's rows under a bold heading row, "Cancelar" and "Aceitar" below it, the hidden default
// button and measuring label, the column widths as shares of the grid's width, the editor and its
// report shown, and Cancela, set from the load until the choice is stored. Each dialog fills the
// grid and applies its own marking rules.
class JanelaSelecaoAutos : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(QObject *frm_Autos READ janelaAutos WRITE setJanelaAutos)
    Q_PROPERTY(bool Cancela MEMBER Cancela)

public:
    QPointer<QObject> frm_Autos;
    bool Cancela = true;

    QObject *janelaAutos() const { return frm_Autos; }
    void setJanelaAutos(QObject *janela) { frm_Autos = janela; }

    // Fills the grid from the editor (once); in direct-print mode stores the offered choice at once.
    Q_INVOKABLE void Form_Load();
    Q_INVOKABLE void Ok_Click();
    Q_INVOKABLE void Cancelar_Click();
    bool Escolhida(int r) const;
    // The wheel hook's scroll: three rows a turn.
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);

    ui::FlexGrid *MSFG = nullptr;
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label = nullptr;

protected:
    // titulos: the heading of each column; partes: each column's share of the grid's width.
    JanelaSelecaoAutos(const QString &formName, const QStringList &titulos, std::vector<double> partes,
                       QWidget *parent = nullptr);
    ~JanelaSelecaoAutos() override;

    // Fills the grid and m_linhas from the editor's grid and the stored marks.
    virtual void CarregaLinhas() = 0;
    // Stores the choice (LinhasImprimir, Cancela and the marks); false, the user told, when the
    // marks could not be written, the printout then going on with the choice all the same.
    virtual bool GravaSelecao() = 0;
    // LinhasImprimir from m_linhas, and Cancela cleared.
    void EntregaSelecao();
    // The report shown in the editor.
    int NumeroAuto() const;
    // Row r as tall as its description wraps at the description column's width.
    void AjustaAltura(int r);

    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

    std::vector<SelecaoAutos::Linha> m_linhas; // row r at r - 1

private:
    void AjustaColunas();

    std::vector<double> m_partes;
    bool m_carregada = false;
    std::unique_ptr<MolduraSeleccao> m_moldura;
};
