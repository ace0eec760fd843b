#pragma once

// The measurement-report tables of a budget file: one table "Autos<ref>" per reference (0 the
// budget, 1 to 1000 a comparison map, above 1000 an extra-works proposal, 1000 + its id), holding
// one row per line of that bill and, per report n, the pair Auto<n> (quantity) and Selecao<n>
// (chosen for the printout). Readers address a report's columns by position, so the ten base
// fields keep their order and the pairs are appended in report order without gaps.

#include "budget/quantities/FicheiroAutos.h"
#include "platform/db/Schema.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Database;
}

namespace TabelaAutos {

// The report selector reaches this report at most.
constexpr int MaximoAutos = 50;
// The references of comparison maps end here; above it they are extra-works proposals.
constexpr qint64 UltimaReferenciaMapa = 1000;

// "Autos" followed by the reference.
QString NomeTabela(qint64 referencia);
// Whether nome names a report table of the file: "Autos" and digits only, and the table exists.
// Every name that goes into SQL text passes this check first.
bool TabelaValida(const db::Database &base, const QString &nome);
// The fields of report n; n outside 1..MaximoAutos throws std::out_of_range.
QString CampoAuto(int n);
QString CampoSelecao(int n);

// The table as data: the ten base fields, its two indexes and the pairs of reports 1..autos.
db::TableDef Definicao(const QString &nome, int autos);
// The number of reports whose columns the table holds.
int NumeroAutos(const db::Database &base, const QString &nome);
// Appends the pairs of the reports after the last one present up to n (checked table, n within
// 1..MaximoAutos); the caller runs it inside its transaction when it writes more.
void AcrescentaAutos(db::Database &base, const QString &nome, int n);

// One line of a bill, in order: number, description, unit, quantity, stored unit price (escudos,
// Null for none), level, bold.
using LinhaFonte = BasesDeDados::LinhaVenda;
// Hands every line of a bill, in order, to the function it is given.
using ReportLineSource = std::function<void(const std::function<void(const LinhaFonte &)> &)>;

// The open budget's lines at the pricing engine's sale prices, quantities to 4 decimals.
ReportLineSource FonteOrcamento(db::Database orcamento);
// The sources of comparison maps and extra-works proposals come with their subsystems, which
// register a maker here; a reference without a source cannot get a table.
enum class TipoReferencia { Mapa, Proposta };
using CriadorFonte = std::function<ReportLineSource(qint64 referencia)>;
void RegistaFonte(TipoReferencia tipo, CriadorFonte criador);
TipoReferencia Tipo(qint64 referencia);
// The source of a reference: the budget's for 0, else the registered one; none when unregistered.
std::optional<ReportLineSource> Fonte(db::Database orcamento, qint64 referencia);

// Creates the table with report 1 and fills it from the source, in one transaction: on any
// failure the file is left as it was and the error goes to the caller.
void CriaEPreenche(db::Database &base, const QString &nome, const ReportLineSource &fonte);

} // namespace TabelaAutos
