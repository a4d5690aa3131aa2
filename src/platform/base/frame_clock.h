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

// For a change that someone is waiting to see, such as content that has come: while the clock runs, its next frame
// comes now, or a little after the last was presented, rather than on its beat, and the beat follows from there.
void bringNextFrameForward();

// The window has put a frame on the screen.
void frameWasPresented();

// While the result is held, a frame that fell due while the last was being drawn comes a little later, so that work
// that needs the main thread between frames, such as a web page that is being set, is not starved when drawing takes
// longer than a frame. Otherwise frames keep their pace.
[[nodiscard]] Disposable makeRoomBetweenFrames();

// Whether another frame is coming.
bool isFrameClockRunning();
// How many frames the clock has run.
int frameClockFrameCount();

} // namespace lumora
