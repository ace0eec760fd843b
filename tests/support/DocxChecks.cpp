/*
 * Helpers with which tests look inside .docx files and make one of their own. The readers open the
 * package afresh on each call, take a part's bytes through libzip and parse them with pugixml, so
 * they share no state; an unreadable package or part gives an empty result rather than an error.
 * Elements are matched by their prefixed names, such as w:p, because pugixml does not resolve
 * namespaces. writeTaskText builds a small but varied document from fixed XML, and packageProblems
 * checks that a package's parts, content types, relationships and drawing ids agree.
 */
#include "support/DocxChecks.h"

#include "platform/office/DocxPackage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>

#include <pugixml.hpp>
#include <zip.h>

#include <memory>

namespace docxcheck {

namespace {

// zip_discard closes the archive without writing anything back, which suits a package opened for
// reading only.
struct ZipClose
{
    void operator()(zip_t *z) const { zip_discard(z); }
};

// Gives null when the file cannot be opened as a zip; the unique_ptr then calls no deleter.
std::unique_ptr<zip_t, ZipClose> openPackage(const QString &path)
{
    int error = 0;
    return std::unique_ptr<zip_t, ZipClose>(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
}

// Tells only that the element is there; its w:val is not read.
bool hasChild(pugi::xml_node n, const char *name)
{
    return bool(n.child(name));
}

} // namespace

// Returns the part's uncompressed bytes. An unreadable package, a missing part and an empty part
// all give an empty array, which the callers below then fail to parse and answer with an empty
// result.
QByteArray part(const QString &path, const char *name)
{
    auto z = openPackage(path);
    if (!z)
        return {};
    QByteArray bytes;
    if (zip_file_t *f = zip_fopen(z.get(), name, 0)) {
        char block[8192];
        zip_int64_t n = 0;
        // zip_fread gives 0 at the end of the part and a negative number on an error; both end the
        // loop.
        while ((n = zip_fread(f, block, sizeof block)) > 0)
            bytes.append(block, qsizetype(n));
        zip_fclose(f);
    }
    return bytes;
}

// The names come in the order of the archive's entries, and the list is empty when the package
// cannot be opened.
QStringList partNames(const QString &path)
{
    QStringList names;
    auto z = openPackage(path);
    if (!z)
        return names;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names << QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), 0));
    return names;
}

namespace {

// The heading level of each paragraph style that is a built-in heading, by style ID.
QHash<QString, int> headingStyles(const QString &path)
{
    QHash<QString, int> levels;
    const QByteArray xml = part(path, "word/styles.xml");
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size())))
        return levels;
    for (pugi::xml_node s : doc.document_element().children("w:style")) {
        // Lower-cased because the built-in name may be written "heading 1" or "Heading 1".
        const QString name = QString::fromUtf8(s.child("w:name").attribute("w:val").value()).toLower();
        const pugi::xml_node outline = s.child("w:pPr").child("w:outlineLvl");
        if (!name.startsWith(QLatin1String("heading ")) || !outline)
            continue;
        // "heading " has 8 characters, so "heading 2" leaves "2". A name such as "heading 2 char"
        // leaves text that is no number, toInt gives 0 and the style is passed over.
        const int level = name.mid(8).toInt();
        // Outline levels count from 0, so heading 2 must carry w:outlineLvl 1. A style whose name
        // and outline disagree is not taken for a heading, nor is one without an outline, like the
        // Heading1 that writeTaskText writes.
        if (level > 0 && outline.attribute("w:val").as_int(-1) == level - 1)
            levels.insert(QString::fromUtf8(s.attribute("w:styleId").value()), level);
    }
    return levels;
}

} // namespace

// Reads the paragraphs that stand directly in the body, in order; those inside tables are not
// among them. The properties come from what the paragraph itself states, except the heading level,
// which is found through its style.
std::vector<Paragraph> paragraphs(const QString &path)
{
    std::vector<Paragraph> result;
    const QHash<QString, int> headings = headingStyles(path);
    const QByteArray xml = part(path, "word/document.xml");
    pugi::xml_document doc;
    // Blank runs are text too.
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata))
        return result;
    for (pugi::xml_node p : doc.document_element().child("w:body").children("w:p")) {
        Paragraph par;
        const pugi::xml_node ppr = p.child("w:pPr");
        // True only for numbering set on the paragraph; numbering inherited from its style does
        // not count.
        par.numbered = hasChild(ppr, "w:numPr");
        // 0 stands for a paragraph that is no heading, whether it has no style or one that
        // headingStyles left out.
        par.heading = headings.value(QString::fromUtf8(ppr.child("w:pStyle").attribute("w:val").value()), 0);
        // "both" is the WordprocessingML value for text justified at both margins.
        par.justified = QString::fromUtf8(ppr.child("w:jc").attribute("w:val").value()) == QLatin1String("both");
        // The line height is kept only under the "atLeast" rule, where w:line counts twentieths of
        // a point: 240 is 12 points. Under another rule the same number means something else.
        if (QString::fromUtf8(ppr.child("w:spacing").attribute("w:lineRule").value()) == QLatin1String("atLeast"))
            par.lineAtLeast = ppr.child("w:spacing").attribute("w:line").as_int();
        // Takes just the runs directly under the paragraph. A run inside a hyperlink is left out,
        // so the last paragraph of writeTaskText, which holds only a link, reads as empty.
        for (pugi::xml_node r : p.children("w:r")) {
            // Counts runs that hold a drawing, so two drawings in one run would count once.
            if (r.child("w:drawing"))
                ++par.pictures;
            // Reads the run's first w:t; a run without one, such as a footnote reference, adds an
            // empty string.
            const QString t = QString::fromUtf8(r.child("w:t").text().as_string());
            par.text += t;
            if (hasChild(r.child("w:rPr"), "w:b"))
                par.boldText += t;
            if (hasChild(r.child("w:rPr"), "w:u"))
                par.underlinedText += t;
        }
        result.push_back(par);
    }
    return result;
}

// One line for each body paragraph, blank for those without text. The file of writeTaskText gives
// five lines, the last two empty: the picture's and the link's.
QString text(const QString &path)
{
    QStringList lines;
    for (const Paragraph &p : paragraphs(path))
        lines << p.text;
    return lines.join(QLatin1Char('\n'));
}

// Width and height of each picture in points, in document order. The whole tree is walked, so
// pictures in tables are found too, which paragraphs() does not reach.
std::vector<std::pair<double, double>> pictureSizes(const QString &path)
{
    std::vector<std::pair<double, double>> sizes;
    const QByteArray xml = part(path, "word/document.xml");
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size())))
        return sizes;
    // A local struct cannot use the function's variables, so the list is handed to it by pointer
    // before the walk starts.
    struct Extents : pugi::xml_tree_walker
    {
        std::vector<std::pair<double, double>> *sizes = nullptr;
        bool for_each(pugi::xml_node &n) override
        {
            // Extents are in EMU, 12700 to the point: the 381000 x 190500 of writeTaskText become
            // 30 x 15 points.
            if (qstrcmp(n.name(), "wp:extent") == 0)
                sizes->emplace_back(n.attribute("cx").as_double() / 12700, n.attribute("cy").as_double() / 12700);
            // Returning false would end the whole traversal at this node.
            return true;
        }
    } walker;
    walker.sizes = &sizes;
    doc.traverse(walker);
    return sizes;
}

namespace {

// Content types for the package of writeTaskText. Each XML part has an Override with its own type,
// while the picture and the .rels parts are covered by the Default of their extension. A part
// added there with another extension needs an entry here.
const char *const kTaskTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>)"
    R"(<Override PartName="/word/footnotes.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"/>)"
    R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"
    R"(<Override PartName="/word/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>)"
    R"(</Types>)";

// Begins with a blank because it is pasted straight after an element's name, in both the document
// and the footnotes. mc:Ignorable names the prefix w14, so the declarations of mc and w14 have to
// stay along with it.
const char *const kTaskNamespaces =
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")"
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" mc:Ignorable="w14")";

// A plain 40 x 20 pixel PNG made in memory. At 96 dots per inch that is 30 x 15 points, the size
// the document states for it.
QByteArray taskPicture()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Writes a package whose parts refer to each other by id: styles, numbering, a footnote, a
// picture, an external link, a header and a theme. The label appears in the first paragraph and in
// the footnote, so the texts of two such files can be told apart. It is put into the XML as it
// stands, so it must hold no & or <.
void writeTaskText(const QString &path, const QString &label)
{
    const QByteArray l = label.toUtf8();
    office::DocxPackage p;
    p.setPart(QStringLiteral("[Content_Types].xml"), kTaskTypes);
    p.setPart(QStringLiteral("_rels/.rels"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)");
    // The ids used here must match the parts set below: rId8 the picture, rId9 the link, rId10 the
    // header, numId 1 the list and footnote 1 the note. The second bookmark encloses a run of a
    // single blank, which xml:space="preserve" keeps from being dropped.
    p.setPart(QStringLiteral("word/document.xml"),
              QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document)") + kTaskNamespaces + "><w:body>"
                  R"(<w:p w14:paraId="1A2B3C4D" w14:textId="77777777"><w:pPr><w:pStyle w:val="TextoMD"/></w:pPr>)"
                  R"(<w:bookmarkStart w:id="0" w:name="_GoBack"/><w:r><w:t>)" + l + R"( com estilo</w:t></w:r>)"
                  R"(<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr><w:footnoteReference w:id="1"/></w:r><w:bookmarkEnd w:id="0"/>)"
                  R"(<w:bookmarkStart w:id="1" w:name="Marca"/><w:r><w:t xml:space="preserve"> </w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)"
                  R"(<w:p><w:pPr><w:pStyle w:val="ListParagraph"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr>)"
                  R"(<w:r><w:t>Primeiro passo</w:t></w:r></w:p>)"
                  R"(<w:p><w:pPr><w:pStyle w:val="ListParagraph"/><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr>)"
                  R"(<w:r><w:t>Segundo passo</w:t></w:r></w:p>)"
                  R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="381000" cy="190500"/><wp:docPr id="1" name="Imagem 1"/>)"
                  R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic>)"
                  R"(<pic:nvPicPr><pic:cNvPr id="0" name="image1.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
                  R"(<pic:blipFill><a:blip r:embed="rId8"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
                  R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="381000" cy="190500"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>)"
                  R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)"
                  R"(<w:p><w:hyperlink r:id="rId9"><w:r><w:t>ligação</w:t></w:r></w:hyperlink></w:p>)"
                  R"(<w:sectPr><w:headerReference w:type="default" r:id="rId10"/><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)"
                  "</w:body></w:document>");
    // Targets are relative to the folder word/, so media/image1.png means word/media/image1.png.
    // The link is marked External, since it names no part of the package.
    p.setPart(QStringLiteral("word/_rels/document.xml.rels"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
              R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/>)"
              R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes" Target="footnotes.xml"/>)"
              R"(<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>)"
              R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.com/obra" TargetMode="External"/>)"
              R"(<Relationship Id="rId10" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
              R"(<Relationship Id="rId11" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme" Target="theme/theme1.xml"/>)"
              R"(</Relationships>)");
    // The first paragraph's look is spread over a chain: TextoMD gives the colour, BaseMD the
    // italics and Normal the size. Normal's w:sz of 40 half-points, 20 points, overrides the 24 of
    // the defaults, 12 points. NaoUsado is a style that nothing in the document refers to.
    p.setPart(QStringLiteral("word/styles.xml"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
              R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme="minorHAnsi" w:hAnsiTheme="minorHAnsi"/><w:sz w:val="24"/></w:rPr></w:rPrDefault>)"
              R"(<w:pPrDefault><w:pPr><w:spacing w:after="160"/></w:pPr></w:pPrDefault></w:docDefaults>)"
              R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:rPr><w:sz w:val="40"/></w:rPr></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:rPr><w:sz w:val="60"/></w:rPr></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="BaseMD"><w:name w:val="Base MD"/><w:basedOn w:val="Normal"/><w:rPr><w:i/></w:rPr></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="TextoMD"><w:name w:val="Texto MD"/><w:basedOn w:val="BaseMD"/><w:rPr><w:color w:val="1F4E79"/></w:rPr></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="ListParagraph"><w:name w:val="List Paragraph"/><w:basedOn w:val="Normal"/><w:pPr><w:ind w:left="720"/></w:pPr></w:style>)"
              R"(<w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont"><w:name w:val="Default Paragraph Font"/></w:style>)"
              R"(<w:style w:type="character" w:styleId="FootnoteReference"><w:name w:val="footnote reference"/><w:basedOn w:val="DefaultParagraphFont"/><w:rPr><w:vertAlign w:val="superscript"/></w:rPr></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="FootnoteText"><w:name w:val="footnote text"/><w:basedOn w:val="Normal"/><w:rPr><w:sz w:val="20"/></w:rPr></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="NaoUsado"><w:name w:val="Nao usado"/></w:style>)"
              R"(</w:styles>)");
    // The list paragraphs name numId 1, which leads to abstract numbering 0: decimal numbers from
    // 1 with a full stop, so the two steps read "1." and "2.".
    p.setPart(QStringLiteral("word/numbering.xml"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
              R"(<w:abstractNum w:abstractNumId="0"><w:nsid w:val="12345678"/><w:multiLevelType w:val="hybridMultilevel"/>)"
              R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/><w:lvlJc w:val="left"/>)"
              R"(<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>)"
              R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>)");
    // Ids -1 and 0 are the separator lines; the real note has id 1, the one the document's
    // reference names.
    p.setPart(QStringLiteral("word/footnotes.xml"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:footnotes)" + QByteArray(kTaskNamespaces) + ">"
                  R"(<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)"
                  R"(<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>)"
                  R"(<w:footnote w:id="1"><w:p w14:paraId="0BADF00D"><w:pPr><w:pStyle w:val="FootnoteText"/></w:pPr>)"
                  R"(<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr><w:footnoteRef/></w:r><w:r><w:t>Nota de )" + l + "</w:t></w:r></w:p></w:footnote>"
                  "</w:footnotes>");
    // Reached only through the headerReference in the document's section properties; its text is
    // not in the body, so paragraphs() does not return it.
    p.setPart(QStringLiteral("word/header1.xml"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
              R"(<w:p><w:r><w:t>Cabeçalho do modelo</w:t></w:r></w:p></w:hdr>)");
    // The default style's fonts name the theme's minor font, which resolves to Cambria here.
    p.setPart(QStringLiteral("word/theme/theme1.xml"),
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Tema">)"
              R"(<a:themeElements><a:fontScheme name="Tema"><a:majorFont><a:latin typeface="Cambria"/></a:majorFont>)"
              R"(<a:minorFont><a:latin typeface="Cambria"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>)");
    // The name has to equal the target of rId8 once resolved against word/, and its extension the
    // png Default.
    p.setPart(QStringLiteral("word/media/image1.png"), taskPicture());
    p.save(path);
}

// Gives one line for each inconsistency found, and an empty list when the checks find none.
// Without a readable package or content types the rest cannot be checked, so those two cases
// return at once with a single entry.
QStringList packageProblems(const QString &path)
{
    QStringList problems;
    const auto package = office::DocxPackage::open(path);
    if (!package)
        return {QStringLiteral("not a package")};
    pugi::xml_document types;
    const QByteArray typesXml = package->part(QStringLiteral("[Content_Types].xml"));
    if (!types.load_buffer(typesXml.constData(), size_t(typesXml.size())))
        return {QStringLiteral("no content types")};
    // Extensions and part names are kept in lower case because content types are matched without
    // regard to case.
    QSet<QString> defaults, overrides;
    for (pugi::xml_node d : types.document_element().children("Default"))
        defaults.insert(QString::fromUtf8(d.attribute("Extension").value()).toLower());
    // An Override names its part with a leading slash, "/word/document.xml", while the package's
    // names have none; mid(1) drops it.
    for (pugi::xml_node o : types.document_element().children("Override"))
        overrides.insert(QString::fromUtf8(o.attribute("PartName").value()).mid(1).toLower());
    // Kept as spelled, so a relationship's target must match its part in case too.
    QSet<QString> names;
    for (const QString &name : package->parts())
        names.insert(name);
    for (const QString &name : package->parts()) {
        // The list of content types describes the other parts and has no entry for itself.
        if (name == QLatin1String("[Content_Types].xml"))
            continue;
        // Either an Override for the part or a Default for its extension is enough:
        // word/media/image1.png passes through "png".
        if (!overrides.contains(name.toLower()) && !defaults.contains(name.section(QLatin1Char('.'), -1).toLower()))
            problems << QStringLiteral("no content type: ") + name;
        // Pictures and other binary parts need a content type but are not parsed.
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        pugi::xml_document doc;
        const QByteArray xml = package->part(name);
        if (!doc.load_buffer(xml.constData(), size_t(xml.size()))) {
            problems << QStringLiteral("bad XML: ") + name;
            // A part that does not parse has no reliable tree, so its relationships and drawing
            // ids are not looked at.
            continue;
        }
        if (name.endsWith(QLatin1String(".rels"))) {
            // The folder that targets are relative to is what stands before "_rels/": "word/" for
            // word/_rels/document.xml.rels and nothing for _rels/.rels.
            const QString folder = name.section(QStringLiteral("_rels/"), 0, 0);
            for (pugi::xml_node r : doc.document_element().children("Relationship")) {
                // An external target is an address outside the package, so no part is expected for
                // it.
                if (QString::fromUtf8(r.attribute("TargetMode").value()) == QLatin1String("External"))
                    continue;
                // The leading slash gives cleanPath a root to resolve from and is then removed.
                // From word/, "styles.xml" becomes "word/styles.xml" and "../docProps/app.xml"
                // becomes "docProps/app.xml".
                const QString target = QDir::cleanPath(QLatin1Char('/') + folder + QString::fromUtf8(r.attribute("Target").value())).mid(1);
                if (!names.contains(target))
                    problems << QStringLiteral("missing target: ") + name + QStringLiteral(" -> ") + target;
            }
        }
        // Begun anew for each part, so ids are compared within one part: the same id in the
        // document and in a header is not reported.
        QSet<QString> ids;
        struct DrawingIds : pugi::xml_tree_walker
        {
            QSet<QString> *ids;
            QStringList *problems;
            bool for_each(pugi::xml_node &n) override
            {
                if (qstrcmp(n.name(), "wp:docPr") == 0) {
                    const QString id = QString::fromUtf8(n.attribute("id").value());
                    // The second and each later use of an id adds a line. A drawing without an id
                    // reads as an empty one, so two of those count as a repeat.
                    if (ids->contains(id))
                        *problems << QStringLiteral("drawing id used twice: ") + id;
                    ids->insert(id);
                }
                return true;
            }
        } walker;
        // Both pointers start unset and must be filled in before traverse runs.
        walker.ids = &ids;
        walker.problems = &problems;
        doc.traverse(walker);
    }
    return problems;
}

} // namespace docxcheck
