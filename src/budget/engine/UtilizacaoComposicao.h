#pragma once

#include "budget/engine/MotorPrecos.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>

// Where an activity or a resource is used: first every article line that names it (in the
// articles' list order), then every activity whose composition holds it directly (by group and
// name). The window steps the user through them one message at a time.
namespace UtilizacaoComposicao {

struct Utilizacoes
{
    QString titulo;     // names the component
    QStringList textos; // one message each, in order
};

// base holds articles when comArtigos (a budget); a price database lists activities only. The
// title names the component as nome. With a proposal (TrabalhosMais set) only its lines are
// listed. Throws the layer's error; writes nothing.
Utilizacoes Lista(db::Database &base, TabelasOrcamento::Conjunto conjunto, bool comArtigos, bool actividade, qint64 id,
                  const QString &nome, std::optional<qint64> proposta = std::nullopt);

} // namespace UtilizacaoComposicao
