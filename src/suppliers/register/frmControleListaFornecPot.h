#pragma once

#include "common/grid/JanelaGrelha.h"
#include "suppliers/data/FornecedoresPot.h"

#include <vector>

class CommandB;

// The register of referenced suppliers: every one by name, with its locality, first address,
// notes and specialty list. "Novo Fornecedor" and a double-click open the editor, modally; the
// list is read again after it, the supplier edited staying selected. The window only reads; its
// editor writes.
class frmControleListaFornecPot final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna { colCodigo = 0, colNome = 1, colLocalidade = 2, colEmail = 3, colNif = 4, colObs = 5, colEspecialidades = 6, NumeroColunas = 7 };

    explicit frmControleListaFornecPot(QWidget *parent = nullptr);

    CommandB *Ok = nullptr;
    CommandB *Inserir = nullptr;

    // The suppliers listed, grid row r being Linhas()[r - 1].
    const std::vector<FornecedoresPot::Linha> &Linhas() const { return m_linhas; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    void CarregaLista();
    void Inserir_Click();
    void Ok_Click();

    void MSFG_DblClick() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;
    void Form_Resize() override;
    void MSFG_KeyPress(int &KeyAscii) override;

private:
    // Opens the editor on a supplier (0: a new one); the ID it ended on, 0 when none was written.
    qint64 AbreEditor(qint64 id, const QString &titulo);
    // Selects the row of that supplier across the grid; the last row when it is not listed.
    void SeleccionaFornecedor(qint64 id, int topo);

    std::vector<FornecedoresPot::Linha> m_linhas;
    bool m_carregada = false;
    bool m_tamanhoGuardado = false;
};
