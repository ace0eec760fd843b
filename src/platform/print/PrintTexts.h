#pragma once

#include <QString>

#include <functional>

// The texts the print layer shows (the preview's buttons, its messages), in the user's language
// once the program has handed over its text table; English until then.
namespace print {

enum class Text { Print, ZoomIn, ZoomOut, Close, PreviewTitle, NoPrinter, PrintFailed };

using TextSource = std::function<QString(Text)>;

void setTextSource(TextSource source);
QString text(Text which);

} // namespace print
