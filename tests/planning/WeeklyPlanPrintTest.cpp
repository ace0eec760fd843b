/*
 * Runs the weekly plan's printouts over generated boards and checks where each text, rule, mark
 * and image lands. Most tests print to a RecordingSurface, which keeps the drawing calls in order,
 * and the imp helpers turn those calls into line segments or find a text by its exact wording.
 * Others print to a PdfSurface and read the words back from the file, or compare them with a
 * PreviewSurface. The board tests go through the window's commands and the registered reports
 * instead. Logo and direct-printing settings are globals, so the fixtures save them before a test
 * and put them back after it.
 */
#include "FixturePlanoSemanal.h"

#include "common/Globais.h"
#include "pdf/PdfSurface.h"
#include "planning/print/ImprimirPlanoSemanal.h"
#include "platform/print/PreviewSurface.h"
#include "platform/shell/Shell.h"
#include "printing/JanelasImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "support/DadosGerados.h"
#include "support/NomesLongos.h"
#include "support/PdfPages.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

namespace Col = planosemanal::Coluna;
using planosemanal::FotografiaPlanoSemanal;

// A colour is one number with red in the lowest byte, then green, then blue: here red 50, green
// 150, blue 25. It is compared whole with the foreColour recorded for a text, so a change of one
// step in any part fails the test.
constexpr long kImpVerde = 50 + 150 * 256 + 25 * 65536;
constexpr long kImpVermelho = 255;

// One straight segment as drawn: its two ends, the pen in force and the page recorded with the
// LineTo call that drew it.
struct ImpLinha
{
    double x1, y1, x2, y2, pena;
    long pagina;
};

// The lines drawn, with the pen each was drawn with.
QList<ImpLinha> impLinhas(const RecordingSurface &s)
{
    // The calls are replayed in order, since a LineTo holds just its end: the start comes from the
    // last MoveTo or LineTo and the pen from the last SetPen. Until one of those is seen, the
    // position is 0, 0 and the pen is 0.
    QList<ImpLinha> l;
    double pena = 0, x = 0, y = 0;
    for (const RecordingSurface::Call &c : s.calls()) {
        if (c.name == QLatin1String("SetPen"))
            pena = c.args.value(1).toDouble();
        else if (c.name == QLatin1String("MoveTo"))
            x = c.args.value(0).toDouble(), y = c.args.value(1).toDouble();
        else if (c.name == QLatin1String("LineTo")) {
            const double x2 = c.args.value(0).toDouble(), y2 = c.args.value(1).toDouble();
            l.push_back({x, y, x2, y2, pena, c.page});
            // The end becomes the next start, so a chain keeps its corners: MoveTo 1100,500,
            // LineTo 20050,500, LineTo 20050,900 gives two segments, the second starting at
            // 20050,500.
            x = x2, y = y2;
        }
    }
    return l;
}

// Says whether a segment stands exactly at x with exactly this pen. Coordinates are compared
// without a tolerance, so the x asked for must be the very value drawn; a segment of no height
// does not count.
bool impVertical(const QList<ImpLinha> &l, double x, double pena)
{
    return std::any_of(l.begin(), l.end(), [&](const ImpLinha &r) { return r.x1 == x && r.x2 == x && r.y1 != r.y2 && r.pena == pena; });
}

// The TextOut call writing exactly texto; none when it was not written.
std::optional<RecordingSurface::Call> impEscrito(const RecordingSurface &s, const QString &texto)
{
    // The first match in drawing order wins, and the comparison includes the blank that the
    // printouts put before most texts. A line written with TextOutFitted is not found here, so a
    // test that expects narrowed text has to look through those calls itself.
    for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
        if (c.args.value(2).toString() == texto)
            return c;
    return std::nullopt;
}

// Prints without a window: each test builds its own snapshot and hands it to the print functions.
// Files a test writes go into the temporary folder held by the fixture.
class WeeklyPlanPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        antesLogotipo = LogotipoVisivel;
        antesCaminho = CaminhoLogotipo;
        // With the logo off, no image file is needed and the head holds texts and rules alone; the
        // test of the logo's box turns it on itself.
        LogotipoVisivel = false;
        EstiloLetraImpressao = 0;
    }
    void TearDown() override
    {
        LogotipoVisivel = antesLogotipo;
        CaminhoLogotipo = antesCaminho;
    }
    bool antesLogotipo = false;
    QString antesCaminho;
    TempDir pasta;
};

// Each case fills the requirements cell of one row, and the test then follows that row down the
// page: first line, further lines, rule, next row.
TEST_F(WeeklyPlanPrintTest, CellsWrapAsTheirSpanAllowsAndTheLogoFitsItsBox)
{
    // Twice as wide as high, so the size it is placed at shows whether its proportions were kept.
    QImage logo(1000, 500, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    CaminhoLogotipo = pasta.path(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(CaminhoLogotipo));
    LogotipoVisivel = true;

    // The requirements column is 4200 wide, the text set 84 in and ending 42 before its rule:
    // 4074 for the text, 40 characters of the test surface. One word wider than that is
    // narrowed to it on its line; the lines of a longer text are narrowed to it where wider.
    struct Caso
    {
        QString texto;
        QStringList linhas; // as written, the second and after with their two blanks
        // Font size expected for the first line: 90 when the cell takes one line, 85 when it takes
        // two or more.
        double tamanho;
        // Compared just when a line was written with TextOutFitted. Left at 0, it makes any
        // narrowing of that case's text fail, since the fitted width would not be 0.
        double estreitado = 0; // the width a line is narrowed to
    };
    const QString palavras = QStringLiteral("abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij");
    const QList<Caso> casos{
        {QStringLiteral("curto"), {QStringLiteral(" curto")}, 90},
        {QStringLiteral("a\nb"), {QStringLiteral(" a"), QStringLiteral("   b")}, 85, 4074},
        {QString(50, QLatin1Char('w')), {QLatin1Char(' ') + QString(50, QLatin1Char('w'))}, 90, 4074},
        // No word is lost past the second line.
        {palavras, {QStringLiteral(" abcdefghij abcdefghij abcdefghij"), QStringLiteral("   abcdefghij abcdefghij abcdefghij"), QStringLiteral("   abcdefghij")}, 85, 4074},
        // A first word wider than the cell is narrowed on its own line, the others follow it.
        {QStringLiteral("%1 Unidas do Norte").arg(QString(45, QLatin1Char('v'))), {QLatin1Char(' ') + QString(45, QLatin1Char('v')), QStringLiteral("   Unidas do Norte")}, 85, 4074},
    };
    FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"));
    // Data starts at row 2 of the snapshot, so case 0 sits in row 2 with the task T0, and case 4
    // in row 6 with T4.
    for (int i = 0; i < casos.size(); ++i) {
        gerados::tarefa(f, i + 2, QStringLiteral("T%1").arg(i));
        f.linhas[std::size_t(i + 2)][Col::RequisitosSemana] = casos[i].texto;
    }
    // One more row, T5 in row 7, gives the last case a next row too; without it the search for the
    // text after case 4 would find nothing.
    gerados::tarefa(f, int(casos.size()) + 2, QStringLiteral("T%1").arg(casos.size()));
    RecordingSurface s;
    ImprimirPlanoSemanal::ImprimirPSemanal(nullptr, s, f, false);
    const QList<ImpLinha> reguas = impLinhas(s);
    for (int i = 0; i < casos.size(); ++i) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.texto.toStdString());
        // Finds a line whichever way it was written. A TextOutFitted call replaces a TextOut one
        // of the same wording, and its fourth argument, the width it was narrowed to, is checked
        // on the way. Inside the loop f is the call, not the board.
        const auto escrita = [&](const QString &linha) {
            std::optional<RecordingSurface::Call> e = impEscrito(s, linha);
            for (const RecordingSurface::Call &f : s.calls(QStringLiteral("TextOutFitted")))
                if (f.args.value(2).toString() == linha) {
                    e = f;
                    EXPECT_EQ(f.args.value(3).toDouble(), c.estreitado);
                }
            return e;
        };
        const std::optional<RecordingSurface::Call> primeira = escrita(c.linhas.value(0));
        ASSERT_TRUE(primeira);
        EXPECT_EQ(primeira->fontSize, c.tamanho);
        // The column ends at the table's right rule, 20050, and is 4200 wide, so it starts at
        // 15850; the text is set 84 further in.
        EXPECT_EQ(primeira->args.value(0).toDouble(), 15850 + 84);
        const double y = primeira->args.value(1).toDouble();
        // The bottom of the lowest line so far. Lines are 400 apart, so a text on three lines has
        // its last at y + 800 and its bottom one line height below that.
        double fundo = y + RecordingSurface::LineHeight;
        for (qsizetype k = 1; k < c.linhas.size(); ++k) {
            const auto seguinte = escrita(c.linhas[k]);
            ASSERT_TRUE(seguinte) << c.linhas[k].toStdString();
            EXPECT_EQ(seguinte->args.value(1).toDouble(), y + 400 * double(k));
            fundo = y + 400 * double(k) + RecordingSurface::LineHeight;
        }
        // The row's rule lies under its lowest line, and the next row starts under the rule.
        const auto proxima = impEscrito(s, QStringLiteral(" T%1").arg(i + 1));
        ASSERT_TRUE(proxima);
        const double yProxima = proxima->args.value(1).toDouble();
        // The rule must span the table from 1100 to 20050 and may touch either limit, the bottom
        // of this row's text or the top of the next. Rules of other rows fall outside that gap, so
        // they cannot stand in for a missing one.
        EXPECT_TRUE(std::any_of(reguas.begin(), reguas.end(), [&](const ImpLinha &r) {
            return r.x1 == 1100 && r.x2 == 20050 && r.y1 == r.y2 && r.y1 >= fundo && r.y1 <= yProxima;
        })) << "no rule between the row's last line and the next row";
    }
    const QList<RecordingSurface::Call> imagens = s.calls(QStringLiteral("PlaceImage"));
    ASSERT_EQ(imagens.size(), 1);
    // The first argument is left out of the comparison. The image goes to 1150, 500 and is 2100
    // wide, and its height of 1050 keeps the two-to-one shape of the 1000 by 500 picture.
    EXPECT_EQ(imagens[0].args.mid(1), (QVariantList{1150.0, 500.0, 1150.0 + 2100, 500.0 + 1050, 11LL}));
}

// Row 2 is a heading, row 3 is left without a task and row 4 holds an indented one, so a gap
// inside the plan is covered as well as its ends.
TEST_F(WeeklyPlanPrintTest, WeeklyPlanPrintsItsTaskRowsRuledWithHeadingsBold)
{
    FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"));
    gerados::tarefa(f, 2, QStringLiteral("Estrutura:"));
    // The flag is text in a cell of the row, not a boolean, and it is expected to embolden the
    // heading and leave the other texts looked up below plain.
    f.linhas[2][Col::Bold2] = QStringLiteral("True");
    gerados::tarefa(f, 4, QStringLiteral("  Lajes"));
    // The last row lies beyond the last task, in row 4. The count of rules further down shows that
    // rows 5 to 8 add none.
    f.ultimaLinha = 8;
    RecordingSurface s;
    ImprimirPlanoSemanal::ImprimirPSemanal(nullptr, s, f, false);
    EXPECT_EQ(s.names().count(QStringLiteral("DoPrintPreview")), 1);
    EXPECT_EQ(s.pageCount(), 1);

    const auto titulo = impEscrito(s, QStringLiteral(" Estrutura:"));
    const auto objetivo = impEscrito(s, QStringLiteral(" Obj 2"));
    // The cell's own two blanks of indent are kept and the printed text gains one more, hence
    // three before the word.
    const auto lajes = impEscrito(s, QStringLiteral("   Lajes"));
    ASSERT_TRUE(titulo && objetivo && lajes);
    EXPECT_TRUE(titulo->fontStyle & print::StyleBold);
    EXPECT_FALSE(objetivo->fontStyle & print::StyleBold);
    EXPECT_FALSE(lajes->fontStyle & print::StyleBold);
    EXPECT_TRUE(impEscrito(s, QStringLiteral(" X"))) << "the budget board's mark";
    EXPECT_TRUE(impEscrito(s, QStringLiteral(" Tarefa | Pacote de Trabalho")));
    EXPECT_TRUE(impEscrito(s, QStringLiteral(" Equipa  NºTrab."))) << "a title's line break prints as a blank";

    // The titles and three rows, the blank one between them included, each ruled across.
    const QList<ImpLinha> l = impLinhas(s);
    // Full-width horizontal rules between the head and the foot: those at 2000 or above belong to
    // the head, and the one at 26220 closes the box. What remains is one for the titles and one
    // each for rows 2, 3 and 4.
    const auto reguas = std::count_if(l.begin(), l.end(), [](const ImpLinha &r) { return r.x1 == 1100 && r.x2 == 20050 && r.y1 == r.y2 && r.y1 > 2000 && r.y1 < 26220; });
    EXPECT_EQ(reguas, 4);
    // Each pair is a position and its pen: 40 for the table's two outer edges, 33 for two of the
    // inner rules and 0 for the one at 7600.
    for (auto [x, pena] : {std::pair{1100.0, 40.0}, {20050.0, 40.0}, {10600.0, 33.0}, {13350.0, 33.0}, {7600.0, 0.0}})
        EXPECT_TRUE(impVertical(l, x, pena)) << x;
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const ImpLinha &r) { return r.y1 == 26220 && r.y2 == 26220; }))
        << "the closing box ends 1104 above the page's foot";
}

// Two runs in one process, the second over a board with no task. Anything the print code kept from
// the first run would show up as its task on the second surface.
TEST_F(WeeklyPlanPrintTest, TheNextRunPrintsNoRowOfAnEarlierOne)
{
    FotografiaPlanoSemanal cheio = gerados::quadro(QStringLiteral("A1"));
    gerados::tarefa(cheio, 2, QStringLiteral("Antiga"));
    RecordingSurface s1, s2;
    ImprimirPlanoSemanal::ImprimirPSemanal(nullptr, s1, cheio, false);
    ImprimirPlanoSemanal::ImprimirPSemanal(nullptr, s2, gerados::quadro(QStringLiteral("B2")), false);
    EXPECT_TRUE(impEscrito(s1, QStringLiteral(" Antiga")));
    // The texts are joined and searched for the word, not matched whole, so a leftover is caught
    // even if it was printed with other blanks or inside a longer text.
    EXPECT_FALSE(s2.texts().join(QLatin1Char('|')).contains(QStringLiteral("Antiga")));
}

// The number of weeks changes the width of the first column and, at eight weeks, the right edge
// too. The first week's title shows the one, the outer rule the other.
TEST_F(WeeklyPlanPrintTest, DetailedPlanWidthsFollowTheNumberOfWeeks)
{
    struct Caso
    {
        int semanas;
        double coluna1, fim;
    };
    for (const Caso &c : {Caso{3, 6900, 28650}, Caso{5, 6000, 28650}, Caso{8, 4950, 29250}}) {
        SCOPED_TRACE(c.semanas);
        FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"), 26, c.semanas);
        gerados::actividade(f, 2, QStringLiteral("Betonagem"));
        gerados::tarefa(f, 2, QStringLiteral("Lajes"));
        RecordingSurface s;
        ImprimirPlanoSemanal::ImprimirPlanoDetalhado(nullptr, s, f);
        EXPECT_EQ(s.orientation(), print::Landscape);
        // A third of one 250th of landscape A4's width: 29700 / 250 / 3 = 39.6. With five weeks
        // the first title is expected at 800 + 6000 + 39.6 / 3 = 6813.2.
        const double U = 29700.0 / 250 / 3;
        const auto semana1 = impEscrito(s, QStringLiteral(" 10/03"));
        ASSERT_TRUE(semana1);
        EXPECT_DOUBLE_EQ(semana1->args.value(0).toDouble(), 800 + c.coluna1 + U / 3);
        const QList<ImpLinha> l = impLinhas(s);
        EXPECT_TRUE(impVertical(l, c.fim, 40));
        // No segment may reach past the outer rule at either end, which catches horizontal rules
        // still drawn to the width of another number of weeks.
        EXPECT_FALSE(std::any_of(l.begin(), l.end(), [&](const ImpLinha &r) { return r.x1 > c.fim || r.x2 > c.fim; }));
        EXPECT_TRUE(impEscrito(s, QStringLiteral(" Betonagem")));
        EXPECT_TRUE(impEscrito(s, QStringLiteral(" X")));
        EXPECT_TRUE(impEscrito(s, QStringLiteral(" Requisitos")));
    }
}

// First a single site in the preview, for the colours and figures; then three sites sent to the
// printer as one document, for the way they share pages.
TEST_F(WeeklyPlanPrintTest, AnalysisColoursResultsAndRunsSitesOnContinuousPages)
{
    FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"));
    gerados::tarefa(f, 2, QStringLiteral("Feita"), QStringLiteral("100%"));
    gerados::tarefa(f, 3, QStringLiteral("Falhada"), QStringLiteral("0%"));
    gerados::tarefa(f, 4, QStringLiteral("Por avaliar"));
    RecordingSurface s;
    // Of the three flags, the first is false for the preview and true for the printer, the second
    // is true for the first site of a run and the third for the last. A single site is both first
    // and last. The figures hold 50 and one mean without a value, which prints as N/A.
    ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(nullptr, s, f, {}, false, true, true, ImprimirPlanoSemanal::FigurasPPC{50.0, std::nullopt});
    // A text that was not printed gives -1, not 0: black is 0, so a missing text would otherwise
    // pass the checks for black.
    const auto cor = [&s](const QString &texto) { return impEscrito(s, texto) ? impEscrito(s, texto)->foreColour : -1; };
    EXPECT_EQ(cor(QStringLiteral(" Eq 2")), kImpVerde);
    EXPECT_EQ(cor(QStringLiteral(" Eq 3")), kImpVermelho);
    EXPECT_EQ(cor(QStringLiteral(" Eq 4")), 0);
    EXPECT_EQ(cor(QStringLiteral(" Feita")), 0) << "the task stays black";
    EXPECT_EQ(cor(QStringLiteral(" 100%")), kImpVerde);
    EXPECT_TRUE(impEscrito(s, QStringLiteral(" X")));
    EXPECT_TRUE(impEscrito(s, QStringLiteral("PPC atual: 50%")));
    EXPECT_TRUE(impEscrito(s, QStringLiteral("N/A"))) << "a mean not available";
    EXPECT_EQ(s.names().count(QStringLiteral("DoPrintPreview")), 1);

    // Three sites straight to the printer: one document; the third starts a page when the second
    // leaves fewer than ten lines.
    FotografiaPlanoSemanal longa = gerados::quadro(QStringLiteral("B2"), 40);
    // Twenty-six tasks, rows 2 to 27. After the first site's rows they still fit on page 1 but
    // leave too little of it for a third site.
    for (int r = 2; r <= 27; ++r)
        gerados::tarefa(longa, r, QStringLiteral("B%1").arg(r));
    RecordingSurface d;
    // The three calls must share one surface and come in this order: the first begins the document
    // and the last sends it, which is why one DocBegin and one DoPrintDirect are expected for
    // three sites.
    ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(nullptr, d, f, {}, true, true, false, {});
    ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(nullptr, d, longa, {}, true, false, false, {});
    ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(nullptr, d, gerados::quadro(QStringLiteral("C3")), {}, true, false, true, {});
    EXPECT_EQ(d.names().count(QStringLiteral("DocBegin")), 1);
    EXPECT_EQ(d.names().count(QStringLiteral("DoPrintDirect")), 1);
    EXPECT_EQ(d.names().count(QStringLiteral("DoPrintPreview")), 0);
    // A site's title is its code followed by 26 blanks. They are part of the text looked for, so
    // the title is told apart from other texts that are just the code.
    const QString titulo = QString(26, QLatin1Char(' '));
    ASSERT_TRUE(impEscrito(d, QStringLiteral("A1") + titulo) && impEscrito(d, QStringLiteral("B2") + titulo) && impEscrito(d, QStringLiteral("C3") + titulo));
    EXPECT_EQ(impEscrito(d, QStringLiteral("B2") + titulo)->page, 1);
    EXPECT_EQ(impEscrito(d, QStringLiteral("C3") + titulo)->page, 2);
    // On the same page a greater y is lower, so the second site's title stands under the first
    // site's rows.
    EXPECT_GT(impEscrito(d, QStringLiteral("B2") + titulo)->args.value(1).toDouble(),
              impEscrito(d, QStringLiteral(" Feita"))->args.value(1).toDouble());
}

// Checks the column widths for each number of weeks one site at a time, then a run of three sites
// that stays open until the preview is asked for.
TEST_F(WeeklyPlanPrintTest, LookAheadPlanWidthsAndARunOfSitesShareOneUnit)
{
    struct Caso
    {
        int semanas;
        double coluna1, requisitos, direita;
    };
    for (const Caso &c : {Caso{2, 9600, 6000, 19300}, Caso{5, 7800, 4200, 19300}, Caso{8, 6400, 2800, 20100}}) {
        SCOPED_TRACE(c.semanas);
        FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"), 26, c.semanas);
        gerados::actividade(f, 2, QStringLiteral("Betonagem"));
        RecordingSurface s;
        ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, s, f, {}, false, true, true);
        // The same division on an upright A4 sheet, 21000 / 250 / 3 = 28. With five weeks the
        // first title is expected at 1300 + 7800 + 28 / 3, about 9109.3, and the requirements at
        // 19300 - 4200 + 28 = 15128.
        const double U = 21000.0 / 250 / 3;
        ASSERT_TRUE(impEscrito(s, QStringLiteral(" 10/03")));
        EXPECT_DOUBLE_EQ(impEscrito(s, QStringLiteral(" 10/03"))->args.value(0).toDouble(), 1300 + c.coluna1 + U / 3);
        ASSERT_TRUE(impEscrito(s, QStringLiteral(" Req 2")));
        EXPECT_DOUBLE_EQ(impEscrito(s, QStringLiteral(" Req 2"))->args.value(0).toDouble(), c.direita - c.requisitos + U);
        EXPECT_TRUE(impVertical(impLinhas(s), c.direita, 40));
        // The mark is looked for without the leading blank the other texts have, because it is
        // centred in its cell and not set in from the left.
        ASSERT_TRUE(impEscrito(s, QStringLiteral("X")));
        // In the row's own size: a mark of 10 points reached over the row's rule.
        EXPECT_EQ(impEscrito(s, QStringLiteral("X"))->fontSize, 90);
    }

    RecordingSurface d;
    QList<FotografiaPlanoSemanal> obras;
    for (const char *obra : {"A1", "B2", "C3"}) {
        obras << gerados::quadro(QString::fromLatin1(obra));
        gerados::actividade(obras.last(), 2, QStringLiteral("Tarefa ") + QString::fromLatin1(obra));
    }
    // The last-site flag stays false on all three calls, so nothing is shown while sites are being
    // added; PreVisualizar is what ends the run.
    ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, d, obras[0], {}, false, true, false);
    ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, d, obras[1], {}, false, false, false);
    ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, d, obras[2], {}, false, false, false);
    EXPECT_EQ(d.names().count(QStringLiteral("DoPrintPreview")), 0);
    ImprimirPlanoSemanal::PreVisualizar();
    // The second call finds the run already ended: the counts below still show one document and
    // one preview.
    ImprimirPlanoSemanal::PreVisualizar();
    EXPECT_EQ(d.names().count(QStringLiteral("DocBegin")), 1);
    EXPECT_EQ(d.names().count(QStringLiteral("DoPrintPreview")), 1);
    for (int i = 0; i < 3; ++i) {
        const auto t = impEscrito(d, QStringLiteral(" Tarefa ") + obras[i].obra);
        ASSERT_TRUE(t);
        // Each site starts a page of its own, unlike the previous week's analysis, where a site
        // follows on the same page while there is room.
        EXPECT_EQ(t->page, i + 1);
        EXPECT_DOUBLE_EQ(t->args.value(0).toDouble(), 1300 + 28.0) << "one unit for every site";
    }
}

TEST_F(WeeklyPlanPrintTest, LookAheadPlanOnThePdfTargetKeepsItsRows)
{
    // Replaces the opener of finished documents with one that does nothing and reports success, so
    // the run does not depend on a PDF reader being installed.
    shell::setDocumentOpener([](const QString &) { return true; });
    FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"));
    for (int r = 2; r <= 6; ++r)
        gerados::actividade(f, r, QStringLiteral("Atividade %1").arg(r));
    pdf::PdfSurface s;
    const QString caminho = pasta.path(QStringLiteral("plano.pdf"));
    ASSERT_TRUE(s.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, s, f, {}, false, true, true);
    // The opener is global, so it is put back straight after printing, ahead of the assertions
    // that follow: a failed ASSERT leaves the test at once and would skip a reset placed after it.
    shell::setDocumentOpener({});
    ASSERT_TRUE(s.fileWritten()) << s.lastError().toStdString();
    EXPECT_TRUE(pdfcheck::isValid(caminho));
    const QString texto = pdfcheck::text(caminho);
    for (int r = 2; r <= 6; ++r)
        EXPECT_TRUE(texto.contains(QStringLiteral("Atividade %1").arg(r))) << r;
    EXPECT_TRUE(texto.contains(QStringLiteral("Req 6")));
}

TEST_F(WeeklyPlanPrintTest, LookAheadMarksPrintCentredInTheirOwnRowsCell)
{
    FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"));
    gerados::actividade(f, 2, QStringLiteral("Betonagem"));
    gerados::actividade(f, 3, QStringLiteral("Cofragem"));
    // The first third of week 1 starts after the margin and the task column.
    const struct
    {
        const char *nome;
        void (*imprime)(print::PrintSurface &, const FotografiaPlanoSemanal &);
        double esquerda, largura;
    } casos[] = {
        {"detailed plan", [](print::PrintSurface &s, const FotografiaPlanoSemanal &p) { ImprimirPlanoSemanal::ImprimirPlanoDetalhado(nullptr, s, p); },
         800 + 6000, 300},
        {"look-ahead plan",
         [](print::PrintSurface &s, const FotografiaPlanoSemanal &p) { ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, s, p, {}, false, true, true); },
         1300 + 7800, 400},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        RecordingSurface s;
        c.imprime(s, f);
        // Marks are gathered with their blanks trimmed, so one written with a leading blank is
        // still counted here and then fails the exact comparison below. The rows hold activities
        // and no weekly tasks, and two marks are expected, one for each.
        QList<RecordingSurface::Call> marcas;
        for (const RecordingSurface::Call &t : s.calls(QStringLiteral("TextOut")))
            if (t.args.value(2).toString().trimmed() == QLatin1String("X"))
                marcas << t;
        ASSERT_EQ(marcas.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const auto tarefa = impEscrito(s, i == 0 ? QStringLiteral(" Betonagem") : QStringLiteral(" Cofragem"));
            ASSERT_TRUE(tarefa);
            EXPECT_EQ(marcas[i].args.value(2).toString(), QStringLiteral("X"));
            EXPECT_DOUBLE_EQ(marcas[i].args.value(1).toDouble(), tarefa->args.value(1).toDouble());
            // Half a character added to the start of the mark gives its middle. For the detailed
            // plan that must be 6800 + 150 = 6950, for the look-ahead plan 9100 + 200 = 9300.
            EXPECT_DOUBLE_EQ(marcas[i].args.value(0).toDouble() + RecordingSurface::CharWidth / 2.0, c.esquerda + c.largura / 2);
        }
    }
}

TEST_F(WeeklyPlanPrintTest, TheDetailedPlansPdfKeepsEachMarkOnItsTasksLine)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"));
    for (int r = 2; r <= 5; ++r) {
        // The names have no blank before the number, so the reader gives each back as one word
        // that can be looked up whole.
        gerados::actividade(f, r, QStringLiteral("Atividade%1").arg(r));
        gerados::tarefa(f, r, QStringLiteral("Tarefa%1").arg(r));
    }
    pdf::PdfSurface s;
    const QString caminho = pasta.path(QStringLiteral("detalhado.pdf"));
    ASSERT_TRUE(s.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    ImprimirPlanoSemanal::ImprimirPlanoDetalhado(nullptr, s, f);
    shell::setDocumentOpener({});
    ASSERT_TRUE(s.fileWritten()) << s.lastError().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(caminho));
    const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
    // The first word on the paper equal to t, or none. The caller asserts on it, so a task that
    // was not printed is reported by its row number.
    const auto palavra = [&](const QString &t) {
        for (const pdfcheck::Word &w : palavras)
            if (w.text == t)
                return std::optional<pdfcheck::Word>(w);
        return std::optional<pdfcheck::Word>();
    };
    // The mark column of week 1's first third, in points.
    const double pontos = 72 / 2.54 / 1000;
    // The cell starts at 6800 units and is 300 wide, so its middle is at 6950, about 197 points at
    // 1000 units to the centimetre.
    const double centro = (800 + 6000 + 150) * pontos;
    QList<pdfcheck::Word> marcas;
    // Marks further right belong to other columns. The limit, 7700 units or about 218 points,
    // keeps just those of the first week's beginning, one for each of the four rows.
    for (const pdfcheck::Word &w : palavras)
        if (w.text == QLatin1String("X") && w.xMax < (800 + 6000 + 900) * pontos)
            marcas << w;
    ASSERT_EQ(marcas.size(), 4);
    // Top to bottom, whatever order the reader finds them in.
    std::sort(marcas.begin(), marcas.end(), [](const pdfcheck::Word &a, const pdfcheck::Word &b) { return a.yMin < b.yMin; });
    for (int r = 2; r <= 5; ++r) {
        const auto tarefa = palavra(QStringLiteral("Atividade%1").arg(r));
        ASSERT_TRUE(tarefa) << r;
        const pdfcheck::Word &m = marcas[r - 2];
        // The middle of the mark has to fall between the top and bottom of its task's line.
        // Comparing middles allows for the two texts having different heights, yet a mark shifted
        // by a row still fails.
        const double meio = (m.yMin + m.yMax) / 2;
        EXPECT_GT(meio, tarefa->yMin) << r;
        EXPECT_LT(meio, tarefa->yMax) << r;
        EXPECT_NEAR((m.xMin + m.xMax) / 2, centro, 1.5) << r;
    }
}

TEST_F(WeeklyPlanPrintTest, TheWeeklyPlansPdfKeepsATwoLineCellAboveTheNextRow)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"));
    // Twelve different words, none of them used elsewhere on the sheet by this test, so each word
    // read back can be tied to this one cell.
    const QStringList palavras{"alfa", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india", "juliett", "kilo", "lima"};
    gerados::tarefa(f, 2, QStringLiteral("Tarefa2"));
    f.linhas[2][Col::RequisitosSemana] = palavras.join(QLatin1Char(' '));
    gerados::tarefa(f, 3, QStringLiteral("Tarefa3"));
    pdf::PdfSurface s;
    const QString caminho = pasta.path(QStringLiteral("semanal.pdf"));
    ASSERT_TRUE(s.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    ImprimirPlanoSemanal::ImprimirPSemanal(nullptr, s, f, false);
    shell::setDocumentOpener({});
    ASSERT_TRUE(s.fileWritten()) << s.lastError().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(caminho));
    double fundo = 0, topoSeguinte = 0, linhas = 0;
    // Words on one line share their top, so the number of different tops is the number of lines
    // the cell took.
    QSet<double> topos;
    for (const pdfcheck::Word &w : pdfcheck::words(caminho)) {
        if (palavras.contains(w.text)) {
            fundo = std::max(fundo, w.yMax);
            topos.insert(w.yMin);
        }
        if (w.text == QLatin1String("Tarefa3"))
            topoSeguinte = w.yMin;
    }
    linhas = topos.size();
    ASSERT_EQ(linhas, 2) << "the requirements take two lines";
    // Still 0 if the next task was not found; without this check the comparison below would fail
    // without saying why.
    ASSERT_GT(topoSeguinte, 0);
    EXPECT_LT(fundo, topoSeguinte);
}

// The budget board's commands, through the print dialog.
class WeeklyPlanPrintBoardTest : public FixturePlanoSemanal
{
protected:
    void SetUp() override
    {
        FixturePlanoSemanal::SetUp();
        registerPrintingWindows();
        // A global setting that the commands are run under; the value found here goes back in
        // TearDown.
        antesDirecta = ImpressaoDirecta;
        ImpressaoDirecta = true;
    }
    void TearDown() override
    {
        // Print dialogs a command left loaded are deleted first, while what the base fixture set
        // up still exists.
        for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmImprimir")))
            delete j;
        ImpressaoDirecta = antesDirecta;
        FixturePlanoSemanal::TearDown();
    }
    bool antesDirecta = false;
};

// A command has to work out the last row to print from its own part of the board. The first one
// runs on the fixture's tables, the other three on rows written here.
TEST_F(WeeklyPlanPrintBoardTest, EachCommandFixesItsLastRowAndPreviews)
{
    comTabelas();
    frmPlanoSemanalObra *j = abre();
    ASSERT_TRUE(j);
    j->Imprimir();
    EXPECT_EQ(UltimaLinhaImprimir, 4);
    ASSERT_EQ(scriptedHost().previews().size(), 1);

    const QDate semana = j->diasemana();
    // The two tables end at different rows, 20 and 12, so a command that took its last row from
    // the wrong one gives the wrong number. The rows are written behind the window's back, and
    // Actualizar must run before they can be printed.
    for (int r = 2; r <= 20; ++r) {
        linhaA(semana, r, {{QStringLiteral("Descricao"), QStringLiteral("A%1").arg(r)}});
        if (r <= 12)
            linhaB(semana, r, {{QStringLiteral("Descricao"), QStringLiteral("B%1").arg(r)}});
    }
    j->Actualizar();
    struct Caso
    {
        // A pointer to the window's command, which lets one loop run three of them on the same
        // open board.
        void (frmPlanoSemanalObra::*comando)();
        int ultima;
    };
    for (const Caso &c : {Caso{&frmPlanoSemanalObra::Imprimir2_Click, 20}, Caso{&frmPlanoSemanalObra::ImprimirComDetalhes_Click, 20},
                          Caso{&frmPlanoSemanalObra::ImprimirPSemanal_Click, 12}}) {
        // Previews pile up in the scripted host, so each command is checked by the one it adds and
        // not by the total.
        const qsizetype antes = scriptedHost().previews().size();
        (j->*c.comando)();
        EXPECT_EQ(UltimaLinhaImprimir, c.ultima);
        ASSERT_EQ(scriptedHost().previews().size(), antes + 1);
        EXPECT_FALSE(scriptedHost().previews().last().document->pages.empty());
    }
}

// The registered report is called directly with no board open. It must give the expected message
// and leave the surface without a single call, not even the start of a document.
TEST_F(WeeklyPlanPrintBoardTest, ABoardClosedBeforeThePrintRunsPrintsNothing)
{
    const RegistoRelatorios::Entrada *entrada = RegistoRelatorios::Procura(QStringLiteral("PlanoSemanal3"));
    ASSERT_TRUE(entrada);
    RecordingSurface s;
    RegistoRelatorios::ContextoImpressao ctx;
    ctx.superficie = &s;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6550));
    entrada->variantes.front().relatorio(ctx);
    EXPECT_TRUE(s.calls().isEmpty());
}

} // namespace

namespace {

// The detailed plan's title stood half under the heading band in the PDF while the preview showed
// it whole: the file measured its lines shorter than the preview and set each text a line's
// height below its y. Each text now stands where the preview puts it.
TEST_F(WeeklyPlanPrintTest, TheDetailedPlansPdfPlacesItsTextsWhereThePreviewDoes)
{
    // The same snapshot goes to the file and to the preview, and the tops of three texts are
    // compared: the title, a column heading and a row.
    shell::setDocumentOpener([](const QString &) { return true; });
    FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"));
    f.cabecalho = QStringLiteral("PLANO 5 SEMANAS (PTn)");
    gerados::actividade(f, 2, QStringLiteral("Atividade2"));
    pdf::PdfSurface s;
    const QString caminho = pasta.path(QStringLiteral("titulo.pdf"));
    ASSERT_TRUE(s.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    ImprimirPlanoSemanal::ImprimirPlanoDetalhado(nullptr, s, f);
    shell::setDocumentOpener({});
    ASSERT_TRUE(s.fileWritten()) << s.lastError().toStdString();
    print::PreviewSurface antevisao;
    ImprimirPlanoSemanal::ImprimirPlanoDetalhado(nullptr, antevisao, f);
    ASSERT_FALSE(antevisao.document().pages.empty());
    // A surface y in points from the page's top.
    const double pontos = 72 / 2.54 / print::UnitsPerCmY;
    const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
    // Atividade is also the beginning of Atividade2. In the preview the search takes the first
    // text that starts so, which relies on the heading being drawn before the row; in the file the
    // word has to match whole.
    for (const QString &texto : {QStringLiteral("PLANO"), QStringLiteral("Atividade"), QStringLiteral("Atividade2")}) {
        SCOPED_TRACE(texto.toStdString());
        double topo = -1;
        for (const print::DrawStep &passo : antevisao.document().pages[0].steps)
            if (passo.kind == print::DrawStep::Kind::Text && passo.text.trimmed().startsWith(texto) && topo < 0)
                topo = passo.from.y() * pontos;
        double lido = -1;
        for (const pdfcheck::Word &w : palavras)
            if (w.page == 1 && w.text == texto && lido < 0)
                lido = w.yMin;
        ASSERT_GE(topo, 0);
        ASSERT_GE(lido, 0);
        // The allowance of 0.6 points takes in rounding but not a shift by a line's height.
        EXPECT_NEAR(lido, topo, 0.6);
    }
}

} // namespace

namespace {

// A printout of the weekly plan's family printed to a PDF file on a paper: its faults as a reader
// finds them on the pages (texts in the band printers cut, struck, overlapping, a page with
// nothing but a frame) and every word of the data that is not on the paper.
QStringList impFalhasPapel(const QString &caminho, const QStringList &textos)
{
    // Without a file there are no pages to read, so this is returned as the single fault.
    if (!QFileInfo(caminho).isFile())
        return {QStringLiteral("no PDF was written")};
    const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho);
    QStringList falhas = pdfcheck::layoutFaults(paginas);
    QSet<QString> vistas;
    for (const pdfcheck::Page &p : paginas)
        for (const pdfcheck::Word &w : p.words)
            vistas.insert(w.text);
    // Words are looked for one by one, because a wrapped text comes back in pieces. Each must lie
    // inside some printed word of any page, so touching punctuation does no harm, while a word
    // broken over two lines counts as missing.
    for (const QString &t : textos)
        for (const QString &palavra : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!std::any_of(vistas.begin(), vistas.end(), [&](const QString &v) { return v.contains(palavra); }))
                falhas << QStringLiteral("\"%1\" of \"%2\" is not on the paper").arg(palavra, t);
    // One word may be missing from several texts or appear twice in one, and the same fault need
    // not be told again.
    falhas.removeDuplicates();
    return falhas;
}

// A paper size with the name shown in the trace when a check fails on it.
struct ImpPapel
{
    const char *nome;
    QPageSize::PageSizeId papel;
};
constexpr ImpPapel impPapeis[] = {{"A4", QPageSize::A4}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}};

// The weekly plan's printouts over boards the example has none of (25 and 120 rows whose texts
// take two lines, a team of several words whose first is wider than its column) on every paper:
// every row ends above the band printers cut or moves to the next page whole, no page is a frame
// alone, the closing box's rule runs under the last row, and every word of a team is printed.
TEST_F(WeeklyPlanPrintTest, BoardsAtTheEdgesPrintEveryRowWholeOnThePaperOnEveryPaper)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    const QString actividade = QStringLiteral("Cofragem, armadura e betonagem das vigas do piso 3 com grua e bomba");
    const QString equipa = QStringLiteral("Subempreiteiro Carpintarias Unidas do Norte");
    const QString tarefa = QStringLiteral("Impermeabilização da cobertura e dos terraços acessíveis do piso 2");
    struct Caso
    {
        const char *nome;
        int linhas;
        bool actividades, tarefas; // whether it prints the look-ahead's activities, the week's tasks
        std::function<void(print::PrintSurface &, const FotografiaPlanoSemanal &)> imprime;
    };
    const Caso casos[] = {
        {"detailed", 25, true, true, [](print::PrintSurface &s, const FotografiaPlanoSemanal &f) { ImprimirPlanoSemanal::ImprimirPlanoDetalhado(nullptr, s, f); }},
        {"five weeks", 25, true, false, [](print::PrintSurface &s, const FotografiaPlanoSemanal &f) {
             ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, s, f, {}, false, true, true);
         }},
        {"previous week", 25, false, true, [](print::PrintSurface &s, const FotografiaPlanoSemanal &f) {
             ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(nullptr, s, f, {}, false, true, true, {});
         }},
        {"previous week", 120, false, true, [](print::PrintSurface &s, const FotografiaPlanoSemanal &f) {
             ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(nullptr, s, f, {}, false, true, true, {});
         }},
        {"weekly", 120, false, true, [](print::PrintSurface &s, const FotografiaPlanoSemanal &f) { ImprimirPlanoSemanal::ImprimirPSemanal(nullptr, s, f, false); }},
    };
    // Numbers the files through all cases and papers, so each run has a PDF of its own and cannot
    // be judged by the file of the run before.
    int n = 0;
    for (const Caso &c : casos) {
        // Two rows more than asked for, as data starts at row 2: 25 rows need a board of 27,
        // filled from 2 to 26.
        FotografiaPlanoSemanal f = gerados::quadro(QStringLiteral("A1"), c.linhas + 2);
        QStringList textos;
        for (int r = 2; r < c.linhas + 2; ++r) {
            gerados::actividade(f, r, QStringLiteral("%1 %2").arg(actividade).arg(r));
            gerados::tarefa(f, r, QStringLiteral("%1 %2").arg(tarefa).arg(r));
        }
        f.linhas[2][Col::Equipa] = equipa;
        // The text of the last row, with its number 26 for 25 rows, stands for the whole board: if
        // rows were dropped at the end, its number would be among the words not found.
        if (c.actividades)
            textos << QStringLiteral("%1 %2").arg(actividade).arg(c.linhas + 1);
        if (c.tarefas)
            textos << equipa << QStringLiteral("%1 %2").arg(tarefa).arg(c.linhas + 1);
        for (const ImpPapel &p : impPapeis) {
            SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(c.linhas) + " rows, " + p.nome);
            pdf::PdfSurface s;
            const QString caminho = pasta.path(QStringLiteral("margem-%1.pdf").arg(++n));
            ASSERT_TRUE(s.BeginFile(caminho, QPageSize(p.papel), false));
            c.imprime(s, f);
            // Every fault is added as a failure of its own and the loop goes on, so one run tells
            // what is wrong on each paper.
            for (const QString &falha : impFalhasPapel(caminho, textos))
                ADD_FAILURE() << falha.toStdString();
        }
    }
    shell::setDocumentOpener({});
}

// A work's name of any length stays in its box of the head, whole, on the week's plan and on a
// site's look-ahead: wrapped or narrowed, never struck by a rule nor run off the sheet.
// A work's name of any length stays inside its box of the head; the longest, a word in them wider
// than the box, on the narrowest sheet, read as they were typed: a name of 200 characters was
// narrowed to a fifth of its width on its second line, and a word broken over the two lines
// came back with a blank inside it.
TEST_F(WeeklyPlanPrintTest, AWorksNameOfAnyLengthStaysInsideItsBoxOfTheHead)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    for (const int tamanho : {60, 120, 200, 255}) {
        SCOPED_TRACE(tamanho);
        // From 200 characters on, the name holds a word wider than the box and goes on the small
        // Statement sheet; the shorter ones are ordinary text on A4.
        const bool estreito = tamanho >= 200;
        // Cut to the length and then trimmed: a name ending in a blank would have an empty last
        // word, and the search for it below would succeed whatever was printed.
        const QString nome = estreito ? nomeslongos::NomeComPalavraLonga(tamanho) : gerados::textoLongo(tamanho).left(tamanho).trimmed();
        FotografiaPlanoSemanal f = gerados::quadro(nome);
        gerados::tarefa(f, 2, QStringLiteral("Tarefa2"));
        for (const bool cincoS : {false, true}) {
            SCOPED_TRACE(cincoS);
            pdf::PdfSurface s;
            const QString caminho = pasta.path(QStringLiteral("nome%1-%2.pdf").arg(tamanho).arg(cincoS));
            ASSERT_TRUE(s.BeginFile(caminho, QPageSize(estreito ? QPageSize::Statement : QPageSize::A4), false));
            if (cincoS)
                ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, s, f, QStringLiteral("Ana"), false, true, true);
            else
                ImprimirPlanoSemanal::ImprimirPSemanal(nullptr, s, f, false);
            ASSERT_TRUE(s.fileWritten()) << s.lastError().toStdString();
            const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho);
            // The faults are joined and compared with an empty text, so a failure prints the
            // faults themselves and not just their number.
            EXPECT_EQ(pdfcheck::layoutFaults(paginas).join(QLatin1Char('\n')).toStdString(), "");
            const QString texto = pdfcheck::text(caminho).simplified();
            if (estreito) {
                EXPECT_EQ(nomeslongos::Ilegiveis(caminho, paginas).join(QLatin1Char('\n')).toStdString(), "");
                EXPECT_EQ(nomeslongos::Faltas(caminho, nome).join(QLatin1Char('\n')).toStdString(), "");
            } else {
                // The last word is the first to go when a name is cut short, so finding it shows
                // that the end of the name was printed.
                const QString ultima = nome.section(QLatin1Char(' '), -1);
                EXPECT_TRUE(texto.contains(ultima)) << ultima.toStdString() << "\n" << texto.toStdString();
            }
        }
    }
    shell::setDocumentOpener({});
}

} // namespace
