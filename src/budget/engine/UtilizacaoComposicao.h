#pragma once

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>

// Where an activity or a resource is used, one message at a time: first every article line that
// names it (in the articles' list order), then every activity whose composition holds it
// directly (by group and name). The user steps through them with OK or stops with Cancel.
namespace UtilizacaoComposicao {

// base holds articles when comArtigos (a budget); a price database lists activities only. The
// messages' title names the component as nome. With a proposal (TrabalhosMais set) only its lines
// are listed. Throws the layer's error; writes nothing.
void Mostra(db::Database &base, TabelasOrcamento::Conjunto conjunto, bool comArtigos, bool actividade, qint64 id,
            const QString &nome, std::optional<qint64> proposta = std::nullopt);

} // namespace UtilizacaoComposicao
