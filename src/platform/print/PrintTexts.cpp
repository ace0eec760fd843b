/*
 * Gives the print layer its wording from sources the program may install, with built-in English
 * behind them. Both sources live in function-local statics, empty until set; each call asks the
 * current one, so a source installed later takes effect at once.
 */
#include "platform/print/PrintTexts.h"

namespace print {

namespace {

TextSource &printTextSource()
{
    static TextSource source;
    return source;
}

QString printTextFallback(Text which)
{
    switch (which) {
    case Text::Print: return QStringLiteral("Print");
    case Text::ZoomIn: return QStringLiteral("Zoom In");
    case Text::ZoomOut: return QStringLiteral("Zoom Out");
    case Text::Close: return QStringLiteral("Close");
    case Text::PreviewTitle: return QStringLiteral("Print Preview");
    case Text::NoPrinter: return QStringLiteral("No printer is installed: the document was not printed.");
    case Text::PrintFailed: return QStringLiteral("The document could not be printed.");
    case Text::PreviousPage: return QStringLiteral("Previous Page");
    case Text::NextPage: return QStringLiteral("Next Page");
    case Text::PageOf: return QStringLiteral("Page %1 of %2");
    }
    return {};
}

} // namespace

void setTextSource(TextSource source)
{
    printTextSource() = std::move(source);
}

QString text(Text which)
{
    if (const TextSource &source = printTextSource()) {
        // An empty answer counts as a missing translation and falls through to English.
        const QString translated = source(which);
        if (!translated.isEmpty())
            return translated;
    }
    return printTextFallback(which);
}

namespace {

WriteFailureSource &printWriteFailureSource()
{
    static WriteFailureSource source;
    return source;
}

} // namespace

void setWriteFailureSource(WriteFailureSource source)
{
    printWriteFailureSource() = std::move(source);
}

QString writeFailure(const fs::WriteResult &result)
{
    // Unlike in text, the source's answer is taken as it is, even when empty.
    if (const WriteFailureSource &source = printWriteFailureSource())
        return source(result);
    // Two lines: the general failure text, itself translated if possible, then the path and the
    // detail.
    return text(Text::PrintFailed) + QStringLiteral("\n") + result.path + QStringLiteral(": ") + result.detail();
}

} // namespace print
