#pragma once

// One link of a chapter plan as its editor sees it: the names of its two ends (from the task or
// the sub-task table, as each end's flag says), its type and its lag; and the two writes the
// editor makes, each by the link's ID. No widget.

#include "planning/schedule/EstruturaPlano.h"
#include "planning/schedule/TabelasPlano.h"
#include "platform/db/LoadedRecord.h"

#include <QString>

#include <optional>

namespace planning {

struct LigacaoEditada
{
    qint64 id = 0;
    IdNo de, para;
    QString nomeDe, nomePara; // "?" for an end that no longer exists
    QString tipo, valor;
};

// The link of that ID in plan `tabelas`; nullopt when it is gone.
std::optional<LigacaoEditada> leLigacao(db::Database &orcamento, const TabelasPlano &tabelas, qint64 id);
// Stores the type and the lag (a Null for an empty text) that differ from `lida` (the link as its
// dialog read it), only while each still holds what was read: Conflict otherwise, Gone when the
// link is gone, and nothing written either way.
db::SaveResult gravaLigacao(db::Database &orcamento, const TabelasPlano &tabelas, const LigacaoEditada &lida, const QString &tipo,
                            const QString &valor);
// Deletes the link; false when it was gone already.
bool apagaLigacao(db::Database &orcamento, const TabelasPlano &tabelas, qint64 id);

} // namespace planning
