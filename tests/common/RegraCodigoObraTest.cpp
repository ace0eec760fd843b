// A work's code stored with white space at either end, of any kind QString::trimmed takes off (a
// tab, a line end, a no-break space, a wide space), is one work to the memory side and to the SQL
// of both engines alike.

#include "common/RegraCodigoObra.h"
#include "platform/db/Database.h"
#include "platform/db/Doors.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "support/ServidorBaseDados.h"
#include "support/TestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every character of the basic plane that the memory side takes off a code's ends.
QString brancos()
{
    QString b;
    for (char32_t c = 0; c < 0x10000; ++c)
        if ((c < 0xd800 || c > 0xdfff) && QChar::isSpace(c))
            b += QChar(char16_t(c));
    return b;
}

qint64 conta(db::Database &base, const QString &condicao, const db::Params &valores)
{
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM Obras WHERE %1").arg(condicao), valores).toLong();
}

void confereRegra(db::Database &base)
{
    base.createTable({QStringLiteral("Obras"), {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obra"), 20)}, {}});
    QStringList mesma{QStringLiteral("W1"), QStringLiteral("w1 ")};
    for (const QChar c : brancos())
        mesma << QStringLiteral("W1") + c << c + QStringLiteral("w1") + c + c;
    // White space inside the code makes another code.
    const QStringList outras{QStringLiteral("W12"), QStringLiteral("W 1"), QStringLiteral("W\t1")};
    for (const QString &codigo : mesma + outras)
        base.execute(db::NewRecord(), QStringLiteral("INSERT INTO Obras (obra) VALUES (?)"), {codigo});
    if (base.isOnServer())
        base.executeScript(db::Replacement::creator("the index an earlier version made"),
                           QStringLiteral("CREATE INDEX \"obras.obra!regra\" ON Obras ((TRIM(obra)) COLLATE UNOCASE)"));
    RegraCodigoObra::IndexaServidor(base);
    for (const QString &procurada : {QStringLiteral("W1"), QStringLiteral(" w1\u00a0"), QStringLiteral("\tW1\r\n")}) {
        SCOPED_TRACE(procurada.toStdString());
        EXPECT_EQ(conta(base, RegraCodigoObra::Sql(QStringLiteral("obra")), {RegraCodigoObra::Parametro(procurada)}), mesma.size());
        EXPECT_EQ(conta(base, RegraCodigoObra::SqlEm(QStringLiteral("obra"), 2),
                        {RegraCodigoObra::Parametro(QStringLiteral("W12")), RegraCodigoObra::Parametro(procurada)}),
                  mesma.size() + 1);
        for (const QString &codigo : mesma)
            EXPECT_EQ(RegraCodigoObra::Chave(codigo), RegraCodigoObra::Chave(procurada)) << codigo.toStdString();
        for (const QString &codigo : outras)
            EXPECT_NE(RegraCodigoObra::Chave(codigo), RegraCodigoObra::Chave(procurada)) << codigo.toStdString();
    }
}

// The IDs of the rows of Codigos (aliased c) a condition selects, in order.
std::vector<qint64> ids(db::Database &base, const QString &condicao, const db::Params &valores)
{
    std::vector<qint64> l;
    for (db::Recordset r = base.openRecordset(QStringLiteral("SELECT c.ID FROM Codigos AS c WHERE %1 ORDER BY c.ID").arg(condicao), valores); !r.eof();
         r.moveNext())
        l.push_back(r.value(0).toLong());
    return l;
}

// Many works' rows read through SqlEmTabela are the rows SqlEm gives, and those the memory side's
// key names, whatever the case, accents and blanks of the codes stored and asked.
void confereRegraTabela(db::Database &base)
{
    base.createTable({QStringLiteral("Codigos"), {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("obra"), 20)}, {}});
    const QStringList guardados{QStringLiteral("W1"),       QStringLiteral("w1 "),      QStringLiteral("\u00a0W1\t"), QStringLiteral("W 1"),
                                QStringLiteral("Wá1"),      QStringLiteral("WÁ1 "),     QStringLiteral("Wa1"),        QStringLiteral("ÇÃO"),
                                QStringLiteral(" ção"),     QStringLiteral("CAO"),      QStringLiteral("W1")};
    for (const QString &codigo : guardados)
        base.execute(db::NewRecord(), QStringLiteral("INSERT INTO Codigos (obra) VALUES (?)"), {codigo});
    base.execute(db::NewRecord(), QStringLiteral("INSERT INTO Codigos (obra) VALUES (NULL)"));
    const std::vector<QStringList> pedidos{{QStringLiteral("w1")},
                                           {QStringLiteral("wá1"), QStringLiteral("W 1")},
                                           {QStringLiteral("wa1"), QStringLiteral("ção\u3000"), QStringLiteral("W1")},
                                           {QStringLiteral("cao"), QStringLiteral("nenhuma")}};
    for (const QStringList &pedido : pedidos) {
        SCOPED_TRACE(pedido.join(QLatin1Char('|')).toStdString());
        db::Params valores;
        QSet<QString> chaves;
        for (const QString &codigo : pedido) {
            valores.push_back(RegraCodigoObra::Parametro(codigo));
            chaves.insert(RegraCodigoObra::Chave(codigo));
        }
        std::vector<qint64> esperados;
        for (int i = 0; i < guardados.size(); ++i)
            if (chaves.contains(RegraCodigoObra::Chave(guardados[i])))
                esperados.push_back(i + 1);
        EXPECT_EQ(ids(base, RegraCodigoObra::SqlEm(QStringLiteral("c.obra"), int(valores.size())), valores), esperados);
        // A few codes, and as many as a run over many works asks, codes of no row beside them.
        for (const int outros : {0, 30}) {
            db::Params todos = valores;
            for (int i = 0; i < outros; ++i)
                todos.push_back(RegraCodigoObra::Parametro(QStringLiteral("X%1").arg(i)));
            const int n = int(todos.size());
            EXPECT_EQ(ids(base, RegraCodigoObra::SqlEmTabela(base, QStringLiteral("Codigos"), QStringLiteral("c.obra"), n), todos), esperados)
                << n << " codes";
        }
    }
}

TEST(RegraCodigoObraTest, ManyWorksRowsByTheirTableAreTheRowsTheRuleGivesInAFileAndOnTheServer)
{
    TempDir dir;
    db::Database ficheiro = db::Database::create(dir.path(QStringLiteral("codigos.ccustos")));
    confereRegraTabela(ficheiro);
    BVX_PRECISA_SERVIDOR();
    db::Database servidor = db::Database::openServer(servidorteste::esquemaProprio(QStringLiteral("regraobratabela")));
    confereRegraTabela(servidor);
}

TEST(RegraCodigoObraTest, ACodeWithAnyWhiteSpaceAtEitherEndIsOneWorkInMemoryAndInAFile)
{
    TempDir dir;
    db::Database base = db::Database::create(dir.path(QStringLiteral("obras.ccustos")));
    confereRegra(base);
}

TEST(RegraCodigoObraTest, ACodeWithAnyWhiteSpaceAtEitherEndIsOneWorkOnTheServerThroughItsIndex)
{
    BVX_PRECISA_SERVIDOR();
    db::Database base = db::Database::openServer(servidorteste::esquemaProprio(QStringLiteral("regraobra")));
    confereRegra(base);
    // The index an earlier version made, on plain spaces only, gives way to the rule's.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT string_agg(indexname, ',') FROM pg_catalog.pg_indexes WHERE schemaname = current_schema() "
                                         "AND indexname LIKE 'obras.obra!%'"))
                  .toText(),
              QStringLiteral("obras.obra!brancos"));
}

} // namespace
