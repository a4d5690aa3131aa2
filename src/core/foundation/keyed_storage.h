// Objects stored under a key and a sub-key, and the process-wide counters that are built on that. For one thread.
#pragma once

#include "core/foundation/collections.h"

#include <QMap>
#include <QString>

namespace lumora {

// A key goes as soon as it holds nothing.
template<class T, class Key = QString, class SubKey = QString>
class HXMutableKeyedStorage final {
public:
    using Entries = QMap<SubKey, T>;

    qsizetype count() const { return m_keys.size(); }
    qsizetype countForKey(const Key& key) const { return m_keys.value(key).size(); }
    QList<Key> allKeys() const { return m_keys.keys(); }

    std::optional<Entries> dictionaryForKey(const Key& key) const
    {
        return m_keys.contains(key) ? std::optional(m_keys.value(key)) : std::nullopt;
    }

    std::optional<T> objectForKey(const Key& key, const SubKey& subKey) const
    {
        const Entries entries = m_keys.value(key);
        return entries.contains(subKey) ? std::optional(entries.value(subKey)) : std::nullopt;
    }

    // Storing nothing removes the sub-key.
    void setObject(const std::optional<T>& object, const Key& key, const SubKey& subKey)
    {
        if (object)
            m_keys[key].insert(subKey, *object);
        else
            removeObjectForKey(key, subKey);
    }

    void removeObjectForKey(const Key& key, const SubKey& subKey)
    {
        Entries& entries = m_keys[key];
        entries.remove(subKey);
        if (entries.isEmpty())
            m_keys.remove(key);
    }

    void removeObjectsForKey(const Key& key) { m_keys.remove(key); }

    // Calls `visit(key, subKeys)`, which answers with a Walk.
    template<class Visit>
    void enumerateAllKeys(Visit visit) const
    {
        for (auto entry = m_keys.begin(); entry != m_keys.end(); ++entry) {
            if (visit(entry.key(), entry.value().keys()) == Walk::Stop)
                return;
        }
    }

    // Calls `visit(subKey, object)`, which answers with a Walk.
    template<class Visit>
    void enumerateObjectsForKey(const Key& key, Visit visit) const
    {
        const Entries entries = m_keys.value(key);
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (visit(entry.key(), entry.value()) == Walk::Stop)
                return;
        }
    }

private:
    QMap<Key, Entries> m_keys;
};

// Named counters, for the main thread. A callback runs at every change that meets its condition, and gets the new
// value before that is stored.
struct HXValueTracker {
    static qint64 currentValueForKey(const QString& key);
    static void changeValueForKey(const QString& key, const std::function<qint64(qint64)>& change);
    static void incrementForKey(const QString& key, const std::function<void(qint64)>& onAboveZero);
    static void decrementForKey(const QString& key, const std::function<void(qint64)>& onZeroOrBelow);
};

} // namespace lumora
