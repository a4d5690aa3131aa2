// Scrolls a scroll view frame by frame along any curve. Main thread only.
//
// A view has one such scroll at a time. A newer scroll, a finger on the view and the view's end all cancel it.
#pragma once

#include "kits/animation/easing.h"
#include "kits/animation/progress_animation.h"

namespace lumora {

class ScrollView;

// Runs once, and may start the next scroll.
using HXSScrollCompletion = std::function<void(bool cancelled)>;

void hxs_setContentOffset(ScrollView&, Point offset, TimingFunction, double duration, HXSScrollCompletion = {});
// Takes exactly that many frames, at least one, however long they last.
void hxs_setContentOffsetWithNumberOfUpdates(
    ScrollView&, Point offset, TimingFunction, unsigned numberOfUpdates, HXSScrollCompletion = {});

void hxs_cancelAnyOffsetAnimation(const ScrollView&);
// Null unless one is running.
HXSAnimationPtr hxs_contentOffsetAnimation(const ScrollView&);

} // namespace lumora
