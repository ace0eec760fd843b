#pragma once

#include "common/grid/JanelaGrelha.h"
#include "purchasing/maps/PropostasMapa.h"

#include <QString>

#include <vector>

class CommandB;
class QLabel;

// The proposals of one comparison map of the open budget (IdMapaComparativo), in their order:
// renamed in place with their prices following, added, copied with their prices, and their
// active and awarded flags set in the map editor's flags dialog (a double click). Every change is
// written at once. No command of the program opens this window; it is reached by its name.
// Without a map of the open budget the list is empty and nothing can be added; a locked budget
// is only read.
class frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(qlonglong IdMapaComparativo MEMBER IdMapaComparativo)
    Q_PROPERTY(QString TituloJanela MEMBER TituloJanela)

public:
    enum Coluna { ColID = 0, ColObra = 1, ColAtivo = 2, ColOrdem = 3, ColAdjudicada = 4, NumeroColunas = 5 };

    explicit frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ(QWidget *parent = nullptr);

    qlonglong IdMapaComparativo = 0;
    QString TituloJanela;

    CommandB *Inserir = nullptr;
    CommandB *Copiar = nullptr;
    CommandB *Ok = nullptr;
    QLabel *Label1 = nullptr;

    // The proposals listed, grid row r being Propostas()[r - 1].
    const std::vector<PropostasMapa::Proposta> &Propostas() const { return m_propostas; }

    Q_INVOKABLE void msfg_keydown(int KeyCode, int Shift);
    // Stores the edit box's text as the name of the proposal of a row (row and column 0: the
    // current cell).
    Q_INVOKABLE void registar(int linha, int coluna);
    Q_INVOKABLE void MSFG_DblClick() override;
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Ok_Click();
    Q_INVOKABLE void Actualizar();
    void Inserir_Click();
    void Copiar_Click();

    using JanelaGrelha::TXT_LostFocus;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;

protected:
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    void CarregaPropostas();
    void Seleciona(int linha);
    bool RecusaEscrita() const;
    void Falhou(const std::exception &erro) const;
    const PropostasMapa::Proposta *PropostaDaLinha(int linha) const;
    // A typed name fills every selected row of a span under five rows, else the edited row only.
    void DefineAlcanceEdicao();

    std::vector<PropostasMapa::Proposta> m_propostas;
    bool m_temMapa = false;
    bool m_carregada = false;
};
