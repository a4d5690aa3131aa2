// Keeps scroll views in step with what scrolls in a page: the page itself, and the elements in it that scroll.
//
// The scroll views lead, so that pages share gestures by the same rules as everything else. They follow only when the
// page scrolls by itself.
#pragma once

#include "platform/ui/scrolling/scroll_view.h"

#include <map>

namespace lumora {

class WebPage;

class PageScrollViews final {
public:
    // `pageView` shows the part of the page that is in sight. It becomes a subview of main().
    PageScrollViews(WebPage&, ViewPtr pageView);

    const std::shared_ptr<ScrollView>& main() const { return m_main; }
    // Whether the page wants drags that begin at this point of the page view for itself.
    bool pageKeepsTouchesAt(Point) const;

    void viewDidResize();
    void pageDidReport(const QString& kind, const QJsonObject& details);

private:
    // The page itself is region 0.
    struct Region {
        std::shared_ptr<ScrollView> view;
        // How far it can scroll, and where the page last had it.
        Point range;
        Point pageOffset;
        Lifetime following;
    };

    Region& addRegion(int id, std::shared_ptr<ScrollView>);
    void setRange(Region&, Point range);
    void takeOffset(Region&, Point offset);
    void regionDidScroll(int id);
    void updateElements(const QJsonArray&);

    WebPage& m_page;
    const ViewPtr m_pageView;
    const std::shared_ptr<ScrollView> m_main;
    std::map<int, Region> m_regions;
    std::vector<Rect> m_touchKeepingAreas;
};

} // namespace lumora
