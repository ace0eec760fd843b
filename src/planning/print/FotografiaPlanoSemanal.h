#pragma once

// A weekly board as its printouts read it: the texts of its 53 columns row by row, made from the
// rows the board holds as stored (never read back from the grid's cells), with the week, the site
// and the number of look-ahead weeks. A printout takes what it needs from here and nothing from a
// window, so a run over many sites needs no window at all.

#include "planning/weeklyplan/RegistoPlanoSemanal.h"
#include "planning/weeklyplan/windows/QuadroSemanal.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace planosemanal {

struct FotografiaPlanoSemanal
{
    using Linha = std::array<QString, Coluna::Total>;

    // By grid row: row 0 unused, row 1 the header grid's titles (the week columns with their
    // dates), rows 2 on the data rows as the board shows them, "True"/"False" in columns 51 and 52.
    std::vector<Linha> linhas;
    QDate segunda;
    QString obra;      // the site code, or the works' name for the budget's board
    QString cabecalho; // the heading over the look-ahead plan
    int semanas = 5;
    // The last grid row a printout takes; the print commands set it by their own rule.
    int ultimaLinha = 4;

    // The text of a cell; empty outside the rows and columns held.
    QString texto(int linha, int coluna) const;
    int numeroLinhas() const { return int(linhas.size()); }
    // The last row, searched from the bottom up to row 5, whose text in coluna is not blank after
    // trimming; 4 when none is (rows 2 to 4 are always printed).
    int ultimaPreenchida(int coluna) const;
};

// The snapshot of a week's stored rows shown on a board of that profile with linhasGrelha rows
// (more when the week has more rows); ultimaLinha the later of the last filled task rows of both
// plans. What a run over many sites makes from each site's store.
FotografiaPlanoSemanal fotografaSemana(const PerfilQuadro &perfil, const LinhasSemana &semana, const QDate &segunda,
                                   const QString &obra, int semanas, int linhasGrelha = QuadroSemanal::LinhasIniciais);

// The snapshot of what a board shows now, from the rows it holds.
FotografiaPlanoSemanal fotografaQuadro(const QuadroSemanal &quadro, const QDate &segunda, const QString &obra, int semanas);

} // namespace planosemanal
