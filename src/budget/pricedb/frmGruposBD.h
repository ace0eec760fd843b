#pragma once

#include "budget/pricedb/ListaBaseDados.h"

// The price database's groups in ID order: renamed in place, inserted and removed (never the last
// one, nor one a resource or an activity still uses).
class frmGruposBD final : public ListaBaseDados
{
    Q_OBJECT

public:
    enum Coluna { ColId = 0, ColNome, NumColunas };

    explicit frmGruposBD(QWidget *parent = nullptr);

    Q_INVOKABLE void Actualizar() override;
    void Inserir_Click() override;
    void Remover_Click() override;
    void CarregaGrupos();

protected:
    void GravaCampo(int linha, int coluna, const ValorEscrito &valor) override;
    void DefineLargurasColunas(int W) override;
    QString ContextoMenu() const override;
    QStringList ItensOcultos() const override;
    void Form_Load() override;
};
