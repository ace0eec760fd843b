#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <QVarLengthArray>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;
class QRect;

namespace ui {

// Cell texts laid out as QPainter::drawText(box, flags, text) lays them out, and kept from one
// paint to the next: a grid's scroll step lays out only the cells that came into view and draws
// the others from the layouts it made before, to the same pixels. A layout is known by all that
// decides it: its text, its font, the size of its box, its flags and the painter's direction; a
// font number given another font (or the same at another resolution) forgets every layout. The
// layouts of the last few screens are kept, no more.
class CellTextLayouts
{
public:
    CellTextLayouts();
    ~CellTextLayouts();
    CellTextLayouts(const CellTextLayouts &) = delete;
    CellTextLayouts &operator=(const CellTextLayouts &) = delete;

    // Gives the painter font, which the owner knows as number, for the texts drawn next.
    void setFont(QPainter &painter, const QFont &font, int number);
    // Draws what painter.drawText(box, flags, text) draws, in the font last given by setFont
    // (which must be the painter's) and the painter's pen.
    void draw(QPainter &painter, const QRect &box, int flags, const QString &text);
    // Every layout goes (the fonts or what they stand for changed).
    void clear();

private:
    struct Key
    {
        QString text;
        int font;
        int width;
        int height;
        int flags;
        int direction;
        bool operator==(const Key &other) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const;
    };
    struct Layout
    {
        QTextLayout text;
        QVarLengthArray<QPointF, 2> origins; // of each line, from the box's top-left corner
        bool clip = false;                    // the text overflows its box, which clips it
        bool asIs = false;                    // drawn by drawText itself (see layOut)
    };
    using Layouts = std::unordered_map<Key, std::unique_ptr<Layout>, KeyHash>;

    static bool drawsAsIs(int flags, const QString &text);
    std::unique_ptr<Layout> layOut(const QRect &box, int flags, const QString &text, Qt::LayoutDirection direction) const;

    struct Font
    {
        QFont font;
        int dpi = 0;
        bool plain = false; // without lines of its own (underline and such), which drawText adds apart
    };
    std::vector<Font> m_fonts; // by number, as the painter was given each
    int m_font = -1;           // the painter's
    // The layouts made or drawn since the last turn, and those of the turn before: a turn comes
    // every so many layouts, and what a paint still shows moves to the newer.
    Layouts m_current;
    Layouts m_previous;
};

} // namespace ui
