#include "common/RegraCodigoObra.h"

#include <QStringList>

namespace RegraCodigoObra {

QString Chave(const QString &obra)
{
    return obra.trimmed().toCaseFolded();
}

QString Sql(const QString &campo)
{
    return QStringLiteral("TRIM(%1) = ? COLLATE UNOCASE").arg(campo);
}

QString SqlEm(const QString &campo, int quantos)
{
    QStringList marcas;
    for (int i = 0; i < quantos; ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("TRIM(%1) COLLATE UNOCASE IN (%2)").arg(campo, marcas.join(QStringLiteral(", ")));
}

QString Parametro(const QString &obra)
{
    return obra.trimmed();
}

} // namespace RegraCodigoObra
