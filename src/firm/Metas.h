#pragma once

// The goals of the indicator grids: per area, grid column and year a goal, a minimum, the
// decimals both are shown with, a weight, a perspective and a goal type, kept in the firm's
// "carvelo.metas" (tables metas and tipometas). Goals are matched by (area, coluna, ano), never by
// the position of a row, so a column without a row keeps no goal of another.

#include "common/grid/TonsGrelha.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace Metas {

// The goals file of a control folder (its name found ignoring case).
QString CaminhoMetas(const QString &pastaControlo);

// A goal type that prorates the year's goal and minimum by the months elapsed.
bool TotalDoAno(const QString &tipo);

// The first month row of an indicator grid: rows 1 to 6 hold goal, minimum, decimals, weight,
// type and perspective of each column.
constexpr int PrimeiraLinhaMes = 7;
// More decimals than these are shown as these.
constexpr int MaximoCasasDecimais = 10;

struct Meta
{
    qint64 id = 0;
    QString area;
    int coluna = 0;
    int ano = 0;
    std::optional<double> meta; // -1: the column has no goal
    std::optional<double> minimo;
    int casasDecimais = 0; // within 0 .. MaximoCasasDecimais
    int ponderacao = 0;
    std::optional<QString> perspetiva;
    std::optional<QString> tipo;

    // A goal against which a value can be graded: set, not -1, with a minimum.
    bool usada() const { return meta && *meta != -1 && minimo; }
};

// Every goal and goal type of a goals file, read once (two statements); the grids of a load ask
// it as often as they need.
class GoalStore
{
public:
    GoalStore() = default;
    // Reads the file of the control folder; throws the layer's error when it cannot be read. A
    // file without tipometas gives no types.
    static GoalStore Carrega(const QString &pastaControlo);
    static GoalStore Carrega(db::Database &metas);
    // For a window that shows its figures with or without goals: a folder without the goals
    // file, or a file that cannot be read, gives no goals (the latter with a warning).
    static GoalStore CarregaSeHouver(const QString &pastaControlo);

    const Meta *meta(const QString &area, int coluna, int ano) const;
    // The goals of an area for one year, by column.
    std::vector<const Meta *> daArea(const QString &area, int ano) const;
    // The type of an area's column from tipometas; nothing when it has no row or a Null type.
    std::optional<QString> tipo(const QString &area, int coluna) const;
    bool vazia() const { return m_metas.empty(); }

private:
    using Chave = std::tuple<QString, int, int>;
    std::map<Chave, Meta> m_metas;
    std::map<std::pair<QString, int>, std::optional<QString>> m_tipos;
};

// The shade of value v against goal g and minimum n: 0 (the minimum or worse) to 255 (the goal or
// better), halves to even; nothing when the goal equals its minimum.
std::optional<int> Gradua(double v, double g, double n);

// The goal rows 1 to 6 of an area's grid of that many columns for one year, row 1 first, each
// with one text per column: "METAS " and the year in column 1 of row 1, then each goal in its own
// column (a goal of -1 or Null leaves its column empty).
std::array<QStringList, 6> LinhasMetas(const QString &area, const GoalStore &metas, int ano, int colunas);

// The shades of the month rows of an indicator grid in every column whose goal type is not
// blank, against the goal of each row's own year; the cells that cannot be graded (empty, not a
// number, no goal for the year, a goal equal to its minimum, a row without a month) get none, so
// they keep the grid's colours.
std::vector<TonsGrelha::Tom> TonsMetas(const TonsGrelha::Textos &grelha, const QString &area, const GoalStore &metas);

// The shade of one cell of a grid whose row 0 holds month labels, against the goal of column
// coluna of the area for the year of that label; a "Total do Ano" type in column 6 of the row
// prorates it. Nothing for a cell outside the grid.
std::optional<TonsGrelha::Tom> TomMetaColuna(const TonsGrelha::Textos &grelha, const QString &area, const GoalStore &metas,
                                             int linha, int colunaGrelha, int coluna);

// The six OKR goals of the cost-control database, in stored order; a goal the table does not
// hold stays empty.
std::array<std::optional<double>, 6> CarregaMetasOkr(db::Database &controlo);

// ---- The areas whose indicator grids carry goals --------------------------------------------

// One cell of a month: its number, when it has one, and its text as shown.
struct CelulaMes
{
    std::optional<double> numero;
    QString texto;
};

struct LinhaMes
{
    QString rotulo; // the month label, "jan/2024"
    std::vector<CelulaMes> celulas;
};

// An area's grid as the scorecard reads it: column titles, goal rows 1 to 6, month rows.
struct TabelaMensal
{
    QStringList titulos;
    std::array<QStringList, 6> metas;
    std::vector<LinhaMes> meses;
};

struct Area
{
    std::function<QStringList()> titulos;                        // the column titles of its grid
    std::function<TabelaMensal(const GoalStore &)> tabelaMensal; // may be empty
};

// An area registers under its key ("obras", "outros", ...); a second registration replaces it.
void RegistaArea(const QString &chave, Area area);
void EsqueceAreas();
const Area *AreaRegistada(const QString &chave);
// The title of an area's column: empty for an unregistered area or a column it does not have.
QString TituloColuna(const QString &area, int coluna);

} // namespace Metas
