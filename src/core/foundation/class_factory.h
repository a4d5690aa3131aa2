// A registry of which class implements an interface, optionally under an id, that makes instances of it.
#pragma once

#include "platform/base/object.h"

#include <QString>

#include <map>
#include <optional>
#include <typeindex>

namespace lumora {

// A registration with an id answers only for that id, and one without only when none is given. Asking for what is not
// registered is a programming error.
class QELFactory final {
public:
    using Id = std::optional<QString>;

    // Replaces an earlier registration. `postInit` gets every new instance before its maker does.
    template<class Protocol, std::derived_from<Protocol> Class>
    void setClass(const Id& id = {}, std::function<void(Class&)> postInit = {})
    {
        const auto create = [postInit = std::move(postInit)]() -> std::shared_ptr<Protocol> {
            std::shared_ptr<Class> instance;
            if constexpr (std::is_base_of_v<Object, Class>)
                instance = make<Class>();
            else
                instance = std::make_shared<Class>();
            if (postInit)
                postInit(*instance);
            return instance;
        };
        m_registrations.insert_or_assign({typeid(Protocol), id}, Registration{typeid(Class), create});
    }

    template<class Protocol>
    std::type_index classForProtocol(const Id& id = {}) const
    {
        return registration(typeid(Protocol), id).implementation;
    }

    template<class Protocol>
    std::shared_ptr<Protocol> createInstanceFor(const Id& id = {}) const
    {
        return std::static_pointer_cast<Protocol>(registration(typeid(Protocol), id).create());
    }

private:
    struct Registration {
        std::type_index implementation;
        std::function<std::shared_ptr<void>()> create;
    };

    const Registration& registration(std::type_index protocol, const Id&) const;

    std::map<std::pair<std::type_index, Id>, Registration> m_registrations;
};

} // namespace lumora
