// Turns Ctrl+C, `kill` and a closed terminal into a task on the main thread, so that the app can save before it ends.
#pragma once

#include "platform/base/disposable.h"

namespace lumora {

// Once for each process, after the QGuiApplication is made. The same signal a second time ends the process at once.
void onQuitSignal(Task);

} // namespace lumora
