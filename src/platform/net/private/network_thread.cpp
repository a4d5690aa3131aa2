/*
 * Starts one thread with a Qt event loop when the first work comes in, and hands it that work
 * through a Mailbox living there. One mutex guards the thread, the mailbox and the flag that marks
 * the end, so that posting and shutting down cannot overlap: once the flag is set, nothing more is
 * posted.
 */
#include "platform/net/private/network_thread.h"

#include "platform/net/private/mailbox.h"

#include <QCoreApplication>
#include <QThread>

#include <future>

namespace lumora {

namespace {

struct NetworkThread {
    std::mutex mutex;
    QThread* thread = nullptr;
    Mailbox* owner = nullptr;
    bool hasEnded = false;
};

// Never destroyed, since queues may still hand over work while the process exits.
NetworkThread& state()
{
    static auto* state = new NetworkThread;
    return *state;
}

void endThread()
{
    {
        std::lock_guard lock(state().mutex);
        state().hasEnded = true;
    }
    // Outside the lock: work still running there may call onNetworkThread, which takes the same
    // mutex, and the wait would then never end.
    state().thread->quit();
    state().thread->wait();
    delete state().thread;
}

void startThread()
{
    auto& network = state();
    network.thread = new QThread;
    network.thread->setObjectName(QStringLiteral("network"));
    network.owner = new Mailbox;
    network.owner->moveToThread(network.thread);
    QObject::connect(network.thread, &QThread::finished, network.owner, &QObject::deleteLater);
    network.thread->start();
    qAddPostRoutine(endThread);
}

} // namespace

bool onNetworkThread(std::function<void()> work)
{
    auto& network = state();
    std::lock_guard lock(network.mutex);
    if (network.hasEnded)
        return false;
    if (!network.thread)
        startThread();
    network.owner->post(std::move(work));
    return true;
}

bool onNetworkThreadAndWait(const std::function<void()>& work)
{
    // Work that is dropped breaks its promise, which ends the wait too.
    auto done = std::make_shared<std::promise<void>>();
    const auto future = done->get_future();
    bool hasRun = false;
    // The promise is moved in, not copied: a reference kept here would hold it alive, and dropped
    // work would leave the wait without an end.
    onNetworkThread([&, done = std::move(done)] {
        work();
        hasRun = true;
        done->set_value();
    });
    future.wait();
    return hasRun;
}

QObject* networkThreadOwner() { return state().owner; }

} // namespace lumora
