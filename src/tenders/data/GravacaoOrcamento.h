#pragma once

// Saving one tender record: the fields the editor changed and, for an award or a withdrawn award,
// the awarded-works backlog, all in one transaction across both files, so that a failure leaves
// the record and the backlog as they were.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace GravacaoOrcamento {

// What the save does to the backlog, each step only where its month is valid.
struct Carteira
{
    // A month without rows takes a copy of the previous month's rows (after a removal, judged
    // as the month was before it).
    QDate mesCopia;
    // The work's row of its award month, added when no row of that month starts with
    // inicioPresenca; then the rows of the following months the user accepted, added as they are.
    struct Acrescento
    {
        QDate data;
        QString obra;
        std::optional<double> valor;
    };
    std::optional<Acrescento> adjudicacao;
    QString inicioPresenca;
    std::vector<Acrescento> seguintes;
    // The first row of that month starting with inicioRemocao is removed.
    QDate mesRemocao;
    QString inicioRemocao;

    bool vazia() const { return !mesCopia.isValid() && !adjudicacao && seguintes.empty() && !mesRemocao.isValid(); }
};

struct Resultado
{
    db::SaveResult gravacao;   // Conflict: another user changed a field this save changes; nothing written
    bool mesVazio = false;     // the month had no rows and took the previous month's
    int copiadas = 0;         // rows copied from the previous month
    bool acrescentada = false; // the award month's row was added
    bool removida = false;     // a row was removed
};

// The record is gone (another user deleted it): nothing was written.
class RegistoEmFalta : public std::runtime_error
{
public:
    RegistoEmFalta() : std::runtime_error("The tender record no longer exists") {}
};

using Campos = std::vector<std::pair<RegistoOrcamentos::Campo, db::Value>>;

// Writes the fields of the record as it was read (lido) and the backlog steps in one transaction,
// each field only while it still holds the value read: otherwise the answer's gravacao is the
// Conflict and nothing is written. Throws the layer's error (a missing backlog file: CantOpen) or
// RegistoEmFalta; either way nothing is written.
Resultado Grava(const QString &pastaControlo, const RegistoOrcamentos::Registo &lido, const Campos &campos, const Carteira &carteira);

// The months after the award month up to this month, when the award is of this year: the ones
// the user is offered the work in, in order. None for an award of another year or of a month
// still to come.
std::vector<QDate> MesesSeguintes(const QDate &adjudicacao, const QDate &hoje);

} // namespace GravacaoOrcamento
