#pragma once

// The firm's letterhead items of the cost-control database (DadosEmpresa), in their stored order.

#include <QString>

#include <vector>

namespace DadosEmpresa {

struct Item
{
    qint64 id = 0;
    QString nome;
    QString valor; // empty when the item has none
};

// Every item in stored order; throws the layers' errors.
std::vector<Item> Le(const QString &pastaControlo);

// The value of item id, written only when it differs from the stored one (an empty text and no
// value are the same); false when nothing needed writing. Throws the layers' errors, and
// db::DbError when the item no longer exists.
bool Grava(const QString &pastaControlo, qint64 id, const QString &valor);

} // namespace DadosEmpresa
