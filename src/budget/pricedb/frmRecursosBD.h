#pragma once

#include "budget/pricedb/ListaBaseDados.h"

#include <array>

class QRadioButton;

// The price database's resources of one type (OpcaoFiltro), by group and name, with unit and unit
// price and the date the price last changed. Edited in place, inserted, removed and traced to the
// activities that use them.
class frmRecursosBD final : public ListaBaseDados
{
    Q_OBJECT

public:
    enum Coluna { ColId = 0, ColGrupo, ColNome, ColUnidade, ColOculta4, ColPreco, ColData, NumColunas };

    explicit frmRecursosBD(QWidget *parent = nullptr);

    std::array<QRadioButton *, 5> Option1{};

    Q_INVOKABLE void Actualizar() override;
    Q_INVOKABLE void colar() override;
    void Inserir_Click() override;
    void Remover_Click() override;
    void utilizacao() override;
    void Option1_Click(int index);
    void CarregaRecursos();

protected:
    bool PreparaValor(int coluna, const QString &texto, ValorEscrito &valor) override;
    void GravaCampo(int linha, int coluna, const ValorEscrito &valor) override;
    void MostraValor(int linha, int coluna, const ValorEscrito &valor) override;
    void DefineLargurasColunas(int W) override;
    QString ContextoMenu() const override;
    void Form_Load() override;

private:
    void MostraTituloTipo();
};
