#pragma once

#include "platform/fs/WholeFile.h"

#include <QString>

#include <functional>

// The texts the print layer shows (the preview's buttons, its messages), in the user's language
// once the program has handed over its text table; English until then.
namespace print {

// PageOf holds %1 (the page shown) and %2 (the number of pages).
enum class Text { Print, ZoomIn, ZoomOut, Close, PreviewTitle, NoPrinter, PrintFailed, PreviousPage, NextPage, PageOf };

using TextSource = std::function<QString(Text)>;

void setTextSource(TextSource source);
QString text(Text which);

// What the user is told when a print to a file could not be written (the file and why), in the
// user's language once the program has given its words for it.
using WriteFailureSource = std::function<QString(const fs::WriteResult &)>;
void setWriteFailureSource(WriteFailureSource source);
QString writeFailure(const fs::WriteResult &result);

} // namespace print
