/*
 * Positions and sizes windows against a screen rectangle. showDialog moves a window to a first
 * centred place, shows it, and hands that place to placeDialog, which centres it again if it has
 * not moved since. growWithin enlarges a window and shifts it back inside the screen. What must
 * fit is the frame, title bar included, while resize takes the size without it, so placeDialog and
 * growWithin carry the difference between the two.
 */
#include "platform/ui/DialogPlacement.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace ui {

void placeDialog(QWidget &dialog, const QPoint &placedAt, const QRect &over, const QRect &screen)
{
    if (screen.isEmpty())
        return;
    QRect moldura = dialog.frameGeometry();
    const QSize margens = moldura.size() - dialog.size();
    if (moldura.width() > screen.width() || moldura.height() > screen.height()) {
        dialog.resize((moldura.size().boundedTo(screen.size()) - margens).expandedTo(QSize(1, 1)));
        moldura = dialog.frameGeometry();
    }
    QPoint canto = moldura.topLeft();
    if (dialog.pos() == placedAt && !over.isEmpty())
        canto = over.center() - QPoint(moldura.width() / 2, moldura.height() / 2);
    // QRect::right() is left + width - 1, hence the + 1: on a screen from 0 to 1919 a frame 500
    // wide may start at 1420 at most. The inner max keeps clamp's upper bound from falling below
    // its lower one when the frame is still wider than the screen.
    canto.setX(std::clamp(canto.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - moldura.width())));
    canto.setY(std::clamp(canto.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - moldura.height())));
    if (canto != moldura.topLeft())
        dialog.move(canto);
}

void showDialog(QWidget &dialog, const QRect &over, const QRect &screen)
{
    if (!dialog.isWindow())
        dialog.setWindowFlag(Qt::Window, true);
    if (!over.isEmpty()) {
        const QSize size = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
        dialog.move(over.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    // Read back after the move, so that placeDialog can tell a window that moved itself while it
    // loaded.
    const QPoint placedAt = dialog.pos();
    // A window may close, and go, while it loads in its showing.
    QPointer<QWidget> guard(&dialog);
    dialog.show();
    if (guard)
        placeDialog(dialog, placedAt, over, screen);
}

void growWithin(QWidget &window, const QSize &more, const QRect &screen)
{
    if (screen.isEmpty() || (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QSize margins = window.frameGeometry().size() - window.size();
    const QSize largest = (screen.size() - margins).expandedTo(QSize(1, 1));
    // Never smaller than it is: a window already larger than the screen stays as it is.
    const QSize size = (window.size() + more.expandedTo(QSize(0, 0))).boundedTo(largest).expandedTo(window.size());
    if (size == window.size())
        return;
    window.resize(size);
    const QRect frame(window.frameGeometry().topLeft(), size + margins);
    QPoint corner = frame.topLeft();
    corner.setX(std::clamp(corner.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())));
    corner.setY(std::clamp(corner.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())));
    if (corner != frame.topLeft())
        window.move(corner);
}

} // namespace ui
