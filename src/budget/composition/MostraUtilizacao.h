#pragma once

#include "budget/engine/UtilizacaoComposicao.h"

namespace UtilizacaoComposicao {

// Shows where the component is used, one message at a time: the user steps on with OK or stops
// with Cancel. Throws the layer's error before the first message; writes nothing.
void Mostra(db::Database &base, TabelasOrcamento::Conjunto conjunto, bool comArtigos, bool actividade, qint64 id,
            const QString &nome, std::optional<qint64> proposta = std::nullopt);

} // namespace UtilizacaoComposicao
