#pragma once

// The firm's own monthly indicator grids over table outros: equipment (PS03), marketing and human
// resources (PS01). Each view gives its column titles and its month rows (cells with their number
// and text), and names the field an edit of a column stores. No widget: the windows show the
// rows, the scorecard reads them through the goals' area registry ("outros" and "rh").

#include "firm/Metas.h"
#include "indicators/data/MesesEquipamentos.h"
#include "indicators/data/MesesFirma.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace IndicadoresFirma {

enum class Vista { Outros, Marketing, RH, CustosIndiretos };

// One cell: its number, when it has one, and its text as shown.
using Celula = Metas::CelulaMes;

struct Linha
{
    MesesFirma::Mes mes;
    std::vector<Celula> celulas;
    bool negrito = false; // December
};

QStringList Titulos(Vista vista);
int Colunas(Vista vista);
MesesFirma::Janela JanelaDe(Vista vista);

// The month rows of a view from the months of outros and, for the equipment columns, the list.
std::vector<Linha> Linhas(Vista vista, const std::vector<MesesFirma::Mes> &meses, const MesesEquipamentos::Meses &equipamentos);

// The field of outros an edit of the column stores into; empty for a column nothing is typed in.
QString Campo(Vista vista, int coluna);

// A stored indicator text as a number: in the regional settings or as another machine wrote it.
std::optional<double> Numero(const QString &texto);
// A typed number as the table keeps it: no grouping, the regional decimal point.
QString TextoGuardado(double valor);

// Registers areas "outros" (titles of the marketing grid; months with the equipment class and the
// visits' year average) and "rh" with the goals.
void RegistaMetas();

} // namespace IndicadoresFirma
