#pragma once

#include "budget/pickers/JanelaSeletor.h"

// The activity picker: the activities of the budget or of the price database with their groups,
// units and unit prices composed through their sub-activities at any depth, as the pricing engine
// gives them. A double click opens the activity's own composition.
class frmInserirActividades : public JanelaSeletor
{
    Q_OBJECT

public:
    explicit frmInserirActividades(QWidget *parent = nullptr);

    void Inserir_Click() override;
    void MSFG_DblClick() override;
    // Copy and paste between rows of the list: on the price column the whole composition of one
    // activity replaces another's, refused when it would make an activity contain itself; on a
    // text column the cell's text is saved into the same column of another row as if typed. The
    // copy lives with the window, and its composition is read when it is pasted.
    void copiar_Click();
    void colar_click();

protected:
    // The docked picker beside the composition panel is this picker under another name.
    frmInserirActividades(const QString &formName, QWidget *parent);

    std::vector<Registo> LeRegistos(db::Database &base, TabelasOrcamento::Conjunto conjunto) override;
    void PreencheColunas(int r, const Registo &registo) override;
    QString TabelaRegistos() const override { return QStringLiteral("Actividades"); }
    std::vector<std::pair<QString, QString>> LigacoesEmUso() const override;
    std::vector<std::pair<QString, QString>> LigacoesApagar() const override;
    int TextoEmUso() const override { return 1038; }
    QString &Memoria() const override;
    int TeclaTodosGrupos() const override { return 69; } // Ctrl+E
    int InstrucaoBaseDados() const override { return 2; }
    bool InstrucaoIgnoraTeclas() const override { return instrucao == 2; }
    QString ChaveTamanho() const override { return QStringLiteral("InserirActv"); }
    Utilizacao DadosUtilizacao() const override;
    int TextoTituloUtilizacao() const override { return 4071; }
    bool FiltroMantemGeral() const override { return true; }
    std::vector<double> Larguras() const override { return {0, 0.23, 0.52, 0.07, 0.18}; }
    QString ContextoMenu() const override { return QStringLiteral("Atividades"); }
    bool MenuDisponivel(const QString &palavra) const override;
    void ExecutaMenu(const QString &palavra) override;

private:
    void ColaComposicao(int r);

    QString CopiaTexto;
    int CopiaLinha = 0;
    int CopiaColuna = 0;
    // The copied activity, with the database and table set it belongs to.
    qint64 m_copiaActividade = 0;
    QString m_copiaBase;
    TabelasOrcamento::Conjunto m_copiaConjunto = TabelasOrcamento::Conjunto::Base;
};
