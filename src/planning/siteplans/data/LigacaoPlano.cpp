/*
 * Loads a site's row from Obras with the one column linkproject, and saves a new value through
 * that same record, which carries what was read into the save.
 */
#include "planning/siteplans/data/LigacaoPlano.h"

namespace planocompras {

namespace {
const QString kLigacao = QStringLiteral("linkproject");
}

std::optional<db::LoadedRecord> LeLigacaoPlano(db::Database &base, const QString &obra)
{
    return db::LoadedRecord::load(base, QStringLiteral("Obras"), QStringLiteral("obra"), obra, {kLigacao});
}

db::SaveResult GravaLigacaoPlano(db::Database &base, db::LoadedRecord &lida, const QString &ligacao)
{
    lida.set(kLigacao, ligacao);
    return lida.save(base);
}

} // namespace planocompras
