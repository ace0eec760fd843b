#pragma once

// The conclusion of a supply: the evaluation of its supplier on the work, one row of Avaliacao in
// the firm's evaluation file per work and supplier. Its existence is what makes the supplier's
// supplies on that work concluded.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace ConclusaoFornecimento {

// A criterion's place in its list: 0 "Bom", 1 "Suficiente", 2 "Não Aceite"; none while unset.
using Escolhas = std::array<std::optional<int>, 5>;

struct Avaliacao
{
    qint64 id = 0;
    Escolhas escolhas; // from the stored codes (3 - place); a code out of range is unset
    QString utilizador;
    QString data; // "dd/mm/yyyy"; empty when not stored
    QString obs;
    bool atrasoCompra = false;
    bool atrasoExecucao = false;
    db::LoadedRecord carregado; // the row as read, which a save compares with
};

// The evaluation of a supplier on a work; none when there is none.
std::optional<Avaliacao> Le(db::Database &aval, const QString &obra, qint64 fornecedor);

// The rating the dialog shows: the average of 4 - place over the five criteria ("Bom" 4,
// "Suficiente" 3, "Não Aceite" 2); none while a criterion is unset.
std::optional<double> Classificacao(const Escolhas &escolhas);
// Whether some criterion is "Não Aceite".
bool TemRejeicao(const Escolhas &escolhas);

// An evaluation date taken at midnight must lie at least five whole minutes before now.
bool DataAceite(const QDate &data, const QDateTime &agora);

// Writes the evaluation of every criterion set: one row added with the final codes when the
// supplier had none on the work when the dialog read it (lida none; utilizador the evaluator),
// else what changed in the row read, keeping its first evaluator, while each field still holds
// the value read. Refused when another user evaluated meanwhile; Gone when the row read was
// deleted; nothing is then written. The date goes in the field's own type.
db::SaveResult Grava(db::Database &aval, const std::optional<Avaliacao> &lida, const QString &obra, qint64 fornecedor,
                     const Escolhas &escolhas, const QString &obs, bool atrasoCompra, bool atrasoExecucao, const QDate &data,
                     const QString &utilizador);

} // namespace ConclusaoFornecimento
