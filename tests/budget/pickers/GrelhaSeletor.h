#pragma once

#include "platform/ui/FlexGrid.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What the docked pickers' tests read and do on a picker's grid, as the user sees and presses it.
namespace GrelhaSeletor {

// The row showing that name; -1 when none does.
template<class Seletor>
int LinhaDoNome(const Seletor &p, const QString &nome)
{
    for (int r = 1; r < p.MSFG->Rows(); ++r)
        if (p.MSFG->TextMatrix(r, Seletor::ColNome) == nome)
            return r;
    return -1;
}

// The names of the rows on show, in grid order.
template<class Seletor>
QStringList Visiveis(const Seletor &p)
{
    QStringList l;
    for (int r = 1; r < p.MSFG->Rows(); ++r)
        if (p.MSFG->RowHeight(r) != 0)
            l << p.MSFG->TextMatrix(r, Seletor::ColNome);
    return l;
}

// A left press on cell (r, c), which toggles the row's mark when c is the name column.
template<class Seletor>
void Prime(Seletor &p, int r, int c = Seletor::ColNome)
{
    p.MSFG->select(r, c, r, c);
    p.MSFG_MouseDown(1, 0, 1000, 500);
}

// A left press on the name of the row showing that name.
template<class Seletor>
void Prime(Seletor &p, const QString &nome)
{
    const int r = LinhaDoNome(p, nome);
    ASSERT_GT(r, 0) << nome.toStdString();
    Prime(p, r);
}

} // namespace GrelhaSeletor
