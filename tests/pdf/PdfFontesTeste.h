/*
 * Opens the writer's font entries, width loaders, spacing and rich-text lines to tests, which fill
 * an entry through load() or set state directly and then measure or read back the result.
 */
#pragma once

#include "PdfTeste.h"

// A writer whose font list, loaders and measuring are in reach.
class FontProbe : public PdfProbe
{
public:
    using clsPDFCreator::AddFontEntry;
    using clsPDFCreator::AddRichRun;
    using clsPDFCreator::CharsetToUnicode;
    using clsPDFCreator::EncodingDifferences;
    using clsPDFCreator::FontEntry;
    using clsPDFCreator::LoadArialWidths;
    using clsPDFCreator::LoadCourierNewWidths;
    using clsPDFCreator::LoadSymbolWidths;
    using clsPDFCreator::LoadTimesWidths;
    using clsPDFCreator::LoadZapfDingbatsWidths;
    using clsPDFCreator::RichLine;
    using clsPDFCreator::RichRun;
    using clsPDFCreator::RichStyle;
    using clsPDFCreator::TextWidth;

    enum Family { Arial, Times, Courier, Symbol, ZapfDingbats };

    // The bound checked is the room in the list, not fontCount(): an index past the count but
    // inside the list still returns an entry. A negative index turns into a huge unsigned one and
    // throws.
    const FontEntry &font(int index) const { return m_fonts.at(std::size_t(index)); }
    int fontCount() const { return m_fontCount; }
    int currentFont() const { return m_currentFont; }
    const QByteArray &currentFontResource() const { return m_currentFontResource; }
    float fontSize() const { return m_fontSize; }
    int fontStyle() const { return m_fontStyle; }
    // The highest index the font list has room for.
    int fontListBound() const { return int(m_fonts.size()) - 1; }
    const QByteArray &fontResources() const { return m_fontEntries; }
    std::vector<RichLine> &richLines() { return m_richLines; }

    // Only assigns the fields; no operator reaches the page content.
    void setSpacing(float character, float word, float scaling)
    {
        m_charSpacing = character;
        m_wordSpacing = word;
        m_horizontalScaling = scaling;
    }
    void setLineSpacing(float spacing) { m_lineSpacing = spacing; }

    // A new entry for charset filled by one family's loader, as font selection fills it.
    FontEntry load(Family family, int style, int charset = 0)
    {
        const int index = AddFontEntry();
        // Set ahead of the loader, which is handed the style at most and neither the index nor the
        // charset.
        m_fonts[index].Charset = charset;
        switch (family) {
        case Arial: LoadArialWidths(style); break;
        case Times: LoadTimesWidths(style); break;
        case Courier: LoadCourierNewWidths(style); break;
        // Style has no effect here or for ZapfDingbats: load(Symbol, 3) makes the same call as
        // load(Symbol, 0).
        case Symbol: LoadSymbolWidths(); break;
        case ZapfDingbats: LoadZapfDingbatsWidths(); break;
        }
        // Returned as a copy, so a later load() leaves it unchanged.
        return m_fonts[index];
    }
};
