#include "screens/reader/paging/live_pages.h"

#include "core/foundation/collections.h"

namespace lumora {

LoadAllowance loadAllowanceFor(QELScrollVelocity velocity, float distance)
{
    using enum LoadAllowance;
    if (velocity == QELScrollVelocity::VeryFast)
        return distance < 2.5f ? Distant : Nothing;
    if (velocity == QELScrollVelocity::Fast)
        return distance < 3.5f ? Near : Distant;
    return distance < 3.5f ? Render : Near;
}

PageVisibility pageVisibilityForPageDistance(float distance)
{
    using enum PageVisibility;
    if (distance >= 2.5f)
        return Far;
    if (distance >= 2)
        return Hidden;
    return distance > 1.4f ? Adjacent : OnScreen;
}

LivePages::LivePages(ViewPtr container, Source source)
    : m_container(std::move(container))
    , m_source(std::move(source))
{
}

PagePtr LivePages::pageFor(const std::optional<QELPageRunObject>& object) const
{
    return firstObjectPassingTest(m_pages, [&](const PagePtr& page) {
        return page->info() == object;
    }).value_or(nullptr);
}

void LivePages::keepOnly(const std::vector<QELPageRunObject>& listed)
{
    const std::vector<QELPageRunObject> wanted = arrayByRemovingEqualObjects(listed);
    for (const PagePtr& page : m_pages) {
        if (!indexOfObject(wanted, page->info()))
            unload(page);
    }

    // Pooled pages that hold what is wanted are claimed first, before another page can be set up over them.
    std::vector<PagePtr> pages;
    for (const QELPageRunObject& object : wanted) {
        PagePtr page = pageFor(object);
        if (!page) {
            const QELArticlePageDO article = m_source.articleFor(object);
            page = borrow([&](const QELPage& pooled) { return pooled.isSetupWithArticle(article, object); });
            if (page)
                load(*page, object);
        }
        pages.push_back(page);
    }
    for (size_t index = 0; index < pages.size(); ++index) {
        PagePtr& page = pages[index];
        if (page)
            continue;
        page = borrowForOtherContent();
        if (!page)
            page = m_source.makePage();
        load(*page, wanted[index]);
    }
    m_pages = std::move(pages);
}

void LivePages::trimPool(int count)
{
    while (std::ssize(m_pool.instances()) > count)
        std::static_pointer_cast<QELPage>(m_pool.borrow())->view()->removeFromSuperview();
}

PagePtr LivePages::borrow(const std::function<bool(const QELPage&)>& accepts)
{
    return std::static_pointer_cast<QELPage>(m_pool.borrow(
        [&](const TQPoolFactoryMagazine::Instance& page) { return accepts(*static_cast<QELPage*>(page.get())); }));
}

// A worn-out page stays in the pool for as long as coming back to it is all that it is good for.
PagePtr LivePages::borrowForOtherContent()
{
    while (const PagePtr worn = borrow([](const QELPage& pooled) { return pooled.isWornOut(); }))
        worn->view()->removeFromSuperview();
    return borrow([](const QELPage&) { return true; });
}

void LivePages::load(QELPage& page, const QELPageRunObject& object)
{
    if (page.view()->superview() != m_container.get())
        m_container->insertSubview(page.view(), 0);
    page.setupWithArticle(m_source.articleFor(object), object);
    page.delegate = m_source.delegate;
}

void LivePages::unload(const PagePtr& page)
{
    page->delegate.reset();
    page->visibility = PageVisibility::Far;
    page->view()->setHidden(true);
    m_pool.reuse(page);
}

} // namespace lumora
