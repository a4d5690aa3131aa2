/*
 * Keeps returned objects in magazines, one for each pair of class and identifier, and lends them
 * out again. Objects join at the back and lending searches from the front, so trimming to a count
 * takes the oldest first. A memory warning goes through all magazines and halves those that allow
 * it.
 */
#include "core/foundation/pool_factory.h"

#include "core/foundation/collections.h"
#include "platform/base/assert.h"
#include "platform/base/never_destroyed.h"
#include "platform/reactive/app_events.h"

namespace lumora {

bool TQPoolFactoryMagazine::reuse(Instance instance)
{
    // A limit of 0 refuses every object.
    if (m_instances.size() >= m_maxInstanceCount)
        return false;
    m_instances.push_back(std::move(instance));
    return true;
}

TQPoolFactoryMagazine::Instance TQPoolFactoryMagazine::borrow(const std::function<bool(const Instance&)>& filter)
{
    const auto found = filter ? std::ranges::find_if(m_instances, filter) : m_instances.begin();
    if (found == m_instances.end())
        return nullptr;
    // Moved out first, because erase destroys the element.
    Instance instance = std::move(*found);
    m_instances.erase(found);
    return instance;
}

void TQPoolFactoryMagazine::setMaxInstanceCount(std::size_t count)
{
    m_maxInstanceCount = count;
    // A lower limit takes effect at once: with 5 objects and a limit of 3, the 2 oldest go.
    dropOldestDownTo(count);
}

void TQPoolFactoryMagazine::dropOldestDownTo(std::size_t count)
{
    while (m_instances.size() > count)
        borrow();
}

void TQPoolFactoryMagazine::removeHalfOfAllInstances() { removeHalfOfAllObjects(m_instances); }

TQPoolFactory::TQPoolFactory()
{
    kMemoryWarningNotification.signal() | subscribe(m_lifetime, [this] { removeHalfDueToMemoryWarning(); });
}

TQPoolFactory& TQPoolFactory::sharedInstance() { return neverDestroyed<TQPoolFactory>(); }

void TQPoolFactory::emptyAndClearAllForIdentifier(const Identifier& identifier)
{
    // Pools of every class are affected. An identifier without a value matches only pools that
    // have none.
    std::erase_if(m_magazines, [&](const auto& entry) { return entry.first.second == identifier; });
}

void TQPoolFactory::emptyAndClearAll() { m_magazines.clear(); }

void TQPoolFactory::removeHalfDueToMemoryWarning()
{
    for (auto& [key, magazine] : m_magazines) {
        if (magazine.canRemoveOnMemoryWarning)
            magazine.removeHalfOfAllInstances();
    }
}

TQPoolFactoryMagazine& TQPoolFactory::magazine(std::type_index type, const Identifier& identifier)
{
    // The first request creates the entry with default settings. References into a std::map
    // survive later insertions, but not the removal of their entry.
    return m_magazines[{type, identifier}];
}

void TQPoolFactory::failWithoutInitializationBlock()
{
    raiseInconsistency("A pooled class without a default constructor needs an initialization block");
}

} // namespace lumora
