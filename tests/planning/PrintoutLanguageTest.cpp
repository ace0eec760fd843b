/*
 * Draws the weekly site plan, the site report and the production report on PDF surfaces with the
 * interface in English, then reads their text back and looks for the expected English and for
 * leftover Portuguese. A second test fills cells with long texts and checks that their words
 * survive wrapping and that a cut is marked. The fixture sets language, locale and clock, all
 * process-wide, and restores them afterwards; impresso() turns a drawing function into the text of
 * its file.
 */
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "pdf/PdfSurface.h"
#include "planning/print/ImprimirPlanoSemanalGlobal.h"
#include "planning/print/RelatorioObra.h"
#include "support/PdfChecks.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <QPageSize>

#include <functional>

#include <gtest/gtest.h>

namespace {

using ImprimirRelatorioObra::Documento;
using ImprimirRelatorioObra::FigurasObra;
using ImprimirRelatorioObra::RelatorioObra;

// An English start on a system set to the United States: the printouts' fixed texts and dates are
// the interface language's, never the system's nor the texts as the code writes them.
class PrintoutLanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        m_idioma = IdiomaActual;
        m_local = QLocale();
        // 2 is the language these tests expect to print in English.
        IdiomaActual = 2;
        // A United States format would put the month first, 12/28/26, where the site plan is
        // expected to print 28/12/26; the two cannot be mistaken for each other.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The report's own date comes from this clock. In December the language shows in the
        // month: "Dec" in English, "dez" in Portuguese.
        Relogio::DefineAgora(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    }
    void TearDown() override
    {
        IdiomaActual = m_idioma;
        QLocale::setDefault(m_local);
        Relogio::DefineAgora({});
    }

    // The text pdftotext reads from what desenha draws on an A4 PDF it then presents.
    QString impresso(const std::function<void(pdf::PdfSurface &)> &desenha)
    {
        // Each call takes the next number, so two printouts of one test do not share a file.
        const QString caminho = m_pasta.path(QStringLiteral("p%1.pdf").arg(++m_ficheiros));
        pdf::PdfSurface doc;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method returns
        // text.
        EXPECT_TRUE(doc.BeginFile(caminho, QPageSize(QPageSize::A4), false));
        // The drawing function has to finish the document itself, through DoPrintPreview() or
        // Imprime(); nothing else does so before the check that the file was written.
        desenha(doc);
        EXPECT_TRUE(doc.fileWritten()) << doc.lastError().toStdString();
        return pdfcheck::text(caminho);
    }

    static FigurasObra figuras()
    {
        // Several values reappear in the expected texts: the dates as "05/01/2026 to 30/06/2027",
        // the six-week PPC as "70 %" and atrasoConsultasCompras as "Late purchases: 1".
        FigurasObra f;
        f.planoDisponivel = true;
        f.faturado = 500;
        f.valorAdjudicacao = 1000;
        f.custoMaoObra = 100;
        f.limiteMaoObra = 200;
        f.ppcMedio6Semanas = 70;
        f.percentagemAtraso = 5;
        f.desvioPlanoActual = 3;
        f.atrasoConsultasCompras = 1;
        f.inicio = QDate(2026, 1, 5);
        f.fim = QDate(2027, 6, 30);
        return f;
    }

    TempDir m_pasta;
    int m_ficheiros = 0;
    float m_idioma = 1;
    QLocale m_local;
};

TEST_F(PrintoutLanguageTest, TheSitePlanAndTheProductionReportPrintNoPortugueseAndTheirDatesInEnglish)
{
    const QString plano = impresso([](pdf::PdfSurface &doc) {
        ImprimirPlanoSemanalGlobal::PlanoImpresso p;
        p.semana = QDate(2026, 12, 28);
        p.director = QStringLiteral("J. Smith");
        p.ppcActual = 80;
        p.titulos.tarefa = QStringLiteral("Activity");
        ImprimirPlanoSemanalGlobal::LinhaImpressa l;
        l.tarefa = QStringLiteral("Concrete");
        p.linhas.push_back(l);
        ImprimirPlanoSemanalGlobal::Imprime(nullptr, doc, p, false);
    });
    const QString relatorio = impresso([](pdf::PdfSurface &doc) {
        RelatorioObra r(doc, nullptr, {}, {}, Documento::Obra);
        r.Imprimir(QStringLiteral("A1"), false);
        r.ImprimirDadosObra(figuras());
        doc.DoPrintPreview();
    });
    const QString producao = impresso([](pdf::PdfSurface &doc) {
        RelatorioObra r(doc, nullptr, {}, {}, Documento::Producao);
        // Two sites in one run: A1 with its delay of 5, then A2 with -1, the case behind the
        // expected "The MSProject file could not be found".
        for (const bool semPlano : {false, true}) {
            r.Imprimir(semPlano ? QStringLiteral("A2") : QStringLiteral("A1"), true);
            FigurasObra f = figuras();
            if (semPlano)
                f.percentagemAtraso = -1;
            r.ImprimirDadosProducao(f);
            r.ImprimirLinhaProducao(r.obrasImpressas(), r.posicaoLinhaProducao());
        }
        // Comes after the loop because it sums up the sites printed so far. Both carry a PPC of
        // 70, so the overall mean is 70 as well.
        r.ImprimirResumoProducao();
        // The run goes to the printer; the PDF stands for it.
        doc.DoPrintPreview();
    });

    const struct
    {
        const char *nome;
        // Refers to the strings above, which live to the end of the test.
        const QString &texto;
        std::vector<const char *> ingles;
    } impressoes[] = {
        {"site plan", plano, {"PLANNING", "Site Manager: J. Smith", "Week: 28/12/26", "Remarks / Records:"}},
        {"site report", relatorio, {"SITE REPORT", "Date: 28/Dec/2026", "OBJECTIVES", "Estimating", "Invoiced: ", "% of ",
                                    "Deadline: 05/01/2026 to 30/06/2027", "Days to Completion:", "Late purchases: 1"}},
        {"production report", producao, {"Production", "Work: A1", "Overall mean PPC 6 weeks: 70 %", "Mean Delay: 5 %",
                                         "Current delay: 5%", "The MSProject file could not be found"}},
    };
    // The Portuguese words of the three printouts' fixed texts.
    const char *portugues[] = {"PLANEAMENTO", "Semana", "Obra", "Observações", "Registos", "OBJETIVOS", "Orçamentação", "Compras",
                               "Produção", "Data", "Faturado", "Custo", "Prazo", "Atraso", "atraso", "Média", "médio", "Propostas",
                               "Melhoria", "Dias", "atual", "Conclusão", "Não foi", "dez", " de "};
    // Matching is by substring and by case, which is why "atraso" and "Atraso" are both in the
    // Portuguese list.
    for (const auto &i : impressoes) {
        SCOPED_TRACE(i.nome);
        // A phrase can be broken over two lines in the extracted text, so line breaks become
        // spaces before the search.
        const QString texto = QString(i.texto).replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const char *e : i.ingles)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
        for (const char *p : portugues)
            EXPECT_FALSE(texto.contains(QString::fromUtf8(p))) << p << "\n" << texto.toStdString();
    }
}

// A cell of the all-sites review prints every word it holds, line under line, its row growing;
// one longer than a third of a page ends in "…": no word is lost silently.
TEST_F(PrintoutLanguageTest, TheSitePlansCellsPrintEveryLineAndSayWhatARowCannotHold)
{
    const QString equipa = QStringLiteral("Subempreiteiro Carpintarias Unidas do Norte e Filhos, Lda.");
    const QString longo = QStringLiteral("Betonagem da laje do piso um depois da cofragem revista pelo encarregado e da armadura "
                                         "conferida pelo fiscal da obra com o projetista presente e a bomba marcada na véspera");
    const QString plano = impresso([&](pdf::PdfSurface &doc) {
        ImprimirPlanoSemanalGlobal::PlanoImpresso p;
        p.semana = QDate(2026, 12, 28);
        p.titulos.tarefa = QStringLiteral("Activity");
        for (int i = 0; i < 3; ++i) {
            ImprimirPlanoSemanalGlobal::LinhaImpressa l;
            l.tarefa = QStringLiteral("Concrete %1").arg(i);
            l.equipa = equipa;
            // Row 0 has no remark, row 1 one that wraps but fits, and row 2 has 40 words of 60
            // letters, 2440 characters with their spaces, more than a row may hold.
            l.observacoes = i == 1 ? longo : i == 2 ? QString(60, QLatin1Char('x')).append(u' ').repeated(40) : QString();
            p.linhas.push_back(l);
        }
        ImprimirPlanoSemanalGlobal::Imprime(nullptr, doc, p, false);
    });
    const QString texto = QString(plano).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The team is the same in all three rows and these are its last words, so a count of 3 shows
    // that no row lost the end of its cell.
    EXPECT_EQ(texto.count(QStringLiteral("Filhos,")), 3) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Lda.")), 3) << texto.toStdString();
    // Looked up word by word, as wrapped lines of neighbouring cells may be mixed in the extracted
    // text.
    for (const QString &palavra : longo.split(QLatin1Char(' ')))
        EXPECT_TRUE(texto.contains(palavra)) << palavra.toStdString() << "\n" << texto.toStdString();
    // Only row 2 is cut; a second mark would mean that row 1 had been shortened too.
    EXPECT_EQ(texto.count(QStringLiteral("…")), 1) << texto.toStdString();
}

} // namespace

