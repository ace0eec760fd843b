#pragma once

#include "platform/db/Database.h"

#include <QDate>

#include <functional>
#include <tuple>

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

// Fills the file with that many evaluations in one transaction: linha gives the supplier, the
// work and the date of the i-th; its five criteria cycle through the three codes.
inline void preencheAvaliacoes(db::Database &aval, int quantas, const std::function<std::tuple<qint64, QString, QDate>(int)> &linha)
{
    db::Transaction t(aval);
    for (int i = 0; i < quantas; ++i) {
        const auto [fornecedor, obra, data] = linha(i);
        db::Params p = {fornecedor, obra, db::Value(data)};
        for (int k = 0; k < 5; ++k)
            p.push_back(qint64((i + k) % 3 + 1));
        aval.execute(db::Replacement::creator("a benchmark's data"), QStringLiteral("INSERT INTO Avaliacao (fornecedor, obra, data, criterio1, criterio2, criterio3, criterio4, "
                                    "criterio5) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     p);
    }
    t.commit();
}
