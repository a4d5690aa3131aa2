/*
 * Mirrors the scrolling parts of a page in scroll views, kept in m_regions by their ids. When a
 * view moves, regionDidScroll sends the offset to the agent; when the page reports a change,
 * pageDidReport sets the view's range and offset. A region's pageOffset holds what the page is
 * known to have, and this keeps a move from echoing between the two sides.
 */
#include "platform/web/private/page_scroll_views.h"

#include "platform/web/private/web_page.h"

#include <QJsonArray>

#include <set>

namespace lumora {

namespace {

constexpr int kPageRegion = 0;

// Lies unseen over an element that scrolls. The touches that it does not take are the page's.
class ElementScrollView final : public ScrollView, public WebOverflowScroller {
protected:
    void setup() override
    {
        ScrollView::setup();
        setBounces(false);
        setScrollsToTop(false);
    }
};

Point pointIn(const QJsonValue& json) { return {float(json["x"].toDouble()), float(json["y"].toDouble())}; }

Rect rectIn(const QJsonValue& json)
{
    return Rect::at(pointIn(json), {float(json["width"].toDouble()), float(json["height"].toDouble())});
}

} // namespace

PageScrollViews::PageScrollViews(WebPage& page, ViewPtr pageView)
    : m_page(page)
    , m_pageView(std::move(pageView))
    , m_main(make<ScrollView>())
{
    m_main->setDirectionalLockEnabled(true);
    m_main->addSubview(m_pageView);
    addRegion(kPageRegion, m_main);
}

PageScrollViews::Region& PageScrollViews::addRegion(int id, std::shared_ptr<ScrollView> view)
{
    // The entry is there before the subscription, since regionDidScroll looks it up. References to
    // it stay good while other regions come and go, as std::map does not move its entries.
    Region& region = m_regions[id];
    region.view = std::move(view);
    region.view->contentOffsetSignal() | subscribe(region.following, [this, id] { regionDidScroll(id); });
    return region;
}

bool PageScrollViews::pageKeepsTouchesAt(Point point) const
{
    return std::any_of(
        m_touchKeepingAreas.begin(), m_touchKeepingAreas.end(), [&](const Rect& area) { return area.contains(point); });
}

void PageScrollViews::viewDidResize()
{
    Region& page = m_regions.at(kPageRegion);
    setRange(page, page.range);
    regionDidScroll(kPageRegion);
}

void PageScrollViews::setRange(Region& region, Point range)
{
    region.range = range;
    // The content is larger than the view by the range: a view 800 high with a range of 1200 gets
    // 2000, and so can scroll just 1200. A resize therefore needs this again.
    const Size shown = region.view->bounds().size();
    region.view->setContentSize({shown.width + range.x, shown.height + range.y});
}

void PageScrollViews::takeOffset(Region& region, Point offset)
{
    // Noted before the view moves, so that regionDidScroll finds no difference for an offset
    // within the range and sends nothing back. During a drag the finger leads, and its next step
    // overrules the page.
    region.pageOffset = offset;
    if (region.view->isDragging())
        return;
    // At its start, the page also shows the insets before it.
    const Point start = region.view->minimumContentOffset();
    region.view->setContentOffset({offset.x > 0 ? offset.x : start.x, offset.y > 0 ? offset.y : start.y}, false);
}

void PageScrollViews::regionDidScroll(int id)
{
    Region& region = m_regions.at(id);
    const Point wanted = region.view->contentOffset();
    // With a range of 1200, a wanted offset of 1230 leaves the page at 1200, and its view shows 30
    // higher.
    const Point offset{std::clamp(wanted.x, 0.f, region.range.x), std::clamp(wanted.y, 0.f, region.range.y)};
    // Past an edge the page stays at that edge, and its view moves with the content.
    if (id == kPageRegion)
        m_pageView->setFrame(Rect::at(offset, m_main->bounds().size()));
    if (std::exchange(region.pageOffset, offset) != offset)
        m_page.callAgent(QString("scroll(%1, %2, %3)").arg(id).arg(offset.x).arg(offset.y));
}

void PageScrollViews::pageDidReport(const QString& kind, const QJsonObject& details)
{
    Region& page = m_regions.at(kPageRegion);
    if (kind == "document") {
        updateElements({});
        takeOffset(page, {});
        setRange(page, {});
    } else if (kind == "range") {
        setRange(page, pointIn(details));
    } else if (kind == "regions") {
        updateElements(details["regions"].toArray());
    } else if (const auto found = m_regions.find(details["id"].toInt()); kind == "scroll" && found != m_regions.end()) {
        // What only the page itself may scroll is left where the page put it.
        if (Region& region = found->second; region.range != Point{})
            takeOffset(region, pointIn(details["offset"]));
    }
}

// The elements come in the order of the document, so an inner one ends up in front of the one around it.
void PageScrollViews::updateElements(const QJsonArray& elements)
{
    m_touchKeepingAreas.clear();
    // Region 0 must survive every update, as other methods look it up unchecked.
    std::set<int> present{kPageRegion};
    for (const QJsonValue& element : elements) {
        const Rect frame = rectIn(element["frame"]);
        if (element["keepsTouches"].toBool()) {
            m_touchKeepingAreas.push_back(frame);
            continue;
        }
        const int id = element["id"].toInt();
        present.insert(id);
        const bool isNew = !m_regions.contains(id);
        Region& region = isNew ? addRegion(id, m_pageView->add<ElementScrollView>()) : m_regions.at(id);
        m_pageView->bringSubviewToFront(region.view.get());
        region.view->setFrame(frame);
        // The range comes before the offset, for regionDidScroll clamps to it: with the range
        // still 0, a new region would send its element back to the start.
        setRange(region, pointIn(element["range"]));
        if (isNew)
            takeOffset(region, pointIn(element["offset"]));
    }
    // An element that now keeps its touches is not in the set either, so its scroll view goes too.
    std::erase_if(m_regions, [&](const auto& entry) {
        const bool isGone = !present.contains(entry.first);
        if (isGone)
            entry.second.view->removeFromSuperview();
        return isGone;
    });
}

} // namespace lumora
