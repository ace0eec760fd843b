#pragma once

#include "quality/actions/EditorAcao.h"

class QGroupBox;

// "NC / Ação de Melhoria": one non-conformity with its correction, its improvement action by
// training or information and its closing. A new one is announced to the quality department's
// first address. The production-control instance shows the description alone, in larger type;
// the hidden boxes keep their values. The fields without a box that every NC carries are written
// when it is made, never over an existing record's.
class frmAcoesMelhoria2 final : public EditorAcao
{
    Q_OBJECT

public:
    explicit frmAcoesMelhoria2(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr; // "DESCRIÇÃO DA NC"
    QGroupBox *Frame2 = nullptr; // "CORREÇÃO"
    QGroupBox *Frame3 = nullptr; // "AÇÃO DE MELHORIA POR FORMAÇÃO / INFORMAÇÃO"
    QGroupBox *Frame4 = nullptr; // "FECHO DA NC E VERIFICAÇÃO DA EFICÁCIA"
    QLineEdit *Text1 = nullptr, *Text3 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text17 = nullptr,
              *Text18 = nullptr;
    QPlainTextEdit *Text2 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr, *Text11 = nullptr,
                   *Text12 = nullptr, *Text19 = nullptr;

protected:
    void IniciaNovo(DadosAcoes::Acao &a) const override;
    void CompletaGravacao(DadosAcoes::Acao &a) const override;
    void Mostrada() override;
    Aviso AvisoNovo() const override;
};
