// The kinds of page run that form a grid: a column for each article, with its pages one under the other.
// Each column keeps its own vertical offset.
#pragma once

#include "screens/reader/run/page_run_kind.h"

namespace lumora {

struct QELPageRunObjectMath {
    // A walk through the neighbours of a page along the two axes, nearest first and beginning in the direction of
    // the movement. Step 0 is the page itself.
    static Point deltaForSpiralInDirection(QELScrollDirection, int step);
};

// Places the pages flat.
class QELPageRunObjectTwoAxis : public QELPageRunKind {
public:
    bool useVerticalScrolling() const final { return true; }
    Size contentSize(const QELPageRunTable&, int article, Size pageSize) const final;
    const QELPageRunObject& pageRunObjectForPoint(Point, const PageRunViewport&, const QELPageRunTable&) const final;
    std::vector<QELPageRunObject> importantObjects(const PageRunViewport&, int, const QELPageRunTable&) const final;
    QELPagePositionInfo position(
        const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const override;
    Point wantedScrollOffset(const QELPageRunObject&, Size pageSize) const final;
    Size scrollDistance(const QELPageRunObject&, const PageRunViewport&) const final;

protected:
    QELPageRunObjectTwoAxis() = default;
};

class QELPageRunObjectTwoAxisNoFx final : public QELPageRunObjectTwoAxis {};

// A fan of cards: pages stand up about their bottom edge as they come, and tip back and sink as they go.
class QELPageRunObjectTwoAxisPlovexCards final : public QELPageRunObjectTwoAxis {
public:
    QELPagePositionInfo position(
        const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const override;
};

// Pages tip back as they leave at the top, and the column that a drag uncovers lies further away.
class QELPageRunObjectTwoAxisFlippingCards final : public QELPageRunObjectTwoAxis {
public:
    QELPagePositionInfo position(
        const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const override;
};

// Columns turn like the faces of a cube, and pages tilt as they come and go.
class QELPageRunObjectTwoAxisKindGoblin final : public QELPageRunObjectTwoAxis {
public:
    QELPagePositionInfo position(
        const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const override;
};

} // namespace lumora
