#pragma once

// Where a re-budgeting activity or resource is used by what an extra-works proposal prices with
// it: the lines of every proposal (TMArtg…), the re-budgeting articles (ROArtg…) and the
// re-budgeting activities that hold it (ROActvActv, ROActvRecursos). The proposal lines have no
// relation to the re-budgeting tables, so removing an item removes them explicitly: a line left
// naming a removed item would price it as nothing.

#include "platform/db/Database.h"

#include <QString>

namespace UsosProposta {

struct Usos
{
    qint64 linhasPropostas = 0;
    qint64 artigos = 0;
    qint64 actividades = 0;
    bool algum() const { return linhasPropostas + artigos + actividades > 0; }
};

// Counts the uses of the activity (actividade) or the resource by its ID. Throws the layer's error.
Usos Conta(db::Database &orcamento, bool actividade, qint64 id);
// The removal question: the text of that number followed by the counts.
QString Pergunta(int texto, const Usos &usos);
// The proposal-line tables whose rows name a removed activity or resource.
QStringList TabelasLinhas(bool actividade);

} // namespace UsosProposta
