/*
 * Checks the printed purchase list (ImprimirCompras) and purchase plan (ImprimirCompras2) in two
 * ways. The earlier tests draw on a RecordingSurface and look up texts, positions, colours and
 * fonts among the calls it logged; the later ones write a PDF through PdfSurface and read its
 * words, rules and pages back. Both use the same protocol: imprime(site, run, last) draws one
 * site, its second argument tells whether the site belongs to a run of several, and its third
 * closes the document. A single site then goes to the preview, a run straight to the printer. The
 * logo, scale, clock and current site are global, so tests that change them put them back.
 */
#include "common/Linguagens2.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "planning/print/ImprimirCompras.h"
#include "planning/print/ImprimirCompras2.h"
#include "platform/ui/FlexGrid.h"
#include "pdf/PdfSurface.h"
#include "platform/shell/Shell.h"
#include "support/DadosGerados.h"
#include "support/NomesLongos.h"
#include "support/PdfPages.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QPageSize>
#include <QRegularExpression>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Colours are packed as red + 256 * green + 65536 * blue, each part 0 to 255, so yellow is full
// red plus full green: 255 + 65280 = 65535.
constexpr long kVermelho = 255;
constexpr long kAmarelo = 255 + 256 * 255;
constexpr long kVerde = 256 * 255;
constexpr long kAzul = 255 * 65536;

// Gives every test the same texts, the same moment and no logo, and keeps the two print settings
// so that a test may change them freely.
class SitePlanPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The printouts' fixed texts are the text table's, read as the program reads it at its start.
        Linguagens2::CarregaTextos();
        // A fixed "now" keeps the dates and lateness of the printouts from changing with the day
        // the tests run. Tests that need today's date use this same 16 December 2026.
        Relogio::DefineAgora(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        // Both globals are read before the logo is switched off; the other order would make
        // TearDown restore the test's own value.
        m_logotipo = LogotipoVisivel;
        m_escala = EscalaImpressao;
        LogotipoVisivel = false;
    }
    void TearDown() override
    {
        // An empty value takes the fixed time away, so that it does not leak into later tests of
        // the same program.
        Relogio::DefineAgora(std::nullopt);
        LogotipoVisivel = m_logotipo;
        EscalaImpressao = m_escala;
    }

    // Finds the TextOut calls whose text, the third argument after x and y, equals the one given
    // once outer blanks are trimmed. Cells padded with blanks are therefore found, while "Compra
    // 1" does not match "Compra 10". An empty list comes back when nothing matches, so callers
    // check the size before first() where the text may be absent or repeated.
    static QList<RecordingSurface::Call> textosCom(const RecordingSurface &s, const QString &texto)
    {
        QList<RecordingSurface::Call> r;
        for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
            if (c.args.at(2).toString().trimmed() == texto)
                r << c;
        return r;
    }

    // Every y the document draws at lies on the page.
    static void nadaForaDaPagina(const RecordingSurface &s)
    {
        for (const RecordingSurface::Call &c : s.calls())
            if (c.name == QLatin1String("TextOut") || c.name == QLatin1String("MoveTo") || c.name == QLatin1String("LineTo")) {
                // The y compared is where a text or line starts or ends, in the surface's units;
                // the failing call is printed to show what was drawn there.
                EXPECT_LE(c.args.at(1).toDouble(), s.PageHeight()) << c.toString().toStdString();
            }
    }

    bool m_logotipo = false;
    int m_escala = 0;
};

TEST_F(SitePlanPrintTest, APurchaseListOfItsTitleRowOnlyHasItsHeaderFrameBoxAndCode)
{
    // The generated list has no purchases, leaving only what is drawn whatever the content.
    RecordingSurface s;
    ImprimirCompras::ExecucaoImpressaoCompras run(s, nullptr);
    run.imprime(gerados::listaCompras(0), false, true);
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintPreview")).size(), 1);
    // texts() is searched without trimming, so the padding counts: 7 letters and 23 blanks make a
    // text of 30 characters.
    EXPECT_TRUE(s.texts().contains(QStringLiteral("COMPRAS") + QString(23, QLatin1Char(' '))));
    // A week without a plan has no current PPC.
    EXPECT_TRUE(s.texts().contains(QStringLiteral("PPC atual: --")));
    const QList<RecordingSurface::Call> titulo = textosCom(s, QStringLiteral("Compra / Subempreitada"));
    ASSERT_EQ(titulo.size(), 1);
    // The title row's light grey, 220 in each of the three parts, which makes 14474460.
    EXPECT_EQ(titulo.first().backColour, 220 + 256 * 220 + 65536 * 220);
    EXPECT_TRUE(titulo.first().fontStyle & print::StyleBold);
    // The column rules of the frame.
    QList<double> verticais;
    const QList<RecordingSurface::Call> linhas = s.calls(QStringLiteral("LineTo"));
    const QList<RecordingSurface::Call> inicios = s.calls(QStringLiteral("MoveTo"));
    // The n-th LineTo is paired with the n-th MoveTo, which holds as long as each line is drawn as
    // one move and one line. Equal x at both ends means a vertical line, and an end below y 3000
    // leaves out short ones at the head of the page.
    for (int i = 0; i < linhas.size() && i < inicios.size(); ++i)
        if (linhas[i].args.at(0) == inicios[i].args.at(0) && linhas[i].args.at(1).toDouble() > 3000)
            verticais << linhas[i].args.at(0).toDouble();
    // Six rules bound five columns, 6000, 2000, 2000, 2000 and 7000 wide. The x values are
    // compared exactly, so a change of column width in the printout has to be made here too.
    for (double x : {1000.0, 7000.0, 9000.0, 11000.0, 13000.0, 20000.0})
        EXPECT_TRUE(verticais.contains(x)) << x;
    const QList<RecordingSurface::Call> caixa = textosCom(s, QStringLiteral("Observações / Registos:"));
    ASSERT_EQ(caixa.size(), 1);
    const QList<RecordingSurface::Call> codigo = textosCom(s, QStringLiteral("MOD. PR02.PS.02"));
    // ASSERT rather than EXPECT, since first() on an empty list would bring the whole program down
    // instead of failing this one test.
    ASSERT_EQ(codigo.size(), 1);
    EXPECT_DOUBLE_EQ(codigo.first().args.at(1).toDouble(), s.PageHeight() - 1012);
    nadaForaDaPagina(s);
}

TEST_F(SitePlanPrintTest, PurchasesShowAwardsAndLatenessAndLongListsGoOnPagesThatEndBeforeTheBox)
{
    // Enough purchases to fill more than two pages. The first three get the states under test, and
    // the fourth stays plain as the one to compare with.
    ImprimirCompras::Obra o = gerados::listaCompras(200);
    o.compras[0].adjudicado = true;
    o.compras[1].consultaAtrasada = true;
    // Purchase 2 is late in both ways and is expected in red below, so a late purchase takes
    // precedence over a late consultation, which alone gives blue.
    o.compras[2].consultaAtrasada = true;
    o.compras[2].compraAtrasada = true;
    RecordingSurface s;
    ImprimirCompras::ExecucaoImpressaoCompras run(s, nullptr);
    run.imprime(o, false, true);
    EXPECT_EQ(textosCom(s, QStringLiteral("Adjudicado")).size(), 1);
    const RecordingSurface::Call azul = textosCom(s, QStringLiteral("Compra 1")).first();
    EXPECT_EQ(azul.foreColour, kAzul);
    EXPECT_EQ(azul.fontStyle, 8);
    const RecordingSurface::Call vermelha = textosCom(s, QStringLiteral("Compra 2")).first();
    EXPECT_EQ(vermelha.foreColour, kVermelho);
    EXPECT_EQ(vermelha.fontStyle, 20);
    EXPECT_EQ(textosCom(s, QStringLiteral("Compra 3")).first().foreColour, 0);
    // Exactly one match for each number shows that no row is lost or printed twice where a page
    // ends.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(textosCom(s, QStringLiteral("Compra %1").arg(i)).size(), 1) << i;
    // Every page closes with its notes box; the rows stop 400 above the box's bottom.
    EXPECT_GT(s.pageCount(), 2);
    EXPECT_EQ(textosCom(s, QStringLiteral("Observações / Registos:")).size(), s.pageCount());
    // The bottom of the notes box, measured up from the foot of the page.
    const double fundo = s.PageHeight() - 1104;
    for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
        if (c.args.at(2).toString().trimmed().startsWith(QStringLiteral("Compra "))) {
            // A row is taken to reach 1.5 * 210 = 315 below its text's y, so the lowest y allowed
            // is 1104 + 400 + 315 = 1819 above the page's foot. The title "Compra / Subempreitada"
            // also begins with "Compra ", which holds repeated title rows to the same limit.
            EXPECT_LE(c.args.at(1).toDouble() + 1.5 * 210, fundo - 400) << c.toString().toStdString();
        }
    nadaForaDaPagina(s);
}

TEST_F(SitePlanPrintTest, ARunStacksItsSitesInOneDocumentPrintedOnceWithoutBoxes)
{
    // A value set here on purpose, so that the last check can tell whether the run leaves the
    // global as it found it.
    EscalaImpressao = 5;
    LogotipoVisivel = true;
    RecordingSurface s;
    ImprimirCompras::ExecucaoImpressaoCompras run(s, nullptr);
    for (int i = 0; i < 3; ++i) {
        ImprimirCompras::Obra o = gerados::listaCompras(3);
        o.obra = QStringLiteral("S%1").arg(i);
        // The same run object takes all three sites; only the third closes the document, hence one
        // DocBegin and one DoPrintDirect for the three calls.
        run.imprime(o, true, i == 2);
    }
    EXPECT_EQ(s.calls(QStringLiteral("DocBegin")).size(), 1);
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintDirect")).size(), 1);
    EXPECT_TRUE(s.calls(QStringLiteral("DoPrintPreview")).isEmpty());
    EXPECT_TRUE(textosCom(s, QStringLiteral("Observações / Registos:")).isEmpty());
    // Each site's band under the one before it.
    double antes = -1;
    for (int i = 0; i < 3; ++i) {
        const QList<RecordingSurface::Call> banda = textosCom(s, QStringLiteral("S%1").arg(i));
        ASSERT_EQ(banda.size(), 1);
        EXPECT_GT(banda.first().args.at(1).toDouble(), antes);
        antes = banda.first().args.at(1).toDouble();
    }
    EXPECT_EQ(EscalaImpressao, 5);
}

TEST_F(SitePlanPrintTest, GridStatesAndDatesTakeTheirColours)
{
    const QDate hoje(2026, 12, 16);
    // Builds a row with only the fields that decide a cell's colour; the others keep their
    // defaults.
    auto linha = [](const char *estado, const char *data1, const char *data2, bool feita1 = false) {
        ImprimirCompras2::Linha l;
        l.estado = QString::fromUtf8(estado);
        l.data1 = QString::fromUtf8(data1);
        l.data2 = QString::fromUtf8(data2);
        l.feita1 = feita1;
        return l;
    };
    struct Caso
    {
        ImprimirCompras2::Linha linha;
        int coluna;
        // Empty when the cell gets no colour of its own.
        std::optional<long> cor;
    };
    // Column 1 is coloured by the state, columns 2 and 3 by their dates. The last case writes its
    // month as "dez", so 10/dez/2026 must be understood as 10 December, six days before hoje, and
    // come out red.
    const Caso casos[] = {
        {linha("0", "", ""), 1, kVermelho},
        {linha("1", "", ""), 1, kAmarelo},
        {linha("2", "", ""), 1, kVerde},
        {linha("x", "", ""), 1, std::nullopt},
        // Not done: late before today, not today; done: green whatever the date; no date: white.
        {linha("", "15/12/2026", ""), 2, kVermelho},
        {linha("", "16/12/2026", ""), 2, std::nullopt},
        {linha("", "01/01/2020", "", true), 2, kVerde},
        {linha("", "", ""), 3, std::nullopt},
        {linha("", "", "10/dez/2026"), 3, kVermelho},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ImprimirCompras2::CorCelula(c.linha, c.coluna, hoje), c.cor) << c.linha.estado.toStdString() << c.coluna;
}

TEST_F(SitePlanPrintTest, GridRowsPrintBoldWithoutADateIndentedUnlessMarkedAndWrapOnTwoSmallerLines)
{
    // The two numbers are the average and the current PPC, in percent.
    ImprimirCompras2::Obra o{QStringLiteral("A1"), QStringLiteral("Ana"), 80.0, 50.0, {}};
    // Rows are filled by position, five texts and then three flags, so a change in the order of
    // Linha's fields changes what these values mean. The first row holds the column titles.
    o.linhas.push_back({QStringLiteral("Tarefa"), QStringLiteral("Estado"), QStringLiteral("Início"), QStringLiteral("Fim"),
                        QStringLiteral("Obs"), false, false, false});
    o.linhas.push_back({QStringLiteral("Estrutura"), QString(), QString(), QString(), QString(), false, false, true});
    o.linhas.push_back({QStringLiteral("+Nota"), QStringLiteral("2"), QStringLiteral("01/12/2026"), QString(), QString(), false, false, false});
    // Sixty characters, more than the task column holds on one line.
    o.linhas.push_back({QString(QStringLiteral("Betonagem das lajes ")).repeated(3), QStringLiteral("0"), QStringLiteral("01/12/2026"),
                        QString(), QStringLiteral("fim"), false, false, false});
    RecordingSurface s;
    ImprimirCompras2::ExecucaoImpressaoPlanoObra run(s, nullptr);
    run.imprime(o, false, true);
    EXPECT_TRUE(textosCom(s, QStringLiteral("Estrutura")).first().fontStyle & print::StyleBold);
    const RecordingSurface::Call nota = textosCom(s, QStringLiteral("+Nota")).first();
    const RecordingSurface::Call estrutura = textosCom(s, QStringLiteral("Estrutura")).first();
    // A row without the leading "+" starts 300 further right than one with it, and the "+" itself
    // is printed.
    EXPECT_DOUBLE_EQ(estrutura.args.at(0).toDouble() - nota.args.at(0).toDouble(), 300);
    EXPECT_FALSE(nota.fontStyle & print::StyleBold);
    // The state's block: blanks on green.
    bool bloco = false;
    // The block has no text to search for, only blanks on a back colour. Green can come only from
    // the state "2" of "+Nota": its date, 1 December and not done, is past and would give red.
    for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
        bloco = bloco || (c.args.at(2).toString().trimmed().isEmpty() && c.backColour == kVerde);
    EXPECT_TRUE(bloco);
    // The long task in 8.5 pt on two lines, one line's height apart and both inside the row's
    // rules; the row's last cell back in the row's font.
    QList<RecordingSurface::Call> pequenas;
    const QList<RecordingSurface::Call> saidas = s.calls(QStringLiteral("TextOut"));
    // Takes the first text with "Betonagem" and the one drawn right after it, so the two lines of
    // a wrapped cell must be drawn one after the other. The loop stops one short of the end to
    // keep i + 1 in range.
    for (int i = 0; i + 1 < saidas.size(); ++i)
        if (saidas[i].args.at(2).toString().contains(QStringLiteral("Betonagem"))) {
            pequenas << saidas[i] << saidas[i + 1];
            break;
        }
    ASSERT_EQ(pequenas.size(), 2);
    // Only the last word goes over: the first line holds the 53 characters up to the third "das".
    EXPECT_EQ(pequenas[1].args.at(2).toString().trimmed(), QStringLiteral("lajes"));
    EXPECT_DOUBLE_EQ(pequenas[1].args.at(1).toDouble() - pequenas[0].args.at(1).toDouble(), RecordingSurface::LineHeight);
    // Font sizes are recorded in tenths of a point: 85 here, and 90 for the row's normal font
    // below.
    EXPECT_DOUBLE_EQ(pequenas[0].fontSize, 85);
    // The rules just above and below the two lines.
    double acima = -1, abaixo = 1e9;
    const QList<RecordingSurface::Call> regras = s.calls(QStringLiteral("LineTo"));
    const QList<RecordingSurface::Call> inicios = s.calls(QStringLiteral("MoveTo"));
    for (int i = 0; i < regras.size() && i < inicios.size(); ++i) {
        const double yr = regras[i].args.at(1).toDouble();
        // Keeps horizontal lines that start at the table's left edge, x 1000; column rules and
        // lines that begin elsewhere are skipped.
        if (inicios[i].args.at(1).toDouble() != yr || inicios[i].args.at(0).toDouble() != 1000)
            continue;
        // A rule at exactly the text's y counts as above, and the strict comparison further down
        // then fails, so text drawn on the rule is not accepted.
        if (yr <= pequenas[0].args.at(1).toDouble())
            acima = std::max(acima, yr);
        else
            abaixo = std::min(abaixo, yr);
    }
    EXPECT_GT(pequenas[0].args.at(1).toDouble(), acima);
    EXPECT_GE(abaixo, pequenas[1].args.at(1).toDouble() + RecordingSurface::LineHeight);
    EXPECT_DOUBLE_EQ(textosCom(s, QStringLiteral("fim")).first().fontSize, 90);
    EXPECT_EQ(textosCom(s, QStringLiteral("MOD. PR02.PS.02")).size(), 1);
}

TEST_F(SitePlanPrintTest, AGridRunHeadsEachSiteWithItsPpc)
{
    RecordingSurface s;
    ImprimirCompras2::ExecucaoImpressaoPlanoObra run(s, nullptr);
    for (int i = 0; i < 2; ++i) {
        // The second site's current PPC is -1, the value for none, and is expected as "--" where
        // the first prints "50%".
        ImprimirCompras2::Obra o{QStringLiteral("S%1").arg(i), QStringLiteral("Ana"), 80.0, i == 0 ? 50.0 : -1.0, {}};
        ImprimirCompras2::Linha titulo;
        titulo.tarefa = QStringLiteral("Tarefa");
        o.linhas.push_back(titulo);
        run.imprime(o, true, i == 1);
    }
    EXPECT_TRUE(s.texts().contains(QStringLiteral("PPC médio: 80%")));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("PPC atual: 50%")));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("PPC atual: --")));
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintDirect")).size(), 1);
    // A run carries no form code, unlike the single plan of the test before, which has it once.
    EXPECT_TRUE(textosCom(s, QStringLiteral("MOD. PR02.PS.02")).isEmpty());
}

} // namespace

namespace {

// Runs without the fixture, so it loads the texts itself and looks after ObraActual on its own. It
// drives ImpressaoJanela, which keeps a run open from one call to the next, instead of a run
// object held by the test.
TEST(SitePlanPrintWindowTest, AWindowsRunBeginsAtItsFirstSiteAndPrintsAtItsLast)
{
    Linguagens2::CarregaTextos();
    ui::FlexGrid grelha;
    grelha.setCols(16);
    // Row 0 holds the titles and row 1 the only task, with its name in column 1 and a date in
    // column 8.
    grelha.setRows(2);
    grelha.setTextMatrix(0, 1, QStringLiteral("Tarefa"));
    grelha.setTextMatrix(1, 1, QStringLiteral("Cofragem"));
    grelha.setTextMatrix(1, 8, QStringLiteral("01/12/2026"));
    const QString obra = ObraActual;
    ImprimirCompras2::ImpressaoJanela impressao;
    auto *s = new RecordingSurface;
    // Doc takes ownership of the surface. The plain pointer is kept only to read the recorded
    // calls, must not be deleted here, and is good for as long as Doc holds the object.
    impressao.Doc.reset(s);
    // A later site with no run begun draws nothing.
    EXPECT_FALSE(impressao.imprimeNaExecucao(nullptr, grelha, QStringLiteral("Ana"), {}, false, true));
    EXPECT_TRUE(s->calls(QStringLiteral("DocBegin")).isEmpty());
    for (int i = 0; i < 3; ++i) {
        // The site's code is not an argument: it comes from the global ObraActual, set before each
        // call and restored at the end.
        ObraActual = QStringLiteral("S%1").arg(i);
        // The last two arguments mark the first and the last site. The first opens the document,
        // and the last prints it and ends the run, so the call after this loop is refused like the
        // one before it.
        EXPECT_TRUE(impressao.imprimeNaExecucao(nullptr, grelha, QStringLiteral("Ana"), {}, i == 0, i == 2));
    }
    EXPECT_EQ(s->calls(QStringLiteral("DocBegin")).size(), 1);
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintDirect")).size(), 1);
    EXPECT_FALSE(impressao.imprimeNaExecucao(nullptr, grelha, QStringLiteral("Ana"), {}, false, false));
    // One site alone goes to the preview with its notes box.
    impressao.imprime(nullptr, grelha, QStringLiteral("Ana"));
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintPreview")).size(), 1);
    EXPECT_TRUE(s->texts().contains(QStringLiteral("Observações / Registos:")));
    ObraActual = obra;
}

// A site's code of any length prints whole in the head of its purchase list and purchase plan,
// alone or in a run of sites, within its box and the sheet: from 90 characters the box's rule
// ran through it, and a run's band under the box ran off the sheet.
TEST_F(SitePlanPrintTest, ASitesLongCodeStaysInsideItsHeadsBox)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    TempDir pasta;
    const struct
    {
        const char *nome;
        bool plano, execucao;
    } casos[] = {
        {"the purchase list", false, false},
        {"a run's purchase list", false, true},
        {"the purchase plan", true, false},
        {"a run's purchase plan", true, true},
    };
    // Draws one site as a list or a plan, alone or as part of a run. For a run, the third argument
    // of imprime is false, which leaves the document open, and DoPrintPreview then closes it into
    // the file; passing true would send it to the printer.
    const auto imprime = [](print::PrintSurface &d, const QString &obra, bool plano, bool execucao) {
        // A run's last site goes to the printer: its file is written as the preview writes it.
        if (plano)
            ImprimirCompras2::ExecucaoImpressaoPlanoObra(d, nullptr).imprime(gerados::planoCompras(2, obra), execucao, !execucao);
        else
            ImprimirCompras::ExecucaoImpressaoCompras(d, nullptr).imprime(gerados::listaCompras(2, obra), execucao, !execucao);
        if (execucao)
            d.DoPrintPreview();
    };
    // Numbers the files across all cases, so that no PDF overwrites another.
    int k = 0;
    for (const auto &caso : casos)
        for (const int tamanho : nomeslongos::Comprimentos) {
            // The longest codes, a word in them wider than the box, on the narrowest sheet.
            const bool estreito = tamanho >= 200;
            SCOPED_TRACE(std::string(caso.nome) + ", a code of " + std::to_string(tamanho) + (estreito ? " on Statement" : ""));
            const QString obra = estreito ? nomeslongos::NomeComPalavraLonga(tamanho) : nomeslongos::Nome(tamanho);
            pdf::PdfSurface d;
            const QString caminho = pasta.path(QStringLiteral("cabeca-%1.pdf").arg(++k));
            // k was already raised for the file's name, so the last argument is true for
            // even-numbered files on the narrow sheet and false for all on A4.
            ASSERT_TRUE(d.BeginFile(caminho, QPageSize(estreito ? QPageSize::Statement : QPageSize::A4), estreito && k % 2 == 0));
            imprime(d, obra, caso.plano, caso.execucao);
            // Reading the file back makes sense only once it is written, so a failure here ends
            // the test with the surface's own message.
            ASSERT_TRUE(d.fileWritten()) << d.lastError().toStdString();
            // Each entry is one complaint and is reported without stopping, so a single run shows
            // all that is wrong with a case.
            for (const QString &f : nomeslongos::Faltas(caminho, obra))
                ADD_FAILURE() << f.toStdString();
            if (estreito)
                for (const QString &f : nomeslongos::Ilegiveis(caminho, pdfcheck::pages(caminho)))
                    ADD_FAILURE() << f.toStdString();
        }
    shell::setDocumentOpener({});
}

// On the narrowest sheets the purchase list's and purchase plan's dates print whole, each a word
// of its own: in columns narrowed to the Statement sheet, "01/12/2026" broke into "01/12/202"
// over "6".
TEST_F(SitePlanPrintTest, DatesPrintWholeInTheNarrowedColumnsOfTheSmallestSheets)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    TempDir pasta;
    int k = 0;
    for (const QPageSize::PageSizeId papel : {QPageSize::Statement, QPageSize::Executive})
        for (const bool plano : {false, true}) {
            SCOPED_TRACE(std::string(plano ? "the purchase plan on " : "the purchase list on ") + QPageSize::name(papel).toStdString());
            const QString caminho = pasta.path(QStringLiteral("datas-%1.pdf").arg(++k));
            pdf::PdfSurface d;
            ASSERT_TRUE(d.BeginFile(caminho, QPageSize(papel), false));
            if (plano)
                ImprimirCompras2::ExecucaoImpressaoPlanoObra(d, nullptr).imprime(gerados::planoCompras(2), false, true);
            else
                ImprimirCompras::ExecucaoImpressaoCompras(d, nullptr).imprime(gerados::listaCompras(2), false, true);
            ASSERT_TRUE(d.fileWritten()) << d.lastError().toStdString();
            const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho);
            int datas = 0;
            static const QRegularExpression data(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
            for (const pdfcheck::Page &p : paginas)
                for (const pdfcheck::Word &w : p.words) {
                    datas += data.match(w.text).hasMatch() ? 1 : 0;
                    // Matches a date whose year has lost its end: "01/12/202" has three year
                    // digits and is caught, while the whole "01/12/2026" is not.
                    EXPECT_FALSE(QRegularExpression(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{0,3}$")).match(w.text).hasMatch())
                        << "a date broken: " << w.text.toStdString();
                }
            // The head's date and each row's dates.
            EXPECT_EQ(datas, 1 + (plano ? 2 : 6));
            // The faults are joined into one text and compared with an empty one, so a failure
            // prints them in full.
            EXPECT_EQ(pdfcheck::layoutFaults(paginas).join(QLatin1Char('\n')).toStdString(), "");
            EXPECT_EQ(nomeslongos::Ilegiveis(caminho, paginas).join(QLatin1Char('\n')).toStdString(), "");
        }
    shell::setDocumentOpener({});
}

// The purchase list and the purchase plan over data the example has none of, read back from the
// PDF on A4 and Letter: a purchase or a note of 6,000 characters is cut with "…" where a page
// ends rather than running over the form code, and every page keeps its notes box's label.
TEST_F(SitePlanPrintTest, PurchaseRowsAtTheEdgesStayOnThePaperAboveTheFormCode)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    // Some 6,000 characters, each stretch with a number of its own.
    const QString longo = gerados::textoLongo(6000);
    ImprimirCompras::Obra lista = gerados::listaCompras(3);
    // The middle one of three purchases, so the cut cell has a normal row before and after it.
    lista.compras[1].compra = longo;
    const auto plano = [&](int linhas, bool comNota) {
        ImprimirCompras2::Obra o = gerados::planoCompras(linhas);
        // Row 0 is the title row, which makes index 2 the second row of the plan.
        if (comNota)
            o.linhas[2].texto = longo;
        return o;
    };
    struct Caso
    {
        std::string nome;
        // The functions capture lista and plano by reference, so both must live until the loop
        // over the cases is done.
        std::function<void(print::PrintSurface &)> imprime;
    };
    const std::vector<Caso> casos{
        {"the purchase list of a 6,000-character purchase",
         [&](print::PrintSurface &d) { ImprimirCompras::ExecucaoImpressaoCompras(d, nullptr).imprime(lista, false, true); }},
        {"the purchase plan of a 6,000-character note",
         [&](print::PrintSurface &d) { ImprimirCompras2::ExecucaoImpressaoPlanoObra(d, nullptr).imprime(plano(3, true), false, true); }},
    };
    TempDir pasta;
    int k = 0;
    for (const Caso &c : casos)
        for (const QPageSize::PageSizeId papel : {QPageSize::A4, QPageSize::Letter}) {
            SCOPED_TRACE(c.nome + (papel == QPageSize::A4 ? ", A4" : ", Letter"));
            pdf::PdfSurface d;
            const QString caminho = pasta.path(QStringLiteral("compras-%1.pdf").arg(++k));
            ASSERT_TRUE(d.BeginFile(caminho, QPageSize(papel), false));
            c.imprime(d);
            const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho);
            ASSERT_FALSE(paginas.isEmpty());
            for (const QString &f : pdfcheck::layoutFaults(paginas))
                ADD_FAILURE() << f.toStdString();
            int rotulos = 0, codigos = 0;
            for (const pdfcheck::Page &p : paginas)
                for (const pdfcheck::Word &w : p.words) {
                    rotulos += w.text == QStringLiteral("Observações") ? 1 : 0;
                    codigos += w.text == QStringLiteral("PR02.PS.02") ? 1 : 0;
                }
            // The last page carries the cut text in full as a note and has neither box nor form
            // code. With three pages, two labels and two codes are expected.
            EXPECT_EQ(rotulos, paginas.size() - 1) << "every page of the table has its notes box's label";
            EXPECT_EQ(codigos, paginas.size() - 1) << "every page of the table has its form code";
            const QString texto = pdfcheck::text(caminho);
            EXPECT_TRUE(texto.contains(QStringLiteral("… (1)"))) << "the cut cell ends in \"…\" and its note's number";
            // The whole text is on the paper, in the note.
            QSet<QString> palavras;
            for (const pdfcheck::Page &p : paginas)
                for (const pdfcheck::Word &w : p.words)
                    palavras.insert(w.text);
            // Only the presence of each word is checked, not its order. Since each stretch of the
            // text has a number of its own, a lost stretch shows up as a missing word even where
            // its other words occur elsewhere.
            for (const QString &palavra : longo.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_TRUE(palavras.contains(palavra)) << palavra.toStdString() << " is not on the paper";
        }
    shell::setDocumentOpener({});
}

} // namespace

namespace {

// The purchase plan on Letter with as many rows as bring the table's last rule to each height
// over the notes box's foot, a longer note in the first row moving it by less than a row: the
// box under the last row always holds its label, descent and all, above its bottom rule.
TEST_F(SitePlanPrintTest, TheNotesBoxHoldsItsLabelWhereverTheTableEndsOnLetter)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    TempDir pasta;
    int k = 0;
    // Eleven row counts with two note lengths each, 60 and 120 characters, make 22 documents, so
    // the table's end passes over the notes box's foot in steps smaller than a row.
    for (int linhas = 38; linhas <= 48; ++linhas)
        for (int notas = 1; notas <= 2; ++notas) {
            SCOPED_TRACE(std::to_string(linhas) + " rows, a note of " + std::to_string(notas) + " lines");
            ImprimirCompras2::Obra o = gerados::planoCompras(linhas);
            o.linhas[1].texto = gerados::textoLongo(60 * notas);
            pdf::PdfSurface d;
            const QString caminho = pasta.path(QStringLiteral("caixa-%1.pdf").arg(++k));
            ASSERT_TRUE(d.BeginFile(caminho, QPageSize(QPageSize::Letter), false));
            ImprimirCompras2::ExecucaoImpressaoPlanoObra(d, nullptr).imprime(o, false, true);
            const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho);
            ASSERT_FALSE(paginas.isEmpty());
            for (const QString &f : pdfcheck::layoutFaults(paginas))
                ADD_FAILURE() << f.toStdString();
            // The label's whole box, its descent too, lies between the box's rules.
            for (const pdfcheck::Page &pg : paginas)
                for (const pdfcheck::Word &w : pg.words)
                    if (w.text == QStringLiteral("Observações")) {
                        for (const pdfcheck::Rule &r : pg.rules) {
                            // Only a horizontal rule strictly inside the word's height fails: for
                            // a label from 700 to 712, a rule at 706 fails and one at 712, just
                            // touching it, passes.
                            EXPECT_FALSE(r.horizontal && r.at > w.yMin && r.at < w.yMax)
                                << "page " << w.page << ": a rule at " << r.at << " through the label, " << w.yMin << " to " << w.yMax;
                        }
                    }
        }
    shell::setDocumentOpener({});
}

} // namespace
