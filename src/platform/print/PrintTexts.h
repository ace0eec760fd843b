#pragma once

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

} // namespace print
