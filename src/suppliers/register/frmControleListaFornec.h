#pragma once

#include "common/grid/JanelaGrelha.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "suppliers/data/ListaFornecedores.h"

#include <vector>

class CommandB;

// The firm's register of suppliers and subcontractors as the quality system sees it: one row per
// supplier with the number of its evaluations of the last four years and their average, its
// locality, e-mail and specialties. Suppliers below the minimum indices show in red; excluded and
// closed ones are struck through. A double-click opens the supplier's detail, modally; the list
// is filled again after it only when the detail changed a mark. Each opening first brings the
// register's tables up to date; the window writes nothing else.
class frmControleListaFornec final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna {
        colCodigo = 0, colNome = 1, colNumero = 2, colMedia = 3, colVazia = 4, colLocalidade = 5, colEmail = 6,
        colEspecialidades = 7, NumeroColunas = 8
    };

    explicit frmControleListaFornec(QWidget *parent = nullptr);

    CommandB *Ok = nullptr;

    Q_INVOKABLE void Actualizar();
    // Finds a supplier by name.
    Q_INVOKABLE void Procurar();

    // The register's tables, fields and indexes, added where the files lack them.
    void VerificaTabelasECampos();
    void CarregaFlexGrid();
    // The evaluation cells of a row, coloured by the pass rule; empty when nothing was counted.
    void MostraAvaliacaoFornecedor(int linha, const AvaliacaoFornecedor &avaliacao);
    void Ok_Click();

    // The suppliers listed, grid row r being Linhas()[r - 1].
    const std::vector<ListaFornecedores::Linha> &Linhas() const { return m_linhas; }

    void MSFG_DblClick() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;
    void Form_Resize() override;

private:
    void Form_Load();
    void marcaLinha(int linha, int cor, int colunaFinal);

    std::vector<ListaFornecedores::Linha> m_linhas;
    bool m_carregada = false;
    bool m_aCarregar = false;
};
