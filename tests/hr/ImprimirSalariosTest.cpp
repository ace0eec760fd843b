/*
 * Prints the monthly salary map from made-up figures through ImprimirSalarios::Imprimir and checks
 * what lands on the pages. Two tests draw on a RecordingSurface, which keeps the texts and calls
 * of each page, so order, total, footers and page breaks can be read back without a printer. The
 * other writes a real PDF and checks where its words stand on the sheet. The translated texts, the
 * logo switch and the document opener belong to the whole process, so a test that changes one
 * affects those that run after it.
 */
#include "hr/register/ImprimirSalarios.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "pdf/PdfSurface.h"
#include "platform/shell/Shell.h"
#include "support/PdfChecks.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives every employee the same hours and absences, so that tests vary only the name, the amount
// to receive, the layoff days and the overtime amount.
RegistoMes::SalarioFuncionario salario(const QString &nome, double receber, int layoff = 0, double valorSupl = 0)
{
    RegistoMes::SalarioFuncionario s;
    s.Nome = nome;
    s.ValorLiquido = 900;
    s.ValorHora = 6.25;
    s.FaltasJustificadas = 2;
    s.FaltasInjustificadas = 1;
    s.DiasLayoff = layoff;
    s.HorasSuplementares = 3;
    s.Vencimento = 800;
    s.ValorHorasSuplementares = valorSupl;
    s.ValorAReceber = receber;
    return s;
}

} // namespace

TEST(ImprimirSalariosTest, NonWorkersThenWorkersOnOnePageWithOneFooterAndThePrintedTotal)
{
    // The footer is told apart by its translated text: with no texts loaded every line would match.
    Linguagens2::CarregaTextos();
    ASSERT_FALSE(Linguagens2::Traduz(4016).isEmpty());
    const bool logotipo = LogotipoVisivel;
    LogotipoVisivel = false;
    ImprimirSalarios::Dados d;
    d.mes = QStringLiteral("mai/2024");
    d.naoOperarios = {salario(QStringLiteral("Berta"), 1000.005)};
    d.operarios = {salario(QStringLiteral("Ana"), 500.333, 4, 18.75), salario(QStringLiteral("Rui"), 250.25)};
    RecordingSurface s;
    ImprimirSalarios::Imprimir(nullptr, s, d);
    // Put back before the checks, because a failing ASSERT returns from the test and would leave
    // the logo off for later ones.
    LogotipoVisivel = logotipo;

    EXPECT_EQ(s.pageCount(), 1);
    const QStringList t = s.texts();
    EXPECT_EQ(t.count(QStringLiteral("MAPA DE SALARIOS")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Mês: mai/2024")));
    EXPECT_LT(t.indexOf(QStringLiteral("Berta")), t.indexOf(QStringLiteral("Ana")));
    EXPECT_LT(t.indexOf(QStringLiteral("Ana")), t.indexOf(QStringLiteral("Rui")));
    EXPECT_TRUE(t.contains(QStringLiteral("Layoff: 4")));
    // From salario(): 2 justified and 1 unjustified absences, with a third count that it does not
    // set.
    EXPECT_TRUE(t.contains(QStringLiteral("2+1+0=3")));
    // Berta and Rui have an overtime amount of 0, which is printed and not left blank.
    EXPECT_TRUE(t.contains(QStringLiteral("0.00"))) << "no overtime amount";
    EXPECT_TRUE(t.contains(ImprimirSalarios::TextoHoras(d.operarios[0])));
    EXPECT_TRUE(ImprimirSalarios::TextoHoras(d.operarios[0]).startsWith(QStringLiteral("3x")));
    // The total adds the amounts as printed: 1000,01 + 500,33 + 250,25.
    const int total = int(t.indexOf(QStringLiteral("TOTAL")));
    ASSERT_GE(total, 0);
    // The amount is the text drawn right after its label. Had 1000.005 been printed as 1000,00,
    // the lines would add up to 1750,58.
    EXPECT_EQ(t[total + 1], FuncoesPublicas::FormataNumero(1750.59, 2));
    int rodapes = 0;
    for (const QString &texto : t)
        rodapes += texto.startsWith(Linguagens2::Traduz(4016)) ? 1 : 0;
    EXPECT_EQ(rodapes, 1);
    // The workers' lines sit below the non-workers'.
    double yBerta = 0, yAna = 0;
    // Argument 1 is the height and argument 2 the text. A name that was not drawn keeps 0, so a
    // missing Ana fails the comparison too.
    for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut"))) {
        if (c.args.value(2).toString() == QLatin1String("Berta"))
            yBerta = c.args.value(1).toDouble();
        if (c.args.value(2).toString() == QLatin1String("Ana"))
            yAna = c.args.value(1).toDouble();
    }
    EXPECT_GT(yAna, yBerta);
    EXPECT_EQ(s.names().count(QStringLiteral("DoPrintPreview")), 1);
}

// The map's title went one line down with the default top margin, inside the band most printers
// cut. Printed to PDF, every text keeps inside the part of the sheet a printer reaches.
TEST(ImprimirSalariosTest, PrintedToPdfEveryTextStaysInsideThePrintableArea)
{
    Linguagens2::CarregaTextos();
    // Stands in for opening the finished file, so that no viewer starts during the test; the empty
    // opener at the end removes it.
    shell::setDocumentOpener([](const QString &) { return true; });
    ImprimirSalarios::Dados d;
    d.mes = QStringLiteral("mai/2024");
    d.operarios = {salario(QStringLiteral("Ana"), 500.333)};
    TempDir pasta;
    const QString caminho = pasta.path(QStringLiteral("salarios.pdf"));
    pdf::PdfSurface ficheiro;
    ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(QPageSize::A4), false));
    ImprimirSalarios::Imprimir(nullptr, ficheiro, d);
    // The file is read from disk next, so a failed write has to stop the test here with its
    // reason.
    ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
    const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
    // Shows that words were read at all: with an empty list, the check for words outside the area
    // would pass without testing anything.
    EXPECT_TRUE(std::any_of(palavras.begin(), palavras.end(), [](const pdfcheck::Word &w) { return w.text == QStringLiteral("SALARIOS"); }));
    const QStringList fora = pdfcheck::outsidePrintableArea(palavras);
    EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
    shell::setDocumentOpener({});
}

TEST(ImprimirSalariosTest, ManyEmployeesRunOverPagesEachWithHeaderAndFooter)
{
    ImprimirSalarios::Dados d;
    for (int i = 0; i < 120; ++i)
        d.operarios.push_back(salario(QStringLiteral("F%1").arg(i), 1));
    RecordingSurface s;
    ImprimirSalarios::Imprimir(nullptr, s, d);
    // With a single page the loop below would say nothing about page breaks.
    ASSERT_GT(s.pageCount(), 1);
    for (long p = 1; p <= s.pageCount(); ++p) {
        EXPECT_EQ(s.texts(p).count(QStringLiteral("MAPA DE SALARIOS")), 1) << p;
        // The page number follows the footer's text directly and starts at 1.
        EXPECT_TRUE(s.texts(p).contains(Linguagens2::Traduz(4016) + QString::number(p))) << p;
    }
    // The last of F0 to F119, so the list was printed to its end.
    EXPECT_TRUE(s.texts().contains(QStringLiteral("F119")));
}
