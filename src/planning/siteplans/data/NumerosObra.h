#pragma once

// A site's figures as its dashboard leaves them for the reports and e-mails: the purchases its plan
// calls for, judged on a day, and how its plan stands against the contract term, with the week's
// row of the delay register stored. Worked out without a window. No widget.

#include "planning/siteplans/data/ComprasObra.h"
#include "planning/weeklyplan/RegistoAtrasos.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace planocompras {

struct NumerosObra
{
    // The plan could be read; without it no figure is available and nothing is stored.
    bool disponivel = false;
    ComprasObra compras;
    std::optional<QDate> f1; // the plan's finish
    std::optional<QDate> f2; // ... were the work not done to start on the day
    planosemanal::NumerosAtrasos atrasos;

    // Judges the purchases of plano (null: not available) on hoje, works out the delay figures
    // of obra and stores its weekly row, as the dashboard does.
    static NumerosObra calcula(db::Database &base, const QString &obra, const office::ProjectPlan *plano, const QDate &hoje);
    // The same for each of several works (code and plan, null when not available), in order,
    // their weekly rows stored together as planosemanal::RegistarAtrasosVarias stores them (with
    // the caller's next reads, seguintes).
    static std::vector<NumerosObra> calculaVarias(db::Database &base,
                                                  const std::vector<std::pair<QString, const office::ProjectPlan *>> &obras,
                                                  const QDate &hoje, const std::vector<db::AheadRead> &seguintes = {});
};

// The plan file of a work as the works register stores it (relative to the works folder, or an
// older full path inside it); empty when it is not set or would lead outside the folder.
QString CaminhoPlanoObra(const QString &pastaObras, const QString &link);
// The plan file a work of the register links to, read into a plan of its own from the works folder
// the settings name; null when the work has none or it does not open. Nothing is written.
std::unique_ptr<office::ProjectPlan> LePlanoObra(const QString &link);

} // namespace planocompras
