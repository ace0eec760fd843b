/*
 * Checks what bringing the supplier tables up to date does to the cost-control and evaluation
 * files when a table, fields or indexes are gone, when nothing is missing, and when a file is
 * read-only or absent. The usual course is to take something out of the fixture's files, run the
 * upkeep, then reopen the files or compare their bytes to see what was written. The returned
 * report is checked beside the files: abre stays true except when the cost-control file itself is
 * gone. Handles a test opens itself are closed before the upkeep works on the same file.
 */
#include "suppliers/FixtureFornecedores.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using BaseControlo::Motivo;

class TabelasFornecedoresTest : public FixtureFornecedores
{
};

TEST_F(TabelasFornecedoresTest, AFileWithoutThePotentialSuppliersGetsTheTableInFourSteps)
{
    altera([](db::Database &b) { b.dropTable(QStringLiteral("FornecedoresPot")); });
    const BaseControlo::Relatorio r = actualizaRegisto(
        {});
    EXPECT_TRUE(r.abre);

    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // Dropped as FornecedoresPot and looked up as fornecedorespot: the test counts on table names
    // matching without regard to case.
    const db::TableDef pot = *base.tableDef(QStringLiteral("fornecedorespot"));
    QStringList nomes;
    for (const db::FieldDef &f : pot.fields)
        nomes << f.name;
    // One joined string checks the names, the number and the order of the fields together, so a
    // field added in another place fails here too.
    EXPECT_EQ(nomes.join(u' '), QStringLiteral("ID fornecedor nomefornecedor localidade email especialidades NIF Observacoes telefone "
                                               "email_texto email2_texto email2 email3_texto email3 email4_texto email4 utilizador"));
    for (const db::FieldDef &f : pot.fields)
        if (f.type == db::FieldType::Text) {
            EXPECT_EQ(f.effectiveSize(), 255) << f.name.toStdString();
            EXPECT_TRUE(f.allowZeroLength) << f.name.toStdString();
        }
    ASSERT_TRUE(pot.index(QStringLiteral("ID")));
    EXPECT_TRUE(pot.index(QStringLiteral("ID"))->primary);
    EXPECT_EQ(pot.indexes.size(), 1u);
    // The full login fits, however long.
    base.close();
    altera([](db::Database &b) {
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO fornecedorespot (nomefornecedor, utilizador) VALUES (?, ?)"),
                  {QStringLiteral("Firma"), QString(40, QLatin1Char('u'))});
    });
}

TEST_F(TabelasFornecedoresTest, CurrentFilesAreOnlyReadAndEachGroupIsCompletedWhole)
{
    // Whole contents are compared, so even a write that leaves the tables equal but changes a byte
    // of either file is caught.
    const QByteArray controlo = bytes(caminho()), aval = bytes(avaliacao());
    EXPECT_TRUE(actualizaRegisto().abre);
    EXPECT_EQ(bytes(caminho()), controlo);
    EXPECT_EQ(bytes(avaliacao()), aval);

    const QStringList emails = {QStringLiteral("email_texto"), QStringLiteral("email2_texto"), QStringLiteral("email2"),
                                QStringLiteral("email3_texto"), QStringLiteral("email3"), QStringLiteral("email4_texto"),
                                QStringLiteral("email4")};
    const QStringList marcas = {QStringLiteral("excluida"), QStringLiteral("encerrada")};
    const QString emails1 = QStringLiteral("Foi criado novo campo emails1 em fornecedores");
    const QString exclusao = QStringLiteral("Foi criado novos campos excluida e encerrada em fornecedores");
    const struct
    {
        const char *caso;
        // Fields taken out before the upkeep runs. Messages go by group: with encerrada alone
        // missing, the text naming both excluida and encerrada is still logged, while the count is
        // 1.
        QStringList sem;
        QStringList mensagens; // what the upkeep logs
        // 9 is the seven e-mail fields plus the two marks. 6 is what the pattern ^(?!email2$)
        // leaves of the seven: it rejects the exact name email2 but keeps email2_texto.
        int acrescentados;
    } casos[] = {
        {"both groups missing", emails + marcas, {emails1, exclusao}, 9},
        {"email2 there, the other six missing", QStringList(emails).filter(QRegularExpression(QStringLiteral("^(?!email2$)"))), {emails1}, 6},
        {"encerrada alone missing", {QStringLiteral("encerrada")}, {exclusao}, 1},
    };
    // The cases run on the same file, so each counts on the upkeep before it having put back what
    // was removed.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        altera([&](db::Database &b) { semCampos(b, QStringLiteral("Fornecedores"), c.sem); });
        // Must exist before the upkeep runs, or its log lines would not be captured.
        const RegistoCapturado registo;
        const BaseControlo::Relatorio r = actualizaRegisto({});
        for (const QString &m : c.mensagens)
            EXPECT_TRUE(registo.contem(m)) << "logged: " << m.toStdString();
        EXPECT_EQ(r.acrescentados.size(), c.acrescentados);
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        for (const QString &f : emails + marcas)
            EXPECT_TRUE(base.hasField(QStringLiteral("Fornecedores"), f)) << f.toStdString();
    }
}

TEST_F(TabelasFornecedoresTest, MissingIndexesAreMadeUnderTheirOwnNames)
{
    altera([](db::Database &b) { b.dropIndex(QStringLiteral("fornecedores"), QStringLiteral("nomefornecedoresIDX")); });
    {
        // The inner block closes this writable handle before the upkeep needs the evaluation file.
        db::Database aval = db::Database::open(avaliacao());
        aval.dropIndex(QStringLiteral("avaliacao"), QStringLiteral("fornecedor"));
    }
    actualizaRegisto({});
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    const std::optional<db::TableDef> fornecedores = base.tableDef(QStringLiteral("fornecedores"));
    ASSERT_TRUE(fornecedores);
    const db::IndexDef *nome = fornecedores->index(QStringLiteral("nomefornecedoresIDX"));
    ASSERT_TRUE(nome);
    // Two suppliers may carry the same name, so a unique index would be wrong here.
    EXPECT_FALSE(nome->unique);
    EXPECT_EQ(nome->fields, QStringList{QStringLiteral("nomefornecedor")});
    db::Database aval = db::Database::open(avaliacao(), db::Database::Mode::ReadOnly);
    EXPECT_TRUE(aval.tableDef(QStringLiteral("avaliacao"))->index(QStringLiteral("fornecedor")));
}

TEST_F(TabelasFornecedoresTest, AMissingEvaluationFileOrAReadOnlyFileIsToldOnceAndLeftAsItWas)
{
    // The evaluation file missing: named, not made, and the rest goes on.
    QFile::remove(avaliacao());
    altera([](db::Database &b) { b.dropIndex(QStringLiteral("fornecedores"), QStringLiteral("nomefornecedoresIDX")); });
    BaseControlo::Relatorio r = actualizaRegisto(
        {Linguagens2::Traduz(6105).arg(QStringLiteral("carvelo.aval"))});
    EXPECT_TRUE(r.abre);
    // The skipped index is reported with its reason, and abre above stays true: a missing
    // evaluation file does not stop the register.
    EXPECT_TRUE(r.ignorado(QStringLiteral("avaliacao.fornecedor"), Motivo::FicheiroEmFalta));
    EXPECT_FALSE(QFile::exists(avaliacao()));

    // A read-only cost-control file: one message with all it lacks, nothing written.
    altera([](db::Database &b) {
        // A table and two fields are taken out together, so that a message per missing item would
        // break the count of one below.
        b.dropTable(QStringLiteral("FornecedoresPot"));
        semCampos(b, QStringLiteral("Fornecedores"), {QStringLiteral("excluida"), QStringLiteral("encerrada")});
    });
    ASSERT_TRUE(QFile::setPermissions(caminho(), QFileDevice::ReadOwner));
    const QByteArray antes = bytes(caminho());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("só podem ser lidos"));
    r = AvisosControlo::ActualizaConjunto(pasta, EsquemaControloCustos::Conjunto::RegistoFornecedores);
    // The evaluation file is still gone at this point, so a count of one also shows that its
    // absence is not told a second time.
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_TRUE(r.abre);
    EXPECT_TRUE(r.acrescentados.isEmpty());
    EXPECT_EQ(bytes(caminho()), antes);
    // Write access comes back before the file is removed, since some systems refuse to delete a
    // read-only file.
    QFile::setPermissions(caminho(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // No cost-control file: told, never made.
    QFile::remove(caminho());
    r = actualizaRegisto({Linguagens2::Traduz(1002) + QStringLiteral(":\n") + QDir::toNativeSeparators(caminho())});
    EXPECT_FALSE(r.abre);
    EXPECT_FALSE(QFile::exists(caminho()));
}
