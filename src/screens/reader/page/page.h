// One page of the reader. Pages are pooled: each is set up again and again for other articles.
#pragma once

#include "platform/reactive/property.h"
#include "screens/reader/page/article_page_store.h"
#include "screens/reader/run/page_run_kind.h"
#include "ui/navigation/view_controller.h"

namespace lumora {

class QELPage;
class QELRefererInfo;

// How much work a page may do. The two middle levels allow the same: loading texts, and fetching the page's JSON.
enum class LoadAllowance { Nothing = 0, Distant = 1, Near = 2, Render = 3 };
// The views of the first two are hidden.
enum class PageVisibility { Far = 1, Hidden = 2, Adjacent = 3, OnScreen = 4 };

class QELPageDelegate {
public:
    virtual ~QELPageDelegate() = default;

    // The rendered content has faded in, or has been lost together with its renderer.
    virtual void pageIsNowDisplayingContent(QELPage&) = 0;
    virtual void pageStoppedDisplayingContent(QELPage&) = 0;
    // These two alternate.
    virtual void pageContentGoesFullscreen(QELPage&) = 0;
    virtual void pageContentEndsFullscreen(QELPage&) = 0;
    virtual void pageWantsToDisplayShareSheet(QELPage&) = 0;
    virtual std::shared_ptr<const QELRefererInfo> pageWantsRefererInfo(QELPage&) = 0;
};

class QELPage : public QELChildViewController {
public:
    // Empty while the page waits in the pool.
    std::weak_ptr<QELPageDelegate> delegate;
    PageVisibility visibility = PageVisibility::Far;
    // The page's JSON has arrived; its rendered content has faded in.
    Property<bool> loadedContent;
    Property<bool> displayingContent;
    // From a set-up for other content, or a retry, until the content begins to fade in or a failure shows.
    Property<bool> waitingForContent;

    const QELPageRunObject& info() const { return m_info; }
    // A page that already holds that subpage of that article keeps all that it has loaded.
    virtual void setupWithArticle(const QELArticlePageDO&, const QELPageRunObject&) = 0;
    virtual bool isSetupWithArticle(const QELArticlePageDO&, const QELPageRunObject&) const = 0;
    // A page that has held so many articles that it costs more to keep than to make anew. It is set up for no other
    // content.
    virtual bool isWornOut() const { return false; }

    // Only a set-up for other content lowers the allowance.
    virtual void bumpLoadAllowance(LoadAllowance) = 0;
    virtual void updateWithPositionInfo(const QELPagePositionInfo&) = 0;

    virtual void gainedMainFocusAndUserPausedToStartReading() {}
    virtual void lostMainFocus() {}

    // For content that scrolls within the page.
    virtual bool canScrollVertically() const { return false; }
    virtual void setScrollToTop() {}
    virtual bool scrollViewIsBusy() const { return false; }

protected:
    void setInfo(const QELPageRunObject& info) { m_info = info; }

private:
    QELPageRunObject m_info;
};

using PagePtr = std::shared_ptr<QELPage>;

} // namespace lumora
