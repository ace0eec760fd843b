#pragma once

// A cursor over the text of a PDF file being read, one character per byte. Positions count from
// 1; a position of 0 given to ParserFind or ParserMid stands for the cursor's own.

#include <QByteArray>

namespace pdf {

class ReadingCursor
{
public:
    void ParserSetText(const QByteArray &text)
    {
        m_text = text;
        m_position = 1;
    }
    const QByteArray &ParserText() const { return m_text; }
    qint64 ParserLength() const { return m_text.size(); }
    qint64 ParserGetPos() const { return m_position; }
    void ParserSetPos(qint64 position) { m_position = position; }
    void ParserSkip(qint64 count) { m_position += count; }
    // Where find first occurs at or after start (case-sensitive), 0 when it does not; the cursor
    // stays.
    qint64 ParserFind(const QByteArray &find, qint64 start = 0) const;
    // At most length characters from start, which a 0 turns into the cursor's position; the
    // cursor stays. Nothing at or beyond the end.
    QByteArray ParserMid(int length, qint64 &start) const;

private:
    QByteArray m_text;
    qint64 m_position = 1;
};

} // namespace pdf
