#pragma once

#include "commercial/data/DadosEmpresa.h"
#include "commercial/suppliers/JanelaListaComercial.h"

#include <QHash>

// The firm's letterhead: eight named items whose values are typed in place, printed on the payment
// note in their stored order. A value is written, by its row's ID, only when it differs from the
// one shown, and only while the stored one is still what was shown; Esc in the box or in the grid
// writes nothing.
class frmfDadosEmpresa final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colId = 0, colDado = 1, colValor = 2 };

    explicit frmfDadosEmpresa(QWidget *parent = nullptr);

    // Opens on the ledger made ready (the items made on first use); false when it must not open.
    bool Form_Load();
    void Carrega(const QString &filtro) override;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    QHash<qint64, DadosEmpresa::Item> m_itens; // the items as read, by ID
};
