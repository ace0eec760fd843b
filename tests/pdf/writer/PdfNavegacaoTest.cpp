/*
 * Writes small PDF files through PdfProbe and reads them back from outside to check bookmarks,
 * links and layer switches. Each test opens a document in a temporary folder, adds its navigation
 * and calls EndDoc before reading anything, since the tools need the finished file. The helpers
 * turn qpdf's outline JSON into one line of text and find a bookmark's raw object by its title.
 * The shape of the tree is compared through that text, exact entries and their order in the raw
 * objects.
 */
#include "pdf/PdfNavegacaoTeste.h"

#include "common/Linguagens2.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The outline as qpdf reads it: "title(child child(grandchild))".
QString navegacaoArvore(const QJsonArray &items)
{
    // Recursion follows the nesting: an A holding B, followed by a C holding D and E, gives "A(B)
    // C(D E)".
    QStringList parts;
    for (const QJsonValue &v : items) {
        const QJsonObject item = v.toObject();
        QString text = item.value(QStringLiteral("title")).toString();
        const QJsonArray kids = item.value(QStringLiteral("kids")).toArray();
        // A leaf gets no brackets, so it reads "B" and not "B()".
        if (!kids.isEmpty())
            text += QLatin1Char('(') + navegacaoArvore(kids) + QLatin1Char(')');
        parts << text;
    }
    // An empty array joins to an empty string, the result expected of a document without
    // bookmarks.
    return parts.join(QLatin1Char(' '));
}

// The password arguments go before the JSON options; by default there are none. Output that can't
// be parsed also ends as an empty string, the same as no outline, so the callers assert
// pdfcheck::isValid first.
QString navegacaoContorno(const QString &path, const QStringList &password = {})
{
    const QByteArray out = pdfcheck::run(QStringLiteral("qpdf"), password + QStringList{QStringLiteral("--json=2"),
                                                                                       QStringLiteral("--json-key=outlines"), path})
                               .out;
    return navegacaoArvore(QJsonDocument::fromJson(out).object().value(QStringLiteral("outlines")).toArray());
}

// The object of the bookmark whose title is caption.
QByteArray navegacaoMarcador(const QMap<int, QByteArray> &objects, const QByteArray &caption)
{
    // The closing bracket is part of the prefix, so "A" can't match a title such as "Anexo".
    // Titles are compared as raw bytes, so caption must be given as it is written in the file.
    // With equal titles the lowest object number wins, because QMap iterates in key order.
    for (const QByteArray &o : objects)
        if (o.startsWith(QByteArray("<< /Title (" + caption + ')')))
            return o;
    return QByteArray();
}

} // namespace

// The document title is the root, with A and C on level 1, B under A, and D and E under C. The
// references between the objects are then checked byte by byte.
TEST(PdfNavegacao, OutlineLinksEachBookmarkToItsParentAndSiblings)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("contorno.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.SetDocProperty(QStringLiteral("Mapa – Orçamento €"));
    pdf.BeginPage();
    // The first bookmark already answers to @2; the link test below expects bookmark:@1 to be
    // refused.
    EXPECT_EQ(pdf.AddBookmark(QStringLiteral("A"), 1), QStringLiteral("@2"));
    pdf.AddBookmark(QStringLiteral("B"), 2);
    pdf.BeginPage();
    // The third argument picks the kind of destination: 2 gives /FitH and 4 gives /XYZ. Heights
    // are turned to count from the bottom of the page, so 0 becomes 842 for C and 20 becomes 842 -
    // 20 = 822 for D. D's zoom of 150 becomes 1.5.
    pdf.AddBookmark(QStringLiteral("C"), 1, 2, 0, 0);
    pdf.AddBookmark(QStringLiteral("D"), 2, 4, 10, 20, 150);
    pdf.AddBookmark(QStringLiteral("E"), 2, 5, 0, 0, 0, 0, QStringLiteral("https://exemplo.pt/obra"));
    pdf.EndDoc();
    ASSERT_EQ(pdf.ErrNumber(), 0) << pdf.ErrDescription().toStdString();
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_EQ(navegacaoContorno(path), QStringLiteral("Mapa – Orçamento €(A(B) C(D E))"));

    const QMap<int, QByteArray> objects = navegacao::objects(path);
    // Maps each one-letter title to its reference text. "<< /Title (" is 11 bytes long, so mid(11,
    // 1) is the first letter of the title, which is enough to tell A to E apart.
    QMap<QByteArray, QByteArray> ref;
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (it->startsWith("<< /Title ("))
            ref.insert(it->mid(11, 1), QByteArray::number(it.key()) + " 0 R");
    const QByteArray a = navegacaoMarcador(objects, "A"), c = navegacaoMarcador(objects, "C");
    // B is A's only child, so it is both /First and /Last. Matching one string across several
    // entries also fixes their order and the carriage returns between them.
    EXPECT_TRUE(a.contains(QByteArray("/First " + ref["B"] + "\r/Last " + ref["B"] + "\r/Next " + ref["C"] + "\r/Dest [")));
    EXPECT_TRUE(c.contains(QByteArray("/First " + ref["D"] + "\r/Last " + ref["E"] + "\r/Prev " + ref["A"])));
    EXPECT_TRUE(navegacaoMarcador(objects, "D").contains(QByteArray("/Next " + ref["E"] + "\r/Dest [")));
    EXPECT_TRUE(navegacaoMarcador(objects, "D").contains(" 0 R /XYZ 10 822 1.5]"));
    EXPECT_TRUE(c.contains(" 0 R /FitH 842]"));
    EXPECT_TRUE(navegacaoMarcador(objects, "E").contains(QByteArray("/Prev " + ref["D"] + "\r/A ")));
    // The title, A and C all have children, but just one bookmark object may carry /Count, with
    // the value 2.
    int counts = 0;
    for (const QByteArray &o : objects)
        if (o.startsWith("<< /Title ") && o.contains("/Count ")) {
            ++counts;
            EXPECT_TRUE(o.contains("/Count 2")) << o.constData();
        }
    EXPECT_EQ(counts, 1);
    // The web address of E, https included, is an action object of its own.
    bool uri = false;
    // The whole object is compared, up to its trailing blank, so an extra entry would fail too.
    for (const QByteArray &o : objects)
        uri |= o == "<< /S /URI /URI (https://exemplo.pt/obra) >> ";
    EXPECT_TRUE(uri);
}

TEST(PdfNavegacao, LevelsFindTheirParents)
{
    const struct
    {
        // A level above 0 is absolute but goes at most one below the bookmark before it; 0 repeats
        // the last level and -1 goes one deeper. In the third case f follows e on level 2, so -1
        // puts it on 3, the 7 of g is cut to 4, 0 keeps h on 4, and 1 brings i back under the
        // title.
        std::vector<qint16> levels;
        const char *tree; // bookmarks named a, b, c... in order, under the title T
    } cases[] = {
        {{1, -1, 0}, "T(a(b c))"},
        // A second level with nothing above it since the title hangs from the title.
        {{2, 1}, "T(a b)"},
        {{1, 2, 3, 1, 2, -1, 7, 0, 1}, "T(a(b(c)) d(e(f(g h))) i)"},
        {{}, ""},
    };
    for (const auto &c : cases) {
        TempDir dir;
        const QString path = dir.path(QStringLiteral("niveis.pdf"));
        PdfProbe pdf;
        pdf.BeginDoc(path);
        pdf.SetDocProperty(QStringLiteral("T"));
        // The test begins no page before adding bookmarks, and the file must be valid all the
        // same.
        for (std::size_t i = 0; i < c.levels.size(); ++i)
            pdf.AddBookmark(QString(QLatin1Char(char('a' + i))), c.levels[i]);
        pdf.SetViewerPreferences(8192 + 2);
        pdf.EndDoc();
        ASSERT_TRUE(pdfcheck::isValid(path));
        // Without bookmarks the title alone makes no outline: the expected text is empty, not "T".
        EXPECT_EQ(navegacaoContorno(path), QString::fromLatin1(c.tree));
        const QByteArray file = pdfBytes(path);
        EXPECT_EQ(file.contains("/Outlines "), !c.levels.empty());
        // The viewer preferences are the same in each case, so it is the presence of bookmarks
        // that decides about /UseOutlines.
        EXPECT_EQ(file.contains("/PageMode /UseOutlines"), !c.levels.empty());
        EXPECT_TRUE(file.startsWith("%PDF-1.3\n"));
    }
}

TEST(PdfNavegacao, ColourStyleAndSwappedPagesOfABookmark)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("cor.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    // The last two arguments come back as /C [1 0 0] and /F 3, and the header is expected at 1.4
    // instead of the 1.3 of plain bookmarks.
    pdf.AddBookmark(QStringLiteral("Vermelho"), 1, 0, 0, 0, 0, 0, QString(), QStringLiteral("#FF0000"), 3);
    pdf.BeginPage();
    pdf.BeginPage();
    pdf.AddBookmark(QStringLiteral("Terceira"), 1, 0);
    EXPECT_TRUE(pdf.AddBookmark(QStringLiteral("Fundo"), 255).isEmpty() == false); // capped one below the last
    pdf.SwapPages(1, 3);
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    EXPECT_TRUE(pdfBytes(path).startsWith("%PDF-1.4\n"));
    const QMap<int, QByteArray> objects = navegacao::objects(path);
    const QByteArray red = navegacaoMarcador(objects, "Vermelho");
    EXPECT_TRUE(red.contains("\r/C [1 0 0]\r/F 3\r>>")) << red.constData();

    // Bookmarks follow their pages when the pages change places.
    const QJsonObject json = pdfcheck::json(path);
    // No title is set here, yet the bookmarks still hang from one root entry, hence at(0) and its
    // kids. Fundo is a child of Terceira and so not in this list. Vermelho was put on page 1 and
    // Terceira on page 3, so after the swap they read 3 and 1.
    QStringList pages;
    for (const QJsonValue &o : json.value(QStringLiteral("outlines")).toArray().at(0).toObject().value(QStringLiteral("kids")).toArray())
        pages << QString::number(o.toObject().value(QStringLiteral("destpageposfrom1")).toInt());
    EXPECT_EQ(pages.join(QLatin1Char(',')), QStringLiteral("3,1"));
}

TEST(PdfNavegacao, LinksLeadToNamedPlacesPagesAndAddresses)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("ligacoes.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.SetScale(3);
    pdf.BeginPage();
    pdf.DrawRect(2, 3, 4, 1);
    // Anexo is not defined until page 3, so a link may come before its target. Given no rectangle
    // of its own, the link takes the one drawn last.
    pdf.LinkTo(QStringLiteral("ref:Anexo"), 2, 1);
    // The ç is written as its two UTF-8 bytes, %C3%A7, while the ? and = of the query stay as they
    // are.
    pdf.LinkTo(QStringLiteral("https://exemplo.pt/orçamento?v=1"));
    pdf.LinkTo(QStringLiteral("mailto:obra@exemplo.pt"));
    // The path has single backslashes here; inside the PDF string each one is doubled.
    pdf.LinkTo(QStringLiteral("file:C:\\docs\\outro.pdf"));
    pdf.BeginPage();
    // The last page isn't known yet: the document grows to five pages, and this link must reach
    // the fifth.
    pdf.LinkTo(QStringLiteral("page:# LAST"));
    // From page 2, +10 would be page 12 and is held to the last, 5; the -5 below is held to page
    // 1.
    pdf.LinkTo(QStringLiteral("page:+10"), 0, 3, 4, 1, 1, 0, 0, 200);
    pdf.LinkTo(QStringLiteral("page:-5"));
    const QString bookmark = pdf.AddBookmark(QStringLiteral("Capítulo"), 1, 1, 2);
    pdf.LinkTo(QStringLiteral("bookmark:") + bookmark);
    // Nothing the link could lead to: no annotation, and the error says why.
    const struct
    {
        const char *link;
        // Number of the translated text the error description must begin with; startsWith leaves
        // room for details after it.
        int text;
    } refused[] = {{"page:quinta", 6037}, {"page:+x", 6037}, {"bookmark:@9", 6036}, {"bookmark:@1", 6036}, {"bookmark:2", 6036}};
    for (const auto &r : refused) {
        pdf.LinkTo(QString::fromLatin1(r.link));
        EXPECT_EQ(pdf.ErrSource(), QStringLiteral("Folidex.LinkTo"));
        EXPECT_TRUE(pdf.ErrDescription().startsWith(Linguagens2::Traduz(r.text))) << r.link;
    }
    // This address gets no annotation either: four links on page 1 and four on page 2 make the 8
    // counted below.
    pdf.LinkTo(QStringLiteral("ftp://exemplo.pt"));
    pdf.BeginPage();
    // Defined again later: the later definition is the one the links reach.
    pdf.DefineRef(QStringLiteral("Anexo"));
    pdf.BeginPage();
    // The destination takes this position. At 28.346 points to the centimetre, x is 56.69, listed
    // as 57, and y is 842 - 85.04 = 756.96, listed as 757. The closing 100 of DefineRef is the
    // zoom, listed as 1.00.
    pdf.SetXY(2, 3);
    pdf.DefineRef(QStringLiteral("Anexo"), 4, 0, 0, 0, 0, 100);
    pdf.BeginPage();
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));

    const QString dests = navegacao::tool("pdfinfo", {QStringLiteral("-dests"), path});
    const QString prefix = QString::fromLatin1(pdf.resourcePrefix());
    const QStringList expected = {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("1"),
                                  QStringLiteral("2")};
    // 2 cm from the left edge and 3 cm below the top of the paper.
    EXPECT_TRUE(dests.contains(QStringLiteral("4 [ XYZ   57  757 1.00      ] \"") + prefix + QStringLiteral("REF_Anexo"))) << dests.toStdString();
    const QStringList names = {QStringLiteral("REF_Anexo"), QStringLiteral("LINK_1"), QStringLiteral("LINK_2"),
                               QStringLiteral("LINK_3"), QStringLiteral("LINK_4")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Group 1 is the page number. The closing quote keeps LINK_1 from matching a longer name,
        // and MultilineOption lets ^ match at the start of each row.
        const QRegularExpression line(QStringLiteral("^\\s*(\\d+) \\[ ?(\\w+).*\"") + QRegularExpression::escape(prefix + names[i])
                                          + QLatin1Char('"'),
                                      QRegularExpression::MultilineOption);
        const auto m = line.match(dests);
        ASSERT_TRUE(m.hasMatch()) << names[i].toStdString() << "\n" << dests.toStdString();
        EXPECT_EQ(m.captured(1), expected[i]) << names[i].toStdString();
    }
    // The second definition replaces the first instead of adding the name twice.
    EXPECT_EQ(dests.count(QStringLiteral("REF_Anexo")), 1);

    const QList<QByteArray> links = navegacao::annotations(path);
    // Asserted, because the indexes below would run past a shorter list.
    ASSERT_EQ(links.size(), 8);
    // The last drawn rectangle, 2 cm from the left and 3 cm from the top, 4 cm by 1 cm.
    EXPECT_TRUE(links[0].contains("/Rect [56.693 756.961 170.079 728.614]")) << links[0].constData();
    EXPECT_TRUE(links[0].contains("/Border [ 0 0 2]\r /H /I\r"));
    EXPECT_TRUE(links[0].contains(QByteArray("/Dest /" + pdf.resourcePrefix() + "REF_Anexo")));
    EXPECT_TRUE(links[1].contains("/URI (https://exemplo.pt/or%C3%A7amento?v=1)")) << links[1].constData();
    EXPECT_TRUE(links[2].contains("/URI (mailto:obra@exemplo.pt)"));
    EXPECT_TRUE(links[3].contains("/S /GoToR /F (C:\\\\docs\\\\outro.pdf) /D [-1 /XYZ 0 0 0]"));
}

// The script must test for all the names in the link, even Notas and O'Neil\x, for which the
// document has no layer. Names are compared in capitals on both sides. Commands run in the order
// written, so Obra is first set to true by ON and then turned to false by TOGGLE.
TEST(PdfNavegacao, LayerSwitchComparesNamesAsCreatedAndKeepsTheScriptWhole)
{
    TempDir dir;
    const QString path = dir.path(QStringLiteral("interruptor.pdf"));
    PdfProbe pdf;
    pdf.BeginDoc(path);
    pdf.BeginPage();
    pdf.BeginLayer(QStringLiteral("Obra"));
    pdf.EndLayer();
    pdf.DrawRect(1, 1, 10, 10);
    pdf.LinkTo(QStringLiteral("layer:ON(Obra) OFF(Notas, O'Neil\\x) TOGGLE(Obra)"));
    pdf.EndDoc();
    ASSERT_TRUE(pdfcheck::isValid(path));
    const QList<QByteArray> links = navegacao::annotations(path);
    ASSERT_EQ(links.size(), 1);
    // What follows "/JS " is a reference such as "12 0 R", and the part before the first blank is
    // the object number.
    const int script = links[0].mid(links[0].indexOf("/JS ") + 4).split(' ').first().toInt();
    // The script is kept in a stream, so qpdf has to undo the stream's filters before the text can
    // be compared.
    const QByteArray text = pdfcheck::run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=%1").arg(script),
                                                                  QStringLiteral("--filtered-stream-data"), path})
                                .out;
    // The quote and the backslash of O'Neil\x each get a backslash in front; a bare quote would
    // end the JavaScript string early.
    EXPECT_EQ(text, "var ocgArray = this.getOCGs();for (var i=0; i < ocgArray.length; i++) {\r"
                    "if (ocgArray[i].name.toUpperCase() == 'OBRA') { ocgArray[i].state = true; };\r"
                    "if (ocgArray[i].name.toUpperCase() == 'NOTAS') { ocgArray[i].state = false; };\r"
                    "if (ocgArray[i].name.toUpperCase() == 'O\\'NEIL\\\\X') { ocgArray[i].state = false; };\r"
                    "if (ocgArray[i].name.toUpperCase() == 'OBRA') { ocgArray[i].state = !ocgArray[i].state; };\r}");
}
