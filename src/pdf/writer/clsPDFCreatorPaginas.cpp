/*
 * Collects the content of a page and turns it into a stream and a page record. BeginPage reserves
 * a place in m_pageOrder and resets the page state, drawing calls append to the buffer
 * ContentBuffer selects, and EndPage writes the stream and fills the reserved place. Form objects
 * marked for repetition are placed at either end of this path, while the page is open.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "platform/codepage/Windows1252.h"

int clsPDFCreator::BeginPage(int PageNumber)
{
    try {
        if (m_pageOpen)
            EndPage();
        const int n = m_pageCount;
        m_pageCount = n + 1;
        // A position past the end would leave pages without content: the page goes last.
        if (PageNumber <= 0 || PageNumber > n + 1)
            PageNumber = n + 1;
        // The -1 holds the place until EndPage has a record for it. With 3 pages, position 2 moves
        // the old pages 2 and 3 to 3 and 4, and position 9 becomes 4.
        m_pageOrder.insert(m_pageOrder.begin() + (PageNumber - 1), -1);
        m_currentPage = PageNumber;

        m_pageAnnots.clear();
        m_pageView = m_defaultPageView;
        m_pageTransition = m_defaultTransition;
        m_pageTransitionTime = m_defaultTransitionTime;
        // A new content stream starts with the default text state, so the remembered values return
        // to those defaults.
        m_charSpacing = m_wordSpacing = 0;
        m_horizontalScaling = 100;
        m_currentX = m_currentY = 0;
        m_lineSpacing = 1;
        m_pageBuffer = QByteArray();
        // Must come before PlaceRepeatedObjects: with no buffer open, WriteContent drops what it
        // is given.
        m_pageOpen = true;
        m_pageStartColours = PageColours();

        if (!m_formObjects.empty())
            PlaceRepeatedObjects(false);
    } catch (const pdf::PdfError &e) {
        StoreError("BeginPage", e);
    }
    return m_currentPage;
}

void clsPDFCreator::EndPage()
{
    if (!m_pageOpen)
        return;
    // A layer left open belongs to its ended page: ending it as a new page would put it in
    // that page's place and lose the page.
    if (m_overlayOpen) {
        EndOnPage();
        return;
    }
    try {
        if (!m_formObjects.empty()) {
            PlaceRepeatedObjects(true);
            ResolvePlaceholders(m_pageAnnots, false);
        }
        // Closed after the repeated objects are placed, since they still go into the page buffer.
        m_pageOpen = false;
        QByteArray content = PageContent();
        m_pageBuffer = QByteArray();

        // The page dictionary takes the number just below its content stream; EndDoc writes it.
        PageRecord record;
        record.objectNumber = m_objectCount + 1;
        record.dictionary = PageDictionary();
        record.annotations = m_pageAnnots;
        record.placeholder = m_pageAnnots.contains("##");
        m_pageRecords.push_back(std::move(record));
        // Records lie in the order pages were ended, m_pageOrder in reading order: a third page
        // inserted at the front gives m_pageOrder[0] = 2.
        m_pageOrder[m_currentPage - 1] = int(m_pageRecords.size()) - 1;

        // With 10 objects so far, the record above took 11 and the stream gets 12. The record must
        // read m_objectCount first, as BeginObj raises it to 12.
        BeginObj(m_objectCount + 2);
        WriteLine("<<");
        WriteStream(content, 0, QByteArray(), 0, 0);
        EndObj();
        WritePageFields(m_pageRecords.size() - 1);
    } catch (const pdf::PdfError &e) {
        StoreError("EndPage", e);
    }
}

QByteArray clsPDFCreator::PageContent() const
{
    // Origin at the top-left corner of the margin rectangle, y downwards.
    QByteArray content = "1 0 0 -1 " + NumberToText(m_marginLeft) + ' ' + NumberToText(m_paperHeight - m_marginTop)
                         + " cm \r";
    // The clip comes before the colours and the content so that it limits everything drawn on the
    // page.
    if (m_clipToMargins)
        content += "0 0 " + NumberToText(m_paperWidth - m_marginRight - m_marginLeft) + ' '
                   + NumberToText(m_paperHeight - m_marginBottom - m_marginTop) + " re W n\r";
    content += m_pageStartColours;
    content += m_pageBuffer;
    return content;
}

// The text closes the dictionary but neither opens it nor names the content stream. Objects 1 and
// 2 are fixed as the parent and the resources shared by the pages.
QByteArray clsPDFCreator::PageDictionary() const
{
    static const char *const rotations[] = {"", "/Rotate 270", "/Rotate 180", "/Rotate 90"};
    const QByteArray box = "[0 0 " + NumberToText(m_paperWidth) + ' ' + NumberToText(m_paperHeight) + ']';
    QByteArray d = "/Parent 1 0 R \r";
    // Views outside 1 to 3 write no /Rotate; the test also keeps the index inside the table.
    if (m_pageView >= 1 && m_pageView <= 3)
        d += QByteArray(rotations[m_pageView]) + '\r';
    d += "/MediaBox " + box + "\r/CropBox " + box + "\r/BleedBox " + box + "\r/Resources 2 0 R";
    if (!m_pageTransition.isEmpty())
        d += "\r/Dur " + NumberToText(m_pageTransitionTime) + " /Trans " + m_pageTransition;
    d += ">>";
    return d;
}

// A form object takes precedence over a tiling, and a tiling over the page. The result is null
// when none is open, so callers must test it.
QByteArray *clsPDFCreator::ContentBuffer()
{
    return m_formObjectOpen ? &m_formObjectBuffer
           : m_tilingOpen   ? &m_tilingBuffer
           : m_pageOpen     ? &m_pageBuffer
                            : nullptr;
}

QByteArray *clsPDFCreator::ContentLine()
{
    QByteArray *buffer = ContentBuffer();
    if (buffer)
        AppendBytes(*buffer, "\r", 1);
    return buffer;
}

void clsPDFCreator::WriteContent(const QByteArray &line)
{
    if (QByteArray *buffer = ContentBuffer()) {
        char *to = BeginBytes(*buffer, 1 + line.size());
        *to = '\r';
        std::memcpy(to + 1, line.constData(), std::size_t(line.size()));
    }
}

// Bit 1 leaves out the outline, 2 closes the path, 4 fills by the even-odd rule and 128 also
// clips. So 0 gives "S", 2 gives "h S", 6 gives "b*" and 132 gives "W B*".
void clsPDFCreator::PaintPath(int paintCode)
{
    // The common operators go out as they are, without a text made for each path.
    if (!(paintCode & 128) && (paintCode & 4) && (paintCode & 1)) {
        WriteContent(QByteArrayLiteral("f*"));
        return;
    }
    QByteArray op;
    if (paintCode & 4) {
        op = (paintCode & 1) ? "f*" : (paintCode & 2) ? "b*" : "B*";
    } else {
        if (paintCode & 2)
            op = "h";
        // Without an outline the path stays open: the next painting operator paints it too.
        if (!(paintCode & 1))
            op = QByteArray(op + " S").trimmed();
    }
    // The clipping operator has to stand before the painting operator that ends the path.
    if (paintCode & 128)
        op.prepend("W ");
    WriteContent(op);
}

// Bit 1 means the first page, 2 even pages, 4 odd pages, 8 not on the first page, 16 at the page's
// end. Thus 3 gives page 1 and the even pages, 12 gives 3, 5, 7, and 15 all but the first.
bool clsPDFCreator::RepeatedObjectOnPage(qint32 options, int page, bool atEnd)
{
    if (options == 0 || bool(options & 16) != atEnd)
        return false;
    bool all = (options & 7) == 7;
    bool odd = (options & 4) && page % 2 == 1;
    if (page == 1) {
        if (options & 8)
            all = odd = false;
        else if (options & 1)
            odd = true;
    }
    return all || ((options & 2) && page % 2 == 0) || odd;
}

void clsPDFCreator::PlaceRepeatedObjects(bool atEnd)
{
    for (const FormObjectEntry &entry : m_formObjects) {
        if (!RepeatedObjectOnPage(entry.Options, m_currentPage, atEnd))
            continue;
        // The q and Q keep the object's graphics state from reaching the page. Its annotations are
        // added to the page, because a form object cannot carry them itself.
        WriteContent("q /" + m_resourcePrefix + codepage::toWindows1252(entry.Alias) + " Do Q");
        m_pageAnnots += entry.Annotations;
    }
}

void clsPDFCreator::StoreLastRect(float x1, float y1, float x2, float y2)
{
    m_lastRect[0] = x1;
    m_lastRect[1] = y1;
    m_lastRect[2] = x2;
    m_lastRect[3] = y2;
}
