/*
 * Lets copies of a handle share one state, so ending any copy ends the work for all of them. The
 * mutex guards the task and the children, but tasks and children are run outside it, because they
 * may call back into the same handle. Lifetime builds on this by swapping in a fresh Disposable
 * before it ends the old one.
 */
#include "platform/base/disposable.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <utility>

namespace lumora {

struct Disposable::State {
    std::atomic<bool> disposed = false;
    std::mutex mutex;
    Task onDispose;
    std::list<Disposable> children;
    size_t sizeForNextSweep = 8;
};

Disposable::Disposable()
    : m_state(std::make_shared<State>())
{
}

Disposable::Disposable(Task onDispose)
    : Disposable()
{
    m_state->onDispose = std::move(onDispose);
}

void Disposable::add(const Disposable& child) const
{
    std::unique_lock lock(m_state->mutex);
    // Tested under the lock, so a child cannot slip into the list after dispose() has emptied it.
    if (m_state->disposed) {
        lock.unlock();
        child.dispose();
        return;
    }
    auto& children = m_state->children;
    // Sweeping only at a growing size keeps adding cheap. If 3 of 8 children have ended, 5 stay
    // and the next sweep comes at 10.
    if (children.size() >= m_state->sizeForNextSweep) {
        children.remove_if([](const Disposable& other) { return other.isDisposed(); });
        m_state->sizeForNextSweep = std::max<size_t>(8, 2 * children.size());
    }
    children.push_back(child);
}

void Disposable::dispose() const
{
    // What runs below may destroy this handle, so it works on locals.
    Task onDispose;
    std::list<Disposable> children;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->disposed = true;
        // The swaps leave nothing behind, so a second call finds no work. The handle's own task
        // runs first, then the children in the order they were added.
        onDispose.swap(m_state->onDispose);
        children.swap(m_state->children);
    }
    if (onDispose)
        onDispose();
    for (const Disposable& child : children)
        child.dispose();
}

bool Disposable::isDisposed() const { return m_state->disposed; }

// The source gets a fresh Disposable and can be used again.
Lifetime::Lifetime(Lifetime&& other)
    : m_work(std::exchange(other.m_work, {}))
{
}

Lifetime& Lifetime::operator=(Lifetime&& other)
{
    // The new work is in place before the old is ended. Moving a Lifetime onto itself keeps its
    // work.
    std::exchange(m_work, std::exchange(other.m_work, {})).dispose();
    return *this;
}

// Work added while the old is being ended goes to the new Disposable and survives.
void Lifetime::reset() { std::exchange(m_work, {}).dispose(); }

} // namespace lumora
