#include "CopiaServidor.h"

#include "common/RegraCodigoObra.h"
#include "platform/db/RowReader.h"

#include <QStringList>

#include <algorithm>

namespace CopiaServidor {

namespace {

// Rows sent in one statement: a network pays for each round trip, a copy row by row would be
// most of the benchmark's preparation.
constexpr int kValoresPorInstrucao = 4000;

qint64 copiaTabela(db::Database &origem, db::Database &destino, const db::TableDef &tabela)
{
    QStringList campos;
    for (const db::FieldDef &f : tabela.fields)
        campos << db::Database::quoteIdentifier(f.name);
    const QString lista = campos.join(QStringLiteral(", "));
    const QString linha = QLatin1Char('(') + QStringList(campos.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    const int porInstrucao = std::max(1, kValoresPorInstrucao / int(campos.size()));
    const QString nome = db::Database::quoteIdentifier(tabela.name);
    const auto envia = [&](const db::Params &valores, int linhas) {
        QStringList todas(linhas, linha);
        destino.execute(db::Replacement::creator("the server benchmark's copy of a file"),
                        QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(nome, lista, todas.join(QStringLiteral(", "))), valores);
    };
    qint64 copiadas = 0;
    db::Params valores;
    int linhas = 0;
    for (db::RowReader r(origem, QStringLiteral("SELECT %1 FROM %2").arg(lista, nome)); r.next();) {
        for (int i = 0; i < int(campos.size()); ++i)
            valores.push_back(r.value(i));
        if (++linhas == porInstrucao) {
            envia(valores, linhas);
            copiadas += linhas;
            valores.clear();
            linhas = 0;
        }
    }
    if (linhas > 0)
        envia(valores, linhas);
    // The counter goes on after the highest number copied, as the file's would.
    for (const db::FieldDef &f : tabela.fields)
        if (f.type == db::FieldType::Counter) {
            const qint64 proximo = origem.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(db::Database::quoteIdentifier(f.name), nome)).toLong() + 1;
            destino.executeScript(db::Replacement::creator("the server benchmark's copy of a file"),
                                  QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 RESTART WITH %3")
                                      .arg(db::Database::quoteIdentifier(tabela.name.toLower()), db::Database::quoteIdentifier(f.name.toLower()))
                                      .arg(proximo));
        }
    return copiadas + linhas;
}

} // namespace

db::ServerAddress Esquema(db::ServerAddress servidor, const QString &esquema)
{
    servidor.schema = esquema;
    return servidor;
}

void Esvazia(const db::ServerAddress &servidor, const QString &esquema)
{
    // The schema's name is the benchmark's own (letters, digits and underscores).
    const QString nome = db::Database::quoteIdentifier(esquema);
    db::Database::openServer(Esquema(servidor, QString()))
        .executeScript(db::Replacement::creator("the server benchmark's own schema"),
                       QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(nome));
}

qint64 Copia(const QString &caminho, const db::ServerAddress &servidor, const QString &esquema)
{
    Esvazia(servidor, esquema);
    db::Database origem = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    db::Database destino = db::Database::openServer(Esquema(servidor, esquema));
    db::Transaction t(destino);
    qint64 linhas = 0;
    for (const QString &nome : origem.tableNames()) {
        const std::optional<db::TableDef> tabela = origem.tableDef(nome);
        if (!tabela)
            continue;
        destino.createTable(*tabela);
        linhas += copiaTabela(origem, destino, *tabela);
    }
    RegraCodigoObra::IndexaServidor(destino);
    t.commit();
    // A firm's server has planned by its tables' statistics since its own upkeep came round, a
    // minute or so after the copy: the windows are timed as on that server, not on one whose
    // upkeep happened to come round in the middle of the runs.
    QStringList tabelas;
    for (const QString &nome : destino.tableNames())
        tabelas << db::Database::quoteIdentifier(nome.toLower());
    if (!tabelas.isEmpty())
        destino.executeScript(db::Replacement::creator("the server benchmark's copy of a file"),
                              QStringLiteral("ANALYZE ") + tabelas.join(QStringLiteral(", ")));
    return linhas;
}

} // namespace CopiaServidor
