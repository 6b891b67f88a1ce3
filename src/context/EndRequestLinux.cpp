#include "context/EndRequest.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

// A signal handler may do next to nothing: it writes the signal's number to a socket whose other
// end the event loop watches.

namespace {
// A signal handler reaches nothing but globals.
int signalPipe[2] = {-1, -1}; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void onSignal(int signal)
{
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
}
} // namespace

bool onEndRequest(std::function<void(int request)> handler)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char number = 0;
        if (::read(signalPipe[0], &number, 1) == 1)
            handler(number);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGHUP, &action, nullptr) == 0
           && ::sigaction(SIGINT, &action, nullptr) == 0;
}

void endAsRequested(int request)
{
    std::signal(request, SIG_DFL);
    std::raise(request);
    std::_Exit(128 + request);
}
