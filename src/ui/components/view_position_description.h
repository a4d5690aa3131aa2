// Where and how a view sits, so that it can be put back exactly so.
#pragma once

#include "platform/ui/view.h"

#include <climits>

namespace lumora {

struct QELViewPositionDescription {
    static constexpr int kNotFound = INT_MAX;

    QELViewPositionDescription() = default;
    explicit QELViewPositionDescription(const View&);

    static int indexInSuperViewForView(const View&);

    // Without a recorded superview, the view stays in the one that it has.
    void applyOnView(View&) const;
    QString description() const;

    Transform3D transform;
    Point center;
    Rect bounds;
    Point anchorPoint{0.5f, 0.5f};
    int indexInSuperview = 0;
    float alpha = 1;
    ViewPtr superview;
    bool userInteractionEnabled = true;
};

} // namespace lumora
