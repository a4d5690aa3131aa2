/*
 * Passes a page's events to subscribers by name. Signals register with the table when subscribed
 * to and leave it when disposed of, and send() looks up the subject there. The table and the
 * finished flag are used only on one serial queue, but subscribers are called outside it: a
 * handler that subscribed or sent again from inside would wait for itself.
 */
#include "screens/webcontent/bridge/bridge_events.h"

#include "platform/base/queue.h"

namespace lumora {

namespace {

// Guards the tables of all web views.
const Queue& readWriteEntryQueue()
{
    static const Queue queue = Queue::serial("no.qel.bridged.web.view.readwrite.entry.queue");
    return queue;
}

} // namespace

void BridgeEvents::finish()
{
    // Flag and table change in one step, so no subscriber can slip in between and miss its
    // completion.
    const auto entries = readWriteEntryQueue().sync([&] {
        m_isFinished = true;
        return std::exchange(m_eventSubjects, {});
    });
    for (const auto& [name, entry] : entries)
        entry.subject.complete();
}

Signal<QJsonObject> BridgeEvents::signalFor(const QString& name)
{
    // The signal shares ownership of the table, so it can be subscribed to after the web view has
    // gone; it then completes at once.
    return Signal<QJsonObject>::create([events = shared_from_this(), name](const Subscriber<QJsonObject>& subscriber) {
        events->didSubscribe(name).forwardTo(subscriber);
        subscriber.onDispose([events, name] { events->didDisposeSubscription(name); });
    });
}

bool BridgeEvents::send(const QString& name, const QJsonObject& arguments) const
{
    const auto subject = readWriteEntryQueue().sync([&] {
        const auto entry = m_eventSubjects.find(name);
        return entry == m_eventSubjects.end() ? std::nullopt : std::optional(entry->second.subject);
    });
    if (subject)
        subject->next(arguments);
    return subject.has_value();
}

Signal<QJsonObject> BridgeEvents::didSubscribe(const QString& name)
{
    return readWriteEntryQueue().sync([&] {
        if (m_isFinished)
            return Signal<QJsonObject>::empty();
        QELBridgedWebViewEventSubject& entry = m_eventSubjects[name];
        ++entry.subscribersCount;
        return entry.subject.signal();
    });
}

void BridgeEvents::didDisposeSubscription(const QString& name)
{
    readWriteEntryQueue().sync([&] {
        const auto entry = m_eventSubjects.find(name);
        // With two subscribers the first disposal leaves 1 and the second removes the entry. After
        // finish() the table is empty, and a late disposal does nothing.
        if (entry != m_eventSubjects.end() && --entry->second.subscribersCount == 0)
            m_eventSubjects.erase(entry);
    });
}

} // namespace lumora
