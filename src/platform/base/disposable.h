// Ways to end running work: a Disposable ends it when asked, a Lifetime when its owner goes away.
#pragma once

#include <functional>
#include <memory>

namespace lumora {

using Task = std::function<void()>;

// A shared handle to something that can be ended once, from any thread. Dropping the handle ends nothing.
class Disposable {
public:
    Disposable();
    explicit Disposable(Task onDispose);
    // There are no move operations, so that no handle is ever empty.
    Disposable(const Disposable&) = default;
    Disposable& operator=(const Disposable&) = default;

    // Ends `child` together with this, or at once if this has ended. Children that ended by themselves are forgotten.
    void add(const Disposable& child) const;
    void add(Task onDispose) const { add(Disposable(std::move(onDispose))); }

    void dispose() const;
    bool isDisposed() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Owns subscriptions, timers and other running work, and ends them when it is destroyed, assigned to or reset.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(Lifetime&& other);
    Lifetime& operator=(Lifetime&& other);
    ~Lifetime() { end(); }

    void add(const Disposable& work) { m_work.add(work); }
    void add(Task onEnd) { m_work.add(std::move(onEnd)); }

    // Ends what it holds, and can then be used again.
    void reset();
    // Ends what it holds and whatever is added later.
    void end() { m_work.dispose(); }

private:
    Disposable m_work;
};

} // namespace lumora
