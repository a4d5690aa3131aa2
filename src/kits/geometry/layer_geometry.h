// Anchor points, and turning a layer about a point other than its anchor.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

Rect frameAsIfNoTransformIsApplied(const Layer&);
Rect frameAsIfNoTransformIsApplied(const View&);

void removeAllSublayers(Layer&);

// Moves the anchor point and keeps the frame.
void ensureAnchorPointIs(Layer&, Point anchor);
void ensureAnchorPointIsSetToZero(Layer&);

// `transform`, followed by the translation that makes it act on the layer about `virtualAnchor`. The virtual anchor's
// x is measured the other way round from the layer's own anchor.
Transform3D offsetForRotationOfTransform(const Transform3D& transform, const Layer&, Point virtualAnchor);
// The same for the layer's own transform.
Transform3D transformToOffsetRotationWithVirtualAnchorPoint(const Layer&, Point virtualAnchor);
void applyTransformToOffsetRotationWithVirtualAnchorPoint(Layer&, Point virtualAnchor);

// How far a layer that is turned about its anchor must move to look turned about `virtualAnchor`: x is the shift
// within its plane, y the shift in depth.
Point offsetForXRotation(const Layer&, float angle, Point virtualAnchor);
Point offsetForYRotation(const Layer&, float angle, Point virtualAnchor);

// An angle of `view` as seen from `other`, counter-clockwise. Null stands for the screen.
float convertAngle(const View& view, float angle, const View* other);
float convertAngleOfViewInRelationToView(const View& view, const View* other);

} // namespace lumora
