#include "app/FixtureApp.h"

#include "app/files/CopiaTabelas.h"
#include "common/Linguagens2.h"
#include "support/Fixture.h"
#include "support/ServidorBaseDados.h"

#include <QDir>

// Side databases and the cost-control database in a folder whose name holds a quote, so that a
// path pasted into SQL text would break.
class CopiaTabelasTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        FixtureApp::SetUp();
        controlo = pasta.path(QStringLiteral("Controlo d'Obra"));
        ASSERT_TRUE(QDir().mkpath(controlo));
        destino = QDir(controlo).filePath(QStringLiteral("BREVANTIX.CCUSTOS"));
        db::Database::create(destino).close();
        for (const CopiaTabelas::Origem &o : CopiaTabelas::Origens()) {
            // One side database is missing; another lacks one of its tables.
            if (o.ficheiro == QLatin1String("carvelo.conf"))
                continue;
            db::Database lado = db::Database::create(QDir(controlo).filePath(o.ficheiro.toUpper()));
            for (const QString &t : o.tabelas) {
                if (t == QLatin1String("Scrum"))
                    continue;
                lado.createTable({t,
                                  {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("Nome"), 50),
                                   db::FieldDef::boolean(QStringLiteral("Feito"))},
                                  {}});
                lado.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (Nome, Feito) VALUES (?, ?), (?, ?)").arg(lado.quotedTable(t)),
                             {t, db::Value(true), QStringLiteral("segunda"), db::Value()});
            }
            lado.close();
        }
    }

    static QStringList todas()
    {
        QStringList t;
        for (const CopiaTabelas::Origem &o : CopiaTabelas::Origens())
            t += o.tabelas;
        return t;
    }

    TempDir pasta;
    QString controlo;
    QString destino;
};

TEST_F(CopiaTabelasTest, CopiesEveryTableTheSourcesHoldAndAsksBeforeReplacing)
{
    QStringList perguntadas;
    const auto nunca = [&](const QString &t) {
        perguntadas << t;
        return false;
    };
    const CopiaTabelas::Resultado r = CopiaTabelas::Copiar(controlo, destino, nunca);
    EXPECT_EQ(todas().size(), 22);
    EXPECT_EQ(r.copiadas.size(), 20);
    // The missing side file is named apart; the table a file lacks fails with its cause.
    EXPECT_EQ(r.ausentes, QStringList{QStringLiteral("carvelo.conf")});
    ASSERT_EQ(r.falhadas.size(), 1u);
    EXPECT_EQ(r.falhadas.front().tabela, QStringLiteral("Scrum"));
    EXPECT_EQ(r.falhadas.front().causa, Linguagens2::Traduz(8931).arg(QStringLiteral("Scrum"), QStringLiteral("carvelo.obras")));
    EXPECT_TRUE(r.ignoradas.isEmpty());
    EXPECT_TRUE(perguntadas.isEmpty());

    db::Database alvo = db::Database::open(destino);
    EXPECT_EQ(alvo.scalar(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal")).toLong(), 2);
    EXPECT_EQ(alvo.scalar(QStringLiteral("SELECT Feito FROM Encomendas WHERE Nome = ?"), {QStringLiteral("Encomendas")}),
              db::Value(true));
    EXPECT_TRUE(alvo.scalar(QStringLiteral("SELECT Feito FROM Encomendas WHERE Nome = ?"), {QStringLiteral("segunda")}).isNull());
    alvo.execute(fixtureDoor(), QStringLiteral("DELETE FROM Layout"));
    alvo.close();

    // A second run keeps what the user keeps, and replaces what the user agrees to.
    const CopiaTabelas::Resultado mantidas = CopiaTabelas::Copiar(controlo, destino, nunca);
    EXPECT_TRUE(mantidas.copiadas.isEmpty());
    EXPECT_EQ(mantidas.ignoradas.size(), 20);
    EXPECT_EQ(perguntadas.size(), 20);

    const CopiaTabelas::Resultado trocadas =
        CopiaTabelas::Copiar(controlo, destino, [](const QString &t) { return t == QLatin1String("Layout"); });
    EXPECT_EQ(trocadas.copiadas, QStringList{QStringLiteral("Layout")});
    alvo = db::Database::open(destino);
    EXPECT_EQ(alvo.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 2);
    EXPECT_FALSE(alvo.hasTable(QStringLiteral("Scrum")));
    alvo.close();
}

TEST_F(CopiaTabelasTest, AttachingNeverCreatesAFileAndATargetOutOfReachIsAnError)
{
    db::Database alvo = db::Database::open(destino);
    const QString falta = QDir(controlo).filePath(QStringLiteral("não existe.db"));
    try {
        alvo.attach(falta, QStringLiteral("x"));
        ADD_FAILURE() << "attached a missing file";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.code(), db::ErrorCode::CantOpen);
    }
    EXPECT_FALSE(QFileInfo::exists(falta));
    EXPECT_THROW(alvo.attach(destino, QStringLiteral("a.b")), db::DbError);
    alvo.close();

    EXPECT_THROW(CopiaTabelas::Copiar(controlo, QDir(controlo).filePath(QStringLiteral("nada/BREVANTIX.CCUSTOS")),
                                      [](const QString &) { return true; }),
                 db::DbError);
}

TEST_F(CopiaTabelasTest, AMissingTargetIsMadeWholeAndFilledWithoutQuestions)
{
    QFile::remove(destino);
    const CopiaTabelas::Resultado r = CopiaTabelas::Copiar(controlo, destino, [](const QString &t) -> bool {
        ADD_FAILURE() << "asked about " << t.toStdString();
        return false;
    });
    EXPECT_EQ(r.copiadas.size(), 20);
    EXPECT_TRUE(r.ignoradas.isEmpty());

    db::Database alvo = db::Database::open(destino);
    EXPECT_EQ(alvo.scalar(QStringLiteral("SELECT COUNT(*) FROM Obras")).toLong(), 2);
    // What no source held stays as the creator made it.
    EXPECT_TRUE(alvo.hasField(QStringLiteral("Conferencias"), QStringLiteral("utilizador")));
    EXPECT_TRUE(alvo.hasField(QStringLiteral("Fornecimentos"), QStringLiteral("fornecedordemo")));
    alvo.close();
}

// A folder that holds none of the older side files, as a firm that never had them: nothing copied,
// nothing failed, and the message names the files that were not there; a file that is there but
// cannot be read fails its tables with the cause.
TEST_F(CopiaTabelasTest, MissingSideFilesAreNamedAndOnlyWhatFailedIsAnError)
{
    for (const CopiaTabelas::Origem &o : CopiaTabelas::Origens())
        QFile::remove(QDir(controlo).filePath(o.ficheiro.toUpper()));
    const auto nunca = [](const QString &) { return false; };
    CopiaTabelas::Resultado r = CopiaTabelas::Copiar(controlo, destino, nunca);
    EXPECT_TRUE(r.falhadas.empty());
    EXPECT_EQ(r.ausentes.size(), qsizetype(CopiaTabelas::Origens().size()));
    MensagensUtilizador::Mensagem m = CopiaTabelas::Relatorio(r);
    EXPECT_EQ(m.estilo, MensagensUtilizador::Informacao);
    EXPECT_TRUE(m.texto.startsWith(Linguagens2::Traduz(5138).arg(0).arg(0).arg(0))) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("carvelo.enc, carvelo.conf"))) << m.texto.toStdString();

    QFile lixo(QDir(controlo).filePath(QStringLiteral("carvelo.conf")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("not a database, only some words long enough to be read as a header of one");
    lixo.close();
    r = CopiaTabelas::Copiar(controlo, destino, nunca);
    ASSERT_EQ(r.falhadas.size(), 1u);
    EXPECT_EQ(r.falhadas.front().tabela, QStringLiteral("Conferencias"));
    m = CopiaTabelas::Relatorio(r);
    EXPECT_EQ(m.estilo, MensagensUtilizador::Aviso);
    EXPECT_TRUE(m.texto.contains(QStringLiteral("Conferencias: carvelo.conf: ") + Linguagens2::Traduz(7603))) << m.texto.toStdString();
    EXPECT_FALSE(m.texto.contains(QStringLiteral("carvelo.conf,"))) << m.texto.toStdString();
}

// With the firm's databases on a server, the cost-control database there is the target: made
// there whole when missing, then filled from the side files of the control folder, its counters
// left where the files had them.
TEST_F(CopiaTabelasTest, OnAServerTheTargetIsTheFirmsDatabaseThere)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("copiatabelas"));
    ASSERT_TRUE(servidor);
    db::ServerAddress endereco = *servidor;
    endereco.schema = QStringLiteral("brevantix_ccustos");
    const QString alvoServidor = endereco.toText();
    const CopiaTabelas::Resultado r = CopiaTabelas::Copiar(controlo, alvoServidor, [](const QString &t) -> bool {
        ADD_FAILURE() << "asked about " << t.toStdString();
        return false;
    });
    EXPECT_EQ(r.copiadas.size(), 20);
    for (const CopiaTabelas::Falha &f : r.falhadas)
        EXPECT_EQ(f.tabela.toStdString(), "Scrum") << f.causa.toStdString();

    db::Database alvo = db::Database::open(alvoServidor);
    EXPECT_EQ(alvo.scalar(QStringLiteral("SELECT COUNT(*) FROM ObrasMensal")).toLong(), 2);
    EXPECT_EQ(alvo.scalar(QStringLiteral("SELECT Feito FROM Encomendas WHERE Nome = ?"), {QStringLiteral("Encomendas")}),
              db::Value(true));
    alvo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Layout (Nome) VALUES (?)"), {QStringLiteral("terceira")});
    EXPECT_EQ(alvo.lastInsertId(), 3);
    alvo.close();

    // A second run asks about each table the target holds.
    QStringList perguntadas;
    const CopiaTabelas::Resultado mantidas = CopiaTabelas::Copiar(controlo, alvoServidor, [&](const QString &t) {
        perguntadas << t;
        return t == QLatin1String("Layout");
    });
    EXPECT_EQ(mantidas.copiadas, QStringList{QStringLiteral("Layout")});
    EXPECT_EQ(perguntadas.size(), 20);
    alvo = db::Database::open(alvoServidor);
    EXPECT_EQ(alvo.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 2);
}
