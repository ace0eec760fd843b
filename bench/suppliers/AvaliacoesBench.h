#pragma once

#include "platform/db/Database.h"

// A firm's evaluation file with its table as the supply conclusion writes it, for the
// benchmarks to fill.
inline db::Database criaFicheiroAvaliacoes(const QString &caminho, bool indiceFornecedor)
{
    db::Database aval = db::Database::create(caminho);
    db::TableDef tabela{QStringLiteral("Avaliacao"),
                        {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("fornecedor")),
                         db::FieldDef::text(QStringLiteral("obra"), 255, true), db::FieldDef::date(QStringLiteral("data"))},
                        {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
    if (indiceFornecedor)
        tabela.indexes.push_back({QStringLiteral("fornecedor"), {QStringLiteral("fornecedor")}, false, false});
    for (int k = 1; k <= 5; ++k)
        tabela.fields.push_back(db::FieldDef::longField(QStringLiteral("criterio%1").arg(k)));
    aval.createTable(tabela);
    return aval;
}
