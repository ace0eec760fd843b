/*
 * Builds reusable form objects, layers over finished pages and nested coordinate spaces for the
 * PDF content. What is drawn between BeginObject and EndObject ends up as one form XObject stream.
 * DrawObject may come before the definition: it leaves a marker in the page's annotation list,
 * which EndObject swaps for the real references. BeginOnPage and EndOnPage fill the page buffer
 * with a layer and append it to an existing page record. BeginSpace and EndSpace pair "q" and "Q"
 * in the content with PushState and PopState, which keep the matching fields on a stack.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"
#include "platform/codepage/Windows1252.h"

#include <utility>

namespace {

// What a page's annotation list holds for an object drawn before it was defined.
QByteArray formasMarcador(const QString &alias)
{
    // The trailing space matches the one after a "12 0 R " reference, so a list that mixes both
    // stays separated: Logo gives "##Logo## ".
    return "##" + alias.toUtf8() + "## ";
}

} // namespace

void clsPDFCreator::BeginObject(const QString &Alias, qint32 options)
{
    // Objects do not nest: a second call while one is open is ignored, and the next EndObject ends
    // the first.
    if (m_formObjectOpen)
        return;
    m_formObjectOpen = true;
    m_formObjects.push_back({Alias, QByteArray(), options});
    m_formObjectBuffer = QByteArray();
}

void clsPDFCreator::EndObject()
{
    try {
        if (!m_formObjectOpen)
            throw pdf::PdfError(pdf::NothingOpen, Linguagens2::Traduz(6013));
        const QByteArray content = std::exchange(m_formObjectBuffer, QByteArray());
        const QByteArray name = m_resourcePrefix + codepage::toWindows1252(m_formObjects.back().Alias);
        // Twice the paper each way: the drawing may stand anywhere on the page that draws it.
        const int number = WriteTextStream(
            content, "<< /Type /XObject /Subtype /Form /FormType 1 /Name /" + name + "\r/BBox ["
                         + NumberToText(-2 * m_paperWidth) + ' ' + NumberToText(-2 * m_paperHeight) + ' '
                         + NumberToText(2 * m_paperWidth) + ' ' + NumberToText(2 * m_paperHeight)
                         + "]\r/Matrix [1 0 0 1 0 0]");
        m_xObjectEntries += '/' + name + ' ' + QByteArray::number(number) + " 0 R \r";
        // Cleared before the lists are resolved: while it is set, ResolvePlaceholders passes over
        // the last entry, and the object just ended would stay unresolved.
        m_formObjectOpen = false;

        for (PageRecord &page : m_pageRecords)
            if (page.placeholder) {
                ResolvePlaceholders(page.annotations, false);
                // A page may wait for several objects, so the flag drops only when no marker is
                // left.
                page.placeholder = page.annotations.contains("##");
            }
        if (m_pageOpen)
            ResolvePlaceholders(m_pageAnnots, false);
    } catch (const pdf::PdfError &e) {
        StoreError("EndObject", e);
    }
}

// The "Do" needs only the name, so it is written whether or not the object is defined yet. Only
// the annotations depend on the definition: a known object adds its references, an unknown one its
// marker.
void clsPDFCreator::DrawObject(const QString &name)
{
    QByteArray annotations = formasMarcador(name);
    bool found = false;
    for (const FormObjectEntry &entry : m_formObjects)
        if (entry.Alias == name) {
            annotations = entry.Annotations;
            found = true;
            break;
        }
    if (!found && !m_undefinedObjects.contains(name))
        m_undefinedObjects << name;
    WriteContent("q /" + m_resourcePrefix + codepage::toWindows1252(name) + " Do Q");
    m_pageAnnots += annotations;
}

// PDF annotations belong to pages, not to form objects. Those made inside an object are therefore
// kept with its entry, and DrawObject lists them on the page that draws it.
void clsPDFCreator::ListAnnotation(int objectNumber)
{
    const QByteArray reference = QByteArray::number(objectNumber) + " 0 R ";
    if (m_formObjectOpen)
        m_formObjects.back().Annotations += reference;
    else
        m_pageAnnots += reference;
}

// Replaces the marker of an ended object by its references, in place. With Logo holding "7 0 R ",
// the list "5 0 R ##Logo## 9 0 R " becomes "5 0 R 7 0 R 9 0 R ". Other markers stay for a later
// call, or are removed when dropAll is set.
void clsPDFCreator::ResolvePlaceholders(QByteArray &annots, bool dropAll) const
{
    // The open object is the table's last entry: its references are not complete yet.
    const std::size_t ended = m_formObjects.size() - (m_formObjectOpen ? 1 : 0);
    qsizetype from = 0;
    while ((from = annots.indexOf("##", from)) >= 0) {
        const qsizetype close = annots.indexOf("##", from + 2);
        if (close < 0)
            break;
        qsizetype last = close + 2;
        if (last < annots.size() && annots.at(last) == ' ')
            ++last;
        const QString alias = QString::fromUtf8(annots.mid(from + 2, close - from - 2));
        const FormObjectEntry *entry = nullptr;
        for (std::size_t i = 0; i < m_formObjects.size(); ++i)
            if (m_formObjects[i].Alias == alias) {
                // When the alias belongs to the open object, the marker is treated like that of an
                // undefined one.
                entry = i < ended ? &m_formObjects[i] : nullptr;
                break;
            }
        if (entry) {
            annots.replace(from, last - from, entry->Annotations);
            // Steps past the inserted text, so that it is not scanned again.
            from += entry->Annotations.size();
        } else if (dropAll) {
            annots.remove(from, last - from);
        } else {
            from = last;
        }
    }
}

// Opens a layer on a recorded page, counted from 1, after ending a page still open. The layer
// starts with black colours, no extra spacing and an empty annotation list of its own.
void clsPDFCreator::BeginOnPage(qint32 PageNumber)
{
    try {
        if (m_pageOpen)
            EndPage();
        m_overlayRefused = false;
        if (PageNumber < 1 || PageNumber > qint32(m_pageRecords.size())) {
            // Nothing is open now, so what is drawn before EndOnPage goes nowhere.
            m_overlayRefused = true;
            throw pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6016) + QLatin1Char(' ') + QString::number(PageNumber));
        }
        m_currentPage = PageNumber;
        m_pageBuffer = QByteArray();
        m_pageOpen = true;
        m_overlayOpen = true;
        SetColorFill(QStringLiteral("Black"));
        SetColorLine(QStringLiteral("Black"));
        SetColorText(QStringLiteral("Black"));
        m_charSpacing = m_wordSpacing = 0;
        m_horizontalScaling = 100;
        m_currentX = m_currentY = 0;
        m_lineSpacing = 1;
        m_pageAnnots.clear();
    } catch (const pdf::PdfError &e) {
        StoreError("BeginOnPage", e);
    }
}

// Writes the layer as a separate stream and adds its reference after those of earlier layers on
// the page. After a refused BeginOnPage, one call returns silently; otherwise a call without an
// open layer stores an error.
void clsPDFCreator::EndOnPage()
{
    try {
        if (!m_overlayOpen) {
            // The refusal of the layer's page was reported already.
            if (m_overlayRefused) {
                m_overlayRefused = false;
                return;
            }
            throw pdf::PdfError(pdf::NothingOpen, Linguagens2::Traduz(6015));
        }
        m_pageOpen = false;
        m_overlayOpen = false;
        const int number = WriteTextStream(std::exchange(m_pageBuffer, QByteArray()));
        PageRecord &page = m_pageRecords[std::size_t(m_currentPage - 1)];
        page.extraContents += QByteArray::number(number) + " 0 R ";
        page.annotations += m_pageAnnots;
        // Only ever set here, not cleared: the page may still hold markers from before this layer.
        if (m_pageAnnots.contains("##"))
            page.placeholder = true;
        m_pageAnnots.clear();
        WritePageFields(std::size_t(m_currentPage - 1));
    } catch (const pdf::PdfError &e) {
        StoreError("EndOnPage", e);
    }
}

void clsPDFCreator::BeginSpace(float NewX, float NewY, float ScaleX, float ScaleY, float Angle)
{
    PushState();
    m_savedStates.back().space = true;
    WriteContent("q");
    // The matrix is left out when it would change nothing. ScaleX and ScaleY do not stretch the
    // offset, which a "cm" matrix takes in the outer space.
    if (ScaleX != 1 || ScaleY != 1 || NewX != 0 || NewY != 0)
        WriteContent(NumberToText(ScaleX) + " 0 0 " + NumberToText(ScaleY) + ' ' + ScaleToText(NewX) + ' '
                     + ScaleToText(NewY) + " cm");
    if (Angle != 0)
        AxisRotation(Angle);
    m_currentX = m_currentY = 0;
}

void clsPDFCreator::EndSpace()
{
    // A "Q" with no "q" of its own would unbalance the content: readers complain of it.
    if (m_savedStates.empty() || !m_savedStates.back().space) {
        StoreError("EndSpace", pdf::PdfError(pdf::NothingOpen, Linguagens2::Traduz(6017)));
        return;
    }
    // "Q" goes first: PopState writes colours and line width to the content, and a "Q" after them
    // would discard them.
    WriteContent("Q");
    PopState();
}

void clsPDFCreator::PushState()
{
    SavedState s;
    s.scale = m_scaleFactor;
    s.x = m_currentX;
    s.y = m_currentY;
    s.fillColor = m_fillColor;
    s.fillColorAlt = m_fillColorAlt;
    s.lineColor = m_lineColor;
    s.lineColorAlt = m_lineColorAlt;
    s.textColor = m_textColor;
    s.textColorAlt = m_textColorAlt;
    s.noFill = m_noFill;
    s.fillColorChosen = m_fillColorChosen;
    s.noStroke = m_noStroke;
    s.noText = m_noText;
    s.fontName = m_fontName;
    s.fontIndex = m_currentFont;
    s.fontStyle = m_fontStyle;
    s.fontSize = m_fontSize;
    s.fontCharset = m_fontCharset;
    s.lineWidth = m_lineWidth;
    m_savedStates.push_back(std::move(s));
}

void clsPDFCreator::PopState()
{
    if (m_savedStates.empty())
        return;
    const SavedState s = m_savedStates.back();
    m_currentX = s.x;
    m_currentY = s.y;
    m_scaleFactor = s.scale;
    m_lineColor = s.lineColor;
    m_lineColorAlt = s.lineColorAlt;
    m_noStroke = s.noStroke;
    WriteColorLine(m_lineColor, m_lineColorAlt);
    m_fillColor = s.fillColor;
    m_fillColorAlt = s.fillColorAlt;
    m_noFill = s.noFill;
    m_fillColorChosen = s.fillColorChosen;
    WriteColorFill(m_fillColor, m_fillColorAlt);
    m_textColor = s.textColor;
    m_textColorAlt = s.textColorAlt;
    m_noText = s.noText;
    // The saved width is divided by the scale factor restored above, so that order matters: a
    // saved 5 with a restored factor of 2 is passed on as 2.5.
    SetLineWidth(s.lineWidth / m_scaleFactor);
    if (s.fontIndex > 0) {
        SelectFont(s.fontName, s.fontSize, s.fontStyle, s.fontCharset);
    } else {
        // No font was chosen before: none is after.
        m_currentFont = 0;
        m_currentFontResource.clear();
        m_fontName = s.fontName;
        m_fontStyle = s.fontStyle;
        m_fontCharset = s.fontCharset;
    }
    m_fontSize = s.fontSize;
    m_savedStates.pop_back();
}
