#pragma once

#include "budget/pickers/frmInserirActividades.h"

class QLabel;

// The activity picker docked under the composition panel in the article list's expanded views:
// the activities of the budget's or the price database's base tables with their composed costs,
// edited in place, created and removed here, opened in their composition editor, and marked to be
// dragged onto the panel, which links them to its article.
class frmInserirActividades2 final : public frmInserirActividades
{
    Q_OBJECT

public:
    explicit frmInserirActividades2(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;

    void MSFG_DblClick() override;

protected:
    bool FiltroMantemGeral() const override { return false; }
    QStringList MenuOcultas() const override;
};
