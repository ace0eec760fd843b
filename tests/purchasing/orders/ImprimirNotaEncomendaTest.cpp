// The order printout of a comparison map, drawn on the recording surface: its rows, its pages,
// the closing block and what it leaves of the shared print settings.

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "purchasing/orders/ImprimirNotaEncomenda2.h"
#include "support/RecordingSurface.h"

#include <QScopeGuard>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using NotaEncomenda::DadosEncomenda;

DadosEncomenda dadosNota(int linhasObservacoes)
{
    DadosEncomenda d;
    d.referenciaMapa = QStringLiteral("R7/42");
    d.textoInicial = QStringLiteral("ABERTURA do contrato");
    d.fornecedor = QStringLiteral("Ferros");
    d.nif = QStringLiteral("123");
    d.textos = {QStringLiteral("Escola"), QStringLiteral("Aço"), QStringLiteral("1000"), QStringLiteral("P12"), QStringLiteral("Junho"),
                QStringLiteral("60 dias"), QString(), QStringLiteral("05 março 2026"), QString()};
    QStringList linhas;
    for (int i = 1; i <= linhasObservacoes; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    d.textos[6] = linhas.join(QStringLiteral("\r\n"));
    return d;
}

// The TextOut calls whose text starts with the fragment.
QList<RecordingSurface::Call> textosQueComecam(const RecordingSurface &s, const QString &inicio)
{
    QList<RecordingSurface::Call> encontrados;
    for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
        if (c.args[2].toString().startsWith(inicio))
            encontrados << c;
    return encontrados;
}

class ImprimirNotaEncomendaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        fonte = NomeFonteImpressao;
        escala = EscalaImpressao;
        tamanho = TamanhoLetraImpressao;
        margem = MargemTopoImpressao;
    }
    void TearDown() override
    {
        NomeFonteImpressao = fonte;
        EscalaImpressao = escala;
        TamanhoLetraImpressao = tamanho;
        MargemTopoImpressao = margem;
    }
    QString fonte;
    int escala = 0;
    double tamanho = 0;
    int margem = 0;
};

TEST_F(ImprimirNotaEncomendaTest, ContractPagesKeepEverythingWithinThePageAndTheClosingBlockAboveThePageNumber)
{
    NomeFonteImpressao.clear();
    EscalaImpressao = 25;
    TamanhoLetraImpressao = 8;
    MargemTopoImpressao = 3;
    struct Caso
    {
        int linhas;
        long paginas;
    };
    // 100 remark lines end on page 3 with room for the signatures; 140 leave too little room
    // on page 3, so the signatures go on a page of their own.
    for (const Caso c : {Caso{100, 3}, Caso{140, 4}}) {
        SCOPED_TRACE(c.linhas);
        RecordingSurface s;
        ImprimirNotaEncomenda2::Imprimir(nullptr, s, dadosNota(c.linhas), {9, 7, true, true});
        ASSERT_EQ(s.pageCount(), c.paginas);
        EXPECT_EQ(s.title(), QStringLiteral("Contrato de Subempreitada"));
        EXPECT_TRUE(s.texts(1).contains(QStringLiteral(" ABERTURA do contrato")));
        for (long p = 1; p <= c.paginas; ++p) {
            EXPECT_TRUE(s.texts(p).contains(QStringLiteral("CONTRATO DE SUBEMPREITADA")));
            const QString numero = QStringLiteral("Pág. %1").arg(p) + (p < c.paginas ? QStringLiteral("/...") : QString());
            EXPECT_TRUE(s.texts(p).contains(numero)) << p;
            if (p > 1) {
                EXPECT_FALSE(s.texts(p).join(QString()).contains(QStringLiteral("ABERTURA"))) << p;
            }
        }
        for (const RecordingSurface::Call &t : s.calls(QStringLiteral("TextOut"))) {
            EXPECT_LE(t.args[1].toDouble() + RecordingSurface::LineHeight, s.PageHeight()) << t.toString().toStdString();
            EXPECT_FALSE(t.args[2].toString().contains(QLatin1Char('\r')));
            EXPECT_EQ(t.fontFace, QStringLiteral("Arial"));
        }
        const auto numeros = textosQueComecam(s, QStringLiteral("Pág. "));
        const auto assinaturas = textosQueComecam(s, QStringLiteral("Assinatura: "));
        ASSERT_EQ(assinaturas.size(), 2);
        ASSERT_FALSE(numeros.isEmpty());
        EXPECT_EQ(assinaturas.front().page, c.paginas);
        EXPECT_LE(assinaturas.front().args[1].toDouble() + RecordingSurface::LineHeight, numeros.back().args[1].toDouble());
        // Signatures on a page of their own: the rows all stay on the page before.
        if (c.paginas == 4) {
            EXPECT_TRUE(s.texts(4).filter(QStringLiteral("linha")).isEmpty());
        }
    }
    // No shared setting is changed by printing.
    EXPECT_TRUE(NomeFonteImpressao.isEmpty());
    EXPECT_EQ(EscalaImpressao, 25);
    EXPECT_EQ(TamanhoLetraImpressao, 8);
    EXPECT_EQ(MargemTopoImpressao, 3);
}

// Printed in English, the order note and the contract write their own words in English: the
// title, the headings of the fields, the supplier's taxpayer number and the signature block.
TEST_F(ImprimirNotaEncomendaTest, TheFixedWordsArePrintedInTheLanguageOfThePrintout)
{
    const auto repoe = qScopeGuard([] {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    });
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    for (const bool contrato : {false, true}) {
        SCOPED_TRACE(contrato);
        RecordingSurface s;
        ImprimirNotaEncomenda2::Imprimir(nullptr, s, dadosNota(3), {9, 7, true, contrato});
        EXPECT_EQ(s.title(), contrato ? QStringLiteral("Subcontract") : QStringLiteral("Purchase Order"));
        QStringList todos;
        for (long p = 1; p <= s.pageCount(); ++p)
            todos << s.texts(p);
        const QString escrito = todos.join(QLatin1Char('\n'));
        for (const char *portugues : {"Elaborado por", "Assinatura", "Condições de Pagamento", "Outras Condições", "V/ proposta", "NIF"}) {
            EXPECT_FALSE(escrito.contains(QString::fromUtf8(portugues))) << portugues;
        }
        EXPECT_TRUE(escrito.contains(QStringLiteral("Payment Terms:")));
        EXPECT_TRUE(escrito.contains(QStringLiteral("VAT No.")));
    }
}

TEST_F(ImprimirNotaEncomendaTest, SupplyRowsWrapWidenAndBreakLikeTheText)
{
    DadosEncomenda d = dadosNota(0);
    d.textos[4] = QStringLiteral("A\r\n\r\nB");
    d.textos[8] = QStringLiteral("Rui");
    // Three lines without a line feed: the first two widened to the column, the last as it is.
    QStringList palavras;
    for (int i = 0; i < 30; ++i)
        palavras << QStringLiteral("palavra");
    d.textos[2] = palavras.join(QLatin1Char(' '));
    d.textos[1] = QString(300, QLatin1Char('x'));
    RecordingSurface s;
    ImprimirNotaEncomenda2::Imprimir(nullptr, s, d, {9, 7, false, false});
    ASSERT_EQ(s.pageCount(), 1);
    EXPECT_TRUE(s.calls(QStringLiteral("DoPrint")).size() == 1);
    EXPECT_EQ(s.title(), QStringLiteral("Nota de Encomenda"));
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains(QStringLiteral("NOTA DE ENCOMENDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fornecedor:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Prazo de fornecimento:")));
    EXPECT_TRUE(t.contains(QStringLiteral("Elaborado por: Rui")));
    EXPECT_TRUE(t.contains(QStringLiteral("Data: 05 março 2026")));
    EXPECT_TRUE(textosQueComecam(s, QStringLiteral("Assinatura")).isEmpty());

    const auto y = [&](const QString &texto) {
        for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut")))
            if (c.args[2].toString() == texto)
                return c.args[1].toDouble();
        ADD_FAILURE() << texto.toStdString();
        return -1.0;
    };
    // The supplier's name on the label's row, its number on the next.
    EXPECT_EQ(y(QStringLiteral(" (NIF 123)")), y(QStringLiteral(" Ferros")) + RecordingSurface::LineHeight);
    // An empty paragraph is an empty row between its neighbours.
    EXPECT_EQ(y(QStringLiteral(" B")), y(QStringLiteral(" A")) + 2 * RecordingSurface::LineHeight);

    const double u = s.PageWidth() / 145.0;
    const auto linhasCom = [&](const QString &fragmento) {
        QStringList l;
        for (const QString &texto : t)
            if (texto.startsWith(QLatin1Char(' ')) && texto.contains(fragmento))
                l << texto;
        return l;
    };
    const QStringList valor = linhasCom(QStringLiteral("palavra"));
    ASSERT_EQ(valor.size(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_GE((valor[i].size() + 1) * RecordingSurface::CharWidth, std::lround(80 * u)) << i;
    EXPECT_FALSE(valor[2].contains(QStringLiteral("  ")));
    // A word wider than the column is broken, every piece within it.
    const QStringList partes = linhasCom(QStringLiteral("xxx"));
    ASSERT_GE(partes.size(), 3);
    for (const QString &p : partes)
        EXPECT_LT(p.size() * RecordingSurface::CharWidth, std::lround(82 * u));
}

} // namespace
