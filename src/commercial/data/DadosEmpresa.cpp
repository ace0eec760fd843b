#include "commercial/data/DadosEmpresa.h"

#include "costcontrol/data/BaseControlo.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace DadosEmpresa {

std::vector<Item> Le(const QString &pastaControlo)
{
    db::Database base = BaseControlo::Abre(pastaControlo);
    std::vector<Item> itens;
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, nomedodado, valor FROM DadosEmpresa ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        itens.push_back({rs.value(0).toLong(), rs.value(1).toText(), rs.value(2).isNull() ? QString() : rs.value(2).toText()});
    return itens;
}

bool Grava(const QString &pastaControlo, qint64 id, const QString &valor)
{
    db::Database base = BaseControlo::Abre(pastaControlo);
    db::Transaction t(base);
    if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM DadosEmpresa WHERE ID = ?"), {id}).toLong() == 0)
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("DadosEmpresa %1").arg(id));
    // Compared exactly: the database's own comparison ignores case, and "Lda" to "LDA" is a change.
    const db::Value v = base.scalar(QStringLiteral("SELECT valor FROM DadosEmpresa WHERE ID = ?"), {id});
    const QString guardado = v.isNull() ? QString() : v.toText();
    if (guardado == valor)
        return false;
    base.execute(QStringLiteral("UPDATE DadosEmpresa SET valor = ? WHERE ID = ?"), {valor, id});
    t.commit();
    return true;
}

} // namespace DadosEmpresa
