#pragma once

// The all-sites plans on paper: the weekly plans of every site, or their eight-week plans, as the
// all-sites window shows them: a header with the logo, "PLANEAMENTO", the director, the PPC and
// the week, a ruled table of the lines under their titles, and the observations box under it.
// Drawn from the lines handed in, never from a grid.

#include "platform/print/PrintSurface.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QWidget;

namespace ImprimirPlanoSemanalGlobal {

// One line of the table: a site's header or a task, with the texts of its columns and the colour
// code (0 none, 1 done, 2 partly, 3 not done) of each day or week cell.
struct LinhaImpressa
{
    bool cabecalho = false;
    QString tarefa;
    QString objetivo;
    std::array<QString, 8> celulas; // the five days, or the eight weeks
    std::array<int, 8> codigos{};
    QString equipa;
    QString requisitos;
    QString observacoes;
};

struct PlanoImpresso
{
    int modo = 0; // 0 the weekly plans; 2 the eight-week plans of the week; 3 the newest ones
    QDate semana;
    QString director;
    std::optional<double> ppcActual; // the weekly plans' week mean
    LinhaImpressa titulos;           // the grid's title row
    std::vector<LinhaImpressa> linhas;
};

// Draws the plans on documento and presents it: the preview, or the printer when directo (the
// eight-week plans only; the weekly plans always preview). The print scale is left as it was.
void Imprime(QWidget *janela, print::PrintSurface &documento, const PlanoImpresso &plano, bool directo);

} // namespace ImprimirPlanoSemanalGlobal
