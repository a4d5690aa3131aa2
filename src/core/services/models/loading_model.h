// What the issue and publication models share: the state of a subscription that can fail and be tried again.
#pragma once

#include "platform/base/object.h"
#include "platform/base/queue.h"
#include "platform/reactive/operators/scheduling.h"
#include "platform/reactive/property.h"

#include <optional>

namespace lumora {

class LoadingModel : public Object {
public:
    // Loads again, but only after a failure.
    virtual void retryLoadNow() {}

    // A later value does not clear it: judge by the value, `isLoadingNow` and the error together.
    Property<std::optional<Error>> loadError;
    // True while the first value of a load is awaited.
    Property<bool> isLoadingNow;

protected:
    // Passes the values to `store` on the main thread. Does nothing while an earlier signal is being followed.
    template<typename T, typename Store>
    void follow(const Signal<T>& values, Store store)
    {
        if (std::exchange(m_isSubscribing, true))
            return;
        // An observer may release the model, which must then last until the rest of its state is set.
        const auto onValue = [this, store](const T& value) {
            const auto self = strong(this);
            store(value);
            isLoadingNow.setIfChanged(false);
        };
        values | deliverOn(mainQueue())
            | subscribe(lifetime(), onValue, [this](const Error& error) { didFail(error); });
        isLoadingNow.set(true);
    }

private:
    void didFail(const Error& error)
    {
        const auto self = strong(this);
        loadError.set(error);
        m_isSubscribing = false;
        isLoadingNow.set(false);
    }

    bool m_isSubscribing = false;
};

} // namespace lumora
