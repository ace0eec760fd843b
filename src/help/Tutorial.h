#pragma once

#include "common/ChildWindow.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QLabel;

// The start-up assistant: one message of the tutorial at a time, with up to three clickable
// choices, floating above the budget windows while the user works in them.
class Tutorial final : public ChildWindow
{
    Q_OBJECT

public:
    struct MensagemTutorial
    {
        QString Titulo;
        QString Texto;
        QString Pergunta;
        QString Escolha1;
        QString Escolha2;
        QString Fechar;
    };

    explicit Tutorial(QWidget *parent = nullptr);

    QLabel *Titulo = nullptr;
    QLabel *Texto = nullptr;
    QLabel *Pergunta = nullptr;
    QLabel *Escolha1 = nullptr;
    QLabel *Escolha2 = nullptr;
    QLabel *Fechar = nullptr;
    QCheckBox *Check1 = nullptr;

    // The six lines take message n; the step stays as it is.
    Q_INVOKABLE void CarregaMensagem(int n);
    void MostraPasso();
    void PreparaMensagens();
    const MensagemTutorial &Mensagem(int n) const;

    void Escolha1_Click();
    void Escolha2_Click();
    void Fechar_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    QMap<int, MensagemTutorial> m_mensagens;
};
