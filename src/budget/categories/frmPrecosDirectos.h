#pragma once

#include "budget/engine/MotorPrecos.h"
#include "budget/categories/ListaOrcamento.h"

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class SomaSeleccao;

// The budget's direct-price categories in ID order with the total each adds to the budget
// (quantity x direct price of its articles, no margin): renamed in place, added, removed when no
// article uses them (never the last one, never while re-budgeting) and discounted, which reprices
// all the category's articles and records the discount in its name. A variant lists the same
// categories for other articles (Conjunto, Proposta).
class frmPrecosDirectos : public ListaOrcamento
{
    Q_OBJECT
    Q_PROPERTY(double ptotal READ ptotal)
    // The report key the categories print under.
    Q_PROPERTY(QString TipoImpressao READ TipoImpressao CONSTANT)

public:
    enum Coluna { ColTotal = 2, ColMarca = 3, NumColunas };

    explicit frmPrecosDirectos(QWidget *parent = nullptr);
    ~frmPrecosDirectos() override;

    QPushButton *Desconto = nullptr;
    QLabel *Label1 = nullptr; // the total
    QLabel *Label2 = nullptr;

    // The budget's direct-price total in the display currency: the categories' totals added in
    // whole cents.
    double ptotal() const;

    void Inserir_Click() override;
    void Remover_Click() override;
    void Desconto_Click();
    Q_INVOKABLE virtual void Imprimir();
    QString TipoImpressao() const { return QStringLiteral("PrecosDirectos"); }
    void CalculaCustoTotal();

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    // Ctrl+click on a total marks it for the selection sum, a drag down the totals marks their
    // rows, and a plain press clears the marks.
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_SelChange() override;
    const SomaSeleccao &soma() const { return *m_soma; }

protected:
    frmPrecosDirectos(const QString &formName, QWidget *parent);

    // The table set the categories and articles are read from, and the proposal whose lines the
    // totals and the discount cover (extra-works set only).
    virtual TabelasOrcamento::Conjunto Conjunto() const { return TabelasOrcamento::ConjuntoActual(); }
    virtual qint64 Proposta() const { return 0; }

    void Carrega() override;
    db::SaveResult GravaNome(int linha, qint64 id, const QString &lido, const QString &nome) override;
    void Form_Load() override;
    void DefineLargurasColunas(int W) override;
    void PosicionaExtras(int largura, int altura) override;
    QString ContextoMenu() const override;
    void ExecutaMenu(const QString &palavra) override;

private:
    QString tabelaCategorias() const;
    // The discount the user typed, when it is one to apply.
    std::optional<double> PedeDesconto(const QString &nome);

    std::unique_ptr<SomaSeleccao> m_soma;
    std::vector<qint64> m_centimos; // each row's total, in whole units of the last decimal
};
