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

} // namespace ui
