#pragma once

#include "common/grid/JanelaGrelha.h"

#include <QDate>

#include <optional>
#include <vector>

class CommandB;

// The frame of the quality-system indicator windows: the grid MSFG edited in place through the
// box TXT, "Sair" (Ok) closing the window, the window's size remembered in twips under its own
// keys, the wheel, search, refresh, copy and the selection sum where the window has them. One
// typed value goes into every selected row in one commit of the window's own (GravaLinhas), then
// the grid reloads once and the current row stays on the same record.
class JanelaIndicadores : public JanelaGrelha
{
    Q_OBJECT

public:
    // Which of the shared operations a window has, by its name.
    struct Operacoes
    {
        bool procurar = false;
        bool copiar = false;
        bool soma = false;
        bool tamanhoAoDescarregar = false; // the size is kept on every close, not only through Ok
    };
    static Operacoes OperacoesDe(const QString &formName);

    struct Tamanho
    {
        const char *chaveAltura;
        const char *chaveLargura;
        int altura; // twips
        int largura;
    };

    JanelaIndicadores(const QString &formName, int colunas, const Tamanho &tamanho, QWidget *parent = nullptr);

    CommandB *Ok = nullptr;
    QLabel *soma = nullptr; // on the windows that sum a selection

    Q_INVOKABLE void Actualizar();
    void Ok_Click();
    // Coming to the front: the grid takes the focus on its first column after the fixed one.
    Q_INVOKABLE void form_activate();

    // "Soma= " and the sum of the numbers of a selection of several rows of one column, two
    // decimals; nothing for any other selection.
    static std::optional<QString> TextoSoma(const ui::FlexGrid &grelha);

    // Esc in the grid closes the window; other keys start an edit. The box losing the focus
    // commits (Esc in the box wrote nothing).
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void TXT_LostFocus() override;

protected:
    // Fills MSFG from the file.
    virtual void CarregaFlexGrid() = 0;
    // Stores texto into coluna of the given rows (collected before anything is written, in the
    // order of the selection) as one write; false after telling the user why nothing was stored.
    virtual bool GravaLinhas(const std::vector<int> &linhas, int coluna, const QString &texto) = 0;
    // What finds a row again after a reload: the Id of column 0 by default.
    virtual QString ChaveLinha(int linha) const;

    // Column widths as shares of the grid's width less 320 twips, and the header row's height.
    std::vector<double> Larguras;
    int AlturaCabecalho = 0;

    // Tells why a write failed: the file cannot be written (text 506) or another failure.
    static void AvisaFalhaEscrita(const std::exception &erro);

    void ProcuraTexto();
    void CopiaBloco();

    void MSFG_SelChange() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;

    // Loading a window of one month: styles it, reads the month of the label into mes and, when it
    // names one, makes the label the caption and fills the grid; false when it names none.
    bool CarregaMes(const QString &rotulo, std::optional<QDate> &mes);

    // The layout of the strip below the grid: these at its left, Ok at its right.
    void DispoeJanela(std::initializer_list<QWidget *> esquerda);
    // Fits the buttons to their captions in their current font (after the window's styling).
    void AjustaBotoes();

private:
    void GravaTamanho();

    Tamanho m_tamanho;
    Operacoes m_operacoes;
};
