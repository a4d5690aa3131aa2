// Makes a view's loading, failed and content states follow a model's first load.
#pragma once

#include "core/services/models/loading_model.h"
#include "platform/reactive/operators.h"
#include "ui/components/states/state_views.h"

namespace lumora {

// The content comes with the first value of `ready`, and stays whatever later loads do.
template<typename Container>
void showLoadStates(Container& container, LoadingModel& model, const Signal<Unit>& ready)
{
    container.failView()->onTapToRefreshDo(guarded(&model, [&model] { model.retryLoadNow(); }));

    Lifetime& lifetime = container.lifetime();
    model.loadError.signal() | skipNull() | takeUntil(ready)
        | subscribe(lifetime, [&container](const std::optional<Error>& error) {
              container.failView()->setTitleAndTextUsingError(*error);
              container.showFailViewAnimated(false);
          });
    model.isLoadingNow.signal() | filter([](bool isLoading) { return isLoading; }) | takeUntil(ready)
        | subscribe(lifetime, [&container] { container.showLoadingViewAnimated(false); });
    ready | take(1) | subscribe(lifetime, [&container] { container.showContentViewAnimated(true); });
}

} // namespace lumora
