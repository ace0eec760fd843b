#include "firm/FixtureFirma.h"

#include "costcontrol/data/FaturacaoClientes.h"
#include "firm/BasesFirma.h"
#include "platform/db/RowReader.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TableWriter.h"
#include "platform/xbase/XbaseError.h"
#include "support/MotorFirma.h"
#include "support/ServidorBaseDados.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The outside program's company folder with a client-document lines table, and the control
// folder that receives the copy.
class FaturacaoClientesTest : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        ASSERT_TRUE(QDir().mkpath(empresa()));
        ASSERT_TRUE(QDir().mkpath(controlo()));
    }

    QString empresa() const { return dados.path(QStringLiteral("ledger")); }
    QString controlo() const { return dados.path(QStringLiteral("controlo")); }
    QString copia() const { return QDir(controlo()).filePath(QStringLiteral("carvelo.faturacao")); }

    // fact02 with rows lines 1..n; row `mudada` has another description. The file is replaced.
    void escreveFact02(int linhas, int mudada = 0)
    {
        QFile::remove(QDir(empresa()).filePath(QStringLiteral("FACT02.DBF")));
        xbase::TableWriter w(QDir(empresa()).filePath(QStringLiteral("FACT02.DBF")),
                             {{QStringLiteral("CF"), 'C', 1},
                              {QStringLiteral("NRMOV"), 'C', 10},
                              {QStringLiteral("DATA"), 'D'},
                              {QStringLiteral("CODCF"), 'N', 6},
                              {QStringLiteral("DESCR"), 'C', 30},
                              {QStringLiteral("TOTALLIN"), 'N', 12, 2},
                              {QStringLiteral("ANULA"), 'L'},
                              {QStringLiteral("CODIGO"), 'C', 6},
                              {QStringLiteral("CODIGO2"), 'C', 6}});
        for (int i = 1; i <= linhas; ++i)
            w.addRow({QStringLiteral("C"), QString::number(i), QDate(2024, 1, 1).addDays(i), double(100 + i % 7),
                      i == mudada ? QStringLiteral("Alterada") : QStringLiteral("Linha %1").arg(i), i * 1.5, i % 2 == 0,
                      QStringLiteral("OB%1").arg(i % 3), QString()});
        w.finish();
    }

    // The copy's rows in their order, one text per row.
    QStringList linhasCopia(const QString &tabela = QStringLiteral("fact02"))
    {
        db::Database base = db::Database::open(copia(), db::Database::Mode::ReadOnly);
        db::RowReader r(base, QStringLiteral("SELECT * FROM ") + base.quotedTable(tabela) + QStringLiteral(" ORDER BY rowid"));
        QStringList linhas;
        while (r.next()) {
            QStringList campos;
            for (int c = 0; c < r.columnCount(); ++c)
                campos << (r.isNull(c) ? QStringLiteral("<null>") : r.value(c).toText());
            linhas << campos.join(QLatin1Char('|'));
        }
        return linhas;
    }

    // The same rows read straight from the source.
    QStringList linhasOrigem()
    {
        const xbase::Table t = xbase::Table::open(empresa(), QStringLiteral("fact02"));
        QStringList linhas;
        t.scan([&](const xbase::Row &r) {
            QStringList campos;
            for (int c = 0; c < int(t.columns().size()); ++c)
                campos << (r.isNull(c) ? QStringLiteral("<null>") : r.value(c).toText());
            linhas << campos.join(QLatin1Char('|'));
            return true;
        });
        return linhas;
    }
};

TEST_F(FaturacaoClientesTest, TheFirstImportCreatesTheCopyAndARefreshKeepsItEqualToTheSource)
{
    escreveFact02(100);
    const auto primeira = FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02"));
    EXPECT_TRUE(primeira.criada);
    EXPECT_EQ(primeira.registos, 100);
    EXPECT_TRUE(primeira.tiposEmFalta.empty());
    EXPECT_EQ(linhasCopia(), linhasOrigem());

    // Fields in the source's order under the outside program's lower-case names; "codigo" and
    // "codcf" indexed, "codigo2" not.
    db::Database base = db::Database::open(copia(), db::Database::Mode::ReadOnly);
    const auto def = base.tableDef(QStringLiteral("fact02"));
    ASSERT_TRUE(def);
    QStringList campos;
    for (const auto &f : def->fields)
        campos << f.name + QLatin1Char(':') + db::fieldTypeName(f.type);
    EXPECT_EQ(campos.join(QLatin1Char(' ')), QStringLiteral("cf:Text nrmov:Text data:Date codcf:Double descr:Text totallin:Double "
                                                            "anula:Boolean codigo:Text codigo2:Text"));
    QStringList indices;
    for (const auto &i : def->indexes)
        indices << i.name + QLatin1Char('=') + i.fields.join(QLatin1Char(',')) + (i.unique ? QStringLiteral("!") : QString());
    indices.sort();
    EXPECT_EQ(indices, QStringList({QStringLiteral("codcf=codcf"), QStringLiteral("codigo=codigo")}));
    base.close();

    // Imported again unchanged: the same table. Grown to 130 rows with row 7 changed: equal to
    // the source again, not only its new rows appended.
    const QStringList antes = linhasCopia();
    EXPECT_FALSE(FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("FACT02")).criada);
    EXPECT_EQ(linhasCopia(), antes);
    escreveFact02(130, 7);
    const auto renovada = FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02.dbf"));
    EXPECT_EQ(renovada.registos, 130);
    EXPECT_EQ(linhasCopia(), linhasOrigem());
    EXPECT_TRUE(linhasCopia().at(6).contains(QStringLiteral("|Alterada|")));
    // A source that shrank leaves no stale rows either.
    escreveFact02(3);
    FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02"));
    EXPECT_EQ(linhasCopia(), linhasOrigem());
}

// With the firm's databases on a server, the copy is made there by its first import, and a later
// one replaces its rows there; no file appears in the control folder.
TEST_F(FaturacaoClientesTest, OnAServerTheFirstImportMakesTheCopyThereAndALaterOneRenewsIt)
{
    BVX_PRECISA_SERVIDOR();
    MotorFirma motores;
    motores.coloca(Motor::Servidor, controlo());
    escreveFact02(10);
    const auto primeira = FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02"));
    EXPECT_TRUE(primeira.criada);
    EXPECT_EQ(primeira.registos, 10);
    escreveFact02(12, 3);
    const auto renovada = FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02"));
    EXPECT_FALSE(renovada.criada);
    EXPECT_EQ(renovada.registos, 12);
    EXPECT_FALSE(QFileInfo::exists(copia()));
    db::Database base = db::Database::open(motores.base(FaturacaoClientes::NomeFicheiro), db::Database::Mode::ReadOnly);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM fact02")).toLong(), 12);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT descr FROM fact02 WHERE nrmov = ?"), {QStringLiteral("3")}).toText(),
              QStringLiteral("Alterada"));
}

TEST_F(FaturacaoClientesTest, TypesWithoutAPlaceAreSaidAndGetASoundOne)
{
    xbase::TableWriter w(QDir(empresa()).filePath(QStringLiteral("rec01.dbf")),
                         {{QStringLiteral("codcf"), 'N', 6},
                          {QStringLiteral("valor"), 'Y'},
                          {QStringLiteral("taxa"), 'B'},
                          {QStringLiteral("obs"), 'M'},
                          {QStringLiteral("foto"), 'G'},
                          {QStringLiteral("nota"), 'C', 5},
                          {QStringLiteral("quando"), 'T'},
                          {QStringLiteral("num"), 'I'}});
    w.addRow({7.0, 12.5, 0.25, QStringLiteral("texto"), QStringLiteral("\x01\x02"), QString(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), qint64(3)});
    w.addRow({8.0, 0.0, 0.0, QString(), QString(), QStringLiteral("x"), db::Value(), qint64(-4)});
    w.finish();
    const auto r = FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("rec01"));
    QStringList faltas;
    for (const auto &t : r.tiposEmFalta)
        faltas << t.campo + QLatin1Char(' ') + t.tipo;
    EXPECT_EQ(faltas, QStringList({QStringLiteral("valor Y"), QStringLiteral("taxa B"), QStringLiteral("obs M"), QStringLiteral("foto G")}));
    db::Database base = db::Database::open(copia(), db::Database::Mode::ReadOnly);
    QStringList campos;
    const auto def = base.tableDef(QStringLiteral("rec01"));
    ASSERT_TRUE(def);
    for (const auto &f : def->fields)
        campos << f.name + QLatin1Char(':') + db::fieldTypeName(f.type);
    // Never "the previous field's type": the picture is left out.
    EXPECT_EQ(campos.join(QLatin1Char(' ')),
              QStringLiteral("codcf:Double valor:Double taxa:Double obs:Memo nota:Text quando:Date num:Long"));
    base.close();
    EXPECT_EQ(linhasCopia(QStringLiteral("rec01")),
              QStringList({QStringLiteral("7|12.5|0.25|texto||2024-05-06 07:08:09|3"), QStringLiteral("8|0|0||x|<null>|-4")}));
}

TEST_F(FaturacaoClientesTest, AFailureChangesNothing)
{
    // A source that cannot be read to its end: on the first import no file is made.
    escreveFact02(5);
    QFile fonte(QDir(empresa()).filePath(QStringLiteral("FACT02.DBF")));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    QByteArray bytes = fonte.readAll();
    fonte.close();
    const QByteArray danificada = bytes;
    const qsizetype total = danificada.lastIndexOf("        7.50"); // TOTALLIN of row 5
    ASSERT_GT(total, 0);
    QByteArray estragada = danificada;
    estragada.replace(total, 12, "************");
    const auto escreve = [&](const QByteArray &conteudo) {
        QFile f(QDir(empresa()).filePath(QStringLiteral("FACT02.DBF")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    };
    escreve(estragada);
    try {
        FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02"));
        ADD_FAILURE() << "no error";
    } catch (const xbase::Error &e) {
        EXPECT_EQ(e.kind(), xbase::ErrorKind::BadValue);
        EXPECT_EQ(e.column(), QStringLiteral("TOTALLIN"));
    }
    EXPECT_FALSE(QFile::exists(copia()));
    EXPECT_TRUE(QDir(controlo()).entryList(QDir::Files).isEmpty());

    // A refresh that fails half-way keeps the rows of the last import.
    escreve(danificada);
    FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02"));
    const QStringList antes = linhasCopia();
    escreve(estragada);
    EXPECT_THROW(FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02")), xbase::Error);
    EXPECT_EQ(linhasCopia(), antes);
    // So does a source folder without the table, or a name that is a path.
    for (const char *nome : {"climov1", "../controlo/fact02", "..\\fact02"})
        EXPECT_THROW(FaturacaoClientes::Importar(empresa(), controlo(), QString::fromLatin1(nome)), xbase::Error) << nome;
    EXPECT_THROW(FaturacaoClientes::Importar(dados.path(QStringLiteral("nada")), controlo(), QStringLiteral("fact02")), xbase::Error);
    EXPECT_EQ(linhasCopia(), antes);
}

// A firm on a server keeps the copy there: the first import makes its database on the server, as
// it makes the file in a folder, and a refresh finds it there.
TEST_F(FaturacaoClientesTest, OnAServerTheFirstImportMakesTheCopyThereAndARefreshFindsIt)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("faturacao"));
    ASSERT_TRUE(servidor);
    const BasesFirma::LugarEmConstrucao lugar(controlo(), BasesFirma::Lugar{servidor});
    escreveFact02(4);
    const auto primeira = FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02"));
    EXPECT_TRUE(primeira.criada);
    EXPECT_EQ(primeira.registos, 4);
    escreveFact02(6, 2);
    const auto renovada = FaturacaoClientes::Importar(empresa(), controlo(), QStringLiteral("fact02"));
    EXPECT_FALSE(renovada.criada);
    EXPECT_EQ(renovada.registos, 6);
    db::Database copia = db::Database::open(FaturacaoClientes::CaminhoFicheiro(controlo()));
    EXPECT_TRUE(copia.isOnServer());
    EXPECT_EQ(copia.scalar(QStringLiteral("SELECT descr FROM fact02 WHERE nrmov = '2'")).toText(), QStringLiteral("Alterada"));
    EXPECT_TRUE(QDir(controlo()).entryList(QDir::Files).isEmpty());
}
