#pragma once

#include "commercial/suppliers/JanelaListaComercial.h"
#include "platform/db/Value.h"

#include <QHash>

#include <utility>

// The VAT rates the supplier document editor offers: a rate in percent and a description per row,
// listed by rate. Rates are typed in place; "Nova Taxa" adds a rate of 0 at the end of the list.
// Each edit writes only the field of the cell edited, to the record of the row's ID, and only
// while it still holds what the list read.
class frmFIVA final : public JanelaListaComercial
{
    Q_OBJECT

public:
    enum Coluna { colId = 0, colTaxa = 1, colDescricao = 2 };

    explicit frmFIVA(QWidget *parent = nullptr);

    CommandB *NovaLinha = nullptr;

    // Opens on the ledger made ready; false when the window must not open.
    bool Form_Load();
    void Carrega(const QString &filtro) override;
    void NovaLinha_Click();

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

private:
    QHash<qint64, std::pair<db::Value, db::Value>> m_lidas; // each row's rate and description as read
};
