/*
 * Edits and searches the list as plain text. Ids, Contem, Acrescenta and Remove all start from
 * Itens, and the two editors rebuild the whole text through Escreve, so an edit also tidies the
 * spacing. CondicaoSql and PadraoSql make the same membership test inside a query.
 */
#include "suppliers/data/ListaEspecialidades.h"

namespace ListaEspecialidades {

QStringList Itens(const db::Value &lista)
{
    if (lista.isNull())
        return {};
    return lista.toText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

std::vector<qint64> Ids(const db::Value &lista)
{
    std::vector<qint64> ids;
    for (const QString &item : Itens(lista)) {
        bool ok = false;
        const qint64 id = item.toLongLong(&ok);
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

bool Contem(const db::Value &lista, qint64 id)
{
    return Itens(lista).contains(QString::number(id));
}

db::Value Acrescenta(const db::Value &lista, qint64 id)
{
    QStringList itens = Itens(lista);
    const QString item = QString::number(id);
    if (!itens.contains(item))
        itens << item;
    return Escreve(itens);
}

db::Value Remove(const db::Value &lista, qint64 id)
{
    QStringList itens = Itens(lista);
    itens.removeAll(QString::number(id));
    return Escreve(itens);
}

db::Value Escreve(const QStringList &itens)
{
    if (itens.isEmpty())
        return db::Value::null();
    QString texto;
    for (const QString &item : itens)
        texto += item + QLatin1Char(' ');
    return db::Value(texto);
}

QString CondicaoSql(const QString &campo)
{
    // The space put before the field lets the first ID match too: "3 15 " is searched as " 3 15 ",
    // where "% 3 %" finds it. The last ID is matched through the space Escreve leaves after each
    // item.
    return QStringLiteral("(' ' || %1) LIKE ?").arg(campo);
}

QString PadraoSql(qint64 id)
{
    return QStringLiteral("% ") + QString::number(id) + QStringLiteral(" %");
}

} // namespace ListaEspecialidades
