// The consultation registers' store: the budget register's creation and upgrade, insertions that
// keep the order of every other line, the placement of a request's lines, saves that write only
// what changed, and the reading of a copied block.

#include "budget/FixtureOrcamento.h"

#include "common/Globais.h"
#include "storage/BasesDeDados.h"
#include "suppliers/data/RegistoConsultas.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace {

namespace RC = RegistoConsultas;

// Takes the order numbers alone, in the sequence loaded, so a whole register can be compared with
// one vector.
std::vector<qint64> ordens(const std::vector<RC::Linha> &linhas)
{
    std::vector<qint64> o;
    for (const RC::Linha &l : linhas)
        o.push_back(l.ordem);
    return o;
}

class RegistoConsultasTest : public ::testing::Test
{
protected:
    FixtureOrcamento f;
    RC::Fonte orcamento;
};

TEST_F(RegistoConsultasTest, CreationGivesThreeHundredBlankNumberedLinesAndAnOlderTableGainsItsUser)
{
    BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
    const std::vector<RC::Linha> linhas = RC::Carrega(DbOrcamento, orcamento);
    ASSERT_EQ(linhas.size(), 300u);
    EXPECT_EQ(linhas.front().ordem, 1);
    EXPECT_EQ(linhas.back().ordem, 300);
    // Blank lines hold an empty text as supplier but Null as user, since nobody has saved them
    // yet.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ControleConsultas WHERE fornecedor = '' AND utilizador IS NULL")).toLong(),
              300);
    EXPECT_FALSE(BasesDeDados::FaltaControleConsultas(DbOrcamento));

    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DROP TABLE ControleConsultas"));
    // The older table has every column but utilizador, which is enough for it to be reported as
    // lacking.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("CREATE TABLE ControleConsultas (ID INTEGER PRIMARY KEY, especialidade TEXT, fornecedor TEXT, "
                                       "datapedido TEXT, datarecebido TEXT, observacoes TEXT, ordem INTEGER)"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ControleConsultas (especialidade, fornecedor, ordem) VALUES ('Betão', 'Alfa', 1)"));
    ASSERT_TRUE(BasesDeDados::FaltaControleConsultas(DbOrcamento));
    // Run on an existing table, the creation adds the column and keeps the rows: one line comes
    // back, not three hundred blank ones. Its Null user is loaded as an empty text.
    BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
    const std::vector<RC::Linha> antigas = RC::Carrega(DbOrcamento, orcamento);
    ASSERT_EQ(antigas.size(), 1u);
    EXPECT_EQ(antigas[0].fornecedor, QStringLiteral("Alfa"));
    EXPECT_TRUE(antigas[0].utilizador.isEmpty());
}

TEST_F(RegistoConsultasTest, InsertionsKeepTheOrderOfEveryOtherLine)
{
    BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
    std::vector<RC::Linha> linhas = RC::Carrega(DbOrcamento, orcamento);
    // Index 4 is row 5. Its ID is kept because the order number will change and only the ID can
    // tell where the line went.
    const qint64 quinta = linhas[4].id;
    // "Nova Consulta" on row 5: a blank line there, the former rows 5 to 300 on rows 6 to 301.
    RC::InsereLinhas(DbOrcamento, orcamento, &linhas[4], 1);
    linhas = RC::Carrega(DbOrcamento, orcamento);
    ASSERT_EQ(linhas.size(), 301u);
    // The numbers must run from 1 to 301 with no gap or repeat after the insertion.
    std::vector<qint64> esperadas(301);
    for (int i = 0; i < 301; ++i)
        esperadas[std::size_t(i)] = i + 1;
    EXPECT_EQ(ordens(linhas), esperadas);
    EXPECT_NE(linhas[4].id, quinta);
    EXPECT_EQ(linhas[5].id, quinta);

    // Lines added at the end follow the highest number, whatever the row count.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ControleConsultas SET ordem = 900 WHERE ID = ?"), {linhas.back().id});
    // The last of the 301 lines now has number 900, so the new ones must get 901 and 902;
    // numbering by row count would give 302 and 303 and put them before it.
    RC::AcrescentaLinhas(DbOrcamento, orcamento, 2);
    linhas = RC::Carrega(DbOrcamento, orcamento);
    EXPECT_EQ((std::vector<qint64>{linhas[301].ordem, linhas[302].ordem}), (std::vector<qint64>{901, 902}));
}

TEST_F(RegistoConsultasTest, ASaveWritesOnlyWhatChangedAndStampsTheUser)
{
    BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
    // The line as first loaded. Grava compares the edited line with it to find what changed, and
    // it is used again further down as an outdated copy.
    const RC::Linha antes = RC::Carrega(DbOrcamento, orcamento).front();
    db::SaveResult r;
    // Nothing changed: nothing written, no stamp.
    EXPECT_EQ(RC::Grava(DbOrcamento, orcamento, antes, antes, QStringLiteral("ana.silva"), r).utilizador, QString());
    RC::Linha depois = antes;
    depois.recebido = QStringLiteral("03/01/2025");
    // Grava returns the line as it now stands, stamp included, and that becomes the base of the
    // next save.
    RC::Linha gravada = RC::Grava(DbOrcamento, orcamento, antes, depois, QStringLiteral("ana.silva.longo"), r);
    EXPECT_EQ(gravada.utilizador, QStringLiteral("ana.silva.longo"));
    // Another user's edit keeps the first stamp; emptying the user cell stamps the one saving.
    depois = gravada;
    depois.observacoes = QStringLiteral("ligar");
    gravada = RC::Grava(DbOrcamento, orcamento, gravada, depois, QStringLiteral("rui"), r);
    EXPECT_EQ(gravada.utilizador, QStringLiteral("ana.silva.longo"));
    depois = gravada;
    depois.utilizador.clear();
    gravada = RC::Grava(DbOrcamento, orcamento, gravada, depois, QStringLiteral("rui"), r);
    // Read again from the table, to show that the separate saves added up there and not just in
    // the returned copies.
    const RC::Linha lida = RC::Carrega(DbOrcamento, orcamento).front();
    EXPECT_EQ(lida.utilizador, QStringLiteral("rui"));
    EXPECT_EQ(lida.recebido, QStringLiteral("03/01/2025"));
    EXPECT_EQ(lida.observacoes, QStringLiteral("ligar"));
    EXPECT_EQ(lida.fornecedor, QString());

    // A grid loaded before "ligar" was stored types its own note: refused, nothing written; a
    // line deleted meanwhile is gone.
    depois = antes;
    depois.observacoes = QStringLiteral("enviar");
    // The base copy has empty notes while the table already holds "ligar", so the save is a
    // conflict. The caller gets its base line back, and the result carries the stored text so it
    // can be shown.
    EXPECT_EQ(RC::Grava(DbOrcamento, orcamento, antes, depois, QStringLiteral("rui"), r).observacoes, antes.observacoes);
    EXPECT_EQ(r.outcome, db::SaveResult::Outcome::Conflict);
    EXPECT_EQ(r.stored.toText(), QStringLiteral("ligar"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM ControleConsultas WHERE ID = ?"), {antes.id});
    RC::Grava(DbOrcamento, orcamento, lida, depois, QStringLiteral("rui"), r);
    EXPECT_EQ(r.outcome, db::SaveResult::Outcome::Gone);
    // Saving a deleted line must not insert it again.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ControleConsultas WHERE ID = ?"), {antes.id}).toLong(), 0);
}

TEST(RegistoConsultasColocacao, ARequestGoesToItsSpecialtysBlockOrOpensOne)
{
    const QString betao = QStringLiteral("Estruturas - Betão");
    const QString ferro = QStringLiteral("Estruturas - Ferro");
    // A register of 30 lines; rotulos and fornecedores by line (1-based).
    const auto registo = [](std::vector<std::pair<int, QString>> rotulos, std::vector<int> comFornecedor) {
        QStringList r, f;
        for (int i = 0; i < 30; ++i) {
            r << QString();
            f << QString();
        }
        for (const auto &[linha, texto] : rotulos)
            r[linha - 1] = texto;
        for (int linha : comFornecedor)
            f[linha - 1] = QStringLiteral("Fornecedor %1").arg(linha);
        return std::pair{r, f};
    };
    // What Coloca should answer: the line before which to insert and how many (0 and 0 when there
    // is room), the first line the request takes, and whether the specialty's label must be
    // written because its block is new.
    struct Caso
    {
        const char *nome;
        std::pair<QStringList, QStringList> registo;
        int inserirAntes, quantas, primeira;
        bool rotulo;
    };
    // All cases place two lines for betao. A new block leaves one blank line after the last
    // supplier: row 10 gives 12. In block 5-8 the last supplier is on row 7 and the next block
    // starts on 9, so two lines are inserted before row 8 and the request starts there. The last
    // block has nothing below it, so after row 22 it goes on at 23 with no insertion.
    const Caso casos[] = {
        {"no line has a supplier", registo({}, {}), 0, 0, 1, true},
        {"no block, last supplier on row 10", registo({{1, ferro}}, {1, 2, 10}), 0, 0, 12, true},
        {"block 5-8 followed by one on row 9", registo({{5, betao}, {9, ferro}}, {5, 6, 7, 9}), 8, 2, 8, false},
        {"the last block, last supplier on row 22", registo({{1, ferro}, {20, betao}}, {1, 20, 21, 22}), 0, 0, 23, false},
        {"a label only, the next block right below", registo({{5, betao}, {6, ferro}}, {6}), 6, 2, 6, false},
    };
    for (const Caso &c : casos) {
        const RC::Colocacao col = RC::Coloca(c.registo.first, c.registo.second, betao, 2);
        EXPECT_EQ(col.inserirAntes, c.inserirAntes) << c.nome;
        EXPECT_EQ(col.quantas, c.quantas) << c.nome;
        EXPECT_EQ(col.primeira, c.primeira) << c.nome;
        EXPECT_EQ(col.rotulo, c.rotulo) << c.nome;
    }
}

TEST(RegistoConsultasColocacao, ACopiedBlockEndsAtItsLastLineBreak)
{
    EXPECT_TRUE(RC::LeBloco(QString()).empty());
    // The break after the last line ends it and does not open an empty third row.
    const std::vector<QStringList> bloco = RC::LeBloco(QStringLiteral("a\tb\tc\r\nd\te\tf\r\n"));
    ASSERT_EQ(bloco.size(), 2u);
    EXPECT_EQ(RC::LarguraBloco(bloco), 3);
    EXPECT_EQ(bloco[1], (QStringList{QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")}));
    // A bare line feed separates rows too, and a last line without a break still counts.
    EXPECT_EQ(RC::LeBloco(QStringLiteral("x\ny")).size(), 2u);
}

} // namespace
