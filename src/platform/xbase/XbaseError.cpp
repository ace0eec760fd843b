/*
 * Turns a failure of the table layer into an exception carrying both a readable message and its
 * separate parts. The constructor has errorText build the message for what(), while the kind,
 * file, column and value stay apart for callers that decide or translate by them.
 */
#include "platform/xbase/XbaseError.h"

namespace xbase {

namespace {

// For logs and for the detail under a translated message.
std::string errorText(ErrorKind kind, const QString &file, const QString &column, const QString &value)
{
    // The switch has no default: a kind added to ErrorKind without a case here leaves this part of
    // the message empty.
    QString what;
    switch (kind) {
    case ErrorKind::MissingTable: what = QStringLiteral("the table cannot be found or opened"); break;
    case ErrorKind::BadHeader: what = QStringLiteral("the header cannot be read"); break;
    case ErrorKind::MisplacedField: what = QStringLiteral("the field is said to start where the widths before it do not lead"); break;
    case ErrorKind::WidthsDisagree: what = QStringLiteral("the fields' widths do not add up to the record's length"); break;
    case ErrorKind::Unreadable: what = QStringLiteral("the file cannot be read"); break;
    case ErrorKind::MissingColumn: what = QStringLiteral("there is no such column"); break;
    case ErrorKind::MissingMemo: what = QStringLiteral("the memo file is missing"); break;
    case ErrorKind::BadBlock: what = QStringLiteral("a memo block cannot be read"); break;
    case ErrorKind::BadValue: what = QStringLiteral("a value cannot be read"); break;
    case ErrorKind::TooWide: what = QStringLiteral("a value does not fit its field"); break;
    case ErrorKind::Exists: what = QStringLiteral("the file exists already"); break;
    case ErrorKind::WriteFailed: what = QStringLiteral("the file cannot be written"); break;
    }
    QString text = file;
    if (!column.isEmpty())
        text += QStringLiteral(", column ") + column;
    text += QStringLiteral(": ") + what;
    // Tested for null, not for empty: an omitted value adds nothing, while an empty text that was
    // read shows as (""). With everything given the message reads: file, column NAME: reason
    // ("value").
    if (!value.isNull())
        text += QStringLiteral(" (\"") + value + QStringLiteral("\")");
    return text.toStdString();
}

} // namespace

Error::Error(ErrorKind kind, const QString &file, const QString &column, const QString &value)
    : std::runtime_error(errorText(kind, file, column, value)), m_kind(kind), m_file(file), m_column(column), m_value(value)
{
}

} // namespace xbase
