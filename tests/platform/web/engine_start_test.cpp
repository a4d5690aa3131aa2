// The engine can start ahead of the first web view. Each test runs in a process of its own, with no engine yet.

#include "platform/base/frame_clock.h"
#include "platform/web/web_view.h"
#include "support/waiting.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

bool hasStarted() { return WebView::isEngineStarted(); }

// Starting holds the main thread for a while, which must not fall in the middle of a movement.
TEST(WebEngineStart, WaitsUntilNothingMoves)
{
    const Disposable moving = onEveryFrame([](double) {});
    const Disposable starting = WebView::startEngineWhenIdle();
    EXPECT_FALSE(waitUntil(hasStarted, 1.5));
    moving.dispose();
    EXPECT_TRUE(waitUntil(hasStarted, 30));
}

TEST(WebEngineStart, StartsNothingOnceCalledOff)
{
    WebView::startEngineWhenIdle().dispose();
    EXPECT_FALSE(waitUntil(hasStarted, 1.5));
}

} // namespace
} // namespace lumora
