/*
 * Checks the path of a text from a .docx package into a QTextDocument and back. A test writes a
 * source file, either through WordDocument or by putting raw XML in the body's part, loads it,
 * edits the document through cursors as a user would, and saves it to a second file. The save is
 * given the source's path as well as the document, because what the editor does not show has to
 * come from there; the source must still be in place at that moment. Results are read back as XML
 * or by loading the saved file into a fresh document. Losses are compared as lists, both those the
 * load names and those the save names.
 */
#include "platform/office/DocxPackage.h"
#include "platform/office/DocxTextBridge.h"
#include "platform/office/WordDocument.h"

#include "support/DocxChecks.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

using office::DocxLoss;
using office::DocxTextBridge;

// The file name is fixed, so a second call with the same folder replaces the first picture. The
// format follows from the .png ending.
QString gravaImagem(const TempDir &dir, int largura, int altura)
{
    QImage i(largura, altura, QImage::Format_RGB32);
    i.fill(Qt::red);
    const QString caminho = dir.path(QStringLiteral("imagem.png"));
    i.save(caminho);
    return caminho;
}

// The first fragment of a block that holds text.
QTextCharFormat formatoDe(const QTextBlock &b, const QString &texto)
{
    // A fragment is a stretch of characters with one format, so the text looked for must lie
    // inside a single fragment. A word that is bold in one half and plain in the other would not
    // be found.
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().text().contains(texto))
            return it.fragment().charFormat();
    // The failure is recorded without stopping the test, and the caller goes on with a default
    // format, so the expectations after it may fail as well.
    ADD_FAILURE() << "no fragment with " << texto.toStdString();
    return {};
}

// Walks the blocks in document order, those inside table cells included, and gives the first that
// contains the text. When there is none it records a failure and returns an invalid block, so a
// text must be picked that does not occur earlier in the document.
QTextBlock blocoCom(const QTextDocument &d, const QString &texto)
{
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (b.text().contains(texto))
            return b;
    ADD_FAILURE() << "no block with " << texto.toStdString();
    return {};
}

pugi::xml_document xmlDe(const QString &caminho, const char *parte)
{
    pugi::xml_document d;
    const QByteArray b = docxcheck::part(caminho, parte);
    // load_buffer makes its own copy of the bytes, so the document returned stays valid after b is
    // gone. The check is an EXPECT because the fatal ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(d.load_buffer(b.constData(), std::size_t(b.size()))) << parte;
    return d;
}

// An element as its XML text, without indentation.
std::string xmlDoNo(pugi::xml_node n)
{
    std::ostringstream s;
    // A null node prints nothing, so two absent elements compare as equal empty strings.
    n.print(s, "", pugi::format_raw);
    return s.str();
}

// An empty document's package at caminho with corpo as its body's part.
void gravaComCorpo(const QString &caminho, const QByteArray &corpo)
{
    // The package starts from a complete saved document, so the styles and the other parts around
    // the body are present. An ASSERT that fails here leaves this helper alone; the test that
    // called it goes on.
    ASSERT_TRUE(office::WordDocument().save(caminho));
    auto pacote = office::DocxPackage::open(caminho);
    ASSERT_TRUE(pacote);
    pacote->setPart(QStringLiteral("word/document.xml"), corpo);
    ASSERT_TRUE(pacote->save(caminho));
}

// A task text as the word processor writes one: styles, a list, a table, a picture.
QString textoTarefa(const TempDir &dir)
{
    // Formats set on the document hold for the text typed after them until they are changed, so
    // the order of these calls decides which run gets what. The tests below rely on the resulting
    // words, sizes and colours.
    office::WordDocument d;
    d.setFont(QStringLiteral("Arial"), 11);
    d.setBold(true);
    d.typeText(QStringLiteral("Betonagem"));
    d.setBold(false);
    // The line break ends the paragraph: the words typed before and after setBold(false) form one
    // paragraph of two runs, which is what lets a test tell a run's format from its paragraph's.
    d.typeText(QStringLiteral(" das lajes\r\n"));
    d.setJustified(true);
    d.setUnderline(true);
    // The colour is read as red, green, blue: 0x1F4E79 comes back as QColor(0x1F, 0x4E, 0x79).
    d.setColor(0x1F4E79);
    d.typeText(QStringLiteral("Vibrar"));
    d.setUnderline(false);
    d.setColor(0);
    d.setFont(QStringLiteral("Courier New"), 14);
    d.typeText(QStringLiteral(" o betão\r\n"));
    d.setJustified(false);
    d.setFont(QStringLiteral("Arial"), 11);
    d.applyHeadingList();
    d.typeText(QStringLiteral("Cofragem\r\n"));
    // Numbering stays on for new paragraphs until it is removed, so without this call the
    // picture's paragraph would be numbered too.
    d.removeNumbers();
    d.addPicture(gravaImagem(dir, 40, 20));
    d.typeText(QStringLiteral("\r\n"));
    // The list gives the widths of two columns. The table starts with one row, and addTableRow
    // makes it the two rows by two columns that the load test expects.
    const int t = d.appendTable({3, 5});
    d.setTableBorders(t, true);
    d.addTableRow(t);
    d.setTableCell(t, 0, 0, QStringLiteral("Equipa"), true);
    d.setTableCell(t, 0, 1, QStringLiteral("Pedreiro"));
    d.typeText(QStringLiteral("Fim"));
    const QString caminho = dir.path(QStringLiteral("CRIADO-Lajes.docx"));
    EXPECT_TRUE(d.save(caminho));
    return caminho;
}

TEST(DocxTextBridge, ReadsParagraphsRunsListsTablesAndPictures)
{
    TempDir dir;
    QTextDocument doc;
    const office::DocxTextLoad r = DocxTextBridge::load(textoTarefa(dir), doc);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Nothing that WordDocument writes here may be named as lost. This also guards the other tests
    // that start from the same text.
    EXPECT_TRUE(r.notKept.isEmpty());

    const QTextBlock primeiro = blocoCom(doc, QStringLiteral("Betonagem"));
    EXPECT_EQ(primeiro.text(), QStringLiteral("Betonagem das lajes"));
    EXPECT_EQ(formatoDe(primeiro, QStringLiteral("Betonagem")).fontWeight(), QFont::Bold);
    // The second run of the same paragraph is asked for, to show that the bold ended where
    // setBold(false) stood.
    EXPECT_EQ(formatoDe(primeiro, QStringLiteral("das")).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatoDe(primeiro, QStringLiteral("das")).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(formatoDe(primeiro, QStringLiteral("das")).fontPointSize(), 11);

    const QTextBlock segundo = blocoCom(doc, QStringLiteral("Vibrar"));
    EXPECT_EQ(segundo.blockFormat().alignment(), Qt::AlignJustify);
    const QTextCharFormat vibrar = formatoDe(segundo, QStringLiteral("Vibrar"));
    EXPECT_TRUE(vibrar.fontUnderline());
    EXPECT_EQ(vibrar.foreground().color(), QColor(0x1F, 0x4E, 0x79));
    EXPECT_EQ(formatoDe(segundo, QStringLiteral("betão")).fontPointSize(), 14);

    const QTextBlock lista = blocoCom(doc, QStringLiteral("Cofragem"));
    ASSERT_NE(lista.textList(), nullptr);
    EXPECT_EQ(lista.textList()->format().style(), QTextListFormat::ListLowerAlpha);

    int imagens = 0;
    QTextTable *tabela = nullptr;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // A picture in a QTextDocument is a fragment whose character format is an image format, so
        // pictures are counted through the fragments and not through the blocks.
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                ++imagens;
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                EXPECT_NEAR(f.width(), 40, 0.5);
                // The image format holds no pixels but a name. The load must have registered an
                // image resource under that name, or the editor would have nothing to draw.
                EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().isNull());
            }
        // currentTable() is null for a block outside a table, so this keeps the table of the first
        // block that lies in one.
        if (!tabela)
            tabela = QTextCursor(b).currentTable();
    }
    EXPECT_EQ(imagens, 1);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->rows(), 2);
    EXPECT_EQ(tabela->columns(), 2);
    EXPECT_EQ(tabela->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("Pedreiro"));
}

TEST(DocxTextBridge, ARoundTripKeepsWhatWasReadAndWritesOnlyWhatChanged)
{
    TempDir dir;
    const QString fonte = textoTarefa(dir);
    QTextDocument doc;
    ASSERT_TRUE(DocxTextBridge::load(fonte, doc).ok);

    // The user makes "das lajes" italic and red, centres the first paragraph and types a word.
    QTextCursor c(blocoCom(doc, QStringLiteral("Betonagem")));
    // setBlockFormat replaces the whole format, so the change starts from a copy of the present
    // one; a fresh format would drop what the load had set on the paragraph.
    QTextBlockFormat centrado = c.blockFormat();
    centrado.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centrado);
    c.movePosition(QTextCursor::EndOfBlock);
    // From the end of the block, the first step back selects "lajes" and the second extends the
    // selection to "das lajes". The bold word before it stays outside.
    c.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor, 2);
    // Only the italic and the colour are set, and merging leaves every other property alone, so
    // the run keeps its font and size.
    QTextCharFormat italico;
    italico.setFontItalic(true);
    italico.setForeground(QColor(255, 0, 0));
    c.mergeCharFormat(italico);
    QTextCursor fim(blocoCom(doc, QStringLiteral("Fim")));
    fim.movePosition(QTextCursor::EndOfBlock);
    // insertText without a format takes the format at the cursor, so the typed words continue the
    // run of "Fim".
    fim.insertText(QStringLiteral(" da obra"));

    const QString alterado = dir.path(QStringLiteral("CRIADO-Lajes - alterado.docx"));
    QString erro;
    ASSERT_TRUE(DocxTextBridge::save(doc, fonte, alterado, &erro)) << erro.toStdString();

    // The package keeps its own parts: styles and numbering as they were.
    for (const char *parte : {"word/styles.xml", "word/numbering.xml"})
        EXPECT_EQ(docxcheck::part(alterado, parte), docxcheck::part(fonte, parte)) << parte;
    const std::vector<docxcheck::Paragraph> ps = docxcheck::paragraphs(alterado);
    QStringList textos;
    for (const docxcheck::Paragraph &p : ps)
        textos << p.text;
    EXPECT_TRUE(textos.contains(QStringLiteral("Betonagem das lajes"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Fim da obra")));
    // The picture was not touched by the edit and must be neither dropped nor written twice.
    EXPECT_EQ(docxcheck::pictureSizes(alterado).size(), 1u);
    // The edited paragraph must still have bold on its first word alone, and the paragraphs nobody
    // touched must keep their numbering, justification and underline.
    for (const docxcheck::Paragraph &p : ps) {
        if (p.text.startsWith(QLatin1String("Betonagem"))) {
            EXPECT_EQ(p.boldText, QStringLiteral("Betonagem"));
        }
        if (p.text == QLatin1String("Cofragem")) {
            EXPECT_TRUE(p.numbered);
        }
        if (p.text.startsWith(QLatin1String("Vibrar"))) {
            EXPECT_TRUE(p.justified);
            EXPECT_EQ(p.underlinedText, QStringLiteral("Vibrar"));
        }
    }

    // Read again, the editor shows what the user left.
    QTextDocument outra;
    const office::DocxTextLoad r = DocxTextBridge::load(alterado, outra);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.notKept.isEmpty());
    const QTextBlock b = blocoCom(outra, QStringLiteral("Betonagem"));
    EXPECT_EQ(b.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(formatoDe(b, QStringLiteral("lajes")).fontItalic());
    EXPECT_EQ(formatoDe(b, QStringLiteral("lajes")).foreground().color(), QColor(255, 0, 0));
    // The edit split the paragraph's formats at the selection's start, so the italic must not have
    // spread to the word before it.
    EXPECT_FALSE(formatoDe(b, QStringLiteral("Betonagem")).fontItalic());
    EXPECT_EQ(formatoDe(blocoCom(outra, QStringLiteral("Vibrar")), QStringLiteral("betão")).fontPointSize(), 14);
    ASSERT_NE(blocoCom(outra, QStringLiteral("Cofragem")).textList(), nullptr);

    // An untouched run keeps its properties exactly, in the order the schema wants them.
    const pugi::xml_document corpo = xmlDe(alterado, "word/document.xml");
    // pugixml does not resolve namespaces: "w:tbl" is matched as the literal name, prefix
    // included. These queries hold because the saved part uses the prefix w.
    const pugi::xml_node tabela = corpo.select_node("//w:tbl").node();
    ASSERT_TRUE(tabela);
    EXPECT_EQ(std::distance(tabela.children("w:tr").begin(), tabela.children("w:tr").end()), 2);
    EXPECT_TRUE(tabela.child("w:tblPr").child("w:tblBorders"));
    // XPath counts from 1, so tc[2] is the second cell of a row, and select_node gives the first
    // match in document order, here the one in the first row.
    EXPECT_STREQ(corpo.select_node("//w:tbl/w:tr/w:tc[2]/w:p/w:r/w:t").node().text().get(), "Pedreiro");
    // The edited run is the one with italic. It already had a font and a size, so the new elements
    // have to go between them: w:i and w:color after w:rFonts and before w:sz. Appending them at
    // the end would break the order the schema sets.
    const pugi::xml_node italicoNo = corpo.select_node("//w:r[w:rPr/w:i]/w:rPr").node();
    ASSERT_TRUE(italicoNo);
    QStringList ordem;
    for (pugi::xml_node n : italicoNo.children())
        ordem << QString::fromUtf8(n.name());
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("w:rFonts"), QStringLiteral("w:i"), QStringLiteral("w:color"),
                                  QStringLiteral("w:sz")}));
}

// A text holding what the editor cannot show: a footnote, a field, a link, a tracked deletion, a
// floating picture and a text box; and the section's page set-up.
const char *const CorpoComExtras = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><w:body>
<w:p><w:r><w:t>Ver nota</w:t></w:r><w:r><w:footnoteReference w:id="1"/></w:r><w:r><w:t xml:space="preserve"> </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>
<w:p><w:hyperlink r:id="rIdX"><w:r><w:t>norma</w:t></w:r></w:hyperlink><w:del><w:r><w:delText>apagado</w:delText></w:r></w:del><w:r><w:pict/></w:r></w:p>
<w:p><w:r><w:drawing><wp:anchor><wp:extent cx="95250" cy="95250"/><a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart"/></a:graphic></wp:anchor></w:drawing></w:r></w:p>
<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1417" w:right="1701" w:bottom="1417" w:left="1701"/></w:sectPr>
</w:body></w:document>)";

TEST(DocxTextBridge, NamesWhatItCannotKeepAndKeepsTheTextAndTheSection)
{
    TempDir dir;
    const QString fonte = dir.path(QStringLiteral("extras.docx"));
    gravaComCorpo(fonte, CorpoComExtras);

    QTextDocument doc;
    const office::DocxTextLoad r = DocxTextBridge::load(fonte, doc);
    ASSERT_TRUE(r.ok);
    // Each kind is named once, in this order, which is also the order in which the body holds
    // them. The w:pict and the anchored drawing account for the last two.
    EXPECT_EQ(r.notKept, (QList<DocxLoss>{DocxLoss::Footnotes, DocxLoss::Fields, DocxLoss::Hyperlinks, DocxLoss::TrackedChanges,
                                         DocxLoss::Shapes, DocxLoss::FloatingPictures}));
    // The footnote's mark adds no character, and of the field its result "7" is shown while its
    // instruction "PAGE" is not: "Ver nota", a space and "7".
    EXPECT_EQ(doc.begin().text(), QStringLiteral("Ver nota 7"));
    // The link's words stay as plain text, and the text of the tracked deletion does not appear.
    EXPECT_EQ(doc.begin().next().text(), QStringLiteral("norma"));

    const QString destino = dir.path(QStringLiteral("extras - alterado.docx"));
    ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino));
    const pugi::xml_document corpo = xmlDe(destino, "word/document.xml");
    // The section's properties have to be the last child of the body, after all the paragraphs.
    // The QTextDocument here has no place for them, so they must come from the source file.
    const pugi::xml_node seccao = corpo.document_element().child("w:body").last_child();
    EXPECT_STREQ(seccao.name(), "w:sectPr");
    EXPECT_STREQ(seccao.child("w:pgSz").attribute("w:w").value(), "11906");
    // The body has three paragraphs. The third held nothing but the anchored drawing and is
    // written back empty, which gives the line break at the end.
    EXPECT_EQ(docxcheck::text(destino), QStringLiteral("Ver nota 7\nnorma\n"));
}

TEST(DocxTextBridge, StyledTextShowsItsStyleAndIsNotRewrittenWithDirectFormats)
{
    TempDir dir;
    const QString fonte = dir.path(QStringLiteral("estilos.docx"));
    ASSERT_TRUE(office::WordDocument().save(fonte));
    auto pacote = office::DocxPackage::open(fonte);
    ASSERT_TRUE(pacote);
    // Sizes in w:sz are half-points: 20 is the default of 10 points and 32 is the 16 points of the
    // style Titulo. That style sets bold and centring as well, and rests on Normal.
    pacote->setPart(QStringLiteral("word/styles.xml"), R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial"/><w:sz w:val="20"/></w:rPr></w:rPrDefault></w:docDefaults>
<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>
<w:style w:type="paragraph" w:styleId="Titulo"><w:basedOn w:val="Normal"/><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style>
</w:styles>)");
    // The body states no direct format at all: the first paragraph names a style and the second
    // names none, so the second falls to the default style and the document defaults.
    pacote->setPart(QStringLiteral("word/document.xml"), R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>
<w:p><w:pPr><w:pStyle w:val="Titulo"/></w:pPr><w:r><w:t>Execução</w:t></w:r></w:p><w:p><w:r><w:t>Texto</w:t></w:r></w:p></w:body></w:document>)");
    ASSERT_TRUE(pacote->save(fonte));

    QTextDocument doc;
    ASSERT_TRUE(DocxTextBridge::load(fonte, doc).ok);
    const QTextBlock titulo = doc.begin();
    EXPECT_EQ(titulo.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(formatoDe(titulo, QStringLiteral("Execução")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatoDe(titulo, QStringLiteral("Execução")).fontPointSize(), 16);
    // Nothing on the paragraph or its run gives this size; it comes from docDefaults.
    EXPECT_EQ(formatoDe(titulo.next(), QStringLiteral("Texto")).fontPointSize(), 10);

    const QString destino = dir.path(QStringLiteral("estilos2.docx"));
    ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino));
    const QByteArray xml = docxcheck::part(destino, "word/document.xml");
    // The editor's formats hold the resolved values, such as bold and 16 points. The save has to
    // tell these from a change by the user, or it would write them on each run and a later change
    // of the style would no longer reach the text.
    EXPECT_FALSE(xml.contains("<w:rPr>")) << xml.constData();
    EXPECT_FALSE(xml.contains("w:jc")) << xml.constData();
    EXPECT_TRUE(xml.contains(R"(<w:pStyle w:val="Titulo"/>)"));
}

TEST(DocxTextBridge, APastedPictureBecomesAPictureOfThePackage)
{
    TempDir dir;
    const QString fonte = textoTarefa(dir);
    QTextDocument doc;
    ASSERT_TRUE(DocxTextBridge::load(fonte, doc).ok);
    QImage colada(30, 10, QImage::Format_RGB32);
    colada.fill(Qt::blue);
    // The picture exists only as a resource of the document under a made-up name, as after a
    // paste. The format below refers to it by the same name, and the save has to look it up there.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("colada:1")), colada);
    QTextCursor c(blocoCom(doc, QStringLiteral("Fim")));
    QTextImageFormat f;
    f.setName(QStringLiteral("colada:1"));
    f.setWidth(30);
    f.setHeight(10);
    // A cursor made from a block stands at its start, so the picture goes in before "Fim".
    c.insertImage(f);

    const QString destino = dir.path(QStringLiteral("colada.docx"));
    ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino));
    EXPECT_EQ(docxcheck::pictureSizes(destino).size(), 2u);
    // The pasted picture gets a media part of its own inside the package, beside the picture that
    // came from the source.
    EXPECT_TRUE(docxcheck::partNames(destino).contains(QStringLiteral("word/media/brevantix1.png")));
    // Each picture its own drawing number.
    const pugi::xml_document corpo = xmlDe(destino, "word/document.xml");
    QStringList ids;
    for (const pugi::xpath_node &n : corpo.select_nodes("//wp:docPr"))
        ids << QString::fromUtf8(n.node().attribute("id").value());
    // Two ids must remain after duplicates are dropped. If the new drawing had reused the old
    // one's number, one would be left.
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 2);

    // Loading the saved file shows that the new picture is reachable from the body and not merely
    // stored in the package.
    QTextDocument relida;
    ASSERT_TRUE(DocxTextBridge::load(destino, relida).ok);
    int imagens = 0;
    for (QTextBlock b = relida.begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            imagens += it.fragment().charFormat().isImageFormat() ? 1 : 0;
    EXPECT_EQ(imagens, 2);
}

TEST(DocxTextBridge, AFileThatCannotBeReadOrWrittenIsSaidAndLeftAsItWas)
{
    TempDir dir;
    const QString estragado = dir.path(QStringLiteral("estragado.docx"));
    {
        // The inner scope closes the file, so its bytes are on disk before the load opens it.
        QFile f(estragado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a package");
    }
    QTextDocument doc;
    // The document has content beforehand, which shows that a failed load leaves it untouched and
    // does not clear it first.
    doc.setPlainText(QStringLiteral("antes"));
    const office::DocxTextLoad r = DocxTextBridge::load(estragado, doc);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("antes"));

    QString erro;
    // The document itself is fine; the save fails because the source named for it is no package.
    // No target file may appear in that case.
    EXPECT_FALSE(DocxTextBridge::save(doc, estragado, dir.path(QStringLiteral("novo.docx")), &erro));
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("novo.docx"))));
    // An empty source path is allowed, so this failure comes from the missing folder of the
    // target.
    EXPECT_FALSE(DocxTextBridge::save(doc, QString(), dir.path(QStringLiteral("falta/novo.docx")), &erro));
    EXPECT_FALSE(erro.isEmpty());

    // No source: a document of its own.
    const QString proprio = dir.path(QStringLiteral("proprio.docx"));
    ASSERT_TRUE(DocxTextBridge::save(doc, QString(), proprio));
    EXPECT_EQ(docxcheck::text(proprio), QStringLiteral("antes"));
}

} // namespace

TEST(DocxTextBridge, ASaveWithoutAChangeKeepsTheTablesAsTheyWere)
{
    // Rows that start and end short of the grid, two tables standing together, one of them
    // without properties.
    const QByteArray corpo =
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        "<w:p><w:r><w:t>Antes</w:t></w:r></w:p>"
        "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/></w:tblGrid>"
        "<w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tc></w:tr>"
        "<w:tr><w:trPr><w:gridBefore w:val=\"1\"/></w:trPr><w:tc><w:p><w:r><w:t>d</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>e</w:t></w:r></w:p></w:tc></w:tr>"
        "<w:tr><w:trPr><w:gridAfter w:val=\"2\"/></w:trPr><w:tc><w:p><w:r><w:t>f</w:t></w:r></w:p></w:tc></w:tr>"
        "</w:tbl>"
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>g</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
        "<w:p><w:r><w:t>Depois</w:t></w:r></w:p>"
        "</w:body></w:document>";
    TempDir dir;
    const QString fonte = dir.path(QStringLiteral("tabelas.docx"));
    // Each row fills the grid of three columns in its own way: three cells; one column skipped and
    // two cells; one cell and two columns skipped. The second table has no w:tblPr.
    gravaComCorpo(fonte, corpo);

    QTextDocument doc;
    ASSERT_TRUE(DocxTextBridge::load(fonte, doc).ok);
    const QString destino = dir.path(QStringLiteral("tabelas - gravado.docx"));
    ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino));
    const pugi::xml_document gravado = xmlDe(destino, "word/document.xml");
    const pugi::xml_node body = gravado.document_element().child("w:body");
    QStringList blocos;
    for (pugi::xml_node n : body.children())
        blocos << QString::fromLatin1(n.name());
    // A QTextDocument keeps a block after a table, so one stands between the two tables in the
    // editor. It must not be written as a paragraph that the source never had.
    EXPECT_EQ(blocos, (QStringList{QStringLiteral("w:p"), QStringLiteral("w:tbl"), QStringLiteral("w:tbl"), QStringLiteral("w:p")}));
    const pugi::xml_node primeira = body.child("w:tbl");
    QList<int> celulas;
    for (pugi::xml_node tr : primeira.children("w:tr"))
        celulas << int(std::distance(tr.children("w:tc").begin(), tr.children("w:tc").end()));
    // A QTextTable is a full rectangle, so the editor has three cells in each row. The places
    // skipped by gridBefore and gridAfter must not come back as real cells.
    EXPECT_EQ(celulas, (QList<int>{3, 2, 1}));
    QStringList textos;
    for (const pugi::xpath_node &t : body.select_nodes(".//w:t"))
        textos << QString::fromUtf8(t.node().text().as_string());
    // The words are joined in document order, so this catches a cell that moved as well as one
    // that was lost.
    EXPECT_EQ(textos.join(u' '), QStringLiteral("Antes a b c d e f g Depois"));
    const pugi::xml_node segunda = primeira.next_sibling("w:tbl");
    // A missing node has no children, so this passes whether w:tblPr is absent or present without
    // borders. What may not happen is that the save adds borders to this table.
    EXPECT_FALSE(segunda.child("w:tblPr").child("w:tblBorders"));
    EXPECT_TRUE(primeira.child("w:tblPr").child("w:tblW"));
}

// Texts nested far deeper than any real one (content controls, links and tags inside a paragraph,
// tables in tables, elements the editor does not know) are refused with the part named, by the
// editor's load and its save alike, instead of running out of stack; a text nested as deep as a
// real one reads.
TEST(DocxTextBridge, TextsNestedDeeperThanTheBoundAreRefusedAndNotReadLevelByLevel)
{
    // One row builds a body out of the same opening and closing strings repeated niveis times
    // around dentro. le tells whether the text must be read or refused.
    struct Caso
    {
        const char *nome;
        const char *abre, *fecha;
        const char *dentro; // what the innermost level holds
        int niveis;
        bool le;
    };
    // A level can be more than one element: 15,000 content controls are 30,000 nested elements,
    // and 8,000 tables are 24,000. Six tables, or 18 elements, must still be read. The closing
    // string of a table level adds an empty paragraph, because a cell has to end with one even
    // after a table inside it.
    const Caso casos[] = {
        {"sdt", "<w:sdt><w:sdtContent>", "</w:sdtContent></w:sdt>", "<w:p><w:r><w:t>x</w:t></w:r></w:p>", 15000, false},
        {"hyperlink", "<w:hyperlink>", "</w:hyperlink>", "<w:r><w:t>x</w:t></w:r>", 15000, false},
        {"smartTag", "<w:smartTag>", "</w:smartTag>", "<w:r><w:t>x</w:t></w:r>", 15000, false},
        {"tbl", "<w:tbl><w:tr><w:tc>", "<w:p/></w:tc></w:tr></w:tbl>", "<w:p><w:r><w:t>x</w:t></w:r></w:p>", 8000, false},
        {"desconhecido", "<bvx:x>", "</bvx:x>", "", 200000, false},
        {"tbl real", "<w:tbl><w:tr><w:tc>", "<w:p/></w:tc></w:tr></w:tbl>", "<w:p><w:r><w:t>x</w:t></w:r></w:p>", 6, true},
    };
    TempDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // These two elements belong inside a paragraph, so their bodies get one around the whole
        // nest. The choice goes by the case's name, so renaming such a case would change its XML.
        const bool noParagrafo = std::strcmp(c.nome, "hyperlink") == 0 || std::strcmp(c.nome, "smartTag") == 0;
        QByteArray corpo = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                           "xmlns:bvx=\"urn:bvx\"><w:body>";
        if (noParagrafo)
            corpo += "<w:p>";
        for (int i = 0; i < c.niveis; ++i)
            corpo += c.abre;
        corpo += c.dentro;
        for (int i = 0; i < c.niveis; ++i)
            corpo += c.fecha;
        if (noParagrafo)
            corpo += "</w:p>";
        corpo += "</w:body></w:document>";
        const QString fonte = dir.path(QStringLiteral("fundo.docx"));
        gravaComCorpo(fonte, corpo);

        QTextDocument doc;
        const office::DocxTextLoad lido = DocxTextBridge::load(fonte, doc);
        EXPECT_EQ(lido.ok, c.le) << lido.error.toStdString();
        QString erro;
        // After a refused load the document is empty and harmless in itself. The save must still
        // refuse, which shows that it applies the bound to the source it reads for itself.
        EXPECT_EQ(DocxTextBridge::save(doc, fonte, dir.path(QStringLiteral("gravado.docx")), &erro), c.le);
        if (!c.le) {
            // The message names the part at fault, both from the load and from the save.
            EXPECT_TRUE(lido.error.contains(QLatin1String("word/document.xml"))) << lido.error.toStdString();
            EXPECT_TRUE(erro.contains(QLatin1String("word/document.xml"))) << erro.toStdString();
        } else {
            EXPECT_TRUE(doc.toPlainText().contains(u'x'));
        }
    }
}

// A table's stated spans and rows decide how many cells the editor would lay out: a text whose table
// is wider than a page holds, or whose tables hold more cells than the bound, is refused at once
// and whole, in little time and room, and a table within the bounds reads.
TEST(DocxTextBridge, ATablePastWhatAPageHoldsIsRefusedAtOnceAndWhole)
{
    // The return type is spelled out so that the joined pieces become a QByteArray at once, even
    // where Qt's + operator builds an expression that still refers to its operands.
    const auto tabela = [](const QByteArray &grelha, const QByteArray &linha, int linhas) -> QByteArray {
        QByteArray corpo = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                           "<w:p><w:r><w:t>Antes</w:t></w:r></w:p><w:tbl><w:tblGrid>" + grelha + "</w:tblGrid>";
        for (int i = 0; i < linhas; ++i)
            corpo += linha;
        return corpo + "</w:tbl></w:body></w:document>";
    };
    // 2147483647 is the largest 32-bit signed integer. Two such cells add up to 4,294,967,294,
    // which no longer fits that type, so the sum of spans must not wrap round to a small width.
    const QByteArray largura = "<w:tc><w:tcPr><w:gridSpan w:val=\"2147483647\"/></w:tcPr><w:p/></w:tc>";
    // 63 columns is the widest table that must be read; the third case adds one more column and
    // must be refused.
    QByteArray colunas63;
    for (int i = 0; i < 63; ++i)
        colunas63 += "<w:gridCol/>";
    // Each row of the large tables holds one cell, but the editor lays out the full grid: 160,000
    // x 63 = 10,080,000 cells are refused, and 1,587 x 63 = 99,981 are read. A count of the w:tc
    // elements alone would see 160,000 and 1,587.
    const struct Caso
    {
        const char *nome;
        QByteArray corpo;
        bool le;
    } casos[] = {
        {"a cell across 2^31 - 1 columns", tabela("<w:gridCol/>", "<w:tr>" + largura + "</w:tr>", 1), false},
        {"two such cells in a row", tabela("<w:gridCol/>", "<w:tr>" + largura + largura + "</w:tr>", 1), false},
        {"64 columns", tabela(colunas63 + "<w:gridCol/>", "<w:tr><w:tc><w:p/></w:tc></w:tr>", 1), false},
        {"160,000 rows of 63 columns", tabela(colunas63, "<w:tr><w:tc><w:p/></w:tc></w:tr>", 160000), false},
        {"1,587 rows of 63 columns", tabela(colunas63, "<w:tr><w:tc><w:p/></w:tc></w:tr>", 1587), true},
    };
    TempDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString fonte = dir.path(QStringLiteral("tabela.docx"));
        gravaComCorpo(fonte, c.corpo);
        // The document is created inside the bounded call, so what the load puts into it counts
        // against the 100 MiB along with the work of the load.
        EXPECT_EQ(runWithinBounds(qint64(100) << 20, 2, [&] {
                      QTextDocument doc;
                      const office::DocxTextLoad lido = DocxTextBridge::load(fonte, doc);
                      if (lido.ok != c.le)
                          return false;
                      // A refusal must give the table as its reason and leave the document empty:
                      // not even the paragraph "Antes", which stands before the table, may have
                      // got in.
                      return c.le ? doc.toPlainText().startsWith(QStringLiteral("Antes"))
                                  : lido.refusal == office::DocxPackage::Refusal::TableTooLarge && doc.isEmpty();
                  }),
                  BoundedRun::Done);
    }
}

// A table as word processors lay one out: widths, borders, shading, vertical alignment, margins
// and no-wrap on its cells, a cell merged down over two rows and one merged across. After an edit
// in another cell, every cell keeps its own properties, the merge down stays a merge of the same
// cells, and the editor shows it merged.
TEST(DocxTextBridge, ASaveKeepsEveryCellsPropertiesAndItsVerticalMerges)
{
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    // The grid has three columns. The first row has a cell that starts a merge down and one that
    // spans two columns; the second row has the covered cell of the merge and two plain ones. That
    // makes five w:tc elements, each with different properties, so that a mix-up between cells
    // would show.
    const QByteArray corpo = "<w:document " + w + "><w:body>"
        "<w:tbl><w:tblPr><w:tblW w:w=\"6000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>"
        "<w:tr>"
        "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/><w:vMerge w:val=\"restart\"/><w:tcBorders><w:top w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"FF0000\"/></w:tcBorders><w:vAlign w:val=\"center\"/></w:tcPr><w:p><w:r><w:t>Fundações</w:t></w:r></w:p></w:tc>"
        "<w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/><w:gridSpan w:val=\"2\"/><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"D9D9D9\"/><w:noWrap/></w:tcPr><w:p><w:r><w:t>Betão</w:t></w:r></w:p></w:tc>"
        "</w:tr><w:tr>"
        "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/><w:vMerge/><w:tcBorders><w:bottom w:val=\"double\" w:sz=\"4\" w:space=\"0\" w:color=\"0000FF\"/></w:tcBorders><w:vAlign w:val=\"center\"/></w:tcPr><w:p/></w:tc>"
        "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/><w:tcMar><w:left w:w=\"113\" w:type=\"dxa\"/></w:tcMar></w:tcPr><w:p><w:r><w:t>Sapatas</w:t></w:r></w:p></w:tc>"
        "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/><w:vAlign w:val=\"bottom\"/></w:tcPr><w:p><w:r><w:t>m3</w:t></w:r></w:p></w:tc>"
        "</w:tr></w:tbl><w:p><w:r><w:t>Depois</w:t></w:r></w:p></w:body></w:document>";
    TempDir dir;
    const QString fonte = dir.path(QStringLiteral("celulas.docx"));
    gravaComCorpo(fonte, corpo);

    QTextDocument doc;
    const office::DocxTextLoad lido = DocxTextBridge::load(fonte, doc);
    ASSERT_TRUE(lido.ok);
    EXPECT_TRUE(lido.notKept.isEmpty());
    QTextTable *tabela = QTextCursor(blocoCom(doc, QStringLiteral("Sapatas"))).currentTable();
    ASSERT_NE(tabela, nullptr);
    // w:vMerge with "restart" above and without a value below becomes one cell of two rows in the
    // editor.
    EXPECT_EQ(tabela->cellAt(0, 0).rowSpan(), 2);
    EXPECT_EQ(tabela->cellAt(0, 1).columnSpan(), 2);
    // The user types in a cell.
    QTextCursor c(blocoCom(doc, QStringLiteral("Sapatas")));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral(" isoladas"));
    // This types into the merged cell itself, so the save has to handle a change in the upper cell
    // while the covered one below keeps its properties.
    QTextCursor primeira = tabela->cellAt(0, 0).firstCursorPosition();
    primeira.insertText(QStringLiteral("As "));

    const QString destino = dir.path(QStringLiteral("celulas - gravado.docx"));
    QString erro;
    ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino, &erro)) << erro.toStdString();
    // The comparison is with the XML as written above, parsed directly, and not with anything that
    // has passed through the bridge.
    const pugi::xml_document antes = [&] {
        pugi::xml_document d;
        d.load_buffer(corpo.constData(), std::size_t(corpo.size()));
        return d;
    }();
    const pugi::xml_document depois = xmlDe(destino, "word/document.xml");
    // The node sets point into the two documents, which therefore have to outlive them.
    const pugi::xpath_node_set celulasAntes = antes.select_nodes("//w:tc");
    const pugi::xpath_node_set celulasDepois = depois.select_nodes("//w:tc");
    // Fatal on a mismatch, because the loop below uses one index for both sets. Equal counts also
    // show that the covered cell was written: the editor has four cells here and the file five.
    ASSERT_EQ(celulasDepois.size(), celulasAntes.size());
    for (std::size_t i = 0; i < celulasAntes.size(); ++i) {
        SCOPED_TRACE(i);
        // The properties are compared as raw XML, so a changed order of elements or attributes
        // would fail as well as a changed value.
        EXPECT_EQ(xmlDoNo(celulasDepois[i].node().child("w:tcPr")), xmlDoNo(celulasAntes[i].node().child("w:tcPr")));
    }
    QStringList textos;
    for (const pugi::xpath_node &tc : celulasDepois) {
        QString texto;
        for (const pugi::xpath_node &t : tc.node().select_nodes(".//w:t"))
            texto += QString::fromUtf8(t.node().text().as_string());
        textos << texto;
    }
    // The empty text between the two bars is the covered cell of the merge, which holds a
    // paragraph without words.
    EXPECT_EQ(textos.join(u'|'), QStringLiteral("As Fundações|Betão||Sapatas isoladas|m3"));

    // Read again, the merge down is still one cell.
    QTextDocument relido;
    ASSERT_TRUE(DocxTextBridge::load(destino, relido).ok);
    QTextTable *outra = QTextCursor(blocoCom(relido, QStringLiteral("Sapatas"))).currentTable();
    ASSERT_NE(outra, nullptr);
    // For a place covered by a merge, cellAt gives the cell that covers it. Asking for row 1 must
    // therefore give a cell that starts in row 0.
    EXPECT_EQ(outra->cellAt(1, 0).row(), 0);
}

// Markup the editor does not show (custom XML, smart tags, content controls) around runs,
// paragraphs, tables, rows and cells is written back as it was read after an edit beside it, with
// nothing named as lost; markup whose every word the user deleted goes, and the save names it.
TEST(DocxTextBridge, MarkupTheEditorDoesNotShowIsWrittenBackAsReadAndNamedWhenItsContentWent)
{
    // Opens the body with the paragraph that each case edits. It lies outside the markup under
    // test, so the edit gives no reason to change that markup.
    const QByteArray ns = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                          "<w:p><w:r><w:t>Registo de betonagem</w:t></w:r></w:p>";
    const QByteArray fim = "<w:p><w:r><w:t>Fim</w:t></w:r></w:p></w:body></w:document>";
    const QByteArray grelha = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>";
    const auto celula = [](const char *texto) -> QByteArray {
        return QByteArray("<w:tc><w:p><w:r><w:t xml:space=\"preserve\">") + texto + "</w:t></w:r></w:p></w:tc>";
    };
    // The properties of a drop-down with two choices. The editor shows none of this, so it can
    // only survive if the save takes it from the source.
    const QByteArray escolha = "<w:sdtPr><w:alias w:val=\"Classe\"/><w:id w:val=\"77\"/><w:dropDownList><w:listItem w:displayText=\"C25/30\" w:value=\"1\"/>"
                               "<w:listItem w:displayText=\"C30/37\" w:value=\"2\"/></w:dropDownList></w:sdtPr>";
    // A case without apagado ends after the first save, and its vai is then not read.
    const struct
    {
        const char *nome;
        QByteArray corpo;
        const char *apagado; // a text whose every word is then deleted, with the kind that goes
        DocxLoss vai;
    } casos[] = {
        {"custom XML and a smart tag around runs",
         ns + "<w:p><w:r><w:t xml:space=\"preserve\">Classe </w:t></w:r><w:customXml w:uri=\"urn:obra\" w:element=\"classe\"><w:customXmlPr><w:attr w:name=\"id\" w:val=\"7\"/></w:customXmlPr>"
              "<w:r><w:t>C25/30</w:t></w:r></w:customXml><w:r><w:t xml:space=\"preserve\"> em </w:t></w:r>"
              "<w:smartTag w:uri=\"urn:schemas-microsoft-com:office:smarttags\" w:element=\"place\"><w:smartTagPr><w:attr w:name=\"x\" w:val=\"1\"/></w:smartTagPr><w:r><w:t>Lisboa</w:t></w:r></w:smartTag></w:p>" + fim,
         "Lisboa", DocxLoss::CustomMarkup},
        {"a drop-down around a run, custom XML around paragraphs",
         ns + "<w:p><w:sdt>" + escolha + "<w:sdtContent><w:r><w:t>C25/30</w:t></w:r></w:sdtContent></w:sdt></w:p>"
              "<w:customXml w:element=\"seccao\"><w:p><w:r><w:t>Sapatas</w:t></w:r></w:p><w:p><w:r><w:t>Vigas</w:t></w:r></w:p></w:customXml>" + fim,
         "C25/30", DocxLoss::ContentControls},
        {"a content control around a table, custom XML around a row, a drop-down around a cell",
         ns + "<w:sdt><w:sdtPr><w:alias w:val=\"Quadro\"/><w:dataBinding w:xpath=\"/obra/quadro\" w:storeItemID=\"{1}\"/></w:sdtPr><w:sdtContent>" + grelha
              + "<w:tr>" + celula("Classe") + "<w:sdt>" + escolha + "<w:sdtContent>" + celula("C25/30") + "</w:sdtContent></w:sdt></w:tr>"
              + "<w:customXml w:element=\"linha\"><w:tr>" + celula("Laje") + "<w:smartTag w:element=\"volume\">" + celula("12 m3") + "</w:smartTag></w:tr></w:customXml>"
              + "</w:tbl></w:sdtContent></w:sdt>" + fim,
         nullptr, DocxLoss::ContentControls},
    };
    // Each markup element as read, its content left out but its text: what holds it, its
    // properties and attributes, and the words inside.
    const auto marcas = [](const pugi::xml_document &d) {
        QStringList l;
        for (const pugi::xpath_node &m : d.document_element().select_nodes(".//w:sdt | .//w:customXml | .//w:smartTag")) {
            // Works on a copy, so the document being compared is not changed by the removals
            // below.
            pugi::xml_document c;
            pugi::xml_node n = c.append_copy(m.node());
            // The words are gathered before the content is removed; the other way round there
            // would be none left to find.
            QString texto;
            for (const pugi::xpath_node &t : n.select_nodes(".//w:t"))
                texto += QString::fromUtf8(t.node().text().get());
            // Only direct children go. Markup that stands directly inside other markup stays in
            // the outer line, and the query also gives it a line of its own.
            for (const char *conteudo : {"w:sdtContent", "w:r", "w:p", "w:tbl", "w:tr", "w:tc"})
                while (n.child(conteudo))
                    n.remove_child(n.child(conteudo));
            // The parent's name is part of the line, so markup that kept its content but moved,
            // say from around a row to inside a cell, no longer matches.
            l << QString::fromUtf8(m.node().parent().name()) + u' ' + QString::fromStdString(xmlDoNo(n)) + u' ' + texto;
        }
        return l.join(u'\n').toStdString();
    };
    const auto textos = [](const pugi::xml_document &d) {
        QString t;
        for (const pugi::xpath_node &n : d.document_element().select_nodes(".//w:t"))
            t += QString::fromUtf8(n.node().text().get()) + u'|';
        return t.toStdString();
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TempDir dir;
        const QString fonte = dir.path(QStringLiteral("marcado.docx"));
        gravaComCorpo(fonte, c.corpo);
        QTextDocument doc;
        const office::DocxTextLoad lido = DocxTextBridge::load(fonte, doc);
        ASSERT_TRUE(lido.ok);
        EXPECT_TRUE(lido.notKept.isEmpty());
        // find returns a cursor with the word selected, and insertText then replaces that
        // selection. A null cursor would mean the word was not found.
        QTextCursor cursor = doc.find(QStringLiteral("betonagem"));
        ASSERT_FALSE(cursor.isNull());
        cursor.insertText(QStringLiteral("cofragem"));
        const QString destino = dir.path(QStringLiteral("marcado - gravado.docx"));
        // The list starts with an entry that does not belong there, so finding it empty shows that
        // the save clears the list and does not merely add nothing.
        QList<DocxLoss> idas{DocxLoss::Symbols};
        ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino, nullptr, &idas));
        EXPECT_TRUE(idas.isEmpty());
        const std::string antes = marcas(xmlDe(fonte, "word/document.xml"));
        // Guards the comparison below, which would pass without meaning if no markup had been
        // found in either file.
        ASSERT_FALSE(antes.empty());
        EXPECT_EQ(marcas(xmlDe(destino, "word/document.xml")), antes);
        // The saved words must equal the source's with the one edit applied, in the same order and
        // split into the same elements.
        EXPECT_EQ(textos(xmlDe(destino, "word/document.xml")),
                  QString::fromStdString(textos(xmlDe(fonte, "word/document.xml"))).replace(QStringLiteral("betonagem"), QStringLiteral("cofragem")).toStdString());

        if (!c.apagado)
            continue;
        QTextCursor apaga = doc.find(QString::fromUtf8(c.apagado));
        ASSERT_FALSE(apaga.isNull());
        apaga.removeSelectedText();
        // The same document is saved again from the same source, so the earlier edit is still in
        // it. The source still has the markup whose words are now gone, and the save must notice
        // the difference and replace the list's old content.
        ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino, nullptr, &idas));
        EXPECT_EQ(idas, QList<DocxLoss>{c.vai});
        const std::string depois = marcas(xmlDe(destino, "word/document.xml"));
        // The lines are joined by line breaks, so one markup element less means one break less. In
        // the first case two elements give one break before the deletion, and the one left gives
        // none.
        EXPECT_EQ(std::count(depois.begin(), depois.end(), '\n'), std::count(antes.begin(), antes.end(), '\n') - 1) << depois;
    }
}

// A word typed right before or after a ruby base takes the base's format in the editor: the base
// keeps its reading, and the typed word is written as plain text beside it.
TEST(DocxTextBridge, AWordTypedBesideARubyBaseIsPlainTextAndTheBaseKeepsItsReading)
{
    TempDir dir;
    const QString fonte = dir.path(QStringLiteral("rubi.docx"));
    gravaComCorpo(fonte, "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                         "<w:p><w:r><w:t xml:space=\"preserve\">Obra </w:t></w:r><w:r><w:ruby><w:rubyPr><w:hps w:val=\"10\"/><w:lid w:val=\"ja-JP\"/></w:rubyPr>"
                         "<w:rt><w:r><w:t>とうきょう</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>東京</w:t></w:r></w:rubyBase></w:ruby></w:r></w:p>"
                         "<w:p><w:r><w:ruby><w:rubyPr><w:hps w:val=\"10\"/><w:lid w:val=\"ja-JP\"/></w:rubyPr>"
                         "<w:rt><w:r><w:t>とうきょう</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>東京</w:t></w:r></w:rubyBase></w:ruby></w:r></w:p>"
                         "</w:body></w:document>");
    // fora is all the text outside the ruby elements, over both paragraphs. After the first base
    // it is "Obra " and " e Quioto", hence two spaces; before the second base it is "Obra " and
    // "Em ".
    const struct
    {
        const char *nome;
        bool segundo; // the base that starts the second paragraph, the word typed before it; else after the first
        const char *escrito, *fora;
    } casos[] = {{"after the base", false, " e Quioto", "Obra  e Quioto"}, {"before the base, at its paragraph's start", true, "Em ", "Obra Em "}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTextDocument doc;
        ASSERT_TRUE(DocxTextBridge::load(fonte, doc).ok);
        QTextCursor cursor = doc.find(QStringLiteral("東京"));
        // Both bases are the same word, so the search has to go on from the first match to reach
        // the one that starts the second paragraph.
        if (c.segundo)
            cursor = doc.find(QStringLiteral("東京"), cursor);
        ASSERT_FALSE(cursor.isNull());
        // Setting the position drops the selection and leaves the cursor at the edge of the base.
        // Otherwise insertText would replace the base and not type beside it.
        cursor.setPosition(c.segundo ? cursor.selectionStart() : cursor.selectionEnd());
        cursor.insertText(QString::fromUtf8(c.escrito));
        const QString destino = dir.path(QStringLiteral("rubi - gravado.docx"));
        ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino));
        const pugi::xml_document gravado = xmlDe(destino, "word/document.xml");
        const pugi::xpath_node_set rubis = gravado.document_element().select_nodes(".//w:ruby");
        ASSERT_EQ(rubis.size(), 2u);
        for (const pugi::xpath_node &r : rubis) {
            EXPECT_STREQ(r.node().select_node("w:rt//w:t").node().text().get(), "とうきょう");
            // The base must be the bare word. If the typed text had been taken into it, the
            // reading would stand over the wrong characters.
            EXPECT_STREQ(r.node().select_node("w:rubyBase//w:t").node().text().get(), "東京");
            EXPECT_TRUE(r.node().select_node("w:rubyPr/w:lid"));
        }
        QString fora;
        // Leaves out the texts inside w:ruby, both readings and bases, so that what remains is the
        // plain text around them.
        for (const pugi::xpath_node &t : gravado.document_element().select_nodes(".//w:t[not(ancestor::w:ruby)]"))
            fora += QString::fromUtf8(t.node().text().get());
        EXPECT_EQ(fora, QString::fromUtf8(c.fora));
    }
}

// The reading stays over each whole base as read, a copy of it too; a base the editor changed in
// itself (a letter typed inside, the word replaced or deleted) keeps no reading, and the save names
// the reading that went.
TEST(DocxTextBridge, ARubyReadingStaysOnItsWholeBaseAndTheSaveNamesOneItCannotKeep)
{
    TempDir dir;
    const QString fonte = dir.path(QStringLiteral("rubi.docx"));
    // %1 is the reading and %2 the base. The two-argument form of arg fills both in one pass.
    const char *rubi = "<w:r><w:ruby><w:rubyPr><w:hps w:val=\"10\"/><w:lid w:val=\"ja-JP\"/></w:rubyPr>"
                       "<w:rt><w:r><w:t>%1</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>%2</w:t></w:r></w:rubyBase></w:ruby></w:r>";
    gravaComCorpo(fonte, (QStringLiteral("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                                         "<w:p><w:r><w:t xml:space=\"preserve\">Obra em </w:t></w:r>")
                          + QString::fromUtf8(rubi).arg(QStringLiteral("とうきょう"), QStringLiteral("東京"))
                          + QStringLiteral("</w:p><w:p>") + QString::fromUtf8(rubi).arg(QStringLiteral("おおさか"), QStringLiteral("大阪"))
                          + QStringLiteral("</w:p></w:body></w:document>"))
                             .toUtf8());
    // The cursors are passed by value, but a copy still edits the same document. One character
    // past the selection's start lies between the two characters of the base, which gives 東X京.
    const auto dentro = [](QTextCursor c) {
        c.setPosition(c.selectionStart() + 1);
        c.insertText(QStringLiteral("X"));
    };
    const auto substitui = [](QTextCursor c) { c.insertText(QStringLiteral("Quioto")); };
    const auto apaga = [](QTextCursor c) { c.removeSelectedText(); };
    // The typed text takes the base's format from the character before it. It contains the whole
    // base once more, so the save has to write the reading over that copy and leave " e " outside.
    const auto copia = [](QTextCursor c) {
        c.setPosition(c.selectionEnd());
        c.insertText(QStringLiteral(" e 東京"));
    };
    // The second paragraph's base, 大阪, is never edited and must keep its reading in each case, so
    // a save that dropped all readings would fail.
    const struct
    {
        const char *nome;
        std::function<void(QTextCursor)> edita; // on 東京, selected
        QString texto;
        QStringList bases; // the bases written with their readings
    } casos[] = {
        {"a letter typed inside the base", dentro, QStringLiteral("Obra em 東X京\n大阪"), {QStringLiteral("大阪")}},
        {"the word replaced", substitui, QStringLiteral("Obra em Quioto\n大阪"), {QStringLiteral("大阪")}},
        {"the word deleted", apaga, QStringLiteral("Obra em \n大阪"), {QStringLiteral("大阪")}},
        {"a copy typed after it", copia, QStringLiteral("Obra em 東京 e 東京\n大阪"), {QStringLiteral("東京"), QStringLiteral("東京"), QStringLiteral("大阪")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QTextDocument doc;
        ASSERT_TRUE(DocxTextBridge::load(fonte, doc).ok);
        const QTextCursor cursor = doc.find(QStringLiteral("東京"));
        ASSERT_FALSE(cursor.isNull());
        c.edita(cursor);
        // Fatal, because the checks on the saved file mean nothing unless the edit really produced
        // the text the case describes.
        ASSERT_EQ(doc.toPlainText(), c.texto);
        const QString destino = dir.path(QStringLiteral("rubi - gravado.docx"));
        // Two results are asked for: the kinds of loss, and the base and reading of each
        // annotation that went, so that a caller can say which one it was.
        QList<DocxLoss> idas;
        QList<office::DocxReading> leituras;
        ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino, nullptr, &idas, &leituras));
        const pugi::xml_document gravado = xmlDe(destino, "word/document.xml");
        QStringList bases;
        for (const pugi::xpath_node &r : gravado.document_element().select_nodes(".//w:ruby"))
            bases << QString::fromUtf8(r.node().select_node("w:rubyBase//w:t").node().text().get());
        EXPECT_EQ(bases, c.bases);
        QString todo;
        for (const pugi::xpath_node &p : gravado.document_element().select_nodes(".//w:p")) {
            if (!todo.isEmpty())
                todo += u'\n';
            // Readings are left out and bases kept, so the text put together here is what the
            // editor showed and can be compared with the same string.
            for (const pugi::xpath_node &t : p.node().select_nodes(".//w:t[not(ancestor::w:rt)]"))
                todo += QString::fromUtf8(t.node().text().get());
        }
        EXPECT_EQ(todo, c.texto);
        // The reading of 東京 counts as gone when no base of that word was written. The save must
        // then name exactly that one, and must name nothing when the bases are all there.
        const bool foi = !c.bases.contains(QStringLiteral("東京"));
        EXPECT_EQ(idas, foi ? QList<DocxLoss>{DocxLoss::Readings} : QList<DocxLoss>{});
        const QList<office::DocxReading> tokyo{{QStringLiteral("東京"), QStringLiteral("とうきょう")}};
        EXPECT_EQ(leituras, foi ? tokyo : QList<office::DocxReading>());
    }
}

// Texts as form templates are written: rows and cells wrapped in content controls (a drop-down
// with its placeholder, a repeating row), a cell in custom markup, and ruby text over its base.
// After a one-word edit elsewhere every text of the original is still in the save, the ruby
// annotation as it was read.
TEST(DocxTextBridge, ASaveKeepsEveryTextOfRowsAndCellsInContentControlsAndRubyText)
{
    const QByteArray inicio =
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        "<w:p><w:r><w:t>Registo de betonagem</w:t></w:r></w:p>";
    const QByteArray grelha = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>";
    const QByteArray fim = "</w:tbl><w:p><w:r><w:t>Fim</w:t></w:r></w:p></w:body></w:document>";
    const auto celula = [](const char *texto) -> QByteArray {
        return QByteArray("<w:tc><w:p><w:r><w:t xml:space=\"preserve\">") + texto + "</w:t></w:r></w:p></w:tc>";
    };
    // A drop-down around a whole cell, with its placeholder as the cell's text. The w:tc is
    // therefore not a direct child of its row, and a reader that looked only at direct children
    // would miss it.
    const QByteArray controloNaCelula =
        "<w:sdt><w:sdtPr><w:alias w:val=\"Classe\"/><w:dropDownList><w:listItem w:displayText=\"C25/30\" w:value=\"1\"/></w:dropDownList></w:sdtPr>"
        "<w:sdtContent>" + celula("Choose an item.") + "</w:sdtContent></w:sdt>";
    // In the third case the controls are nested: one around the repeating section, one around each
    // row in it, and in the second row one more around a cell. The last case has the same base and
    // reading twice, with different properties.
    const struct
    {
        const char *nome;
        QByteArray corpo;
    } casos[] = {
        {"a row in a content control",
         inicio + grelha + "<w:tr>" + celula("Classe") + celula("Slump") + "</w:tr>"
             + "<w:sdt><w:sdtPr><w:alias w:val=\"Linha\"/></w:sdtPr><w:sdtContent><w:tr>" + celula("A sample sentence to replace.") + celula("S3") + "</w:tr></w:sdtContent></w:sdt>" + fim},
        {"a cell in a content control",
         inicio + grelha + "<w:tr>" + celula("Classe") + controloNaCelula + "</w:tr>" + fim},
        {"a repeating section of rows, a cell in custom markup",
         inicio + grelha + "<w:sdt><w:sdtPr><w:alias w:val=\"Betonagens\"/></w:sdtPr><w:sdtContent>"
             + "<w:sdt><w:sdtPr/><w:sdtContent><w:tr>" + celula("Laje 1") + "<w:customXml w:element=\"volume\">" + celula("12 m3") + "</w:customXml></w:tr></w:sdtContent></w:sdt>"
             + "<w:sdt><w:sdtPr/><w:sdtContent><w:tr>" + celula("Laje 2") + controloNaCelula + "</w:tr></w:sdtContent></w:sdt>"
             + "</w:sdtContent></w:sdt>" + fim},
        {"ruby text",
         QByteArray("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                    "<w:p><w:r><w:t>Registo de betonagem</w:t></w:r></w:p>"
                    "<w:p><w:r><w:t xml:space=\"preserve\">Obra </w:t></w:r><w:r><w:ruby><w:rubyPr><w:rubyAlign w:val=\"center\"/><w:hps w:val=\"10\"/><w:hpsRaise w:val=\"18\"/><w:hpsBaseText w:val=\"21\"/><w:lid w:val=\"ja-JP\"/></w:rubyPr>"
                    "<w:rt><w:r><w:t>とうきょう</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>東京</w:t></w:r></w:rubyBase></w:ruby></w:r>"
                    "<w:r><w:t xml:space=\"preserve\"> e </w:t></w:r><w:r><w:ruby><w:rubyPr><w:hps w:val=\"10\"/></w:rubyPr>"
                    "<w:rt><w:r><w:t>とうきょう</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>東京</w:t></w:r></w:rubyBase></w:ruby></w:r></w:p>"
                    "<w:p><w:r><w:t>Fim</w:t></w:r></w:p></w:body></w:document>")},
    };
    // A list and not one joined text, so that each w:t can be looked for by itself below.
    const auto textos = [](const pugi::xml_document &d) -> QStringList {
        QStringList t;
        for (const pugi::xpath_node &n : d.document_element().select_nodes(".//w:t"))
            t << QString::fromUtf8(n.node().text().as_string());
        return t;
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TempDir dir;
        const QString fonte = dir.path(QStringLiteral("formulario.docx"));
        gravaComCorpo(fonte, c.corpo);
        QTextDocument doc;
        ASSERT_TRUE(DocxTextBridge::load(fonte, doc).ok);
        // "Fim" stands last in each body, so finding it shows that the load went on past the table
        // or the ruby text.
        EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Fim")));
        QTextCursor cursor = doc.find(QStringLiteral("betonagem"));
        ASSERT_FALSE(cursor.isNull());
        cursor.insertText(QStringLiteral("cofragem"));
        const QString destino = dir.path(QStringLiteral("formulario - gravado.docx"));
        ASSERT_TRUE(DocxTextBridge::save(doc, fonte, destino));

        QStringList esperados = textos(xmlDe(fonte, "word/document.xml"));
        // Replaces the word inside each entry, so the paragraph's whole text becomes "Registo de
        // cofragem" and the other entries stay as they were.
        esperados.replaceInStrings(QStringLiteral("betonagem"), QStringLiteral("cofragem"));
        const pugi::xml_document gravado = xmlDe(destino, "word/document.xml");
        QStringList gravados = textos(gravado);
        // Each match is taken out of the list, so a text that occurs twice in the source must be
        // in the save twice. With a mere search, the second 東京 could vanish unnoticed.
        for (const QString &t : std::as_const(esperados)) {
            EXPECT_TRUE(gravados.removeOne(t)) << t.toStdString();
        }
        // Compares the characters of the name; comparing the two pointers with == would not be a
        // test of the text.
        if (QByteArray(c.nome) == "ruby text") {
            EXPECT_EQ(gravado.document_element().select_nodes(".//w:ruby").size(), 2u);
            // Of the two annotations only the first has w:lid, so this asks for a property that
            // the save could not have taken from the second.
            EXPECT_TRUE(gravado.document_element().select_node(".//w:ruby/w:rubyPr/w:lid"));
        }
    }
}
