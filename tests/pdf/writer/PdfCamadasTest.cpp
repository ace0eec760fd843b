/*
 * Writes two documents with layers and checks them from two sides: the marks in the open page's
 * content, and the objects and catalogue entries of the finished file. The page lines are read
 * before EndDoc, the file after it. camadasReferencia turns a layer's name into its object
 * reference, so the expected texts follow whatever numbers the writer gave out.
 */
#include "pdf/PdfNavegacaoTeste.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// "n 0 R" of the layer object named name.
QByteArray camadasReferencia(const QMap<int, QByteArray> &objects, const QByteArray &name)
{
    // The closing parenthesis makes the whole name count, and letter case counts too: a layer
    // stored as "OBRA" would not be found as "Obra".
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->startsWith(QByteArray("<</Type /OCG /Name (" + name + ')')))
            return QByteArray::number(it.key()) + " 0 R";
    // A name not found gives a text that no file entry matches, so the check fails and its message
    // shows the name.
    return "missing " + name;
}

} // namespace

TEST(PdfCamadas, LayersAreMarkedListedAndSwitchedByTheirStates)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("camadas.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.SetDocProperty(QStringLiteral("Camadas"));
    pdf.BeginPage();
    qsizetype read = 0;
    // Closing with nothing open must write nothing, since a lone EMC would unbalance the page's
    // marked content.
    pdf.EndLayer();
    pdf.EndConditionalLayer();
    EXPECT_TRUE(pdf.pageLinesSince(read).isEmpty());
    pdf.BeginLayer(QStringLiteral("Obra"));
    pdf.DrawRect(1, 1, 10, 10);
    pdf.EndLayer();
    // Layer names match without regard to case, so this reopens LAY_1. The false does not switch
    // it off: Obra still ends in the /ON list.
    pdf.BeginLayer(QStringLiteral("OBRA"), false);
    pdf.EndLayer();
    // From here on layers are left open: the next ones nest inside without an EMC between them,
    // and EndDoc must still give a valid file.
    pdf.BeginLayer(QStringLiteral("Notas"), false);
    pdf.BeginLayer(QStringLiteral("SCREEN"));
    pdf.BeginLayer(QStringLiteral("PRINTER"), true);
    // Two names parted by a comma and a space, with rule 2, become the /OCMD with /AllOn that is
    // looked for below.
    pdf.BeginConditionalLayer(QStringLiteral("Obra, Notas"), 2);
    pdf.EndConditionalLayer();
    // An empty list of layers still opens a mark and takes its own name, GRLAY_2.
    pdf.BeginConditionalLayer(QString(), 0);
    const QList<QByteArray> lines = pdf.pageLinesSince(read);
    EXPECT_EQ(lines.first(), "/OC /<P>LAY_1 BDC");
    EXPECT_TRUE(lines.contains("EMC"));
    EXPECT_EQ(lines.count("/OC /<P>LAY_1 BDC"), 2);
    EXPECT_EQ(lines.mid(lines.size() - 6),
              (QList<QByteArray>{"/OC /<P>LAY_2 BDC", "/OC /<P>LAY_3 BDC", "/OC /<P>LAY_4 BDC", "/OC /<P>GRLAY_1 BDC", "EMC",
                                 "/OC /<P>GRLAY_2 BDC"}));
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();

    const QMap<int, QByteArray> objects = navegacao::objects(path);
    const QByteArray obra = camadasReferencia(objects, "Obra"), notas = camadasReferencia(objects, "Notas"),
                     screen = camadasReferencia(objects, "SCREEN"), printer = camadasReferencia(objects, "PRINTER");
    int groups = 0;
    bool conditional = false;
    for (const QByteArray &o : objects) {
        groups += o.startsWith("<</Type /OCG ");
        conditional |= o == "<</Type /OCMD\r/OCGs [" + obra + ' ' + notas + " ]\r/P /AllOn\r>>";
    }
    // Five BeginLayer calls give four groups, as "OBRA" reuses the first.
    EXPECT_EQ(groups, 4);
    EXPECT_TRUE(conditional);
    const QByteArray file = pdfBytes(path);
    EXPECT_TRUE(file.startsWith("%PDF-1.5\n"));
    EXPECT_TRUE(file.contains(QByteArray("/AS [ <</Event /Print /OCGs [" + printer + ' ' + screen + " ] /Category [/Print]>> <</Event /View /OCGs ["
                              + printer + ' ' + screen + " ] /Category [/View]>> ]")));
    // PRINTER starts in /OFF although it was begun with true.
    EXPECT_TRUE(file.contains(QByteArray("\n/ON [" + obra + ' ' + screen + " ] \n/OFF [" + notas + ' ' + printer + " ] \n")));
    EXPECT_TRUE(file.contains(QByteArray("/Properties <</" + pdf.resourcePrefix() + "LAY_1 " + obra + ' ')));
    EXPECT_TRUE(file.contains("GRLAY_2 "));
    ASSERT_TRUE(pdfcheck::isValid(path));
}

TEST(PdfCamadas, OrderNestsChildrenAndListsLoopsOnce)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("ordem.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.SetDocProperty(QStringLiteral("Camadas"));
    pdf.BeginPage();
    const char *layers[][2] = {{"P", ""}, {"Q", "P"}, {"R", "P"}, {"S", "Q"}, {"Escondida", ""},
                               {"X", "Y"}, {"Y", "X"}, {"Z", "p"}};
    for (const auto &l : layers) {
        // The cast to QByteArray compares the characters; two const char pointers would compare
        // addresses. The third argument is false for Escondida alone, which keeps it out of
        // /Order.
        pdf.BeginLayer(QString::fromLatin1(l[0]), true, QByteArray(l[0]) != "Escondida", QString::fromLatin1(l[1]));
        // Each layer is closed before the next begins, so the nesting in /Order comes from the
        // parent names and not from open marks.
        pdf.EndLayer();
    }
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QMap<int, QByteArray> objects = navegacao::objects(path);
    const auto r = [&](const char *name) { return camadasReferencia(objects, name); };
    // Z names a parent only by another letter case: it hangs nowhere. X and Y are each other's
    // parents: the first of them stands at the top, once.
    EXPECT_TRUE(pdfBytes(path).contains(QByteArray("/Order [(Camadas) " + r("P") + " [" + r("Q") + " [" + r("S") + " ] " + r("R")
                                        + " ] " + r("X") + " [" + r("Y") + " ] ]>>  >>")))
        << pdfBytes(path).right(600).constData();
}
