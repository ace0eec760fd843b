#pragma once

#include "common/grid/JanelaGrelha.h"
#include "platform/db/Database.h"

class CommandB;
class QPushButton;

// The rights and personal settings of every user of the group at once (table ConfUtilizadores of
// the first firm's configuration database): one row per key, one column per user, each value
// edited in place; a user can be deleted with all of the user's rows. Shown modally.
class frmAutorizacoesUtilizadores final : public JanelaGrelha
{
    Q_OBJECT

public:
    explicit frmAutorizacoesUtilizadores(QWidget *parent = nullptr);
    ~frmAutorizacoesUtilizadores() override;

    QPushButton *Eliminar = nullptr;
    CommandB *Ok = nullptr;

    QString data; // the caption, when the opener gives one

    // The grid's first user column.
    static constexpr int PrimeiraColunaUtilizador = 2;

    void Form_Load();
    void form_activate();
    // (Re)loads the matrix; a missing configuration file leaves the grid as it was.
    void CarregaFlexGrid();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void Ok_Click(int reason = 0);
    // Deletes, after asking, the user of the grid's current column with every row of that user.
    void Eliminar_Click();

protected:
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void TXT_LostFocus() override;
    // The commit of one cell: the typed text into the row of that column's user and that row's key.
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool AbreBase();

    db::Database m_base;
    QString m_caminho;
    bool m_commitFalhou = false;
    bool m_tamanhoGravado = false;
};
