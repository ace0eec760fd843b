#pragma once

// The tender indicators of the quality system's process PR01, month by month: proposals by kind
// and value, competition results, technical merit, exclusions, awards and the year-to-date
// columns. Columns 0 to 31 keep their numbers, as goals and other windows name them.

#include "firm/Metas.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace IndicadoresMensaisOrcamentos {

constexpr int NumeroColunas = 32;

struct Celula
{
    std::optional<double> numero; // nothing: an empty cell
    QString texto;
};

struct Linha
{
    QDate mes; // the first day of the month
    std::array<Celula, NumeroColunas> celulas;
    bool negrito = false; // December
};

// The titles of row 0.
QStringList Titulos();

// The month rows of the tenders given, oldest first: one pass over them, with running sums per
// year for the year-to-date columns.
std::vector<Linha> Calcula(const std::vector<RegistoOrcamentos::Registo> &orcamentos);

// The tenders of the register's file, with the fields the indicators read. Throws the layer's error.
std::vector<RegistoOrcamentos::Registo> LeOrcamentos(const QString &pastaControlo);

// The area under which the goals of these columns are kept.
inline const QString AreaMetas = QStringLiteral("orcamentos");

// The grid as the scorecard and the goals read it: the titles, the goal rows of the year and the
// month rows given.
Metas::TabelaMensal TabelaMensal(const std::vector<Linha> &linhas, const Metas::GoalStore &metas, int ano);

// Makes the columns known to the goals under AreaMetas: their titles, and a month table built from
// the register of the control folder in force, with this year's goals (which throws the layer's
// error when the register cannot be read).
void RegistaMetas();

// Gives the production report the last month's awarded value and classification improvement
// (columns 12 and 13), worked out afresh from the register of the control folder in force.
void RegistaFigurasEmpresa();

} // namespace IndicadoresMensaisOrcamentos
