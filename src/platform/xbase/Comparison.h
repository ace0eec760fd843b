#pragma once

#include "platform/db/Value.h"

#include <QStringView>

#include <string>

// How values read from the outside program's tables are compared, in one place. Its own query
// language pads and cuts texts before it compares them ("OB1" matched "OB12" there); here a
// comparison is of the trimmed texts, whole and exact.
namespace xbase {

class Row;

// The two texts without blanks at either end are the same, letter case included.
bool sameText(QStringView a, QStringView b);
// The row's column holds that text, compared as sameText does; its bytes are compared directly
// when the text is plain ASCII.
bool sameText(const Row &row, int column, QStringView wanted);

// A code held as N (or another number type) compares as a number ("12" and 12.00 are the same),
// held as C as trimmed text; a code that is no number never equals a number column.
bool sameCode(const Row &row, int column, const db::Value &code);

// Appends the row's code to key in a form where two codes that compare equal (as sameCode does)
// give equal bytes, whichever table each comes from: asNumber reads it as a number (a text that
// is no number gives no key), otherwise as its trimmed text. Null gives no key. False when
// nothing was appended. Several parts can follow one another in one key.
bool appendCodeKey(const Row &row, int column, bool asNumber, std::string &key);
// Appends a number as appendCodeKey appends a code read as a number, for a caller that has read
// the number already.
void appendNumberKey(double value, std::string &key);

// A stock posting's kind of movement: an operation starting with "E" enters stock, one starting
// with "S" leaves it.
enum class Movement { Entry, Exit, Other };
Movement movementOf(QStringView op);
Movement movementOf(const Row &row, int column);

// A total in the outside program's sense: the sum over no rows is Null, not 0.
class Sum
{
public:
    void add(double v)
    {
        m_total += v;
        m_any = true;
    }
    bool isEmpty() const { return !m_any; }
    db::Value value() const { return m_any ? db::Value(m_total) : db::Value(); }

private:
    double m_total = 0;
    bool m_any = false;
};

} // namespace xbase
