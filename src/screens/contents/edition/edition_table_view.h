// An issue as two bands that scroll sideways and keep in step. The upper one pages through the front page and a cover
// for each section; the lower one slides in with the first section and holds the articles' covers.
//
// Both are tables that are turned a quarter, so a row's height is its width on the screen, and an offset's y is how
// far the band has moved to the left. edition_table_view.cpp has the bands; edition_table_effects.cpp has the pull
// that closes, the pan back to the front page, the tease and the scroll indicator.
#pragma once

#include "platform/base/timer.h"
#include "platform/ui/scrolling/table_view.h"

#include <map>

namespace lumora {

class QELIssueHorizontalTableView;
class QELMorphingArrow;
class QELScrollIndicatorView;

// The one size that the table and its cells are laid out for.
inline constexpr Size kEditionSize{1024, 768};

// Sections are those of the issue here; the front page is none of them.
class QELIssueHorizontalTableViewDelegate {
public:
    using Table = QELIssueHorizontalTableView;

    // What changedCurrentSection() says on the front page, and while letting go would close the screen.
    static constexpr int kFrontPage = -1;
    static constexpr int kAboutToClose = -2;

    virtual ~QELIssueHorizontalTableViewDelegate() = default;

    virtual bool hasFrontPage() = 0;
    // Meanwhile, scrolling one band does nothing else.
    virtual bool transitionInProgress() = 0;
    virtual int numberOfSections(Table&) = 0;
    virtual int numberOfRowsInSection(Table&, int section) = 0;

    virtual TableViewCellPtr cellForFrontPage(Table&) = 0;
    virtual TableViewCellPtr cellForSectionCover(Table&, int section) = 0;
    virtual TableViewCellPtr cellForArticleCover(Table&, IndexPath) = 0;
    virtual ViewPtr viewForArticleCoverSectionDivider(Table&, int section) = 0;
    virtual void didEndDisplayingHeaderView(Table&, View&, int section) = 0;
    virtual float widthForArticleCover(Table&, IndexPath, float height) = 0;
    virtual float widthForArticleCoverSectionDivider(Table&, int section) = 0;

    virtual void changedCurrentSection(Table&, int section) = 0;
    // Not while the upper band is under a finger.
    virtual void didScrollInScrollView(Table&, ScrollView&) = 0;
    virtual void userTappedFrontpage(Table&) = 0;
    virtual void userTappedToSeeSection(Table&, int section) = 0;
    virtual void userTappedToSeeArticle(Table&, IndexPath) = 0;
    virtual void userWantsToClose(Table&) = 0;
};

class QELIssueHorizontalTableView final : public View,
                                          public TableViewDataSource,
                                          public TableViewDelegate,
                                          public GestureRecognizerDelegate {
public:
    using Delegate = QELIssueHorizontalTableViewDelegate;
    using View::View;

    // Whether to peek at the first section after a while on the front page. Set it before the delegate.
    bool shouldTeaseFrontPage = false;

    // Builds the view, so it is called once, when the frame is set.
    void setDelegate(std::weak_ptr<Delegate>);
    void reloadData();

    // The page of the upper band, where the front page is 0. Nothing before the first reload.
    std::optional<int> currentSectionIndex() const { return m_currentSectionIndex; }
    // Moves both bands there, animated.
    void setCurrentSectionIndex(int);

    // Cell classes are registered with these.
    TableView& sectionCoverScroll() const { return *m_sectionCoverScroll; }
    TableView& articleCoverScroll() const { return *m_articleCoverScroll; }
    // The cells come turned upright and at their final size, so that their pictures can be fetched to fit.
    template<typename T>
    std::shared_ptr<T> dequeueCellForSectionCover(const QString& identifier)
    {
        return std::static_pointer_cast<T>(dequeue(sectionCoverScroll(), identifier, {}));
    }
    template<typename T>
    std::shared_ptr<T> dequeueCellForArticleCover(const QString& identifier, IndexPath path)
    {
        return std::static_pointer_cast<T>(dequeue(articleCoverScroll(), identifier, path));
    }
    // The article's place in the whole lower band.
    int articleCoverIndexOfCellForIndexPath(IndexPath) const;

    // A view that lies over the upper band and follows a pull to close.
    void setMenu(ViewPtr);
    // Reaches the dividers of the first six sections that were shown, and those that are made from now on.
    void setHeaderAlpha(float);

    // From the first movement until a drag or a deceleration ends.
    bool isScrolling() const { return m_isScrolling; }
    bool sectionScrollIsTracking() const { return m_sectionCoverScroll->isTracking(); }
    bool articleScrollIsTracking() const { return m_articleCoverScroll->isTracking(); }

    // Ends when the front page's picture has loaded or failed to; at once when there is none to wait for.
    Signal<Unit> coverImageIsLoadedSignal();

private:
    void build();
    std::shared_ptr<TableView> addBand(View& container);
    void addDecorations();
    TableViewCellPtr dequeue(TableView&, const QString& identifier, IndexPath);
    bool isUpper(const ScrollView& band) const { return &band == m_sectionCoverScroll.get(); }
    int firstSectionPage() const { return m_hasFrontPage ? 1 : 0; }
    template<typename Result, typename... Parameters, typename... Arguments>
    Result ask(Result (Delegate::*question)(QELIssueHorizontalTableView&, Parameters...), Arguments&&... arguments)
    {
        const auto delegate = m_delegate.lock();
        return delegate ? (*delegate.*question)(*this, std::forward<Arguments>(arguments)...) : Result();
    }

    int numberOfSections(TableView&) override;
    int numberOfRows(TableView&, int section) override;
    TableViewCellPtr cellForRow(TableView&, IndexPath) override;
    float heightForRow(TableView&, IndexPath) override;
    float heightForHeader(TableView&, int section) override;
    ViewPtr viewForHeader(TableView&, int section) override;
    void willDisplayCell(TableView&, TableViewCell&, IndexPath) override;
    void didEndDisplayingHeader(TableView&, View&, int section) override;
    void didSelectRow(TableView&, IndexPath) override;

    void scrollViewWillBeginDragging(ScrollView&) override;
    void scrollViewDidScroll(ScrollView&) override;
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ScrollView&) override;
    void articleScrollDidScroll();
    void updateCurrentSectionIndexAccordingToSectionScroll();
    void updateSectionScrollToCurrentSectionIndex();
    void updateArticleScrollToCurrentSectionIndex();
    void updateArticleContentsInsets();
    void placeArticleBand(float x);
    void setActiveScrollView(ScrollView*);

    void addEffects();
    void updateDragToClose();
    bool shouldCloseBasedOnOverScroll() const;
    void fadeOutBackground();
    bool gestureShouldReceiveTouch(GestureRecognizer&, const Touch&) override;
    bool gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
    void handlePan(PanGestureRecognizer&);
    void endPan();
    void teaseFrontPage();
    void setScrollIndicatorVisible(bool);
    void startTimerForHidingScrollIndicator();

    std::weak_ptr<Delegate> m_delegate;
    bool m_hasFrontPage = true;
    std::optional<int> m_currentSectionIndex;
    // The band that the reader drives, from the start of a drag until the band is at rest.
    ScrollView* m_activeScrollView = nullptr;
    bool m_isScrolling = false;
    int m_runningAlignments = 0;

    std::shared_ptr<TableView> m_sectionCoverScroll;
    std::shared_ptr<TableView> m_articleCoverScroll;
    ViewPtr m_articleCoverScrollWrapper;
    ViewPtr m_transparentBackground;
    ViewPtr m_shadow;
    ViewPtr m_separatorView;
    ViewPtr m_menu;
    std::map<int, ViewPtr> m_headerViews;
    float m_headerAlpha = 1;

    std::shared_ptr<QELMorphingArrow> m_dragToCloseArrow;
    std::shared_ptr<QELScrollIndicatorView> m_scrollIndicatorView;
    bool m_isAnimatingOut = false;
    bool m_isScrollingToFront = false;
    bool m_scrollIndicatorVisible = false;
    Timer m_teaseFrontPageTimer;
    Timer m_removeScrollIndicatorTimer;
};

} // namespace lumora
