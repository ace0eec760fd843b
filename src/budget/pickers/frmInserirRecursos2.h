#pragma once

#include "budget/pickers/frmInserirRecursos.h"

class QLabel;

// The resource picker docked under the composition panel in the article list's expanded views:
// the resources of one type of the budget's or the price database's base tables, edited in place,
// created and removed here, and marked to be dragged onto the panel, which links them to its
// article.
class frmInserirRecursos2 final : public frmInserirRecursos
{
    Q_OBJECT

public:
    explicit frmInserirRecursos2(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;

    void Option1_Click(int indice) override;

protected:
    int DecimaisPreco() const override;
    std::vector<double> Larguras() const override { return {0, 0.23, 0.52, 0.07, 0.18, 0, 0}; }
    QStringList MenuOcultas() const override;
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;
};
