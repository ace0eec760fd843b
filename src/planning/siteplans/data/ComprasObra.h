#pragma once

// A site's purchases as its dashboard judges them: every resource marked exactly "c" and used on
// the plan, with its deadlines, lead times and done steps, which consultations and purchases are
// late and which purchases fall due within a week. What the dashboard, the site report and the
// e-mail reports read, computed without a window. No widget.

#include "platform/db/Database.h"
#include "platform/office/ProjectPlan.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace planocompras {

struct CompraPlano
{
    qint64 id = 0;
    qint64 uniqueid = 0;
    QString compra;
    // Unset deadlines are the zero date (30/12/1899): a purchase without them is late unless done.
    QDate dataadjudicacao;
    QDate dataconsulta;
    std::optional<QDate> dataconclusaoconsulta;
    std::optional<QDate> dataconclusaoadjudicacao;
    double prazoadjudicacaominutos = 0;
    double prazoconsultaminutos = 0;
    bool consultaefetuada = false;
    bool adjudicacaoefetuada = false;

    // The consultation's deadline is reached and it is not done (its cell marked).
    bool consultaAtrasada = false;
    // ... and counted as such: the award deadline is still ahead.
    bool consultaContada = false;
    bool compraAtrasada = false;
    bool proximaSemana = false;

    // The award deadline plus the lead time after award, in days of 8 hours; no date when the
    // award deadline is unset.
    QDate dataInicio() const;
};

struct ComprasObra
{
    // The plan could be read; without it no figure is available.
    bool disponivel = false;
    // By award deadline; equal deadlines keep the plan's order.
    std::vector<CompraPlano> compras;
    QStringList comprasAtrasadas;
    QStringList consultasAtrasadas;
    QStringList comprasProximaSemana;

    // The late purchases, -1 when the plan has no purchase (or could not be read).
    double atrasoConsultasCompras() const;
    // The late consultations, -1 when the plan could not be read.
    double numeroConsultasAtrasadas() const;
    // Each name followed by "; ".
    static QString Lista(const QStringList &nomes);
};

extern const QDate DataZero;

// A deadline as it is printed and shown, dd/MM/yyyy; empty where the plan gives none.
QString TextoPrazo(const QDate &data);

// The purchases of the plan as they stand on hoje.
ComprasObra ClassificaCompras(const office::ProjectPlan &plano, const QDate &hoje);

// A done step without its completion date gets hoje's; false when no purchase lacked one.
bool CarimbaConclusoes(office::ProjectPlan &plano, const QDate &hoje);

// One stored purchase row of a work's dashboard (table registoscompras): what its grid showed.
struct RegistoCompra
{
    QString compra;
    db::Value dataconsulta, dataadjudicacao, datainicio;
    db::Value prazoconsulta, prazoadjudicao;
    int cor = -1, cor2 = -1; // -1 when none was stored
};

// The stored rows of the work obra, in the table's order; no other work's.
std::vector<RegistoCompra> LeRegistosCompras(db::Database &base, const QString &obra);

} // namespace planocompras
