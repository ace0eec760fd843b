#pragma once

#include "budget/pricedb/FicheiroPassword.h"
#include "common/ChildWindow.h"

class QLabel;
class QPushButton;
class QRadioButton;

// The security window: the user type (normal user or administrator of the open price database)
// and the administrator's password. Shown modally, from the price-database tools menu and by the
// administrator check; only Ok changes the mode, and only to what the window then shows.
class frmSeguranca final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmSeguranca(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *DefinirPassword = nullptr;
    QPushButton *Ok = nullptr;

    void Form_Load();
    void Option2_Click();
    void DefinirPassword_Click();
    void Ok_Click();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Reads the password file, or asks for a first password where there is none.
    void LePassword();
    // Asks for a new password twice; the canonical number when both answers agree.
    std::optional<QString> PedeNovaPassword(const QString &prompt);
    bool GravaPassword(const QString &canonico);
    bool PasswordZero() const;
    void AvisaFicheiroIlegivel();

    bool m_aCarregar = false;
    bool m_carregada = false;
    QString m_caminhoPassword;
    FicheiroPassword::Conteudo m_password;
};
