// Lets a view see its delegate's messages before the delegate that was set from outside.
#pragma once

#include <memory>
#include <type_traits>

namespace lumora {

// Both objects are held weakly; nothing is sent to one that is gone. A message is a callable that takes its target:
//
//     interceptor.send([](auto& target) -> decltype(target.didScroll()) { target.didScroll(); });
template<class MiddleMan, class Receiver>
struct MessageInterceptor {
    std::weak_ptr<MiddleMan> middleMan;
    std::weak_ptr<Receiver> receiver;

    // Goes to the middle man if it understands the message, and otherwise to the receiver. False when neither got it.
    template<class Message>
    bool send(Message message) const
    {
        return deliver(middleMan, message) || deliver(receiver, message);
    }

    // How the middle man passes on a message that the receiver should see too.
    template<class Message>
    bool sendToReceiver(Message message) const
    {
        return deliver(receiver, message);
    }

private:
    template<class Target, class Message>
    static bool deliver(const std::weak_ptr<Target>& target, Message& message)
    {
        if constexpr (std::is_invocable_v<Message&, Target&>) {
            if (const auto alive = target.lock()) {
                message(*alive);
                return true;
            }
        }
        return false;
    }
};

} // namespace lumora
