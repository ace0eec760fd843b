#pragma once

#include "budget/ListaBaseDados.h"

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QRadioButton;
class SomaSeleccao;

// The budget's resources of one type (OpcaoFiltro), by group and name, with the quantity the
// whole budget uses through every composition, the unit price, the cost and the type's total.
// Edited in place (group, name, unit, price), inserted, removed and traced to the articles and
// activities that hold them. Every write goes to the current mode's table, by the row's ID.
class frmRecursos final : public ListaBaseDados
{
    Q_OBJECT
    Q_PROPERTY(double ptotal READ ptotal)
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao CONSTANT)

public:
    enum Coluna {
        ColId = 0,
        ColGrupo,
        ColNome,
        ColUnidade,
        ColQuantidade,
        ColPreco,
        ColCusto,
        ColData,
        ColPtotal,
        ColNLinha,
        ColMarca,
        NumColunas
    };

    explicit frmRecursos(QWidget *parent = nullptr);
    ~frmRecursos() override;

    std::array<QRadioButton *, 5> Option1{};
    QPushButton *UserControl11 = nullptr; // sort by cost
    QLabel *Label1 = nullptr;             // the type's total cost
    QLabel *Label2 = nullptr;

    // The shown type's total cost in the display currency, the rows' costs added in whole cents.
    double ptotal() const;
    QString TipoImpressao() const { return QStringLiteral("Recursos"); }

    Q_INVOKABLE void Option1_Click(int Index);
    Q_INVOKABLE void Actualizar() override;
    Q_INVOKABLE void Imprimir();
    Q_INVOKABLE void utilizacao() override;
    // Copies the current resource into the price database.
    Q_INVOKABLE void copiarparabasededados();
    void Inserir_Click() override;
    void Remover_Click() override;
    void UserControl11_Click();

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_SelChange() override;
    const SomaSeleccao &soma() const { return *m_soma; }

protected:
    bool PreparaValor(int coluna, const QString &texto, ValorEscrito &valor) override;
    void GravaCampo(int linha, int coluna, const ValorEscrito &valor) override;
    void MostraValor(int linha, int coluna, const ValorEscrito &valor) override;
    void DefineLargurasColunas(int W) override;
    QString ContextoMenu() const override;
    QStringList ItensOcultos() const override { return {}; }
    void ExecutaMenu(const QString &palavra) override;
    void Form_Load() override;
    void MostraFalha(const std::exception &erro) override;
    db::Database &BaseLista() const override;
    bool PodeEscrever() override;
    int TextoSemGrupos() const override;
    void CoresGrelha() override;

private:
    struct Recurso
    {
        qint64 id = 0;
        QString grupo, nome, unidade, data;
        double quantidade = 0; // used by the budget
        double preco = 0;      // escudos
        bool faixa = false;    // shaded: every second group of the load
        qint64 centimos = 0;   // the cost as shown, in whole units of its last decimal
    };

    void CarregaRecursos();
    void MostraTituloTipo();
    void PreencheLinha(int linha, const Recurso &r);
    void CalculaTotal();
    Recurso *recurso(int linha);
    QString tabelaRecursos() const;

    std::vector<Recurso> m_recursos;
    std::unique_ptr<SomaSeleccao> m_soma;
};
