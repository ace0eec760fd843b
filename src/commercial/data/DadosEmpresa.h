#pragma once

// The firm's letterhead items of the cost-control database (DadosEmpresa), in their stored order.

#include "platform/db/LoadedRecord.h"

#include <QString>

#include <vector>

namespace DadosEmpresa {

// The items a firm's table starts with, by name, in their order; their values are typed later.
extern const char *const ItensIniciais[8];

struct Item
{
    qint64 id = 0;
    QString nome;
    QString valor;     // empty when the item has none
    db::Value guardado; // the value as read (Null kept), which a save compares with
};

// Every item in stored order; throws the layers' errors.
std::vector<Item> Le(const QString &pastaControlo);

// The value of item `lido` (as the window read it), written only when it differs from what was
// read (an empty text and no value are the same) and only while the stored value is still the
// one read: Conflict otherwise, Gone when the item no longer exists, nothing written either way.
// Throws the layers' errors.
db::SaveResult Grava(const QString &pastaControlo, const Item &lido, const QString &valor);

} // namespace DadosEmpresa
