// The work list of a map on a recording surface, the choice of its rows in the selection window
// and the report key of the print dialog.

#include "purchasing/FixtureMapa.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "pdf/PdfSurface.h"
#include "printing/PapeisImpressao.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "printing/RegistoRelatorios.h"
#include "purchasing/maps/ImprimirMapaComparativo.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/maps/ModeloMapaComparativo.h"
#include "purchasing/maps/frmMapaCompEmpresas.h"
#include "purchasing/maps/frmSeleccionarMC.h"
#include "support/NomesLongos.h"
#include "support/PdfChecks.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using ImprimirMapaComparativo::LinhaMapa;
using ImprimirMapaComparativo::Opcoes;

namespace {

// Builds a row the way the printing receives it: each figure once as a value and once as formatted
// text. A missing quantity leaves the amounts empty as well, whatever price is passed.
LinhaMapa imprimirMapaLinha(const QString &art, const QString &descricao, std::optional<double> quantidade,
                            std::optional<double> preco = std::nullopt, bool capitulo = false)
{
    LinhaMapa l;
    l.artigo = art;
    l.descricao = descricao;
    l.unidade = QStringLiteral("m2");
    l.quantidade = quantidade;
    if (quantidade)
        l.quantidadeTexto = FuncoesPublicas::FormataNumero(*quantidade, 2);
    // A price counts only together with a quantity. The row A.2 of the priced list is given 9.0
    // without one, so its price, total and both texts stay empty.
    if (preco && quantidade) {
        l.preco = preco;
        l.precoTexto = FuncoesPublicas::FormataNumero(*preco, 2);
        // Rounded to cents before it is formatted, so the stored total and its text agree: 3.0 at
        // 1.10 gives 330 cents, hence 3.30.
        l.total = std::round(*preco * *quantidade * 100) / 100;
        l.totalTexto = FuncoesPublicas::FormataNumero(*l.total, 2);
    }
    l.capitulo = capitulo;
    return l;
}

// The y of the first TextOut of that text; -1 when none.
double imprimirMapaY(const RecordingSurface &s, const QString &texto)
{
    for (const auto &c : s.calls(QStringLiteral("TextOut")))
        if (c.args.value(2).toString() == texto)
            return c.args.value(1).toDouble();
    return -1;
}

// Gathers the texts drawn at one height, in drawing order, which lets the tests take index 0 as
// the leftmost column's entry. Half a unit of tolerance absorbs the rounding of the positions.
// Given the -1 of a text that was not found, it normally yields an empty list, and the check built
// on it fails.
QStringList imprimirMapaTextosEm(const RecordingSurface &s, double y)
{
    QStringList t;
    for (const auto &c : s.calls(QStringLiteral("TextOut")))
        if (std::abs(c.args.value(1).toDouble() - y) < 0.5)
            t << c.args.value(2).toString();
    return t;
}

} // namespace

// Gives each test the same language, number format, font and margin. The print settings are
// globals, so a test that needs another value sets it after SetUp has run.
class ImprimirMapaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // FormataNumero is used both for the rows and for the expected texts, so the separators
        // have to be fixed before a test formats its first number.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // The printout's fixed texts and its messages come from the text table.
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        ImpressaoDirecta = false;
        LogotipoVisivel = false;
        MargemTopoImpressao = 1;
        NomeFonteImpressao = QStringLiteral("Arial");
        TamanhoLetraImpressao = 10;
        // TearDown empties the registries again, so the registration is repeated before each test.
        registerPurchasingWindows();
        // Texts the checks look for later: the map's name and the awarded company come out in
        // capitals, and tituloJanela becomes the title of the job.
        o.nomeMapa = QStringLiteral("Mapa de Cofragens");
        o.empresaAdjudicada = QStringLiteral("Beta");
        o.tituloJanela = QStringLiteral("Lista de Trabalhos - Mapa de Cofragens");
        o.cabecalho[0] = QStringLiteral("Firma");
        o.cabecalho[2] = QStringLiteral("Obra: Escola");
    }
    void TearDown() override
    {
        ImpressaoDirecta = false;
        WindowRegistry::clear();
        RegistoRelatorios::Limpa();
    }

    // Text of a known length that can be broken at its spaces. Each word has 8 characters, so 22
    // words with their 21 spaces make 197.
    static QString palavras(int n)
    {
        QStringList p;
        for (int i = 0; i < n; ++i)
            p << QStringLiteral("palavra%1").arg(i % 10);
        return p.join(QLatin1Char(' '));
    }

    // Constructed with the fixture, before SetUp changes the globals, and destroyed after
    // TearDown.
    EstadoGlobalGuardado estado;
    // Fresh for each test, so a change to comPrecos or disposicao does not reach the next one.
    Opcoes o;
};

// With no top margin set the list printed the firm's name at the sheet's top edge, where most
// printers cut. Printed to PDF, every text keeps inside the part of the sheet a printer reaches.
TEST_F(ImprimirMapaTest, PrintedToPdfEveryTextStaysInsideThePrintableArea)
{
    MargemTopoImpressao = 0;
    // Accepts the finished file without starting a viewer. The opener is set outside the fixture,
    // which is why the test takes it out again at its end.
    shell::setDocumentOpener([](const QString &) { return true; });
    const std::vector<LinhaMapa> linhas = {imprimirMapaLinha(QStringLiteral("A.1"), QStringLiteral("Escoras"), 2.0, 3.30)};
    TempDir pasta;
    const QString caminho = pasta.path(QStringLiteral("lista.pdf"));
    pdf::PdfSurface ficheiro;
    ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    ASSERT_TRUE(ImprimirMapaComparativo::ImprimeMapa(ficheiro, linhas, o));
    ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
    const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
    // Proves that words were read from the file. With an empty list the check on the printable
    // area below would pass without having looked at anything.
    EXPECT_TRUE(std::any_of(palavras.begin(), palavras.end(), [](const pdfcheck::Word &w) { return w.text == QStringLiteral("Firma"); }));
    const QStringList fora = pdfcheck::outsidePrintableArea(palavras);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
    shell::setDocumentOpener({});
}

// Every line of the head as long as the budget's properties take (the works' name, its place,
// owner and reference) prints whole in the head of the map's work list and of the supplier's
// price list, within the sheet and over none of the head's other texts, on every paper the print
// dialog offers, each with a length of its own: the name dropped what two lines did not hold, and
// a long owner or reference ran under the date or off the sheet.
TEST_F(ImprimirMapaTest, EveryHeadLineOfAnyLengthWrapsInTheHeadWithinTheSheetOnEveryPaper)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    const std::vector<LinhaMapa> linhas = {imprimirMapaLinha(QStringLiteral("A.1"), QStringLiteral("Escoras"), 2.0, 3.30)};
    TempDir pasta;
    for (const bool comPrecos : {false, true})
        for (int papel = 0; papel < PapeisImpressao::NumeroPapeis; ++papel) {
            // Takes the lengths in turn and starts over when there are more papers than lengths.
            const int tamanho = nomeslongos::Comprimentos[std::size_t(papel) % nomeslongos::Comprimentos.size()];
            // Alternates with the paper and swaps between the two lists. Paper 0 is upright for
            // the work list, (0 + 0) % 2 = 0, and landscape for the price list, (0 + 1) % 2 = 1.
            // Each paper is thus tried both ways without doubling the number of files.
            const bool deitado = (papel + int(comPrecos)) % 2 == 1;
            SCOPED_TRACE(std::string(comPrecos ? "the supplier's price list" : "the work list") + ", " + PapeisImpressao::DoIndice(papel).nome
                         + (deitado ? " landscape" : " portrait") + ", head lines of " + std::to_string(tamanho));
            o.comPrecos = comPrecos;
            // Replaces the head lines of SetUp. The length must be the one given to
            // TextosCabecalho below, which supplies the texts to look for.
            nomeslongos::PreencheCabecalho(o.cabecalho, tamanho);
            // The name carries the list and the paper, so each check reads the file of its own
            // combination.
            const QString caminho = pasta.path(QStringLiteral("lista-%1-%2.pdf").arg(comPrecos).arg(papel));
            pdf::PdfSurface ficheiro;
            ASSERT_TRUE(ficheiro.BeginFile(caminho, PapeisImpressao::Tamanho(papel), deitado));
            ASSERT_TRUE(ImprimirMapaComparativo::ImprimeMapa(ficheiro, linhas, o));
            ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
            // Each fault is added as a failure of its own and the loop goes on, so one run shows
            // the faults of the remaining papers too.
            for (const QString &f : nomeslongos::Faltas(caminho, nomeslongos::TextosCabecalho(tamanho)))
                ADD_FAILURE() << f.toStdString();
        }
    shell::setDocumentOpener({});
}

// Checks the layout by heights counted in lines from the title, using the fixed line height and
// character width of the recording surface. The expected positions therefore do not depend on the
// fonts installed.
TEST_F(ImprimirMapaTest, PricedListPlacesTitlesEntriesNumbersAndTheTotal)
{
    o.comPrecos = true;
    const std::vector<LinhaMapa> linhas = {
        imprimirMapaLinha(QStringLiteral("1»"), QStringLiteral("Cofragens"), std::nullopt, std::nullopt, true),
        imprimirMapaLinha(QStringLiteral("1»2»A.1"), palavras(22), 3.0, 1.10), // three wrapped lines
        imprimirMapaLinha(QStringLiteral("A.2"), QStringLiteral("Sem quantidade"), std::nullopt, 9.0),
        imprimirMapaLinha(QStringLiteral("A.3"), QStringLiteral("Escoras"), 2.0, 3.30),
    };
    RecordingSurface s;
    ASSERT_TRUE(ImprimirMapaComparativo::ImprimeMapa(s, linhas, o));
    const double titulo = imprimirMapaY(s, QStringLiteral("NOTA DE ENCOMENDA - LISTA DE TRABALHOS"));
    const double h = RecordingSurface::LineHeight;
    ASSERT_GT(titulo, 0);
    EXPECT_EQ(imprimirMapaY(s, QStringLiteral("MAPA DE COFRAGENS")), titulo + 2 * h);
    // A chapter prints its description without its number. For an entry just the part after the
    // last » is printed, so "1»2»A.1" is looked up as "A.1".
    EXPECT_EQ(imprimirMapaY(s, QStringLiteral("1»")), -1);
    EXPECT_EQ(imprimirMapaY(s, QStringLiteral("Cofragens").prepend(QLatin1Char(' '))), titulo + 4 * h);

    // The long description: lines one and two widened to the column, the numbers on line three.
    const double art = imprimirMapaY(s, QStringLiteral("A.1"));
    EXPECT_EQ(art, titulo + 6 * h);
    const QStringList l1 = imprimirMapaTextosEm(s, art), l2 = imprimirMapaTextosEm(s, art + h), l3 = imprimirMapaTextosEm(s, art + 2 * h);
    const double u = 21000.0 / 145;
    // Width of the description column in the units of the surface: 57 * 21000 / 145 = 8255.17,
    // rounded to 8255.
    const long alvo = std::lround(57 * u);
    // The article and the first piece of the description, with no figures yet: those wait for the
    // last line of the text.
    ASSERT_EQ(l1.size(), 2);
    // Spaces are whole characters, so a widened line may stop just short of the column. One more
    // character has to reach the width.
    EXPECT_GE((l1[1].size() + 1) * RecordingSurface::CharWidth, alvo);
    ASSERT_EQ(l2.size(), 1);
    EXPECT_GE((l2[0].size() + 1) * RecordingSurface::CharWidth, alvo);
    EXPECT_TRUE(l3.contains(QStringLiteral("m2")));
    EXPECT_TRUE(l3.contains(FuncoesPublicas::FormataNumero(3.0, 2)));
    EXPECT_TRUE(l3.contains(FuncoesPublicas::FormataNumero(1.10, 2)));
    EXPECT_TRUE(l3.contains(FuncoesPublicas::FormataNumero(3.30, 2)));
    // The last line of a paragraph is not widened. Its piece of the description is drawn first,
    // hence index 0.
    EXPECT_LT(l3[0].size() * RecordingSurface::CharWidth, alvo);

    // No quantity: no unit and no amount; the total adds the printed amounts.
    const QStringList semQuantidade = imprimirMapaTextosEm(s, imprimirMapaY(s, QStringLiteral("A.2")));
    // The row does carry the unit "m2", so it is the printing that leaves it out. Comparing the
    // whole list also rules out a stray figure at that height.
    EXPECT_EQ(semQuantidade, QStringList({QStringLiteral("A.2"), QStringLiteral(" Sem quantidade")}));
    const QStringList total = imprimirMapaTextosEm(s, imprimirMapaY(s, QStringLiteral("Total: ")));
    // 3 at 1.10 and 2 at 3.30 give 3.30 + 6.60 = 9.90. The chapter and the row without quantity
    // add nothing.
    EXPECT_TRUE(total.contains(FuncoesPublicas::FormataNumero(3.30 + 6.60, DecimaisMoeda) + SimboloMoeda)) << total.join('|').toStdString();
    EXPECT_EQ(s.names().count(QStringLiteral("DoPrintPreview")), 1);
    EXPECT_EQ(s.title(), o.tituloJanela);
    // The company band shows the awarded proposal.
    EXPECT_GT(imprimirMapaY(s, QStringLiteral("BETA")), 0);
}

TEST_F(ImprimirMapaTest, RefusalsAndTheSelection)
{
    const std::vector<LinhaMapa> linhas = {imprimirMapaLinha(QStringLiteral("A"), QStringLiteral("um"), 1.0, 2.0),
                                           imprimirMapaLinha(QStringLiteral("B"), QStringLiteral("dois"), 1.0, 5.0)};
    // A priced list without an awarded proposal: the message alone.
    o.comPrecos = true;
    o.empresaAdjudicada.clear();
    RecordingSurface nada;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não existe nenhuma proposta adjudicada."));
    EXPECT_FALSE(ImprimirMapaComparativo::ImprimeMapa(nada, linhas, o));
    // The refusal comes before anything is sent to the surface, so not even the start of a job is
    // recorded.
    EXPECT_TRUE(nada.calls().isEmpty());

    // Cancelled selection: no preview, and the print settings as they were.
    o.empresaAdjudicada = QStringLiteral("Beta");
    o.disposicao = ImprimirMapaComparativo::Disposicao::Saldo;
    RecordingSurface cancelada;
    // The fourth argument chooses the rows. It receives them with a flag and returns one mark for
    // each, or nullopt when the user cancels, which makes ImprimeMapa return false.
    EXPECT_FALSE(ImprimirMapaComparativo::ImprimeMapa(cancelada, linhas, o, [](const auto &, bool) { return std::nullopt; }));
    EXPECT_EQ(cancelada.names().count(QStringLiteral("DoPrintPreview")), 0);

    // The balance layout: landscape and the narrow face on this job; the settings stay.
    RecordingSurface saldo;
    // Leaves out the first row, so what follows can tell a chosen row from one that was not.
    ASSERT_TRUE(ImprimirMapaComparativo::ImprimeMapa(saldo, linhas, o, [](const auto &l, bool) {
        std::vector<bool> v(l.size(), true);
        v[0] = false;
        return std::optional<std::vector<bool>>(v);
    }));
    EXPECT_EQ(saldo.orientation(), print::Landscape);
    for (const auto &c : saldo.calls(QStringLiteral("TextOut")))
        if (c.args.value(2).toString() == QLatin1String("B")) {
            EXPECT_EQ(c.fontFace, QStringLiteral("Arial Narrow"));
            EXPECT_EQ(c.fontSize, 90.0);
        }
    // The row left out is neither printed nor added: the total is 1 at 5.0 and lacks the 2.0 of
    // row A.
    EXPECT_EQ(imprimirMapaY(saldo, QStringLiteral("A")), -1);
    EXPECT_TRUE(imprimirMapaTextosEm(saldo, imprimirMapaY(saldo, QStringLiteral("Total: ")))
                    .contains(FuncoesPublicas::FormataNumero(5.0, DecimaisMoeda) + SimboloMoeda));
    // The narrow face belongs to the job alone. Left in these globals it would carry over to the
    // next printout.
    EXPECT_EQ(NomeFonteImpressao, QStringLiteral("Arial"));
    EXPECT_EQ(TamanhoLetraImpressao, 10.0);
}

// Covers how a description is cut into lines: at its own line feeds, at spaces, and inside a word
// when the word alone is wider than the column.
TEST_F(ImprimirMapaTest, ParagraphsAndLongWords)
{
    const QString sessenta(60, QLatin1Char('x'));
    const QString longa(200, QLatin1Char('y'));
    const std::vector<LinhaMapa> linhas = {
        imprimirMapaLinha(QStringLiteral("A"), QStringLiteral("primeiro\n\nterceiro\n"), 2.0),
        imprimirMapaLinha(QStringLiteral("B"), sessenta + QStringLiteral(" fim"), 1.0),
        imprimirMapaLinha(QStringLiteral("C"), longa, 1.0),
    };
    RecordingSurface s;
    ASSERT_TRUE(ImprimirMapaComparativo::ImprimeMapa(s, linhas, o));
    const double h = RecordingSurface::LineHeight;
    const double a = imprimirMapaY(s, QStringLiteral("A"));
    EXPECT_EQ(imprimirMapaY(s, QStringLiteral(" primeiro")), a);
    // The empty paragraph keeps its line: "primeiro" is at a, the blank line at a + h and
    // "terceiro" at a + 2h.
    EXPECT_EQ(imprimirMapaY(s, QStringLiteral(" terceiro")), a + 2 * h);
    // The text ends with a line feed: the numbers go on the empty line after it.
    EXPECT_TRUE(imprimirMapaTextosEm(s, a + 3 * h).contains(FuncoesPublicas::FormataNumero(2.0, 2)));
    // Found as one single text, so a long word that still fits the column is neither broken nor
    // parted from the word after it.
    EXPECT_GT(imprimirMapaY(s, QLatin1Char(' ') + sessenta + QStringLiteral(" fim")), 0);
    // The word wider than the column is broken at its width, and every character printed.
    const QStringList pecas = imprimirMapaTextosEm(s, imprimirMapaY(s, QStringLiteral("C")));
    QString junta;
    const double c = imprimirMapaY(s, QStringLiteral("C"));
    // Puts the pieces together again from the lines of row C. Each starts with the space printed
    // before a description, which mid(1) removes; the other texts at those heights do not begin
    // with " y" and are passed over.
    for (int k = 0; k < 4; ++k)
        for (const QString &t : imprimirMapaTextosEm(s, c + k * h))
            if (t.startsWith(QStringLiteral(" y")))
                junta += t.mid(1);
    EXPECT_EQ(junta, longa);
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

// Raises the number of rows one at a time, so that the end of the list falls at many different
// heights of the page, including the point where a page is just full.
TEST_F(ImprimirMapaTest, FullPagesAddNoEmptyPage)
{
    for (int n = 40; n <= 130; ++n) {
        SCOPED_TRACE(n);
        std::vector<LinhaMapa> linhas;
        for (int i = 0; i < n; ++i)
            linhas.push_back(imprimirMapaLinha(QStringLiteral("A%1").arg(i), QStringLiteral("linha"), 1.0));
        RecordingSurface s;
        ASSERT_TRUE(ImprimirMapaComparativo::ImprimeMapa(s, linhas, o));
        for (long p = 1; p <= s.pageCount(); ++p)
            EXPECT_TRUE(s.texts(p).contains(QStringLiteral(" linha")) || s.texts(p).contains(QStringLiteral("Total: "))) << "page " << p;
        EXPECT_TRUE(s.texts(s.pageCount()).contains(QStringLiteral("Total: ")));
    }
}

// Drives the mouse handlers directly. They work on the grid's current selection, so each select
// must come before the handler that reads it.
TEST_F(ImprimirMapaTest, SelectionGesturesAndDirectPrinting)
{
    const std::vector<LinhaMapa> linhas = {
        imprimirMapaLinha(QStringLiteral("1"), QStringLiteral("Capítulo"), std::nullopt, std::nullopt, true),
        imprimirMapaLinha(QStringLiteral("1.1"), QStringLiteral("a"), 1.0, 2.0),
        imprimirMapaLinha(QStringLiteral("1.2"), QStringLiteral("b"), 1.0, 2.0),
        imprimirMapaLinha(QStringLiteral("2"), QStringLiteral("Outro"), std::nullopt, std::nullopt, true),
        imprimirMapaLinha(QStringLiteral("2.1"), QStringLiteral("c"), 1.0, 2.0),
        imprimirMapaLinha(QStringLiteral("2.2"), QStringLiteral("d"), 1.0, 2.0),
    };
    frmSeleccionarMC j;
    j.CarregaArtigos(linhas, false);
    j.resize(900, 600);
    j.show();
    // One title row and six entries, so grid row r shows linhas[r - 1].
    ASSERT_EQ(j.MSFG->Rows(), 7);
    // Row 2 has a total of 2.00, but with the second argument false the column stays blank.
    EXPECT_TRUE(j.MSFG->TextMatrix(2, 5).isEmpty());
    for (int r = 1; r <= 6; ++r)
        EXPECT_TRUE(j.Escolhida(r));
    // Press on a chosen row, release three rows lower: four rows unchosen, the chapter grey.
    j.MSFG->select(2, 1, 2, 1);
    // The height is taken from RowPos so that the press lands inside row 2 and not on the titles.
    j.MSFG_MouseDown(1, 0, 100, j.MSFG->RowPos(2) + 30);
    j.MSFG->select(2, 1, 5, 1);
    j.MSFG_MouseUp(1, 0, 100, 0);
    // Rows 2 to 5 lose their mark, the chapter in row 4 among them; rows 1 and 6 keep theirs.
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(j.Escolhida(r), r < 2 || r > 5) << r;
    EXPECT_EQ(j.MSFG->cellStyle(4, 1)->backColor, CorCapitulo);
    // A press on the titles: every row takes the opposite of row 1.
    j.MSFG_MouseDown(1, 0, 100, 30);
    j.MSFG_MouseUp(1, 0, 100, 0);
    for (int r = 1; r <= 6; ++r)
        EXPECT_FALSE(j.Escolhida(r)) << r;
    // Accepting with no row chosen is not a cancellation: Cancela stays false.
    j.Ok_Click();
    EXPECT_FALSE(j.Cancela);

    // Direct printing: no window, every row.
    ImpressaoDirecta = true;
    const auto todas = frmSeleccionarMC::Escolhe(linhas, true);
    ASSERT_TRUE(todas.has_value());
    EXPECT_EQ(*todas, std::vector<bool>(linhas.size(), true));
    // Shown and cancelled.
    ImpressaoDirecta = false;
    // Answers the modal window by pressing its cancel button. The cast relies on the window name
    // given below, which ties this answer to frmSeleccionarMC.
    scriptedHost().expectModal([](QWidget &w) {
        static_cast<frmSeleccionarMC &>(w).Cancelar_Click();
        return 0;
    }, QStringLiteral("frmSeleccionarMC"));
    EXPECT_FALSE(frmSeleccionarMC::Escolhe(linhas, true).has_value());
}

// Follows the figures from the stored map through the model to the printed rows, which must keep
// the order and number of the model's lines.
TEST_F(ImprimirMapaTest, ModelRowsCarryTheAwardedPrices)
{
    FixtureMapa f;
    ModeloMapaComparativo m;
    m.Carrega(DbOrcamento, f.mapa);
    const auto linhas = ImprimirMapaComparativo::LinhasDoModelo(m);
    ASSERT_EQ(linhas.size(), m.linhas().size());
    const int k = m.propostaAdjudicada();
    // The index is used below to pick a proposal in each line, so a map without an awarded one has
    // to stop the test here.
    ASSERT_GE(k, 0);
    bool algum = false;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto &p = m.linhas()[i].propostas[std::size_t(k)];
        EXPECT_EQ(linhas[i].preco, p.preco);
        EXPECT_EQ(linhas[i].total, p.total);
        EXPECT_EQ(linhas[i].capitulo, m.linhas()[i].capitulo);
        // Two empty optionals compare equal, so the checks above would also pass on a map without
        // amounts. At least one total must be there.
        algum = algum || linhas[i].total.has_value();
    }
    EXPECT_TRUE(algum);
    EXPECT_TRUE(RegistoRelatorios::Registada(QStringLiteral("MapaComparativo")));
}

// Takes the path of the print dialog: the report is looked up by its key and run with a context
// that names the dialog, the editor it was opened from and the surface to draw on.
TEST_F(ImprimirMapaTest, ThePrintDialogsKeyPrintsTheEditorsMapWithTheAwardedPrices)
{
    FixtureMapa f;
    frmMapaCompEmpresas editor;
    editor.setProperty("MapaComparativoID", f.mapa);
    editor.setProperty("estemapaID", f.mapa);
    editor.setProperty("EsteMapa", QStringLiteral("Mapa M"));
    editor.resize(1400, 700);
    editor.show();

    QWidget dialogo;
    auto *precos = new QRadioButton(&dialogo);
    // The report has just this widget to read the dialog's choices from, so the object name is
    // what identifies the option for the priced list.
    precos->setObjectName(QStringLiteral("Option11"));
    precos->setChecked(true);
    RecordingSurface s;
    RegistoRelatorios::ContextoImpressao c;
    // The context holds plain pointers and owns nothing. The dialog, the editor and the surface
    // are locals that outlive the call.
    c.dialogo = &dialogo;
    c.origem = &editor;
    c.superficie = &s;
    c.cabecalho[0] = QStringLiteral("Firma");
    c.tamanhoLetra = 10;
    // Makes the selection take each row without showing its window, for which no answer is
    // scripted here.
    ImpressaoDirecta = true;
    const RegistoRelatorios::Entrada *entrada = RegistoRelatorios::Procura(QStringLiteral("MapaComparativo"));
    ASSERT_NE(entrada, nullptr);
    entrada->variantes.front().relatorio(c);

    EXPECT_EQ(s.title(), QStringLiteral("Lista de Trabalhos - Mapa M"));
    EXPECT_GT(imprimirMapaY(s, QStringLiteral("NOTA DE ENCOMENDA - LISTA DE TRABALHOS")), 0);
    EXPECT_GT(imprimirMapaY(s, editor.empresaadjudicadanome().toUpper()), 0);
    // The total adds the awarded proposal's amounts of every row.
    qint64 cents = 0;
    const int k = editor.Modelo().propostaAdjudicada();
    for (const auto &l : editor.Modelo().linhas())
        if (l.propostas[std::size_t(k)].preco && l.propostas[std::size_t(k)].total)
            cents += std::llround(*l.propostas[std::size_t(k)].total * 100);
    // A total of zero would make the comparison below say nothing about the amounts.
    ASSERT_GT(cents, 0);
    EXPECT_TRUE(imprimirMapaTextosEm(s, imprimirMapaY(s, QStringLiteral("Total: ")))
                    .contains(FuncoesPublicas::FormataNumero(double(cents) / 100, DecimaisMoeda) + SimboloMoeda));
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintPreview")).size(), 1);
}
