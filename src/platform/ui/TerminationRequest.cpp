#include "platform/ui/TerminationRequest.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QtDebug>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ui {

namespace {

// The pipe's two ends: the handler writes into [0], the event loop reads [1]. Set once, before the handler is.
int wakeFds[2] = {-1, -1};
volatile std::sig_atomic_t lastSignal = SIGTERM;

static_assert(kEndSignals[0] == SIGTERM && kEndSignals[1] == SIGINT && kEndSignals[2] == SIGHUP);

// Only what is safe in a handler: one write, and errno as the interrupted code left it.
void Requested(int signal) {
    const int saved = errno;
    lastSignal = signal;
    const char byte = 't';
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
    errno = saved;
}

std::function<void()>& End() {
    static std::function<void()> end;
    return end;
}

QPointer<QSocketNotifier>& Notifier() {
    static QPointer<QSocketNotifier> notifier;
    return notifier;
}

bool OpenPipe() {
    if (wakeFds[0] >= 0) return true;
    // Non-blocking both ways: a handler never waits on a full pipe, and the loop reads what is there. Not handed to
    // the programs the station starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wakeFds) != 0) {
        qWarning().noquote() << "The station cannot follow the system's request to end (SIGTERM):"
                             << std::strerror(errno);
        wakeFds[0] = wakeFds[1] = -1;
        return false;
    }
    return true;
}

void Drain() {
    char bytes[64];
    while (::read(wakeFds[1], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void OnTerminationRequest(std::function<void()> end) {
    End() = std::move(end);
    if (!OpenPipe() || !QCoreApplication::instance()) return;
    if (!Notifier()) {
        // The application's child: it goes with the application, before the handler could still reach for it.
        auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            Drain();
            if (End()) End()();
        });
        Notifier() = notifier;
    }
    Drain();
    struct sigaction action {};
    action.sa_handler = Requested;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
}

const char* LastTerminationSignal() {
    switch (lastSignal) {
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "SIGTERM";
    }
}

void StopFollowingTerminationRequests() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
    End() = nullptr;
    delete Notifier().data();
    if (wakeFds[0] >= 0) Drain();
}

} // namespace ui
