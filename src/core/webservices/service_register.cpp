/*
 * Keeps a table of running requests so that callers who ask with the same key share one. join()
 * looks the key up and hands out an entry's signals, but nothing is fetched until the first
 * subscriber arrives in add(), which connects the source. Values then pass from the source through
 * m_result to the subscribers. An entry gives up its key when it ends or when its last subscriber
 * leaves. The mutex is not recursive, so it is released before subscribers, sources or disposals
 * run, as these may come back here.
 */
#include "core/webservices/service_register.h"

namespace lumora {

// One lock guards the table and the state of all its entries.
struct SharedRequests::Table {
    std::mutex mutex;
    // An entry is kept alive by its signals and its subscribers.
    std::map<Key, std::weak_ptr<Entry>> entries;
};

class SharedRequests::Entry final : public std::enable_shared_from_this<Entry> {
public:
    Entry(SharedRequests owner, Key key, Source source)
        : m_owner(std::move(owner))
        , m_key(std::move(key))
        , m_source(std::move(source))
    {
    }

    Request request()
    {
        return {[self = shared_from_this()](const raw::Subscriber& to) { self->add(to); }, m_progress.signal()};
    }

private:
    // An entry goes from Waiting to Running, and from there to Ended or Cancelled, with no way
    // back. Ended still passes late subscribers on to m_result, while Cancelled sends them to a
    // new request.
    enum class State { Waiting, Running, Ended, Cancelled };

    void add(const raw::Subscriber& subscriber)
    {
        std::unique_lock lock(m_owner.m_table->mutex);
        if (m_state == State::Cancelled) {
            lock.unlock();
            return startOver(subscriber);
        }
        const bool isFirst = m_state == State::Waiting;
        if (isFirst)
            m_state = State::Running;
        ++m_subscriberCount;
        lock.unlock();

        // Registered before anything is delivered, so that a subscriber who leaves during delivery
        // is still counted out.
        subscriber.subscription().add([self = shared_from_this()] { self->removeSubscriber(); });
        m_result.signal()(subscriber);
        // The first subscriber is attached to m_result before the source starts, so it misses
        // nothing that is sent at once. If it has already left, m_connection is disposed and the
        // source is never asked.
        if (isFirst && !m_connection.isDisposed())
            connect();
    }

    // For a subscriber that was given this entry just before all the others left.
    void startOver(const raw::Subscriber& subscriber) const
    {
        const Request fresh = m_owner.join(m_key, m_source);
        // The caller already holds this entry's progress signal, so the new request's progress is
        // fed into it.
        subscriber.subscription().add(m_progress.feedFrom(fresh.progress));
        fresh.result(subscriber);
    }

    void connect()
    {
        const auto self = shared_from_this();
        const raw::Subscriber upstream({
            [self](const raw::Value& value) {
                self->m_result.send({raw::Event::Kind::Next, value});
            },
            [self](const Error& error) {
                self->end({raw::Event::Kind::Failed, raw::box(error)});
            },
            [self] {
                self->end({raw::Event::Kind::Completed, nullptr});
            },
        });
        // Tied in before the source runs, so that leaving during a synchronous start still cancels
        // it.
        m_connection.add(upstream.subscription());
        m_source(m_progress)(upstream);
    }

    // The key is freed first, so that a subscriber who tries again at once gets a new request.
    void end(raw::Event event)
    {
        std::unique_lock lock(m_owner.m_table->mutex);
        leaveTable(State::Ended);
        lock.unlock();
        m_result.send(std::move(event));
    }

    void removeSubscriber()
    {
        std::unique_lock lock(m_owner.m_table->mutex);
        if (--m_subscriberCount > 0)
            return;
        leaveTable(State::Cancelled);
        lock.unlock();
        m_connection.dispose();
    }

    void leaveTable(State finalState)
    {
        // Without this test, an entry that has ended would erase a newer one under the same key
        // when its own subscribers leave.
        if (m_state != State::Running)
            return;
        m_state = finalState;
        m_owner.m_table->entries.erase(m_key);
    }

    const SharedRequests m_owner;
    const Key m_key;
    const Source m_source;
    const raw::Subject m_result{1};
    const ReplaySubject<float> m_progress{1};
    const Disposable m_connection;
    State m_state = State::Waiting;
    int m_subscriberCount = 0;
};

SharedRequests::SharedRequests()
    : m_table(std::make_shared<Table>())
{
}

SharedRequests::Request SharedRequests::join(const Key& key, Source source) const
{
    const std::lock_guard lock(m_table->mutex);
    // A key that is absent and one whose entry has died both give null here, and both are replaced
    // below.
    auto entry = m_table->entries[key].lock();
    if (!entry) {
        entry = std::make_shared<Entry>(*this, key, std::move(source));
        m_table->entries[key] = entry;
    }
    return entry->request();
}

} // namespace lumora
