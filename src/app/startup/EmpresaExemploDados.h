#pragma once

#include <QString>

// The example firm's files beside its configuration, each made with its own creator and filled
// with a small example a newcomer can read: three suppliers with their evaluations on the example
// work, a year of tenders, the year's goals and monthly figures, the quality system's tasks,
// actions and a complaint, two employees with a month of the labour register, a guarantee; and the
// example work planned, with its plan file written from its budget, three past weeks of its weekly
// plan, and some months of client and supplier documents. Dates are counted back from today.
namespace EmpresaExemploDados {

// Makes, in pastaControlo, every file of the firm that is missing, each whole or not at all; a
// file already there is never touched. pastaObra is the example work's folder, holding its budget.
// A file that cannot be made is left out with a warning: the others are still made.
void CriaFicheiros(const QString &pastaControlo, const QString &pastaObra, const QString &codigoObra);

} // namespace EmpresaExemploDados
