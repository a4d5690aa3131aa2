// The display's heartbeat. Every kind of animation ticks on it, on the main thread; with none running it is silent.
#pragma once

#include "platform/base/disposable.h"

namespace lumora {

// Animations that count frames assume this rate, so it is the same on every display.
inline constexpr double kFrameDuration = 1.0 / 60;

// Calls `onFrame` with the frame's time (see Clock::now()) from the next frame on, until the result is disposed.
// Callbacks run in the order in which they were added.
Disposable onEveryFrame(std::function<void(double time)> onFrame);

// Like onEveryFrame(), but after all of those, and without keeping the clock running. This is when to draw.
Disposable afterEveryFrame(Task task);

// Whether another frame is coming.
bool isFrameClockRunning();

} // namespace lumora
