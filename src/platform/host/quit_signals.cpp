/*
 * The signal handler only writes to an eventfd, which a socket notifier watches, so that the task
 * runs from the event loop and not inside the handler.
 */
#include "platform/host/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/eventfd.h>
#include <unistd.h>

namespace lumora {

namespace {

int wakeUpDescriptor = -1;

void wakeUp(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int savedError = errno;
    const uint64_t one = 1;
    std::ignore = write(wakeUpDescriptor, &one, sizeof one);
    errno = savedError;
}

} // namespace

void onQuitSignal(Task quit)
{
    wakeUpDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUpDescriptor < 0)
        return;
    auto* notifier = new QSocketNotifier(wakeUpDescriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier, quit = std::move(quit)] {
        // The counter is never read back, so the descriptor stays readable and the notifier would
        // fire again and again.
        notifier->setEnabled(false);
        quit();
    });

    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        struct sigaction action = {};
        // One that the parent has switched off, as nohup does, stays off.
        if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = wakeUp;
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
}

} // namespace lumora
