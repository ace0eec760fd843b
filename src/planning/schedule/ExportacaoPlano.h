#pragma once

// The chapter plan written as a plan file: each task or sub-task row a task with its name, start,
// finish, duration, value and outline level; every resource assignment a resource of its own with its
// kind mark ("m" labour, "e" equipment) assigned to its task; every link between two rows a link
// of its type and lag. No widget.

#include "planning/schedule/GrafoPlanoCapitulos.h"
#include "planning/schedule/TabelasPlano.h"

#include <QDate>
#include <QString>

#include <vector>

namespace office {
class ProjectPlan;
}

namespace planning {

// A row of the plan as the window shows it, in grid order.
struct LinhaExportacao
{
    IdNo no;
    QString nome;
    QDate inicio;
    QDate fim; // the finish the plan gives the start and duration; invalid, none is written
    qint64 duracao = 0; // working days
    double valor = 0;
    int nivel = 0; // the chapter's level; ignored on a sub-task, which goes one below its chapter
};

// The plan's link types as the file numbers them: CI 1, II 3, IC 2, CC 0; -1 for any other.
int tipoLigacaoFicheiro(const QString &tipo);

// Fills `plano` (made empty here) with the rows and, read in two queries from the plan's tables,
// their resource assignments and their links. A link whose other end is no row is left out. The
// layer's error reaches the caller; nothing is written to the budget.
void exportaPlano(db::Database &orcamento, const TabelasPlano &tabelas, const std::vector<LinhaExportacao> &linhas,
                  const QDate &inicioProjecto, office::ProjectPlan &plano);

} // namespace planning
