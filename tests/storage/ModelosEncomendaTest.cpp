// The order clause templates of the price database: the default row of a new file, the
// completion of older files, and the defaults held in memory for a file that cannot be written.

#include "FicheirosTeste.h"

#include "common/Globais.h"
#include "storage/BasesDeDados.h"
#include "storage/ModelosEncomenda.h"
#include "support/Fixture.h"

#include <QFile>

namespace {

class ModelosEncomendaTest : public FicheirosTeste
{
protected:
    // A price database as versions before the templates made it.
    db::Database baseAntiga()
    {
        CaminhoBaseDados = pasta.path(QStringLiteral("antiga.bdd"));
        BasesDeDados::CriarBaseDados();
        db::Database b = db::Database::open(CaminhoBaseDados);
        b.dropTable(QStringLiteral("Layout"));
        return b;
    }
    QByteArray conteudo()
    {
        QFile f(CaminhoBaseDados);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(ModelosEncomendaTest, OlderPriceDatabaseGetsTheDefaultRowOnceAndVerbatim)
{
    db::Database b = baseAntiga();
    BasesDeDados::CompletaBaseDados(b);
    ASSERT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 1);
    const ModelosEncomenda::Modelos m = ModelosEncomenda::Ler(b);
    EXPECT_EQ(m, ModelosEncomenda::PorOmissao());

    const QStringList observacoes = m.text7_2.split(QStringLiteral("\r\n"));
    ASSERT_EQ(observacoes.size(), 13);
    for (int i = 2; i <= 7; ++i)
        EXPECT_TRUE(observacoes[i].startsWith(QStringLiteral("     - "))) << i;
    EXPECT_TRUE(observacoes[6].contains(QStringLiteral("trabahadores")));
    EXPECT_TRUE(observacoes[11].contains(QStringLiteral("subempeiteiro")));
    EXPECT_EQ(m.text6_2.split(QStringLiteral("\r\n")).size(), 4);
    EXPECT_TRUE(m.text3_2.contains(QStringLiteral("apensa a esta Contrato")));
    EXPECT_TRUE(m.text5_2.startsWith(QStringLiteral("Os trabalhos deverão ser iniciados até dd/mmm/aaa\r\n")));
    EXPECT_TRUE(m.text7_1.contains(QStringLiteral("em mas de 10 dias")));
    EXPECT_EQ(m.text6_1, QStringLiteral("Os pagamentos serão efetuados a 30 dias da data da fatura."));

    // A second opening leaves the stored texts alone.
    b.execute(fixtureDoor(), QStringLiteral("UPDATE Layout SET text6_1 = 'A 45 dias.'"));
    BasesDeDados::CompletaBaseDados(b);
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 1);
    EXPECT_EQ(ModelosEncomenda::Ler(b).text6_1, QStringLiteral("A 45 dias."));
}

TEST_F(ModelosEncomendaTest, ReadOnlyPriceDatabaseIsLeftAsItIsAndReadsTheDefaults)
{
    baseAntiga().close();
    const QByteArray antes = conteudo();
    db::Database b = db::Database::open(CaminhoBaseDados, db::Database::Mode::ReadOnly);
    BasesDeDados::CompletaBaseDados(b);
    EXPECT_TRUE(b.findTable(QStringLiteral("Layout")).isEmpty());
    EXPECT_EQ(ModelosEncomenda::Ler(b), ModelosEncomenda::PorOmissao());
    b.close();
    EXPECT_EQ(conteudo(), antes);

    // Writing gives the file the table; a table left without its row gets the row back.
    db::Database w = db::Database::open(CaminhoBaseDados);
    ModelosEncomenda::Modelos proprios = ModelosEncomenda::PorOmissao();
    proprios.text1_1 = QStringLiteral("Firma");
    ModelosEncomenda::Gravar(w, proprios);
    EXPECT_EQ(ModelosEncomenda::Ler(w), proprios);
    w.execute(fixtureDoor(), QStringLiteral("DELETE FROM Layout"));
    BasesDeDados::CompletaBaseDados(w);
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 1);
    EXPECT_EQ(ModelosEncomenda::Ler(w), ModelosEncomenda::PorOmissao());
}

} // namespace
