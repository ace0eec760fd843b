#pragma once

// The site tasks on paper: the task plan "PLANO DE AÇÕES" (each site's open tasks and those done in
// the last six days, with the site's critical purchases beside them) and the purchase plan "PLANO
// DE COMPRAS" (the still-critical purchases of every planned active site with an open task). Both
// read the cost-control database, write nothing and draw on the caller's surface, one document a
// call: to the preview, or straight to the printer.

#include "platform/db/Database.h"
#include "platform/print/PrintSurface.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace ImprimirAcoesObras {

// A purchase of the site purchase plan's register of critical purchases.
struct CompraCritica
{
    QString compra;
    std::optional<QDate> data;    // its date in the plan, as stored ("dd/mmm/yyyy")
    bool critica = false;         // still critical
    std::optional<QDate> conclusao; // when it stopped being critical
    bool processo = false;
    bool consultas = false;
    QString observacoes;
};

// The site's register rows, still critical first, then by their date (those without a readable
// date last); none when the file has no register yet.
std::vector<CompraCritica> ComprasCriticas(const db::Database &base, const QString &obra);

// A date as both plans print it: the day and the month's short name ("10/jan").
QString DiaMes(const std::optional<QDate> &data);

// The task plan of one site (obra its code) or, with obra "todas", of every planned active site.
// False when nothing was worth printing: nothing drawn then.
bool ImprimirPlanoAcoes(const db::Database &base, print::PrintSurface &documento, QWidget *dono, const QString &obra,
                        bool mostraDataLimite, bool directo, const QDate &hoje);

// The purchase plan of every planned active site with an open task; titulo is the header's site
// line. False when no such site has a purchase in the register: nothing drawn then.
bool ImprimirPlanoCompras(const db::Database &base, print::PrintSurface &documento, QWidget *dono, const QString &titulo,
                          bool directo, const QDate &hoje);

} // namespace ImprimirAcoesObras
