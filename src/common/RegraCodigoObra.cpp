#include "common/RegraCodigoObra.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace RegraCodigoObra {

namespace {

// The expression a work's code is compared by and its collation: the condition and the server's
// index are written from these alone, so that the server sees in the one what the other holds.
QString regraExpressao(const QString &campo)
{
    return QStringLiteral("TRIM(%1)").arg(campo);
}

const QString kRegraColacao = QStringLiteral("UNOCASE");

} // namespace

QString Chave(const QString &obra)
{
    return obra.trimmed().toCaseFolded();
}

QString Sql(const QString &campo)
{
    return QStringLiteral("%1 = ? COLLATE %2").arg(regraExpressao(campo), kRegraColacao);
}

QString SqlEm(const QString &campo, int quantos)
{
    QStringList marcas;
    for (int i = 0; i < quantos; ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("%1 COLLATE %2 IN (%3)").arg(regraExpressao(campo), kRegraColacao, marcas.join(QStringLiteral(", ")));
}

QString Parametro(const QString &obra)
{
    return obra.trimmed();
}

void IndexaServidor(db::Database &base)
{
    if (!base.isOnServer())
        return;
    for (const QString &tabela : base.tableNames()) {
        const QString campo = base.findField(tabela, QStringLiteral("obra"));
        if (campo.isEmpty())
            continue;
        // Named after its table, as every index of the server's schema is.
        const QString nome = tabela.toLower() + QStringLiteral(".obra!regra");
        base.executeScript(db::Replacement::creator("the index a work's code is found by on the server"),
                           QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 ((%3) COLLATE %4)")
                               .arg(db::Database::quoteIdentifier(nome), base.quotedTable(tabela),
                                    regraExpressao(base.quotedField(tabela, campo)), kRegraColacao));
    }
}

} // namespace RegraCodigoObra
