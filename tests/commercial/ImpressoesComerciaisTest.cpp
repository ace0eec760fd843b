/*
 * Checks two printouts, the payment note and the supplier's account, through what reaches the
 * drawing surface. Most tests hand the printing code a RecordingSurface and then look up its
 * recorded calls by text, page and height; two of them write a PDF instead and read it back. The
 * notes come from one builder and print against the test's own ledger, which the fixture makes
 * ready with one supplier, number 5. The last test goes through the windows, where marking a
 * document and printing must store the payment before the note is drawn. Currency symbol,
 * language, clock, locale and document opener are shared by the whole process, so a test that
 * changes one has to see it put back.
 */
#include "commercial/FixtureComercial.h"

#include "commercial/payments/frmFContaCorrente.h"
#include "commercial/payments/frmFEmissaoPagamento.h"
#include "commercial/printouts/ImprimirContaCorrente.h"
#include "commercial/printouts/ImprimirPagamento.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "pdf/PdfSurface.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"
#include "support/PdfChecks.h"
#include "support/RecordingSurface.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

using RS = RecordingSurface;

// The y of every TextOut of that text.
QList<double> ondeEsta(const RS &s, const QString &texto)
{
    // The match is on the whole text, and the heights come in drawing order. Comparing the result
    // with a one-element list therefore checks two things at once: where the text stands and that
    // it was drawn only once.
    QList<double> y;
    for (const RS::Call &c : s.calls(QStringLiteral("TextOut")))
        if (c.args.value(2).toString() == texto)
            y << c.args.value(1).toDouble();
    return y;
}

// The first TextOut of exactly that text, with its font style, or null when the text was not
// drawn.
const RS::Call *chamada(const RS &s, const QString &texto)
{
    for (const RS::Call &c : s.calls())
        if (c.name == QLatin1String("TextOut") && c.args.value(2).toString() == texto)
            return &c;
    return nullptr;
}

} // namespace

class ImpressoesComerciaisTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        // The base goes first because it makes pasta and empresa, which preparaJanelas needs; the
        // supplier goes in last, once the ledger has been made ready.
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
        m_simbolo = SimboloMoeda;
        // The symbol carries its own leading space, so 12350 cents are expected as "123,50 €". The
        // previous symbol is kept in m_simbolo for TearDown.
        SimboloMoeda = QStringLiteral(" €");
        PastaControlo = pasta;
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 5}, {"nomefornecedor", "Silva"}, {"morada1", "Rua X 1"},
                                                {"contribuinte", "500100200"}, {"ativo", true}});
    }
    void TearDown() override
    {
        SimboloMoeda = m_simbolo;
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        // An empty value takes away the fixed time that the account test sets, so that the tests
        // after it do not print its date.
        Relogio::DefineAgora({});
        FixtureComercial::TearDown();
    }

    // A note for supplier 5, the one SetUp inserts. Amounts are in cents: the first document pays
    // 10000 and any further one 2350, so nota() totals 100,00 and nota(2) totals 123,50. The
    // differing second amount lets a test find the second row by its value.
    ImprimirPagamento::Nota nota(int documentos = 1)
    {
        ImprimirPagamento::Nota n;
        n.fornecedor = 5;
        n.npagamento = 3;
        n.data = QDate(2024, 3, 10);
        for (int d = 1; d <= documentos; ++d)
            n.linhas.push_back({QStringLiteral("Fatura de Fornecedor nº %1").arg(d), 10000, 0, d == 1 ? 10000 : 2350});
        return n;
    }

    // Opens the ledger anew for each print, so changes made earlier through altera are seen. The
    // surface belongs to the caller, who reads its calls afterwards.
    ImprimirPagamento::Resultado imprime(RS &s, const ImprimirPagamento::Nota &n)
    {
        db::Database base = db::Database::open(caminho());
        return ImprimirPagamento::Imprimir(nullptr, s, base, n);
    }

    QString m_simbolo;
};

TEST_F(ImpressoesComerciaisTest, PaymentNoteHasTheLetterheadTheDocumentOnLineTwoAndTheTotal)
{
    altera([](db::Database &b) {
        b.execute(fixtureDoor(), QStringLiteral("UPDATE DadosEmpresa SET valor = 'Construtora Lda' WHERE ID = 1"));
        b.execute(fixtureDoor(), QStringLiteral("UPDATE DadosEmpresa SET valor = '500000000' WHERE ID = 5"));
    });
    RS s;
    ASSERT_EQ(imprime(s, nota(2)), ImprimirPagamento::Resultado::Impressa);
    const double h = RS::LineHeight;
    EXPECT_EQ(s.title(), QStringLiteral("Impressão de Atividades"));
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.names().last(), QStringLiteral("DoPrintDirect"));
    // The letterhead from line 10, an item without value leaving its line empty.
    EXPECT_EQ(ondeEsta(s, QStringLiteral("Construtora Lda")), QList<double>{10 * h});
    EXPECT_EQ(ondeEsta(s, QStringLiteral("500000000")), QList<double>{14 * h});
    EXPECT_EQ(ondeEsta(s, QStringLiteral("Silva")), QList<double>{11 * h});
    EXPECT_EQ(ondeEsta(s, QStringLiteral("Original")), QList<double>{21 * h});

    // The table starts 5 lines below its band: line 1 blank, the documents on lines 2 and 4.
    const double y0 = std::round(27.3 * h + 5 * h);
    EXPECT_EQ(ondeEsta(s, QStringLiteral(" Fatura de Fornecedor nº 1")), QList<double>{y0 + h});
    EXPECT_EQ(ondeEsta(s, QStringLiteral(" Fatura de Fornecedor nº 2")), QList<double>{y0 + 3 * h});
    EXPECT_EQ(ondeEsta(s, QStringLiteral("23,50")), QList<double>{y0 + 3 * h});
    // Down to line 44, then the rules close three lines lower and the total sits in the box.
    const double yb = y0 + 44 * h + 3 * h;
    bool fundo = false;
    const QList<RS::Call> linhas = s.calls();
    // A horizontal rule is a MoveTo directly followed by a LineTo, both at height yb. The loop
    // needs the full list of calls in order, and starts at 1 because it looks back one call.
    for (int i = 1; i < linhas.size(); ++i)
        if (linhas[i].name == QLatin1String("LineTo") && linhas[i - 1].name == QLatin1String("MoveTo") &&
            linhas[i - 1].args.value(1).toDouble() == yb && linhas[i].args.value(1).toDouble() == yb)
            fundo = true;
    EXPECT_TRUE(fundo);
    EXPECT_EQ(ondeEsta(s, QStringLiteral("123,50 €")), QList<double>{yb + h});
    EXPECT_EQ(ondeEsta(s, QStringLiteral("Nesta data levamos a débito da vossa conta a quantia de:")), QList<double>{yb + h});
    EXPECT_EQ(ondeEsta(s, QStringLiteral("Pág. 1")).size(), 1);
}

// Printed to PDF, a note of one document took two pages ("...continua na página seguinte.", then
// the total alone): the file measured its lines a tenth taller than the preview. It takes the
// one page it takes on the preview, its total inside the page.
TEST_F(ImpressoesComerciaisTest, PaymentNoteOfOneDocumentTakesOnePageInAPdfAsOnThePreview)
{
    QStringList abertos;
    // Stands in for the system's viewer: it only notes the path. It holds a reference to the local
    // list, so it is taken away before the test ends, and the list must then hold the finished
    // file exactly once.
    shell::setDocumentOpener([&abertos](const QString &aberto) {
        abertos << aberto;
        return true;
    });
    pdf::PdfSurface ficheiro;
    const QString caminho = QDir(pasta).filePath(QStringLiteral("nota.pdf"));
    // The file is begun before printing, since the surface must know its path and page size when
    // the note starts to draw.
    ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    db::Database base = db::Database::open(this->caminho());
    ImprimirPagamento::Nota n = nota();
    n.directa = false;
    ASSERT_EQ(ImprimirPagamento::Imprimir(nullptr, ficheiro, base, n), ImprimirPagamento::Resultado::Impressa);
    ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(caminho));
    EXPECT_EQ(pdfcheck::info(caminho).value(QStringLiteral("Pages")), QStringLiteral("1"));
    const QString texto = pdfcheck::text(caminho);
    EXPECT_FALSE(texto.contains(QStringLiteral("continua")));
    EXPECT_TRUE(texto.contains(QStringLiteral("100,00 €")));
    shell::setDocumentOpener({});
    EXPECT_EQ(abertos, QStringList{caminho});
}

// A note printed in another language than the one it was saved in: its made texts and its date
// in the language printed, whatever the system's own locale.
TEST_F(ImpressoesComerciaisTest, PaymentNoteIsPrintedInTheLanguageInForce)
{
    const QLocale sistema;
    // Japanese writes the year first, unlike the three languages tested, so a date formatted with
    // the default locale would not match the expected one.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    struct Caso
    {
        float idioma;
        QLocale local;
        const char *original;
        const char *duplicado;
    } casos[] = {{2, QLocale(QLocale::English, QLocale::UnitedKingdom), "Original", "Duplicate"},
                 {3, QLocale(QLocale::Spanish, QLocale::Spain), "Original", "Duplicado"},
                 {4, QLocale(QLocale::French, QLocale::France), "Original", "Duplicata"}};
    for (const Caso &c : casos) {
        IdiomaActual = c.idioma;
        ImprimirPagamento::Nota n = nota();
        // Two copies are needed because "Original" is the same word in the three languages; on the
        // labels, only the second page tells them apart.
        n.copias = 2;
        RS s;
        ASSERT_EQ(imprime(s, n), ImprimirPagamento::Resultado::Impressa);
        EXPECT_TRUE(s.texts(1).contains(c.local.toString(n.data, QLocale::ShortFormat))) << c.idioma;
        EXPECT_TRUE(s.texts(1).contains(QString::fromLatin1(c.original))) << c.idioma;
        EXPECT_TRUE(s.texts(2).contains(QString::fromLatin1(c.duplicado))) << c.idioma;
    }
    // Language and default locale outlive the test, so both are set back once the loop is done;
    // otherwise later tests would print in French.
    IdiomaActual = 1;
    QLocale::setDefault(sistema);
}

TEST_F(ImpressoesComerciaisTest, PaymentNoteCopiesNamesWordsAndRefusals)
{
    // Each copy on its own page, numbered from 1, labelled while there is a label.
    ImprimirPagamento::Nota n = nota();
    n.copias = 4;
    // With directa false the job ends in DoPrintPreview; a note left at its default ends in
    // DoPrintDirect, as the first test expects.
    n.directa = false;
    RS s;
    ASSERT_EQ(imprime(s, n), ImprimirPagamento::Resultado::Impressa);
    EXPECT_EQ(s.pageCount(), 4);
    const char *rotulos[] = {"Original", "Duplicado", "Triplicado"};
    for (long p = 1; p <= 4; ++p) {
        EXPECT_TRUE(s.texts(p).contains(QStringLiteral("Pág. 1"))) << p;
        EXPECT_EQ(s.texts(p).contains(QStringLiteral("NOTA DE PAGAMENTO")), true);
        if (p <= 3) {
            EXPECT_TRUE(s.texts(p).contains(QString::fromLatin1(rotulos[p - 1]))) << p;
        }
    }
    EXPECT_FALSE(s.texts(4).contains(QStringLiteral("Original")));
    EXPECT_EQ(s.names().last(), QStringLiteral("DoPrintPreview"));

    // A long name breaks after its last space among the first 40 characters.
    const QString nome41 = QString(29, QLatin1Char('a')) + QLatin1Char(' ') + QString(11, QLatin1Char('b'));
    EXPECT_EQ(ImprimirPagamento::LinhasNome(nome41), std::make_pair(nome41.left(30), nome41.mid(30)));
    const QString nome45(45, QLatin1Char('c'));
    EXPECT_EQ(ImprimirPagamento::LinhasNome(nome45), std::make_pair(QString(), nome45));

    // Pieces narrower than the room; a word wider than it stands alone, first; a piece without a
    // gap comes back as it is.
    const ImprimirPagamento::Medida largura = [](const QString &t) { return long(t.size()) * RS::CharWidth; };
    EXPECT_EQ(ImprimirPagamento::DivideTexto(QStringLiteral("aa bb cc"), 700, largura),
              (QStringList{QStringLiteral(" aa bb"), QStringLiteral(" cc")}));
    EXPECT_EQ(ImprimirPagamento::DivideTexto(QStringLiteral("abcdefghij kk"), 500, largura),
              (QStringList{QStringLiteral(" abcdefghij"), QStringLiteral(" kk")}));
    // The room is filled by widening the gap between the words, here from one space to three. The
    // leading space that each piece starts with is not a gap and stays single.
    EXPECT_EQ(ImprimirPagamento::AjustaTexto(QStringLiteral(" aa bb"), 900, largura), QStringLiteral(" aa   bb"));
    EXPECT_EQ(ImprimirPagamento::AjustaTexto(QStringLiteral(" abcdefghij"), 5000, largura), QStringLiteral(" abcdefghij"));

    // Nothing to print, or no such supplier: nothing is drawn.
    RS vazia;
    // Each refusal has a single cause: this note has a known supplier but no lines, the next has a
    // line but supplier 99. Both use the same surface, so the one check at the end covers the two.
    ImprimirPagamento::Nota semLinhas = nota();
    semLinhas.linhas.clear();
    EXPECT_EQ(imprime(vazia, semLinhas), ImprimirPagamento::Resultado::Vazia);
    n = nota();
    n.fornecedor = 99;
    EXPECT_EQ(imprime(vazia, n), ImprimirPagamento::Resultado::SemFornecedor);
    EXPECT_TRUE(vazia.calls().isEmpty());
}

TEST_F(ImpressoesComerciaisTest, AccountPrintsFromTheLastZeroWithTheCallersTotalsInBold)
{
    Relogio::DefineAgora(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    ImprimirContaCorrente::Conta c;
    c.titular = QStringLiteral("Silva");
    c.desdeUltimoZero = true;
    c.totaldebito = 17000;
    c.totalcredito = 15000;
    // The balance is zero at indexes 1 and 3. Printing starts after the last of them, at index 4,
    // which is the row numbered 5; "Fatura 3" and "Pagamento 4" come before it and must not
    // appear.
    const qint64 saldos[] = {10000, 0, 5000, 0, 2000};
    for (int k = 0; k < 5; ++k)
        c.linhas.push_back({k % 2 ? QStringLiteral("PG") : QStringLiteral("FF"), QString::number(k + 1),
                            QStringLiteral("0%1-03-2024").arg(k + 1), k % 2 ? std::nullopt : std::optional<qint64>(2000),
                            k % 2 ? std::optional<qint64>(0) : std::nullopt, saldos[k]});
    EXPECT_EQ(ImprimirContaCorrente::PrimeiraLinha(c), 4u);
    RS s;
    ImprimirContaCorrente::Imprimir(nullptr, s, c);
    EXPECT_EQ(s.title(), QStringLiteral("Impressão de Recursos"));
    EXPECT_EQ(s.names().last(), QStringLiteral("DoPrintPreview"));
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("CONTA CORRENTE DE FORNECEDOR")));
    EXPECT_TRUE(t.contains(QStringLiteral("Data: 20/03/2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fatura 5")));
    EXPECT_FALSE(t.contains(QStringLiteral("Fatura 3")));
    EXPECT_FALSE(t.contains(QStringLiteral("Pagamento 4")));
    const RS::Call *total = chamada(s, QStringLiteral("Total:"));
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->fontStyle & print::StyleBold);
    // Row 5 on line 1, the total on line 4, the totals the caller's.
    const QList<double> linha = ondeEsta(s, QStringLiteral("Fatura 5"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(total->args.value(1).toDouble(), linha[0] + 3 * RS::LineHeight);
    // No sum of the rows gives these figures: the three debits of 2000 make 60,00 and the one
    // printed makes 20,00. They can only be the caller's 17000 and 15000.
    EXPECT_TRUE(t.contains(QStringLiteral("170,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("150,00")));
    EXPECT_FALSE(chamada(s, QStringLiteral("Fatura 5"))->fontStyle & print::StyleBold);

    // The last balance zero: the header and the total only.
    c.linhas.back().saldo = 0;
    RS z;
    ImprimirContaCorrente::Imprimir(nullptr, z, c);
    EXPECT_TRUE(z.texts().contains(QStringLiteral("Total:")));
    EXPECT_FALSE(z.texts().contains(QStringLiteral("Fatura 5")));

    // Known codes only, as written.
    EXPECT_EQ(ImprimirContaCorrente::Descricao(QStringLiteral("VD"), QStringLiteral("9")), QStringLiteral("Venda a Dinheiro 9"));
    // Case matters: "FF" gives "Fatura", while "ff" is not recognised and leaves the number alone,
    // as "NC" does.
    EXPECT_EQ(ImprimirContaCorrente::Descricao(QStringLiteral("ff"), QStringLiteral("9")), QStringLiteral("9"));
    EXPECT_EQ(ImprimirContaCorrente::Descricao(QStringLiteral("NC"), QStringLiteral("9")), QStringLiteral("9"));
}

// The account's title began one line down with the default top margin, inside the band most
// printers cut. Printed to PDF, every text keeps inside the part of the sheet a printer reaches.
TEST_F(ImpressoesComerciaisTest, AccountPrintedToPdfKeepsItsTextsInsideThePrintableArea)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    ImprimirContaCorrente::Conta c;
    c.titular = QStringLiteral("Silva");
    c.totaldebito = 2000;
    c.linhas.push_back({QStringLiteral("FF"), QStringLiteral("1"), QStringLiteral("01-03-2024"), std::optional<qint64>(2000),
                        std::nullopt, 2000});
    pdf::PdfSurface ficheiro;
    const QString caminho = QDir(pasta).filePath(QStringLiteral("conta.pdf"));
    ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    ImprimirContaCorrente::Imprimir(nullptr, ficheiro, c);
    ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
    const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
    // Finding a word of the title first proves that the text was read from the file; with an empty
    // word list the check on the printable area would pass without testing anything.
    EXPECT_TRUE(std::any_of(palavras.begin(), palavras.end(), [](const pdfcheck::Word &w) { return w.text == QStringLiteral("CORRENTE"); }));
    const QStringList fora = pdfcheck::outsidePrintableArea(palavras);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
    shell::setDocumentOpener({});
}

TEST_F(ImpressoesComerciaisTest, PrintingANewPaymentSavesItFirstAndAFailedNoteKeepsTheSavedPayment)
{
    // One unpaid invoice for each supplier, numbered like the supplier, so the note for supplier 5
    // must name "nº 5".
    for (int fornecedor : {5, 9})
        insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", fornecedor}, {"fornecedor", fornecedor},
                                           {"data", QDate(2024, 3, 1)}, {"valortotal", 100.0}, {"anulada", false}, {"pago", false}});
    // Opens the payment window the way a user would: the supplier and date are set before
    // Form_Load, which fills the grid from them, and then the first document is marked by a click
    // in its mark column. The checks inside are EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    const auto abre = [](qint64 fornecedor) {
        std::unique_ptr<frmFEmissaoPagamento> j(
            qobject_cast<frmFEmissaoPagamento *>(WindowRegistry::create(QStringLiteral("frmFEmissaoPagamento"))));
        j->setProperty("Fornecedor", fornecedor);
        j->setProperty("nomefornecedor", QStringLiteral("Silva"));
        j->setProperty("datadestedocumento", QDate(2024, 4, 1));
        EXPECT_TRUE(j->Form_Load());
        j->MSFG->select(1, frmFEmissaoPagamento::colMarca, 1, frmFEmissaoPagamento::colMarca);
        j->MSFG_Click();
        return j;
    };
    auto j = abre(5);
    auto *s = new RS;
    // The window takes ownership of the surface; s is kept only to read the calls and is valid
    // while j holds it.
    j->Doc2.reset(s);
    j->Imprimir_Click();
    EXPECT_EQ(j->npagamento, 1);
    EXPECT_EQ(j->Ok->Caption(), QStringLiteral("Sair"));
    EXPECT_EQ(s->names().last(), QStringLiteral("DoPrintDirect"));
    EXPECT_TRUE(s->texts().contains(QStringLiteral(" Fatura de Fornecedor nº 5 (V/ Refª )")));
    EXPECT_TRUE(s->texts().contains(QStringLiteral("100,00 €")));

    // Supplier 9 is not in the register: the payment stays saved and shown, and that is said.
    auto k = abre(9);
    auto *t = new RS;
    k->Doc2.reset(t);
    // The message has to be expected before the click that brings it up.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O pagamento foi gravado mas não foi impresso"));
    k->Imprimir_Click();
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    EXPECT_EQ(k->npagamento, 2);
    // The header and the document paid: the grid still shows the payment although no note came
    // out.
    EXPECT_EQ(k->MSFG->Rows(), 2);
    EXPECT_TRUE(t->calls().isEmpty());
    EXPECT_EQ(db::Database::open(caminho()).scalar(QStringLiteral("SELECT COUNT(*) FROM Pagamentos")).toLong(), 2);

    // The supplier's account prints what its grid shows.
    std::unique_ptr<frmFContaCorrente> conta(
        qobject_cast<frmFContaCorrente *>(WindowRegistry::create(QStringLiteral("frmFContaCorrente"))));
    conta->setProperty("Fornecedor", 5);
    conta->setProperty("nomefornecedor", QStringLiteral("Silva"));
    ASSERT_TRUE(conta->Form_Load());
    auto *c = new RS;
    conta->Doc.reset(c);
    conta->Imprimir_Click();
    EXPECT_TRUE(c->texts().contains(QStringLiteral("Silva")));
    // This is the payment saved through the first window, so this part relies on the steps above
    // having run in the same ledger.
    EXPECT_TRUE(c->texts().contains(QStringLiteral("Pagamento 1")));
}
