#pragma once

#include <functional>

class QObject;

namespace shell {

// What the system sends a program it wants to end (the session closing, a service manager
// stopping it, Ctrl+C in its terminal) reaches the program as a request on its own event loop,
// where the request runs the way the user's close would; without it the program would go at once
// with its databases open. The request lives as long as the context object (the system's own
// handling comes back with its end); a later request replaces an earlier one.
void onEndRequest(QObject &context, std::function<void()> request);

} // namespace shell
