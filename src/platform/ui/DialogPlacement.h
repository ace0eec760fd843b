#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace ui {

// Places a dialog once it is shown and has sized itself (many size themselves as they load): one
// still at placedAt, where it was put before its size was known, is centred over `over`; one
// that placed itself keeps its place. Either way it is kept within `screen`, no larger than it.
void placeDialog(QWidget &dialog, const QPoint &placedAt, const QRect &over, const QRect &screen);

// Shows a modal window as the dialog host does: a window of its own, at the size it gave itself
// (its size hint when it gave none), centred over `over` and kept within `screen`.
void showDialog(QWidget &dialog, const QRect &over, const QRect &screen);

// Grows a window of its own that is neither maximised nor full screen by `more` (each side only
// where it lacks room), as far as `screen` allows, and moves it so that its frame stays whole
// there. A window that cannot grow enough grows as far as it can; none is made smaller.
void growWithin(QWidget &window, const QSize &more, const QRect &screen);

} // namespace ui
