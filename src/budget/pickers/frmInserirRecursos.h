#pragma once

#include "budget/pickers/JanelaSeletor.h"

#include <array>

class QRadioButton;

// The resource picker: the resources of one type (or of every type) of the budget or of the price
// database, with their groups, units, unit prices and dates. Beside the marks it hands back each
// marked resource's type, group, name, unit, stored unit price (escudos) and date. A search that
// finds nothing of the listed type looks in every type.
class frmInserirRecursos : public JanelaSeletor
{
    Q_OBJECT
    Q_PROPERTY(QVariantList TipoSeleccionado READ TipoSeleccionado)
    Q_PROPERTY(QVariantList PrecoSeleccionado READ PrecoSeleccionado)
    Q_PROPERTY(QVariantList DataSeleccionada READ DataSeleccionada)

public:
    enum { ColData = 5, ColTipo = 6 };

    explicit frmInserirRecursos(QWidget *parent = nullptr);

    std::array<QRadioButton *, 5> Option1{};

    QVariantList TipoSeleccionado() const;
    QVariantList PrecoSeleccionado() const;
    QVariantList DataSeleccionada() const;

    virtual void Option1_Click(int indice);
    void Inserir_Click() override;
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();

protected:
    // The docked picker beside the composition panel is this picker under another name.
    frmInserirRecursos(const QString &formName, QWidget *parent);
    // The decimals of a shown price: one more than the currency's here.
    virtual int DecimaisPreco() const;
    void MostraTipo();
    void AtualizaCabecalhoTipo();

    std::vector<Registo> LeRegistos(db::Database &base, TabelasOrcamento::Conjunto conjunto) override;
    void PreencheColunas(int r, const Registo &registo) override;
    QString TabelaRegistos() const override { return QStringLiteral("Recursos"); }
    std::vector<std::pair<QString, QString>> LigacoesEmUso() const override;
    std::vector<std::pair<QString, QString>> LigacoesApagar() const override { return LigacoesEmUso(); }
    int TextoEmUso() const override { return 1040; }
    QString &Memoria() const override;
    int TeclaTodosGrupos() const override { return 68; } // Ctrl+D
    int InstrucaoBaseDados() const override { return 4; }
    bool InstrucaoIgnoraTeclas() const override { return instrucao == 3 || instrucao == 4; }
    QString ChaveTamanho() const override { return QStringLiteral("InserirRec"); }
    bool AlargaPesquisa() override;
    void DepoisDaPesquisa() override;
    void TituloBase() override;
    bool GravaOutraColuna(int r, int coluna, const QString &texto) override;
    Utilizacao DadosUtilizacao() const override;
    int TextoTituloUtilizacao() const override { return 4073; }
    void AoMarcar(int r) override;
    bool FiltroMantemGeral() const override { return false; }
    std::vector<double> Larguras() const override { return {0, 0.20, 0.48, 0.07, 0.12, 0.12, 0}; }
    QString ContextoMenu() const override { return QStringLiteral("Recursos-Inserir"); }
    void ExecutaMenu(const QString &palavra) override;
    void Form_Resize() override;

private:
    int m_opcaoLembrada = -1; // the type listed before a search widened to every type
    QString m_textoCopiado;
    int m_linhaCopiada = 0;
    int m_colunaCopiada = -1;
};
