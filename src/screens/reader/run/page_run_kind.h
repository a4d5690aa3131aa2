// How a run of pages is laid out and how it moves. A kind has no state: it turns scroll offsets into placements.
#pragma once

#include "platform/base/transform.h"
#include "screens/reader/run/page_run.h"
#include "screens/reader/run/scroll_direction.h"

namespace lumora {

// Where and how one page is drawn, in a container that always covers what the reader sees.
struct QELPagePositionInfo {
    Transform3D transform;
    Point position;
    Point anchorPoint{0.5f, 0.5f};
    // How much of a foldable page's width shows; the rest is folded away.
    float foldWidth = 1;
    float alpha = 1;
    // The opacity of a black shade over the page. From 1 upwards there is no shade.
    float layerTransparency = 0;
};

// The state of the scrolling at one moment.
struct PageRunViewport {
    Point offset;
    Point scrollStartOffset;
    // That of one page.
    Size size;
    QELScrollDirection direction = QELScrollDirection::None;
    // How far down each article was left.
    std::function<float(int article)> verticalOffsetForArticle = [](int) { return 0.f; };
};

class QELPageRunKind {
public:
    virtual ~QELPageRunKind() = default;

    // Whether an article's pages lie one under the other.
    virtual bool useVerticalScrolling() const = 0;
    virtual bool useFoldEffect() const { return false; }

    // The scroll view's content while the reader is in that article.
    virtual Size contentSize(const QELPageRunTable&, int article, Size pageSize) const = 0;
    // The page whose own offset is nearest to the point.
    virtual const QELPageRunObject& pageRunObjectForPoint(Point, const PageRunViewport&, const QELPageRunTable&) const
        = 0;
    // The pages to keep alive, at most `limit` and the most important first. One may be listed twice.
    virtual std::vector<QELPageRunObject> importantObjects(
        const PageRunViewport&, int limit, const QELPageRunTable&) const
        = 0;

    virtual QELPagePositionInfo position(const QELPageRunObject&, const PageRunViewport&, const QELPageRunTable&) const
        = 0;
    // The offset that shows the page exactly.
    virtual Point wantedScrollOffset(const QELPageRunObject&, Size pageSize) const = 0;
    // How many pages away from that the viewport is, along each axis.
    virtual Size scrollDistance(const QELPageRunObject&, const PageRunViewport&) const = 0;
};

using PageRunKindPtr = std::shared_ptr<const QELPageRunKind>;

} // namespace lumora
