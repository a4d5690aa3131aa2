// The reader: the screen in which one pages through the articles of an issue.
//
//     const auto reader = make<QELArticlePageScroller>(issueId, publicationId);
//     pushInfo.controller = reader;
//     pushInfo.readySignal = reader->displayArticleWithId(articleId);
//
// The screen follows the issue and the reader's access, and has the top bar, sharing, the paywall and statistics.
// Scrolling and the pages that are alive belong to its Pager.
#pragma once

#include "core/services/models/issue_model.h"
#include "platform/base/timer.h"
#include "platform/ui/gesture_recognizer.h"
#include "screens/reader/page/page.h"
#include "screens/reader/scroller_store.h"

namespace lumora {

class Pager;
class QELArticlePageScroller;
class QELDropDownMenu;
class QELLoadFailAndContentView;
class QELPaywallController;

class QELArticlePageScrollerDelegate {
public:
    virtual ~QELArticlePageScrollerDelegate() = default;

    virtual void articlePageScrollerScrolledToPagePath(
        QELArticlePageScroller&, const QELPageRunObject&, const QELArticleSummary& activeArticle)
        = 0;
};

class QELArticlePageScroller final : public QELViewController,
                                     public QELPageDelegate,
                                     public GestureRecognizerDelegate {
public:
    using PageFactory = std::function<PagePtr(Size, const QELPageRunKind&)>;

    // An empty id gives the navigation that publications have by default.
    static ScrollerStorePtr defaultStoreWithPublicationId(const QString& publicationId);
    static IssueModelPtr defaultModelForIssueId(const QString& issueId, const QString& publicationId);

    // The store and the model are required. Without a factory, the pages are article pages.
    QELArticlePageScroller(ScrollerStorePtr, IssueModelPtr, PageFactory = {});
    // With the two defaults.
    QELArticlePageScroller(const QString& issueId, const QString& publicationId);
    ~QELArticlePageScroller() override;

    std::weak_ptr<QELArticlePageScrollerDelegate> delegate;

    const IssueModelPtr& model() const { return m_model; }
    // The issue that is laid out, which may be older than the model's. Null at first.
    IssuePtr issue() const { return m_issue.get(); }
    // These two are empty until an issue is laid out.
    const std::optional<QELPageRunObject>& currentPath() const;
    PagePtr currentPage() const;
    Pager& pager() const { return *m_pager; }

    // The first subscriber starts a jump to the article, once the issue is there. All get the progress, from 0.2 to
    // 1, and completion when the article shows. It fails if the issue has no such article, and has no time limit.
    Signal<float> displayArticleWithId(const QString& articleId);
    // These wait for the issue too.
    void displayArticleWithId(const QString& articleId, bool animated, std::function<void(bool found)> onDone = {});
    void displayArticleAtIndex(int article, int subpage, bool animated);
    void displayArticleAtIndex(int article, bool animated) { displayArticleAtIndex(article, 0, animated); }
    // Sends the first issue that is laid out, never inside the call that subscribes, and completes.
    Signal<IssuePtr> readyToScrollSignal() const;
    // Among the articles that are laid out.
    std::optional<size_t> articleIndexForArticleWithId(const QString& articleId) const;

    // Offers to share the current article.
    void share();
    // Keeps the bars while the reader shows why its issue did not load: that view takes the taps that would bring them
    // back, and without them there is no way out.
    void setStyle(ScreenStyle, BarAnimation = BarAnimation::None) override;

    void pageIsNowDisplayingContent(QELPage&) override;
    void pageStoppedDisplayingContent(QELPage&) override;
    void pageContentGoesFullscreen(QELPage&) override;
    void pageContentEndsFullscreen(QELPage&) override;
    void pageWantsToDisplayShareSheet(QELPage&) override;
    std::shared_ptr<const QELRefererInfo> pageWantsRefererInfo(QELPage&) override;

    bool gestureShouldReceiveTouch(GestureRecognizer&, const Touch&) override;
    bool gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& other) override;

protected:
    void setup() override;
    void loadView() override;
    void viewDidLoad() override;
    void gainedMainFocus() override;
    void lostMainFocus() override;

private:
    // Following the issue, and going to an article: article_page_scroller.cpp.
    void followIssueAndAccess();
    bool canRefresh() const;
    void setupWithIssue(const IssuePtr&);
    void showAppropriateViewAccordingToModel();
    void showLoadError(const Error&);
    void whenReadyToScroll(Task);
    Signal<float> loadProgressSignal();
    void currentPathChanged();
    void scrollingCameToRest();
    const QELArticleSummary& articleSummaryAt(const QELPageRunObject&) const;
    const QELSection& sectionAt(const QELPageRunObject&) const;

    // What surrounds the pages: article_page_scroller_surroundings.cpp.
    void setupTopBar();
    void setupGestures();
    void setupDropDownMenu();
    void updateDropDownMenuItems();
    void scrollToSection(int index);
    bool shareButtonShouldBeEnabled() const;
    void setupPaywall();
    void updatePaywallVisibility();
    void reportPageIfReaderStays();
    void setAppropriateScrollViewToScrollsToTopOnStatusBarTap();

    const ScrollerStorePtr m_store;
    const IssueModelPtr m_model;
    const PageFactory m_pageFactory;
    const QString m_activeFormat = deviceArticleFormat();
    Property<IssuePtr> m_issue;

    std::shared_ptr<Pager> m_pager;
    std::shared_ptr<QELLoadFailAndContentView> m_loadFailAndContentView;
    std::shared_ptr<QELDropDownMenu> m_dropDownMenu;
    std::shared_ptr<QELTopBarItemViewShareButton> m_shareButton;
    std::shared_ptr<QELPaywallController> m_paywallController;
    Timer m_userPauseTimeTimer;
    bool m_topBarWasVisibleBeforePageWentFullscreen = false;
    bool m_topBarCameWithPaywall = false;
};

} // namespace lumora
