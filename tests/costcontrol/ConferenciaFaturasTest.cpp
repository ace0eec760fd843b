/*
 * Seeds the program's own database and an outside company's table files, runs the invoice-checking
 * functions over them and reads the stored rows back. A check goes through two steps: the record
 * is read first, then handed back with the user's answer, so that a save can tell whether someone
 * else changed the row in between. The program's own documents and the outside postings follow the
 * same pattern, but a check on a posting is kept in the Conferencias table and the outside files
 * are compared before and after to show they were only read. The last tests cover the printed list
 * and the move of the check rows to a server.
 */
#include "costcontrol/FixtureConferencias.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "costcontrol/data/Adiantamentos.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/sheet/ImprimirConferencias.h"
#include "firm/BasesFirma.h"
#include "firm/MudancaServidor.h"
#include "pdf/PdfSurface.h"
#include "platform/db/RowReader.h"
#include "platform/shell/Shell.h"
#include "platform/xbase/Table.h"
#include "support/Fixture.h"
#include "support/PdfChecks.h"
#include "support/RecordingSurface.h"
#include "support/ServidorBaseDados.h"

#include <algorithm>

namespace conferenciafaturas_test {

using namespace ConferenciaFaturas;

class ConferenciaFaturasTest : public FixtureConferencias
{
protected:
    // The base set-up has to run first, because the outside company is written into the place it
    // prepares. Both lists are empty here, so a test that needs postings writes its own with
    // escrevePostings.
    void SetUp() override
    {
        FixtureConferencias::SetUp();
        escreveEmpresa({}, {});
    }

    // Opens a connection of its own, so it sees what is stored in the file and not what another
    // connection still holds in an open transaction. Ordering by rowid gives the rows in the order
    // they were added, which lets the tests compare by position. A check date that is null comes
    // back as empty text and compares equal to QString().
    std::vector<QStringList> linhasConferencias()
    {
        std::vector<QStringList> r;
        const db::Database base = db::Database::open(caminho());
        db::RowReader l(base,
                        QStringLiteral("SELECT ID, tipodoc, nrmov, conferencia FROM Conferencias ORDER BY rowid"));
        while (l.next())
            r.push_back({l.toText(0), l.toText(1), QString::number(l.toLong(2)), l.toText(3)});
        return r;
    }

    // A fixed day, so the stored text is known in advance: 10/05/2024, with the day before the
    // month.
    const QDate hoje{2024, 5, 10};
};

TEST_F(ConferenciaFaturasTest, ASupplierDocumentIsCheckedOnItsOwnRecordAndKeepsItsFirstCheck)
{
    // Two suppliers with an FT 123 each: each list has its own line, each check its own record.
    fatura(10, 123, 100);
    fatura(20, 123, 70);
    Lista x = Documentos(pedidoDocumentos(10, true));
    ASSERT_EQ(x.documentos.size(), 1u);
    EXPECT_EQ(x.documentos[0].valor, 100);
    EXPECT_EQ(x.documentos[0].tipo, QStringLiteral("FT"));
    EXPECT_EQ(x.total, 100);
    // With the third argument left out the request is for the program's own documents, and the
    // total is followed by a space and more text. With false it is for the outside postings, and
    // the total is the bare number.
    EXPECT_TRUE(TextoTotal(pedidoDocumentos(10, true), x.total).startsWith(FuncoesPublicas::FormataNumero(100, 2) + QLatin1Char(' ')));
    EXPECT_EQ(TextoTotal(pedidoDocumentos(10, true, false), x.total), FuncoesPublicas::FormataNumero(100, 2));

    // The number alone would be ambiguous here, so the record's id is looked up by supplier and
    // number together.
    const qint64 fx = idFatura(10, 123), fy = idFatura(20, 123);
    db::Database base = db::Database::open(caminho());
    // Each answer is given in a dialog that read the record just before.
    std::optional<Registo> r =
        ConfereFatura(base, fx, *LeFatura(base, fx), true, QStringLiteral("visto"), hoje, QStringLiteral("DOMINIO\\maria.silva.longa")).registo;
    ASSERT_TRUE(r);
    EXPECT_EQ(r->conferida, QStringLiteral("10/05/2024"));
    EXPECT_EQ(r->responsavel, QStringLiteral("DOMINIO\\maria.silva.longa")); // the full login, never cut
    EXPECT_EQ(LeFatura(base, fx)->observacoes, QStringLiteral("visto"));
    // The other supplier's FT 123 must stay unchecked: a save that matched on the number instead
    // of the id would have marked it too.
    EXPECT_EQ(LeFatura(base, fy)->conferida, QString());

    // Checked again a day later by someone else: the first date and user stay.
    r = ConfereFatura(base, fx, *LeFatura(base, fx), true, QString(), hoje.addDays(1), QStringLiteral("outro")).registo;
    EXPECT_EQ(r->conferida, QStringLiteral("10/05/2024"));
    EXPECT_EQ(r->responsavel, QStringLiteral("DOMINIO\\maria.silva.longa"));
    // Only the date and the user are held from the first check. The observation follows the latest
    // answer, so an empty one wipes "visto".
    EXPECT_EQ(r->observacoes, QString());
    x = Documentos(pedidoDocumentos(10, true));
    EXPECT_EQ(x.documentos[0].conferida, QStringLiteral("10/05/2024"));

    // "Por Conferir" clears the date and the user, keeps the observation as typed.
    r = ConfereFatura(base, fx, *LeFatura(base, fx), false, QStringLiteral("falta guia"), hoje, QStringLiteral("outro")).registo;
    EXPECT_EQ(r->conferida, QString());
    EXPECT_EQ(r->responsavel, QString());
    EXPECT_EQ(LeFatura(base, fx)->observacoes, QStringLiteral("falta guia"));
    // An unchecked document shows no observation.
    EXPECT_EQ(Documentos(pedidoDocumentos(10, true)).documentos[0].observacoes, QString());
}

TEST_F(ConferenciaFaturasTest, ACheckOnPaperCannotBeChangedButOtherCasesCan)
{
    fatura(10, 1, 10);
    fatura(10, 2, 10);
    db::Database base = db::Database::open(caminho());
    // The observations are written straight into the table, since the point is how ConfereFatura
    // treats text that is already stored.
    base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET observacoes = 'papel' WHERE nfatura = 1"));
    base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET observacoes = 'Papel' WHERE nfatura = 2"));
    // The comparison is case-sensitive: "papel" locks the document, while "Papel" is an ordinary
    // observation that can still be checked.
    EXPECT_TRUE(ConferidaEmPapel(QStringLiteral("papel")));
    EXPECT_FALSE(ConferidaEmPapel(QStringLiteral("Papel")));
    // The record handed in is an empty one and the typed observation is empty too, so the refusal
    // can only come from the text stored in the table. The next line confirms that no date was
    // written.
    EXPECT_TRUE(ConfereFatura(base, idFatura(10, 1), {}, true, QString(), hoje, QStringLiteral("u")).emPapel);
    EXPECT_EQ(LeFatura(base, idFatura(10, 1))->conferida, QString());
    EXPECT_TRUE(ConfereFatura(base, idFatura(10, 2), *LeFatura(base, idFatura(10, 2)), true, QStringLiteral("Papel"), hoje,
                              QStringLiteral("u"))
                    .registo);
}

TEST_F(ConferenciaFaturasTest, AnswersOfTheCheckDialog)
{
    // The observation matters only when the answer is "checked". With false, the text "x" still
    // gives PorConferir.
    EXPECT_EQ(EstadoDe(true, QString()), Estado::Conferida);
    EXPECT_EQ(EstadoDe(true, QStringLiteral("x")), Estado::ConferidaComObservacao);
    EXPECT_EQ(EstadoDe(false, QStringLiteral("x")), Estado::PorConferir);
    // Forty characters is the most a marked description may hold, and the mark counts towards it.
    // "C/ " takes 3 and leaves 37 of the text, "CO/ " takes 4 and leaves 36, so the end of the
    // description is lost and never the mark.
    const QString quarenta(40, QLatin1Char('d'));
    // Marks already present are removed before the new one is put on, even when two are stacked:
    // "C/ CO/ Betão" becomes "C/ Betão", not "C/ C/ CO/ Betão". PorConferir removes the mark and
    // adds none.
    const struct
    {
        QString antes;
        Estado estado;
        QString depois;
    } casos[] = {
        {QStringLiteral("Betão"), Estado::Conferida, QStringLiteral("C/ Betão")},
        {QStringLiteral("Betão"), Estado::ConferidaComObservacao, QStringLiteral("CO/ Betão")},
        {QStringLiteral("C/ CO/ Betão"), Estado::Conferida, QStringLiteral("C/ Betão")},
        {QStringLiteral("CO/ Betão"), Estado::PorConferir, QStringLiteral("Betão")},
        {quarenta, Estado::Conferida, QStringLiteral("C/ ") + quarenta.left(37)},
        {quarenta, Estado::ConferidaComObservacao, QStringLiteral("CO/ ") + quarenta.left(36)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DescricaoMarcada(c.antes, c.estado), c.depois) << c.antes.toStdString();
}

TEST_F(ConferenciaFaturasTest, TheScannedPdfIsTheNumbersOwnAndNeverAnotherNumbers)
{
    const QString ff = PastaDigitalizadas(pasta);
    ASSERT_TRUE(QDir().mkpath(ff));
    // The files are empty, because only their names are matched. The names are chosen to collide:
    // 12 and 123 share their first digits, 7 has two candidates whose extensions differ in case,
    // and 8 has a file that is not a PDF.
    for (const char *n : {"12 - fatura.pdf", "123.pdf", "7b.PDF", "7a.pdf", "8.txt"}) {
        QFile f(QDir(ff).filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // What follows the number in the name must not be another digit, so 1 finds neither "12 -
    // fatura.pdf" nor "123.pdf". For 7 the first name in order wins, 7a.pdf, although 7b.PDF was
    // created before it. An empty name means that no file was found.
    const struct
    {
        qint64 numero;
        const char *ficheiro;
    } casos[] = {{12, "12 - fatura.pdf"}, {123, "123.pdf"}, {1, ""}, {7, "7a.pdf"}, {8, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(QFileInfo(FicheiroPdf(ff, c.numero)).fileName(), QString::fromLatin1(c.ficheiro)) << c.numero;

    // Document 12 has a file in the folder and document 5 has none, so the pdf flag in the list
    // must differ between the two.
    fatura(10, 12, 5);
    fatura(10, 5, 5);
    const Lista l = Documentos(pedidoDocumentos(10, true));
    ASSERT_EQ(l.documentos.size(), 2u);
    for (const Documento &d : l.documentos)
        EXPECT_EQ(d.pdf, d.numero == 12) << d.numero;
}

TEST_F(ConferenciaFaturasTest, ClientListsShowAdvancesOutOfTheTotalAndEntriesNegative)
{
    faturaCliente(7, 1, 500, QStringLiteral("Câmara"));
    faturaCliente(7, 2, 300, QStringLiteral("Câmara"));
    faturaCliente(7, 3, 0, QStringLiteral("Câmara"));
    // This row is what makes FT 2 an advance; the document itself was written like the others. It
    // is matched on number, type, client and work.
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(2)}, {"tipofatura", QStringLiteral("FT")}, {"cliente", QStringLiteral("7")},
                                             {"obra", QStringLiteral("OB1")}, {"adiantamento", true}, {"valor", 300.0}});
    const qint64 alteracoes = db::Database::open(caminho()).totalChanges();
    Lista l = Documentos(pedidoDocumentos(7, false));
    ASSERT_EQ(l.documentos.size(), 2u); // the line of amount 0 is not listed
    EXPECT_FALSE(l.documentos[0].adiantamento);
    EXPECT_TRUE(l.documentos[1].adiantamento);
    // The advance of 300 stays in the list but is left out of the sum, so only the 500 of FT 1
    // counts.
    EXPECT_EQ(l.total, 500);
    EXPECT_EQ(alteracoes, 0);

    // Outside: client 7's postings at the work, entries negative; the supplier 7 and other
    // works are not listed.
    escrevePostings({{QStringLiteral("A1"), "OB1", 7, "C", "FT", 2, "S", 100, 2},
                     {QStringLiteral("A2"), "OB1", 7, "C", "NC", 3, "E", 40, 1},
                     {QStringLiteral("A3"), "OB1", 7, "F", "FT", 4, "E", 999, 1},
                     {QStringLiteral("A4"), "OB2", 7, "C", "FT", 5, "S", 999, 1},
                     {QStringLiteral("A5"), "OB1", 7, "C", "FT", 6, "S", 0, 5}});
    l = Documentos(pedidoDocumentos(7, false, false));
    // Two of the five postings remain. A3 belongs to a supplier with the same number 7, A4 to
    // another work, and A5 comes to nothing because its price is 0, whatever the quantity.
    ASSERT_EQ(l.documentos.size(), 2u);
    // The value is price times quantity, 100 x 2, and positive because the posting is an exit
    // ("S").
    EXPECT_EQ(l.documentos[0].valor, 200);
    EXPECT_TRUE(l.documentos[0].adiantamento); // FT 2 is stored as an advance
    EXPECT_EQ(l.documentos[1].valor, -40);
    // The 200 of the advance is left out here as well, which leaves only the entry of 40, counted
    // as negative.
    EXPECT_EQ(l.total, -40);
}

TEST_F(ConferenciaFaturasTest, AClientsDocumentsSharingANumberShowEachLineOnceUnderItsType)
{
    // Number 5 is used three times: as FT and NC of client 3 and as FT of client 4. Joining on the
    // number alone would repeat lines or bring in the other client's 70.
    faturaCliente(3, 5, 100, QStringLiteral("Câmara"));
    faturaCliente(3, 5, -40, QStringLiteral("Câmara"), false, QStringLiteral("NC"));
    faturaCliente(4, 5, 70, QStringLiteral("Outro"));
    const Lista l = Documentos(pedidoDocumentos(3, false));
    ASSERT_EQ(l.documentos.size(), 2u);
    EXPECT_EQ(l.documentos[0].tipo, QStringLiteral("FT"));
    EXPECT_EQ(l.documentos[0].valor, 100);
    EXPECT_EQ(l.documentos[1].tipo, QStringLiteral("NC"));
    EXPECT_EQ(l.documentos[1].valor, -40);
    // A credit note keeps its sign in the sum: 100 - 40 = 60.
    EXPECT_EQ(l.total, 60);
}

// The list shows a document its description names as an advance out of the total, and writes
// nothing: the sweep records it, and marks an advance whose document is cancelled.
TEST_F(ConferenciaFaturasTest, TheClientListShowsNamedAdvancesAndLeavesTheRecordToTheSweep)
{
    faturaCliente(7, 1, 1000, QStringLiteral("Câmara"));
    faturaCliente(7, 2, 200, QStringLiteral("Câmara"));
    // The last argument writes this document as cancelled, while its row in adiantamentos, added
    // next, still says it is not. The list leaves the document out, and the sweep has to bring the
    // advance into line.
    faturaCliente(7, 3, 300, QStringLiteral("Câmara"), true);
    insere(QStringLiteral("adiantamentos"), {{"fatura", qint64(3)}, {"tipofatura", QStringLiteral("FT")}, {"cliente", QStringLiteral("7")},
                                             {"obra", QStringLiteral("OB1")}, {"adiantamento", true}, {"valor", 300.0}, {"anulada", false}});
    // No row in adiantamentos exists for FT 2, so its description is the only thing that can show
    // it is an advance.
    db::Database(db::Database::open(caminho()))
        .execute(fixtureDoor(), QStringLiteral("UPDATE ListaFornecimentosClientes SET descricao = ? WHERE nfornecimento = 2"),
                 {QStringLiteral("Adiantamento de obra")});

    const qint64 alteracoes = db::Database::open(caminho()).totalChanges();
    const Lista l = Documentos(pedidoDocumentos(7, false));
    ASSERT_EQ(l.documentos.size(), 2u);
    EXPECT_FALSE(l.documentos[0].adiantamento);
    EXPECT_TRUE(l.documentos[1].adiantamento);
    EXPECT_EQ(l.total, 1000);
    db::Database base = db::Database::open(caminho());
    EXPECT_EQ(base.totalChanges(), alteracoes);
    // Still only the row written for FT 3: listing FT 2 as an advance did not store it as one.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM adiantamentos")).toLong(), 1);
    // The sweep does both jobs in one run: it marks the advance of the cancelled FT 3 and adds a
    // row for FT 2, not cancelled and with its work.
    Adiantamentos::Regista(base);
    EXPECT_TRUE(base.scalar(QStringLiteral("SELECT anulada FROM adiantamentos WHERE fatura = 3")).toBool());
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM adiantamentos WHERE fatura = 2 AND obra = 'OB1' AND anulada = 0")).toLong(), 1);
}

TEST_F(ConferenciaFaturasTest, CheckRowsAreAddedOnceForTheWorksSupplierPostings)
{
    // An id of 21 characters is refused and reported in recusadas. It is not cut, since a
    // shortened id would no longer name its posting.
    const QString longo(21, QLatin1Char('9'));
    // Only F1 qualifies, and it gets one row although it has two lines. C1 is a client's, F0 has
    // no amount, F2 is at another work, and the long id is refused.
    escrevePostings({{QStringLiteral("C1"), "OB1", 7, "C", "FT", 1, "S", 10},
                     {QStringLiteral("F0"), "OB1", 10, "F", "FT", 2, "E", 0},
                     {QStringLiteral("F1"), "OB1", 10, "F", "FT", 3, "E", 10},
                     {QStringLiteral("F1"), "OB1", 10, "F", "FT", 3, "E", 20},
                     {QStringLiteral("F2"), "OB2", 10, "F", "FT", 4, "E", 10},
                     {longo, "OB1", 10, "F", "FT", 5, "E", 10}});
    // An imprint of the outside files, taken before the first run and compared after the second,
    // so a write by either run would show.
    const QMap<QString, QByteArray> antes = impressaoEmpresa();
    db::Database base = db::Database::open(caminho());
    Actualizacao a = ActualizaConferencias(base, empresa, QStringLiteral("OB1"));
    EXPECT_EQ(a.adicionadas, 1);
    EXPECT_EQ(a.recusadas, QStringList{longo});
    const std::vector<QStringList> linhas = linhasConferencias();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0], (QStringList{QStringLiteral("F1"), QStringLiteral("FT"), QStringLiteral("3"), QString()}));

    // A second run adds nothing; a row checked meanwhile is kept as it is.
    base.execute(fixtureDoor(), QStringLiteral("UPDATE Conferencias SET conferencia = '01/01/2024'"));
    a = ActualizaConferencias(base, empresa, QStringLiteral("OB1"));
    EXPECT_EQ(a.adicionadas, 0);
    EXPECT_EQ(linhasConferencias()[0][3], QStringLiteral("01/01/2024"));
    EXPECT_EQ(impressaoEmpresa(), antes);
}

// Another workstation adds a posting's check row and checks it while this one reads the outside
// postings (the table's unread code-page mark is told then): the rows are compared inside the
// additions' transaction, so that row is kept as it is, and the other posting still gets its row.
TEST_F(ConferenciaFaturasTest, ACheckRowAnotherWorkstationAddedMeanwhileIsKeptAndTheOthersAdded)
{
    // Both postings lack a check row when the run starts, so without the interruption below two
    // rows would be added.
    escrevePostings({{QStringLiteral("F1"), "OB1", 10, "F", "FT", 1, "E", 10}, {QStringLiteral("F2"), "OB1", 10, "F", "FT", 2, "E", 10}});
    {
        // Code page 852, which this layer does not read.
        QFile stk(QDir(empresa).filePath(QStringLiteral("STKCC1.DBF")));
        ASSERT_TRUE(stk.open(QIODevice::ReadWrite));
        // Byte 29 of a DBF header holds the code-page mark. The inner block closes the file before
        // the table is read, so the changed byte is on disk by then.
        stk.seek(29);
        stk.write("\x64", 1);
    }
    // The notice is raised in the middle of the read, which makes it a way to act as the other
    // workstation at exactly that moment. The handler adds the row for F1 already checked.
    xbase::setCodePageMarkNotice([this](const QString &, int) { conferencia(QStringLiteral("F1"), "FT", 1, QStringLiteral("02/05/2024")); });
    db::Database base = db::Database::open(caminho());
    Actualizacao a;
    EXPECT_NO_THROW(a = ActualizaConferencias(base, empresa, QStringLiteral("OB1")));
    // The handler holds a pointer to this test object, so it is taken off before the object goes
    // away and other tests read tables.
    xbase::setCodePageMarkNotice({});
    // Only F2 counts as added. F1 was found to have a row when the comparison was made, and a
    // second one would have brought it back as unchecked.
    EXPECT_EQ(a.adicionadas, 1);
    const std::vector<QStringList> linhas = linhasConferencias();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0], (QStringList{QStringLiteral("F1"), QStringLiteral("FT"), QStringLiteral("1"), QStringLiteral("02/05/2024")}));
    EXPECT_EQ(linhas[1], (QStringList{QStringLiteral("F2"), QStringLiteral("FT"), QStringLiteral("2"), QString()}));
}

TEST_F(ConferenciaFaturasTest, PostingsAwaitingCheckAreListedSignedAndCheckedWithoutTouchingTheOutsideFiles)
{
    escrevePostings({{QStringLiteral("P1"), "OB2", 10, "F", "FT", 1, "E", 100},
                     {QStringLiteral("P2"), "OB1", 20, "F", "FT", 2, "S", 50},
                     {QStringLiteral("P3"), "OB1", 10, "F", "FT", 3, "E", 30, 1, QDate(2024, 3, 1)},
                     {QStringLiteral("P4"), "OB1", 10, "F", "FT", 4, "E", 30, 1, QDate(2024, 1, 1)},
                     {QStringLiteral("P5"), "OB1", 10, "F", "FT", 5, "E", 30},  // checked
                     {QStringLiteral("P6"), "OB1", 10, "F", "FT", 6, "E", 30},  // no check row
                     {QStringLiteral("P7"), "OB1", 10, "C", "FT", 7, "E", 30},  // a client's
                     {QStringLiteral("P8"), "OB1", 10, "F", "FT", 8, "E", 30, 1, QDate(2024, 1, 1), QStringLiteral("x"), 0}},
                    {{10, QStringLiteral("Betões do Norte")}},
                    {{"FT", 1, QStringLiteral("CO/ Fornecimento de betão")}});
    // The document number is taken from the id, so "P3" gets number 3, as in its posting. P6 is
    // left out on purpose: a posting without a check row is not awaiting a check.
    for (const char *id : {"P1", "P2", "P3", "P4", "P7", "P8"})
        conferencia(QString::fromLatin1(id), "FT", QString::fromLatin1(id).mid(1).toLongLong());
    conferencia(QStringLiteral("P5"), "FT", 5, QStringLiteral("02/02/2024"));
    const QMap<QString, QByteArray> antes = impressaoEmpresa();

    db::Database base = db::Database::open(caminho());
    const Pendentes p = PorConferir(base, empresa, pasta);
    QStringList ordem;
    for (const Pendente &l : p.linhas)
        ordem << l.id;
    // The order goes by work, then supplier, then date. OB1 comes before OB2, supplier 10 before
    // 20, and P4 of January before P3 of March, although the postings were written in another
    // order.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("P4"), QStringLiteral("P3"), QStringLiteral("P2"), QStringLiteral("P1")}));
    EXPECT_EQ(p.linhas[0].nomeFornecedor, QStringLiteral("Betões do Norte"));
    EXPECT_EQ(p.linhas[2].nomeFornecedor, QString()); // supplier 20 is not in fo01: listed all the same
    EXPECT_EQ(p.linhas[3].valor, -100);
    EXPECT_EQ(p.linhas[2].valor, 50);
    // Entries count as negative and exits as positive, which gives -110 for the four lines.
    EXPECT_EQ(p.total, -100 + 50 - 30 - 30);

    // The check: stored in the check row, the outside description only read.
    EXPECT_EQ(DescricaoExterna(empresa, QStringLiteral("FT"), 1), QStringLiteral("CO/ Fornecimento de betão"));
    // Only FT 1 was given a description in the outside files. A document without one yields no
    // value, which differs from an empty description.
    EXPECT_FALSE(DescricaoExterna(empresa, QStringLiteral("FT"), 2));
    const Conferencia r = Confere(base, QStringLiteral("P1"), QStringLiteral("FT"), 1,
                                  *LeConferencia(base, QStringLiteral("P1"), QStringLiteral("FT"), 1), true, QStringLiteral("ok"), hoje,
                                  QStringLiteral("maria"));
    ASSERT_TRUE(r.registo);
    const std::optional<Registo> lido = LeConferencia(base, QStringLiteral("P1"), QStringLiteral("FT"), 1);
    EXPECT_EQ(lido->conferida, QStringLiteral("10/05/2024"));
    EXPECT_EQ(lido->responsavel, QStringLiteral("maria"));
    EXPECT_EQ(lido->observacoes, QStringLiteral("ok"));
    EXPECT_EQ(impressaoEmpresa(), antes);
    // P1 now has a date, so it leaves the list and three of the four lines remain.
    EXPECT_EQ(PorConferir(base, empresa, pasta).linhas.size(), 3u);
}

// Two workstations check one outside posting: the observation the second types over the one its
// dialog read is refused once the first stored another, naming the field and the stored text; a
// check row removed meanwhile is gone and nothing is made again.
TEST_F(ConferenciaFaturasTest, TwoWorkstationsCheckingOnePostingKeepTheFirstObservation)
{
    escrevePostings({{QStringLiteral("P1"), "OB1", 10, "F", "FT", 1, "E", 100}}, {{10, QStringLiteral("Betões do Norte")}},
                    {{"FT", 1, QStringLiteral("CO/ Fornecimento de betão")}});
    conferencia(QStringLiteral("P1"), "FT", 1, {}, QStringLiteral("guia em falta"));
    // Two connections to one file stand for the two workstations.
    db::Database a = db::Database::open(caminho());
    db::Database b = db::Database::open(caminho());
    // Both records are read before either side saves, so both dialogs start from "guia em falta".
    const Registo lidoA = *LeConferencia(a, QStringLiteral("P1"), QStringLiteral("FT"), 1);
    const Registo lidoB = *LeConferencia(b, QStringLiteral("P1"), QStringLiteral("FT"), 1);
    ASSERT_TRUE(Confere(a, QStringLiteral("P1"), QStringLiteral("FT"), 1, lidoA, true, QStringLiteral("guia recebida"), hoje,
                        QStringLiteral("ana"))
                    .resultado.saved());
    const Conferencia doB =
        Confere(b, QStringLiteral("P1"), QStringLiteral("FT"), 1, lidoB, true, QStringLiteral("visto"), hoje, QStringLiteral("rui"));
    // The second save compares what its dialog read, "guia em falta", with what is stored by then,
    // "guia recebida". They differ, so nothing is written, and the result carries what is needed
    // to tell the user.
    EXPECT_EQ(doB.resultado.outcome, db::SaveResult::Outcome::Conflict);
    EXPECT_EQ(doB.resultado.field.toLower(), QStringLiteral("observacoes"));
    EXPECT_EQ(doB.resultado.stored.toText(), QStringLiteral("guia recebida"));
    EXPECT_EQ(LeConferencia(a, QStringLiteral("P1"), QStringLiteral("FT"), 1)->observacoes, QStringLiteral("guia recebida"));

    // Read again after the conflict, so this record matches the stored row. The next refusal can
    // then come only from the row having been deleted.
    const Registo tarde = *LeConferencia(b, QStringLiteral("P1"), QStringLiteral("FT"), 1);
    a.execute(fixtureDoor(), QStringLiteral("DELETE FROM Conferencias"));
    EXPECT_EQ(Confere(b, QStringLiteral("P1"), QStringLiteral("FT"), 1, tarde, true, QStringLiteral("visto"), hoje, QStringLiteral("rui"))
                  .resultado.outcome,
              db::SaveResult::Outcome::Gone);
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM Conferencias")).toLong(), 0);
}

TEST_F(ConferenciaFaturasTest, ThePrintoutGroupsByWorkInLoadOrder)
{
    const auto pendente = [](const char *obra, const QString &nome, qint64 numero, double valor) {
        Pendente p;
        p.obra = QString::fromLatin1(obra);
        p.nomeFornecedor = nome;
        p.numero = numero;
        p.valor = valor;
        p.descricao = QStringLiteral("descrição inteira que passa da coluna");
        return p;
    };
    // Fifty characters against a column of 45: the printed name loses its last five, while the
    // description is passed on whole.
    const QString cinquenta = QStringLiteral("Fornecedor de nome muito comprido para a coluna XY");
    ASSERT_EQ(cinquenta.size(), 50);
    std::vector<Pendente> ps = {pendente("OB1", cinquenta, 1, -100), pendente("OB1", QStringLiteral("B"), 2, 5),
                                pendente("OB1", QStringLiteral("C"), 3, 6)};
    std::vector<ImprimirConferencias::Linha> l = ImprimirConferencias::Linhas(ps);
    // Two rows for each document, five for each work and three at the end, so 2 x 3 + 5 + 3 = 14.
    // The work's five are two blanks, the heading, a blank and one more blank after its documents.
    ASSERT_EQ(l.size(), 2u * 3 + 5 + 3);
    QStringList primeiras;
    for (const auto &x : l)
        primeiras << x.primeira;
    EXPECT_EQ(primeiras, (QStringList{{}, {}, QStringLiteral("Obra: OB1"), {}, cinquenta.left(45), {}, QStringLiteral("B"), {},
                                      QStringLiteral("C"), {}, {}, {}, {}, {}}));
    EXPECT_TRUE(l[2].negrito);
    EXPECT_EQ(l[4].valor, FuncoesPublicas::FormataNumero(-100, 2));
    EXPECT_EQ(l[4].descricao, ps[0].descricao);

    ps.push_back(pendente("OB2", QStringLiteral("D"), 4, 1));
    l = ImprimirConferencias::Linhas(ps);
    ASSERT_EQ(l.size(), 2u * 4 + 5 * 2 + 3);
    // The first work fills rows 0 to 10: five of its own and two for each of three documents. Two
    // blanks follow at 11 and 12, then the OB2 heading at 13, a blank, and its document at 15.
    EXPECT_EQ(l[13].primeira, QStringLiteral("Obra: OB2"));
    EXPECT_EQ(l[15].primeira, QStringLiteral("D"));

    // An empty list: one page, its header and its footer, no document line.
    RecordingSurface s;
    ImprimirConferencias::Opcoes o;
    o.empresa = QStringLiteral("Construções Exemplo");
    ImprimirConferencias::Imprime(s, {}, o);
    EXPECT_EQ(s.pageCount(), 1);
    const QStringList textos = s.texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("FATURAS POR CONFERIR")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Construções Exemplo")));
    // The footer label is looked up in the program's texts and not written out here, so the test
    // holds in whichever language is active. The page number follows it directly.
    EXPECT_TRUE(textos.contains(Linguagens2::Traduz(4016) + QStringLiteral("1")));
    // Without the logo the firm's name and the title are on lines of their own.
    const auto y = [&s](const QString &t) {
        // A TextOut call is recorded with its vertical position as argument 1 and its text as
        // argument 2. The result is the position of the first match, or -1 when the text was not
        // drawn.
        for (const auto &c : s.calls(QStringLiteral("TextOut")))
            if (c.args.value(2).toString() == t)
                return c.args.value(1).toDouble();
        return -1.0;
    };
    EXPECT_LT(y(QStringLiteral("Construções Exemplo")), y(QStringLiteral("FATURAS POR CONFERIR")));

    // A long list goes on over several pages, each with its footer.
    std::vector<Pendente> muitos(200, pendente("OB1", QStringLiteral("E"), 9, 1));
    RecordingSurface longa;
    ImprimirConferencias::Imprime(longa, muitos, o);
    EXPECT_GT(longa.pageCount(), 1);
    for (long pagina = 1; pagina <= longa.pageCount(); ++pagina)
        EXPECT_TRUE(longa.texts(pagina).contains(Linguagens2::Traduz(4016) + QString::number(pagina))) << pagina;
    // Each document names its supplier "E", so 200 occurrences mean that no line was lost or
    // printed twice where a page ended.
    EXPECT_EQ(longa.texts().count(QStringLiteral("E")), 200);
}

// With no top margin set the list printed the firm's name at the sheet's top edge, where most
// printers cut. Printed to PDF, every text keeps inside the part of the sheet a printer reaches.
TEST(ImprimirConferenciasTest, PrintedToPdfEveryTextStaysInsideThePrintableArea)
{
    // The top margin is a setting shared by the whole program, so its value is kept here and put
    // back at the end for the tests that follow.
    const int margem = MargemTopoImpressao;
    MargemTopoImpressao = 0;
    // Takes the place of opening the finished PDF in a viewer and reports success.
    shell::setDocumentOpener([](const QString &) { return true; });
    TempDir pasta;
    const QString caminho = pasta.path(QStringLiteral("conferir.pdf"));
    pdf::PdfSurface ficheiro;
    ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    ImprimirConferencias::Opcoes o;
    o.empresa = QStringLiteral("Construções Exemplo");
    ImprimirConferencias::Imprime(ficheiro, {}, o);
    ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
    const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
    // Proves that the words could be read back from the file. Without it, a PDF that gave no words
    // would pass the check on the printable area.
    EXPECT_TRUE(std::any_of(palavras.begin(), palavras.end(), [](const pdfcheck::Word &w) { return w.text == QStringLiteral("Exemplo"); }));
    const QStringList fora = pdfcheck::outsidePrintableArea(palavras);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
    shell::setDocumentOpener({});
    MargemTopoImpressao = margem;
}

// A check row has no number of its own on a server: the table the program makes numbers its rows
// with a key of its own, and the move gives an older file's table one, in the file's order, so
// that the first row of a posting still decides and a check is stored on the row it read.
TEST_F(ConferenciaFaturasTest, OnTheServerACheckRowIsNamedByTheKeyTheTableWasGiven)
{
    BVX_PRECISA_SERVIDOR();
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("conferencias"));
    ASSERT_TRUE(servidor);
    // The name of the key comes from the list the move itself uses, so the test and the move
    // cannot disagree on it.
    const QString campo = QString::fromLatin1(MudancaServidor::ChavesAcrescentadas().front().campo);
    EXPECT_TRUE(EsquemaControloCustos::TabelaActual(QStringLiteral("Conferencias")).field(campo)) << "the table made has the key";
    {
        // An older file's table, without the key.
        db::Database base = db::Database::open(caminho());
        db::TableDef antiga = EsquemaControloCustos::TabelaActual(QStringLiteral("Conferencias"));
        // The key is the first field of the current definition, so removing that one gives the
        // older layout. The indexes go too, so that none refers to a field the table no longer
        // has.
        antiga.fields.erase(antiga.fields.begin());
        antiga.indexes.clear();
        base.dropTable(QStringLiteral("Conferencias"));
        base.createTable(antiga);
        // Without a key field, a row of the local file is named by its rowid.
        EXPECT_EQ(ChaveConferencias(base), QStringLiteral("rowid"));
    }
    escrevePostings({{QStringLiteral("P1"), "OB1", 10, "F", "FT", 1, "E", 100}, {QStringLiteral("P2"), "OB1", 10, "F", "FT", 2, "E", 30}},
                    {{10, QStringLiteral("Betões do Norte")}});
    // The order of these four rows is the point. P2 has its checked row first and P1 its unchecked
    // one, so if the move changed the order, both postings would give the opposite answer.
    conferencia(QStringLiteral("P2"), "FT", 2, QStringLiteral("02/02/2024"));
    conferencia(QStringLiteral("P1"), "FT", 1, {}, QStringLiteral("a primeira"));
    conferencia(QStringLiteral("P1"), "FT", 1, QStringLiteral("03/03/2024"), QStringLiteral("a segunda"));
    conferencia(QStringLiteral("P2"), "FT", 2);
    const MudancaServidor::Resultado movida = MudancaServidor::CopiaParaServidor(pasta, *servidor);
    ASSERT_TRUE(movida.feito) << movida.erro.toStdString();

    BasesFirma::Lugar lugar;
    lugar.servidor = *servidor;
    db::Database base = db::Database::open(BasesFirma::Base(lugar, pasta, QStringLiteral("BREVANTIX.CCUSTOS")));
    ASSERT_TRUE(base.isOnServer());
    // Compared in lower case, because a server may report a column name in a different case from
    // the one it was created with.
    EXPECT_EQ(ChaveConferencias(base).toLower(), campo.toLower());
    const std::optional<Registo> lido = LeConferencia(base, QStringLiteral("P1"), QStringLiteral("FT"), 1);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->observacoes, QStringLiteral("a primeira"));
    QStringList pendentes;
    for (const Pendente &p : PorConferir(base, empresa, pasta).linhas)
        pendentes << p.id;
    // The first row decides for each posting: P1 is awaiting a check although its second row has a
    // date, and P2 is not although its second row has none.
    EXPECT_EQ(pendentes, QStringList{QStringLiteral("P1")});
    const Conferencia r = Confere(base, QStringLiteral("P1"), QStringLiteral("FT"), 1, *lido, true, QStringLiteral("vista"), hoje,
                                  QStringLiteral("maria"));
    ASSERT_TRUE(r.resultado.saved());
    // Sorted by the key, which follows the older file's order, so the row that was read and
    // checked comes first and the untouched one second.
    db::RowReader linhas(base, QStringLiteral("SELECT observacoes, conferencia FROM Conferencias WHERE ID = 'P1' ORDER BY Linha"));
    ASSERT_TRUE(linhas.next());
    EXPECT_EQ(linhas.toText(0), QStringLiteral("vista"));
    EXPECT_EQ(linhas.toText(1), QStringLiteral("10/05/2024"));
    ASSERT_TRUE(linhas.next());
    EXPECT_EQ(linhas.toText(0), QStringLiteral("a segunda")) << "the other row of the posting is left alone";
}

} // namespace conferenciafaturas_test
