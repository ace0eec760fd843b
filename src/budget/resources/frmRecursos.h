#pragma once

#include "budget/pricedb/ListaBaseDados.h"
#include "budget/engine/MotorPrecos.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QRadioButton;
class SomaSeleccao;

// The budget's resources of one type (OpcaoFiltro), by group and name, with the quantity the
// whole budget uses through every composition, the unit price, the cost and the type's total.
// Edited in place (group, name, unit, price), inserted, removed and traced to the articles and
// activities that hold them. Every write goes to the current mode's table, by the row's ID.
// The same list over another table set (an extra-works proposal's) derives from it and says what
// differs through the protected hooks.
class frmRecursos : public ListaBaseDados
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

    // The tables the list reads and writes: the set of its own, else the current mode's.
    TabelasOrcamento::Conjunto ConjuntoLista() const;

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
    // A list over a set of its own.
    frmRecursos(const QString &formName, TabelasOrcamento::Conjunto conjunto, QWidget *parent);

    // The proposal whose lines alone count as uses; none for the whole budget.
    virtual std::optional<qint64> Proposta() const { return std::nullopt; }
    // The message for a typed negative price.
    virtual int TextoPrecoNegativo() const;
    // The decimals of the quantity column.
    virtual int DecimaisQuantidade() const { return 3; }
    // Whether the mode forbids removing resources (the user is told so).
    virtual bool RecusaRemocao();
    // Removes the resource of the row after its use check; false when nothing was removed.
    virtual bool RemoveRecurso(int linha);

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
    std::optional<TabelasOrcamento::Conjunto> m_conjunto;
};
