/*
 * Lays out table cells and sets text around a circle. Open tables form a stack, so they can nest;
 * TableCell works on the innermost one, finding a cell from lists of column and row edges and
 * drawing its box. DrawTextCircular turns the width of a character into an angle and sends it to
 * EmitTextLine in a rotated space of its own.
 */
#include "pdf/writer/clsPDFCreator.h"

#include "common/Linguagens2.h"

#include <cmath>

namespace {

constexpr double tabelasRadianos = 0.0174532925199433;

} // namespace

void clsPDFCreator::BeginTable(float X, float Y, float RowsHeight, const std::vector<float> &ColsWidth)
{
    TableRecord table;
    table.rowHeight = RowsHeight;
    // Edges are stored, one more than there are columns: X = 10 with widths 20 and 30 gives 10,
    // 30, 60.
    table.columns.reserve(ColsWidth.size() + 1);
    table.columns.push_back(X);
    for (float width : ColsWidth)
        table.columns.push_back(table.columns.back() + width);
    table.rows = {Y, Y + RowsHeight};
    m_tables.push_back(std::move(table));
    PushState();
}

std::array<float, 4> clsPDFCreator::TableCell(qint32 Row, qint32 col, qint32 RowSpan, qint32 ColSpan,
                                               qint32 options, qint32 BoxBorder, float Ray)
{
    if (m_tables.empty())
        return {0, 0, 0, 0};
    if (Row < 1) {
        StoreError("TableCell", pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6018) + QLatin1Char(' ')
                                                                 + QString::number(Row)));
        return {0, 0, 0, 0};
    }
    TableRecord &t = m_tables.back();
    // A span of no cells would reach before the cell's own edge.
    RowSpan = std::max(RowSpan, 1);
    ColSpan = std::max(ColSpan, 1);

    // Row edges are added on demand at the current row height, so TableRowHeight affects just the
    // rows not reached yet. From Y = 0 and height 5, row 3 with span 2 needs edges up to 20; its
    // cell starts at 10 and is 10 high.
    const auto lastRow = std::size_t(Row) + std::size_t(RowSpan) - 1;
    while (t.rows.size() <= lastRow)
        t.rows.push_back(t.rows.back() + t.rowHeight);

    const auto columns = qint32(t.columns.size()) - 1;
    // A column outside the table moves to the nearest one and a span is cut at the last edge. A
    // table without columns gives span 0 and a cell of width 0.
    col = std::max(std::min(col, columns), 1);
    if (qint64(col) + ColSpan - 1 > columns)
        ColSpan = std::max(columns - col + 1, 0);
    t.currentRow = Row;
    t.currentRowSpan = RowSpan;
    t.currentColumn = col;
    t.currentColumnSpan = ColSpan;

    const float x = t.columns[std::size_t(col) - 1];
    const float y = t.rows[std::size_t(Row) - 1];
    const float width = t.columns[std::size_t(col + ColSpan) - 1] - x;
    const float height = t.rows[lastRow] - y;
    DrawRect(x, y, width, height, options, BoxBorder, Ray);
    return {x, y, width, height};
}

void clsPDFCreator::TableRowHeight(float Value)
{
    if (Value > 0 && !m_tables.empty())
        m_tables.back().rowHeight = Value;
}

void clsPDFCreator::EndTable()
{
    // Returning here keeps an unmatched call from popping a state that BeginTable did not push.
    if (m_tables.empty())
        return;
    m_tables.pop_back();
    PopState();
}

void clsPDFCreator::DrawTextCircular(float X, float Y, float Ray, const QString &Text, float StartAngle, qint32 Align)
{
    // Each character's angle is its width over the radius.
    if (!(Ray > 0)) {
        StoreError("DrawTextCircular", pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(6019) + QLatin1Char(' ')
                                                                        + QString::number(double(Ray))));
        return;
    }
    if (m_currentFont <= 0) {
        SetFont(QStringLiteral("Arial"), 0, 0, 0);
        StoreError("DrawTextCircular", pdf::PdfError(pdf::BadValue, Linguagens2::Traduz(5614)));
    }
    // Length of one degree of arc. With a radius of about 57.3 it is 1, so text 90 wide covers 90
    // degrees.
    const double k = double(Ray) * tabelasRadianos;
    const double total = GetTextWidth(Text) / k;
    double start = StartAngle;
    // Align 2 ends the text at StartAngle and 4 centres it there: 90 degrees centred on 270 run
    // from 225 to 315.
    switch (Align & 7) {
    case 2: start -= total; break;
    case 4: start -= total / 2; break;
    default: break;
    }
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // A character outside the basic plane stays whole.
        const qsizetype length = Text.at(i).isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
        QString character = Text.mid(i, length);
        i += length - 1;
        const double a = GetTextWidth(character) / k;
        const double t = start + a / 2;
        // With y downwards, 270 degrees is the top of the circle, where the rotation 270 - t is 0
        // and the character stands upright.
        BeginSpace(float(X + Ray * std::cos(t * tabelasRadianos)), float(Y + Ray * std::sin(t * tabelasRadianos)), 1,
                   1, float(270 - t));
        // Centring in a box of width 0 puts the middle of the character on the point.
        EmitTextLine(0, 0, 0, character, 0, 4, false);
        EndSpace();
        start += a;
    }
    // EmitTextLine stored a box for each character; this replaces it with the square around the
    // whole circle.
    const float s = m_scaleFactor;
    StoreLastRect((X - Ray) * s, m_paperHeight - (Y - Ray) * s, (X + Ray) * s, m_paperHeight - (Y + Ray) * s);
    SetXY(X, Y);
}
