/*
 * Draws form fields, hangs scripts on fields, pages and the document, and reads the finished file
 * back. camposCampo picks a field's object by its name, camposReferencia reads the object number
 * that follows a key, and qpdf then prints the script stream of that number. A second document in
 * PDF/A mode shows that the fields stay while the scripts go.
 */
#include "pdf/PdfNavegacaoTeste.h"

#include "common/Linguagens2.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The field object whose /T is name.
QByteArray camposCampo(const QMap<int, QByteArray> &objects, const QByteArray &name)
{
    // The closing parenthesis keeps "total" from matching "total.net" or "totals", and the space
    // after /T keeps a /TU tooltip from matching.
    for (const QByteArray &o : objects)
        if (o.contains("/Subtype /Widget") && o.contains(QByteArray(" /T (" + name + ')')))
            return o;
    return QByteArray();
}

// Reads the digits up to the next space: after the key "/JS ", the text "12 0 R" gives 12. A
// missing key gives 0, which is no usable object number in a PDF.
int camposReferencia(const QByteArray &object, const QByteArray &key)
{
    const qsizetype at = object.indexOf(key);
    return at < 0 ? 0 : object.mid(at + key.size()).split(' ').first().toInt();
}

} // namespace

TEST(PdfCampos, FieldsCarryTheirFlagsValuesAndActions)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("campos.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    // Three calls made too early, each reported with its own message: a field before any page, a
    // page script before any page, and an event for a field not yet drawn. The document stays
    // usable after them.
    pdf.DrawField(QStringLiteral("perdido"), 0, 1, 1, 10, 10);
    EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.DrawField"));
    EXPECT_TRUE(pdf.ErrDescription().startsWith(Linguagens2::Traduz(6039)));
    pdf.OnDocEvent(0, QStringLiteral("app.alert(1);"));
    EXPECT_TRUE(pdf.ErrDescription().startsWith(Linguagens2::Traduz(6040)));
    pdf.BeginPage();
    // Sizes are in tenths of a point: 120 shows up as "12 Tf" in the field's /DA.
    pdf.SetFont(QStringLiteral("Arial"), 120);
    pdf.OnFieldEvent(7, QStringLiteral("total"), QStringLiteral("cedo();"));
    EXPECT_TRUE(pdf.ErrDescription().startsWith(Linguagens2::Traduz(6041)));

    // y counts down from the top of the page while /Rect counts up from the bottom: on a page 842
    // high, y 20 gives 822 and the lower edge 842 - 20 - 15 = 807. The "40" is the /MaxLen of a
    // text field; other field types read that argument differently.
    pdf.DrawField(QStringLiteral("f0"), 0, 10, 20, 100, 15, QStringLiteral("Orçamento"), QStringLiteral("40"),
                  QStringLiteral("Nome da obra"), 0);
    // The low bits choose the annotation's /F: 0 gives /F 4, 2 leaves the entry out and 3 gives /F
    // 2. The higher bits of f3 together give the dashed border of width 2 and the alignment /Q 2.
    pdf.DrawField(QStringLiteral("f2"), 0, 10, 40, 100, 15, QString(), QString(), QString(), 2);
    pdf.DrawField(QStringLiteral("f3"), 0, 10, 60, 100, 15, QString(), QString(), QString(), 3 + 0x800 + 0x1000 + 0x8000 + 0x20000);
    // "TRUE" switches the box on and writes a /V, while "yes" for the next box does not. The
    // 0x400000 changes the mark from (4) to (5).
    pdf.DrawField(QStringLiteral("sim"), 1, 10, 80, 10, 10, QStringLiteral("TRUE"), QString(), QString(), 0x400000);
    pdf.DrawField(QStringLiteral("yes"), 1, 30, 80, 10, 10, QStringLiteral("yes"));
    // For a list, "2" is the chosen entry counted from one, so /V is b.
    pdf.DrawField(QStringLiteral("combo"), 3, 10, 100, 50, 15, QStringLiteral("a|b|c"), QStringLiteral("2"));
    // A button takes its script in that same argument. The OnFieldEvent call after it replaces the
    // script, so one /A remains and it runs depois().
    pdf.DrawField(QStringLiteral("botao"), 5, 10, 120, 50, 15, QStringLiteral("Calcular"), QStringLiteral("antes();"));
    pdf.OnFieldEvent(0, QStringLiteral("botao"), QStringLiteral("depois();"));
    // An event set on "total" also reaches "total.net", its child by the dot, but not "totals",
    // which merely begins with the same letters.
    for (const char *name : {"total", "total.net", "totals"})
        pdf.DrawField(QString::fromLatin1(name), 0, 10, 140, 50, 15);
    // Event 8 becomes /C and puts the fields in the calculation order /CO; event 2 becomes /E.
    pdf.OnFieldEvent(8, QStringLiteral("total"), QStringLiteral("event.value = 1;"));
    pdf.OnFieldEvent(2, QStringLiteral("total"), QStringLiteral("entra();"));
    // Event 0 belongs to the open page and ends in that page's /AA /O, event 2 in the /OpenAction.
    pdf.OnDocEvent(0, QStringLiteral("abre();"));
    // A second script for the same event is added after the first, so both go out in one stream in
    // the order of the calls.
    pdf.OnDocEvent(3, QStringLiteral("um();"));
    pdf.OnDocEvent(3, QStringLiteral("dois();"));
    pdf.OnDocEvent(2, QStringLiteral("inicio();"));
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QMap<QString, QString> info = pdfcheck::info(path);
    EXPECT_EQ(info.value(QStringLiteral("Form")), QStringLiteral("AcroForm"));
    EXPECT_EQ(info.value(QStringLiteral("JavaScript")), QStringLiteral("yes"));

    const QMap<int, QByteArray> objects = navegacao::objects(path);
    const QByteArray f0 = camposCampo(objects, "f0");
    // The literal is split after \xE7 because the "a" of "amento" is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_TRUE(f0.startsWith(QByteArray("<< /Type /Annot /Subtype /Widget \r /Rect [ 10 822 110 807] /F 4 \r/BS << /Type /Border /W 1 /S /S>>"
                              " /FT /Tx /Ff 0  /MaxLen 40  /DA (/" + pdf.resourcePrefix() + "Arial 12 Tf 0 0 0 rg ) /T (f0) /TU (Nome da obra)"
                              " /V (Or\xE7" "amento) /DV (Or\xE7" "amento) /MK <<  /BC [ 0 0 0 ]  /BG [ 1 1 1 ] >>")))
        << f0.toStdString();
    EXPECT_FALSE(camposCampo(objects, "f2").contains(" /F "));
    const QByteArray f3 = camposCampo(objects, "f3");
    EXPECT_TRUE(f3.contains("] /F 2 \r/BS << /Type /Border /W 2 /S /D /D [ 1 1 ]>> /FT /Tx /Ff 0 \r/Q 2 ")) << f3.constData();
    EXPECT_TRUE(camposCampo(objects, "sim").contains("/FT /Btn /Ff 0 /V /S#EC /DV /Yes "));
    EXPECT_TRUE(camposCampo(objects, "sim").contains("/CA (5) >>"));
    EXPECT_FALSE(camposCampo(objects, "yes").contains("/V "));
    EXPECT_TRUE(camposCampo(objects, "yes").contains("/CA (4) >>"));
    EXPECT_TRUE(camposCampo(objects, "combo").contains("/FT /Ch /Ff 131072 ") && camposCampo(objects, "combo").contains(" /Opt [ (a) (b) (c) ] /V (b) /DV (b)"));

    const QByteArray button = camposCampo(objects, "botao");
    EXPECT_TRUE(button.contains("/Ff 65536") && button.contains("/CA (Calcular)"));
    EXPECT_EQ(button.count("/A << /S /JavaScript"), 1);
    // Scripts are stored as streams of their own, so qpdf has to undo the stream's filters before
    // the text can be compared.
    const auto script = [&](int number) {
        return pdfcheck::run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=%1").arg(number),
                                                     QStringLiteral("--filtered-stream-data"), path})
            .out;
    };
    EXPECT_EQ(script(camposReferencia(button, "/A << /S /JavaScript /JS ")), "depois();");

    const QByteArray total = camposCampo(objects, "total"), net = camposCampo(objects, "total.net"),
                     totals = camposCampo(objects, "totals");
    EXPECT_TRUE(total.contains(" /AA <<  /C << /S /JavaScript /JS ")) << total.constData();
    EXPECT_TRUE(net.contains(" /E << /S /JavaScript"));
    EXPECT_FALSE(totals.contains("/AA"));
    const QByteArray file = pdfBytes(path);
    const qsizetype co = file.indexOf("/CO [");
    // Stops here when there is no /CO, as the slice below needs a real start.
    ASSERT_GE(co, 0);
    EXPECT_EQ(file.mid(co, file.indexOf(']', co) - co).count(" 0 R"), 2) << "total and total.net";

    EXPECT_EQ(script(camposReferencia(file, "/AA << /WC << /Type /Action /S /JavaScript /JS ")), "um();dois();");
    EXPECT_EQ(script(camposReferencia(file, "/OpenAction << /S /JavaScript /JS ")), "inicio();");
    bool pageOpen = false;
    // The space after /Page keeps the /Pages node out.
    for (const QByteArray &o : objects)
        if (o.startsWith("<< /Type /Page ") && o.contains("/AA << /O << /S /JavaScript /JS "))
            pageOpen = script(camposReferencia(o, "/AA << /O << /S /JavaScript /JS ")) == "abre();";
    EXPECT_TRUE(pageOpen);
}

TEST(PdfCampos, PdfAKeepsTheFieldsAndDropsTheScripts)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("pdfa.pdf"));
    PdfProbe pdf;
    // Set before BeginDoc, so the document is in this mode from its start.
    pdf.SetPDFa(true);
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.DrawField(QStringLiteral("nome"), 0, 10, 20, 100, 15);
    // PDF/A allows no JavaScript: both script calls are made as usual, and the file must come out
    // without either.
    pdf.OnFieldEvent(2, QStringLiteral("nome"), QStringLiteral("x();"));
    pdf.OnDocEvent(2, QStringLiteral("y();"));
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QMap<QString, QString> info = pdfcheck::info(path);
    EXPECT_EQ(info.value(QStringLiteral("Form")), QStringLiteral("AcroForm"));
    EXPECT_EQ(info.value(QStringLiteral("JavaScript")), QStringLiteral("no"));
}
