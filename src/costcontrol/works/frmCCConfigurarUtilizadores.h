#pragma once

#include "common/grid/JanelaGrelha.h"
#include "costcontrol/data/UtilizadoresControlo.h"

#include <vector>

class CommandB;

// The users of cost control (table responsaveis): the account each logs on with, the name and the
// e-mail address edited in place, and five rights toggled between "X" and "V" with a press, kept
// in the firm's rights store under the account. Only a user with the firm's right opens it or
// writes through it; changing a right asks for the administrator's code, once per window. Shown
// modally from the cost-control settings.
class frmCCConfigurarUtilizadores final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna {
        ColId = 0,
        ColComputador = 1,
        ColNome = 2,
        ColEmail = 3,
        ColPrimeiroDireito = 4, // "Lanç. Clientes"; the five rights follow in ChavesDireitos' order
        ColUltimoDireito = 8,   // "Dir. de Obra"
        NumColunas = 19         // 9 to 18 are kept empty and hidden
    };

    explicit frmCCConfigurarUtilizadores(QWidget *parent = nullptr);

    CommandB *Ok = nullptr;
    CommandB *Inserir = nullptr;
    CommandB *Eliminar = nullptr;

    // Whether the user may open the window and write through it: the firm's right.
    static bool PodeConfigurar();

    void Form_Load();
    // (Re)loads the people and their rights; a file that cannot be read is named and leaves the
    // grid with its header alone.
    void CarregaFlexGrid();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void Inserir_Click();
    // Deletes, after asking, the person of the current row; on the header row or an empty list
    // it asks nothing.
    void Eliminar_Click();
    // Keeps the window's size for the next opening, then closes.
    void Ok_Click();
    // The press on a rights cell of a data row: "X" grants it and what it includes, "V" refuses it
    // alone, stored at once.
    void AlternaDireito(int linha, int coluna);

protected:
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    // The commit: the typed text into the edited field of every row from the edit row to the
    // selection row, in one transaction, then one reload.
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // The firm's right at the moment of a write; without it the user is told and nothing is done.
    bool PodeGravar();
    const UtilizadoresControlo::Utilizador *UtilizadorLinha(int linha) const;
    // Writes texto into that field of the people as read; a refusal or failure is told, titled by
    // the column's title, and writes nothing.
    void GravaCampo(const std::vector<UtilizadoresControlo::Utilizador> &lidos, UtilizadoresControlo::Campo campo,
                    const QString &texto, const QString &titulo);
    void MostraDireito(int linha, int coluna, bool concedido);
    void RecarregaNaLinha(int linha);
    void AjustaColunas();

    std::vector<UtilizadoresControlo::Utilizador> m_lista;
    std::vector<UtilizadoresControlo::Direitos> m_direitos;
    bool m_codigoAceite = false;
};
