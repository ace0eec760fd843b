#pragma once

#include "common/grid/JanelaGrelha.h"
#include "suppliers/data/SelecaoFornecedores.h"

#include <QString>

#include <vector>

class CommandB;

// The firm's specialties, and the picking of suppliers for a price consultation. The upper grid
// lists the specialties by group (group and name edited in place, the labour-supplier mark set
// by a click, a tick in "Sel."); the lower one every registered and referenced supplier offering
// a ticked specialty, one row per address. "Efetuar Consultas" prepares the request for the
// addresses ticked as a draft in the user's mail program, leaves the suppliers asked in
// PedidoCotacao::Resultado() (and on the clipboard, for the user) and closes. The menu shares one
// window; the consultation registers and the purchase editors open a new one, modally, with the
// properties of their request.
class frmControleListaFornecEspec final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(bool NaoEnviaEmail MEMBER NaoEnviaEmail)
    Q_PROPERTY(bool ConsultaDeObra MEMBER ConsultaDeObra)
    Q_PROPERTY(QString pastadofornecimento MEMBER pastadofornecimento)
    Q_PROPERTY(QString orcamento_nome MEMBER orcamento_nome)
    Q_PROPERTY(QString orcamento_localidade MEMBER orcamento_localidade)

public:
    enum ColunaEspecialidade { colId = 0, colMO = 1, colGrupo = 2, colEspecialidade = 3, colSel = 4, NumeroColunas = 5 };
    enum ColunaFornecedor { fCodigo = 0, fEmpresa = 1, fLocalidade = 2, fEmail = 3, fSel = 4, fTipo = 5, fObs = 6, NumeroColunasF = 7 };

    explicit frmControleListaFornecEspec(QWidget *parent = nullptr);

    bool NaoEnviaEmail = false;
    bool ConsultaDeObra = false;
    QString pastadofornecimento;
    QString orcamento_nome;
    QString orcamento_localidade;

    ui::FlexGrid *MSFG2 = nullptr; // suppliers
    CommandB *Inserir = nullptr;
    CommandB *NovoFornec = nullptr;
    CommandB *email = nullptr;
    CommandB *Ok = nullptr;

    // The suppliers listed, grid row r of MSFG2 being Fornecedores()[r - 1].
    const std::vector<SelecaoFornecedores::Linha> &Fornecedores() const { return m_fornecedores; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    Q_INVOKABLE void Ok_Click();
    void MouseWheel(int keys, int rotation, int x, int y) override;

    void CarregaEspecialidades();
    void CarregaFornecedores();
    void Inserir_Click();
    void NovoFornec_Click();
    void email_Click();
    // A press on a cell of either grid (the handlers of their mouse-down).
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG2_MouseDown(int linha, int coluna);
    void MSFG2_DblClick();

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;

protected:
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;
    void Form_Resize() override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    // Opens the detail or editor of a supplier, modally; the ID the editor ended on.
    qint64 AbreFornecedor(SelecaoFornecedores::Tipo tipo, qint64 codigo, const QString &nome);
    void pintaEspecialidade(int linha);
    void pintaFornecedor(int linha);
    // Writes a specialty's row as the grid shows it; false, with the user told, when it failed.
    bool gravaEspecialidade(int linha);
    std::vector<qint64> especialidadesEscolhidas() const;

    std::vector<SelecaoFornecedores::Especialidade> m_especialidades;
    std::vector<SelecaoFornecedores::Linha> m_fornecedores;
    QString m_copiaTexto;
    int m_copiaLinha = -1;
    int m_copiaColuna = -1;
    ui::FlexGrid *m_grelhaRoda = nullptr;
    bool m_carregada = false;
};
