/*
 * Reads the letterhead items and writes back one value at a time, each call opening the control
 * database for itself. Grava builds its record from the guardado that Le filled, so the caller
 * must keep the item as read and pass the new text separately.
 */
#include "commercial/data/DadosEmpresa.h"

#include "costcontrol/data/BaseControlo.h"
#include "platform/db/Recordset.h"

namespace DadosEmpresa {

const char *const ItensIniciais[8] = {"nome da empresa", "morada 1", "morada 2", "morada 3",
                                      "NIF", "telefone/fax", "email/site", "capital social"};

std::vector<Item> Le(const QString &pastaControlo)
{
    db::Database base = BaseControlo::Abre(pastaControlo);
    std::vector<Item> itens;
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, nomedodado, valor FROM DadosEmpresa ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        itens.push_back({rs.value(0).toLong(), rs.value(1).toText(), rs.value(2).isNull() ? QString() : rs.value(2).toText(), rs.value(2)});
    return itens;
}

db::SaveResult Grava(const QString &pastaControlo, const Item &lido, const QString &valor)
{
    db::Database base = BaseControlo::Abre(pastaControlo);
    db::LoadedRecord r = db::LoadedRecord::fromRead(QStringLiteral("DadosEmpresa"), QStringLiteral("ID"), lido.id,
                                                  {{QStringLiteral("valor"), lido.guardado}});
    // Compared exactly: the database's own comparison ignores case, and "Lda" to "LDA" is a change.
    if (valor != lido.valor)
        r.set(QStringLiteral("valor"), valor);
    return r.save(base);
}

} // namespace DadosEmpresa
