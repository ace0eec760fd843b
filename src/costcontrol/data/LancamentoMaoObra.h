#pragma once

// Posting a month's labour to the sites' month rows of the cost-control database: the hours,
// the weekly trips and one lodging of every site with hours, priced at the row's unit costs.
// The labour register's own posting and the labour-cost window's import share it; each brings
// the unit costs a month row takes when it is posted.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace LancamentoMaoObra {

struct ObraMes
{
    QString obra; // the site code, never empty
    double horas = 0;
    int deslocacoes = 0;
};

// The pay period a month's labour comes from: the 26th of the month before to the 25th.
struct Periodo
{
    QDate inicio;
    QDate fim;
};
Periodo PeriodoDoMes(const QDate &mes);
// The weeks a trip is counted in: the period's first day to its Saturday, then Sunday to
// Saturday, while the Saturday is not after the period's end.
std::vector<Periodo> SemanasDoMes(const QDate &mes);

// One day of the labour register as stored.
struct RegistoDia
{
    QString rotulo; // the site label: abbreviation, "-", site code; empty for a day without site
    QDate dia;
    QString horas;  // a number with either decimal separator, or an absence code
};

// The register's days of the pay period of mes that name a site, read in one query from the
// personnel file's Registos.
std::vector<RegistoDia> LeRegistos(db::Database &pessoal, const QDate &mes);

// The site code in a register label: what follows the three-letter abbreviation and its dash, or
// the whole label when it is that short.
QString CodigoDoRotulo(const QString &rotulo);

// The labour of the pay period of mes by site, in code order: hours summed where they are a
// number (an absence code adds nothing), and one trip for every week with a day of the site.
// The weeks run from the period's first day to its Saturday, then Sunday to Saturday, while the
// Saturday is not after the period's end: days after the last such Saturday add hours but no
// trip. Days outside the period and labels whose code is empty count for nothing.
std::vector<ObraMes> HorasPorObra(const std::vector<RegistoDia> &dias, const QDate &mes,
                                  const std::function<QString(const QString &)> &codigo = CodigoDoRotulo);

// The unit costs of a month row, Null where the row has none.
struct Precos
{
    db::Value hora;
    db::Value deslocacao;
    db::Value alojamento;
};

// The unit costs a month row takes from the site's month before: that month's own when it priced
// its hours, seZero when it priced them at 0, nothing when it has no row or no hourly price.
std::optional<Precos> PrecosDoMesAnterior(const std::optional<Precos> &anterior, const std::optional<Precos> &seZero);
// The same, reading the site's month before mes (its first row by ID).
std::optional<Precos> PrecosDoMesAnterior(db::Database &controlo, const QString &obra, const QDate &mes,
                                          const std::optional<Precos> &seZero);

// A site's month row, first by ID; nothing when the month has none.
std::optional<qint64> LinhaDoMes(db::Database &controlo, const QString &obra, const QDate &mes);
// A new month row of the site, every figure 0 and both marks empty; its ID.
qint64 CriaLinhaDoMes(db::Database &controlo, const QString &obra, const QDate &mes);
// The month row's labour cost from its stored figures, a term with an empty factor counting 0,
// written even when it comes to 0.
void RecalculaCusto(db::Database &controlo, qint64 id);

// A month row's six figures the labour cost is made of, in this order: hours and hourly price,
// trips and trip price, lodgings and lodging price; and the fields that hold them.
using FigurasCusto = std::array<db::Value, 6>;
const std::array<const char *, 6> &CamposCusto();
// The labour cost RecalculaCusto works out from those figures.
double CustoMaoObra(const FigurasCusto &figuras);
// Writes the month row's labour cost worked out from the figures the caller's transaction leaves
// it, with that transaction's other writes.
void GravaCusto(db::Database &controlo, qint64 id, const FigurasCusto &figuras);
// The reads LinhaDoMes and PrecosDoMesAnterior make, for a caller that says them ahead; and what
// the latter's read answered, as it reads it.
db::AheadRead LeituraLinhaDoMes(const QString &obra, const QDate &mes);
db::AheadRead LeituraPrecosDoMesAnterior(const QString &obra, const QDate &mes);
// The row CriaLinhaDoMes adds, with the fields given holding their values instead (a field it
// does not fill added to it), written in one insert with the caller's transaction's other writes.
void CriaLinhaDoMes(db::Database &controlo, const QString &obra, const QDate &mes,
                    const std::vector<std::pair<QString, db::Value>> &valores);
// The statement that insert runs, whatever the values (Database::prepareWriteAhead).
QString InsercaoLinhaDoMes();

// What a posted month row's unit costs become: nothing keeps them. criada tells a row the
// posting has just added (every figure 0).
using RegraPrecos = std::function<std::optional<Precos>(db::Database &controlo, const QString &obra, const QDate &mes,
                                                        const Precos &daLinha, bool criada)>;

// Posts the labour of the month of mes, in one transaction: every month row of that month loses
// its hours, trips, lodging and labour cost, then each site's first month row (added when it has
// none) takes its hours, trips and one lodging, the unit costs the rule gives, and its labour cost
// from them. Throws the database layer's error with nothing changed.
void Lanca(db::Database &controlo, const QDate &mes, const std::vector<ObraMes> &obras, const RegraPrecos &regra);

// The unit costs the labour register's posting gives an empty one.
struct CustosUnitarios
{
    double hora = 10;
    double deslocacao = 100;
    double alojamento = 250;
};

// The labour register's posting: a new row takes the unit costs of its previous month's row when
// that month priced its hours, the defaults when it priced them at 0, else 0; then every empty
// unit cost the default.
void Lanca(db::Database &controlo, const QDate &mes, const std::vector<ObraMes> &obras, const CustosUnitarios &padrao = {});

} // namespace LancamentoMaoObra
