#pragma once

#include "common/ChildWindow.h"

class CommandB;
class QLineEdit;
class QRadioButton;

// The check of one document: "Conferida" or "Por Conferir" with an observation. Its opener sets
// the state and observation shown and, after it closes, reads Aceite and the answer: Esc and the
// close box leave Aceite false, and nothing is stored.
class frmControle4 final : public ChildWindow
{
    Q_OBJECT
    Q_PROPERTY(bool FaturaJaConferida MEMBER FaturaJaConferida)
    Q_PROPERTY(QString ObservacaoConferencia MEMBER ObservacaoConferencia)
    Q_PROPERTY(int EstadoConferencia MEMBER EstadoConferencia)
    Q_PROPERTY(bool Aceite MEMBER Aceite)

public:
    explicit frmControle4(QWidget *parent = nullptr);

    bool FaturaJaConferida = false;
    QString ObservacaoConferencia;
    int EstadoConferencia = 0; // 0 "Por Conferir", 1 "Conferida", 2 "Conferida" with an observation
    bool Aceite = false;

    QRadioButton *Conferida = nullptr;   // Option1(1)
    QRadioButton *PorConferir = nullptr; // Option1(0)
    QLineEdit *Text1 = nullptr;
    CommandB *Ok = nullptr;

    void Ok_Click();

Q_SIGNALS:
    // The answer, as OK gives it, before the dialog closes.
    void Respondida(int estado, const QString &observacao);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    bool m_carregada = false;
};
