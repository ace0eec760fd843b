// The order clause templates of the price database: the default row of a new file, the
// completion of older files, and the defaults held in memory for a file that cannot be written.

#include "FicheirosTeste.h"

#include "common/Globais.h"
#include "storage/BasesDeDados.h"
#include "storage/ModelosEncomenda.h"
#include "support/Fixture.h"

#include <QFile>

namespace {

// Tests here move CaminhoBaseDados to files of their own, and both helpers follow that global:
// baseAntiga sets it, and conteudo reads whatever file it names at the time.
class ModelosEncomendaTest : public FicheirosTeste
{
protected:
    // A price database as versions before the templates made it.
    db::Database baseAntiga()
    {
        // The path is set before the creator runs, because the file is made at CaminhoBaseDados.
        CaminhoBaseDados = pasta.path(QStringLiteral("antiga.bdd"));
        BasesDeDados::CriarBaseDados();
        db::Database b = db::Database::open(CaminhoBaseDados);
        // A new file already has the template table, so dropping it leaves the state that
        // CompletaBaseDados has to repair. The handle is returned open, and a test that needs the
        // file closed must close it.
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
    // The base fixture sets language 2, but the texts compared below are the Portuguese ones, so
    // the language has to change before the default row is written.
    IdiomaActual = 1;
    db::Database b = baseAntiga();
    BasesDeDados::CompletaBaseDados(b);
    ASSERT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 1);
    const ModelosEncomenda::Modelos m = ModelosEncomenda::Ler(b);
    EXPECT_EQ(m, ModelosEncomenda::PorOmissao());

    const QStringList observacoes = m.text7_2.split(QStringLiteral("\r\n"));
    // The assertion leaves the test when the count is wrong, which keeps the indexes up to 11 used
    // below within the list.
    ASSERT_EQ(observacoes.size(), 13);
    // Indexes 2 to 7 are the document entries, each indented by five spaces before its dash.
    for (int i = 2; i <= 7; ++i)
        EXPECT_TRUE(observacoes[i].startsWith(QStringLiteral("     - "))) << i;
    // The expectations hold the exact wording, spelling included, so an edit to a default text
    // fails here.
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
    // The count guards against a second default row, and the next check against the user's text
    // being overwritten.
    EXPECT_EQ(b.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 1);
    EXPECT_EQ(ModelosEncomenda::Ler(b).text6_1, QStringLiteral("A 45 dias."));
}

TEST_F(ModelosEncomendaTest, ReadOnlyPriceDatabaseIsLeftAsItIsAndReadsTheDefaults)
{
    // The file is closed before its bytes are taken, so the snapshot holds the finished file and
    // no writable handle remains during the read-only part.
    baseAntiga().close();
    const QByteArray antes = conteudo();
    db::Database b = db::Database::open(CaminhoBaseDados, db::Database::Mode::ReadOnly);
    BasesDeDados::CompletaBaseDados(b);
    EXPECT_TRUE(b.findTable(QStringLiteral("Layout")).isEmpty());
    // With no table to read, Ler gives the defaults from memory. Both sides are built under the
    // same language, which matters because the defaults follow IdiomaActual.
    EXPECT_EQ(ModelosEncomenda::Ler(b), ModelosEncomenda::PorOmissao());
    b.close();
    // Comparing all the bytes also catches a change that leaves the tables looking the same.
    EXPECT_EQ(conteudo(), antes);

    // Writing gives the file the table; a table left without its row gets the row back.
    db::Database w = db::Database::open(CaminhoBaseDados);
    ModelosEncomenda::Modelos proprios = ModelosEncomenda::PorOmissao();
    proprios.text1_1 = QStringLiteral("Firma");
    // The file still has no Layout table at this point, so Gravar has to create it as well as
    // store the texts.
    ModelosEncomenda::Gravar(w, proprios);
    EXPECT_EQ(ModelosEncomenda::Ler(w), proprios);
    w.execute(fixtureDoor(), QStringLiteral("DELETE FROM Layout"));
    BasesDeDados::CompletaBaseDados(w);
    EXPECT_EQ(w.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 1);
    // The row that comes back holds the defaults; the firm's own text_1 value went with the
    // deleted row.
    EXPECT_EQ(ModelosEncomenda::Ler(w), ModelosEncomenda::PorOmissao());
}

// A new price database's templates are written in the language of its maker and stay so when
// another language reads them; in Portuguese they are the texts as they always were. A firm's
// cost-control templates start in the language in force too.
TEST_F(ModelosEncomendaTest, ANewPriceDatabasesTemplatesAreInTheLanguageOfItsMaker)
{
    const struct {
        float idioma;
        const char *abertura;    // the supply's opening paragraph
        const char *pagamento;   // the supply's payment
        const char *documento;   // a subcontract's remarks: a document line of two entries
        const char *penalizacao; // the firm's subcontract remarks: their last line, naming the firm
    } casos[] = {
        {1,
         "XXXXX, com sede em YYYY, contribuinte nº NIFNIFNIF, titular do Alvará de Construção nº ZZZZ, com sede em ABCDEF, "
         "solicita o seguinte fornecimento:",
         "Os pagamentos serão efetuados a 30 dias da data da fatura.",
         "     - Identificação dos trabahadores; Autorização de Residência, no caso de trabalhadores estrangeiros",
         "Em caso de incumprimento do prazo por motivos imputáveis ao subempreiteiro, a CONSTRUÇÕES LDA reserva-se do direito de "
         "aplicar uma penalização diária de até 0.8% do valor total dos trabalhos, até à sua conclusão."},
        {2,
         "XXXXX, with registered office at YYYY, taxpayer no. NIFNIFNIF, holder of Construction Licence no. ZZZZ, with "
         "registered office at ABCDEF, requests the following supply:",
         "Payments will be made 30 days from the date of the invoice.",
         "     - Identification of the workers; Residence Permit, for foreign workers",
         "Should the deadline be missed for reasons attributable to the subcontractor, CONSTRUÇÕES LDA reserves the right to "
         "apply a daily penalty of up to 0.8% of the total value of the works until their completion."},
        {3,
         "XXXXX, con domicilio social en YYYY, NIF n.º NIFNIFNIF, titular de la Licencia de Contratista de Obras n.º ZZZZ, con "
         "domicilio social en ABCDEF, solicita el siguiente suministro:",
         "Los pagos se efectuarán a 30 días de la fecha de la factura.",
         "     - Identificación de los trabajadores; Permiso de residencia, en el caso de trabajadores extranjeros",
         "Si el plazo se incumple por causas imputables al subcontratista, CONSTRUÇÕES LDA se reserva el derecho a aplicar una "
         "penalización diaria de hasta el 0,8 % del valor total de los trabajos, hasta su terminación."},
        {4,
         "XXXXX, dont le siège est à YYYY, numéro fiscal NIFNIFNIF, titulaire de la licence d'entrepreneur de travaux n° ZZZZ, "
         "dont le siège est à ABCDEF, demande la fourniture suivante :",
         "Les paiements seront effectués à 30 jours de la date de la facture.",
         "     - Identification des travailleurs; Titre de séjour, pour les travailleurs étrangers",
         "En cas de non-respect du délai pour des raisons imputables au sous-traitant, CONSTRUÇÕES LDA se réserve le droit "
         "d'appliquer une pénalité journalière pouvant atteindre 0,8 % de la valeur totale des travaux, jusqu'à leur achèvement."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        IdiomaActual = caso.idioma;
        // Each language gets a new file, modelos1.bdd to modelos4.bdd, so no pass finds templates
        // written by an earlier one.
        CaminhoBaseDados = pasta.path(QStringLiteral("modelos%1.bdd").arg(caso.idioma));
        BasesDeDados::CriarBaseDados();
        // The control templates are built on demand from the language in force, so they must be
        // taken before the language changes on the next line.
        const ModelosEncomenda::Modelos controlo = ModelosEncomenda::PorOmissaoControlo(QStringLiteral("CONSTRUÇÕES LDA"));
        // The file is read under a language other than its maker's: 2 after 1, and 1 after the
        // others. Texts taken from the current defaults instead of the file would then fail the
        // comparisons.
        IdiomaActual = caso.idioma == 1 ? 2 : 1;
        db::Database b = db::Database::open(CaminhoBaseDados);
        const ModelosEncomenda::Modelos m = ModelosEncomenda::Ler(b);
        EXPECT_EQ(m.text1_1, QString::fromUtf8(caso.abertura));
        EXPECT_EQ(m.text6_1, QString::fromUtf8(caso.pagamento));
        const QStringList observacoes = m.text7_2.split(QStringLiteral("\r\n"));
        ASSERT_EQ(observacoes.size(), 13);
        // Index 6 is the seventh line of the remarks, the one that puts two documents in a single
        // entry.
        EXPECT_EQ(observacoes[6], QString::fromUtf8(caso.documento));
        // The line counts are the same in the four languages, so a translation that loses or gains
        // a line break fails here.
        EXPECT_EQ(m.text5_2.split(QStringLiteral("\r\n")).size(), 3);
        EXPECT_EQ(m.text6_2.split(QStringLiteral("\r\n")).size(), 4);
        EXPECT_EQ(m.text7_1.split(QStringLiteral("\r\n")).size(), 4);
        // value(12) gives an empty string when the list is shorter, so a missing line fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(controlo.text7_2.split(QStringLiteral("\r\n")).value(12), QString::fromUtf8(caso.penalizacao));
    }
}

} // namespace
