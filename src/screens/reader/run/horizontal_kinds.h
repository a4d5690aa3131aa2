// The kinds of page run in which all pages lie side by side.
#pragma once

#include "screens/reader/run/page_run_kind.h"

namespace lumora {

// Places the pages flat.
class QELPageRunObjectHorizontal : public QELPageRunKind {
public:
    bool useVerticalScrolling() const final { return false; }
    Size contentSize(const QELPageRunTable&, int article, Size pageSize) const final;
    const QELPageRunObject& pageRunObjectForPoint(Point, const PageRunViewport&, const QELPageRunTable&) const final;
    std::vector<QELPageRunObject> importantObjects(const PageRunViewport&, int, const QELPageRunTable&) const final;
    QELPagePositionInfo position(
        const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const override;
    Point wantedScrollOffset(const QELPageRunObject&, Size pageSize) const final;
    Size scrollDistance(const QELPageRunObject&, const PageRunViewport&) const final;

protected:
    QELPageRunObjectHorizontal() = default;
};

class QELPageRunObjectHorizontalNoFx final : public QELPageRunObjectHorizontal {};

// A page unfolds from the right edge as it comes, and folds shut against the left edge as it goes.
class QELPageRunObjectHorizontalFoldAllPages final : public QELPageRunObjectHorizontal {
public:
    bool useFoldEffect() const override { return true; }
    QELPagePositionInfo position(
        const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const override;
};

// The same, except that an article's first page stays flat and slides.
class QELPageRunObjectHorizontalFoldSubpages final : public QELPageRunObjectHorizontal {
public:
    bool useFoldEffect() const override { return true; }
    QELPagePositionInfo position(
        const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const override;
};

// The cube of the two-axis kinds, steered by where the drag began. No navigation setting chooses it.
class QELPageRunObjectHorizontalKindGoblin final : public QELPageRunObjectHorizontal {
public:
    QELPagePositionInfo position(
        const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const override;
};

} // namespace lumora
