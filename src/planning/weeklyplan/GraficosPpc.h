#pragma once

// What the weekly plans' chart windows draw, worked out from the stored rows: the PPC history of
// the weekly plans, a site's plan deviations week by week and its delay charts. Each reads its
// rows in one query and walks the weeks in memory; the windows only draw the result.

#include "planning/weeklyplan/CalculoPpc.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace planosemanal {

// The week's own plan lines by Monday: a budget's (no site) or one site's of the cost-control
// database. Rows whose week cannot be read are left out. Only read.
std::map<QDate, std::vector<CalculoPpc::LinhaPpc>> linhasPlanoPorSemana(db::Database &base, const std::optional<QString> &obra);
// The same for each of several sites (at least one) in one query, by the key RegraCodigoObra::Chave
// gives their codes, a week's lines in no set order; a site without lines has no entry.
using LinhasPorSemana = std::map<QDate, std::vector<CalculoPpc::LinhaPpc>>;
std::map<QString, LinhasPorSemana> linhasPlanoPorObra(db::Database &base, const QStringList &obras);
// Its read as it makes it, for a load that says its reads ahead (Database::readAhead); none when
// the file lacks the table.
std::optional<db::AheadRead> leituraPlanoPorObra(db::Database &base, const QStringList &obras);

// A chart's week: its Monday, its value (none for a gap) and the running mean of the PPC series.
struct PontoSemana
{
    QDate semana;
    std::optional<double> valor;
    std::optional<double> media;
    QString rotulo() const { return semana.toString(QStringLiteral("dd/MM")); }
};

// The PPC history: from the last week whose plan can be complete (the week before the one under
// planning on hoje) back while weeks have lines, charted from the oldest week with a PPC to that
// last week, oldest first; a week without a PPC is a gap that repeats the mean. The mean is over
// every week with a PPC.
struct HistoricoPpc
{
    std::vector<PontoSemana> pontos;
    int semanas = 0;
    std::optional<double> media;
    // The PPC of the oldest week read (charted or not); none when it had none or no week was read.
    std::optional<double> ppcMaisAntiga;
};
HistoricoPpc historicoPpc(const std::map<QDate, std::vector<CalculoPpc::LinhaPpc>> &linhas, const QDate &hoje);

// A site's rows of the delay register, in the order they were written (by ID); a row whose week
// cannot be read is left out.
struct RegistoAtraso
{
    QDate semana;
    std::optional<double> desvioAtual;  // desvioaoplanoatual
    std::optional<double> desvioBase;   // desvioaoplanobase
    std::optional<double> atrasoCompras; // atrasoconsultascompras
};
std::vector<RegistoAtraso> leRegistosAtrasos(db::Database &base, const QString &obra);

// The weeks from the first row's to the last one's, each with the rows written for it: a row
// dated at or before a week not yet passed falls into that week, so rows out of order or two for
// a week merge (the later wins) and the walk always ends.
std::vector<std::pair<QDate, std::vector<const RegistoAtraso *>>> semanasRegistadas(const std::vector<RegistoAtraso> &registos);

// The plan deviations chart: per week the deviation to the current plan and of the current plan to
// the base plan (a missing value repeats the week before's, 0 in the first week), and the value
// axis's maximum, 5 days over the largest deviation (and at least 5).
struct DesviosObra
{
    std::vector<PontoSemana> atual, base;
    double maximoEixo = 5;
};
DesviosObra desviosObra(const std::vector<RegistoAtraso> &registos);

// The delay charts: the total deviation to the base plan, the late consultations and purchases and
// the PPC with its running mean, over the weeks of the register; the PPC mean also counts the week
// after the last one charted.
struct EixoFixo
{
    double minimo = 0, maximo = 0;
    int divisoes = 0;
};
struct GraficosAtrasos
{
    std::vector<PontoSemana> desvio, compras, ppc;
    std::optional<EixoFixo> eixoDesvio, eixoCompras; // nothing: automatic
    int semanasPpc = 0;
    std::optional<double> mediaPpc;
};
GraficosAtrasos graficosAtrasos(const std::vector<RegistoAtraso> &registos,
                                const std::map<QDate, std::vector<CalculoPpc::LinhaPpc>> &linhas);

} // namespace planosemanal
