#pragma once

// The firm's yearly goals of the indicator grids (the goals file "carvelo.metas" in the control
// folder: table metas, one goal per area, indicator column and year, and table tipometas, the
// goal type of each column). An indicator window writes the goal rows from CarregaMetas and
// colours its month cells with Graduacao. Both only read the file; a folder without it, or a file
// without the tables, gives no goals.

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <utility>

namespace Metas {

QString CaminhoFicheiro(const QString &pastaControlo);

// The goal rows of one year: the title of cell (1, 1) and, by grid column, the texts of rows 1
// to 6 (goal, minimum, decimals, weight, goal type, perspective). A column without a goal, or
// whose goal is -1, is absent.
struct LinhasMetas
{
    QString titulo;
    std::map<int, std::array<QString, 6>> colunas;
};
LinhasMetas CarregaMetas(const QString &pastaControlo, const QString &area, int ano);

// The colour of a graded cell: back colour RGB(180, g, 0), text white when g is below 85.
struct Cor
{
    int fundo = 0;
    int texto = 0;
    int verde = 0;
};

// The goal type "Total do Ano": a goal for the whole year, prorated by month.
bool TotalDoAno(const QString &tipo);

// The green level of a value between the minimum (0) and the goal (255), higher being better
// when the goal lies above the minimum and lower when below; nothing when they are equal.
std::optional<int> Grau(double valor, double meta, double minimo);

// The goals of one area, read once: which columns carry a goal type, and each column's goal and
// minimum by year.
class Graduacao
{
public:
    Graduacao(const QString &pastaControlo, const QString &area);

    bool Graduada(int coluna) const;
    // The colour of a value of a month's cell; totalAno prorates the goal and the minimum by
    // mes / 12. Nothing for a column without a goal type, a year without a goal, or a goal of -1.
    std::optional<Cor> CorDe(int coluna, int ano, int mes, bool totalAno, double valor) const;

private:
    std::map<int, bool> m_graduadas;
    std::map<std::pair<int, int>, std::pair<double, double>> m_metas; // (column, year) -> goal, minimum
};

} // namespace Metas
