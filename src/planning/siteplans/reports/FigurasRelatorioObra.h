#pragma once

// What a site's report prints, worked out without drawing it: the week table for its charts, the
// cost figures by the cost sheet and the monthly results, the firm's goals, and every figure of
// the site the report lists. No widget.

#include "planning/print/RelatorioObra.h"
#include "planning/siteplans/data/NumerosObra.h"
#include "planning/siteplans/reports/TabelaSemanasObra.h"

#include <functional>

namespace relatoriosobra {

// The week table of obra from its purchases. Throws the database layer's
// error when the cost-control database cannot be read.
TabelaSemanas FigurasGraficos(db::Database &base, const QString &obra, const planocompras::ComprasObra &compras, const QDate &hoje,
                              bool producao);

// The site's cost figures by the cost sheet and its months, for the report's layout to print; a
// part that could not be worked out stays unknown, with why.
struct CustosObra
{
    ImprimirRelatorioObra::FigurasObra figuras;
    std::vector<MesCustos> meses;
    QString semCustos; // why the costs chart is missing; empty when it is drawn
};
// tentaAcesso says whether the outside program's company file, not there at first, can be reached
// after all (the window asks whether to try again).
using TentaAcesso = std::function<bool(const QString &ficheiro)>;
CustosObra CalculaCustosObra(const QString &pastaControlo, const QString &obra, const QDate &hoje, const TentaAcesso &tentaAcesso);
// The cost sheet's figures alone of each of several works (at least one), in their order, read
// together: what the production report prints of its works' costs, which shows no month. A work
// whose sheet could not be worked out has its figures unknown.
std::vector<ImprimirRelatorioObra::FigurasObra> FigurasCustosObras(const QString &pastaControlo, const QStringList &obras,
                                                                   const TentaAcesso &tentaAcesso);
// The reads of base, the cost-control database of pastaControlo, that FigurasCustosObras makes of
// those works, for a run that says its reads ahead (Database::readAhead).
std::vector<db::AheadRead> LeiturasCustosObras(const db::Database &base, const QString &pastaControlo, const QStringList &obras);

// Everything the report prints of a site, from the cost figures and the figures worked out for it
// in this run.
ImprimirRelatorioObra::FigurasObra FigurasImpressas(const ImprimirRelatorioObra::FigurasObra &custos, const planocompras::NumerosObra &figuras,
                                                    const Indicadores &semanas);

// The six goals of the cost-control database the reports mark their figures against; a goal it
// does not hold reads 0.
ImprimirRelatorioObra::Metas LeMetas(db::Database &base);

} // namespace relatoriosobra
