#pragma once

// A site's link to its plan file: linkproject of its row in the works register of the
// cost-control file, relative to the works folder. The site windows read it before their user
// picks a plan and store the pick against what they read. No widget.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <optional>

namespace planocompras {

// The site's link as stored now; nothing when the register has no row of the site.
std::optional<db::LoadedRecord> LeLigacaoPlano(db::Database &base, const QString &obra);

// Stores ligacao as the site's link while the row still holds the link read: Gone when the site's
// row was deleted meanwhile, Conflict when another user linked another plan meanwhile.
db::SaveResult GravaLigacaoPlano(db::Database &base, db::LoadedRecord &lida, const QString &ligacao);

} // namespace planocompras
