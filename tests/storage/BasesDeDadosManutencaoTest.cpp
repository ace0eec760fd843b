/*
 * Runs the compact and repair commands on real files in a scratch folder and checks what they
 * leave on disk, in the global handles DbOrcamento and DbBaseDados, and in the messages they
 * return. The fixture fills a budget beside its price database and opens both. A test then closes,
 * locks, damages or shares a file, queues the message it expects on the scripted host, and runs
 * the command through mostrando. Bytes, rows or handles taken beforehand are compared with what is
 * there afterwards. Damage is written straight into the SQLite file while the budget is closed.
 */
#include "FicheirosTeste.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A maintenance command as the main window runs it: what it has to say shown once it is done.
template <class Operacao>
auto mostrando(Operacao operacao)
{
    // The operation fills this list and mostrando shows it after the operation has returned, so an
    // expected message must be queued on the scripted host before the call. The return type
    // follows the operation: bool for compaction, ResultadoReparacao for repair.
    MsgBoxCentrada::Mensagens avisos;
    const auto resultado = operacao(avisos);
    MsgBoxCentrada::MostraMensagens(avisos);
    return resultado;
}

class ManutencaoTest : public FicheirosTeste
{
protected:
    void SetUp() override
    {
        FicheirosTeste::SetUp();
        // The price database comes first because a budget takes its starting groups and notes from
        // it when it is created.
        criarBaseDados();
        criarOrcamentoComoNovo();
        preencherOrcamento(DbOrcamento);
        DbBaseDados = db::Database::open(CaminhoBaseDados);
    }

    // Enough articles to fill many pages of the file.
    void acrescentarArtigos(db::Database &base, int primeiro, int quantos)
    {
        // One transaction for the whole batch; otherwise each of up to 2000 inserts would be
        // committed on its own.
        db::Transaction t(base);
        // IDs run from primeiro to primeiro + quantos - 1, so (1000, 1500) gives 1000 to 2499. A
        // four-digit ID and a space, repeated 60 times, make a description of 300 characters,
        // about 450 KB of text for 1500 rows.
        for (int id = primeiro; id < primeiro + quantos; ++id)
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (ID, Ordem, Art, Descricao) VALUES (?, ?, ?, ?)"),
                         {id, id, QStringLiteral("A%1").arg(id), QStringLiteral("%1 ").arg(id).repeated(60)});
        t.commit();
    }

    // Everything a table holds, as one text, to tell that no row or value changed.
    QString conteudo(db::Database &base, const QString &tabela)
    {
        // Ordering by ID keeps the text independent of the order in which the engine returns rows
        // after a rewrite. The table must therefore have an ID field.
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(base.quotedTable(tabela)));
        QStringList linhas;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList valores;
            // Values are joined by position, so a column that is moved or dropped changes the text
            // too.
            for (int i = 0; i < rs.fieldCount(); ++i)
                valores << db::toDebugString(rs.value(i));
            linhas << valores.join(QLatin1Char('|'));
        }
        return linhas.join(QLatin1Char('\n'));
    }

    QStringList ficheirosDaPasta() const
    {
        // Hidden files are listed as well, and the fixed name order lets a test compare the result
        // with a literal list.
        return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(ManutencaoTest, CompactionShrinksTheFileAndKeepsEveryRow)
{
    acrescentarArtigos(DbOrcamento, 1000, 1500);
    // Leaves 100 of the 1500 added rows. SQLite normally keeps the freed pages inside the file,
    // and the size is read after this delete, so the drop measured below comes from compaction.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID >= 1100"));
    const QString artigos = conteudo(DbOrcamento, QStringLiteral("Artigos"));
    const QString recursos = conteudo(DbOrcamento, QStringLiteral("ArtgRecursos"));
    const qint64 antes = QFileInfo(CaminhoOrcamento).size();
    const db::Database precos = DbBaseDados;

    EXPECT_TRUE(mostrando(BasesDeDados::CompactarOrcamento));

    EXPECT_LT(QFileInfo(CaminhoOrcamento).size(), antes / 2);
    // Compaction closes the budget on its way, so the global handle has to come back open,
    // writable and at the same path.
    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_FALSE(DbOrcamento.isReadOnly());
    EXPECT_EQ(DbOrcamento.path(), CaminhoOrcamento);
    EXPECT_EQ(conteudo(DbOrcamento, QStringLiteral("Artigos")), artigos);
    EXPECT_EQ(conteudo(DbOrcamento, QStringLiteral("ArtgRecursos")), recursos);
    EXPECT_EQ(DbOrcamento.integrityCheck(), QStringList());
    // Counters go on from where they were, past the deleted rows.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem) VALUES (1)"));
    // The highest ID ever given was 2499, while the highest one left is 1099. A counter rebuilt
    // from the remaining rows would give 1100 here.
    EXPECT_EQ(DbOrcamento.lastInsertId(), 2500);
    // The price database was not touched, nor any temporary file left.
    EXPECT_TRUE(DbBaseDados == precos);
    EXPECT_TRUE(DbBaseDados.isOpen());
    // Both databases are open at this point, so each has its -lock file beside it. Any further
    // name would be something the command left behind.
    EXPECT_EQ(ficheirosDaPasta(), (QStringList{QStringLiteral("obra.bvx"), QStringLiteral("obra.bvx-lock"),
                                               QStringLiteral("precos.bdd"), QStringLiteral("precos.bdd-lock")}));
}

TEST_F(ManutencaoTest, CompactionKeepsALockedBudgetReadOnlyAndTheBudgetUntouchedByThePriceDatabase)
{
    // Read-only mode by itself does not stop compaction: this test leaves OrcamentoBloqueado alone
    // and expects success, with the budget reopened in the mode it had.
    DbOrcamento.close();
    DbOrcamento = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
    const db::Database orcamento = DbOrcamento;
    EXPECT_TRUE(mostrando(BasesDeDados::CompactarOrcamento));
    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_TRUE(DbOrcamento.isReadOnly());

    // Taken after the first compaction, which may have replaced the handle, so that it is a valid
    // baseline for the second command.
    const db::Database orcamentoAgora = DbOrcamento;
    EXPECT_TRUE(mostrando(BasesDeDados::CompactarBaseDados));
    EXPECT_TRUE(DbOrcamento == orcamentoAgora);
    ASSERT_TRUE(DbBaseDados.isOpen());
    EXPECT_FALSE(DbBaseDados.isReadOnly());
    EXPECT_EQ(contarLinhas(DbBaseDados, QStringLiteral("Grupos")), 1);
}

// Compaction rewrites the file: a locked budget is refused before it is closed or touched.
TEST_F(ManutencaoTest, CompactionRefusesALockedBudgetAndLeavesItByteIdentical)
{
    // Adds 300 rows and deletes 290 of them, so there is space to win back and unchanged bytes
    // really mean a refusal.
    acrescentarArtigos(DbOrcamento, 1000, 300);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Artigos WHERE ID >= 1010"));
    DbOrcamento.close();
    // This flag makes the difference from the test above, where the budget was read-only too and
    // compaction went ahead.
    OrcamentoBloqueado = true;
    DbOrcamento = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
    const db::Database aberto = DbOrcamento;
    const QByteArray bytes = conteudoDoFicheiro(CaminhoOrcamento);

    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    EXPECT_FALSE(mostrando(BasesDeDados::CompactarOrcamento));
    EXPECT_EQ(conteudoDoFicheiro(CaminhoOrcamento), bytes);
    // The command itself asks nothing: the refusal comes back for the window to show.
    MsgBoxCentrada::Mensagens avisos;
    EXPECT_FALSE(BasesDeDados::CompactarOrcamento(avisos));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos.front().texto, Linguagens2::Traduz(506));
    EXPECT_EQ(avisos.front().estilo, MsgBoxCentrada::Ok);
    // The single queued answer was used up by the first call, through mostrando. The second call
    // went to the command directly, so its message stayed in the list.
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(DbOrcamento == aberto);
    EXPECT_TRUE(DbOrcamento.isOpen());
}

// Someone else holding the file open, even idle, stops both commands before they touch it.
TEST_F(ManutencaoTest, FileOpenElsewhereIsRefusedAndLeftByteIdentical)
{
    IdiomaActual = 2;
    // The cases point to the global path and handle instead of copying them, so each round reads
    // their current values. The texts are the English ones, hence the language set above.
    const struct
    {
        const char *caso;
        QString *caminho;
        db::Database *base;
        const char *texto;
        // False means refused. Compaction already returns that; a repair returns an enum, so its
        // cases compare with EmUso and turn that one result into false.
        std::function<bool()> operacao;
    } casos[] = {
        {"compact budget", &CaminhoOrcamento, &DbOrcamento, "Job in use", [] { return mostrando(BasesDeDados::CompactarOrcamento); }},
        {"repair budget", &CaminhoOrcamento, &DbOrcamento, "Job in use",
         [] { return mostrando(BasesDeDados::RepararOrcamento) != BasesDeDados::ResultadoReparacao::EmUso; }},
        {"compact price database", &CaminhoBaseDados, &DbBaseDados, "Database in use", [] { return mostrando(BasesDeDados::CompactarBaseDados); }},
        {"repair price database", &CaminhoBaseDados, &DbBaseDados, "Database in use",
         [] { return mostrando(BasesDeDados::RepararBaseDados) != BasesDeDados::ResultadoReparacao::EmUso; }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // A second handle that does nothing is enough for the refusal. It is opened before the
        // bytes are read, so the comparison covers just the command.
        db::Database outro = db::Database::open(*caso.caminho, db::Database::Mode::ReadOnly);
        const db::Database antes = *caso.base;
        const QByteArray bytes = conteudoDoFicheiro(*caso.caminho);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QString::fromUtf8(caso.texto));
        EXPECT_FALSE(caso.operacao());
        EXPECT_EQ(conteudoDoFicheiro(*caso.caminho), bytes);
        EXPECT_TRUE(*caso.base == antes);
        EXPECT_TRUE(caso.base->isOpen());
        outro.close();
    }
}

// As the budget-open command calls it, on a budget it could not open: a locked one comes back
// read-only.
TEST_F(ManutencaoTest, RepairOfASoundFileChangesNothingAndSaysNothing)
{
    DbOrcamento.close();
    // The budget is closed when the repair starts, so the mode it is reopened in has to come from
    // this flag. No message is queued, because a sound file is expected to give none.
    OrcamentoBloqueado = true;
    const QByteArray bytes = conteudoDoFicheiro(CaminhoOrcamento);
    EXPECT_EQ(mostrando(BasesDeDados::RepararOrcamento), BasesDeDados::ResultadoReparacao::Intacto);
    EXPECT_EQ(conteudoDoFicheiro(CaminhoOrcamento), bytes);
    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_TRUE(DbOrcamento.isReadOnly());
    EXPECT_EQ(mostrando(BasesDeDados::RepararBaseDados), BasesDeDados::ResultadoReparacao::Intacto);
    EXPECT_TRUE(DbBaseDados.isOpen());
}

// Overwrites one page deep inside a table's tree: the rows on it are lost to the engine, those
// before and after it are still there to read.
void manutencaoDanificarTabela(const QString &caminho, const QString &tabela)
{
    qint64 raiz = 0;
    {
        // The inner block ends this connection before the same file is written to as plain bytes
        // below.
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        raiz = base.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabela}).toLong();
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray cabecalho = f.read(100);
    // The page size is a big-endian pair: bytes 0x10 0x00 give 4096. The value 1 stands for 65536,
    // which does not fit in two bytes.
    const int tamanho = (uchar(cabecalho[16]) << 8 | uchar(cabecalho[17])) == 1 ? 65536 : (uchar(cabecalho[16]) << 8 | uchar(cabecalho[17]));
    // Pages are numbered from 1, so with pages of 4096 bytes page 5 starts at offset 16384.
    ASSERT_TRUE(f.seek((raiz - 1) * tamanho));
    const QByteArray pagina = f.read(tamanho);
    ASSERT_EQ(uchar(pagina[0]), 0x05) << "the table must span several pages";
    const int celulas = uchar(pagina[3]) << 8 | uchar(pagina[4]);
    // With three cells or more, the child taken from the second one has pages with rows on both
    // sides.
    ASSERT_GE(celulas, 3);
    // Entry 1 of the two-byte cell offsets that start at byte 12, which is bytes 14 and 15. The
    // cell it leads to begins with the child's page number in four bytes.
    const int celula = uchar(pagina[12 + 2 * 1]) << 8 | uchar(pagina[12 + 2 * 1 + 1]);
    const qint64 filha = qint64(uchar(pagina[celula])) << 24 | uchar(pagina[celula + 1]) << 16 | uchar(pagina[celula + 2]) << 8
                         | uchar(pagina[celula + 3]);
    ASSERT_TRUE(f.seek((filha - 1) * tamanho));
    f.write(QByteArray(tamanho, '\xA5'));
}

TEST_F(ManutencaoTest, RepairRecoversWhatCanBeReadAndKeepsTheDamagedFile)
{
    IdiomaActual = 2;
    // IDs 1000 to 2999 join the three articles of the filled budget, 2003 in all.
    acrescentarArtigos(DbOrcamento, 1000, 2000);
    const QString recursos = conteudo(DbOrcamento, QStringLiteral("Recursos"));
    const QString actividades = conteudo(DbOrcamento, QStringLiteral("ArtgActividades"));
    DbOrcamento.close();
    manutencaoDanificarTabela(CaminhoOrcamento, QStringLiteral("Artigos"));
    const QByteArray danificado = conteudoDoFicheiro(CaminhoOrcamento);
    // The damaged budget still opens, because the overwritten page belongs to the table's tree and
    // not to the file header.
    DbOrcamento = db::Database::open(CaminhoOrcamento);

    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Artigos"));
    EXPECT_EQ(mostrando(BasesDeDados::RepararOrcamento), BasesDeDados::ResultadoReparacao::Reparado);

    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_EQ(DbOrcamento.path(), CaminhoOrcamento);
    EXPECT_EQ(DbOrcamento.integrityCheck(), QStringList());
    EXPECT_EQ(DbOrcamento.foreignKeyCheck(), QStringList());
    // The other tables whole, Artigos without the damaged page but with rows on both sides of it.
    EXPECT_EQ(conteudo(DbOrcamento, QStringLiteral("Recursos")), recursos);
    EXPECT_EQ(conteudo(DbOrcamento, QStringLiteral("ArtgActividades")), actividades);
    const qint64 artigos = contarLinhas(DbOrcamento, QStringLiteral("Artigos"));
    EXPECT_LT(artigos, 2003);
    EXPECT_GT(artigos, 1000);
    // One row from each end of the table: 30 lies before the damaged page and 2999 after it.
    EXPECT_EQ(contarLinhas(DbOrcamento, QStringLiteral("Artigos"), QStringLiteral("ID IN (30, 2999)")), 2);
    // Relations and counters came along.
    EXPECT_EQ(DbOrcamento.relations().size(), 11u);
    // Being refused shows that the relations are enforced in the recovered file and not merely
    // listed.
    EXPECT_EQ(codigoDoErro([] { DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Grupos")); }), db::ErrorCode::RelatedRecords);
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem) VALUES (1)"));
    EXPECT_EQ(DbOrcamento.lastInsertId(), 3000);

    // The damaged file stays beside it, as it was.
    const QStringList guardados = QDir(pasta.path()).entryList({QStringLiteral("obra (*).bvx")}, QDir::Files);
    ASSERT_EQ(guardados.size(), 1);
    EXPECT_EQ(conteudoDoFicheiro(pasta.path(guardados.front())), danificado);
    EXPECT_TRUE(scriptedHost().asked().back().text.contains(guardados.front()));
}

// Killed at any step, a repair leaves at the budget's path the damaged file as it was or the
// whole recovered one, and the next repair finds nothing of it in the way.
TEST_F(ManutencaoTest, AKilledRepairLeavesAWholeBudgetAtItsPath)
{
    acrescentarArtigos(DbOrcamento, 1000, 2000);
    DbOrcamento.close();
    DbBaseDados.close();
    manutencaoDanificarTabela(CaminhoOrcamento, QStringLiteral("Artigos"));
    const QByteArray danificado = conteudoDoFicheiro(CaminhoOrcamento);
    // Removes whatever starts with "obra", kept copies and markers included, and writes the
    // damaged bytes back, so that each step begins from the same state.
    const auto repoe = [&] {
        for (const QString &f : ficheirosDaPasta())
            if (f.startsWith(QLatin1String("obra")))
                QFile::remove(pasta.path(f));
        QFile f(CaminhoOrcamento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(danificado);
    };
    for (const char *passo : {"recovering", "kept-damaged", "before-replace"}) {
        repoe();
        EXPECT_TRUE(killedAtStep(passo, [] { mostrando(BasesDeDados::RepararOrcamento); })) << passo;
        const QByteArray agora = conteudoDoFicheiro(CaminhoOrcamento);
        ASSERT_FALSE(agora.isEmpty()) << passo;
        // Bytes that differ from the damaged file are accepted only if they form a sound database;
        // a half-written file would fail here.
        if (agora != danificado) {
            db::Database recuperado = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
            EXPECT_EQ(recuperado.integrityCheck(), QStringList()) << passo;
        }
        // A kept copy of the damaged file is the damaged file, whole.
        for (const QString &f : QDir(pasta.path()).entryList({QStringLiteral("obra (*).bvx")}, QDir::Files))
            EXPECT_EQ(conteudoDoFicheiro(pasta.path(f)), danificado) << passo << " " << f.toStdString();
    }

    repoe();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Artigos"));
    EXPECT_EQ(mostrando(BasesDeDados::RepararOrcamento), BasesDeDados::ResultadoReparacao::Reparado);
    EXPECT_EQ(DbOrcamento.integrityCheck(), QStringList());
    QStringList obra = ficheirosDaPasta().filter(QStringLiteral("obra"));
    EXPECT_EQ(obra.size(), 3) << obra.join(QLatin1Char(' ')).toStdString(); // the budget, its marker, the damaged copy
    EXPECT_TRUE(ficheirosDaPasta().filter(QStringLiteral(".bvxtmp")).isEmpty());
}

TEST_F(ManutencaoTest, FileBeyondRepairIsLeftAsItWasAndTheUserTold)
{
    DbOrcamento.close();
    QFile f(CaminhoOrcamento);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // ReadWrite does not truncate, so the rest of the file stays in place behind these 200 bytes.
    f.write(QByteArray(200, 'x')); // the header and the list of tables are gone
    f.close();
    const QByteArray bytes = conteudoDoFicheiro(CaminhoOrcamento);

    // No text is given, so the test requires a message without fixing its wording.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok);
    EXPECT_EQ(mostrando(BasesDeDados::RepararOrcamento), BasesDeDados::ResultadoReparacao::Irrecuperavel);
    EXPECT_EQ(conteudoDoFicheiro(CaminhoOrcamento), bytes);
    EXPECT_FALSE(DbOrcamento.isOpen());
    // The name pattern also covers kept copies and the -lock marker, so neither may be there after
    // a repair that gave up.
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("obra*")}, QDir::Files), QStringList{QStringLiteral("obra.bvx")});
}

} // namespace
