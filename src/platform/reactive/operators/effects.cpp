/*
 * Runs side effects when a signal ends. doError and doCompleted each replace one handler of
 * relay() and then forward the event themselves, while finally ties its effect to the downstream
 * subscription.
 */
#include "platform/reactive/operators/effects.h"

namespace lumora {

Operator doError(std::function<void(const Error&)> effect)
{
    return Operator([effect = std::move(effect)](const raw::Signal& source, const raw::Subscriber& to) {
        raw::relay(source, to, {.onError = [effect, to](const Error& error) {
            effect(error);
            to.error(error);
        }});
    });
}

Operator doCompleted(Task effect)
{
    return Operator([effect = std::move(effect)](const raw::Signal& source, const raw::Subscriber& to) {
        raw::relay(source, to, {.onCompleted = [effect, to] {
            effect();
            to.complete();
        }});
    });
}

Operator finally(Task effect)
{
    return Operator([effect = std::move(effect)](const raw::Signal& source, const raw::Subscriber& to) {
        // Registered before the source starts, since relay() may run a short signal to its end
        // before it returns.
        to.subscription().add(effect);
        raw::relay(source, to);
    });
}

} // namespace lumora
