#pragma once

#include "quality/actions/EditorAcao.h"

class QComboBox;
class QGroupBox;

// "Ações": one action of the action plan in its four frames. tipoacao "AM" is the improvement
// plan, which hides the correction and the analysis of causes (kept as they were); any other value
// the corrective and preventive plan, with the type chosen from a list. A new action is announced
// to the quality department's second address; "Enviar Email" repeats the notice from the boxes.
class frmAcoes2 final : public EditorAcao
{
    Q_OBJECT
    Q_PROPERTY(QString tipoacao MEMBER tipoacao)

public:
    explicit frmAcoes2(QWidget *parent = nullptr);

    QString tipoacao;

    QGroupBox *Frame1 = nullptr; // identification
    QGroupBox *Frame2 = nullptr; // correction
    QGroupBox *Frame3 = nullptr; // the action
    QGroupBox *Frame4 = nullptr; // verification
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text5 = nullptr, *Text7 = nullptr, *Text8 = nullptr,
              *Text9 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr,
              *Text17 = nullptr, *Text18 = nullptr;
    QPlainTextEdit *Text4 = nullptr, *Text6 = nullptr, *Text10 = nullptr, *Text11 = nullptr, *Text12 = nullptr,
                   *Text19 = nullptr;
    QLabel *Label10 = nullptr; // "Análise das Causas:"
    QLabel *Label13 = nullptr; // "Origem:"
    QComboBox *Combo1 = nullptr;
    CommandB *CommandB1 = nullptr; // "Enviar Email"

    void CommandB1_Click();

protected:
    void IniciaNovo(DadosAcoes::Acao &a) const override;
    void CompletaGravacao(DadosAcoes::Acao &a) const override;
    bool PodeGravar() override;
    void Mostrada() override;
    Aviso AvisoNovo() const override;

private:
    bool melhoria() const { return tipoacao == QLatin1String("AM"); }
    Aviso AvisoDoTipo(bool melhoria) const;
};
