// The base of views, layers, controllers, models and animations: objects with identity, owned by shared pointers.
#pragma once

#include "platform/base/disposable.h"

#include <utility>

namespace lumora {

// `auto label = make<Label>();` is the only way to create one. Keep the last reference to a view or a controller on
// the main thread: work on other threads captures values, or goes through a subscription.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Ends before any destructor runs, so what is subscribed here may capture `this`.
    Lifetime& lifetime() { return m_lifetime; }

protected:
    // Runs once after construction, when virtual calls and weak pointers work. Overrides call their base first.
    virtual void setup() {}

private:
    template<typename T, typename... Arguments>
    friend std::shared_ptr<T> make(Arguments&&...);

    static std::shared_ptr<Object> adopt(Object* object);

    Lifetime m_lifetime;
};

template<typename T, typename... Arguments>
std::shared_ptr<T> make(Arguments&&... arguments)
{
    auto* object = new T(std::forward<Arguments>(arguments)...);
    return std::shared_ptr<T>(Object::adopt(object), object);
}

// A typed owning pointer to `object`; null for null, and once its destruction has begun.
template<typename T>
std::shared_ptr<T> strong(T* object)
{
    auto owner = object ? object->weak_from_this().lock() : nullptr;
    return owner ? std::shared_ptr<T>(std::move(owner), object) : nullptr;
}

// `m_scrollView->setDelegate(weak(this));`
template<typename T>
std::weak_ptr<T> weak(T* object)
{
    return strong(object);
}

// Wraps a callback so that it does nothing once `object` is gone, and keeps `object` alive while it runs:
// `animate(0.3, ..., guarded(this, [this](bool finished) { ... }));` A skipped call returns a default value.
template<typename Function>
auto guarded(const Object* object, Function function)
{
    return [owner = object->weak_from_this(), function = std::move(function)]<typename... Arguments>(
               Arguments&&... arguments) mutable -> std::invoke_result_t<Function&, Arguments...> {
        if (const auto alive = owner.lock())
            return function(std::forward<Arguments>(arguments)...);
        return std::invoke_result_t<Function&, Arguments...>();
    };
}

} // namespace lumora
