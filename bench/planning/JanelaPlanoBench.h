#pragma once

#include <vector>

// One repaint of the chapter plan's chart: the plan's size, where it was scrolled to, the mean
// time of a paint and the rows it painted.
struct PinturaGantt
{
    int capitulos = 0;
    const char *onde = "";
    double ms = 0;
    int linhas = 0;
};

// The chart painted at the top, the middle and the bottom of plans of 500 and 5,000 chapters.
std::vector<PinturaGantt> medePinturaGantt();
