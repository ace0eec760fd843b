/*
 * Runs the printed site report against a surface that records its drawing calls, and once against
 * a real PDF, then checks texts, colours, pages and images. The fixture fixes the clock, the
 * currency symbol and the divisor, so formatted figures repeat from run to run. A test opens a
 * site with Imprimir, then prints its figures block; a production run also closes a line per site
 * and ends with a summary. A negative figure in FigurasObra means not worked out, and prints as
 * dashes or drops out of a mean.
 */
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "pdf/PdfSurface.h"
#include "planning/print/RelatorioObra.h"
#include "support/PdfChecks.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QPageSize>

#include <gtest/gtest.h>

using ImprimirRelatorioObra::Documento;
using ImprimirRelatorioObra::FigurasObra;
using ImprimirRelatorioObra::RelatorioObra;

namespace {

// SimboloMoeda and DivisorMoeda are globals that outlive a test, so the fixture keeps their former
// values and puts them back whatever the test's outcome.
class SiteReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        Relogio::DefineAgora(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        // Both values must be saved before the assignments below, or TearDown would restore the
        // test's own settings.
        m_simbolo = SimboloMoeda;
        m_divisor = DivisorMoeda;
        SimboloMoeda = QStringLiteral(" €");
        DivisorMoeda = 1;
    }
    void TearDown() override
    {
        SimboloMoeda = m_simbolo;
        DivisorMoeda = m_divisor;
        // The empty value replaces the time fixed in SetUp, so that day does not carry over to
        // tests run later in the process.
        Relogio::DefineAgora({});
    }

    static FigurasObra indicadores(double ppc6, double atraso, double compras)
    {
        FigurasObra f;
        f.ppcMedio6Semanas = ppc6;
        f.percentagemAtraso = atraso;
        // The plan's deviation follows the delay: a delay of 5 gives 3, a delay of -1 gives -1, so
        // both plan figures go missing together.
        f.desvioPlanoActual = atraso < 0 ? -1 : 3;
        f.atrasoConsultasCompras = compras;
        f.ganhoNegociacao = 4;
        return f;
    }

    // The background of the blank drawn right after the text that begins with inicio.
    static long marcaApos(const RecordingSurface &doc, const QString &inicio)
    {
        const QList<RecordingSurface::Call> c = doc.calls(QStringLiteral("TextOut"));
        // Stops one call short of the end because each match looks at its successor. The first
        // match decides: if the text after it is not blank, the answer is -1, as when nothing
        // matches, so a check against a colour fails in both cases.
        for (int i = 0; i + 1 < c.size(); ++i)
            if (c[i].args.value(2).toString().startsWith(inicio))
                return c[i + 1].args.value(2).toString().trimmed().isEmpty() ? c[i + 1].backColour : -1;
        return -1;
    }

    QString m_simbolo;
    double m_divisor = 1;
};

TEST_F(SiteReportTest, OneSiteReportStaysOnItsPageAndPrintsItsFigures)
{
    RecordingSurface doc;
    RelatorioObra r(doc, nullptr, {}, {}, Documento::Obra);
    ImprimirRelatorioObra::Graficos g;
    for (QImage *i : {&g.percentagens, &g.compras, &g.consultas, &g.custos}) {
        *i = QImage(200, 80, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled before being drawn.
        i->fill(Qt::white);
    }
    FigurasObra f = indicadores(75, 5, -1);
    f.percentagemCompras = 100;
    // 100.4 would round to 100, yet the text expected below is >100%, so the report has to compare
    // before it rounds.
    f.percentagemComprasActual = 100.4;
    f.percentagemConsultas = 20;
    f.percentagemConsultasActual = 30;
    r.Imprimir(QStringLiteral("A1"), false, &g);
    f.faturado = 1500;
    f.valorAdjudicacao = 0;
    // 500 against a limit of 1000 gives the 50% looked for below.
    f.custoMaoObra = 500;
    f.limiteMaoObra = 1000;
    f.planoDisponivel = true;
    r.ImprimirDadosObra(f);
    r.FinalizarRelatorio();

    const QStringList t = doc.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("Média de Compras: 100% (atual:>100%)"))) << t.join(QLatin1Char('|')).toStdString();
    // QStringList::contains compares whole entries, so with an award value of 0 nothing may follow
    // the amount in that text.
    EXPECT_TRUE(t.contains(QStringLiteral("Faturado: ") + FuncoesPublicas::FormataNumero(1500, 0)));
    EXPECT_TRUE(t.contains(QStringLiteral("Custo de MO: ") + FuncoesPublicas::FormataNumero(500, 0) + QStringLiteral(" (50% de ")
                           + FuncoesPublicas::FormataNumero(1000, 0) + QStringLiteral(" €)")));
    // A plan without purchases has none late.
    EXPECT_TRUE(t.contains(QStringLiteral("Compras em atraso: 0")));
    EXPECT_TRUE(t.contains(QStringLiteral("RELATÓRIO DE OBRA: A1")));
    EXPECT_EQ(doc.calls(QStringLiteral("PlaceImage")).size(), 4);
    // A text is placed by its upper edge, so one line height is added before comparing with the
    // page limit.
    for (const RecordingSurface::Call &c : doc.calls()) {
        if (c.name == QLatin1String("TextOut")) {
            EXPECT_LE(c.args.value(1).toDouble() + RecordingSurface::LineHeight, 27324) << c.toString().toStdString();
        }
        if (c.name == QLatin1String("PlaceImage")) {
            EXPECT_LE(c.args.value(4).toDouble(), 27324) << c.toString().toStdString();
        }
    }
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.title(), QStringLiteral("A1"));
    EXPECT_EQ(doc.names().last(), QStringLiteral("DoPrintDirect"));
}

TEST_F(SiteReportTest, FiguresNotWorkedOutPrintDashes)
{
    RecordingSurface doc;
    RelatorioObra r(doc, nullptr, {}, {}, Documento::Obra);
    r.Imprimir(QStringLiteral("A1"), false);
    // The delay and the purchases are -1 and the billed amount is left at its default; all three
    // must print dashes rather than a number.
    r.ImprimirDadosObra(indicadores(0, -1, -1));
    const QStringList t = doc.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("Faturado: --")));
    EXPECT_TRUE(t.contains(QStringLiteral("Compras em atraso: --")));
    EXPECT_TRUE(t.contains(QStringLiteral("Atraso: -- %")));
    EXPECT_TRUE(doc.calls(QStringLiteral("PlaceImage")).isEmpty());
}

TEST_F(SiteReportTest, ASiteReportIsTitledWithItsCodeUnlessItIsOnTheProductionRunsDocument)
{
    const struct
    {
        Documento documento;
        const char *titulo;
    } casos[] = {{Documento::Obra, "RELATÓRIO DE OBRA: A1"}, {Documento::Producao, "RELATÓRIO DE OBRA"}};
    for (const auto &c : casos) {
        RecordingSurface doc;
        RelatorioObra r(doc, nullptr, {}, {}, c.documento);
        r.Imprimir(QStringLiteral("A1"), false);
        r.ImprimirDadosObra(indicadores(0, -1, -1));
        // A whole-entry match, so the production case would not pass on a title that had the site
        // code after it.
        EXPECT_TRUE(doc.texts().contains(QString::fromUtf8(c.titulo))) << c.titulo;
        // The figures block leaves the document open for its caller to end.
        EXPECT_FALSE(doc.names().contains(QStringLiteral("DoPrintDirect"))) << c.titulo;
    }
}

TEST_F(SiteReportTest, TheFiguresBlockKeepsEachTextInsideItsColumnInThePdf)
{
    TempDir pasta;
    const QString caminho = pasta.path(QStringLiteral("obra.pdf"));
    pdf::PdfSurface doc;
    ASSERT_TRUE(doc.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    RelatorioObra r(doc, nullptr, {}, {}, Documento::Obra);
    FigurasObra f = indicadores(75, 5, -1);
    f.percentagemConsultas = 20;
    f.percentagemConsultasActual = 30;
    f.desvioPlanoActual = 5;
    f.diasParaTerminarPrazo = 10;
    r.Imprimir(QStringLiteral("A1"), false);
    f.planoDisponivel = true;
    // A nine-digit amount makes the first column's text long enough to test its edge.
    f.faturado = 123456789;
    f.valorAdjudicacao = 1000;
    f.custoMaoObra = 500;
    f.limiteMaoObra = 1000;
    r.ImprimirDadosObra(f);
    doc.DoPrintPreview();
    ASSERT_TRUE(doc.fileWritten()) << doc.lastError().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(caminho));
    // The columns start at 1.8, 8 and 14 cm; each line of a column ends before the next starts.
    const double pontos = 72 / 2.54 / 1000;
    const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
    // Collects one printed line: the first word equal to inicio is the anchor, and later words
    // join it when they lie within one point of its height and not to its left. Words read before
    // the anchor are passed over.
    const auto linha = [&](const QString &inicio) {
        QList<pdfcheck::Word> l;
        for (const pdfcheck::Word &w : palavras)
            if (l.isEmpty() ? w.text == inicio : std::abs(w.yMin - l.front().yMin) < 1 && w.xMin >= l.front().xMin)
                l << w;
        return l;
    };
    const struct
    {
        const char *inicio;
        // In thousandths of a centimetre, like the report's positions: 8000 times pontos is about
        // 226.8 PDF points.
        double fim;
    } casos[] = {{"Faturado:", 8000}, {"Dias", 14000}, {"Prazo:", 14000}};
    for (const auto &c : casos) {
        const QList<pdfcheck::Word> l = linha(QString::fromUtf8(c.inicio));
        // An empty line would let the loop below pass without checking a word.
        ASSERT_FALSE(l.isEmpty()) << c.inicio;
        // A word starting at the column's end belongs to the next column, so words from two points
        // before that edge onwards are left out.
        for (const pdfcheck::Word &w : l)
            if (w.xMin < c.fim * pontos - 2) {
                EXPECT_LT(w.xMax, c.fim * pontos) << c.inicio << ": " << w.text.toStdString();
            }
    }
    EXPECT_TRUE(pdfcheck::text(caminho).contains(QStringLiteral("Conclusão:10d")));
}

TEST_F(SiteReportTest, ProductionRunPutsTheHeaderAloneOnPageOneAndTheMeansBackThere)
{
    RecordingSurface doc;
    ImprimirRelatorioObra::Metas metas;
    metas.ppc6Semanas = 70;
    RelatorioObra r(doc, nullptr, metas, {}, Documento::Producao);
    const double ppc[] = {80, 60, 70};
    const double compras[] = {1, 2, -1};
    for (int i = 0; i < 3; ++i) {
        r.Imprimir(QStringLiteral("O%1").arg(i + 1), true);
        FigurasObra f = indicadores(ppc[i], i == 2 ? -1 : 10, compras[i]);
        f.custoMaoObra = 100;
        // Only the first work gets a limit, equal to its cost of 100; the others have 0, which
        // means no limit.
        f.limiteMaoObra = i == 0 ? 100 : 0;
        r.ImprimirDadosProducao(f);
        r.ImprimirLinhaProducao(r.obrasImpressas(), r.posicaoLinhaProducao());
    }
    ASSERT_TRUE(r.ImprimirResumoProducao());
    r.FinalizarRelatorio();

    EXPECT_FALSE(doc.texts(1).contains(QStringLiteral("Obra: O1")));
    EXPECT_TRUE(doc.texts(2).contains(QStringLiteral("Obra: O1")));
    EXPECT_TRUE(doc.texts(1).contains(QStringLiteral("PPC média geral 6 semanas: 70 %")));
    // The mean (80 + 60 + 70) / 3 is 70, equal to the goal, and equality counts as met.
    EXPECT_EQ(marcaApos(doc, QStringLiteral("PPC média geral 6 semanas:")), 65280);
    // Works 1 and 2 have delays of 10; work 3's plan did not open.
    EXPECT_TRUE(doc.texts(1).contains(QStringLiteral("Média em Atraso: 10 %")));
    EXPECT_TRUE(doc.texts(2).contains(QStringLiteral("Não foi possível encontrar ficheiro MSProject")));
    // Late purchases 1 and 2 over the three works printed; the third had no purchase.
    EXPECT_TRUE(doc.texts(1).contains(QStringLiteral("Média de compras em atraso: ") + FuncoesPublicas::FormataNumero(1, 1)));
    // Labour equal to its limit: within it, green; without a limit no mark.
    EXPECT_EQ(marcaApos(doc, QStringLiteral("Custo de MO: 100 (100%")), 65280);
    // The second work has no limit, so the answer is empty rather than false.
    EXPECT_EQ(r.linhas()[1].acimaLimite, std::nullopt);
    EXPECT_EQ(doc.names().last(), QStringLiteral("DoPrintDirect"));
}

TEST_F(SiteReportTest, ALineEndingLowOnThePageSendsTheNextToANewPage)
{
    RecordingSurface doc;
    RelatorioObra r(doc, nullptr, {}, {}, Documento::Producao);
    double ultimoInicio = 0;
    long paginaUltimo = 0;
    for (int i = 0; i < 22; ++i) {
        r.Imprimir(QStringLiteral("O%1").arg(i), true);
        // Late purchases alternate between 1 and 2; over 22 works that is eleven of each, hence
        // the mean of 1.5 at the end.
        r.ImprimirDadosProducao(indicadores(50, 1, 1 + i % 2));
        // Position and page are read before the line is closed, because closing it may move the
        // report on to a new page.
        ultimoInicio = r.posicaoLinhaProducao();
        paginaUltimo = doc.Page();
        r.ImprimirLinhaProducao(r.obrasImpressas(), r.posicaoLinhaProducao());
    }
    // Lines of four line heights from 1000 on page 2: the 21st ends below the foot less six.
    EXPECT_EQ(ultimoInicio, 1500);
    EXPECT_EQ(paginaUltimo, 3);
    ASSERT_TRUE(r.ImprimirResumoProducao());
    EXPECT_TRUE(doc.texts(1).contains(QStringLiteral("Média de compras em atraso: ") + FuncoesPublicas::FormataNumero(1.5, 1)));
}

TEST_F(SiteReportTest, ARunWithoutSitesHasNothingToClose)
{
    RecordingSurface doc;
    RelatorioObra r(doc, nullptr, {}, {}, Documento::Producao);
    // With no site printed the summary reports false, and finishing must not even send the
    // document to print.
    EXPECT_FALSE(r.ImprimirResumoProducao());
    r.FinalizarRelatorio();
    EXPECT_TRUE(doc.calls().isEmpty());
}

TEST_F(SiteReportTest, MarkIsGreenWhenTheGoalIsMetAndAtLeastOneBlankWide)
{
    struct Caso
    {
        double meta, actual;
        const char *palavra;
        int largura;
        long cor;
        int blanks;
    };
    // With "maior" the actual figure must reach the goal, with "menor" it must not pass it: 70 for
    // 70 and 3 for 3 are met, 69 and 4 are not. A width of 0 still draws one blank, as the colour
    // is visible only behind a character.
    const Caso casos[] = {{70, 70, "maior", 5, 65280, 5}, {70, 69, "maior", 0, 255, 1}, {3, 3, "menor", 1, 65280, 1}, {3, 4, "menor", 2, 255, 2}};
    for (const Caso &c : casos) {
        RecordingSurface doc;
        RelatorioObra r(doc, nullptr, {}, {}, Documento::Obra);
        r.MarcaObjetivo(QStringLiteral("Abc"), c.meta, c.actual, QString::fromLatin1(c.palavra), c.largura);
        const QList<RecordingSurface::Call> t = doc.calls(QStringLiteral("TextOut"));
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(t[0].backColour, c.cor);
        EXPECT_EQ(t[0].args.value(2).toString().size(), c.blanks);
        // The mark starts after the three letters of the label and one character's gap, four
        // widths from the left margin.
        EXPECT_EQ(t[0].args.value(0).toDouble(), 1800 + 4 * RecordingSurface::CharWidth);
    }
}

} // namespace
