// Lets other threads and Qt's event loop do their work while a test waits for the outcome.
#pragma once

#include "support/printers.h"

#include <functional>

namespace lumora {

// Runs the event loop until `condition` holds: `ASSERT_TRUE(waitUntil([&] { return model->issue.get(); }));`
// The limit is in real seconds and only ends a test that has failed. A ManualClock stands still meanwhile.
[[nodiscard]] bool waitUntilTrue(const std::function<bool()>& condition, double limit);

template<typename Condition>
[[nodiscard]] bool waitUntil(Condition condition, double limit = 60)
{
    return waitUntilTrue([&] { return bool(condition()); }, limit);
}

// Runs the main queue and waits for the pool until neither has anything to do. It does not wait for the network.
void settle();

} // namespace lumora
