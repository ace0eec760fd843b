#pragma once

#include "common/grid/JanelaGrelha.h"
#include "purchasing/maps/RegistoMapasComparativos.h"

#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

// The comparison-map register: the budget's maps by group, in budget mode ("BVX") or in
// purchase-control mode ("GO", with each purchase's state and money), fixed when the window
// loads. Rows are read into a model (Linhas); commands read it, never cell texts or marks.
class frmMapasComparativos final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(double TotalFaturas MEMBER TotalFaturas)
    Q_PROPERTY(double TotalAdjudicacoes MEMBER TotalAdjudicacoes)
    Q_PROPERTY(double TotalOrcamentado MEMBER TotalOrcamentado)

public:
    // The grid's columns.
    enum Coluna {
        colID = 0, colGrupo = 1, colNome = 2, colPropostas = 3, colConcluido = 4, colFornecedor = 5,
        colPasta = 6, colConsultas = 7, colMapa = 8, colEncomenda = 9, colAutos = 10, colArquivado = 11,
        colFaturas = 12, colAdjudicacao = 13, colOrcamentado = 14, colGrupoID = 15, colDataConsulta = 16,
        colDataAdjudicacao = 17, NumeroColunas = 18,
    };

    explicit frmMapasComparativos(QWidget *parent = nullptr);

    QPushButton *Ok = nullptr;
    QPushButton *Inserir = nullptr;
    QPushButton *Remover = nullptr;
    QPushButton *CopiarMC = nullptr;
    QCheckBox *Check1 = nullptr;
    QComboBox *Combo1 = nullptr;

    double TotalFaturas = 0;
    double TotalAdjudicacoes = 0;
    double TotalOrcamentado = 0;

    bool modoObras() const { return Tag() == QLatin1String(TagGestaoObras); }
    // Whether the register could open on this budget (the map tables are there).
    bool Aberto() const { return m_aberto; }
    // The rows shown, grid row r being Linhas[r - 1].
    const std::vector<RegistoMapasComparativos::LinhaRegisto> &Linhas() const { return m_linhas; }

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    // Finds a text among the groups' names.
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Imprimir() {}

    void CarregaRegisto();
    void Inserir_Click();
    void Remover_Click();
    void CopiarMC_Click();
    void Ok_Click();
    void Check1_Click() { Actualizar(); }
    void Combo1_Click();
    // The folder of the current map: the stored one, or a chosen one when none is stored or
    // redefinir is set.
    void AbrePasta(bool redefinir);
    void RedefinirPasta() { AbrePasta(true); }
    // The command of a column for the current row (6 to 14).
    void ComandoColuna(int coluna);

    // Whether a column's command can run: its window is registered.
    bool ColunaDisponivel(int coluna) const;
    // Before a map's order opens: false when its window is already open (it is brought forward)
    // or when the kind of the order is still not chosen after the chooser.
    bool PreparaEncomenda(qint64 mapa);

    using JanelaGrelha::MSFG_KeyDown;
    void MSFG_EnterCell() override;
    void MSFG_DblClick() override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    void TXT_LostFocus() override;

protected:
    QString ContextoMenu() const override;
    void ExecutaMenu(const QString &palavra) override;
    void Form_Resize() override;
    // Coming back to the register shows what other windows changed meanwhile.
    bool event(QEvent *evento) override;

private:
    const RegistoMapasComparativos::LinhaRegisto *linhaActual() const;
    void preencheLinha(int linha, const RegistoMapasComparativos::LinhaRegisto &l);
    void marca(int linha, int coluna, RegistoMapasComparativos::Estado estado);
    void calculaTotais();
    // Refuses a write on a locked budget, telling the user; true when refused.
    bool recusaBloqueado() const;
    void falhou(const std::exception &e);
    // Tells the user of a change not saved, naming the column, and shows the stored register; true
    // when it was saved.
    bool gravou(const db::SaveResult &resultado);
    // Moves the current row's map into the group, against what the register read of it.
    void mudaGrupo(qint64 grupo, const QString &nome);
    // The column whose centre lies within banda twips of x, over a map row; -1 when none.
    int colunaIcone(double x, double y, double banda) const;
    QString nomeGrupo(const std::optional<qint64> &grupo) const;

    std::vector<RegistoMapasComparativos::LinhaRegisto> m_linhas;
    std::vector<std::pair<qint64, QString>> m_grupos;
    bool m_aberto = true;
    bool m_aCarregar = false;
    int m_linhaRato = 0, m_colunaRato = 0, m_topoRato = 0;
    QString m_textoCopiado;
    int m_linhaCopiada = -1, m_colunaCopiada = -1;
};
