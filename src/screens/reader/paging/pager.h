// Moves through a run of pages. After every step of its scroll view it finds the current page, keeps the pages around
// that alive, and has the run's kind place them. The pages do not scroll: their container follows the viewport.
#pragma once

#include "platform/base/timer.h"
#include "platform/reactive/subject.h"
#include "screens/reader/paging/axis_locking_scroll_view.h"
#include "screens/reader/paging/live_pages.h"

#include <map>

namespace lumora {

class Pager final : public Object, public QELScrollViewDelegate {
public:
    using ScrollCompletion = std::function<void(bool interrupted)>;

    Pager(PageRunKindPtr, LivePages::Source);

    const std::shared_ptr<QELScrollView>& scrollView() const { return m_scrollView; }
    const ViewPtr& containerView() const { return m_containerView; }
    Size pageSize() const { return m_scrollView->bounds().size(); }

    // Both are empty until the first run is laid out.
    const std::optional<QELPageRunTable>& pageRunList() const { return m_run; }
    const std::optional<QELPageRunObject>& currentPath() const { return m_currentPath; }
    PagePtr currentPage() const { return m_pages.pageFor(m_currentPath); }
    const std::vector<PagePtr>& activePages() const { return m_pages.pages(); }

    Signal<Unit> currentPathChangedSignal() const { return m_currentPathChanged.signal(); }
    // After the reader's scrolling, and after each scrollToArticle() that arrives.
    Signal<Unit> cameToRestSignal() const { return m_cameToRest.signal(); }
    // A finger is on it, or it is moving.
    bool isBusy() const;

    // Replaces the run, and goes to one of its pages.
    void layOut(QELPageRunTable, const QELPageRunObject& destination);
    // First across, then down. Indexes are brought into the run. The pages on the way are not loaded.
    void scrollToArticle(int article, int subpage, bool animated, ScrollCompletion = {});
    // No page starts to load until the result is disposed; for when the reader is about to be taken elsewhere.
    [[nodiscard]] Disposable holdBackLoading();

    void scrollViewDidMove(ScrollView&, QELScrollVelocity, QELScrollDirection, Point delta) override;
    void scrollViewWillBeginDragging(ScrollView&) override;
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ScrollView&) override { comeToRest(); }
    void scrollViewDidScrollToTop(ScrollView&) override { comeToRest(); }

protected:
    void setup() override;

private:
    PageRunViewport viewport(QELScrollDirection) const;
    float verticalOffsetForArticle(int article) const;

    void scrollStep(QELScrollVelocity, QELScrollDirection);
    void enterArticle(int article, int previousArticle);
    void comeToRest();

    int desiredNumberOfActivePages() const;
    void unloadAndLoadPages(QELScrollDirection);
    void placePages(QELScrollVelocity, QELScrollDirection);
    // What the page gets now, and what it gets once the page in view has its content.
    std::pair<LoadAllowance, LoadAllowance> allowanceFor(
        const QELPageRunObject&, QELScrollVelocity, float distance) const;
    void giveHeldBackAllowances();
    void memoryWarningReceived();

    void scrollToOffset(Point, bool animated, ScrollCompletion);
    void jumpToOffset(Point);
    void arrive();
    void settleOnceLetGo();

    const PageRunKindPtr m_kind;
    const std::shared_ptr<QELScrollView> m_scrollView = make<QELScrollView>(Rect{0, 0, 500, 500});
    const ViewPtr m_containerView = make<View>(m_scrollView->bounds());
    LivePages m_pages;

    std::optional<QELPageRunTable> m_run;
    std::optional<QELPageRunObject> m_currentPath;
    std::optional<QELPageRunObject> m_lastPathUserPausedToRead;
    // Where scrollToArticle() is heading. That page is live, and the only one that loads, all the way there.
    std::optional<QELPageRunObject> m_destination;
    // What the neighbours were due while the page in view waited for its content, each the most of its placements.
    struct HeldBack {
        std::weak_ptr<QELPage> page;
        QELPageRunObject info;
        LoadAllowance allowance;
    };
    std::vector<HeldBack> m_heldBackAllowances;
    Lifetime m_waitForCurrentPage;
    std::map<int, float> m_verticalOffsetForArticles;

    bool m_isJumping = false;
    bool m_hasHadMemoryWarning = false;
    int m_loadingHolds = 0;
    Timer m_settleTimer;
    Subject<> m_currentPathChanged;
    Subject<> m_cameToRest;
};

} // namespace lumora
