// Keeps objects that are expensive to make, views above all, for reuse. For the main thread only.
//
//     auto page = m_pool.borrowOrCreate<ArticlePage>();
//     ...
//     m_pool.reuse(page);
#pragma once

#include "platform/base/object.h"

#include <QString>

#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <typeindex>

namespace lumora {

// The pool of one class and identifier. The object returned longest ago is lent first.
class TQPoolFactoryMagazine final {
public:
    using Instance = std::shared_ptr<void>;

    std::function<Instance()> initializationBlock;
    bool canRemoveOnMemoryWarning = true;

    const std::deque<Instance>& instances() const { return m_instances; }

    // False when the pool is full.
    bool reuse(Instance);
    // The oldest that passes the filter, if one is given. Null when there is none.
    Instance borrow(const std::function<bool(const Instance&)>& filter = {});

    void setMaxInstanceCount(std::size_t);
    void dropOldestDownTo(std::size_t count);
    void removeHalfOfAllInstances();

private:
    std::deque<Instance> m_instances;
    std::size_t m_maxInstanceCount = std::numeric_limits<std::size_t>::max();
};

// Objects are pooled by their exact class and an identifier; having none differs from having an empty one.
// A memory warning drops the older half of every pool that allows it.
class TQPoolFactory final {
public:
    using Identifier = std::optional<QString>;
    template<class T>
    using Filter = std::function<bool(const std::shared_ptr<T>&)>;

    TQPoolFactory();
    TQPoolFactory(const TQPoolFactory&) = delete;
    static TQPoolFactory& sharedInstance();

    // An empty function restores plain construction.
    template<class T>
    void setInitializationBlock(const Identifier& identifier, std::function<std::shared_ptr<T>()> block)
    {
        auto& stored = magazine(typeid(T), identifier).initializationBlock;
        stored = nullptr;
        if (block)
            stored = std::move(block);
    }

    // A new object, from the initialization block if there is one. The pool is left as it is.
    template<class T>
    std::shared_ptr<T> create(const Identifier& identifier = {})
    {
        if (const auto block = magazine(typeid(T), identifier).initializationBlock)
            return std::static_pointer_cast<T>(block());
        if constexpr (!std::is_default_constructible_v<T>)
            failWithoutInitializationBlock();
        else if constexpr (std::is_base_of_v<Object, T>)
            return make<T>();
        else
            return std::make_shared<T>();
    }

    // Null when the pool holds nothing that passes the filter.
    template<class T>
    std::shared_ptr<T> borrow(const Identifier& identifier = {}, const Filter<T>& filter = {})
    {
        return std::static_pointer_cast<T>(magazine(typeid(T), identifier).borrow([&](const auto& instance) {
            return !filter || filter(std::static_pointer_cast<T>(instance));
        }));
    }

    // Here the filter is a preference: any pooled object is better than a new one.
    template<class T>
    std::shared_ptr<T> borrowOrCreate(const Identifier& identifier = {}, const Filter<T>& preference = {})
    {
        if (auto preferred = borrow<T>(identifier, preference))
            return preferred;
        if (auto oldest = borrow<T>(identifier))
            return oldest;
        return create<T>(identifier);
    }

    // The object goes to the pool of its own class, whatever the pointer's type. False when that pool is full.
    template<class T>
    bool reuse(const std::shared_ptr<T>& object, const Identifier& identifier = {})
    {
        if (!object)
            return false;
        T& instance = *object;
        if constexpr (std::is_polymorphic_v<T>)
            return magazine(typeid(instance), identifier).reuse({object, dynamic_cast<void*>(&instance)});
        else
            return magazine(typeid(T), identifier).reuse(object);
    }

    // The pooled objects, oldest first. They stay in the pool.
    template<class T>
    std::vector<std::shared_ptr<T>> reusedInstances(const Identifier& identifier = {})
    {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& instance : magazine(typeid(T), identifier).instances())
            result.push_back(std::static_pointer_cast<T>(instance));
        return result;
    }

    template<class T>
    void populate(const Identifier& identifier, std::size_t minimum)
    {
        for (std::size_t count = magazine(typeid(T), identifier).instances().size(); count < minimum; ++count)
            magazine(typeid(T), identifier).reuse(create<T>(identifier));
    }

    template<class T>
    void depopulate(const Identifier& identifier, std::size_t maximum)
    {
        magazine(typeid(T), identifier).dropOldestDownTo(maximum);
    }

    template<class T>
    void setConstraint(const Identifier& identifier, std::size_t maximumInPool)
    {
        magazine(typeid(T), identifier).setMaxInstanceCount(maximumInPool);
    }

    template<class T>
    void setCanRemoveOnMemoryWarning(bool canRemove, const Identifier& identifier = {})
    {
        magazine(typeid(T), identifier).canRemoveOnMemoryWarning = canRemove;
    }

    // Drops the objects and keeps the pool's settings.
    template<class T>
    void emptyAndClearAllForClass(const Identifier& identifier = {})
    {
        depopulate<T>(identifier, 0);
    }

    // These two forget the settings as well.
    void emptyAndClearAllForIdentifier(const Identifier&);
    void emptyAndClearAll();

    void removeHalfDueToMemoryWarning();

private:
    TQPoolFactoryMagazine& magazine(std::type_index, const Identifier&);
    [[noreturn]] static void failWithoutInitializationBlock();

    std::map<std::pair<std::type_index, Identifier>, TQPoolFactoryMagazine> m_magazines;
    Lifetime m_lifetime;
};

} // namespace lumora
