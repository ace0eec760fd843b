// Every statement of the program that reaches a firm database runs on a database server too.
// Each statement text of the sources, as the compiler reads them (FontesLidas), its QString::arg
// places filled as the derived-marks walk fills them, is prepared on a file and on the tests'
// database server, each holding the cost-control file's tables as its schema declares them: one
// that some filling prepares on the file and none on the server is written in a form only the
// file's engine knows, and the walk names its source, line and body. Fixture sources show the walk
// catching each such form.

#include "FontesLidas.h"
#include "VariantesSql.h"

#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>


namespace {

// How far on a text that ends a statement may stand: a constant named in its arg places stands
// between them in the body's texts.
constexpr int kSqlFins = 4;
// The server is asked about this many fillings of one statement at most, once the file took them.
constexpr int kSqlTentativasServidor = 60;

// The firm's file and its database on the server, each with the cost-control file's tables.
struct SondasSql
{
    db::Database ficheiro = db::Database::createInMemory();
    db::Database servidor;
    QStringList tabelas;

    explicit SondasSql(const QString &esquema) : servidor(db::Database::openServer(servidorteste::esquemaProprio(esquema)))
    {
        QSet<QString> feitas;
        for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas()) {
            if (l.tipo != EsquemaControloCustos::Tipo::Tabela || l.base != EsquemaControloCustos::Base::Controlo
                || feitas.contains(l.tabela.toLower()))
                continue;
            feitas.insert(l.tabela.toLower());
            const db::TableDef t = EsquemaControloCustos::TabelaActual(l.tabela);
            ficheiro.createTable(t);
            servidor.createTable(t);
        }
        tabelas = ficheiro.tableNames();
    }
};

// Sources whose statements never reach a firm database, or statements the server cannot take
// yet, each with its reason.
const QMap<QString, QString> &sqlListadas()
{
    static const QMap<QString, QString> listadas = {
        {QStringLiteral("platform/db/"), QStringLiteral("the database layer's own statements of a file, beside its own for a server")},
        {QStringLiteral("budget/"), QStringLiteral("budgets and price databases, documents a user carries, are files alone")},
        {QStringLiteral("purchasing/maps/"), QStringLiteral("comparative maps read the budget they belong to, a file")},
        {QStringLiteral("costcontrol/data/ConferenciaFaturas.cpp"),
         QStringLiteral("its check rows are named by the table's key, which an older file's table lacks: there, and only on a "
                        "file, by the file's row number (ChaveConferencias); the table has its key wherever it is made or moved "
                        "to a server")},
        {QStringLiteral("costcontrol/data/DocumentosExternos.cpp: DocumentosExternos::LeConferencias"),
         QStringLiteral("reads the same table in the order of that key")},
    };
    return listadas;
}

bool sqlListada(const QString &fonte, const QString &corpo)
{
    for (auto l = sqlListadas().cbegin(); l != sqlListadas().cend(); ++l)
        if (fonte.startsWith(l.key()) || fonte + QStringLiteral(": ") + corpo == l.key())
            return true;
    return false;
}

// Whether the engine prepares the statement; its words when it does not.
bool sqlPrepara(db::Database &base, const QString &sql, QString *porque = nullptr)
{
    try {
        base.writesOf(sql);
        return true;
    } catch (const db::DbError &e) {
        if (porque)
            *porque = e.text();
        return false;
    }
}

// A text that can name a field: one word of letters, digits and underscores.
const QRegularExpression &campoSql()
{
    static const QRegularExpression campo(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]{0,40}$)"));
    return campo;
}

// The statements the file prepares and the server refuses: "source:line: body: statement (the
// server's words)".
QStringList sqlRecusadas(const FontesLidas &fontes, const QString &esquema)
{
    static const QRegularExpression instrucao(QStringLiteral(R"(^\s*(select|insert|update|replace|delete|with|pragma|attach)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    SondasSql sondas(esquema);
    QStringList recusadas;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        for (const CorpoLido &corpo : f.value().corpos) {
            if (sqlListada(f.key(), corpo.nome))
                continue;
            // A place a body fills with the one rule of a work's code holds that rule's condition
            // on the field it names: it is tried first, before the body's own texts.
            QStringList textos;
            for (const QString &t : corpo.textos)
                if (campoSql().match(t).hasMatch() && !textos.contains(CreditosObra::ObraSql(t)))
                    textos << CreditosObra::ObraSql(t);
            const qsizetype regra = textos.size();
            textos += corpo.textos;
            for (int i = int(regra); i < textos.size(); ++i) {
                bool noFicheiro = false;
                bool noServidor = false;
                int tentativas = 0;
                QString porque;
                QString recusada;
                // Some filling the file takes, and the server too; false once the server has had
                // its share of tries.
                const auto prova = [&](const QStringList &variantes) {
                    for (const QString &v : variantes) {
                        if (!sqlPrepara(sondas.ficheiro, v))
                            continue;
                        noFicheiro = true;
                        QString palavras;
                        if (sqlPrepara(sondas.servidor, v, &palavras))
                            return noServidor = true;
                        if (recusada.isEmpty()) {
                            recusada = v;
                            porque = palavras.section(QStringLiteral(" ["), 0, 0);
                        }
                        if (++tentativas >= kSqlTentativasServidor)
                            return true;
                    }
                    return false;
                };
                // No filling with a spare field: one takes any value on a file, and only its declared
                // type's on the server, so a place filled with one says nothing of the statement.
                bool feito = prova(variantesSql(instrucao, sondas.tabelas, textos, i, 0));
                for (int fim = i + 2; !feito && fim <= i + kSqlFins && fim < textos.size(); ++fim) {
                    QStringList saltados = textos;
                    saltados.erase(saltados.begin() + i + 1, saltados.begin() + fim);
                    feito = prova(variantesSql(instrucao, sondas.tabelas, saltados, i, 0, 2));
                }
                if (noFicheiro && !noServidor)
                    recusadas << QStringLiteral("%1:%2: %3: %4 (%5)").arg(f.key()).arg(corpo.linha).arg(corpo.nome, recusada.simplified(), porque);
            }
        }
    }
    recusadas.removeDuplicates();
    return recusadas;
}

TEST(SqlServidor, TheWalkCatchesEachFormOnlyTheFilesEngineKnows)
{
    BVX_PRECISA_SERVIDOR();
    const std::vector<FonteDeCaso> fontes = {
        {"commercial/Rowid.cpp", "const char *f() { return \"SELECT rowid, tipo FROM Faturas WHERE nfatura = ?\"; }\n", true},
        {"commercial/Pragma.cpp", "const char *f() { return \"PRAGMA table_info(Faturas)\"; }\n", true},
        {"commercial/Attach.cpp", "const char *f() { return \"ATTACH DATABASE ? AS outra\"; }\n", true},
        {"commercial/Glob.cpp", "const char *f() { return \"SELECT tipo FROM Faturas WHERE tipo GLOB 'F*'\"; }\n", true},
        {"commercial/Typeof.cpp", "const char *f() { return \"SELECT typeof(nfatura) FROM Faturas\"; }\n", true},
        {"commercial/Julianday.cpp", "const char *f() { return \"SELECT julianday('2024-01-01') - julianday('2023-01-01')\"; }\n", true},
        {"commercial/InsertOr.cpp", "const char *f() { return \"INSERT OR IGNORE INTO Faturas (tipo, nfatura) VALUES (?, ?)\"; }\n", true},
        {"commercial/Lugares.cpp",
         "struct S { S &arg(const char *); };\nS s(const char *);\n"
         "void f() { s(\"SELECT rowid FROM %1\").arg(\"Faturas\"); }\n",
         true},
        {"commercial/Padrao.cpp", "const char *f() { return \"SELECT tipo, nfatura FROM Faturas WHERE tipo = ? ORDER BY nfatura\"; }\n", false},
        {"commercial/Insere.cpp", "const char *f() { return \"INSERT INTO Faturas (tipo, nfatura) VALUES (?, ?)\"; }\n", false},
        {"commercial/Outra.cpp", "const char *f() { return \"SELECT x FROM TabelaDeOutroFicheiro\"; }\n", false},
    };
    // Each is named by its place: "source:line: body: statement (the server's words)".
    EsperaAchadas(fontes, sqlRecusadas(LeFontesDeCaso(fontes), QStringLiteral("walkfixture")));
}

TEST(SqlServidor, EveryStatementThatReachesAFirmDatabaseRunsOnTheServer)
{
    BVX_PRECISA_SERVIDOR();
    const QStringList recusadas = sqlRecusadas(FontesDoPrograma(), QStringLiteral("walkprogram"));
    EXPECT_TRUE(recusadas.isEmpty()) << recusadas.size() << " statements the server refuses:\n"
                                     << recusadas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
