/*
 * Translates the cursor's positions, which count from 1, to QByteArray's, which count from 0,
 * leaving 0 free to mean "at the cursor" going in and "not found" coming out.
 */
#include "pdf/reading/PdfLeitor.h"

namespace pdf {

qint64 ReadingCursor::ParserFind(const QByteArray &find, qint64 start) const
{
    if (start == 0)
        start = m_position;
    if (start < 1 || start > m_text.size())
        return 0;
    const qsizetype at = m_text.indexOf(find, start - 1);
    return at < 0 ? 0 : at + 1;
}

QByteArray ReadingCursor::ParserMid(int length, qint64 &start) const
{
    if (start == 0)
        start = m_position;
    if (start < 1 || start > m_text.size() || length <= 0)
        return QByteArray();
    return m_text.mid(start - 1, length);
}

} // namespace pdf
