#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The sites as the outside commercial program keeps them (its stock items): code, description and
// state. The list only reads them: a change made in the site's dialog is shown to the user as
// the change to make in that program, whose table this program never writes.
class frmFObras final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colId = 0, colObra = 1, colDescricao = 2, colEstado = 3 };

    explicit frmFObras(QWidget *parent = nullptr);

    QCheckBox *Check1 = nullptr;
    CommandB *NovaLinha = nullptr;

    void Form_Load();
    void Carrega(const QString &filtro) override;
    void MSFG_DblClick() override;

    // What the user is told to change in the outside program, or empty when nothing changed
    // (spaces at the ends of the description ignored).
    static QString Alteracao(const QString &codigo, const QString &descricaoAntes, bool concluidaAntes,
                             const QString &descricao, bool concluida);
};

// A site's description and state, edited for the user to carry into the outside program.
class frmFObras2 final : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmFObras2(QWidget *parent = nullptr);

    // Set before it is shown.
    QString estaobra;
    bool novaobra = false;
    QString descricao;
    bool concluida = false;

    QLineEdit *Text2 = nullptr; // code
    QLineEdit *Text1 = nullptr; // description
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLabel *Nota = nullptr;
    CommandB *Ok = nullptr;
    CommandB *CommandB1 = nullptr;

    void Form_Load();
    void Ok_Click();
    void CommandB1_Click();
    bool aceite() const { return m_aceite; }

private:
    bool m_aceite = false;
};
