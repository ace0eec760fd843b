#include "reports/FixtureAutos.h"

#include "printing/JanelasImpressao.h"
#include "reports/JanelasAutos.h"

#include "common/Cores.h"
#include "common/Linguagens2.h"
#include "pdf/PdfSurface.h"
#include "platform/print/PrintDocument.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "printing/PapeisImpressao.h"
#include "printing/autos/ImprimirAutos.h"
#include "printing/listings/MotorListagem.h"
#include "reports/frmResumoAutos2.h"
#include "reports/frmSelecionarAutos2.h"
#include "support/Fixture.h"
#include "support/NomesLongos.h"
#include "support/PdfChecks.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using ImprimirAutos::Tipo;
using ui::MsgAnswer;
constexpr double lh = RecordingSurface::LineHeight;
constexpr long cinzento = 224 + 224 * 256 + 224 * 65536;

// A report grid (or a summary grid) as the windows lay it out, with their numeric totals.
struct JanelaFalsa
{
    explicit JanelaFalsa(const char *nome, int fixas = 2)
    {
        janela.setObjectName(QString::fromLatin1(nome));
        MSFG = new ui::FlexGrid(&janela);
        MSFG->setObjectName(QStringLiteral("MSFG"));
        MSFG->setCols(20);
        MSFG->setRows(fixas);
        MSFG->setFixedRows(fixas);
        janela.setProperty("AutoMostrado", 2);
    }
    // One row: number, description, unit, quantity, price, bold, level, report quantity and value,
    // balance quantity.
    int linha(const QString &art, const QString &descricao, const QString &un = {}, const QString &quant = {},
              const QString &preco = {}, bool negrito = false, int nivel = 1, const QString &qAuto = {},
              const QString &vAuto = {}, const QString &saldo = {})
    {
        const int r = MSFG->Rows();
        MSFG->setRows(r + 1);
        const QString textos[][2] = {{QStringLiteral("2"), art},   {QStringLiteral("3"), descricao},
                                     {QStringLiteral("4"), un},    {QStringLiteral("5"), quant},
                                     {QStringLiteral("7"), preco}, {QStringLiteral("13"), qAuto},
                                     {QStringLiteral("14"), vAuto}, {QStringLiteral("15"), saldo}};
        for (const auto &t : textos)
            MSFG->setTextMatrix(r, t[0].toInt(), t[1]);
        MSFG->setTextMatrix(r, 9, negrito ? QStringLiteral("True") : QStringLiteral("False"));
        MSFG->setTextMatrix(r, 10, QString::number(nivel));
        return r;
    }
    // A chapter of one line measured in the report shown, and the window's totals.
    void capituloMedido()
    {
        janela.setProperty("PrecoTotal", 1000.0);
        janela.setProperty("PrecoAuto", 250.0);
        janela.setProperty("SaldoEsteAuto", 600.0);
        linha(QStringLiteral("1"), QStringLiteral("Alvenarias"), {}, {}, {}, true, 0);
        linha(QStringLiteral("»1.1"), QStringLiteral("Medida"), QStringLiteral("m2"), QStringLiteral("10"), QStringLiteral("5,00"), false,
              1, QStringLiteral("4"), QStringLiteral("20,00"), QStringLiteral("6"));
    }
    QWidget janela;
    ui::FlexGrid *MSFG = nullptr;
};

class ImprimirAutosTest : public ::testing::Test
{
protected:
    ImprimirAutosTest()
    {
        for (const char *nome : {"Check2", "Check3"})
            caixas[nome] = criaControlo<QCheckBox>(nome);
        for (const char *nome : {"Option1", "Option2", "Option3"})
            opcoes[nome] = criaControlo<QRadioButton>(nome);
        opcoes["Option1"]->setChecked(true);
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        // The printouts' headings are the text table's, read as the program reads it at its start.
        Linguagens2::CarregaTextos();
        m_fonte = NomeFonteImpressao;
        m_tamanho = TamanhoLetraImpressao;
        m_orientacao = OrientacaoPagina;
        m_margem = MargemTopoImpressao;
        m_logotipo = LogotipoVisivel;
        m_idioma = IdiomaActual;
        m_moeda = SimboloMoeda;
        m_decimais = DecimaisMoeda;
        Linguagens2::CarregaTextos();
        IdiomaActual = 1;
        NomeFonteImpressao = QStringLiteral("Times New Roman");
        TamanhoLetraImpressao = 11;
        OrientacaoPagina = 0;
        MargemTopoImpressao = 0;
        LogotipoVisivel = false;
        SimboloMoeda = QStringLiteral(" €");
        DecimaisMoeda = 2;
        LinhasImprimir.clear();
    }
    ~ImprimirAutosTest() override
    {
        NomeFonteImpressao = m_fonte;
        TamanhoLetraImpressao = m_tamanho;
        OrientacaoPagina = m_orientacao;
        MargemTopoImpressao = m_margem;
        LogotipoVisivel = m_logotipo;
        IdiomaActual = m_idioma;
        SimboloMoeda = m_moeda;
        DecimaisMoeda = m_decimais;
        LinhasImprimir.clear();
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
    }
    template <class C> C *criaControlo(const char *nome)
    {
        auto *c = new C(&dialogo);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    }

    void imprime(QObject *origem, bool resumo = false, print::PrintSurface *superficie = nullptr)
    {
        RegistoRelatorios::ContextoImpressao c;
        c.dialogo = &dialogo;
        c.origem = origem;
        c.superficie = superficie ? superficie : &s;
        c.cabecalho[0] = QStringLiteral("Construções Lda");
        c.cabecalho[2] = Linguagens2::Traduz(3025) + QStringLiteral("Moradia");
        c.cabecalho[5] = QStringLiteral("Ref: ");
        c.tamanhoLetra = TamanhoLetraImpressao;
        ImprimirAutos::Imprimir(c, resumo);
    }
    // The texts written at height y (after the page's header), in order.
    // The texts written, whole or narrowed to their column.
    QList<RecordingSurface::Call> escritas() const
    {
        QList<RecordingSurface::Call> r;
        for (const RecordingSurface::Call &c : s.calls())
            if (c.name == QLatin1String("TextOut") || c.name == QLatin1String("TextOutFitted"))
                r << c;
        return r;
    }
    QList<RecordingSurface::Call> naLinha(double y) const
    {
        QList<RecordingSurface::Call> r;
        for (const RecordingSurface::Call &c : escritas())
            if (c.args.at(1).toDouble() == y)
                r << c;
        return r;
    }
    std::optional<RecordingSurface::Call> escrita(const QString &texto, int n = 0) const
    {
        for (const RecordingSurface::Call &c : escritas())
            if (c.args.at(2).toString() == texto && n-- == 0)
                return c;
        return std::nullopt;
    }
    double u() const { return s.PageWidth() / 145; }
    // The right-aligned figures on the line of that text, left to right.
    QStringList figuras(const QString &texto) const
    {
        QStringList r;
        if (const auto linha = escrita(texto))
            for (const RecordingSurface::Call &c : naLinha(linha->args.at(1).toDouble()))
                if (c.rightAligned)
                    r << c.args.at(2).toString();
        return r;
    }
    bool usouLetra(const QString &face, double tamanho) const
    {
        for (const RecordingSurface::Call &c : s.calls(QStringLiteral("SetFont")))
            if (c.args.at(0).toString() == face && std::abs(c.args.at(1).toDouble() - tamanho) < 1e-9)
                return true;
        return false;
    }

    QWidget dialogo;
    std::map<std::string, QCheckBox *> caixas;
    std::map<std::string, QRadioButton *> opcoes;
    RecordingSurface s;

private:
    QString m_fonte, m_moeda;
    double m_tamanho = 0;
    float m_orientacao = 0, m_idioma = 1;
    int m_margem = 0, m_decimais = 2;
    bool m_logotipo = false;
};

TEST(ImprimirAutosBordas, EachKindHasItsColumnEdges)
{
    struct Caso
    {
        Tipo tipo;
        bool quantTotal, local;
        std::vector<double> bordas;
    };
    const Caso casos[] = {
        {Tipo::Auto, false, false, {13, 26, 86, 91, 91, 104, 120, 135}},
        {Tipo::Auto, false, true, {13, 24, 80, 85, 85, 98, 115, 135}},
        {Tipo::Auto, true, false, {10, 22, 79, 84, 96, 108, 123, 138}},
        {Tipo::Auto, true, true, {10, 22, 79, 84, 96, 108, 123, 138}},
        {Tipo::MapaSaldo, false, false, {4, 12, 45, 49, 57, 66, 75, 83, 88, 97, 105, 110, 119, 127, 132, 141}},
        {Tipo::MapaSaldo, false, true, {3, 9, 36, 40, 47, 58, 70, 77, 81, 94, 101, 105, 118, 125, 129, 142}},
        {Tipo::Resumo, true, true, {6, 16, 56, 70, 84, 92, 106, 114, 128, 136}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ImprimirAutos::Bordas(c.tipo, c.quantTotal, c.local), c.bordas);
}

TEST(ImprimirAutosDivide, CutsParagraphsAndRefusesOnlyALongFirstWordOfTheLast)
{
    const auto medida = [](const QString &t) { return long(t.size() * 100); };
    const QString w29(29, QLatin1Char('x')), w30(30, QLatin1Char('x')), w40(40, QLatin1Char('y'));
    const QString erro = Linguagens2::Traduz(526);
    struct Caso
    {
        QString texto;
        QStringList partes;
        bool recusado;
    };
    const Caso casos[] = {
        {QStringLiteral("ab cd"), {QStringLiteral(" ab cd")}, false},
        {QStringLiteral("ab\ncd"), {QStringLiteral(" ab"), QStringLiteral("linefeed"), QStringLiteral(" cd")}, false},
        // An empty paragraph is a blank line; the rest still prints.
        {QStringLiteral("ab\n\ncd"),
         {QStringLiteral(" ab"), QStringLiteral("linefeed"), QStringLiteral(" "), QStringLiteral("linefeed"), QStringLiteral(" cd")},
         false},
        // A word wider than the column keeps a line of its own.
        {QStringLiteral("a bcdefghijklmn o"), {QStringLiteral(" a"), QStringLiteral(" bcdefghijklmn"), QStringLiteral(" o")}, false},
        {w29 + QStringLiteral(" z"), {QLatin1Char(' ') + w29, QStringLiteral(" z")}, false},
        {w40, {QLatin1Char(' ') + w40}, false},
        {w30 + QStringLiteral(" z"), {erro}, true},
        {QStringLiteral("ab\n") + w30 + QStringLiteral(" z"), {QStringLiteral(" ab"), QStringLiteral("linefeed"), erro}, true},
    };
    for (const Caso &c : casos) {
        bool recusado = false;
        EXPECT_EQ(ImprimirAutos::DivideTexto(c.texto, 1000, medida, &recusado), c.partes) << c.texto.toStdString();
        EXPECT_EQ(recusado, c.recusado) << c.texto.toStdString();
    }
}

TEST_F(ImprimirAutosTest, OneReportIsPortraitInNarrowFontAndGivesTheSettingsBack)
{
    FixtureAutos a;
    auto w = a.abre();
    TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), 2);
    for (const auto &[ordem, q1, q2] : {std::tuple{2, 4.0, 3.0}, std::tuple{3, 1.0, 0.5}, std::tuple{6, 0.0, 2.0}})
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto1 = ?, Auto2 = ? WHERE Ordem = ?"), {q1, q2, qint64(ordem)});
    w->Actualizar();
    w->MudaAuto(2);
    dialogo.setProperty("frm", QVariant::fromValue<QObject *>(w.get()));
    imprime(w.get());

    EXPECT_EQ(s.orientation(), print::Portrait);
    EXPECT_TRUE(usouLetra(QStringLiteral("Arial Narrow"), 90));
    // The title is line 2 of the table, whose first row lies at L(17) under the header, the
    // margin the printer's.
    const double y0 = double(std::lround((s.TopMarginLines(0, lh) + 17) * lh));
    const auto titulo = naLinha(y0 + lh);
    ASSERT_EQ(titulo.size(), 1);
    EXPECT_EQ(titulo[0].args.at(2).toString(), QStringLiteral("AUTO DE MEDIÇÃO Nº 2"));
    EXPECT_TRUE(titulo[0].fontStyle & print::StyleBold);
    EXPECT_EQ(titulo[0].backColour, cinzento);

    // The closing amount adds price x quantity of report 2 over the rows printed.
    double soma = 0;
    for (int r = frmAutos2::PrimeiraLinha; r < w->MSFG->Rows(); ++r)
        soma += Listagens::Valor(w->MSFG->TextMatrix(r, 7)).value_or(0) * Listagens::Valor(w->MSFG->TextMatrix(r, 13)).value_or(0);
    ASSERT_GT(soma, 0);
    const auto total = escrita(Linguagens2::Traduz(217));
    ASSERT_TRUE(total);
    const auto linhaTotal = naLinha(total->args.at(1).toDouble());
    ASSERT_EQ(linhaTotal.size(), 2);
    EXPECT_EQ(linhaTotal[1].args.at(2).toString(), Listagens::Moeda(soma));
    EXPECT_DOUBLE_EQ(linhaTotal[1].args.at(0).toDouble(), 135 * u() - u());

    // Two chapters with amounts: the first one's total, three blank lines, the second heading.
    const auto capitulo = escrita(Linguagens2::Traduz(4028));
    const auto segundo = escrita(QStringLiteral(" Acabamentos"));
    ASSERT_TRUE(capitulo && segundo);
    EXPECT_DOUBLE_EQ(segundo->args.at(1).toDouble() - capitulo->args.at(1).toDouble(), 4 * lh);
    EXPECT_EQ(capitulo->backColour, print::White);

    const auto pagina = escrita(QStringLiteral("Pág. 1"));
    ASSERT_TRUE(pagina);
    EXPECT_DOUBLE_EQ(pagina->args.at(0).toDouble() + 600, 135 * u());
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintPreview")).size(), 1);
    EXPECT_EQ(NomeFonteImpressao, QStringLiteral("Times New Roman"));
    EXPECT_EQ(TamanhoLetraImpressao, 11);
    EXPECT_EQ(OrientacaoPagina, 0);
    EXPECT_TRUE(w->MSFG->isVisibleTo(w.get()));
}

TEST_F(ImprimirAutosTest, TotalQuantityLayoutPrintsItsHeadingsAndWhiteChapterTotalsInEnglish)
{
    IdiomaActual = 2;
    caixas["Check2"]->setChecked(true);
    JanelaFalsa e("frmAutos2");
    e.linha(QStringLiteral("1"), QStringLiteral("Alvenarias"), {}, {}, {}, true, 0);
    // A line that cannot be widened (a single word followed by more text) prints as it is.
    e.linha(QStringLiteral("»1.1"), QStringLiteral("a ") + QString(90, QLatin1Char('w')) + QStringLiteral(" b"), QStringLiteral("m2"),
            QStringLiteral("10"), QStringLiteral("5,00"), false, 1, QStringLiteral("2"), QStringLiteral("10,00"));
    // A description whose last paragraph opens with a word of 30 characters or more: the user is
    // told, and the refusal prints in its place.
    e.linha(QStringLiteral("»1.2"), QString(31, QLatin1Char('z')) + QStringLiteral(" fim"));
    e.linha(QStringLiteral("2"), QStringLiteral("Pinturas"), {}, {}, {}, true, 0);
    e.linha(QStringLiteral("»2.1"), QStringLiteral("Tinta"), QStringLiteral("m2"), QStringLiteral("4"), QStringLiteral("2,50"),
            false, 1, QStringLiteral("4"), QStringLiteral("10,00"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(525));
    imprime(&e.janela);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(escrita(Linguagens2::Traduz(526)));

    // The layout's own headings read in the language chosen, as the others do.
    for (const int t : {4018, 4019, 8675})
        EXPECT_TRUE(escrita(Linguagens2::Traduz(t))) << Linguagens2::Traduz(t).toStdString();
    EXPECT_FALSE(escrita(QStringLiteral("Quant. Total")));
    const auto totais = [&] {
        QList<RecordingSurface::Call> r;
        for (const RecordingSurface::Call &c : escritas())
            if (c.args.at(2).toString() == QLatin1String("Chapter Total:"))
                r << c;
        return r;
    }();
    ASSERT_EQ(totais.size(), 2);
    for (const RecordingSurface::Call &c : totais) {
        EXPECT_EQ(c.backColour, print::White);
        EXPECT_TRUE(c.fontStyle & print::StyleBold);
    }
    EXPECT_TRUE(escrita(QStringLiteral(" a")));
    EXPECT_TRUE(escrita(QStringLiteral("1.1")));
    EXPECT_EQ(escrita(QStringLiteral("Certificates Total:")).has_value(), true);
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintPreview")).size(), 1);
}

TEST_F(ImprimirAutosTest, EmptyChapterLeavesWithItsHeadingWhenAsked)
{
    opcoes["Option2"]->setChecked(true);
    JanelaFalsa e("frmAutos2");
    e.linha(QStringLiteral("1"), QStringLiteral("Alvenarias"), {}, {}, {}, true, 0);
    e.linha(QStringLiteral("»1.1"), QStringLiteral("Tijolo"), QStringLiteral("m2"), QStringLiteral("10"), QStringLiteral("5,00"),
            false, 1, QStringLiteral("2"), QStringLiteral("10,00"));
    e.linha(QStringLiteral("2"), QStringLiteral("Pinturas"), {}, {}, {}, true, 0);
    e.linha(QStringLiteral("»2.1"), QStringLiteral("Tinta"), QStringLiteral("m2"), QStringLiteral("4"), QStringLiteral("2,50"));
    imprime(&e.janela);
    EXPECT_TRUE(escrita(QStringLiteral(" Alvenarias")));
    EXPECT_FALSE(escrita(QStringLiteral(" Pinturas")));
    EXPECT_FALSE(escrita(QStringLiteral(" Tinta")));
    EXPECT_TRUE(escrita(Listagens::Moeda(10.0)));
}

TEST_F(ImprimirAutosTest, BalanceMapIsLandscapeWithTheWindowsTotals)
{
    caixas["Check3"]->setChecked(true);
    JanelaFalsa e("frmAutos2");
    e.janela.setProperty("PrecoTotal", 1000.0);
    e.janela.setProperty("PrecoAuto", 250.0);
    e.janela.setProperty("SaldoEsteAuto", 600.0);
    e.linha(QStringLiteral("1"), QStringLiteral("Alvenarias"), {}, {}, {}, true, 0);
    e.linha(QStringLiteral("»1.1"), QStringLiteral("Medida"), QStringLiteral("m2"), QStringLiteral("10"), QStringLiteral("5,00"),
            false, 1, QStringLiteral("4"), QStringLiteral("20,00"), QStringLiteral("6"));
    e.linha(QStringLiteral("»1.2"), QStringLiteral("Por medir"), QStringLiteral("m2"), QStringLiteral("8"), QStringLiteral("2,00"),
            false, 1, {}, {}, QStringLiteral("8"));
    imprime(&e.janela);

    EXPECT_EQ(s.orientation(), print::Landscape);
    EXPECT_TRUE(usouLetra(QStringLiteral("Arial Narrow"), 81));
    // The unmeasured line: proposal and balance, nothing accumulated.
    EXPECT_EQ(figuras(QStringLiteral(" Por medir")),
              (QStringList{QStringLiteral("8"), Listagens::Moeda(2.0), Listagens::Moeda(16.0), QStringLiteral("8"),
                           QStringLiteral("100,0"), Listagens::Moeda(16.0)}));
    // The closing line repeats the window's totals, whatever the rows printed add up to.
    EXPECT_EQ(figuras(QStringLiteral("Total ")),
              (QStringList{Listagens::Moeda(1000.0), QStringLiteral("25,0"), Listagens::Moeda(250.0), QStringLiteral("40,0"),
                           Listagens::Moeda(400.0), QStringLiteral("60,0"), Listagens::Moeda(600.0)}));
    EXPECT_EQ(OrientacaoPagina, 0);
}

// Three reports on 10 x 496,30, 2,5 x 327,34 and 1,2346 x 19,95, report 3 shown: a report's amount
// is what the line has measured so far less what the earlier reports came to (26,62 less 24,63 for
// the last line's 0,1), and a line's accumulated amount is what it has measured so far.
std::unique_ptr<frmAutos2> abreTresAutos(FixtureAutos &a)
{
    TabelaAutos::CriaEPreenche(DbOrcamento, QStringLiteral("Autos0"), TabelaAutos::FonteOrcamento(DbOrcamento));
    TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), 3);
    for (const auto &[ordem, q1, q2, q3] : {std::tuple{2, 4.0, -1.0, 8.0}, {3, 1.0, 1.5, 0.25}, {4, 0.5, 0.73456, 0.1}})
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto1 = ?, Auto2 = ?, Auto3 = ? WHERE Ordem = ?"),
                            {q1, q2, q3, qint64(ordem)});
    auto w = a.abre();
    w->MudaAuto(3);
    return w;
}

TEST_F(ImprimirAutosTest, AReportsTotalsAreTheSumsOfTheAmountsPrinted)
{
    FixtureAutos a;
    auto w = abreTresAutos(a);
    dialogo.setProperty("frm", QVariant::fromValue<QObject *>(w.get()));
    imprime(w.get());
    EXPECT_EQ(figuras(QStringLiteral(" Parede de alvenaria")).last(), Listagens::Moeda(3970.40));
    EXPECT_EQ(figuras(QStringLiteral(" Remate com preço directo")).last(), Listagens::Moeda(81.84));
    EXPECT_EQ(figuras(QStringLiteral(" Enchimento")).last(), Listagens::Moeda(1.99));
    // The chapter and the printout total what is printed above them, as the window does.
    EXPECT_EQ(figuras(Linguagens2::Traduz(4028)), QStringList{Listagens::Moeda(4054.23)});
    EXPECT_EQ(figuras(Linguagens2::Traduz(217)), QStringList{Listagens::Moeda(4054.23)});
    EXPECT_EQ(w->Label3->text(), Listagens::Moeda(4054.23));
}

TEST_F(ImprimirAutosTest, TheBalanceMapsLinesAddUpWithItsTotalLine)
{
    caixas["Check3"]->setChecked(true);
    FixtureAutos a;
    auto w = abreTresAutos(a);
    dialogo.setProperty("frm", QVariant::fromValue<QObject *>(w.get()));
    imprime(w.get());
    // Each line: budget, accumulated (the three reports' amounts as shown), balance = budget less it.
    const struct
    {
        const char *descricao;
        double orcamento, acumulado;
    } linhas[] = {{" Parede de alvenaria", 4963.00, 5459.30},
                  {" Remate com preço directo", 818.35, 900.19},
                  {" Enchimento", 24.63, 26.62}};
    for (const auto &l : linhas) {
        const QStringList f = figuras(QString::fromUtf8(l.descricao));
        EXPECT_TRUE(f.contains(Listagens::Moeda(l.orcamento))) << l.descricao;
        EXPECT_TRUE(f.contains(Listagens::Moeda(l.acumulado))) << l.descricao;
        EXPECT_TRUE(f.contains(Listagens::Moeda(l.orcamento - l.acumulado))) << l.descricao;
    }
    EXPECT_TRUE(figuras(QStringLiteral(" Enchimento")).contains(QStringLiteral("1,33456")));
    // 5459,30 + 900,19 + 26,62: the window's accumulated figure, and the balance left of the budget.
    const QStringList total = figuras(QStringLiteral("Total "));
    EXPECT_TRUE(total.contains(Listagens::Moeda(6386.11)));
    EXPECT_TRUE(total.contains(Listagens::Moeda(5852.75 - 6386.11)));
    EXPECT_TRUE(total.contains(Listagens::Moeda(4054.23)));
}

TEST_F(ImprimirAutosTest, SummaryShowsSharesOnlyBesideValuesWithABudget)
{
    opcoes["Option1"]->setChecked(true);
    JanelaFalsa e("frmResumoAutos2", 1);
    e.janela.setProperty("PrecoTotal", 200.0);
    e.janela.setProperty("PrecoTotalAuto", 50.0);
    e.janela.setProperty("PrecoTotalAutoAcumulado", 50.0);
    auto capitulo = [&](const QString &art, const QString &descricao, const QString &orcamento, const QString &valorAuto) {
        const int r = e.MSFG->Rows();
        e.MSFG->setRows(r + 1);
        e.MSFG->setTextMatrix(r, 2, art);
        e.MSFG->setTextMatrix(r, 3, descricao);
        e.MSFG->setTextMatrix(r, 4, orcamento);
        e.MSFG->setTextMatrix(r, 8, valorAuto);
        e.MSFG->setTextMatrix(r, 9, valorAuto);
        e.MSFG->setTextMatrix(r, 12, QStringLiteral("0"));
    };
    capitulo(QStringLiteral("1"), QStringLiteral("Quarto"), QStringLiteral("200,00  "), QStringLiteral("50,00  "));
    capitulo(QStringLiteral("2"), QStringLiteral("Nada"), QStringLiteral("100,00"), QStringLiteral("0,00"));
    capitulo(QStringLiteral("3"), QStringLiteral("Sem orçamento"), QStringLiteral("0,00"), QStringLiteral("7,00"));
    imprime(&e.janela, true);

    EXPECT_EQ(figuras(QStringLiteral(" Quarto")).mid(0, 3),
              (QStringList{Listagens::Moeda(200.0), Listagens::Moeda(50.0), QStringLiteral("25,0%")}));
    EXPECT_EQ(figuras(QStringLiteral(" Nada")), (QStringList{Listagens::Moeda(100.0)}));
    EXPECT_EQ(figuras(QStringLiteral(" Sem orçamento")),
              (QStringList{Listagens::Moeda(0.0), Listagens::Moeda(7.0), Listagens::Moeda(7.0)}));
    EXPECT_TRUE(escrita(QStringLiteral("RESUMO POR CAPÍTULOS")));
    EXPECT_TRUE(escrita(QStringLiteral("Valor Total")));
}

// With the default top margin the report and its balance map printed the firm's name at y 0 to
// 12.5 pt, on the sheet's top edge, which most printers cut; and a full page of the balance map
// printed its page's number in the band along the foot. Every text of either, read back from the
// PDF, keeps inside the part of the sheet a printer reaches; a margin set larger still counts.
TEST_F(ImprimirAutosTest, EveryTextStaysInsideThePrintableAreaWhateverTheTopMargin)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    LogotipoVisivel = false;
    TempDir pasta;
    struct Caso
    {
        bool mapa;
        int margem;
        int linhas = 1; // lines measured; 80 fill more than a page
    };
    for (const Caso c : {Caso{false, 0}, Caso{true, 0}, Caso{false, 3}, Caso{true, 0, 80}, Caso{false, 0, 80}}) {
        SCOPED_TRACE(c.mapa ? "balance map" : "report");
        SCOPED_TRACE(c.linhas);
        caixas["Check3"]->setChecked(c.mapa);
        MargemTopoImpressao = c.margem;
        JanelaFalsa e("frmAutos2");
        e.capituloMedido();
        for (int k = 2; k <= c.linhas; ++k)
            e.linha(QStringLiteral("»1.%1").arg(k), QStringLiteral("Medida"), QStringLiteral("m2"), QStringLiteral("10"), QStringLiteral("5,00"),
                    false, 1, QStringLiteral("4"), QStringLiteral("20,00"), QStringLiteral("6"));
        pdf::PdfSurface ficheiro;
        const QString caminho = pasta.path(QStringLiteral("autos%1%2%3.pdf").arg(c.mapa).arg(c.margem).arg(c.linhas));
        ASSERT_TRUE(ficheiro.BeginFile(caminho, QPageSize(QPageSize::A4), c.mapa));
        imprime(&e.janela, false, &ficheiro);
        ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
        ASSERT_TRUE(pdfcheck::isValid(caminho));
        const double margem = print::PrinterMarginCm / 2.54 * 72;
        const QList<pdfcheck::Word> palavras = pdfcheck::words(caminho);
        ASSERT_FALSE(palavras.isEmpty());
        const QStringList fora = pdfcheck::outsidePrintableArea(palavras);
        EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
        const bool empresa = std::any_of(palavras.begin(), palavras.end(), [](const pdfcheck::Word &w) { return w.text == QStringLiteral("Construções"); });
        EXPECT_TRUE(empresa);
        if (c.margem == 3) {
            // A margin past the printer's is the user's: three lines down.
            const auto w = std::find_if(palavras.begin(), palavras.end(), [](const pdfcheck::Word &p) { return p.text == QStringLiteral("Construções"); });
            ASSERT_NE(w, palavras.end());
            EXPECT_GT(w->yMin, 2 * margem);
        }
    }
    shell::setDocumentOpener({});
}

// A work's name of any length, as long as the budget's properties take, prints whole in the head
// of the report, its balance map and the summary, within the sheet and over none of the head's
// other texts: the report's name ran off the sheet at 255 characters and the three dropped what
// two lines did not hold.
// Every line of the head as long as the budget's properties take (the works' name, its place,
// owner and reference) prints in every head within the sheet, clear of the date and of the lines
// below it, on every paper the print dialog offers, each paper with a length of its own: from 150
// characters the certificate's reference and date printed over each other, and from 110 they ran
// off the sheet. A chapter's unit by the month in bold stands between its column's rules: on a
// Statement sheet the unit column's rule struck it.
TEST_F(ImprimirAutosTest, EveryHeadLineOfAnyLengthWrapsInEveryHeadWithinTheSheetOnEveryPaper)
{
    shell::setDocumentOpener([](const QString &) { return true; });
    TempDir pasta;
    JanelaFalsa relatorio("frmAutos2");
    relatorio.capituloMedido();
    relatorio.linha(QStringLiteral("1.2"), QStringLiteral("Estaleiro"), QStringLiteral("mês"), QStringLiteral("6"), QStringLiteral("500,00"), true,
                    1, QStringLiteral("1"), QStringLiteral("500,00"), QStringLiteral("5"));
    JanelaFalsa resumo("frmResumoAutos2", 1);
    resumo.janela.setProperty("PrecoTotal", 200.0);
    resumo.janela.setProperty("PrecoTotalAuto", 50.0);
    resumo.janela.setProperty("PrecoTotalAutoAcumulado", 50.0);
    resumo.MSFG->setRows(2);
    for (const auto &[c, texto] : {std::pair{2, "1"}, {3, "Quarto"}, {4, "200,00"}, {8, "50,00"}, {9, "50,00"}, {12, "0"}})
        resumo.MSFG->setTextMatrix(1, c, QString::fromUtf8(texto));
    struct Caso
    {
        const char *nome;
        QWidget *origem;
        bool mapa, resumo;
    };
    const Caso casos[] = {
        {"report", &relatorio.janela, false, false},
        {"balance map", &relatorio.janela, true, false},
        {"summary", &resumo.janela, false, true},
    };
    for (const Caso &caso : casos)
        for (int papel = 0; papel < PapeisImpressao::NumeroPapeis; ++papel) {
            const int tamanho = nomeslongos::Comprimentos[std::size_t(papel) % nomeslongos::Comprimentos.size()];
            SCOPED_TRACE(std::string(caso.nome) + ", " + PapeisImpressao::DoIndice(papel).nome + ", head lines of " + std::to_string(tamanho));
            caixas["Check3"]->setChecked(caso.mapa);
            pdf::PdfSurface ficheiro;
            const QString caminho = pasta.path(QStringLiteral("%1-%2.pdf").arg(QString::fromLatin1(caso.nome)).arg(papel));
            ASSERT_TRUE(ficheiro.BeginFile(caminho, PapeisImpressao::Tamanho(papel), caso.mapa));
            RegistoRelatorios::ContextoImpressao c;
            c.dialogo = &dialogo;
            c.origem = caso.origem;
            c.superficie = &ficheiro;
            c.cabecalho[0] = QStringLiteral("Construções Lda");
            nomeslongos::PreencheCabecalho(c.cabecalho, tamanho);
            c.tamanhoLetra = TamanhoLetraImpressao;
            ImprimirAutos::Imprimir(c, caso.resumo);
            ASSERT_TRUE(ficheiro.fileWritten()) << ficheiro.lastError().toStdString();
            for (const QString &f : nomeslongos::Faltas(caminho, nomeslongos::TextosCabecalho(tamanho)))
                ADD_FAILURE() << f.toStdString();
        }
    shell::setDocumentOpener({});
}

TEST_F(ImprimirAutosTest, ALastLineJustPastThePageLimitOpensNoTrailingPage)
{
    // Lines per page: the first n for which the line after it passes PageHeight - 8 lh.
    auto linhasPagina = [this](int margem) {
        const double y0 = double(std::lround((s.TopMarginLines(margem, lh) + 17) * lh));
        int n = 1;
        while (y0 + n * lh <= s.PageHeight() - 8 * lh)
            ++n;
        return n;
    };
    // A report of r plain rows has 5 + 2r lines: title, rows two lines apart, the closing total.
    MargemTopoImpressao = (linhasPagina(0) - 5) % 2 == 0 ? 0 : 1;
    const int linhas = (linhasPagina(MargemTopoImpressao) - 5) / 2;
    for (int extra : {0, 1}) {
        JanelaFalsa e("frmAutos2");
        for (int k = 0; k < linhas + extra; ++k)
            e.linha(QString::number(k + 1), QStringLiteral("Linha"));
        RecordingSurface superficie;
        imprime(&e.janela, false, &superficie);
        EXPECT_EQ(superficie.pageCount(), 1 + extra) << extra;
    }
}

class SelecaoAutosTest : public ImprimirAutosTest
{
protected:
    SelecaoAutosTest()
    {
        w = a.abre();
        TabelaAutos::AcrescentaAutos(DbOrcamento, QStringLiteral("Autos0"), 2);
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Auto2 = 3 WHERE Ordem = 2"));
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Autos0 SET Selecao2 = 1 WHERE Ordem = 4"));
        w->Actualizar();
        w->MudaAuto(2);
    }
    // The selection row of the line of that Ordem.
    int linha(qint64 ordem) const { return FixtureAutos::linhaDe(*w, ordem) - 1; }

    FixtureAutos a;
    std::unique_ptr<frmAutos2> w;
};

TEST_F(SelecaoAutosTest, MeasuredAndStoredLinesComeChosenAndOkStoresTheChoiceByID)
{
    frmSelecionarAutos2 sel;
    sel.frm_Autos = w.get();
    sel.Form_Load();
    EXPECT_TRUE(sel.Escolhida(linha(2))) << "measured in report 2";
    EXPECT_TRUE(sel.Escolhida(linha(1))) << "its chapter";
    EXPECT_TRUE(sel.Escolhida(linha(4))) << "stored for report 2";
    EXPECT_FALSE(sel.Escolhida(linha(3)));
    EXPECT_FALSE(sel.Escolhida(linha(5)));
    // Quant. and P. Artigo are the report's own: what line 2 measures in it and what that is worth.
    EXPECT_EQ(FuncoesPublicas::LeNumero(sel.MSFG->TextMatrix(linha(2), 4)), 3.0);
    EXPECT_EQ(FuncoesPublicas::LeNumero(sel.MSFG->TextMatrix(linha(2), 6)),
              FuncoesPublicas::LeNumero(w->MSFG->TextMatrix(FixtureAutos::linhaDe(*w, 2), GrelhaAutos::ColValorAuto)));
    EXPECT_GT(FuncoesPublicas::LeNumero(sel.MSFG->TextMatrix(linha(2), 6)).value_or(0), 0);
    // A drag from an unchosen row chooses what it covers; one from a chosen row un-chooses.
    sel.Arrasta(linha(3), linha(3), linha(3));
    sel.Arrasta(linha(4), linha(4), linha(4));
    sel.Ok_Click();
    EXPECT_FALSE(sel.Cancela);
    EXPECT_TRUE(LinhasImprimir[linha(3)]);
    EXPECT_FALSE(LinhasImprimir[linha(4)]);
    EXPECT_TRUE(a.campo(a.linhaAuto(3), QStringLiteral("Selecao2")).toBool());
    EXPECT_FALSE(a.campo(a.linhaAuto(4), QStringLiteral("Selecao2")).toBool());
    EXPECT_TRUE(a.campo(a.linhaAuto(2), QStringLiteral("Selecao2")).toBool());
    EXPECT_FALSE(a.campo(a.linhaAuto(2), QStringLiteral("Selecao1")).toBool());
}

TEST_F(SelecaoAutosTest, UnderTheFilterTheChoiceStillReachesItsOwnLines)
{
    w->Check1->setChecked(true);
    w->Check1_Click();
    frmSelecionarAutos2 sel;
    sel.frm_Autos = w.get();
    sel.Form_Load();
    const int r = linha(2);
    ASSERT_GE(r, 1);
    sel.Arrasta(r, r, r);
    sel.Ok_Click();
    EXPECT_FALSE(a.campo(a.linhaAuto(2), QStringLiteral("Selecao2")).toBool());
    EXPECT_TRUE(a.campo(a.linhaAuto(4), QStringLiteral("Selecao2")).toBool()) << "a line the filter hides keeps its mark";
}

TEST_F(SelecaoAutosTest, ChosenLinesAlonePrintAndCancelPrintsNothing)
{
    registerReportsWindows();
    opcoes["Option3"]->setChecked(true);
    dialogo.setProperty("frm", QVariant::fromValue<QObject *>(w.get()));
    scriptedHost().expectModal([](QWidget &janela) {
        auto *sel = qobject_cast<frmSelecionarAutos2 *>(&janela);
        EXPECT_TRUE(sel);
        if (sel)
            sel->Ok_Click();
        return 1;
    });
    imprime(w.get());
    EXPECT_TRUE(escrita(Listagens::SemMarcasNivel(w->MSFG->TextMatrix(FixtureAutos::linhaDe(*w, 2), 2))));
    EXPECT_TRUE(s.texts().filter(QStringLiteral("Pintura")).isEmpty()) << "not chosen";
    EXPECT_TRUE(s.texts().filter(QStringLiteral("Acabamentos")).isEmpty()) << "not chosen";
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintPreview")).size(), 1);

    RecordingSurface outra;
    scriptedHost().expectModal([](QWidget &janela) {
        if (auto *sel = qobject_cast<frmSelecionarAutos2 *>(&janela))
            sel->Cancelar_Click();
        return 0;
    });
    imprime(w.get(), false, &outra);
    EXPECT_TRUE(outra.calls(QStringLiteral("DoPrintPreview")).isEmpty());
    EXPECT_EQ(NomeFonteImpressao, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(w->MSFG->isVisibleTo(w.get()));
}

TEST_F(SelecaoAutosTest, EditorAndSummaryPrintAtOnceInDirectPrintModeWithTheOfferedChoice)
{
    registerPrintingWindows();
    registerReportsWindows();
    const bool directa = ImpressaoDirecta;
    ImpressaoDirecta = true;
    scriptedHost().reset();
    // No window is shown: the selection stores what it offers and both printouts reach the preview.
    w->Imprimir();
    frmResumoAutos2 resumo;
    resumo.editor = w.get();
    resumo.show();
    resumo.Imprimir();
    ImpressaoDirecta = directa;
    ASSERT_EQ(scriptedHost().previews().size(), 2);
    EXPECT_EQ(scriptedHost().previews()[0].title, QStringLiteral("Auto de Medição nº 2"));
    EXPECT_EQ(scriptedHost().previews()[1].title, QStringLiteral("Resumo - Auto de Medição nº 2"));
    EXPECT_TRUE(a.campo(a.linhaAuto(2), QStringLiteral("Selecao2")).toBool());
    EXPECT_FALSE(a.campo(a.linhaAuto(3), QStringLiteral("Selecao2")).toBool());
    for (ChildWindow *janela : WindowRegistry::loaded(QStringLiteral("frmImprimir")))
        janela->close();
}

} // namespace
