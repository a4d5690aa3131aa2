/*
 * Shows sections of article cards as a grid in which each item is a whole row of cards. New
 * sections wait until no card is in transition, then replace the old ones and reload the grid,
 * whose data source calls read them by index path. Card views come from a pool, are filled by
 * their row item and go back when their cell is reused. Opening an article by its id scrolls to
 * its row and then has the transition helper tap the card. Scrolling reports the current section
 * and the movement to delegates that are held weakly.
 */
#include "ui/cards/group/group_view.h"

#include "kits/animation/easing.h"
#include "kits/animation/scroll_animation.h"
#include "platform/base/device.h"
#include "platform/ui/view_animation.h"
#include "ui/cards/card_view.h"
#include "ui/cards/group/group_row_cell.h"
#include "ui/cards/group/group_section_header_view.h"
#include "ui/navigation/controller_transition_helper.h"

namespace lumora {

namespace {

constexpr Color groundColor = Color::gray(0.933f);
constexpr Color gridColor = Color::gray(0.93f);
constexpr float gridTopInset = 65;
constexpr float sectionHeaderHeight = 54;
constexpr unsigned scrollUpdates = 42;
constexpr double cardFadeDuration = 0.2;
constexpr const char* cellIdentifier = "CellIdentifier";
constexpr const char* headerIdentifier = "SectionHeader";

} // namespace

void QELArticleCPGroupView::setup()
{
    View::setup();
    setOpaque(true);
    setBackgroundColor(groundColor);

    m_transitionHelper = make<QELControllerTransitionHelper>();
    m_transitionHelper->pushInfo = guarded(this, [this](View& card) -> std::optional<QELControllerPushInfo> {
        const auto delegate = m_eventDelegate.lock();
        if (!delegate)
            return std::nullopt;
        // The cast holds because dequeueOrCreateCardView gives the helper nothing but article
        // cards.
        return delegate->articleCPGroupViewPushInfoForSummary(
            *this, static_cast<QELArticleCPView&>(card).articleSummary());
    });
    createCollectionView();
}

void QELArticleCPGroupView::createCollectionView()
{
    // This layout also pads the content, so that the last section can be scrolled to the top.
    const auto layout = make<QELCollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);

    m_collectionView = add<QELCollectionViewWithLoadAndFailedViews>(bounds(), layout);
    m_collectionView->setAutoresizing(Flexible::Size);
    // A row can hold several cards, so selecting the row would not tell which article was meant.
    m_collectionView->setAllowsSelection(false);
    m_collectionView->setOpaque(true);
    m_collectionView->setBackgroundColor(gridColor);
    m_collectionView->setIndicatorStyle(ScrollIndicatorStyle::Black);
    m_collectionView->setDelaysContentTouches(false);
    m_collectionView->setContentInset({.top = gridTopInset});
    m_collectionView->registerView<QELArticleCPGroupRowCell>(cellIdentifier);
    m_collectionView->registerView<ReusableView>(headerIdentifier);
    m_collectionView->setDataSource(weak(this));
    m_collectionView->setDelegate(weak(this));
}

void QELArticleCPGroupView::setSectionsInfo(CardSectionsPtr sections)
{
    // A zooming card goes back into its cell afterwards, so the cell must still be there.
    m_transitionHelper->performWhenNotTransitioning(guarded(this, [this, sections = std::move(sections)] {
        // The data source methods read m_sections unchecked, so null becomes an empty list. It
        // changes together with the reload, so that the grid does not go on with paths of the old
        // sections.
        m_sections = sections ? sections : std::make_shared<CardSections>();
        m_collectionView->reloadData();
        m_sectionsInfo.set(sections);
    }));
}

void QELArticleCPGroupView::setHeaderView(ViewPtr view)
{
    m_headerView = std::move(view);
    m_collectionView->setContentInset({});
}

const QELArticleCPGroupRow& QELArticleCPGroupView::rowAt(IndexPath path) const
{
    return m_sections->at(path.section).rows.at(path.row);
}

int QELArticleCPGroupView::numberOfSections(CollectionView&) { return int(m_sections->size()); }

int QELArticleCPGroupView::numberOfItems(CollectionView&, int section)
{
    return int(m_sections->at(section).rows.size());
}

// Half a gap goes above a section's first row and below its last, and a lone row gets both. On a
// tablet that is 20 / 2 = 10 points each time. cellForItem must shift the cards by the same top
// padding that sizeForItem adds.
float QELArticleCPGroupView::extraPaddingTopForRow(IndexPath path) const
{
    return path.row == 0 ? QELArticleCPGroupRowCell::gapBetweenCards() / 2 : 0;
}

float QELArticleCPGroupView::extraPaddingBottomForRow(IndexPath path) const
{
    const bool isLast = path.row + 1 == std::ssize(m_sections->at(path.section).rows);
    return isLast ? QELArticleCPGroupRowCell::gapBetweenCards() / 2 : 0;
}

std::optional<Size> QELArticleCPGroupView::sizeForItem(CollectionView&, IndexPath path)
{
    const float height = QELArticleCPGroupRowCell::heightForCardHeight(rowAt(path).cardSize.height);
    return Size{bounds().width, height + extraPaddingTopForRow(path) + extraPaddingBottomForRow(path)};
}

bool QELArticleCPGroupView::showsHeaderViewAbove(int section) const
{
    return section == 0 && m_headerView && isTablet();
}

std::optional<Size> QELArticleCPGroupView::sizeForHeader(CollectionView&, int section)
{
    if (showsHeaderViewAbove(section))
        return bounds().size();
    return Size{bounds().width, section == 0 ? 0 : sectionHeaderHeight};
}

CollectionViewCellPtr QELArticleCPGroupView::cellForItem(CollectionView& grid, IndexPath path)
{
    const auto cell = grid.dequeue<QELArticleCPGroupRowCell>(cellIdentifier);
    cell->setBackgroundColor(groundColor);
    // Cards are pooled one by one, not with their cell, because rows differ in how many they hold.
    // Emptying the cell here means that a reused one brings no leftover cards.
    cell->onPrepareForReuse
        = guarded(this, [this](CollectionViewCell& reused) { takeBackCardViews(*reused.contentView()); });

    const QELArticleCPGroupRow& row = rowAt(path);
    // The index becomes the view's tag and must match the item's place in the row, since
    // openCardOfArticle finds the card by it.
    for (int index = 0; const auto& item : row.items) {
        const auto card = dequeueOrCreateCardView();
        const Rect frame = QELArticleCPGroupRowCell::frameForCardAtIndex(index, row.cardSize);
        cell->addView(card, frame.offsetBy(0, extraPaddingTopForRow(path)), index++);
        card->setArticleSummary(item->articleSummary);
        // The card stays invisible until its picture is ready, as a pooled one may still show
        // another article. A card without area is never reported as done and so stays hidden.
        card->setAlpha(0);
        item->applyToView(*card, guarded(card.get(), [shown = card.get()] {
            animate({.duration = cardFadeDuration, .allowsUserInteraction = true}, [shown] { shown->setAlpha(1); });
        }));
    }
    return cell;
}

std::shared_ptr<QELArticleCPView> QELArticleCPGroupView::dequeueOrCreateCardView()
{
    // A pooled card is already managed by the helper, so only its state is reset; managing happens
    // once, on creation.
    if (auto pooled = m_cardViewPool.borrow<QELArticleCPView>()) {
        m_transitionHelper->resetStateForView(*pooled);
        return pooled;
    }
    auto card = make<QELArticleCPView>();
    m_transitionHelper->manageView(*card);
    return card;
}

void QELArticleCPGroupView::takeBackCardViews(View& container)
{
    // This loops over a copy, because removing a card changes the list of subviews.
    for (const ViewPtr& card : std::vector(container.subviews())) {
        card->removeFromSuperview();
        m_cardViewPool.reuse(card);
    }
}

std::shared_ptr<ReusableView> QELArticleCPGroupView::supplementaryView(CollectionView& grid, ElementKind, int section)
{
    const auto container = grid.dequeue<ReusableView>(headerIdentifier);
    for (const ViewPtr& earlier : std::vector(container->subviews()))
        earlier->removeFromSuperview();

    if (showsHeaderViewAbove(section)) {
        container->addSubview(m_headerView);
    } else if (section > 0) {
        const auto header = getOrCreateSectionHeaderView(section);
        header->textLabel()->setText(m_sections->at(section).title);
        header->setBorderColor(m_sections->at(section).color);
        header->setBackgroundColor(grid.backgroundColor());
        container->addSubview(header);
    }
    return container;
}

std::shared_ptr<QELArticleCPGroupSectionHeaderView> QELArticleCPGroupView::getOrCreateSectionHeaderView(int section)
{
    // Kept by section number, not by content. After new sections arrive the same view may serve
    // another title, so supplementaryView sets the text and colours each time.
    auto& header = m_sectionHeaderViews[section];
    if (!header) {
        header = make<QELArticleCPGroupSectionHeaderView>(Rect{0, 0, bounds().width, sectionHeaderHeight});
        header->textLabel()->setTextColor(Color::black());
    }
    return header;
}

std::optional<IndexPath> QELArticleCPGroupView::indexPathForArticleId(const QString& articleId) const
{
    for (int section = 0; section < std::ssize(*m_sections); ++section) {
        if (const auto row = m_sections->at(section).indexOfFirstRowWithArticleId(articleId))
            return IndexPath{section, *row};
    }
    return std::nullopt;
}

// False means that no scroll began and onComplete will not run. Pending layout is done first, so
// that the row's place is that of the latest sections.
bool QELArticleCPGroupView::scrollToRow(IndexPath path, std::function<void(bool cancelled)> onComplete)
{
    m_collectionView->layoutIfNeeded();
    const auto row = m_collectionView->attributesForItem(path);
    if (!row)
        return false;

    // One of the very last rows cannot reach the top, and the grid must not be left hanging beyond its end.
    const Point target{row->frame.x, std::min(row->frame.y - m_topInset, m_collectionView->maximumContentOffset().y)};
    // A count rather than a flag, as one scroll may begin before another has ended. It is raised
    // before the call, so a callback that runs at once still finds it right.
    ++m_runningScrolls;
    hxs_setContentOffsetWithNumberOfUpdates(*m_collectionView, target, qelEaseInOutQuintic, scrollUpdates,
        guarded(this, [this, onComplete = std::move(onComplete)](bool cancelled) {
            --m_runningScrolls;
            if (onComplete)
                onComplete(cancelled);
        }));
    return true;
}

void QELArticleCPGroupView::scrollToSectionAtIndex(int section) { scrollToRow({section, 0}, nullptr); }

// The callback gets true only for a cancelled scroll. False covers the rest: an unknown article, a
// row without a place in the grid, a card that was opened and one that was not found after the
// scroll.
void QELArticleCPGroupView::scrollToArticleWithId(const QString& articleId, std::function<void(bool cancelled)> onDone)
{
    const auto finish = [onDone = std::move(onDone)](bool cancelled) {
        if (onDone)
            onDone(cancelled);
    };
    const auto open = [this, articleId, finish](bool cancelled) {
        if (cancelled)
            finish(true);
        else
            openCardOfArticle(articleId, [finish] { finish(false); });
    };
    if (const auto path = indexPathForArticleId(articleId); !path || !scrollToRow(*path, open))
        finish(false);
}

void QELArticleCPGroupView::openCardOfArticle(const QString& articleId, const Task& onDone)
{
    // New sections may have arrived during the scroll, so the card is looked for afresh.
    m_collectionView->layoutIfNeeded();
    const auto path = indexPathForArticleId(articleId);
    const auto cell
        = path ? std::static_pointer_cast<QELArticleCPGroupRowCell>(m_collectionView->cellForItem(*path)) : nullptr;
    // The index has a value because the path was found by this same article id. Without a cell or
    // a card, onDone runs directly, so that the caller is not left waiting.
    if (const ViewPtr card = cell ? cell->getViewAtIndex(*rowAt(*path).indexOfItemWithArticleId(articleId)) : nullptr)
        m_transitionHelper->simulateTapInView(*card, onDone);
    else
        onDone();
}

void QELArticleCPGroupView::scrollViewDidScroll(ScrollView&)
{
    // A section counts from its first row; over its header, the section above is still the current one.
    const Point top = m_collectionView->contentOffset() + Point{0, m_topInset};
    // Adding m_topInset undoes the subtraction in scrollToRow, so a row scrolled to the top is the
    // one found here. Over a section's header there is no item, and looking 54 points higher lands
    // in the rows above. If that finds nothing either, section 0 counts.
    auto path = m_collectionView->indexPathForItemAt(top);
    if (!path)
        path = m_collectionView->indexPathForItemAt(top - Point{0, sectionHeaderHeight});

    if (const int section = path ? path->section : 0; section != m_currentSection) {
        // The new section is stored before the delegate hears of it, so a delegate that scrolls
        // from there does not get the same change twice.
        const int previous = std::exchange(m_currentSection, section);
        if (const auto delegate = m_eventDelegate.lock())
            delegate->articleCPGroupViewChangedSection(*this, previous, section);
    }
    if (const auto delegate = m_scrollDelegate.lock())
        delegate->articleCPGroupViewDidScroll(*this);
}

void QELArticleCPGroupView::scrollViewWillEndDragging(ScrollView&, Point velocity, Point& target)
{
    if (const auto delegate = m_scrollDelegate.lock())
        delegate->articleCPGroupViewWillEndDragging(*this, velocity, target);
}

} // namespace lumora
