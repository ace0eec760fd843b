#pragma once

// The purchases and subcontracting indicators (quality process PS02), month by month: the
// supplier classifications of the evaluation file, the purchases of the cost-control database
// with their negotiation gain, and the year-to-date figures. The indicator window shows the
// table; the goals editor, the company indicators and the works report read it by column number,
// so the column numbers below are an interface and never move.

#include "firm/Metas.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace IndicadoresPS02 {

enum Coluna {
    ColData = 1,
    ColClassificacoesAno = 2,
    ColMediaAno = 3,
    ColClassificacoesMes = 4,
    ColComprasMes = 9,
    ColTotalMes = 10,
    ColTotalAno = 11,
    ColVgnMes = 12,
    ColVgnMesPct = 13,
    ColVgnAno = 14,
    ColVgnAnoPct = 15,
    ColAno = 16,
    ColMes = 17,
    ColMediaMes = 18,
    ColMediaMesAno = 19,
    ColDesclassificadosMes = 20,
    ColDesclassificadosAno = 21,
    NumeroColunas = 22
};

// The goal rows 1 to 6 sit between the headers and the months, where the goals module writes
// and reads them.
constexpr int PrimeiraLinhaMes = Metas::PrimeiraLinhaMes;
// The goals area of these columns in the goals file.
inline const QString AreaMetas = QStringLiteral("fornecedores");

// The header of each column (row 0); the unused columns have none.
QStringList Cabecalhos();

// A cell as shown, and the number it shows (rounded to its decimals) for sums and colours.
struct Celula
{
    QString texto;
    std::optional<double> numero;
};

struct LinhaMes
{
    int ano = 0;
    int mes = 0;
    std::array<Celula, NumeroColunas> celulas;
    bool negrito = false; // December closes the year
};

struct Quadro
{
    std::vector<LinhaMes> linhas; // oldest month first, none missing, the last the current month
    QStringList ilegiveis;        // the files that could not be read, each counted as empty
};

// One row per month from the first evaluation (January of last year when there is none) to the
// current month of hoje. apenasAnoActual: only the evaluations of this year and the last.
// Evaluations without a date, with a criterion missing, or dated after the current month take no
// part. A file that cannot be read counts as empty and is named in ilegiveis; a missing evaluation
// file is a firm without evaluations yet, a missing cost-control file one that cannot be read.
Quadro Calcula(const QString &ficheiroAvaliacoes, const QString &ficheiroControlo, bool apenasAnoActual, const QDate &hoje);

// Registers the goals area of these columns, so that the scorecard and the goals editor read the
// months as the window shows them.
void RegistaMetas();
// Gives the production report the current month's "VGN no ano (%)" and its "Data" (columns 15
// and 1), worked out afresh from the files of the control folder in force.
void RegistaFigurasEmpresa();

} // namespace IndicadoresPS02
