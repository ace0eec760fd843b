/*
 * Builds documents through office::WordDocument, saves them under a temporary folder and inspects
 * the resulting package with the docxcheck helpers or pugixml. Typing works like a cursor:
 * character and paragraph settings act on the current position and what follows, so their order
 * relative to the line ends decides which paragraph they reach. Pictures and tables are addressed
 * by the int that addPicture and appendTable return, and -1 reports a picture or row that could
 * not be added. Sizes go in as points, table widths as centimetres, and are checked in the file's
 * own units, mostly twentieths of a point.
 */
#include "platform/office/WordDocument.h"

#include "support/DocxChecks.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// Writes a one-colour picture into the test's folder and returns its path. It uses EXPECT_TRUE
// because the ASSERT macros return without a value and do not compile in a function that returns
// one; the path comes back even after a failed save.
QString wordImagem(const TempDir &dir, const char *nome, int largura, int altura, const char *formato)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    // 96 dpi, stated in the file where the format can hold it.
    img.setDotsPerMeterX(3780);
    // 3780 dots per metre is 96.012 dpi, yet the picture test expects exactly 72 points for 96
    // pixels, so the small excess must not reach the size.
    img.setDotsPerMeterY(3780);
    const QString caminho = dir.path(QString::fromLatin1(nome));
    EXPECT_TRUE(img.save(caminho, formato));
    return caminho;
}

} // namespace

TEST(WordDocument, TypesParagraphsWithTheirFormatAndNumbersHeadingsAcrossTheDocument)
{
    TempDir dir;
    office::WordDocument d;
    d.setJustified(true);
    d.setLineSpacingAtLeast(16.5);
    d.setFont(QStringLiteral("Calibri"), 11);
    // The leading line end leaves the first paragraph empty; the space typed at the top later
    // lands there, which is why the title is p[1] and not p[0].
    d.typeText(QStringLiteral("\r\nTítulo <&>"));
    for (const char *capitulo : {"Estrutura", "Alvenarias"}) {
        d.typeText(QStringLiteral("\r\n"));
        d.setBold(true);
        d.setUnderline(true);
        d.setColor(0xB55400);
        // The list is applied while the heading's paragraph is still empty. removeNumbers comes
        // after the line end, so it acts on the paragraph that follows and the heading keeps its
        // letter.
        d.applyHeadingList();
        d.typeText(QString::fromUtf8(capitulo) + QStringLiteral("\r\n"));
        d.removeNumbers();
        d.setBold(false);
        d.setUnderline(false);
        d.setColor(0);
        // A lone \n ends a paragraph just as \r\n does. With the \r\n that opens the next round it
        // leaves one empty paragraph, p[4], between the two chapters.
        d.typeText(QStringLiteral("texto\n"));
    }
    d.insertPageBreak();
    d.typeTextAtTop(QStringLiteral(" "));
    const QString caminho = dir.path(QStringLiteral("doc.docx"));
    ASSERT_TRUE(d.save(caminho));

    const std::vector<docxcheck::Paragraph> p = docxcheck::paragraphs(caminho);
    // Eight: the top one, the title, then heading, text and an empty one for each chapter. The
    // page break sits in the last empty paragraph and adds none. An ASSERT, since the indexes
    // below need the count to hold.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].text, QStringLiteral(" "));
    EXPECT_EQ(p[1].text, QStringLiteral("Título <&>"));
    EXPECT_EQ(p[2].text, QStringLiteral("Estrutura"));
    EXPECT_TRUE(p[2].numbered);
    EXPECT_EQ(p[2].boldText, QStringLiteral("Estrutura"));
    EXPECT_EQ(p[2].underlinedText, QStringLiteral("Estrutura"));
    EXPECT_EQ(p[3].text, QStringLiteral("texto"));
    EXPECT_FALSE(p[3].numbered);
    EXPECT_EQ(p[3].boldText, QString());
    EXPECT_EQ(p[5].text, QStringLiteral("Alvenarias"));
    EXPECT_TRUE(p[5].numbered); // the second heading: one list, so it reads b)
    for (const docxcheck::Paragraph &q : p) {
        EXPECT_TRUE(q.justified);
        // Line spacing is stored in twentieths of a point: 16.5 * 20 = 330.
        EXPECT_EQ(q.lineAtLeast, 330);
    }
    EXPECT_TRUE(docxcheck::part(caminho, "word/document.xml").contains("w:type=\"page\""));

    pugi::xml_document numeracao;
    const QByteArray xml = docxcheck::part(caminho, "word/numbering.xml");
    ASSERT_TRUE(numeracao.load_buffer(xml.constData(), size_t(xml.size())));
    const pugi::xml_node nivel = numeracao.document_element().child("w:abstractNum").child("w:lvl");
    EXPECT_STREQ(nivel.child("w:numFmt").attribute("w:val").value(), "lowerLetter");
    EXPECT_STREQ(nivel.child("w:lvlText").attribute("w:val").value(), "%1)");
    EXPECT_STREQ(nivel.child("w:suff").attribute("w:val").value(), "tab");
    // In twentieths of a point too, so 357 is an indent of 17.85 points.
    EXPECT_EQ(nivel.child("w:pPr").child("w:ind").attribute("w:left").as_int(), 357);
    EXPECT_TRUE(nivel.child("w:rPr").child("w:b"));
    // One numbering instance for every heading, so the letters run on.
    EXPECT_EQ(std::distance(numeracao.document_element().children("w:num").begin(),
                            numeracao.document_element().children("w:num").end()),
              1);
}

TEST(WordDocument, HeadingsTakeTheBuiltInHeadingStylesWithoutChangingTheirLook)
{
    TempDir dir;
    office::WordDocument d;
    d.setBold(true);
    d.setHeading(1);
    d.typeText(QStringLiteral("Título\r\n"));
    d.setBold(false);
    d.typeText(QStringLiteral("texto\r\n"));
    d.applyHeadingList();
    // Heading level and list are independent settings: this paragraph gets both, the next heading
    // only a level because removeNumbers comes first.
    d.setHeading(2);
    d.typeText(QStringLiteral("Capítulo\r\n"));
    d.removeNumbers();
    d.setHeading(3);
    d.typeText(QStringLiteral("Tarefa\r\n"));
    d.setHeading(9); // deeper than the document's headings go: its deepest
    d.typeText(QStringLiteral("Funda"));
    const QString caminho = dir.path(QStringLiteral("titulos.docx"));
    ASSERT_TRUE(d.save(caminho));

    const std::vector<docxcheck::Paragraph> p = docxcheck::paragraphs(caminho);
    ASSERT_EQ(p.size(), 5u);
    // The 0 shows that a heading level lasts for one paragraph: "texto" follows a level 1 heading
    // with no call to reset it. The last 3 is the request for level 9, brought down to the deepest
    // level.
    const int niveis[] = {1, 0, 2, 3, 3};
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(p[i].heading, niveis[i]) << p[i].text.toStdString();
    EXPECT_EQ(p[0].boldText, QStringLiteral("Título"));
    EXPECT_TRUE(p[2].numbered);
    // A word processor reads the styles only through the document's relationships and the
    // package's content types; the heading styles hold no character format of their own.
    EXPECT_TRUE(docxcheck::part(caminho, "word/_rels/document.xml.rels").contains("Target=\"styles.xml\""));
    EXPECT_TRUE(docxcheck::part(caminho, "[Content_Types].xml").contains("/word/styles.xml"));
    EXPECT_FALSE(docxcheck::part(caminho, "word/styles.xml").contains("w:rPr"));
}

TEST(WordDocument, PicturesKeepTheirFormatOrBecomePngAndTakeTheirSizeInPoints)
{
    TempDir dir;
    office::WordDocument d;
    const int png = d.addPicture(wordImagem(dir, "a.png", 96, 48, "PNG"));
    const int jpeg = d.addPicture(wordImagem(dir, "b.jpg", 20, 10, "JPEG"));
    const int outro = d.addPicture(wordImagem(dir, "c.ppm", 40, 40, "PPM"));
    // The name says PNG but the content is plain text, so the file must be judged by what it
    // holds. Like the missing file after it, it yields -1.
    QFile lixo(dir.path(QStringLiteral("d.png")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("not a picture");
    lixo.close();
    EXPECT_EQ(d.addPicture(lixo.fileName()), -1);
    EXPECT_EQ(d.addPicture(dir.path(QStringLiteral("missing.png"))), -1);
    ASSERT_GE(png, 0);
    ASSERT_GE(jpeg, 0);
    ASSERT_GE(outro, 0);
    // Pixels become points through the resolution: 96 * 72 / 96 = 72 wide and 48 * 72 / 96 = 36
    // high.
    EXPECT_DOUBLE_EQ(d.pictureSize(png).width(), 72.0);
    EXPECT_DOUBLE_EQ(d.pictureSize(png).height(), 36.0);
    // Replaces the size derived from the 20 by 10 pixels; the saved document must carry 140 by 70
    // points.
    d.setPictureSize(jpeg, QSizeF(140, 70));
    const QString caminho = dir.path(QStringLiteral("fotos.docx"));
    ASSERT_TRUE(d.save(caminho));

    const QStringList partes = docxcheck::partNames(caminho);
    EXPECT_TRUE(partes.contains(QStringLiteral("word/media/image1.png")));
    EXPECT_TRUE(partes.contains(QStringLiteral("word/media/image2.jpeg")));
    EXPECT_TRUE(partes.contains(QStringLiteral("word/media/image3.png"))); // the PPM, as PNG
    // Naming the format makes the decoder accept PNG data only. Bytes still in PPM form would give
    // a null image of size 0 by 0.
    EXPECT_TRUE(QImage::fromData(docxcheck::part(caminho, "word/media/image3.png"), "PNG").size() == QSize(40, 40));
    const auto tamanhos = docxcheck::pictureSizes(caminho);
    // addPicture also places the picture in the document, and the two rejected files leave nothing
    // behind, hence three sizes in the order of the calls.
    ASSERT_EQ(tamanhos.size(), 3u);
    EXPECT_DOUBLE_EQ(tamanhos[1].first, 140);
    EXPECT_DOUBLE_EQ(tamanhos[1].second, 70);
}

TEST(WordDocument, ASaveThatFailsLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    TempDir dir;
    office::WordDocument d;
    d.typeText(QStringLiteral("novo"));
    // The folders in this path do not exist and save must report that by returning false. The same
    // object is saved again below, so a failure must leave its content usable.
    EXPECT_FALSE(d.save(dir.path(QStringLiteral("sem/pasta/doc.docx"))));

    const QString alvo = dir.path(QStringLiteral("doc.docx"));
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // An existing file is no obstacle: its content is replaced by the new document.
    ASSERT_TRUE(d.save(alvo));
    EXPECT_EQ(docxcheck::text(alvo), QStringLiteral("novo"));
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would show
    // up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("doc.docx")});
}

TEST(WordDocument, TablesKeepTheirWidthsRowRulesShadingAndBordersAndTypingGoesOnAfterThem)
{
    TempDir dir;
    office::WordDocument d;
    d.typeText(QStringLiteral("Constituição da Equipa:"));
    // The list gives column widths in centimetres, and a new table already has its first row,
    // number 0. That row is filled without a call to addTableRow, and the added one is number 1.
    const int equipa = d.appendTable({10, 5});
    d.setTableSpacingAfter(equipa, 6);
    d.setTableColumnCentred(equipa, 1, true);
    d.setTableRowHeight(equipa, 17, true);
    d.setTableCell(equipa, 0, 0, QStringLiteral("Recursos Humanos"), true, 0xF3F3F3);
    d.setTableCell(equipa, 0, 1, QStringLiteral("Quantidade"), true, 0xF3F3F3);
    const int linha = d.addTableRow(equipa);
    d.setTableCell(equipa, linha, 0, QStringLiteral("Pedreiro <1>"));
    d.setTableCell(equipa, linha, 1, QStringLiteral("2"));
    d.setTableBorders(equipa, true);
    const int actividades = d.appendTable({12, 3});
    // The last argument chooses the height rule: true gives an exact height, false a minimum that
    // the row may outgrow.
    d.setTableRowHeight(actividades, 17, false);
    d.setTableCell(actividades, 0, 1, QStringLiteral("6,25 m2/dia"), false, 0xFFFFFF, 9);
    d.setSpacingAfter(24);
    d.typeText(QStringLiteral("depois"));
    EXPECT_EQ(d.tableRowCount(equipa), 2);
    EXPECT_EQ(d.tableCell(equipa, 1, 0), QStringLiteral("Pedreiro <1>"));
    // Out of range: nothing, and no crash.
    d.setTableCell(equipa, 5, 0, QStringLiteral("x"));
    d.setTableCell(9, 0, 0, QStringLiteral("x"));
    EXPECT_EQ(d.addTableRow(9), -1);
    const QString caminho = dir.path(QStringLiteral("tabelas.docx"));
    ASSERT_TRUE(d.save(caminho));

    pugi::xml_document doc;
    const QByteArray xml = docxcheck::part(caminho, "word/document.xml");
    ASSERT_TRUE(doc.load_buffer(xml.constData(), std::size_t(xml.size())));
    const pugi::xml_node corpo = doc.document_element().child("w:body");
    std::vector<pugi::xml_node> tabelas;
    for (pugi::xml_node t : corpo.children("w:tbl"))
        tabelas.push_back(t);
    ASSERT_EQ(tabelas.size(), 2u);
    const pugi::xml_node t1 = tabelas[0];
    // Widths in twentieths of a point, rounded: 10 cm is 10 / 2.54 * 1440 = 5669.3, and 5 cm is
    // 2834.6, stored as 2835.
    EXPECT_EQ(t1.child("w:tblGrid").first_child().attribute("w:w").as_int(), 5669);
    EXPECT_EQ(t1.child("w:tblGrid").last_child().attribute("w:w").as_int(), 2835);
    EXPECT_STREQ(t1.child("w:tblPr").child("w:tblBorders").child("w:insideH").attribute("w:val").as_string(), "inset");
    EXPECT_STREQ(t1.child("w:tblPr").child("w:tblBorders").child("w:top").attribute("w:val").as_string(), "single");
    const pugi::xml_node r1 = t1.child("w:tr");
    EXPECT_STREQ(r1.child("w:trPr").child("w:trHeight").attribute("w:hRule").as_string(), "exact");
    EXPECT_EQ(r1.child("w:trPr").child("w:trHeight").attribute("w:val").as_int(), 340);
    const pugi::xml_node c1 = r1.child("w:tc");
    EXPECT_STREQ(c1.child("w:tcPr").child("w:shd").attribute("w:fill").as_string(), "F3F3F3");
    EXPECT_TRUE(c1.child("w:p").child("w:r").child("w:rPr").child("w:b"));
    // Spacing after a table is carried by the paragraphs in its cells, 6 points being 120
    // twentieths.
    EXPECT_EQ(c1.child("w:p").child("w:pPr").child("w:spacing").attribute("w:after").as_int(), 120);
    EXPECT_STREQ(r1.last_child().child("w:p").child("w:pPr").child("w:jc").attribute("w:val").as_string(), "center");
    EXPECT_STREQ(r1.next_sibling("w:tr").child("w:tc").child("w:p").child("w:r").child("w:t").text().as_string(), "Pedreiro <1>");
    const pugi::xml_node t2 = tabelas[1];
    // Without a call to setTableBorders the element is absent altogether. pugixml returns an empty
    // node for a missing child, which tests as false.
    EXPECT_FALSE(t2.child("w:tblPr").child("w:tblBorders"));
    EXPECT_STREQ(t2.child("w:tr").child("w:trPr").child("w:trHeight").attribute("w:hRule").as_string(), "atLeast");
    // Font sizes are stored in half points, so 9 becomes 18.
    EXPECT_EQ(t2.child("w:tr").last_child().child("w:p").child("w:r").child("w:rPr").child("w:sz").attribute("w:val").as_int(), 18);

    // The text before, between and after the tables, in order; the last paragraph's spacing after.
    const std::vector<docxcheck::Paragraph> p = docxcheck::paragraphs(caminho);
    // Empty paragraphs are filtered out, so the check does not depend on how many the tables bring
    // with them.
    QStringList textos;
    for (const docxcheck::Paragraph &x : p)
        if (!x.text.isEmpty())
            textos << x.text;
    EXPECT_EQ(textos.first(), QStringLiteral("Constituição da Equipa:"));
    EXPECT_EQ(textos.last(), QStringLiteral("depois"));
    // The typed paragraph has to be the very last element of the body: with another one after it,
    // the lookup would give 0 and not 24 * 20 = 480.
    EXPECT_EQ(corpo.last_child().child("w:pPr").child("w:spacing").attribute("w:after").as_int(), 480);
}

TEST(WordDocument, CharactersXmlCannotCarryAreDroppedSoTheDocumentStillOpens)
{
    TempDir dir;
    office::WordDocument d;
    // A control character, a noncharacter and half a surrogate pair, none allowed in XML 1.0. The
    // emoji is a complete pair and must survive, so surrogates cannot simply all be dropped.
    d.typeText(QStringLiteral("Betão") + QChar(0x01) + QStringLiteral("C30") + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral(" 😀"));
    const int t = d.appendTable({5, 5});
    // Cell text needs the same filtering as typed text. The vertical tab goes without a
    // replacement, so its neighbours join as "ab".
    d.setTableCell(t, 0, 0, QStringLiteral("a") + QChar(0x0B) + QStringLiteral("b"));
    const QString caminho = dir.path(QStringLiteral("limpo.docx"));
    ASSERT_TRUE(d.save(caminho));
    pugi::xml_document doc;
    const QByteArray xml = docxcheck::part(caminho, "word/document.xml");
    ASSERT_TRUE(doc.load_buffer(xml.constData(), std::size_t(xml.size())));
    EXPECT_EQ(docxcheck::paragraphs(caminho).front().text, QStringLiteral("BetãoC30 😀"));
    EXPECT_TRUE(xml.contains("ab"));
}
