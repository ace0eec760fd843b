// Wrapping and widening of printed descriptions, measured at 10 units a character.

#include "printing/QuebraTexto.h"

#include <gtest/gtest.h>

namespace {

long quebraMedida(const QString &t)
{
    return long(t.size()) * 10;
}

QStringList quebraTextos(const std::vector<QuebraTexto::Linha> &linhas)
{
    QStringList t;
    for (const auto &l : linhas)
        t << (l.paragrafo ? QStringLiteral("¶") : l.texto);
    return t;
}

} // namespace

TEST(QuebraTexto, DivideKeepsParagraphsIndentsAndBreaksLongWords)
{
    const struct
    {
        QString texto;
        long largura;
        QStringList esperado;
    } casos[] = {
        {QStringLiteral("um dois tres"), 90, {QStringLiteral(" um dois"), QStringLiteral(" tres")}},
        {QStringLiteral("um\n\ndois"), 80, {QStringLiteral(" um"), QStringLiteral("¶"), QString(), QStringLiteral("¶"), QStringLiteral(" dois")}},
        {QStringLiteral("um\r\ndois\n"), 80, {QStringLiteral(" um\r"), QStringLiteral("¶"), QStringLiteral(" dois"), QStringLiteral("¶")}},
        {QStringLiteral("  recuo"), 200, {QStringLiteral("   recuo")}},
        {QStringLiteral("abcdefghijkl"), 50, {QStringLiteral(" abc"), QStringLiteral(" def"), QStringLiteral(" ghi"), QStringLiteral(" jkl")}},
        {QStringLiteral("a abcdefghij"), 50, {QStringLiteral(" a"), QStringLiteral(" abc"), QStringLiteral(" def"), QStringLiteral(" ghi"), QStringLiteral(" j")}},
        {QString(), 50, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(quebraTextos(QuebraTexto::Divide(c.texto, c.largura, quebraMedida)), c.esperado);
    }
}

TEST(QuebraTexto, JustificaWidensGapsLeftToRightAndStops)
{
    EXPECT_EQ(QuebraTexto::Justifica(QStringLiteral(" a b c"), 90, quebraMedida), QStringLiteral(" a  b  c"));
    EXPECT_EQ(QuebraTexto::Justifica(QStringLiteral(" a b c"), 80, quebraMedida), QStringLiteral(" a  b c"));
    // No gap to widen, or already wide enough: as it is.
    EXPECT_EQ(QuebraTexto::Justifica(QStringLiteral(" palavra"), 500, quebraMedida), QStringLiteral(" palavra"));
    EXPECT_EQ(QuebraTexto::Justifica(QStringLiteral(" a b"), 10, quebraMedida), QStringLiteral(" a b"));
    // A measure that does not grow with blanks ends the widening.
    EXPECT_EQ(QuebraTexto::Justifica(QStringLiteral(" a b"), 500, [](const QString &t) { return long(QString(t).remove(' ').size()); }),
              QStringLiteral(" a b"));
}

// A head's line held to two lines: wrapped under the text after its label, the second ending in
// "…" where the text goes on, each line within its room; a word the first line broke goes on
// whole on the second, no blank put inside it.
TEST(QuebraTexto, AHeadLineHeldToItsLinesEndsInAnEllipsisAndKeepsAWordWhole)
{
    struct Escrita
    {
        double x, y, largura;
        QString texto;
    };
    const struct
    {
        QString texto;
        QStringList esperado;
    } casos[] = {
        {QStringLiteral("Ref: aaa bbb ccc ddd eee fff"), {QStringLiteral("Ref: aaa"), QStringLiteral("bbb ccc…")}},
        {QStringLiteral("Ref: abcdefghijklmnop qr"), {QStringLiteral("Ref: abcdef"), QStringLiteral("ghijklm…")}},
        {QStringLiteral("Ref: aaa"), {QStringLiteral("Ref: aaa")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        std::vector<Escrita> escritas;
        const QuebraTexto::Escrita escreve = [&](double x, double y, const QString &t, double l) { escritas.push_back({x, y, l, t}); };
        // 80 for the text after the label: Divide keeps a line under its room.
        const int linhas = QuebraTexto::ImprimeLinhaCabecalho(quebraMedida, escreve, 0, 0, 130, 10, c.texto, QStringLiteral("Ref: "), 2);
        ASSERT_EQ(linhas, int(c.esperado.size()));
        QStringList textos;
        for (const Escrita &e : escritas) {
            textos << e.texto;
            EXPECT_LE(double(quebraMedida(e.texto)), e.largura) << e.texto.toStdString();
        }
        EXPECT_EQ(textos, c.esperado);
        if (escritas.size() > 1) {
            EXPECT_EQ(escritas[1].x, double(quebraMedida(QStringLiteral("Ref: "))));
        }
    }
}
