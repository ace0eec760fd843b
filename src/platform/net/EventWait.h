#pragma once

#include <QDeadlineTimer>

#include <functional>

namespace net {

// Whether the user's clicks and keys reach the windows while a network wait runs.
enum class UserInput { Excluded, Allowed };

// Runs the event loop until done() holds or the deadline passes, sleeping between events rather
// than polling. The deadline is monotonic, so a change of the clock or a midnight in between
// neither shortens nor stretches the wait. Windows repaint throughout; with UserInput::Excluded
// they take no input, so the user cannot start another command meanwhile. True when done() held.
bool waitUntil(const std::function<bool()> &done, QDeadlineTimer deadline,
               UserInput input = UserInput::Excluded);

} // namespace net
