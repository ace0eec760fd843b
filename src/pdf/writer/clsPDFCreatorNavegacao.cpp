/*
 * Gathers bookmarks, named destinations and link annotations, then turns them into PDF objects and
 * the catalog entries that point at them. AddBookmark, DefineRef and LinkTo fill m_bookmarks and
 * m_destinations, while action objects and annotations are handed on for writing at once. Targets
 * are kept as page positions, not object numbers, so SwapNavigationPages can still exchange pages
 * and relative targets can be counted against the final page total. WriteNavigation then resolves
 * them through WriteOutlines and WriteDestinations. It has to run after the last bookmark,
 * reference and link, since what is added later is not in the text it returns.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// What an action link begins with, as bookmarks and links read it.
enum class navegacaoAccao { Nenhuma, Uri, Ficheiro, Script };

// Tells links apart by their prefix alone, letter case included. Callers cut that prefix off by
// its fixed length, 5 for "file:" and 7 for "script:", so a changed prefix needs its callers
// changed too.
navegacaoAccao navegacaoTipoAccao(const QString &link)
{
    // "https:" is as much a web address as "http:".
    if (link.startsWith(QLatin1String("http:")) || link.startsWith(QLatin1String("https:"))
        || link.startsWith(QLatin1String("mailto:")))
        return navegacaoAccao::Uri;
    if (link.startsWith(QLatin1String("file:")))
        return navegacaoAccao::Ficheiro;
    if (link.startsWith(QLatin1String("script:")))
        return navegacaoAccao::Script;
    // LinkTo goes on to test "layer:", "ref:", "page:" and "bookmark:" after this answer; for a
    // bookmark it means an entry without an action.
    return navegacaoAccao::Nenhuma;
}

// A name inside a script's single-quoted string: nothing in it can end the string.
QString navegacaoTextoScript(const QString &name)
{
    // The two line separators 0x2028 and 0x2029 are escaped along with CR and LF because
    // JavaScript may treat them as line ends, which would break the string literal off.
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        default: out += c; break;
        }
    }
    return out;
}

// The script that switches layers on, off or over: "ON(a,b)OFF(c)TOGGLE(d)", spaces ignored.
// The names are compared letter case aside, as the layers themselves are told apart.
QString navegacaoScriptCamadas(const QString &text)
{
    // Taking the spaces out first lets "ON( a, b )" be read as "ON(a,b)"; spaces inside a name go
    // as well.
    QString pedido = text;
    pedido.remove(QLatin1Char(' '));
    QStringList names[3];
    static const QLatin1String keywords[3] = {QLatin1String("ON("), QLatin1String("OFF("), QLatin1String("TOGGLE(")};
    qsizetype i = 0;
    // Scans for a keyword at each position and steps over anything else. For "ON(a,b)OFF(c)" the
    // first match moves i to 3, the bracket is found at 6, and the scan goes on at 7 with "OFF(".
    while (i < pedido.size()) {
        int found = -1;
        for (int k = 0; k < 3; ++k)
            if (QStringView(pedido).mid(i).startsWith(keywords[k], Qt::CaseInsensitive)) {
                found = k;
                break;
            }
        if (found < 0) {
            ++i;
            continue;
        }
        i += keywords[found].size();
        // Without a closing bracket the rest of the text counts as the list, and i then lies past
        // the end, which stops the loop.
        qsizetype close = pedido.indexOf(QLatin1Char(')'), i);
        if (close < 0)
            close = pedido.size();
        for (const QString &name : pedido.mid(i, close - i).split(QLatin1Char(','), Qt::SkipEmptyParts))
            names[found] << name;
        i = close + 1;
    }
    // Same order as the keywords, and also the order in which the tests run for each layer,
    // whatever the order in the request. A name in both ON and OFF therefore ends up off, and one
    // in ON and TOGGLE is switched on and then flipped.
    static const char *const states[3] = {"true", "false", "!ocgArray[i].state"};
    QString script = QStringLiteral("var ocgArray = this.getOCGs();for (var i=0; i < ocgArray.length; i++) {\r");
    // Each name becomes its own test inside the one loop of the script. Both sides are in
    // capitals, and the name is escaped after that, so that the escapes keep their small letters.
    for (int k = 0; k < 3; ++k)
        for (const QString &name : std::as_const(names[k]))
            script += QStringLiteral("if (ocgArray[i].name.toUpperCase() == '") + navegacaoTextoScript(name.toUpper())
                      + QStringLiteral("') { ocgArray[i].state = ") + QLatin1String(states[k]) + QStringLiteral("; };\r");
    return script + QLatin1Char('}');
}

} // namespace

// Builds the view part of a destination, without the page reference, from lengths the caller has
// already scaled. An unknown kind gives an empty text.
QByteArray clsPDFCreator::FitText(qint32 kind, float left, float top, float width, float height, float zoom) const
{
    // PDF measures upwards from the bottom of the page, while top is measured downwards: 100 from
    // the top of a page 842 high becomes 742.
    const float y = m_paperHeight - top;
    switch (kind) {
    case 0: return "/FitB";
    case 1: return "/FitV " + NumberToText(left);
    case 2: return "/FitH " + NumberToText(y);
    case 3:
        return "/FitR " + NumberToText(left) + ' ' + NumberToText(y) + ' ' + NumberToText(left + width) + ' '
               + NumberToText(y - height);
    // The zoom comes as a percentage and is written as a factor, so 150 becomes 1.5. In PDF a
    // factor of 0 keeps the viewer's current zoom.
    case 4: return "/XYZ " + NumberToText(left) + ' ' + NumberToText(y) + ' ' + NumberToText(zoom / 100);
    default: return QByteArray();
    }
}

// Adds an entry and returns its handle, "@" and a number, which LinkTo accepts after "bookmark:".
// The result is empty when the level is refused or a PdfError is stored; the entry is appended
// last, so in both cases the list stays as it was.
QString clsPDFCreator::AddBookmark(const QString &Caption, qint16 Level, qint32 Kind, float a, float b, float c,
                                   float d, const QString &Link, const QString &Color, qint32 Style)
{
    try {
        // Level -1 means one below the previous entry and 0 the same level. Larger values may go
        // only one level deeper: after an entry at level 2, a request for 5 gives 3. The first
        // bookmark counts as following level 1.
        const int previous = m_bookmarks.empty() ? 1 : m_bookmarks.back().Level;
        int level = Level;
        if (Level == -1)
            level = previous + 1;
        else if (Level == 0)
            level = previous;
        else if (Level > previous + 1)
            level = previous + 1;
        // WriteOutlines uses the level as an index into a table of 256 and keeps slot 0 for the
        // title item, so a level below 1 must never be stored.
        if (level >= 255 || level < 1)
            return QString();

        BookmarkEntry entry;
        entry.Caption = Caption;
        entry.Level = qint16(level);
        entry.PageNumber = m_currentPage > 0 ? m_currentPage : 1;
        if (!Color.isEmpty()) {
            QString colour = Color;
            QString alternate;
            ParseColor(colour, alternate);
            // A colour that is not plain leaves the entry without one. What is kept goes unchanged
            // between the brackets of /C in WriteOutlines.
            if (IsPlainColour(colour))
                entry.Color = colour.mid(1);
            RequireVersion(1);
        }
        if (Style != 0) {
            // The two flags change places, because PDF outlines use 1 for italic and 2 for bold:
            // Style 1 is written as 2, Style 2 as 1, and 3 stays 3.
            entry.FontStyle = qint16(((Style & 1) ? 2 : 0) + ((Style & 2) ? 1 : 0));
            RequireVersion(1);
        }
        const float s = m_scaleFactor;
        if (Kind >= 0 && Kind <= 4) {
            entry.TypeOfBookmark = Kind;
            // The arguments a to d change meaning with Kind. Kind 2 needs only a height and takes
            // it from a; kind 4 reads c as the zoom, which is why c is also passed on unscaled.
            entry.Destination = FitText(Kind, a * s, (Kind == 2 ? a : b) * s, c * s, d * s, c);
        } else if (Kind == 5) {
            // For an action, Destination holds a complete "/A" entry instead of a view.
            // WriteOutlines relies on type 5 to write it without "/Dest" and a page.
            entry.TypeOfBookmark = 5;
            switch (navegacaoTipoAccao(Link)) {
            case navegacaoAccao::Uri: {
                const int n = BeginObj(0);
                WriteLine("<< /S /URI /URI " + LiteralString(UriBytes(Link)) + " >> ");
                EndObj();
                entry.Destination = "/A " + QByteArray::number(n) + " 0 R ";
                break;
            }
            case navegacaoAccao::Ficheiro: {
                const int n = BeginObj(0);
                WriteLine("<< /Type /Action /S /GoToR /F " + TextString(Link.mid(5)) + " /D [-1 /XYZ 0 0 0] >> ");
                EndObj();
                entry.Destination = "/A " + QByteArray::number(n) + " 0 R ";
                break;
            }
            case navegacaoAccao::Script:
                entry.Destination = "/A << /S /JavaScript /JS " + QByteArray::number(WriteTextObject(Link.mid(7)))
                                    + " 0 R >>";
                break;
            case navegacaoAccao::Nenhuma: break;
            }
        }
        m_bookmarks.push_back(std::move(entry));
        // The title item counts as number 1, so the first bookmark makes this 2 and is returned as
        // "@2". LinkTo subtracts 2 again to find the index.
        m_bookmarkCount = int(m_bookmarks.size()) + 1;
        return QLatin1Char('@') + QString::number(m_bookmarkCount);
    } catch (const pdf::PdfError &e) {
        StoreError("AddBookmark", e);
    }
    return QString();
}

// Records a named place that "ref:" links reach. The link carries only the name, so the reference
// may be defined before or after it.
void clsPDFCreator::DefineRef(const QString &Name, qint32 Kind, float X, float Y, float W, float H, float Zoom)
{
    const float s = m_scaleFactor;
    NamedDestination destination;
    destination.Page = m_currentPage > 0 ? m_currentPage : 1;
    // A coordinate of 0 stands for the current position, which is taken as it is; only given
    // values are scaled.
    destination.Destination = FitText(Kind, X == 0 ? m_currentX : X * s, Y == 0 ? m_currentY : Y * s, W * s, H * s, Zoom);
    // LinkTo builds the same prefix, "REF_" and name for its "/Dest"; the two must stay alike or
    // the link finds no destination.
    destination.Name = '/' + PdfName(QString::fromLatin1(m_resourcePrefix) + QStringLiteral("REF_") + Name);
    m_destinations.push_back(std::move(destination));
}

// Puts a link over the rectangle in m_lastRect. Web, file, script, layer and reference links are
// finished in their own branches; page and bookmark links first get a generated named destination.
// An unknown prefix adds nothing, and a PdfError is stored rather than passed on.
void clsPDFCreator::LinkTo(const QString &Link, qint16 Border, qint32 Highlight, qint32 Kind, float X, float Y,
                           float W, float H, float Zoom)
{
    try {
        QByteArray border = "/Border [ 0 0 0] ";
        if (Border != 0)
            border = "/Border [ 0 0 " + QByteArray::number(Border) + "]\r";
        // Indexed by Highlight: none, invert, outline, push. A value outside 0 to 3 leaves the
        // entry out.
        static const char *const highlights[] = {" /H /N", " /H /I", " /H /O", " /H /P"};
        if (Highlight >= 0 && Highlight <= 3)
            border += QByteArray(highlights[Highlight]) + '\r';
        const QByteArray rectangle = NumberToText(m_lastRect[0]) + ' ' + NumberToText(m_lastRect[1]) + ' '
                                     + NumberToText(m_lastRect[2]) + ' ' + NumberToText(m_lastRect[3]);
        // The dictionary is left open here, so that each branch can add its action or destination.
        const QByteArray head = "<< /Type /Annot\r/Subtype /Link /Rect [" + rectangle + "]\r" + border + '\r';

        const navegacaoAccao accao = navegacaoTipoAccao(Link);
        // Here the link is handed over whole, prefix included, unlike in AddBookmark.
        if (accao == navegacaoAccao::Uri || accao == navegacaoAccao::Ficheiro) {
            WriteAnnotation("LinkTo", head, QString(), QString(), QByteArray(), Link, false);
            return;
        }
        if (accao == navegacaoAccao::Script || Link.startsWith(QLatin1String("layer:"))) {
            // The layer request is turned into a script, so both cases share one action. The
            // script's own object is written first, as the annotation needs its number.
            const QString script = accao == navegacaoAccao::Script ? Link.mid(7) : navegacaoScriptCamadas(Link.mid(6));
            WriteAnnotation("LinkTo",
                            head + "/A << /S /JavaScript /JS " + QByteArray::number(WriteTextObject(script)) + " 0 R >> ",
                            QString(), QString(), QByteArray(), QString(), false);
            return;
        }
        if (Link.startsWith(QLatin1String("ref:"))) {
            WriteAnnotation("LinkTo",
                            head + "/Dest /" + PdfName(QString::fromLatin1(m_resourcePrefix) + QStringLiteral("REF_") + Link.mid(4)),
                            QString(), QString(), QByteArray(), QString(), false);
            return;
        }

        NamedDestination destination;
        if (Link.startsWith(QLatin1String("page:"))) {
            static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*$"));
            static const QRegularExpression relative(QStringLiteral("^(#.*|[+-]\\s*\\d+\\s*)$"));
            const QString rest = Link.mid(5);
            destination.Page = m_currentPage > 0 ? m_currentPage : 1;
            if (relative.match(rest).hasMatch()) {
                // Kept as text, because "#LAST" or "+2" can be worked out only when the page total
                // is known. Page holds the current page as the starting point.
                destination.RelativePage = rest;
            } else if (number.match(rest).hasMatch()) {
                bool ok = false;
                destination.Page = rest.trimmed().toInt(&ok);
                // The pattern lets only digits through, so the conversion fails just for numbers
                // too large for an int; those go to the last page made so far.
                if (!ok)
                    destination.Page = m_pageCount > 0 ? m_pageCount : 1;
            } else {
                throw pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6037) + QStringLiteral(" \"") + Link + QLatin1Char('"'));
            }
            const float s = m_scaleFactor;
            destination.Destination = ' ' + FitText(Kind, X * s, Y * s, W * s, H * s, Zoom);
        } else if (Link.startsWith(QLatin1String("bookmark:"))) {
            bool ok = false;
            // Without the "@" ok stays false and the link is refused. The range is tested before
            // m_bookmarks is indexed: with three bookmarks m_bookmarkCount is 4, and "@4" reaches
            // index 2.
            const int number = Link.startsWith(QLatin1String("bookmark:@")) ? Link.mid(10).trimmed().toInt(&ok) : 0;
            // The title bookmark leads nowhere of its own; an action has no view to name.
            if (!ok || number < 2 || number > m_bookmarkCount || m_bookmarks[number - 2].TypeOfBookmark == 5)
                throw pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6036) + QStringLiteral(" \"") + Link + QLatin1Char('"'));
            const BookmarkEntry &bookmark = m_bookmarks[number - 2];
            // Page and view are copied from the bookmark, so the link has a destination of its own
            // that SwapNavigationPages moves along with it.
            destination.Page = bookmark.PageNumber;
            destination.Destination = ' ' + bookmark.Destination;
        } else {
            return;
        }
        // The number grows with the list, which keeps generated names apart, and "LINK_" keeps
        // them apart from the "REF_" names.
        destination.Name = '/' + PdfName(QString::fromLatin1(m_resourcePrefix) + QStringLiteral("LINK_")
                                         + QString::number(m_destinations.size() + 1));
        // Copied first, since the destination is moved into the list before the annotation is
        // written.
        const QByteArray name = destination.Name;
        m_destinations.push_back(std::move(destination));
        WriteAnnotation("LinkTo", "<< /Type /Annot\r/Subtype /Link\r/Rect [" + rectangle + "]\r" + border + "/Dest " + name,
                        QString(), QString(), QByteArray(), QString(), false);
    } catch (const pdf::PdfError &e) {
        StoreError("LinkTo", e);
    }
}

// Percent-encodes the UTF-8 bytes outside ASCII, so "é" becomes "%C3%A9". ASCII passes unchanged,
// "%" included, so an address that is already encoded is not encoded twice.
QByteArray clsPDFCreator::UriBytes(const QString &uri)
{
    QByteArray bytes;
    for (const char c : uri.toUtf8()) {
        if (uchar(c) < 0x80)
            bytes += c;
        else
            bytes += '%' + QByteArray::number(uchar(c), 16).toUpper();
    }
    return bytes;
}

// Returns the number of the stream object, which callers place after "/JS".
int clsPDFCreator::WriteTextObject(const QString &text)
{
    // Text-string bytes, so that a script keeps every character it was given.
    return WriteTextStream(TextStringBytes(text), "<<");
}

// Makes targets follow when two pages change places. It works on positions, so it has an effect
// only before the destinations and outlines are written.
void clsPDFCreator::SwapNavigationPages(int a, int b)
{
    // The second test must be an else: swapping 2 and 5 with two separate tests would turn 2 into
    // 5 and straight back into 2.
    const auto swapped = [a, b](qint32 &page) {
        if (page == a)
            page = b;
        else if (page == b)
            page = a;
    };
    for (NamedDestination &destination : m_destinations)
        swapped(destination.Page);
    for (BookmarkEntry &bookmark : m_bookmarks)
        swapped(bookmark.PageNumber);
}

// Writes one dictionary of all named destinations and returns its object number, or 0 when there
// are none, which leaves "/Dests" out.
int clsPDFCreator::WriteDestinations()
{
    if (m_destinations.empty())
        return 0;
    // Positions count from 1; m_pageOrder leads from a position to the page's record and so to its
    // object number.
    const auto pageObject = [this](int position) {
        const int index = m_pageOrder[std::size_t(position - 1)];
        return index >= 0 ? m_pageRecords[std::size_t(index)].objectNumber : 0;
    };
    // A name defined twice would be a key twice in one dictionary: the later definition holds.
    QHash<QByteArray, std::size_t> lastDefinition;
    // Inserting replaces an earlier index: for a name defined at 0 and 3 the table holds 3, and
    // the loop below passes over 0.
    for (std::size_t i = 0; i < m_destinations.size(); ++i)
        lastDefinition.insert(m_destinations[i].Name, i);
    QByteArray text = "<<";
    for (std::size_t i = 0; i < m_destinations.size(); ++i) {
        const NamedDestination &destination = m_destinations[i];
        if (lastDefinition.value(destination.Name) != i)
            continue;
        int page = destination.Page;
        const QString relative = destination.RelativePage.trimmed();
        // An unknown word after "#" leaves the starting page as it is.
        if (relative.startsWith(QLatin1Char('#'))) {
            const QString word = relative.mid(1).trimmed().toUpper();
            if (word == QLatin1String("FIRST"))
                page = 1;
            else if (word == QLatin1String("LAST"))
                page = m_pageCount;
            else if (word == QLatin1String("NEXT"))
                page = page + 1;
            else if (word == QLatin1String("PREV"))
                page = page - 1;
        } else if (!relative.isEmpty()) {
            QString digits = relative;
            digits.remove(QLatin1Char(' '));
            page += digits.toInt();
        }
        // Brings the result into the document: with 10 pages, "+5" from page 8 gives 13 and
        // becomes 10, and "#PREV" from page 1 gives 0 and becomes 1. Exactly -1 means the last
        // page.
        if (page >= m_pageCount || page == -1)
            page = m_pageCount;
        else if (page < 1)
            page = 1;
        text += '\r' + destination.Name + " [" + QByteArray::number(pageObject(page)) + " 0 R " + destination.Destination
                + "] ";
    }
    const int number = BeginObj(0);
    WriteLine(text + "\r>>");
    EndObj();
    return number;
}

// Links the flat bookmark list into a tree and writes it, returning the root's object number, or 0
// without bookmarks.
int clsPDFCreator::WriteOutlines()
{
    if (m_bookmarks.empty())
        return 0;
    const auto pageObject = [this](int position) {
        position = std::clamp(position, 1, m_pageCount);
        const int index = m_pageOrder[std::size_t(position - 1)];
        return index >= 0 ? m_pageRecords[std::size_t(index)].objectNumber : 0;
    };
    // The items point at each other, so all numbers are fixed before anything is written: with
    // root 40 the title is 41 and the bookmarks start at 42. No other object may be begun until
    // the last item is out.
    const int root = m_objectCount + 1;
    const int count = int(m_bookmarks.size()) + 1;
    // Entry 0 is the title item, the bookmarks follow in their order.
    std::vector<BookmarkEntry *> entries;
    BookmarkEntry title;
    title.Caption = m_rootBookmark;
    title.ObjectNumber = root + 1;
    title.ParentObject = root;
    entries.push_back(&title);
    for (std::size_t j = 0; j < m_bookmarks.size(); ++j) {
        m_bookmarks[j].ObjectNumber = root + 2 + int(j);
        // Cleared so that the links are built afresh and nothing from an earlier run is left in
        // them.
        m_bookmarks[j].ParentObject = m_bookmarks[j].FirstChild = m_bookmarks[j].LastChild = 0;
        m_bookmarks[j].NextSibling = m_bookmarks[j].PrevSibling = m_bookmarks[j].Children = 0;
        // These are pointers into m_bookmarks, which must not grow while they are in use.
        entries.push_back(&m_bookmarks[j]);
    }

    // The last item met at each level; a level with none since the title takes the nearest
    // lower level's, so that every item has a parent. Children are chained to the parent's last
    // child, which keeps the work linear in the number of bookmarks.
    std::array<BookmarkEntry *, 256> last{};
    last[0] = &title;
    for (std::size_t j = 1; j < entries.size(); ++j) {
        BookmarkEntry &entry = *entries[j];
        const int level = entry.Level;
        last[std::size_t(level)] = &entry;
        // Clearing one level is enough, because AddBookmark lets an entry go at most one level
        // below the one before it; a deeper leftover cannot be reached before its own slot is
        // cleared.
        if (level < 255)
            last[std::size_t(level) + 1] = nullptr;
        BookmarkEntry *parent = nullptr;
        // The search ends at the title in slot 0 at the latest, so a parent is always found. A
        // first bookmark at level 2 finds slot 1 empty and hangs under the title.
        for (int l = level - 1; l >= 0 && !parent; --l)
            parent = last[std::size_t(l)];
        entry.ParentObject = parent->ObjectNumber;
        if (parent->LastChild != 0) {
            // Numbers run in step with entries, so the index follows from the number: with root
            // 40, object 42 is entry 1.
            BookmarkEntry &previous = *entries[std::size_t(parent->LastChild - root - 1)];
            previous.NextSibling = entry.ObjectNumber;
            entry.PrevSibling = previous.ObjectNumber;
        } else {
            parent->FirstChild = entry.ObjectNumber;
        }
        parent->LastChild = entry.ObjectNumber;
        ++parent->Children;
    }

    BeginObj(root);
    WriteLine("<< /Count 1 /First " + QByteArray::number(title.ObjectNumber) + " 0 R /Last "
              + QByteArray::number(title.ObjectNumber) + " 0 R >>");
    EndObj();
    for (int j = 0; j < count; ++j) {
        const BookmarkEntry &entry = *entries[std::size_t(j)];
        BeginObj(entry.ObjectNumber);
        QByteArray text = "<< /Title " + TextString(entry.Caption) + "\r/Parent " + QByteArray::number(entry.ParentObject)
                          + " 0 R";
        if (entry.FirstChild)
            text += "\r/First " + QByteArray::number(entry.FirstChild) + " 0 R";
        if (entry.LastChild)
            text += "\r/Last " + QByteArray::number(entry.LastChild) + " 0 R";
        if (entry.PrevSibling)
            text += "\r/Prev " + QByteArray::number(entry.PrevSibling) + " 0 R";
        if (entry.NextSibling)
            text += "\r/Next " + QByteArray::number(entry.NextSibling) + " 0 R";
        // Only the title item gets a count, that of its direct children; being positive, it shows
        // the item unfolded.
        if (j == 0 && entry.Children)
            text += "\r/Count " + QByteArray::number(entry.Children);
        // An item without a destination, such as the title, gets neither "/Dest" nor "/A".
        if (!entry.Destination.isEmpty())
            text += entry.TypeOfBookmark == 5 ? QByteArray('\r' + entry.Destination)
                                              : QByteArray("\r/Dest [" + QByteArray::number(pageObject(entry.PageNumber))
                                                           + " 0 R " + entry.Destination + ']');
        if (!entry.Color.isEmpty())
            text += "\r/C [" + entry.Color.toLatin1() + ']';
        if (entry.FontStyle)
            text += "\r/F " + QByteArray::number(entry.FontStyle);
        WriteLine(text + "\r>>");
        EndObj();
    }
    return root;
}

// Has the navigation objects written and returns the catalog lines that refer to them; a part that
// does not exist adds no line.
QByteArray clsPDFCreator::WriteNavigation()
{
    QByteArray lines;
    if (const int outlines = WriteOutlines())
        lines += "/Outlines " + QByteArray::number(outlines) + " 0 R\r";
    if (const int destinations = WriteDestinations())
        lines += "/Dests " + QByteArray::number(destinations) + " 0 R\r";
    QByteArray javaScriptNames;
    // Fills javaScriptNames as well as returning lines of its own, so it has to run before the
    // names dictionary is put together.
    const QByteArray scripts = WriteDocumentScripts(javaScriptNames);

    // One names dictionary for attachments and scripts; a name tree lists its keys in the
    // order of their bytes, equal names in the order they were attached.
    QByteArray names;
    if (!m_embeddedFiles.empty()) {
        std::vector<std::pair<QByteArray, const EmbeddedFileEntry *>> sorted;
        for (const EmbeddedFileEntry &entry : m_embeddedFiles)
            sorted.emplace_back(TextStringBytes(entry.Name), &entry);
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        names += "/EmbeddedFiles << /Names [ ";
        for (const auto &[key, entry] : sorted)
            names += LiteralString(key) + ' ' + QByteArray::number(entry->Object) + " 0 R ";
        names += "] >> ";
    }
    names += javaScriptNames;
    if (!names.isEmpty())
        lines += "/Names << " + names + ">>\r";
    if (!m_formFieldRefs.isEmpty())
        lines += "/AcroForm <</NeedAppearances true /Fields [" + m_formFieldRefs + "] /CO [" + m_calcOrderRefs
                 + "] /DR << /Font <<\r" + m_fontEntries + ">> >> >>\r";
    lines += scripts;
    lines += WriteLayers();
    // Every part ends with its own line break; the trailing ones are cut off here.
    while (lines.endsWith('\r'))
        lines.chop(1);
    return lines;
}
