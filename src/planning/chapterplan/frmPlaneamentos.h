#pragma once

// The register of the budget's plan versions: one row per version with its reference, its name
// and its mark (the active one ticked, the others a clock); the mark opens the version in a
// chapter-plan window of its own. "Criar Nova Versão" copies the newest version, "Eliminar"
// removes the newest. References and names are typed in place, each stored by the version's ID.
// A locked budget without the register shows an empty list with its commands off.

#include "common/grid/JanelaGrelha.h"
#include "planning/schedule/VersoesPlano.h"

#include <vector>

class CommandB;

class frmPlaneamentos final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna { ColId = 0, ColRef = 1, ColNome = 2, ColMarca = 7, ColAtivo = 8, NumColunas = 11 };

    explicit frmPlaneamentos(QWidget *parent = nullptr);

    CommandB *Inserir = nullptr;
    CommandB *Remover = nullptr;
    CommandB *Ok = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();

    void Form_Load();
    void Inserir_Click();
    void Remover_Click();
    // Opens the version of grid row `linha` in a chapter-plan window of its own.
    void AbrirPlaneamento(int linha);
    const std::vector<planning::VersaoPlano> &versoes() const { return m_versoes; }
    // A press on a version's mark opens it (x, y in twips from the grid's corner).
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    using JanelaGrelha::MSFG_KeyDown;
    using JanelaGrelha::TXT_LostFocus;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void Form_Resize() override;
    // Each activation reads the register again, keeping the current cell.
    bool event(QEvent *evento) override;

private:
    void CarregaFlexGrid();
    void ActivaComandos();
    // Whether a press or the pointer at x (twips) is on the mark of a version's row.
    bool SobreMarca(double x, double y) const;
    // The data row under y (twips); 0 when none.
    int LinhaEm(double y) const;
    bool PodeGravar();
    void FalhaEscrita(const std::exception &erro);
    void MostraUltima();

    std::vector<planning::VersaoPlano> m_versoes;
    bool m_comRegisto = false;
    bool m_carregado = false;
    QString m_textoCopiado;
    int m_linhaCopiada = 0, m_colunaCopiada = 0;
};
