// Shows live graphs of all running animations on the second screen. For debugging; main thread only.
#pragma once

namespace lumora::KIVOVisualizationOnExternalDisplay {

// The graphs appear at once if a second screen is connected, and otherwise when one is.
void activate();
void deactivate();

} // namespace lumora::KIVOVisualizationOnExternalDisplay
