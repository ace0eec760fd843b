#pragma once

#include "common/ChildWindow.h"
#include "common/gravacao/MensagemGravacao.h"
#include "quality/data/Reclamacoes.h"

class CommandB;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// "Registo de Reclamação": one complaint of a site (Id, of the site obraref) with its resolution,
// the flags of non-conformity and of the action it gives rise to, and its suspension. Unticking
// the suspension asks frmControleR4 whether to annul it or to conclude it with a new complaint
// dated today, which is stored at once with the old one concluded, in one transaction. "Aceitar"
// writes what changed; a failed save keeps the window open with what was typed.
class frmControleR3 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(QString obraref MEMBER obraref)

public:
    explicit frmControleR3(QWidget *parent = nullptr);

    qint64 Id = 0;
    QString obraref;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr,
              *Text10 = nullptr;
    QPlainTextEdit *Text3 = nullptr, *Text4 = nullptr, *Text9 = nullptr;
    QCheckBox *Check1 = nullptr; // corrective action
    QCheckBox *Check2 = nullptr; // improvement action
    QCheckBox *Check3 = nullptr; // non-conformity
    QCheckBox *Check4 = nullptr; // suspended
    CommandB *Ok = nullptr;
    CommandB *Cancelar = nullptr;

    void Ok_Click();
    void Cancelar_Click();
    // The complaint as the boxes would store it now.
    Reclamacoes::Reclamacao Recolhe() const;
    const Reclamacoes::Reclamacao &lida() const { return m_antes; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Form_Load();
    void PreencheCampos();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Retoma();
    bool GravaRegisto();
    // The fields a save names, by the captions beside their boxes.
    std::vector<MensagemGravacao::Campo> CamposGravados() const;

    bool m_iniciada = false;
    bool m_aPreencher = false;
    std::optional<Reclamacoes::Reclamacao> m_lida;
    Reclamacoes::Reclamacao m_antes;
};

// "Anular a Suspensão": annul the suspension (1, chosen when it opens) or conclude it with a new
// complaint (2); OpcaoAnularSuspensao is 0 when it is cancelled or closed.
class frmControleR4 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(int OpcaoAnularSuspensao MEMBER OpcaoAnularSuspensao)

public:
    explicit frmControleR4(QWidget *parent = nullptr);

    int OpcaoAnularSuspensao = 0;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    CommandB *Ok = nullptr;
    CommandB *CommandB1 = nullptr; // "Cancelar"

    void Ok_Click();
    void CommandB1_Click();
};
