#include "platform/shell/EndRequest.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace shell {

#if defined(Q_OS_UNIX)

namespace {

// The signal handler may only write to a pipe; the event loop reads it.
int endRequestPipe[2] = {-1, -1};

void endRequestSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endRequestPipe[1], &byte, 1);
}

void endRequestHandle(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

void onEndRequest(QObject &context, std::function<void()> request)
{
    if (endRequestPipe[0] < 0) {
        if (::pipe(endRequestPipe) != 0)
            return;
        for (int fd : endRequestPipe) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
    static QPointer<QSocketNotifier> reader;
    delete reader.data();
    reader = new QSocketNotifier(endRequestPipe[0], QSocketNotifier::Read, &context);
    QObject::connect(reader.data(), &QSocketNotifier::activated, &context, [request = std::move(request)] {
        char bytes[16];
        while (::read(endRequestPipe[0], bytes, sizeof bytes) > 0) {
        }
        request();
    });
    QObject::connect(reader.data(), &QObject::destroyed, [] { endRequestHandle(SIG_DFL); });
    endRequestHandle(endRequestSignal);
}

#else

// Elsewhere the system's request to end comes to the main window as a close of its own.
void onEndRequest(QObject &, std::function<void()>) {}

#endif

} // namespace shell
