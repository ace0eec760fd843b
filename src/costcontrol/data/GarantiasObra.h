#pragma once

// What a work's record shows beside it: its bank guarantees and their open total, the invoicing
// total a retention is held on, and the count of its client complaints.

#include "costcontrol/data/CreditosObra.h"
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

// The work's invoicing total: its credits over the outside program's client postings of the
// company folder, advances counted as invoicing (OpcoesFaturacao). Throws xbase::Error when the
// postings cannot be read.
double Faturacao(const QString &pastaEmpresa, db::Database &base, const QString &obra);
// How the guarantees read a work's credits: a retention is a share of all that was invoiced.
CreditosObra::Opcoes OpcoesFaturacao();

// The work's complaints: the rows of Rclm in the firm's complaints file "carvelo.rclm" of the
// control folder whose obraref is the work's reference as text. 0 when the file or its table is
// not there or cannot be read.
int ContaReclamacoes(const QString &pastaControlo, const QString &referencia, const Direitos::Concedido &direito);

} // namespace GarantiasObra
