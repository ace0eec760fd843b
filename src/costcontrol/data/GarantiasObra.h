#pragma once

// What a work's record shows beside it: its bank guarantees and their open total, the invoicing
// total a retention is held on, and the count of its client complaints.

#include "firm/Direitos.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QString>

#include <vector>

namespace GarantiasObra {

struct Garantia
{
    qint64 id = 0;
    db::Value numero;
    db::Value entidade;
    db::Value data;
    db::Value obra;
    db::Value valorInicial;
    db::Value valorAtual;
};

// The right that guards a work's guarantees and complaints: the readers below take it granted.
inline const QString Direito = QStringLiteral("Reclamacoes");

// The work's guarantees by date (then Id), active or not; none in a file without the table.
std::vector<Garantia> Lista(db::Database &base, const QString &obra, const Direitos::Concedido &direito);

// The sum of the current values as shown with 2 decimals, in cents; an empty value counts as 0.
qint64 TotalEmAbertoCentimos(const std::vector<Garantia> &garantias);

// The work's invoicing total: over the outside program's stock postings of the company folder
// ("stkcc1") that are the work's client postings, the exits less the entries (unit value times
// quantity), read in one pass; then the work's client corrections of the cost-control database.
// Codes are compared whole, as the outside tables' reader compares them. Throws xbase::Error when
// the postings cannot be read.
double Faturacao(const QString &pastaEmpresa, db::Database &base, const QString &obra);

// The work's complaints: the rows of Rclm in the firm's complaints file "carvelo.rclm" of the
// control folder whose obraref is the work's reference as text. 0 when the file or its table is
// not there or cannot be read.
int ContaReclamacoes(const QString &pastaControlo, const QString &referencia, const Direitos::Concedido &direito);

} // namespace GarantiasObra
