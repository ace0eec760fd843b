#pragma once

#include "common/grid/JanelaGrelha.h"
#include "platform/db/Database.h"

class CommandB;
class QCheckBox;

// The firm-wide parameters of one firm of the group (table configur of its configuration
// database), one grid row per column with its value and its description; the value is edited in
// place. Passwords show as dots and go to the user's keyring, never into the shared table.
// Shown modally; the opener sets the firm (Carvelo: 0 to 3) before showing it.
class frmAutorizacoesConfig final : public JanelaGrelha
{
    Q_OBJECT

public:
    explicit frmAutorizacoesConfig(QWidget *parent = nullptr);
    ~frmAutorizacoesConfig() override;

    QCheckBox *Check1 = nullptr;
    CommandB *Ok = nullptr;

    int Carvelo = 0;  // the firm whose parameters are edited
    QString data;     // the caption, when the opener gives one

    // What a password shows in the grid.
    static const QString MascaraSegredo;

    void Form_Load();
    void form_activate();
    // (Re)loads the grid from the chosen firm's table.
    void CarregaConfiguracoes();
    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    // Stores the check box and the window's size, then closes.
    void Ok_Click(int reason = 0);

protected:
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void TXT_LostFocus() override;
    // The commit of one row: the typed text into the column named by the row.
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void Form_Resize() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool AbreBase();
    bool LinhaSecreta(int linha) const;
    void PreparaCaixa(int linha);
    void DimensionaLinha(int linha, int coluna);
    bool GravaValor(const QString &coluna, const QString &texto);

    db::Database m_base;
    QString m_caminho;
    bool m_tentado = false;
    bool m_commitFalhou = false;
};
