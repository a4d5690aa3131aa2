// The few pages that exist at a time: those around the reader are live, and the rest wait in a pool.
// A pooled page keeps its content, so that coming back to it costs nothing.
#pragma once

#include "core/foundation/pool_factory.h"
#include "screens/reader/page/page.h"

namespace lumora {

// The distance is the page's from the viewport, in pages.
LoadAllowance loadAllowanceFor(QELScrollVelocity, float distance);
PageVisibility pageVisibilityForPageDistance(float distance);

class LivePages final {
public:
    // Makes pages, says what each is to show, and is told by them.
    struct Source {
        std::function<PagePtr()> makePage;
        std::function<QELArticlePageDO(const QELPageRunObject&)> articleFor;
        std::weak_ptr<QELPageDelegate> delegate;
    };

    // The pages' views go into the container.
    LivePages(ViewPtr container, Source);

    // The most important first.
    const std::vector<PagePtr>& pages() const { return m_pages; }
    PagePtr pageFor(const std::optional<QELPageRunObject>&) const;

    // Makes exactly these live. Placing them is up to the caller.
    void keepOnly(const std::vector<QELPageRunObject>& wanted);
    // Destroys the pages that have waited longest.
    void trimPool(int count);

private:
    PagePtr borrow(const std::function<bool(const QELPage&)>& accepts);
    PagePtr borrowForOtherContent();
    void load(QELPage&, const QELPageRunObject&);
    void unload(const PagePtr&);

    const ViewPtr m_container;
    const Source m_source;
    std::vector<PagePtr> m_pages;
    TQPoolFactoryMagazine m_pool;
};

} // namespace lumora
