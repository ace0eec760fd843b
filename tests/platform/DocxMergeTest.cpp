/*
 * Merges small Word packages into a document under construction, saves it to a temporary directory
 * and reads the parts of the result back as XML to see what came across. Source texts come from
 * the support helpers or from a package assembled here by hand, and go in through insertFile or
 * insert, with text typed around them to show where they land. XPath queries then follow ids from
 * the body into styles, numbering, footnotes and relationships, since a merge must keep both ends
 * of such a reference in step. The later tests turn to refused input, where an error is reported
 * and the document stays unchanged.
 */
#include "platform/office/DocxMerge.h"
#include "platform/office/DocxPackage.h"
#include "platform/office/WordDocument.h"

#include "support/DocxChecks.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QSet>

#include <pugixml.hpp>

#include <gtest/gtest.h>

namespace {

// One package part, parsed for XPath queries. pugixml matches names as written, prefix included,
// so a query for w:p finds only elements spelled with that prefix, while Relationship is asked for
// without one.
struct Xml
{
    // Query results point into this tree, so the Xml object must outlive them.
    pugi::xml_document doc;
    // load_buffer works on its own copy of the bytes, which is why a temporary byte array may be
    // passed.
    explicit Xml(const QByteArray &bytes) { doc.load_buffer(bytes.constData(), size_t(bytes.size())); }
    pugi::xpath_node_set all(const char *xpath) const { return doc.select_nodes(xpath); }
    int count(const char *xpath) const { return int(all(xpath).size()); }
};

// Gives the value of each attribute the query selects, or the text of each element, so the query's
// ending decides: "//w:num/@w:numId" reads ids, "//w:t" reads text. Duplicates stay in, because
// callers compare the number and the position of the entries.
QStringList values(const Xml &x, const char *xpath)
{
    QStringList v;
    for (const pugi::xpath_node &n : x.all(xpath))
        v << QString::fromUtf8(n.attribute() ? n.attribute().value() : n.node().text().as_string());
    return v;
}

// Takes the list by value since removeDuplicates changes it in place: {"5", "5"} gives 1 and {"5",
// "6"} gives 2, while the caller's list keeps both entries.
int distintos(QStringList v)
{
    v.removeDuplicates();
    return int(v.size());
}

} // namespace

TEST(DocxMerge, ATextMergedTwiceKeepsItsPictureStyleListAndFootnoteEachTimeInAPackageThatOpens)
{
    TempDir dir;
    const QString texto = dir.path(QStringLiteral("01-Betão.docx"));
    const QString outro = dir.path(QStringLiteral("02-Alvenaria.docx"));
    docxcheck::writeTaskText(texto, QStringLiteral("Betão"));
    docxcheck::writeTaskText(outro, QStringLiteral("Alvenaria"));

    office::WordDocument d;
    // Ends its own paragraph, unlike "Entre" below, so the two insertions cover both starting
    // points: an empty paragraph and one that already holds text.
    d.typeText(QStringLiteral("Antes\r\n"));
    QString erro;
    ASSERT_TRUE(office::DocxMerge::insertFile(d, texto, &erro)) << erro.toStdString();
    d.typeText(QStringLiteral("Entre"));
    ASSERT_TRUE(office::DocxMerge::insertFile(d, outro, &erro)) << erro.toStdString();
    d.typeText(QStringLiteral("Depois"));
    const QString saida = dir.path(QStringLiteral("saida.docx"));
    ASSERT_TRUE(d.save(saida));

    EXPECT_EQ(docxcheck::packageProblems(saida), QStringList());
    // "Antes" and "Entre" are both followed by a single line break: the merge adds no blank line
    // when the cursor is already in an empty paragraph, and starts a new paragraph when it is not.
    EXPECT_EQ(docxcheck::text(saida), QStringLiteral("Antes\nBetão com estilo \nPrimeiro passo\nSegundo passo\n\n\nEntre\n"
                                                     "Alvenaria com estilo \nPrimeiro passo\nSegundo passo\n\n\nDepois"));

    const Xml corpo(docxcheck::part(saida, "word/document.xml"));
    // The texts' page set-up and header stay behind; so do the word processor's own marks.
    EXPECT_EQ(corpo.count("//w:sectPr"), 0);
    // Joining the names lets one search cover every part of the package.
    EXPECT_FALSE(docxcheck::partNames(saida).join(QLatin1Char(' ')).contains(QLatin1String("header")));
    EXPECT_EQ(values(corpo, "//w:bookmarkStart/@w:name"), (QStringList{QStringLiteral("Marca"), QStringLiteral("Marca")}));
    // The repeated name is kept but the ids must differ, because a bookmark's end finds its start
    // by id alone.
    EXPECT_EQ(distintos(values(corpo, "//w:bookmarkStart/@w:id")), 2);
    EXPECT_EQ(corpo.count("//@w14:paraId"), 0);

    // Styles the document lacks come in once with what they are based on; its own keep its look.
    const Xml estilos(docxcheck::part(saida, "word/styles.xml"));
    for (const char *id : {"TextoMD", "BaseMD", "ListParagraph", "FootnoteReference", "FootnoteText", "DefaultParagraphFont"})
        EXPECT_EQ(estilos.count((std::string("//w:style[@w:styleId='") + id + "']").c_str()), 1) << id;
    // A style that the merged paragraphs do not need is left behind, so insertions do not pile up
    // styles.
    EXPECT_EQ(estilos.count("//w:style[@w:styleId='NaoUsado']"), 0);
    EXPECT_EQ(estilos.count("//w:style[@w:styleId='Heading1']//w:sz"), 0);
    EXPECT_EQ(estilos.count("//w:style[@w:default='1']"), 1);
    // Runs that set no font look as in the text: its default characters and theme come along,
    // once; its default paragraph spacing would change the document's own paragraphs.
    EXPECT_EQ(values(estilos, "/w:styles/w:docDefaults/w:rPrDefault/w:rPr/w:sz/@w:val"), QStringList{QStringLiteral("24")});
    EXPECT_EQ(estilos.count("//w:pPrDefault"), 0);
    EXPECT_EQ(docxcheck::partNames(saida).filter(QStringLiteral("theme")).size(), 1);

    // Each text's list is a list of its own, on a definition of its own.
    const QStringList numeros = values(corpo, "//w:numPr/w:numId/@w:val");
    // Two steps in each of two texts: entries 0 and 1 belong to the first text, 2 and 3 to the
    // second. Had they shared one w:num, the second text's steps would go on with 3 and 4 instead
    // of restarting at 1.
    ASSERT_EQ(numeros.size(), 4);
    EXPECT_EQ(numeros[0], numeros[1]);
    EXPECT_EQ(numeros[2], numeros[3]);
    EXPECT_NE(numeros[0], numeros[2]);
    const Xml listas(docxcheck::part(saida, "word/numbering.xml"));
    // Follows each w:num to its abstract definition; a set of size 2 at the end shows that the two
    // lists do not share one.
    QSet<QString> abstractos;
    for (const QString &n : {numeros[0], numeros[2]}) {
        const QStringList a = values(listas, ("//w:num[@w:numId='" + n.toStdString() + "']/w:abstractNumId/@w:val").c_str());
        ASSERT_EQ(a.size(), 1) << n.toStdString();
        EXPECT_EQ(listas.count(("//w:abstractNum[@w:abstractNumId='" + a[0].toStdString() + "']//w:numFmt[@w:val='decimal']").c_str()), 1);
        abstractos.insert(a[0]);
    }
    EXPECT_EQ(abstractos.size(), 2);
    // The nsid identifies a list definition too, so copies with different abstract ids but an
    // equal nsid could still be taken for the same list.
    EXPECT_EQ(distintos(values(listas, "//w:abstractNum/w:nsid/@w:val")), 2);

    // The footnotes under fresh ids, the separators once.
    const Xml notas(docxcheck::part(saida, "word/footnotes.xml"));
    EXPECT_EQ(notas.count("//w:footnote[@w:type='separator']"), 1);
    const Xml definicoes(docxcheck::part(saida, "word/settings.xml"));
    // The settings name the separator notes by id, and each id must be listed once however many
    // texts were merged.
    EXPECT_EQ(values(definicoes, "//w:footnotePr/w:footnote/@w:id"), (QStringList{QStringLiteral("-1"), QStringLiteral("0")}));
    const QStringList referencias = values(corpo, "//w:footnoteReference/@w:id");
    ASSERT_EQ(referencias.size(), 2);
    EXPECT_NE(referencias[0], referencias[1]);
    // Distinct ids are not enough: each reference has to lead to the note of its own text, or the
    // two notes would be swapped.
    EXPECT_EQ(values(notas, ("//w:footnote[@w:id='" + referencias[0].toStdString() + "']//w:t").c_str()),
              QStringList{QStringLiteral("Nota de Betão")});
    EXPECT_EQ(values(notas, ("//w:footnote[@w:id='" + referencias[1].toStdString() + "']//w:t").c_str()),
              QStringList{QStringLiteral("Nota de Alvenaria")});

    // The picture is stored once and reached from both texts; the link stays a link.
    const Xml relacoes(docxcheck::part(saida, "word/_rels/document.xml.rels"));
    const QStringList imagens = values(corpo, "//a:blip/@r:embed");
    ASSERT_EQ(imagens.size(), 2);
    // The ids may be equal or different for the two texts, but each must match exactly one
    // relationship.
    for (const QString &id : imagens)
        EXPECT_EQ(values(relacoes, ("//Relationship[@Id='" + id.toStdString() + "']/@Target").c_str()).size(), 1);
    EXPECT_EQ(docxcheck::partNames(saida).filter(QStringLiteral("media/")).size(), 1);
    const QStringList ligacoes = values(corpo, "//w:hyperlink/@r:id");
    ASSERT_EQ(ligacoes.size(), 2);
    EXPECT_EQ(values(relacoes, ("//Relationship[@Id='" + ligacoes[0].toStdString() + "']/@TargetMode").c_str()),
              QStringList{QStringLiteral("External")});
}

// Alternates the document's own pictures with merged ones, so new ids are handed out both before
// and after an insertion. No id is read here; that is left to packageProblems, and the count of 4
// shows that no picture was lost.
TEST(DocxMerge, DrawingIdsAreUniqueBesideTheDocumentsOwnPictures)
{
    TempDir dir;
    const QString texto = dir.path(QStringLiteral("texto.docx"));
    docxcheck::writeTaskText(texto, QStringLiteral("A"));
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString png = dir.path(QStringLiteral("p.png"));
    ASSERT_TRUE(img.save(png));

    office::WordDocument d;
    // A negative result is taken as failure to add the picture.
    ASSERT_GE(d.addPicture(png), 0);
    ASSERT_TRUE(office::DocxMerge::insertFile(d, texto));
    ASSERT_GE(d.addPicture(png), 0);
    ASSERT_TRUE(office::DocxMerge::insertFile(d, texto));
    const QString saida = dir.path(QStringLiteral("saida.docx"));
    ASSERT_TRUE(d.save(saida));
    EXPECT_EQ(docxcheck::packageProblems(saida), QStringList());
    EXPECT_EQ(docxcheck::pictureSizes(saida).size(), 4u);
}

// Saves the same document before and after a series of failed insertions and compares the parts
// byte for byte, so even a leftover style or list definition would show.
TEST(DocxMerge, WhatHoldsNoTextLeavesTheDocumentAsItWas)
{
    TempDir dir;
    office::WordDocument d;
    d.typeText(QStringLiteral("Só isto"));
    const QString antes = dir.path(QStringLiteral("antes.docx"));
    ASSERT_TRUE(d.save(antes));

    // Three ways to hold no usable text: no document part at all, XML that breaks off inside a
    // paragraph, and well-formed XML whose root is not a Word document.
    office::DocxPackage semTexto;
    semTexto.setPart(QStringLiteral("word/styles.xml"), QByteArray("<w:styles/>"));
    office::DocxPackage estragado;
    estragado.setPart(QStringLiteral("word/document.xml"), QByteArray("<w:document><w:body><w:p>"));
    office::DocxPackage outraCoisa;
    outraCoisa.setPart(QStringLiteral("word/document.xml"), QByteArray("<folha xmlns:w=\"x\"/>"));
    for (const office::DocxPackage *p : {&semTexto, &estragado, &outraCoisa}) {
        // Declared inside the loop so that a message from the previous package cannot pass for
        // this one's.
        QString erro;
        EXPECT_FALSE(office::DocxMerge::insert(d, *p, &erro));
        EXPECT_FALSE(erro.isEmpty());
    }
    QString erro;
    EXPECT_FALSE(office::DocxMerge::insertFile(d, dir.path(QStringLiteral("falta.docx")), &erro));
    EXPECT_FALSE(erro.isEmpty());

    const QString depois = dir.path(QStringLiteral("depois.docx"));
    ASSERT_TRUE(d.save(depois));
    for (const char *parte : {"word/document.xml", "word/styles.xml", "word/numbering.xml", "[Content_Types].xml"})
        EXPECT_EQ(docxcheck::part(depois, parte), docxcheck::part(antes, parte)) << parte;
}

namespace {

// A task text whose two steps are numbered through their paragraph style alone, as a word
// processor's built-in list styles number them (with the paragraph's own numbering, when given,
// holding no list of its own); prologo goes in front of the body's part.
office::DocxPackage textoNumeradoPeloEstilo(const QByteArray &prologo = {}, const QByteArray &numeracaoPropria = {})
{
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    office::DocxPackage p;
    // The prologue precedes the root element, the only place where a document type may stand. The
    // paragraph's own numbering follows w:pStyle, as the schema's element order requires.
    p.setPart(QStringLiteral("word/document.xml"),
              prologo + "<w:document " + w + "><w:body>"
              "<w:p><w:pPr><w:pStyle w:val=\"Passos\"/>" + numeracaoPropria + "</w:pPr><w:r><w:t>Primeiro</w:t></w:r></w:p>"
              "<w:p><w:pPr><w:pStyle w:val=\"Passos\"/>" + numeracaoPropria + "</w:pPr><w:r><w:t>Segundo</w:t></w:r></w:p>"
              "</w:body></w:document>");
    // Styles and numbering are tied to the body through these relationships, as in a package
    // written by a word processor.
    p.setPart(QStringLiteral("word/_rels/document.xml.rels"),
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
              "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering\" Target=\"numbering.xml\"/>"
              "</Relationships>");
    // The numbering chain starts here: a paragraph with style Passos gets numId 7, which the
    // numbering part maps to abstract definition 3, whose level 0 names Passos again and prints
    // "1.", "2.".
    p.setPart(QStringLiteral("word/styles.xml"),
              "<w:styles " + w + "><w:style w:type=\"paragraph\" w:styleId=\"Passos\"><w:name w:val=\"Passos\"/>"
              "<w:pPr><w:numPr><w:numId w:val=\"7\"/></w:numPr></w:pPr></w:style></w:styles>");
    p.setPart(QStringLiteral("word/numbering.xml"),
              "<w:numbering " + w + "><w:abstractNum w:abstractNumId=\"3\"><w:nsid w:val=\"1A2B3C4D\"/>"
              "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:pStyle w:val=\"Passos\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
              "</w:abstractNum><w:num w:numId=\"7\"><w:abstractNumId w:val=\"3\"/></w:num></w:numbering>");
    return p;
}

} // namespace

// Also when the paragraph's own numbering holds only its level.
TEST(DocxMerge, AListNumberedThroughItsStyleRestartsInEveryInsertion)
{
    for (const QByteArray &propria : {QByteArray(), QByteArray("<w:numPr><w:ilvl w:val=\"0\"/></w:numPr>")}) {
        SCOPED_TRACE(propria.toStdString());
        TempDir dir;
        office::WordDocument d;
        const office::DocxPackage texto = textoNumeradoPeloEstilo({}, propria);
        QString erro;
        ASSERT_TRUE(office::DocxMerge::insert(d, texto, &erro)) << erro.toStdString();
        d.typeText(QStringLiteral("Entre"));
        ASSERT_TRUE(office::DocxMerge::insert(d, texto, &erro)) << erro.toStdString();
        const QString saida = dir.path(QStringLiteral("saida.docx"));
        ASSERT_TRUE(d.save(saida));
        EXPECT_EQ(docxcheck::packageProblems(saida), QStringList());

        const Xml corpo(docxcheck::part(saida, "word/document.xml"));
        // The source paragraphs carry no numId, yet four are expected in the result. A style can
        // point to only one list, so a restart needs the number written on the paragraphs
        // themselves: one id for the first pair, another for the second.
        const QStringList numeros = values(corpo, "//w:p[w:pPr/w:pStyle/@w:val='Passos']/w:pPr/w:numPr/w:numId/@w:val");
        ASSERT_EQ(numeros.size(), 4);
        EXPECT_EQ(numeros[0], numeros[1]);
        EXPECT_EQ(numeros[2], numeros[3]);
        EXPECT_NE(numeros[0], numeros[2]);
        // The level is written out beside the id in both variants, including the one whose
        // paragraphs had no numbering of their own.
        EXPECT_EQ(values(corpo, "//w:numPr/w:ilvl/@w:val"), QStringList(4, QStringLiteral("0")));
        const Xml listas(docxcheck::part(saida, "word/numbering.xml"));
        QStringList abstractos;
        for (const QString &n : {numeros[0], numeros[2]})
            abstractos << values(listas, ("//w:num[@w:numId='" + n.toStdString() + "']/w:abstractNumId/@w:val").c_str());
        ASSERT_EQ(abstractos.size(), 2);
        EXPECT_NE(abstractos[0], abstractos[1]);
    }
}

// The body never uses the declared entities, so the declaration alone must be enough for refusal.
// The first prologue names an external file; the second nests entities, 10 letters in a, 100 in b
// and 1000 in c.
TEST(DocxMerge, ATextWhosePartDeclaresADocumentTypeIsRefusedAndNothingIsWritten)
{
    const QByteArray prologos[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">]>",
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>",
    };
    for (const QByteArray &prologo : prologos) {
        SCOPED_TRACE(prologo.toStdString());
        for (const char *parte : {"word/document.xml", "word/styles.xml"}) {
            // Only one part gets the prologue in each pass. The builder can place it in the body;
            // for the styles, the finished part is read back and stored again with the prologue in
            // front.
            office::DocxPackage texto = textoNumeradoPeloEstilo(qstrcmp(parte, "word/document.xml") == 0 ? prologo : QByteArray());
            if (qstrcmp(parte, "word/styles.xml") == 0)
                texto.setPart(QString::fromLatin1(parte), prologo + texto.part(QString::fromLatin1(parte)));
            office::WordDocument d;
            d.typeText(QStringLiteral("Só isto"));
            QString erro;
            EXPECT_FALSE(office::DocxMerge::insert(d, texto, &erro));
            // The message must name the part that caused the refusal, which also shows that the
            // insertion failed for the expected reason.
            EXPECT_TRUE(erro.contains(QString::fromLatin1(parte))) << erro.toStdString();
            TempDir dir;
            const QString saida = dir.path(QStringLiteral("saida.docx"));
            ASSERT_TRUE(d.save(saida));
            EXPECT_EQ(docxcheck::text(saida), QStringLiteral("Só isto"));
            // With the declaration in the styles part the body itself is readable, so this catches
            // a merge that copies something before it has checked every part.
            EXPECT_FALSE(docxcheck::part(saida, "word/styles.xml").contains("Passos"));
        }
    }
}
