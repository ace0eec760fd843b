#pragma once

#include "common/ChildWindow.h"
#include "common/FuncoesPublicasJanelas.h"

#include <QString>

#include <memory>
#include <vector>

class CommandB;
class MolduraSeleccao;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

// What the two association pickers of a comparison map share: a list with a heading row and one
// chosen flag per row, its colours painted from the flags; a press on a chosen row starts a
// gesture that unchooses, any other press one that chooses, and the release applies it to every
// row from the pressed one to the last one reached; F3 searches the names; the wheel scrolls
// three rows; the window opens over the main window and leaves its size for the association view.
class JanelaAssociacao : public ChildWindow
{
    Q_OBJECT

public:
    ui::FlexGrid *MSFG = nullptr;
    CommandB *Ok = nullptr;       // "Aceitar"
    CommandB *Cancelar = nullptr;
    QPushButton *Command1 = nullptr; // default button: the focus back to the list
    QLabel *Label = nullptr;         // measures the wrapped names

    // The back colour of a chosen article row, and of every chosen row of the resources.
    static int CorSelecao();
    static int CorSelecaoEscura();

    bool Escolhida(int linha) const;
    int LinhasEscolhidas() const;

    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);
    void MSFG_MouseDown(int Button, int Shift, double x, double y);
    void MSFG_MouseUp(int Button, int Shift, double x, double y);
    void MSFG_KeyDown(int KeyCode, int Shift);
    virtual void Ok_Click() = 0;
    void Cancelar_Click();

protected:
    // colunaCor holds each row's own back colour; rows are painted over columns 1 to ultimaColuna.
    JanelaAssociacao(const QString &nome, int colunas, int colunaCor, int ultimaColuna, QWidget *parent);
    ~JanelaAssociacao() override;

    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

    // Column widths as fractions of the list's width less 320 twips; the names' column.
    virtual std::vector<double> Larguras() const = 0;
    virtual int ColunaNome() const { return 2; }
    // The colour a chosen row takes.
    virtual int CorEscolhida(int linha) const = 0;

    // The heading row and linhas empty rows, every flag cleared: the rows are made at once, as a
    // list of thousands grown a row at a time would copy itself over and over.
    void PreparaLinhas(int linhas);
    // Gives row r its own colour corPropria (its cells painted with it when pintaFundo).
    void IniciaLinha(int r, int corPropria, bool pintaFundo, int corTexto = -1);
    void Escolhe(int linha, bool escolhida);
    void PintaLinha(int linha);
    void AjustaAlturas();
    void Posiciona();

    std::vector<bool> m_escolhidas; // entry 0, the heading, unused

private:
    int m_colunaCor;
    int m_ultimaColuna;
    bool m_escolhe = true; // the gesture under way chooses (else unchooses)
    FuncoesPublicas::AlturasTexto m_alturas;
    std::unique_ptr<MolduraSeleccao> m_moldura;
};
