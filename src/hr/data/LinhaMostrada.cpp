#include "hr/data/LinhaMostrada.h"

namespace LinhaMostrada {

db::SaveResult Grava(db::Database &base, const QString &tabela, const QString &campoChave, const Lida &lida,
                     const db::Value &agora, const Campos &novos, const Campos &daLinha)
{
    const db::Value chave = lida.id ? db::Value(*lida.id) : agora;
    if (chave.isNull()) {
        db::LoadedRecord nova = db::LoadedRecord::fresh(tabela, campoChave);
        for (const auto &[campo, valor] : daLinha)
            nova.set(campo, valor);
        for (const auto &[campo, valor] : novos)
            nova.set(campo, valor);
        return nova.save(base);
    }
    // A row shown is looked for by its own key: deleted meanwhile, it is gone, whatever row the
    // day, month or year holds now.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(tabela, campoChave, chave, lida.valores);
    for (const auto &[campo, valor] : novos)
        registo.set(campo, valor);
    return registo.save(base);
}

} // namespace LinhaMostrada
