// The cards of one issue as a scrolling grid in sections. A tap on a card zooms its article open.
//
// The host sets the delegates, the top inset and on tablets a header view, drives the loading and failed states of
// collectionView(), and hands over the sections that a QELArticleCPGroupViewLayout has made.
#pragma once

#include "core/foundation/pool_factory.h"
#include "platform/reactive/property.h"
#include "ui/cards/group/group_section.h"
#include "ui/components/states/scrolling_containers.h"
#include "ui/navigation/controller_push_info.h"

#include <map>

namespace lumora {

class QELArticleCPGroupSectionHeaderView;
class QELArticleCPGroupView;
class QELControllerTransitionHelper;

class QELArticleCPGroupViewEventDelegate {
public:
    virtual ~QELArticleCPGroupViewEventDelegate() = default;

    // Another section has reached the top, also during a scroll by code; see isAnimating().
    virtual void articleCPGroupViewChangedSection(QELArticleCPGroupView&, int from, int newSection) = 0;
    // Without push info, nothing opens.
    virtual std::optional<QELControllerPushInfo> articleCPGroupViewPushInfoForSummary(
        QELArticleCPGroupView&, const ArticleSummaryPtr&)
        = 0;
};

class QELArticleCPGroupViewScrollDelegate {
public:
    virtual ~QELArticleCPGroupViewScrollDelegate() = default;

    virtual void articleCPGroupViewDidScroll(QELArticleCPGroupView&) = 0;
    virtual void articleCPGroupViewWillEndDragging(QELArticleCPGroupView&, Point velocity, Point& targetContentOffset)
        = 0;
};

class QELArticleCPGroupView final : public View, public CollectionViewDataSource, public CollectionViewDelegate {
public:
    using View::View;

    void setEventDelegate(std::weak_ptr<QELArticleCPGroupViewEventDelegate> delegate)
    {
        m_eventDelegate = std::move(delegate);
    }
    void setScrollDelegate(std::weak_ptr<QELArticleCPGroupViewScrollDelegate> delegate)
    {
        m_scrollDelegate = std::move(delegate);
    }

    // Null until the first sections have been stored. While a card zooms open, storing waits for the end of that.
    const Property<CardSectionsPtr>& sectionsInfo() const { return m_sectionsInfo; }
    void setSectionsInfo(CardSectionsPtr);

    // On a tablet it fills the view above the first cards. Setting one takes away the inset at the top of the grid.
    const ViewPtr& headerView() const { return m_headerView; }
    void setHeaderView(ViewPtr);

    // The points at the top that the host's top bar covers.
    float topInset() const { return m_topInset; }
    void setTopInset(float inset) { m_topInset = inset; }

    // Kept for the host; the section headers do not depend on it.
    bool showSectionTitles() const { return m_showSectionTitles; }
    void setShowSectionTitles(bool show) { m_showSectionTitles = show; }

    const std::shared_ptr<QELCollectionViewWithLoadAndFailedViews>& collectionView() const { return m_collectionView; }
    std::shared_ptr<ScrollView> scrollView() const { return m_collectionView; }

    int currentSection() const { return m_currentSection; }
    // Whether one of the two scrolls below is running.
    bool isAnimating() const { return m_runningScrolls > 0; }

    // Does nothing for a section without cards.
    void scrollToSectionAtIndex(int section);
    // Scrolls to the article's card and opens it as a tap would. `cancelled` says that the scroll was interrupted.
    // For an article without a card, nothing opens and `cancelled` is false.
    void scrollToArticleWithId(const QString& articleId, std::function<void(bool cancelled)> onDone = {});
    std::optional<IndexPath> indexPathForArticleId(const QString&) const;

    int numberOfSections(CollectionView&) override;
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCellPtr cellForItem(CollectionView&, IndexPath) override;
    std::shared_ptr<ReusableView> supplementaryView(CollectionView&, ElementKind, int section) override;
    std::optional<Size> sizeForItem(CollectionView&, IndexPath) override;
    std::optional<Size> sizeForHeader(CollectionView&, int section) override;
    void scrollViewDidScroll(ScrollView&) override;
    void scrollViewWillEndDragging(ScrollView&, Point velocity, Point& target) override;

protected:
    void setup() override;

private:
    void createCollectionView();
    const QELArticleCPGroupRow& rowAt(IndexPath) const;
    float extraPaddingTopForRow(IndexPath) const;
    float extraPaddingBottomForRow(IndexPath) const;
    bool showsHeaderViewAbove(int section) const;

    std::shared_ptr<QELArticleCPView> dequeueOrCreateCardView();
    void takeBackCardViews(View& container);
    std::shared_ptr<QELArticleCPGroupSectionHeaderView> getOrCreateSectionHeaderView(int section);

    // False, and `onComplete` is not called, when there is no such row.
    bool scrollToRow(IndexPath, std::function<void(bool cancelled)> onComplete);
    void openCardOfArticle(const QString& articleId, const Task& onDone);

    std::weak_ptr<QELArticleCPGroupViewEventDelegate> m_eventDelegate;
    std::weak_ptr<QELArticleCPGroupViewScrollDelegate> m_scrollDelegate;
    Property<CardSectionsPtr> m_sectionsInfo;
    CardSectionsPtr m_sections = std::make_shared<CardSections>(); // What the grid shows; never null.
    ViewPtr m_headerView;
    float m_topInset = 0;
    bool m_showSectionTitles = false;
    int m_currentSection = 0;
    int m_runningScrolls = 0;

    std::shared_ptr<QELCollectionViewWithLoadAndFailedViews> m_collectionView;
    std::map<int, std::shared_ptr<QELArticleCPGroupSectionHeaderView>> m_sectionHeaderViews;
    TQPoolFactory m_cardViewPool;
    std::shared_ptr<QELControllerTransitionHelper> m_transitionHelper;
};

} // namespace lumora
