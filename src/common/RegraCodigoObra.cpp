#include "common/RegraCodigoObra.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace RegraCodigoObra {

namespace {

// Every character QString::trimmed takes off either end (the white space of every script, the
// no-break spaces, tabs and line ends), so that both engines strip from a stored code what Chave
// strips from it: TRIM with no list takes off plain spaces only.
const QString kRegraBrancos = QStringLiteral(u"\t\n\v\f\r \u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005"
                                             u"\u2006\u2007\u2008\u2009\u200a\u2028\u2029\u202f\u205f\u3000");

// The expression a work's code is compared by and its collation: the condition and the server's
// index are written from these alone, so that the server sees in the one what the other holds.
// TRIM with its characters reads the same on both engines.
QString regraExpressao(const QString &campo)
{
    return QStringLiteral("TRIM(%1, '%2')").arg(campo, kRegraBrancos);
}

const QString kRegraColacao = QStringLiteral("UNOCASE");

// From how many codes SqlEmTabela reads the table's codes as stored: a few codes are found on the
// server through the rule's index, a look-up each, where reading every stored code of a large
// table would cost more.
constexpr int kCodigosDaTabela = 16;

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

QString SqlEmTabela(const db::Database &base, const QString &tabela, const QString &campo, int quantos)
{
    if (!base.isOnServer() || quantos < kCodigosDaTabela)
        return SqlEm(campo, quantos);
    // The codes as stored, each once, kept whole (OFFSET 0): merged into the condition, the server
    // would judge every row by the rule before grouping them. The byte order's collation goes by
    // its standard name, unquoted.
    const QString guardado = QStringLiteral("codigo_guardado");
    const QString nome = campo.mid(campo.lastIndexOf(QLatin1Char('.')) + 1);
    return QStringLiteral("%1 COLLATE ucs_basic IN (SELECT %2 FROM (SELECT DISTINCT %3 COLLATE ucs_basic AS %2 FROM %4 OFFSET 0) AS guardados WHERE %5)")
        .arg(campo, guardado, nome, tabela, SqlEm(guardado, quantos));
}

QString Parametro(const QString &obra)
{
    return obra.trimmed();
}

std::vector<db::Value> Parametros(const QStringList &obras)
{
    std::vector<db::Value> valores;
    valores.reserve(std::size_t(obras.size()));
    for (const QString &o : obras)
        valores.push_back(Parametro(o));
    return valores;
}

void IndexaServidor(db::Database &base)
{
    if (!base.isOnServer())
        return;
    // One script for every table: each change of the schema makes the server's connection ask its
    // catalogue again, and over a link each asking is a wait.
    QStringList script;
    for (const QString &tabela : base.tableNames()) {
        const QString campo = base.findField(tabela, QStringLiteral("obra"));
        if (campo.isEmpty())
            continue;
        // Named after its table, as every index of the server's schema is. The one an earlier
        // version made took off plain spaces only: the condition no longer reads it.
        const QString nome = tabela.toLower() + QStringLiteral(".obra!brancos");
        const QString anterior = tabela.toLower() + QStringLiteral(".obra!regra");
        script << QStringLiteral("DROP INDEX IF EXISTS %1").arg(db::Database::quoteIdentifier(anterior))
               << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 ((%3) COLLATE %4)")
                      .arg(db::Database::quoteIdentifier(nome), base.quotedTable(tabela), regraExpressao(base.quotedField(tabela, campo)),
                           kRegraColacao);
    }
    if (!script.isEmpty())
        base.executeScript(db::Replacement::creator("the index a work's code is found by on the server"), script.join(QStringLiteral("; ")));
}

} // namespace RegraCodigoObra
