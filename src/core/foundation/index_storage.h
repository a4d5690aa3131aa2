// Objects stored under an index (a row, a section, a page) and, within it, a sub-key. For one thread.
#pragma once

#include "core/foundation/collections.h"

#include <QString>

#include <map>

namespace lumora {

template<class T, class SubKey = QString>
class TQMutableIndexStorage final {
public:
    using Entries = std::map<SubKey, T>;
    // `position` is the number of indexes that were passed before this one, whether or not they hold the sub-key.
    using Test = std::function<bool(const T& object, unsigned index, unsigned position)>;

    // An index counts from its first use, also once it has been emptied.
    std::size_t count() const { return m_indexes.size(); }
    void createEmptyDictionaryForIndex(unsigned index) { m_indexes[index].clear(); }
    Entries dictionaryForIndex(unsigned index) { return m_indexes[index]; }

    std::optional<T> objectForIndex(unsigned index, const SubKey& subKey) const
    {
        const auto entries = m_indexes.find(index);
        if (entries == m_indexes.end() || !entries->second.contains(subKey))
            return std::nullopt;
        return entries->second.at(subKey);
    }

    // Storing nothing removes the sub-key.
    void setObject(std::optional<T> object, unsigned index, const SubKey& subKey)
    {
        if (object)
            m_indexes[index].insert_or_assign(subKey, std::move(*object));
        else
            m_indexes[index].erase(subKey);
    }

    void removeObjectForIndex(unsigned index, const SubKey& subKey)
    {
        if (const auto entries = m_indexes.find(index); entries != m_indexes.end())
            entries->second.erase(subKey);
    }

    // Calls `visit(index, object, position)`, which answers with a Walk and must not change the store.
    template<class Visit>
    void enumerateObjectsForSubKey(const SubKey& subKey, Visit visit) const
    {
        unsigned position = 0;
        for (const auto& [index, entries] : m_indexes) {
            const auto found = entries.find(subKey);
            if (found != entries.end() && visit(index, found->second, position) == Walk::Stop)
                return;
            ++position;
        }
    }

    std::vector<T> arrayOfObjectsAtSubKey(const SubKey& subKey, const Test& test = {}) const
    {
        std::vector<T> result;
        enumerateObjectsForSubKey(subKey, [&](unsigned index, const T& object, unsigned position) {
            if (!test || test(object, index, position))
                result.push_back(object);
            return Walk::Continue;
        });
        return result;
    }

    std::optional<T> firstObjectAtSubkey(const SubKey& subKey, const Test& test) const
    {
        std::optional<T> result;
        enumerateObjectsForSubKey(subKey, [&](unsigned index, const T& object, unsigned position) {
            if (test(object, index, position))
                result = object;
            return result ? Walk::Stop : Walk::Continue;
        });
        return result;
    }

private:
    std::map<unsigned, Entries> m_indexes;
};

} // namespace lumora
