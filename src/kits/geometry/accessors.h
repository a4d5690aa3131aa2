// One part of a view's or a layer's geometry, read or changed in one call: `setFrameMaxX(m_label, boundsWidth(this));`
//
// Each takes a reference, a pointer or a shared pointer. Setters keep every other part, and nothing is rounded.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

namespace accessors {

// Dereferences a target that allows it and returns any other as it is. The test has to be `if
// constexpr`: otherwise both branches would have to compile for each target and agree on the
// return type. Null is not checked for, so a pointer must point to something. The result refers to
// the target itself and must not outlive it.
auto& of(auto& target)
{
    if constexpr (requires { *target; })
        return *target;
    else
        return target;
}

// Works on a copy: the member pointer picks the field to replace, and nothing changes on the
// target until the caller hands the result to a setter. With &Rect::width and 80, a rectangle at
// 10, 20 of 100 by 50 becomes one at 10, 20 of 80 by 50.
template<typename T>
constexpr T with(T whole, float T::*part, float value)
{
    whole.*part = value;
    return whole;
}

} // namespace accessors

// The frame of a view or a layer.

Point frameOrigin(const auto& target) { return accessors::of(target).frame().origin(); }
Size frameSize(const auto& target) { return accessors::of(target).frame().size(); }
// Reads the current size and writes the whole rectangle in a single setFrame() call.
void setFrameOrigin(auto&& target, Point value) { accessors::of(target).setFrame(Rect::at(value, frameSize(target))); }
void setFrameSize(auto&& target, Size value) { accessors::of(target).setFrame(Rect::at(frameOrigin(target), value)); }
float frameWidth(const auto& target) { return accessors::of(target).frame().width; }
// The left edge stays and the right one moves: at x 10, going from a width of 100 to 80 takes the
// right edge from 110 to 90. To hold the right edge instead, call setFrameMaxX() afterwards.
void setFrameWidth(auto&& target, float value)
{
    accessors::of(target).setFrame(accessors::with(accessors::of(target).frame(), &Rect::width, value));
}
float frameHeight(const auto& target) { return accessors::of(target).frame().height; }
// Keeps y, so the difference in height shows at the maxY edge.
void setFrameHeight(auto&& target, float value)
{
    accessors::of(target).setFrame(accessors::with(accessors::of(target).frame(), &Rect::height, value));
}
// A width of 25 gives 12.5, so a frame placed by its middle can land between whole units.
float frameWidthHalf(const auto& target) { return frameWidth(target) / 2; }
float frameHeightHalf(const auto& target) { return frameHeight(target) / 2; }
Size frameSizeHalf(const auto& target) { return frameSize(target) / 2; }

// Setting an edge or the middle moves the frame; it never resizes it.

float frameMinX(const auto& target) { return accessors::of(target).frame().minX(); }
// setFrameMidX() and setFrameMaxX() work out an x and end up here.
void setFrameMinX(auto&& target, float value)
{
    accessors::of(target).setFrame(accessors::with(accessors::of(target).frame(), &Rect::x, value));
}
float frameMidX(const auto& target) { return accessors::of(target).frame().midX(); }
// Uses the width at the time of the call: with a width of 30, a middle of 50 gives an x of 35. A
// later change of width shifts the middle again.
void setFrameMidX(auto&& target, float value) { setFrameMinX(target, value - frameWidthHalf(target)); }
float frameMaxX(const auto& target) { return accessors::of(target).frame().maxX(); }
// Set the width first: at a width of 80, a right edge of 200 gives an x of 120, and widening to
// 100 afterwards would push that edge to 220.
void setFrameMaxX(auto&& target, float value) { setFrameMinX(target, value - frameWidth(target)); }
float frameMinY(const auto& target) { return accessors::of(target).frame().minY(); }
void setFrameMinY(auto&& target, float value)
{
    accessors::of(target).setFrame(accessors::with(accessors::of(target).frame(), &Rect::y, value));
}
float frameMidY(const auto& target) { return accessors::of(target).frame().midY(); }
void setFrameMidY(auto&& target, float value) { setFrameMinY(target, value - frameHeightHalf(target)); }
float frameMaxY(const auto& target) { return accessors::of(target).frame().maxY(); }
// Needs the final height in the same way: a bottom edge of 300 with a height of 40 gives a y of
// 260.
void setFrameMaxY(auto&& target, float value) { setFrameMinY(target, value - frameHeight(target)); }

// The bounds of a view or a layer.

Point boundsOrigin(const auto& target) { return accessors::of(target).bounds().origin(); }
Size boundsSize(const auto& target) { return accessors::of(target).bounds().size(); }
// Does not affect boundsCenter(), which is worked out from the size alone.
void setBoundsOrigin(auto&& target, Point value)
{
    accessors::of(target).setBounds(Rect::at(value, boundsSize(target)));
}
// The origin is read back and written again, so one that is not zero survives a resize.
void setBoundsSize(auto&& target, Size value)
{
    accessors::of(target).setBounds(Rect::at(boundsOrigin(target), value));
}
float boundsWidth(const auto& target) { return accessors::of(target).bounds().width; }
// Writes the bounds alone; what becomes of the frame is up to the target's setBounds().
void setBoundsWidth(auto&& target, float value)
{
    accessors::of(target).setBounds(accessors::with(accessors::of(target).bounds(), &Rect::width, value));
}
float boundsHeight(const auto& target) { return accessors::of(target).bounds().height; }
void setBoundsHeight(auto&& target, float value)
{
    accessors::of(target).setBounds(accessors::with(accessors::of(target).bounds(), &Rect::height, value));
}
float boundsWidthHalf(const auto& target) { return boundsWidth(target) / 2; }
float boundsHeightHalf(const auto& target) { return boundsHeight(target) / 2; }
Size boundsSizeHalf(const auto& target) { return boundsSize(target) / 2; }
// The bounds' origin is not added.
Point boundsCenter(const auto& target) { return {boundsWidthHalf(target), boundsHeightHalf(target)}; }

// Views only.

float centerX(const auto& target) { return accessors::of(target).center().x; }
// As a template, this compiles for a target only if it has center() and setCenter(); a call with
// another type fails at build time.
void setCenterX(auto&& target, float value)
{
    accessors::of(target).setCenter(accessors::with(accessors::of(target).center(), &Point::x, value));
}
float centerY(const auto& target) { return accessors::of(target).center().y; }
void setCenterY(auto&& target, float value)
{
    accessors::of(target).setCenter(accessors::with(accessors::of(target).center(), &Point::y, value));
}

// Layers only. A new anchor point keeps the position, so the content moves; see ensureAnchorPointIs().

float positionX(const auto& target) { return accessors::of(target).position().x; }
void setPositionX(auto&& target, float value)
{
    accessors::of(target).setPosition(accessors::with(accessors::of(target).position(), &Point::x, value));
}
float positionY(const auto& target) { return accessors::of(target).position().y; }
void setPositionY(auto&& target, float value)
{
    accessors::of(target).setPosition(accessors::with(accessors::of(target).position(), &Point::y, value));
}
float anchorPointX(const auto& target) { return accessors::of(target).anchorPoint().x; }
// Goes through the target's own setAnchorPoint(), and so through an override: on an HXFoldLayer, a
// value other than 0 throws.
void setAnchorPointX(auto&& target, float value)
{
    accessors::of(target).setAnchorPoint(accessors::with(accessors::of(target).anchorPoint(), &Point::x, value));
}
float anchorPointY(const auto& target) { return accessors::of(target).anchorPoint().y; }
void setAnchorPointY(auto&& target, float value)
{
    accessors::of(target).setAnchorPoint(accessors::with(accessors::of(target).anchorPoint(), &Point::y, value));
}

// Scroll views only.

float contentSizeWidth(const auto& target) { return accessors::of(target).contentSize().width; }
// Leaves the offset and the insets as they are; a caller that shrinks the content has to consider
// them itself.
void setContentSizeWidth(auto&& target, float value)
{
    accessors::of(target).setContentSize(accessors::with(accessors::of(target).contentSize(), &Size::width, value));
}
float contentSizeHeight(const auto& target) { return accessors::of(target).contentSize().height; }
void setContentSizeHeight(auto&& target, float value)
{
    accessors::of(target).setContentSize(accessors::with(accessors::of(target).contentSize(), &Size::height, value));
}
float contentOffsetX(const auto& target) { return accessors::of(target).contentOffset().x; }
// The two coordinates are written by separate calls, so setting both passes through a mixed
// offset: from 0, 0 to 30, 40 the target first gets 30, 0. Where that matters, call
// setContentOffset() once.
void setContentOffsetX(auto&& target, float value)
{
    accessors::of(target).setContentOffset(accessors::with(accessors::of(target).contentOffset(), &Point::x, value));
}
float contentOffsetY(const auto& target) { return accessors::of(target).contentOffset().y; }
void setContentOffsetY(auto&& target, float value)
{
    accessors::of(target).setContentOffset(accessors::with(accessors::of(target).contentOffset(), &Point::y, value));
}
float contentInsetTop(const auto& target) { return accessors::of(target).contentInset().top; }
// Rewrites all four sides from the current inset: with a top of 10 and a bottom of 20, a new top
// of 15 leaves the 20 in place.
void setContentInsetTop(auto&& target, float value)
{
    accessors::of(target).setContentInset(accessors::with(accessors::of(target).contentInset(), &Insets::top, value));
}
float contentInsetLeft(const auto& target) { return accessors::of(target).contentInset().left; }
void setContentInsetLeft(auto&& target, float value)
{
    accessors::of(target).setContentInset(accessors::with(accessors::of(target).contentInset(), &Insets::left, value));
}
float contentInsetBottom(const auto& target) { return accessors::of(target).contentInset().bottom; }
// Replaces the value and does not add to it: for 30 more, pass contentInsetBottom(target) + 30.
void setContentInsetBottom(auto&& target, float value)
{
    accessors::of(target).setContentInset(
        accessors::with(accessors::of(target).contentInset(), &Insets::bottom, value));
}
float contentInsetRight(const auto& target) { return accessors::of(target).contentInset().right; }
// Independent of the left inset, so equal margins take a call for each side.
void setContentInsetRight(auto&& target, float value)
{
    accessors::of(target).setContentInset(accessors::with(accessors::of(target).contentInset(), &Insets::right, value));
}

} // namespace lumora
