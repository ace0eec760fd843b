/*
 * Blocks the caller in a local event loop and tests its condition again after each round of
 * events.
 */
#include "platform/net/EventWait.h"

#include <QEventLoop>
#include <QTimer>

namespace net {

bool waitUntil(const std::function<bool()> &done, QDeadlineTimer deadline, UserInput input)
{
    if (done())
        return true;
    QEventLoop loop;
    // Wakes the loop at the deadline when no other event comes.
    QTimer wake;
    wake.setSingleShot(true);
    QEventLoop::ProcessEventsFlags flags = QEventLoop::WaitForMoreEvents;
    if (input == UserInput::Excluded)
        flags |= QEventLoop::ExcludeUserInputEvents;
    while (!deadline.hasExpired()) {
        // At least 1 ms for the last fraction; a deadline of forever starts no timer, so only
        // events end the sleep.
        if (!deadline.isForever())
            wake.start(std::chrono::milliseconds(qMax<qint64>(1, deadline.remainingTime())));
        loop.processEvents(flags);
        if (done())
            return true;
    }
    return done();
}

} // namespace net
