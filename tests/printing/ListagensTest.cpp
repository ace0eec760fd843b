/*
 * Fills small grids with known rows, runs the listing printers on them and checks what reached the
 * page. A test builds an editor window with its grid, takes a print context from the shared
 * fixture, calls one listing and then searches the recorded calls by text, page and height, or
 * reads a written PDF back. The fixture swaps global currency settings for fixed ones and puts
 * them back afterwards. The dialog's controls are looked up by object name, and answers to message
 * boxes are queued before the call that asks. Expected heights are built from a line height and
 * the printer's margin, so a body line n stands n - 1 line heights under the first.
 */
#include "printing/ImpressaoFixture.h"

#include "budget/JanelasOrcamento.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "budget/list/frmArtigos.h"
#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "pdf/PdfSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "printing/RegistoRelatorios.h"
#include "printing/budget/ImprimirArtigos.h"
#include "printing/budget/ImprimirMed.h"
#include "printing/budget/frmSeleccionarQuant.h"
#include "printing/listings/MotorListagem.h"
#include "printing/listings/Listagens.h"
#include "support/Fixture.h"
#include "support/NomesLongos.h"
#include "printing/PapeisImpressao.h"
#include "support/PdfChecks.h"
#include "support/PdfPages.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QLineEdit>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// An editor as the listings read it: its grid MSFG, row 0 the titles, and whatever members the
// listing reads by name (PrecoTotal).
class EditorListagem final : public ChildWindow
{
public:
    // The grid starts with the title row alone, its cells left empty, so the first call to linha
    // fills row 1. A window with no call to linha is an empty listing.
    EditorListagem(const QString &nome, int colunas) : ChildWindow(nome)
    {
        MSFG = new ui::FlexGrid(this);
        MSFG->setObjectName(QStringLiteral("MSFG"));
        MSFG->setCols(colunas);
        MSFG->setRows(1);
    }
    // Cells by column: {column, text}.
    void linha(std::initializer_list<std::pair<int, QString>> celulas)
    {
        // The row count is read before the grid grows, so it is the new row's index: with only the
        // titles, Rows() is 1, the grid becomes 2 rows and the cells go to row 1.
        const int r = MSFG->Rows();
        MSFG->setRows(r + 1);
        for (const auto &[c, texto] : celulas)
            MSFG->setTextMatrix(r, c, texto);
    }
    // Parented to the window, which deletes it. The object name repeats the member's name because
    // the listings look the grid up by name.
    ui::FlexGrid *MSFG = nullptr;
};

// The calls on one page that drew a text, by text, as it stands or narrowed to its column.
QList<RecordingSurface::Call> escritas(const RecordingSurface &s, const QString &texto, long pagina = 0)
{
    // The match is on the whole text, so a leading space, a trailing space or the currency sign
    // counts: "2" does not find "12". Argument 2 of a drawing call is the text and argument 1 its
    // height on the page. Page 0 stands for any page, as pages count from 1.
    QList<RecordingSurface::Call> achadas;
    for (const RecordingSurface::Call &c : s.calls())
        if ((c.name == QLatin1String("TextOut") || c.name == QLatin1String("TextOutFitted"))
            && c.args.value(2).toString() == texto && (pagina == 0 || c.page == pagina))
            achadas << c;
    return achadas;
}

// What the summary, the price list and the quantities map print from, each a chapter and a line,
// and how each is printed.
struct Listagem
{
    // Used as the trace label and as part of the PDF's file name; one test also compares it to
    // tell the quantities map from the others, so renaming a case changes that test.
    const char *nome;
    // Not owned: it points at an editor that must outlive the case.
    QObject *origem;
    std::function<void(RegistoRelatorios::ContextoImpressao &)> imprime;
};
// The cases keep pointers to the three editors of the same object, so the editors are declared
// before them. The constructor body adds the rows after the cases are built, which is fine since a
// case reads its editor only when it prints.
struct TresListagens
{
    TresListagens()
    {
        // The summary takes its total from this property rather than adding the rows, so it has to
        // agree with the amounts below: one chapter of 400,00.
        resumo.setProperty("PrecoTotal", 400.0);
        resumo.linha({{2, QStringLiteral("01")}, {3, QStringLiteral("Fundações")}, {4, QStringLiteral("400,00")}});
        // Column 9 tells a chapter heading ("True") from a line ("False") and column 10 holds the
        // level. The heading carries no quantity or amount.
        artigos.linha({{2, QStringLiteral("01")}, {3, QStringLiteral("Estrutura")}, {9, QStringLiteral("True")}, {10, QStringLiteral("0")}});
        artigos.linha({{2, QStringLiteral("»1.1")}, {3, QStringLiteral("Betão armado em pilares")}, {4, QStringLiteral("m3")},
                       {5, QStringLiteral("4")}, {7, QStringLiteral("100,00")}, {8, QStringLiteral("400,00")},
                       {9, QStringLiteral("False")}, {10, QStringLiteral("1")}});
        mapa.linha({{2, QStringLiteral("01")}, {3, QStringLiteral("Terras")}, {9, QStringLiteral("True")}, {10, QStringLiteral("0")}});
        // 10 in column 5 and 12 in column 6 differ by 2, so the line has a difference to print.
        mapa.linha({{2, QStringLiteral("»1.1")}, {3, QStringLiteral("Escavação")}, {4, QStringLiteral("m3")}, {5, QStringLiteral("10")},
                    {6, QStringLiteral("12")}, {9, QStringLiteral("False")}, {10, QStringLiteral("1")}});
    }
    // The column counts reach the highest column that is read: 34 for the articles because the
    // review mark stands in column 33, 11 for the map because the level stands in column 10.
    EditorListagem resumo{QStringLiteral("frmResumo"), 5};
    EditorListagem artigos{QStringLiteral("frmArtigos"), 34};
    EditorListagem mapa{QStringLiteral("frmQuantidades"), 11};
    const std::vector<Listagem> casos{
        {"summary", &resumo, [](RegistoRelatorios::ContextoImpressao &c) { Listagens::ImprimirResumo(c); }},
        {"price list", &artigos, [](RegistoRelatorios::ContextoImpressao &c) { ImprimirArtigos::Imprimir(c, {}); }},
        {"quantities map", &mapa, [](RegistoRelatorios::ContextoImpressao &c) { ImprimirMed::Imprimir(c); }},
    };
};

// Shared ground for the listing tests: a dialog with the controls the listings look for, a
// recording surface and fixed number formats. Derived fixtures call this SetUp first and then add
// their own rows and controls.
class ListagensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Dots group, a comma marks the decimals: the amounts read as the editors show them.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // These are globals of the whole program. They are kept before being overwritten so that
        // TearDown can hand the next test the values it would have found.
        m_decimais = DecimaisMoeda;
        m_simbolo = SimboloMoeda;
        m_divisor = DivisorMoeda;
        m_filtro = OpcaoFiltro;
        DecimaisMoeda = 2;
        // The symbol brings its own leading space, which is why the tests look for "400,00 €" and
        // not "400,00€".
        SimboloMoeda = QStringLiteral(" €");
        DivisorMoeda = 1;
        OpcaoFiltro = 0;
        // The box starts unchecked and the rate empty, so VAT lines appear only in a test that
        // checks the box and types a rate. Both controls belong to the dialog, and the members are
        // just shortcuts to them.
        Check5 = new QCheckBox(&dialogo);
        Check5->setObjectName(QStringLiteral("Check5"));
        Text2 = new QLineEdit(&dialogo);
        Text2->setObjectName(QStringLiteral("Text2"));
    }
    void TearDown() override
    {
        // The locale is cleared rather than put back, since SetUp keeps no earlier value for it.
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        DecimaisMoeda = m_decimais;
        SimboloMoeda = m_simbolo;
        DivisorMoeda = m_divisor;
        OpcaoFiltro = m_filtro;
    }

    // The print dialog's choice of rows, every row chosen.
    void criaOpcoes()
    {
        // Kept out of SetUp because some derived fixtures create controls with these names
        // themselves. Calling it there as well would leave two children of one name, and findChild
        // could return the one the test does not drive.
        for (const char *nome : {"Option1", "Option2", "Option3", "Check3"}) {
            // The two new expressions have unrelated pointer types, so one branch is cast to the
            // common base for the conditional to compile; the other then converts by itself.
            QAbstractButton *b = std::string_view(nome) == "Check3" ? static_cast<QAbstractButton *>(new QCheckBox(&dialogo))
                                                                    : new QRadioButton(&dialogo);
            b->setObjectName(QString::fromLatin1(nome));
        }
        // Radio buttons under one parent exclude each other, so checking this one is enough to
        // leave Option2 and Option3 off.
        dialogo.findChild<QRadioButton *>(QStringLiteral("Option1"))->setChecked(true);
    }

    // Builds a fresh context that borrows the fixture's dialog and surface. A test that prints
    // elsewhere must set superficie after this call, because a new context points back at the
    // fixture's own surface. The fourth header line stays empty unless a test fills it.
    RegistoRelatorios::ContextoImpressao contexto(QObject *origem)
    {
        RegistoRelatorios::ContextoImpressao c;
        c.dialogo = &dialogo;
        c.origem = origem;
        c.superficie = &superficie;
        c.cabecalho[0] = QStringLiteral("Construções Lda");
        c.cabecalho[1] = QStringLiteral("Linha da empresa");
        c.cabecalho[2] = Linguagens2::Traduz(3025) + QStringLiteral("Moradia T3");
        c.tamanhoLetra = 10;
        return c;
    }

    // Heights are compared in units of this one line height, which works because the recording
    // surface gives its text a fixed height and a fixed character width.
    static constexpr double h = RecordingSurface::LineHeight;
    // The header's first line: the printer's margin down, in lines.
    static constexpr double m = print::PrinterMarginY / h;
    // The first line of the first page: five line heights under the title band's upper rule.
    static inline const double y0 = double(std::lround((m + 6) * h + 5 * h));

    // Declared first, so it is built before the dialog and the surface and destroyed after them.
    ImpressaoFixture fixture;
    QWidget dialogo;
    QCheckBox *Check5 = nullptr;
    QLineEdit *Text2 = nullptr;
    // The default target of contexto. Its calls accumulate over a test, so a second printout that
    // is checked on its own uses another surface.
    RecordingSurface superficie;

private:
    // Values found by SetUp, held only until TearDown.
    int m_decimais = 0;
    QString m_simbolo;
    double m_divisor = 1;
    int m_filtro = 0;
};

// The main window's progress bar as a printout moves it; aCada looks at the editor at every step.
class ProgressoListagem final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    // Registering in the constructor and clearing in the destructor ties the service to a scope:
    // the object has to exist before the listing starts and stay alive until it returns. A second
    // one alive at the same time would replace the first.
    ProgressoListagem() { JanelaPrincipal::Regista(this); }
    ~ProgressoListagem() override { JanelaPrincipal::Regista(nullptr); }
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraProgresso(int feito, int total) override
    {
        // The step is stored before the callback runs, so the callback can read the current one
        // with passos.back().
        passos.emplace_back(feito, total);
        if (aCada)
            aCada();
    }

    // The reading fills the bar's first half, the page loop carries it to the end without going
    // back, and the bar is hidden once.
    void esperaCompleto() const
    {
        // Three steps are the least a full run can have: the half, the end and the hiding. The
        // check also keeps the size() - 2 below from wrapping round, as the size is unsigned.
        ASSERT_GE(passos.size(), 3u);
        EXPECT_EQ(passos.back(), std::make_pair(0, 0));
        double anterior = 0;
        bool metade = false;
        // The closing (0, 0) is left out, since its total of zero would divide by zero; a zero
        // total met earlier means the bar was hidden too soon and stops the check. Steps are
        // compared as fractions because the total may change between reading and drawing: 3 of 6
        // followed by 5 of 8 still goes forward.
        for (std::size_t k = 0; k + 1 < passos.size(); ++k) {
            const auto [feito, total] = passos[k];
            ASSERT_GT(total, 0) << "hidden before the end, step " << k;
            EXPECT_GE(double(feito) / total, anterior) << "step " << k;
            anterior = double(feito) / total;
            // Whole-number arithmetic, so the half must be met exactly: 3 of 6 counts, 3 of 7 does
            // not.
            metade = metade || 2 * feito == total;
        }
        EXPECT_TRUE(metade);
        EXPECT_EQ(passos[passos.size() - 2].first, passos[passos.size() - 2].second) << "full at the last line";
    }

    // Pairs of done and total in the order received. A total of 0 is the call that hides the bar.
    std::vector<std::pair<int, int>> passos;
    // Optional; when empty, steps are recorded and nothing else happens.
    std::function<void()> aCada;
};

// With the default top margin the listings began at the sheet's top edge, the firm's name at y 0,
// where most printers cut. Printed to PDF and read back, every text of the summary, the price
// list and the quantities map keeps inside the part of the sheet a printer reaches.
TEST_F(ListagensTest, EveryListingKeepsItsTextsInsideThePrintableArea)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    // SetUp does not keep this global, so the test does so itself. With the logo off, the head
    // holds text alone.
    const bool logotipo = LogotipoVisivel;
    LogotipoVisivel = false;
    criaOpcoes();
    const TresListagens listagens;
    TempDir pasta;
    for (const Listagem &caso : listagens.casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = pasta.path(QString::fromLatin1(caso.nome) + QStringLiteral(".pdf"));
        // A new surface for each listing, opened on its own path before the context receives it,
        // so that one listing's pages cannot end up in another's file.
        pdf::PdfSurface ficheiro;
        ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(QPageSize::A4), false));
        RegistoRelatorios::ContextoImpressao c = contexto(caso.origem);
        c.superficie = &ficheiro;
        caso.imprime(c);
        ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
        const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
        // A file with no words would have none outside the printable area and pass the next check.
        // Finding the firm's name proves first that the page was drawn and could be read back.
        EXPECT_TRUE(std::any_of(palavras.begin(), palavras.end(), [](const pdfcheck::Word &w) { return w.text == QStringLiteral("Construções"); }));
        const QStringList fora = pdfcheck::outsidePrintableArea(palavras);
        EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
    }
    LogotipoVisivel = logotipo;
    shell::setDocumentOpener({});
}

// A work's name of any length, as long as the budget's properties take, prints whole in the head
// of the summary, the price list and the quantities map, within the sheet: the lines after the
// first under the text after its label, none struck by a rule or over the texts below it. The
// quantities map ran off the sheet from 120 characters, the summary and the price list dropped
// what two lines did not hold.
TEST_F(ListagensTest, AWorksLongNameWrapsInTheHeadWithinTheSheet)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    const bool logotipo = LogotipoVisivel;
    LogotipoVisivel = false;
    const TresListagens listagens;
    TempDir pasta;
    for (const Listagem &caso : listagens.casos)
        for (const int tamanho : nomeslongos::Comprimentos) {
            SCOPED_TRACE(std::string(caso.nome) + ", a name of " + std::to_string(tamanho));
            const QString nome = nomeslongos::Nome(tamanho);
            // The path joins listing and length, so every combination keeps a file of its own in
            // the temporary folder.
            const QString caminho = pasta.path(QStringLiteral("%1-%2.pdf").arg(QString::fromLatin1(caso.nome)).arg(tamanho));
            pdf::PdfSurface ficheiro;
            ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(QPageSize::A4), false));
            RegistoRelatorios::ContextoImpressao c = contexto(caso.origem);
            // Replaces the short name set by contexto. The place is filled in as well, so that
            // there is a text under the name for its wrapped lines to collide with.
            c.cabecalho[2] = Linguagens2::Traduz(3025) + nome;
            c.cabecalho[3] = Linguagens2::Traduz(3026) + QStringLiteral("Braga");
            c.superficie = &ficheiro;
            caso.imprime(c);
            ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
            // The faults are added one at a time without stopping, so one run reports them for the
            // remaining lengths and listings too.
            for (const QString &f : nomeslongos::Faltas(caminho, nome))
                ADD_FAILURE() << f.toStdString();
        }
    LogotipoVisivel = logotipo;
    shell::setDocumentOpener({});
}

// On every paper the print dialog offers, either way round, the listings print with no rule
// through a heading or a text and nothing off the sheet, under a head whose every line is as long
// as the budget's properties hold: the name, the place, the owner and the reference print whole,
// each clear of the date and of the lines below it. A long owner ran under the date, a long
// reference off the sheet.
TEST_F(ListagensTest, TheListingsPrintOnEveryPaperOfferedWithNoRuleThroughAText)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    criaOpcoes();
    const TresListagens listagens;
    TempDir pasta;
    // Files are simply numbered, as a paper's name need not be a usable file name. The trace above
    // tells which paper, direction and listing a failure belongs to.
    int n = 0;
    for (int papel = 0; papel < PapeisImpressao::NumeroPapeis; ++papel) {
        for (const bool deitado : {false, true}) {
            for (const Listagem &caso : listagens.casos) {
                SCOPED_TRACE(std::string(PapeisImpressao::DoIndice(papel).nome) + (deitado ? " landscape, " : " portrait, ") + caso.nome);
                const QString caminho = pasta.path(QStringLiteral("p%1.pdf").arg(++n));
                pdf::PdfSurface ficheiro;
                ASSERT_TRUE(ficheiro.BeginFile(caminho, PapeisImpressao::Tamanho(papel), deitado));
                RegistoRelatorios::ContextoImpressao c = contexto(caso.origem);
                // Overwrites the header lines from contexto with texts of 255 characters. The same
                // length goes to TextosCabecalho below, so the texts looked for are the ones
                // printed.
                nomeslongos::PreencheCabecalho(c.cabecalho, 255);
                c.superficie = &ficheiro;
                caso.imprime(c);
                ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
                // The quantities map's head holds no reference or date.
                const QStringList textos = nomeslongos::TextosCabecalho(255, std::string_view(caso.nome) != "quantities map");
                for (const QString &falha : nomeslongos::Faltas(caminho, textos))
                    ADD_FAILURE() << falha.toStdString();
            }
        }
    }
    shell::setDocumentOpener({});
}

// The three chapters add up to the total property, 400 + 350 + 250 = 1000, and the rate of 23
// gives 230,00 of VAT and 1.230,00 with it.
TEST_F(ListagensTest, SummaryPrintsTitleChaptersTotalAndVatOnOnePage)
{
    EditorListagem resumo(QStringLiteral("frmResumo"), 5);
    resumo.setProperty("PrecoTotal", 1000.0);
    // 25 times "alvenaria " is 250 characters, 249 once trimmed, which is enough to spread the
    // second chapter over three lines.
    QString longa;
    for (int k = 0; k < 25; ++k)
        longa += QStringLiteral("alvenaria ");
    resumo.linha({{2, QStringLiteral("01")}, {3, QStringLiteral("Fundações")}, {4, QStringLiteral("400,00")}});
    resumo.linha({{2, QStringLiteral("02")}, {3, longa.trimmed()}, {4, QStringLiteral("350,00")}});
    resumo.linha({{2, QStringLiteral("03")}, {3, QStringLiteral("Acabamentos")}, {4, QStringLiteral("250,00")}});
    // Both the box and the rate are needed for the VAT lines.
    Check5->setChecked(true);
    Text2->setText(QStringLiteral("23"));
    RegistoRelatorios::ContextoImpressao c = contexto(&resumo);

    Listagens::ImprimirResumo(c);

    // The summary's header is taller than the others': its band starts 9.5 lines down.
    const double primeira = (m + 9.5) * h + 5 * h;
    const auto titulo = escritas(superficie, Linguagens2::Traduz(3031));
    ASSERT_EQ(titulo.size(), 1);
    // The title stands on the second line of the body, one line height under the first. The start
    // is rounded before the line is added, matching the whole-number position from which the lines
    // are counted.
    EXPECT_DOUBLE_EQ(titulo[0].args[1].toDouble(), std::lround(primeira) + h);
    EXPECT_EQ(titulo[0].fontStyle & print::StyleBold, print::StyleBold);
    // Colours are packed with red in the low byte, then green, then blue: 240 in each gives a
    // light grey, 15790320.
    EXPECT_EQ(titulo[0].backColour, 240 + 240 * 256 + 240 * 65536);
    // The second chapter's description takes three lines, the amount stands on the last.
    const auto codigo = escritas(superficie, QStringLiteral("02"));
    // The trailing space belongs to the text as drawn. Without it the exact match in escritas
    // would find nothing.
    const auto valor = escritas(superficie, QStringLiteral("350,00 € "));
    ASSERT_EQ(codigo.size(), 1);
    ASSERT_EQ(valor.size(), 1);
    // Code on the first line, amount on the third: two line heights between them for a description
    // of three lines.
    EXPECT_DOUBLE_EQ(valor[0].args[1].toDouble() - codigo[0].args[1].toDouble(), 2 * h);
    // 23 % of 1.000,00, and below it the two added together.
    EXPECT_EQ(escritas(superficie, QStringLiteral("230,00 €")).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("1.230,00 €")).size(), 1);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(5098) + QStringLiteral(" (23%):")).size(), 1);
    EXPECT_EQ(superficie.pageCount(), 1);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4016) + QStringLiteral("1")).size(), 1);
    EXPECT_EQ(superficie.calls(QStringLiteral("DoPrintPreview")).size(), 1);
}

// "Criar PDF" of a listing with the logo shown, for every kind of logo file the PDF writer
// reads: pictures become one image drawn on the page, drawings their paths.
TEST_F(ListagensTest, APdfSummaryCarriesTheLogoOfEveryKind)
{
    // Makes createTarget able to return a PDF surface. The registration is shared by the program,
    // so the end of the test replaces it with an empty one.
    pdf::registerPdfTarget();
    // The opener below captures this list by reference, so it must be cleared before the list goes
    // out of scope.
    QStringList abertos;
    shell::setDocumentOpener([&abertos](const QString &caminho) {
        abertos << caminho;
        return true;
    });
    // The logo's place in the dialog, found by name. At 100 by 50 it has the same two-to-one shape
    // as the 8 by 4 picture.
    auto *Image1 = new QLabel(&dialogo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(100, 50);
    LogotipoVisivel = true;
    // Writes raw bytes for the formats QImage is not asked to save. The file is closed and flushed
    // when the lambda returns, so it is complete before a listing opens it. EXPECT is used because
    // ASSERT cannot return from a lambda that gives back a value.
    const auto escreve = [this](const char *nome, const QByteArray &bytes) {
        QFile f(fixture.pasta(QLatin1String(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QImage imagem(8, 4, QImage::Format_RGB32);
    imagem.fill(QColor(0, 90, 160));
    // QImage picks the format from the file's extension.
    for (const char *nome : {"logo.png", "logo.jpg", "logo.bmp"})
        ASSERT_TRUE(imagem.save(fixture.pasta(QLatin1String(nome))));
    // One white pixel; two by one in 24 bits, bottom row first.
    escreve("logo.gif", QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35));
    // Lengths are given because the data contain zero bytes: read as a plain C string, the header
    // would end at its first byte.
    escreve("logo.tga", QByteArray("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x01\x00\x18\x00", 18)
                            + QByteArray("\xa0\x5a\x00\xa0\x5a\x00", 6));
    // A metafile holding one polyline of two points; an EPS filling a rectangle.
    escreve("logo.wmf", QByteArray(18, '\0') + QByteArray("\x08\0\0\0\x25\x03\x02\0\x01\0\x02\0\x03\0\x04\0", 16)
                            + QByteArray("\x03\0\0\0\0\0", 6));
    // Plain text with no zero byte, so no length is needed here.
    escreve("logo.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 50\n%%EndProlog\n0 0 m\n100 0 l\n100 50 l\nf\n"
                        "%%PageTrailer\n");

    EditorListagem resumo(QStringLiteral("frmResumo"), 5);
    resumo.setProperty("PrecoTotal", 400.0);
    resumo.linha({{2, QStringLiteral("01")}, {3, QStringLiteral("Fundações")}, {4, QStringLiteral("400,00")}});
    // For a picture the proof is the number of images in the PDF; for a drawing it is no image at
    // all plus a piece of its path among the page's operators.
    const struct Caso
    {
        const char *logo;
        int imagens;
        // Left empty for pictures, which skips the search. It is compared with the uncompressed
        // bytes exactly, so the carriage returns and the order of the numbers matter.
        QByteArray desenho;
    } casos[] = {
        {"logo.png", 1, {}}, {"logo.jpg", 1, {}}, {"logo.bmp", 1, {}}, {"logo.gif", 1, {}}, {"logo.tga", 1, {}},
        {"logo.wmf", 0, "\r3 4 m\r1 2 l\rS\r"}, {"logo.eps", 0, "\r100 50 l\rf*\r"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.logo);
        // Set before the listing runs, so that each pass prints the same summary with another
        // logo.
        CaminhoLogotipo = fixture.pasta(QLatin1String(c.logo));
        const QString saida = fixture.pasta(QLatin1String(c.logo) + QStringLiteral(".pdf"));
        std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
        // The target stays owned by alvo and this is only a typed view of it. A null target and
        // one of another type both end as null here and are caught by the assertion.
        auto *pdf = dynamic_cast<pdf::PdfSurface *>(alvo.get());
        ASSERT_NE(pdf, nullptr);
        ASSERT_TRUE(pdf->BeginFile(saida, QPageSize(QPageSize::A4), false));
        // The variable hides the fixture method of the same name, hence the explicit this.
        RegistoRelatorios::ContextoImpressao contexto = this->contexto(&resumo);
        contexto.superficie = pdf;
        Listagens::ImprimirResumo(contexto);
        EXPECT_EQ(pdf->lastError(), QString());
        ASSERT_TRUE(pdfcheck::isValid(saida));
        // The list has two heading lines even when there are no images, so one image gives 3 - 2 =
        // 1 and a pure drawing gives 2 - 2 = 0.
        const pdfcheck::ToolRun lista = pdfcheck::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), saida});
        // Two heading lines, then one line per image.
        EXPECT_EQ(lista.out.trimmed().split('\n').size() - 2, c.imagens) << lista.out.constData();
        // Page contents are normally compressed, so the path operators can be searched for only
        // after they are expanded.
        const QByteArray bytes = pdfcheck::uncompressed(saida);
        if (!c.desenho.isEmpty()) {
            EXPECT_TRUE(bytes.contains(c.desenho));
        }
    }
    // Each file is written once and opened once, as "Criar PDF" does.
    EXPECT_EQ(abertos.size(), int(std::size(casos)));
    shell::setDocumentOpener({});
    print::registerTarget(print::TargetPdf, {});
}

// Only the bar's movement and the single preview matter here; the three rows give the reading and
// the drawing some steps to report.
TEST_F(ListagensTest, ItemisedActivitiesCarryTheProgressBarThroughThePages)
{
    EditorListagem actividades(QStringLiteral("frmActividades"), 7);
    for (int n = 1; n <= 3; ++n)
        actividades.linha({{2, QStringLiteral("Actividade %1").arg(n)}, {3, QStringLiteral("un")}, {5, QStringLiteral("1,00")}});
    // Made before the listing starts, since steps taken without a registered service would not be
    // recorded.
    ProgressoListagem progresso;
    RegistoRelatorios::ContextoImpressao c = contexto(&actividades);

    Listagens::ImprimirActividadesDescriminadas(c);

    ASSERT_EQ(superficie.calls(QStringLiteral("DoPrintPreview")).size(), 1);
    progresso.esperaCompleto();
}

// The real list: its labels are found by name, hidden while the grid is read and the pages drawn,
// and shown again after.
TEST_F(ListagensTest, TheUnitPriceListHidesTheListsLabelsWhileItPrintsAndCountsToTheEnd)
{
    // Uses the program's own window instead of the small test editor, because the labels under
    // test exist only there.
    frmArtigos lista;
    ui::FlexGrid &g = *lista.MSFG;
    // The title row and the two rows filled below.
    g.setRows(3);
    // The array needs five cells in both rows, so the heading is padded with an empty quantity.
    const std::pair<int, QString> linhas[2][5] = {
        {{2, QStringLiteral("1")}, {3, QStringLiteral("Movimento de terras")}, {9, QStringLiteral("True")}, {10, QStringLiteral("0")}, {5, QString()}},
        {{2, QStringLiteral("»1.1")}, {3, QStringLiteral("Escavação")}, {5, QStringLiteral("10")}, {7, QStringLiteral("5,00")}, {8, QStringLiteral("50,00")}},
    };
    for (int r = 1; r <= 2; ++r)
        for (const auto &[coluna, texto] : linhas[r - 1])
            g.setTextMatrix(r, coluna, texto);
    // This label's state is noted instead of assumed, and must be the same afterwards. The other
    // two are required to start visible, as otherwise finding them hidden would prove nothing.
    // isVisibleTo is used because the window itself is never shown, which would make isVisible
    // false for its children.
    const bool legendaAntes = lista.Label->isVisibleTo(&lista);
    ASSERT_TRUE(lista.Label1->isVisibleTo(&lista));
    ASSERT_TRUE(lista.Label2->isVisibleTo(&lista));
    ProgressoListagem progresso;
    // Adds up the labels seen visible over the steps. A single one visible at one step makes it
    // more than 0.
    int vistas = 0;
    progresso.aCada = [&] {
        // The last call only hides the bar. Whether the labels are back by then is left open, so
        // that step is not counted.
        if (progresso.passos.back().second == 0)
            return;
        vistas += lista.Label->isVisibleTo(&lista) + lista.Label1->isVisibleTo(&lista) + lista.Label2->isVisibleTo(&lista);
    };
    RegistoRelatorios::ContextoImpressao c = contexto(&lista);

    ImprimirArtigos::Imprimir(c, {});

    ASSERT_EQ(superficie.calls(QStringLiteral("DoPrintPreview")).size(), 1);
    // Only required to be present, as the same amount can stand for the article, its chapter and
    // the whole list.
    EXPECT_FALSE(escritas(superficie, QStringLiteral("50,00 €")).isEmpty());
    EXPECT_EQ(vistas, 0);
    EXPECT_EQ(lista.Label->isVisibleTo(&lista), legendaAntes);
    EXPECT_TRUE(lista.Label1->isVisibleTo(&lista));
    EXPECT_TRUE(lista.Label2->isVisibleTo(&lista));
    progresso.esperaCompleto();
}

// The box asks for VAT, but "abc" gives no rate: the total still prints and the VAT lines are left
// out. The grid has no chapters, so the total is the one place where 1.000,00 can appear.
TEST_F(ListagensTest, SummaryWithARateThatIsNoNumberPrintsNoVatLines)
{
    EditorListagem resumo(QStringLiteral("frmResumo"), 5);
    resumo.setProperty("PrecoTotal", 1000.0);
    Check5->setChecked(true);
    Text2->setText(QStringLiteral("abc"));
    RegistoRelatorios::ContextoImpressao c = contexto(&resumo);

    Listagens::ImprimirResumo(c);

    EXPECT_EQ(escritas(superficie, QStringLiteral("1.000,00 €")).size(), 1);
    EXPECT_TRUE(escritas(superficie, Linguagens2::Traduz(233) + QLatin1Char(':')).isEmpty());
}

// Two groups of 29 resources of 3,00 (2,00 times 1,50) give 87,00 each and 174,00 together. The
// count is chosen so that the second group's heading is among the last lines of page 1 and its
// rows open page 2.
TEST_F(ListagensTest, ResourcesBreakThePageBelowTheLimitWithHeadingsTotalsAndHeaderOnBothPages)
{
    EditorListagem recursos(QStringLiteral("frmRecursos"), 8);
    // Rows 0 to 28 belong to the first group and 29 to 57 to the second. Rows of a group are
    // adjacent, and a change in column 1 is what closes one group and opens the next.
    for (int k = 0; k < 58; ++k)
        recursos.linha({{1, k < 29 ? QStringLiteral("Betões") : QStringLiteral("Aços")},
                        {2, QStringLiteral("Recurso %1").arg(k)},
                        {3, QStringLiteral("kg")},
                        {4, QStringLiteral("2,00")},
                        {5, QStringLiteral("1,50")},
                        {6, QStringLiteral("3,00")},
                        {7, QStringLiteral("01-02-2024")}});
    RegistoRelatorios::ContextoImpressao c = contexto(&recursos);

    Listagens::ImprimirRecursos(c);

    // Title 2, heading 5, rows 7 to 63, total 65, heading 68: line 69 passes the limit.
    ASSERT_EQ(superficie.pageCount(), 2);
    const auto segundoGrupo = escritas(superficie, Linguagens2::Traduz(3007) + QStringLiteral(" Aços"));
    ASSERT_EQ(segundoGrupo.size(), 1);
    EXPECT_EQ(segundoGrupo[0].page, 1);
    EXPECT_DOUBLE_EQ(segundoGrupo[0].args[1].toDouble(), y0 + 67 * h);
    const auto primeiroDaPagina = escritas(superficie, QStringLiteral(" Recurso 29"));
    ASSERT_EQ(primeiroDaPagina.size(), 1);
    EXPECT_EQ(primeiroDaPagina[0].page, 2);
    // The group's first row moves to page 2 and stands as high as the first line of page 1.
    EXPECT_DOUBLE_EQ(primeiroDaPagina[0].args[1].toDouble(), y0);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4013) + QStringLiteral("Betões:"), 1).size(), 1);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4013) + QStringLiteral("Aços:"), 2).size(), 1);
    // One total for each group, both 29 * 3,00.
    EXPECT_EQ(escritas(superficie, QStringLiteral("87,00 €")).size(), 2);
    const auto geral = escritas(superficie, Linguagens2::Traduz(4014) + Linguagens2::Traduz(3034) + QLatin1Char(':'), 2);
    EXPECT_EQ(geral.size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("174,00 €"), 2).size(), 1);
    // The window title and the page number are repeated on both pages, with the number matching
    // its page.
    for (long pagina : {1L, 2L}) {
        EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(3030), pagina).size(), 1) << pagina;
        EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4016) + QString::number(pagina), pagina).size(), 1);
    }
}

// 12.345.678,90 + 0,10 must give 12.345.679,00. A sum kept in single precision would fail here:
// near twelve million its neighbouring values are 1 apart, so cents cannot be held.
TEST_F(ListagensTest, GroupTotalAddsTheShownAmountsWithoutLosingCents)
{
    EditorListagem recursos(QStringLiteral("frmRecursos"), 8);
    recursos.linha({{1, QStringLiteral("G")}, {2, QStringLiteral("Grua")}, {4, QStringLiteral("1")},
                    {5, QStringLiteral("12.345.678,90")}, {6, QStringLiteral("12.345.678,90")}});
    recursos.linha({{1, QStringLiteral("G")}, {2, QStringLiteral("Prego")}, {4, QStringLiteral("1")},
                    {5, QStringLiteral("0,10")}, {6, QStringLiteral("0,10")}});
    RegistoRelatorios::ContextoImpressao c = contexto(&recursos);

    Listagens::ImprimirRecursos(c);

    // Once as the group's total, once as the grand total.
    EXPECT_EQ(escritas(superficie, QStringLiteral("12.345.679,00 €")).size(), 2);
}

// The price database has unit prices but no amounts, so a group is closed by a line with its name
// and nothing is added up. 25,00 found once shows that no total repeats it.
TEST_F(ListagensTest, PriceDatabaseListingsCloseGroupsWithoutTotals)
{
    EditorListagem recursos(QStringLiteral("frmRecursosBD"), 7);
    recursos.linha({{1, QStringLiteral("A")}, {2, QStringLiteral("Areia")}, {3, QStringLiteral("m3")}, {5, QStringLiteral("20")}});
    recursos.linha({{1, QStringLiteral("B")}, {2, QStringLiteral("Brita")}, {3, QStringLiteral("m3")}, {5, QStringLiteral("25")}});
    RegistoRelatorios::ContextoImpressao c = contexto(&recursos);

    Listagens::ImprimirRecursosBD(c);

    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(3034) + QStringLiteral(" - ") + Linguagens2::Traduz(4033)).size(), 1);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4034) + QStringLiteral(" A")).size(), 1);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4034) + QStringLiteral(" B")).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("25,00 €")).size(), 1);
    // One header line only: the firm line, not the works.
    EXPECT_EQ(escritas(superficie, c.cabecalho[1]).size(), 1);
    EXPECT_TRUE(escritas(superficie, c.cabecalho[2]).isEmpty());
}

// Two simple lists whose totals repeat an amount, so counting how often a value is drawn tells
// whether the total was printed.
TEST_F(ListagensTest, DirectPricesAndActivitiesTotalTheirAmounts)
{
    EditorListagem precos(QStringLiteral("frmPrecosDirectos"), 3);
    precos.linha({{1, QStringLiteral("Estaleiro")}, {2, QStringLiteral("100,25")}});
    // A zero is a price and prints as "0,00 €"; it is not left blank.
    precos.linha({{1, QStringLiteral("Seguros")}, {2, QStringLiteral("0")}});
    RegistoRelatorios::ContextoImpressao c = contexto(&precos);
    Listagens::ImprimirPrecosDirectos(c);
    const auto categoria = escritas(superficie, QStringLiteral(" Estaleiro"));
    ASSERT_EQ(categoria.size(), 1);
    // Fifth line of the body, four line heights under the first.
    EXPECT_DOUBLE_EQ(categoria[0].args[1].toDouble(), y0 + 4 * h);
    EXPECT_EQ(escritas(superficie, QStringLiteral("0,00 €")).size(), 1);
    // The row itself and the grand total, 100,25 + 0.
    EXPECT_EQ(escritas(superficie, QStringLiteral("100,25 €")).size(), 2);

    RecordingSurface outra;
    EditorListagem actividades(QStringLiteral("frmActividades"), 7);
    actividades.linha({{1, QStringLiteral("G1")}, {2, QStringLiteral("Betonagem")}, {5, QStringLiteral("10")}, {6, QStringLiteral("20")}});
    // An empty amount adds nothing to its group, so G1 closes with the 20,00 of its other row.
    actividades.linha({{1, QStringLiteral("G1")}, {2, QStringLiteral("Cofragem")}, {6, QString()}});
    actividades.linha({{1, QStringLiteral("G2")}, {2, QStringLiteral("Pintura")}, {6, QStringLiteral("5")}});
    // The new context points at the fixture's surface again, so the other surface has to be set
    // after it. Otherwise the first listing's calls would be counted as well.
    c = contexto(&actividades);
    c.superficie = &outra;
    Listagens::ImprimirActividades(c);
    EXPECT_EQ(escritas(outra, Linguagens2::Traduz(4013) + QStringLiteral("G1:")).size(), 1);
    // The row and the group's total. The same holds for the 5,00 of the second group.
    EXPECT_EQ(escritas(outra, QStringLiteral("20,00 €")).size(), 2);
    EXPECT_EQ(escritas(outra, QStringLiteral("5,00 €")).size(), 2);
}

// Only the title row exists, so the listing stops with a message. What matters besides is that the
// early exit leaves the grid repainting.
TEST_F(ListagensTest, EmptyItemisedArticleListTellsThereIsNothingToPrintAndShowsNoPreview)
{
    EditorListagem artigos(QStringLiteral("frmArtigos"), 12);
    artigos.MSFG->setRedraw(true);
    RegistoRelatorios::ContextoImpressao c = contexto(&artigos);
    // Queued beforehand because the message is asked for and answered inside the printing call.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5537));

    Listagens::ImprimirArtigosDescriminados(c);

    EXPECT_TRUE(superficie.calls(QStringLiteral("DoPrintPreview")).isEmpty());
    EXPECT_TRUE(artigos.MSFG->Redraw());
}

// A listing whose only column is 20 units wide: 15 units, 21 characters, to write in.
class MotorListagemTest : public ListagensTest
{
protected:
    Listagens::DefinicoesListagem definicoes(bool porBloco)
    {
        Listagens::DefinicoesListagem d;
        d.tituloJanela = 4017;
        // The borders at 14 and 34 make the 20 units of the column the tests write in.
        d.bordas = {14, 34, 139};
        d.titulos = {3046, 3012};
        d.colunas = {{2, false}, {6, true}};
        // Chooses how pages break: with true a block is kept together, with false the lines are
        // taken one by one.
        d.porBloco = porBloco;
        return d;
    }
};

TEST_F(MotorListagemTest, WrapAndJustifyEndOnEveryText)
{
    // There is no editor behind the context: these tests put the lines into the engine by hand.
    RegistoRelatorios::ContextoImpressao c = contexto(nullptr);
    Listagens::MotorListagem e(definicoes(false), c);
    e.Inicia();
    // The width a text may fill: the column's 20 units less 5 for spacing, in the surface's own
    // measure.
    const long alvo = std::lround(20 * e.UnidadeColuna() - 5 * e.UnidadeColuna());
    // A text and the pieces it should be cut into, top to bottom. A piece starts with one space,
    // which keeps the text off the column's rule.
    struct Caso
    {
        QString texto;
        QStringList pecas;
    };
    // Words are never cut: one wider than the column gets a piece of its own, whether it comes
    // last or first. In the fourth case " um dois tres quatro" is 20 characters and fits the 21,
    // while adding " cinco" would make 26. An empty text gives no piece at all.
    const Caso casos[] = {
        {QStringLiteral("tubo de aço"), {QStringLiteral(" tubo de aço")}},
        {QStringLiteral("Tubo WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), {QStringLiteral(" Tubo"), QStringLiteral(" WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")}},
        {QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW fim"), {QStringLiteral(" WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral(" fim")}},
        {QStringLiteral("um dois tres quatro cinco"), {QStringLiteral(" um dois tres quatro"), QStringLiteral(" cinco")}},
        {QString(), {}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(e.DivideTexto(caso.texto, 1, 2), caso.pecas) << caso.texto.toStdString();

    // A piece with no gap, or one already as wide as the column, stays as it is.
    EXPECT_EQ(e.AjustaTexto(QStringLiteral(" Tubo"), 1), QStringLiteral(" Tubo"));
    // 22 characters and the leading space make 23, already past the 21 that fit, so there is
    // nothing to stretch.
    const QString larga(22, QLatin1Char('x'));
    EXPECT_EQ(e.AjustaTexto(QStringLiteral(" ") + larga, 1), QStringLiteral(" ") + larga);
    // A narrower one grows, by its gaps only, until it reaches the column.
    const QString ajustada = e.AjustaTexto(QStringLiteral(" um dois tres"), 1);
    // These two bounds fix the stopping point: the text is still short of the width, but one more
    // character would reach it. Starting from 13 characters, the widening must therefore end and
    // must not overshoot.
    EXPECT_GE((ajustada.size() + 1) * RecordingSurface::CharWidth, alvo);
    EXPECT_LT((ajustada.size()) * RecordingSurface::CharWidth, alvo);
    // Collapsing the runs of spaces gives the words back unchanged, which shows that only the gaps
    // grew; the next check shows that the leading space did not.
    EXPECT_EQ(ajustada.simplified(), QStringLiteral("um dois tres"));
    EXPECT_TRUE(ajustada.startsWith(QStringLiteral(" um ")));
}

// Lines are filled straight into the engine after Inicia, then the line count is set and Imprime
// draws them. The second block would begin well above the page's limit and cross it, so the engine
// has to look ahead to the block's end before placing its first line.
TEST_F(MotorListagemTest, BlockThatWouldPassTheLimitStartsTheNextPageWhole)
{
    RegistoRelatorios::ContextoImpressao c = contexto(nullptr);
    Listagens::MotorListagem e(definicoes(true), c);
    e.Inicia();
    e.Linha(1).Texto[2] = QStringLiteral("TITULO");
    // The title is a block of its own, so it is not tied to the lines of block A.
    e.Linha(1).FimBloco = true;
    // Block A ends on line 60, block B takes lines 63 to 74.
    for (int i = 4; i <= 60; ++i)
        e.Linha(i).Texto[2] = QStringLiteral("a%1").arg(i);
    e.Linha(60).FimBloco = true;
    for (int i = 63; i <= 74; ++i)
        e.Linha(i).Texto[2] = QStringLiteral("b%1").arg(i);
    e.Linha(74).FimBloco = true;
    // Set by hand because lines were written by index. It has to cover the last one used, 74.
    e.NumeroLinhas = 74;

    e.Imprime();

    ASSERT_EQ(superficie.pageCount(), 2);
    EXPECT_EQ(escritas(superficie, QStringLiteral("a60"), 1).size(), 1);
    for (int i = 63; i <= 74; ++i)
        EXPECT_EQ(escritas(superficie, QStringLiteral("b%1").arg(i), 2).size(), 1) << i;
    // Later pages start two line heights under the title band, not five.
    const auto primeira = escritas(superficie, QStringLiteral("b63"), 2);
    ASSERT_EQ(primeira.size(), 1);
    EXPECT_DOUBLE_EQ(primeira[0].args[1].toDouble(), (m + 6) * h + 2 * h + 2 * h);
    // One footer a page, each page's number once.
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4016) + QStringLiteral("1")).size(), 1);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4016) + QStringLiteral("2")).size(), 1);
}

// The move to a new page depends on there being another line to draw. With 69 lines the position
// passes the limit just as they run out, and a page opened then would hold only a head and a
// footer.
TEST_F(MotorListagemTest, LastLinePassingTheLimitOpensNoFurtherPage)
{
    RegistoRelatorios::ContextoImpressao c = contexto(nullptr);
    Listagens::MotorListagem e(definicoes(false), c);
    e.Inicia();
    // Line 69 is the first whose next position passes the limit.
    for (int i = 1; i <= 69; ++i)
        e.Linha(i).Texto[2] = QStringLiteral("l%1").arg(i);
    e.NumeroLinhas = 69;

    e.Imprime();

    EXPECT_EQ(superficie.pageCount(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("l69"), 1).size(), 1);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4016) + QStringLiteral("1")).size(), 1);
}

// The article list as the editor shows it: number (with its level marks), description, unit,
// quantity, unit price, amount, bold flag, level and review mark.
class ListaPrecosTest : public ListagensTest
{
protected:
    // The base SetUp comes first for the locale, the currency and the VAT controls. Check3 is
    // added here unchecked, so a test has to check it to be asked about missing prices.
    void SetUp() override
    {
        ListagensTest::SetUp();
        Check3 = new QCheckBox(&dialogo);
        Check3->setObjectName(QStringLiteral("Check3"));
    }
    // Adds a line of level 1 measured in m3. Texts are stored as given, so an empty price stays an
    // empty cell, and the review mark is "1" or nothing.
    void artigo(const QString &numero, const QString &descricao, const QString &quantidade, const QString &preco,
                const QString &total, bool revisao = false)
    {
        artigos.linha({{2, numero}, {3, descricao}, {4, QStringLiteral("m3")}, {5, quantidade}, {7, preco}, {8, total},
                       {9, QStringLiteral("False")}, {10, QStringLiteral("1")}, {33, revisao ? QStringLiteral("1") : QString()}});
    }
    // A heading fills only number, description, flag and level; its unit, quantity and amount stay
    // empty.
    void capitulo(const QString &numero, const QString &descricao, int nivel)
    {
        artigos.linha({{2, numero}, {3, descricao}, {9, QStringLiteral("True")}, {10, QString::number(nivel)}});
    }

    EditorListagem artigos{QStringLiteral("frmArtigos"), 34};
    QCheckBox *Check3 = nullptr;
};

// Chapter 01 closes at 50 - 10 = 40 and chapter 02 at 400. The closing lines then split the sum
// into +450,00 and -10,00, giving 440,00, to which 23 % adds 101,20 for 541,20.
TEST_F(ListaPrecosTest, SaleListClosesChaptersAndAddsDeductionsTotalAndVat)
{
    capitulo(QStringLiteral("01"), QStringLiteral("Movimento de terras"), 0);
    artigo(QStringLiteral("»1.1"), QStringLiteral("Escavação"), QStringLiteral("10"), QStringLiteral("5,00"), QStringLiteral("50,00"));
    capitulo(QStringLiteral("»1.2"), QStringLiteral("Aterros"), 1);
    artigo(QStringLiteral("»»1.2.1"), QStringLiteral("Aterro"), QStringLiteral("-2"), QStringLiteral("5,00"),
           QStringLiteral("-10,00"), true);
    capitulo(QStringLiteral("02"), QStringLiteral("Estrutura"), 0);
    artigo(QStringLiteral("»2.1"), QStringLiteral("Betão"), QStringLiteral("4"), QStringLiteral("100,00"), QStringLiteral("400,00"), true);
    Check5->setChecked(true);
    Text2->setText(QStringLiteral("23"));
    // Asked once, whatever the number of articles under review.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(4086));
    RegistoRelatorios::ContextoImpressao c = contexto(&artigos);

    ImprimirArtigos::Imprimir(c, {});

    const auto totaisCapitulo = escritas(superficie, Linguagens2::Traduz(4028));
    // Two chapter totals for three headings: the heading at level 1 gets none and its article
    // counts in chapter 01.
    ASSERT_EQ(totaisCapitulo.size(), 2);
    EXPECT_EQ(totaisCapitulo[0].backColour, print::White);
    EXPECT_EQ(escritas(superficie, QStringLiteral("40,00 €")).size(), 1);
    // The article and its chapter's total. The -10,00 below is also found twice, as the article
    // and as the deductions.
    EXPECT_EQ(escritas(superficie, QStringLiteral("400,00 €")).size(), 2);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4146) + QLatin1Char(' ')).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("+450,00 €")).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("-10,00 €")).size(), 2);
    const auto total = escritas(superficie, Linguagens2::Traduz(215));
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0].backColour, 240 + 240 * 256 + 240 * 65536);
    EXPECT_EQ(escritas(superficie, QStringLiteral("440,00 €")).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("101,20 €")).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("541,20 €")).size(), 1);
    // Level marks are dropped from the numbers.
    EXPECT_EQ(escritas(superficie, QStringLiteral("1.2.1")).size(), 1);
    EXPECT_EQ(superficie.calls(QStringLiteral("DoPrintPreview")).size(), 1);
}

// At 10 points "mês" ran across the rule between the unit and the quantity, and five-letter
// units further: a unit wider than its column is drawn narrower, between the column's rules.
// A unit wider than its column's share of the page (a rent by the month) prints whole between the
// column's rules: the column takes from the description before it the room the unit needs, no
// further narrowed than a text reads.
TEST_F(ListaPrecosTest, AUnitWiderThanItsColumnStandsWholeBetweenItsRules)
{
    pdf::registerPdfTarget();
    shell::setDocumentOpener([](const QString &) { return true; });
    const QStringList unidades = {QStringLiteral("mês"), QStringLiteral("m2mês"), QStringLiteral("m2")};
    // The number is made from the unit's length (1.3, 1.5 and 1.2), which keeps the three rows
    // distinct.
    for (const QString &unidade : unidades)
        artigos.linha({{2, QStringLiteral("»1.%1").arg(unidade.size())}, {3, QStringLiteral("Aluguer")}, {4, unidade},
                       {5, QStringLiteral("2")}, {7, QStringLiteral("5,00")}, {8, QStringLiteral("10,00")},
                       {9, QStringLiteral("False")}, {10, QStringLiteral("1")}});
    const QString saida = fixture.pasta(QStringLiteral("lista.pdf"));
    std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
    auto *pdf = dynamic_cast<pdf::PdfSurface *>(alvo.get());
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(pdf->BeginFile(saida, QPageSize(QPageSize::A4), false));
    RegistoRelatorios::ContextoImpressao c = contexto(&artigos);
    c.superficie = pdf;

    ImprimirArtigos::Imprimir(c, {});

    ASSERT_EQ(pdf->lastError(), QString());
    ASSERT_TRUE(pdfcheck::isValid(saida));
    // The unit column ends at 91 hundred-and-forty-fifths of the page's width, where the
    // quantity's begins.
    const double largura = pdf->PageWidth() / 1000 / 2.54 * 72;
    // The width above goes from thousandths of a centimetre to points, the measure of the words
    // read back. A page 21 cm wide is about 595.3 points, which puts this rule near 373.6.
    const double direita = 91 * largura / 145;
    const QList<pdfcheck::Page> paginas = pdfcheck::pages(saida);
    ASSERT_EQ(paginas.size(), 1);
    for (const QString &unidade : unidades) {
        SCOPED_TRACE(unidade.toStdString());
        const auto w = std::find_if(paginas[0].words.begin(), paginas[0].words.end(),
                                    [&](const pdfcheck::Word &p) { return p.text == unidade; });
        ASSERT_NE(w, paginas[0].words.end());
        // Starts from the page's edges and closes in on the nearest vertical rule at either side.
        // If no rule were found, the edge would remain and the checks below would fail.
        double antes = 0, depois = largura;
        // Only upright rules that run past the word both above and below count, since a shorter
        // one does not bound its cell.
        for (const pdfcheck::Rule &r : paginas[0].rules)
            if (!r.horizontal && r.from < w->yMin && r.to > w->yMax) {
                if (r.at <= w->xMin)
                    antes = std::max(antes, r.at);
                else if (r.at >= w->xMax)
                    depois = std::min(depois, r.at);
            }
        // The right border must stay in place and the room must come from the left, but not beyond
        // 80 of the 145 parts, about 328.4 points on the same page.
        EXPECT_NEAR(depois, direita, 1.0);
        EXPECT_GT(antes, 80 * largura / 145);
    }
    // The narrowings are percentages while the limit is a fraction, hence the 100. The small
    // allowance absorbs rounding in the file.
    for (const double e : pdfcheck::narrowings(saida))
        EXPECT_GE(e, 100 * print::NarrowestFit - 0.01);
    EXPECT_TRUE(pdfcheck::layoutFaults(paginas).isEmpty()) << pdfcheck::layoutFaults(paginas).join(QLatin1Char('\n')).toStdString();
    shell::setDocumentOpener({});
    print::registerTarget(print::TargetPdf, {});
}

// Both articles lack a price, so there are two questions. The first is accepted and the second
// cancelled, which shows that a cancel halfway drops the whole printout, including the article
// already answered.
TEST_F(ListaPrecosTest, CancelAtAPriceQuestionDrawsNothingAndGivesTheEditorBack)
{
    artigo(QStringLiteral("1"), QStringLiteral("Tubo"), QStringLiteral("3"), QString(), QString());
    artigo(QStringLiteral("2"), QStringLiteral("Curva"), QStringLiteral("3"), QString(), QString());
    Check3->setChecked(true);
    // Printing may change the font and the page direction, both globals. They are noted so that
    // the cancelled run can be shown to put them back.
    const QString fonte = NomeFonteImpressao;
    const float orientacao = OrientacaoPagina;
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, Linguagens2::Traduz(1048));
    scriptedHost().expectMessage(ui::MsgAnswer::Cancel, Linguagens2::Traduz(1048));
    RegistoRelatorios::ContextoImpressao c = contexto(&artigos);

    ImprimirArtigos::Imprimir(c, {});

    EXPECT_TRUE(superficie.calls(QStringLiteral("TextOut")).isEmpty());
    EXPECT_TRUE(superficie.calls(QStringLiteral("DoPrintPreview")).isEmpty());
    EXPECT_TRUE(artigos.MSFG->isVisibleTo(&artigos));
    EXPECT_TRUE(artigos.MSFG->Redraw());
    EXPECT_TRUE(artigos.updatesEnabled());
    // The selection is left on the article whose question was cancelled, from column 1 to column
    // 10, so the user sees where the printing stopped.
    EXPECT_EQ(artigos.MSFG->Row(), 2);
    EXPECT_EQ(artigos.MSFG->Col(), 1);
    EXPECT_EQ(artigos.MSFG->ColSel(), 10);
    EXPECT_EQ(NomeFonteImpressao, fonte);
    EXPECT_EQ(OrientacaoPagina, orientacao);
}

TEST_F(ListaPrecosTest, WordsTooWideAreHandledWithoutStoppingUnlessTheyOpenTheLastParagraph)
{
    // A short word and a word wider than the column: both print, the short one as it is, the
    // wide one narrowed to the column.
    const QString larga(90, QLatin1Char('W'));
    artigo(QStringLiteral("1"), QStringLiteral("Tubo ") + larga, QStringLiteral("3"), QStringLiteral("2,00"), QStringLiteral("6,00"));
    RegistoRelatorios::ContextoImpressao c = contexto(&artigos);
    ImprimirArtigos::Imprimir(c, {});
    // The name of the call tells how a text was drawn: TextOut as it stands, TextOutFitted
    // narrowed to its column.
    const auto tubo = escritas(superficie, QStringLiteral(" Tubo"));
    ASSERT_EQ(tubo.size(), 1);
    EXPECT_EQ(tubo[0].name, QStringLiteral("TextOut"));
    const auto palavra = escritas(superficie, QStringLiteral(" ") + larga);
    ASSERT_EQ(palavra.size(), 1);
    EXPECT_EQ(palavra[0].name, QStringLiteral("TextOutFitted"));
    EXPECT_EQ(superficie.calls(QStringLiteral("DoPrintPreview")).size(), 1);

    // A last paragraph that opens with a word of 30 characters cannot be laid out at all.
    RecordingSurface outra;
    // Drops the first article and keeps the titles, so the next one is row 1 again.
    artigos.MSFG->setRows(1);
    // The line break starts the last paragraph, and its opening word is the one that cannot be
    // placed. The 90 letters above were accepted because they did not open the last paragraph.
    artigo(QStringLiteral("1"), QStringLiteral("Tubo\n") + QString(30, QLatin1Char('x')) + QStringLiteral(" fim"),
           QStringLiteral("3"), QStringLiteral("2,00"), QStringLiteral("6,00"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(525));
    c = contexto(&artigos);
    c.superficie = &outra;
    ImprimirArtigos::Imprimir(c, {});
    EXPECT_TRUE(outra.calls(QStringLiteral("DoPrintPreview")).isEmpty());
    // The editor is left on the article that stopped the printing.
    EXPECT_EQ(artigos.MSFG->Row(), 1);
}

TEST_F(ListaPrecosTest, QuantityMapAndDescriptionsPrintNoPricesAndAnEmptyListNothing)
{
    artigo(QStringLiteral("1"), QStringLiteral("Tubo"), QStringLiteral("3"), QString(), QString(), true);
    RegistoRelatorios::ContextoImpressao c = contexto(&artigos);
    // The flags decide the columns. With the first off no total is printed; the second keeps unit
    // and quantity here, and when it is off too, below, only the descriptions remain.
    ImprimirArtigos::Imprimir(c, {false, true, false});
    EXPECT_EQ(escritas(superficie, QStringLiteral("m3")).size(), 1);
    EXPECT_TRUE(escritas(superficie, Linguagens2::Traduz(215)).isEmpty());

    RecordingSurface descricoes;
    c.superficie = &descricoes;
    ImprimirArtigos::Imprimir(c, {false, false, false});
    EXPECT_EQ(escritas(descricoes, QStringLiteral(" Tubo")).size(), 1);
    EXPECT_TRUE(escritas(descricoes, QStringLiteral("m3")).isEmpty());

    RecordingSurface vazia;
    // Back to the titles alone. The message is queued before the call and no preview may follow
    // it.
    artigos.MSFG->setRows(1);
    c.superficie = &vazia;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5537));
    ImprimirArtigos::Imprimir(c, {});
    EXPECT_TRUE(vazia.calls(QStringLiteral("DoPrintPreview")).isEmpty());
}

TEST_F(ListaPrecosTest, FooterNoteFollowsTheListAndABudgetWithoutNotesSaysSoAndStillPrints)
{
    artigo(QStringLiteral("1"), QStringLiteral("Tubo"), QStringLiteral("3"), QStringLiteral("2,00"), QStringLiteral("6,00"));
    auto *notas = new QCheckBox(&dialogo);
    notas->setObjectName(QStringLiteral("Check10"));
    notas->setChecked(true);
    RegistoRelatorios::ContextoImpressao c = contexto(&artigos);
    ImprimirArtigos::Imprimir(c, {});
    // The note comes from the budget's Notas table, filled by the fixture, and is drawn with the
    // usual leading space.
    EXPECT_EQ(escritas(superficie, QStringLiteral(" Pé")).size(), 1);

    // Emptied after the first printout, so the same list and the same checked box are now met by a
    // budget with no notes. The message only informs: the listing is still previewed.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DELETE FROM Notas"));
    RecordingSurface outra;
    c.superficie = &outra;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5550));
    ImprimirArtigos::Imprimir(c, {});
    EXPECT_EQ(outra.calls(QStringLiteral("DoPrintPreview")).size(), 1);
    EXPECT_TRUE(escritas(outra, QStringLiteral(" Pé")).isEmpty());
}

// The quantity map as its window shows it: code, description, unit, tender quantity, quantity to
// present, measured quantity, bold flag and level.
class MapaQuantidadesTest : public ListagensTest
{
protected:
    void SetUp() override
    {
        ListagensTest::SetUp();
        // No option starts chosen, so a test picks one with escolhe before printing.
        for (const char *nome : {"Option1", "Option2", "Option3"}) {
            auto *opcao = new QRadioButton(&dialogo);
            opcao->setObjectName(QString::fromLatin1(nome));
        }
        // The rows come out as 1 and 2 for chapter 01 and its line, 3 and 4 for chapter 02 and 5
        // and 6 for chapter 03. The choice test refers to these numbers. Chapter 02 is the null
        // one, as its only line has no quantity to present.
        capitulo(QStringLiteral("01"), QStringLiteral("Terras"));
        linha(QStringLiteral("»1.1"), QStringLiteral("Escavação"), QStringLiteral("10"), QStringLiteral("12"));
        capitulo(QStringLiteral("02"), QStringLiteral("Vazio"));
        linha(QStringLiteral("»2.1"), QStringLiteral("Nada"), QStringLiteral("5"), QString());
        capitulo(QStringLiteral("03"), QStringLiteral("Betão"));
        linha(QStringLiteral("»3.1"), QStringLiteral("Pilares"), QStringLiteral("4"), QStringLiteral("4"));
    }
    void capitulo(const QString &codigo, const QString &descricao)
    {
        mapa.linha({{2, codigo}, {3, descricao}, {9, QStringLiteral("True")}, {10, QStringLiteral("0")}});
    }
    // The tender quantity goes to column 5 and the one to present to column 6. An empty text there
    // means that nothing is to be presented.
    void linha(const QString &codigo, const QString &descricao, const QString &prevista, const QString &real)
    {
        mapa.linha({{2, codigo}, {3, descricao}, {4, QStringLiteral("m3")}, {5, prevista}, {6, real},
                    {9, QStringLiteral("False")}, {10, QStringLiteral("1")}});
    }
    // The buttons share a parent, so choosing one releases the others. The name must be one
    // created in SetUp.
    void escolhe(const char *opcao) { dialogo.findChild<QRadioButton *>(QString::fromLatin1(opcao))->setChecked(true); }

    EditorListagem mapa{QStringLiteral("frmQuantidades"), 11};
};

TEST_F(MapaQuantidadesTest, AllRowsStartOnTheFourthLineWithChaptersBoldOnGrey)
{
    escolhe("Option1");
    RegistoRelatorios::ContextoImpressao c = contexto(&mapa);

    ImprimirMed::Imprimir(c);

    // The header's band ends 10 bold line heights under the printer's margin; the body starts 5
    // lines under it.
    const double primeira = (m + 10) * h + 5 * h;
    const auto terras = escritas(superficie, QStringLiteral(" Terras"));
    ASSERT_EQ(terras.size(), 1);
    // The fourth line of the body, three line heights under its first.
    EXPECT_DOUBLE_EQ(terras[0].args[1].toDouble(), primeira + 3 * h);
    EXPECT_EQ(terras[0].fontStyle & print::StyleBold, print::StyleBold);
    // 224 in each of red, green and blue, packed as one number: a grey slightly darker than the
    // one behind the totals.
    EXPECT_EQ(terras[0].backColour, 224 + 224 * 256 + 224 * 65536);
    EXPECT_EQ(escritas(superficie, QStringLiteral("2")).size(), 1); // 12 - 10
    // The first option keeps chapters with nothing to present; the second leaves them out.
    EXPECT_EQ(escritas(superficie, QStringLiteral(" Vazio")).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral("ERROS E OMISSÕES")).size(), 1);
    EXPECT_EQ(escritas(superficie, Linguagens2::Traduz(4016) + QStringLiteral("1")).size(), 1);
    EXPECT_EQ(superficie.calls(QStringLiteral("DoPrintPreview")).size(), 1);
}

TEST_F(MapaQuantidadesTest, NullChaptersGoWholeWithTheirHeading)
{
    escolhe("Option2");
    RegistoRelatorios::ContextoImpressao c = contexto(&mapa);

    ImprimirMed::Imprimir(c);

    EXPECT_TRUE(escritas(superficie, QStringLiteral(" Vazio")).isEmpty());
    EXPECT_TRUE(escritas(superficie, QStringLiteral(" Nada")).isEmpty());
    EXPECT_EQ(escritas(superficie, QStringLiteral(" Terras")).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral(" Pilares")).size(), 1);
}

TEST_F(MapaQuantidadesTest, ChosenRowsOnlyAndATitleBarCloseIsACancel)
{
    escolhe("Option3");
    // The callback runs in place of the user while the choice window is open, so the window's
    // state has to be checked and changed inside it.
    scriptedHost().expectModal([](QWidget &janela) {
        // The cast to a reference throws if another window is opened, so a wrong dialog cannot
        // pass unnoticed.
        auto &escolha = dynamic_cast<frmSeleccionarQuant &>(janela);
        // Rows with a quantity to present start chosen: 1.1 and 3.1.
        EXPECT_TRUE(escolha.Escolhida(2));
        EXPECT_FALSE(escolha.Escolhida(1));
        EXPECT_TRUE(escolha.Escolhida(6));
        escolha.AlternaLinha(6);
        escolha.AlternaLinha(5);
        escolha.Ok_Click();
        return 1;
    });
    RegistoRelatorios::ContextoImpressao c = contexto(&mapa);
    ImprimirMed::Imprimir(c);
    EXPECT_EQ(escritas(superficie, QStringLiteral(" Escavação")).size(), 1);
    EXPECT_EQ(escritas(superficie, QStringLiteral(" Betão")).size(), 1);
    EXPECT_TRUE(escritas(superficie, QStringLiteral(" Pilares")).isEmpty());
    EXPECT_TRUE(escritas(superficie, QStringLiteral(" Terras")).isEmpty());

    RecordingSurface outra;
    // Closes the window without confirming. The result is no text and no preview, not a printout
    // of the rows that start chosen.
    scriptedHost().expectModal([](QWidget &janela) {
        janela.close();
        return 0;
    });
    c.superficie = &outra;
    ImprimirMed::Imprimir(c);
    EXPECT_TRUE(outra.calls(QStringLiteral("TextOut")).isEmpty());
    EXPECT_TRUE(outra.calls(QStringLiteral("DoPrintPreview")).isEmpty());
}

// The registry is shared by the whole program, so it is emptied before, to prove that the keys
// come from this registration, and again after, to leave nothing for other tests.
TEST(ListagensRegisto, EveryListingKeyIsRegisteredWithItsVariants)
{
    RegistoRelatorios::Limpa();
    Listagens::RegistaListagens();
    for (const char *chave : {"Resumo", "Artigos", "Recursos", "RecursosBD", "Actividades", "ActividadesBD",
                              "PrecosDirectos", "Quantidades"})
        EXPECT_TRUE(RegistoRelatorios::Registada(QString::fromLatin1(chave))) << chave;
    EXPECT_EQ(RegistoRelatorios::Procura(QStringLiteral("Artigos"))->variantes.size(), 4u);
    RegistoRelatorios::Limpa();
}

// Every registered key on the example budget: the editors the program has are opened on it and
// each variant previews once; a listing whose editor is not part of the program says so and
// draws nothing.
TEST(ListagensExemplo, EveryRegisteredKeyPreviewsTheExampleBudget)
{
    Linguagens2::CarregaTextos();
    TempDir pasta;
    const QString orcamentoAntes = CaminhoOrcamento, baseAntes = CaminhoBaseDados;
    CaminhoOrcamento = pasta.path(QStringLiteral("Exemplo.bvx"));
    CaminhoBaseDados = pasta.path(QStringLiteral("Teste.bdd"));
    // The files are created first and opened just below, because the editors read from the open
    // databases when they are opened.
    Exemplo::CriaOrcamentoExemplo(CaminhoOrcamento);
    Exemplo::CriaBaseDadosTeste(CaminhoBaseDados);
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    DbBaseDados = db::Database::open(CaminhoBaseDados);
    registerBudgetWindows();
    RegistoRelatorios::Limpa();
    Listagens::RegistaListagens();

    // Pairs a report's key with the name its editor is registered under. The two do not always
    // agree: ActividadesBD belongs to frmActividBD.
    const std::pair<const char *, const char *> editores[] = {
        {"Resumo", "frmResumo"},         {"Artigos", "frmArtigos"},         {"Recursos", "frmRecursos"},
        {"RecursosBD", "frmRecursosBD"}, {"Actividades", "frmActividades"}, {"ActividadesBD", "frmActividBD"},
        {"PrecosDirectos", "frmPrecosDirectos"}, {"Quantidades", "frmQuantidades"}};
    QWidget dialogo;
    int previstas = 0;
    for (const auto &[chave, editor] : editores) {
        const RegistoRelatorios::Entrada *entrada = RegistoRelatorios::Procura(QString::fromLatin1(chave));
        ASSERT_NE(entrada, nullptr) << chave;
        const QString nome = QString::fromLatin1(editor);
        // Null when the program has no such window. The window is opened once and shared by the
        // variants of its key.
        ChildWindow *janela = WindowRegistry::isRegistered(nome) ? WindowRegistry::open(nome) : nullptr;
        for (const RegistoRelatorios::Variante &variante : entrada->variantes) {
            // A new surface for each variant, so that the single preview and the number of texts
            // are counted for it alone.
            RecordingSurface superficie;
            RegistoRelatorios::ContextoImpressao c;
            c.dialogo = &dialogo;
            c.origem = janela;
            c.superficie = &superficie;
            c.tamanhoLetra = 8;
            if (!janela) {
                // Without an editor the report must refuse by throwing, and before any text is
                // drawn. These variants do not count as previews.
                EXPECT_THROW(variante.relatorio(c), std::exception) << chave;
                EXPECT_TRUE(superficie.calls(QStringLiteral("TextOut")).isEmpty());
                continue;
            }
            variante.relatorio(c);
            EXPECT_EQ(superficie.calls(QStringLiteral("DoPrintPreview")).size(), 1)
                << chave << " " << variante.opcao.toStdString();
            // A page with only a head and column titles would still be previewed; more than ten
            // texts shows that rows were drawn.
            EXPECT_GT(superficie.texts().size(), 10) << chave << " " << variante.opcao.toStdString();
            // The itemised articles list each composition under its article, as its editor shows it.
            if (variante.opcao == QLatin1String("Option7")) {
                const QStringList textos = superficie.texts();
                EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString &t) {
                    return t.startsWith(QStringLiteral("   Mt - ")) || t.startsWith(QStringLiteral("   Ac - "));
                }));
            }
            ++previstas;
        }
    }
    // Guards against a run in which most editors were missing and the loop had little to check.
    EXPECT_GE(previstas, 8);

    // The windows go before the databases they read from are closed.
    for (ChildWindow *janela : WindowRegistry::loaded())
        delete janela;
    WindowRegistry::clear();
    RegistoRelatorios::Limpa();
    DbOrcamento.close();
    DbBaseDados.close();
    CaminhoOrcamento = orcamentoAntes;
    CaminhoBaseDados = baseAntes;
}

} // namespace
