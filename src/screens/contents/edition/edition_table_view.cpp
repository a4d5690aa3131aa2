/*
 * Runs two quarter-turned tables as sideways bands, passing their data requests and taps to a
 * delegate and translating between the upper band's pages and the issue's sections. A drag makes
 * one band the active one; its scrolling picks the current page, and setCurrentSectionIndex() then
 * animates whichever band is not being driven and tells the delegate. The page index, the active
 * band and the count of running alignments are shared by these callbacks, and they keep the two
 * bands from steering each other in a loop. The delegate must be set before anything else, since
 * that builds the views the other methods use.
 */
#include "screens/contents/edition/edition_table_view.h"

#include "kits/animation/scroll_animation.h"
#include "kits/animation/table_geometry.h"
#include "kits/geometry/accessors.h"
#include "ui/components/indicators/scroll_indicator_view.h"

namespace lumora {

using EditionTable = QELIssueHorizontalTableView;

namespace {

// Top and height add up to 768, the height of kEditionSize, so the lower band ends at the table's
// bottom edge.
constexpr float kLowerBandTop = 468;
constexpr float kLowerBandHeight = 300;
constexpr float kShadowHeight = 30;
constexpr float kWidestIndicator = 100;
constexpr double kBandScrollDuration = 0.4;
constexpr size_t kMostCachedHeaders = 6;

// Written out, since a rotation by a computed angle leaves pages a hair off their width.
constexpr Transform3D kTurnSideways{.m11 = 0, .m12 = -1, .m21 = 1, .m22 = 0};
// The inverse of kTurnSideways: a cell or divider with this turn, inside a band with the other,
// comes out unrotated on the screen.
constexpr Transform3D kTurnUpright{.m11 = 0, .m12 = 1, .m21 = -1, .m22 = 0};

} // namespace

void EditionTable::setDelegate(std::weak_ptr<Delegate> delegate)
{
    m_delegate = std::move(delegate);
    // Asked once and kept, because the layout and the page numbering both depend on it. The
    // delegate must still be alive here, as the locked pointer is used without a check.
    m_hasFrontPage = m_delegate.lock()->hasFrontPage();
    build();
}

void EditionTable::build()
{
    const float width = boundsWidth(this);
    m_transparentBackground = add<View>(bounds());
    m_transparentBackground->setBackgroundColor(Color::black());

    // With a front page the upper band takes the full height, and the lower band later slides over
    // its bottom part. Without one it stops at 468, where the lower band starts.
    const ViewPtr upperWrapper = add<View>(Rect{0, 0, width, m_hasFrontPage ? boundsHeight(this) : kLowerBandTop});
    m_sectionCoverScroll = addBand(*upperWrapper);
    m_sectionCoverScroll->setPagingEnabled(true);
    m_separatorView = upperWrapper->add<View>(Rect{0, kLowerBandTop - 1, width, 1});
    m_separatorView->setBackgroundColor(Color::gray(1, 0.1f));

    m_articleCoverScrollWrapper = add<View>(Rect{0, kLowerBandTop, width, kLowerBandHeight});
    m_articleCoverScrollWrapper->setClipsToBounds(true);
    m_articleCoverScroll = addBand(*m_articleCoverScrollWrapper);

    addDecorations();
    addEffects();
    // With a front page the lower band starts one full width to the right, out of sight, until
    // scrolling brings it in.
    placeArticleBand(m_hasFrontPage ? width : 0);

    // Connected last, so that a callback from either table finds both bands and the indicator
    // already made.
    for (const auto& band : {m_sectionCoverScroll, m_articleCoverScroll}) {
        band->setDataSource(weak(this));
        band->setDelegate(weak(this));
    }
}

std::shared_ptr<TableView> EditionTable::addBand(View& container)
{
    // Width and height are swapped because the quarter turn about the centre swaps them back: a
    // 1024 by 300 container gets a table 300 wide and 1024 high.
    auto band = container.add<TableView>(Rect{0, 0, boundsHeight(container), boundsWidth(container)});
    band->setTransform(kTurnSideways);
    band->setCenter(boundsCenter(container));
    band->setBackgroundColor(Color::clear());
    band->setShowsHorizontalScrollIndicator(false);
    band->setShowsVerticalScrollIndicator(false);
    band->setSeparatorStyle(TableSeparatorStyle::None);
    return band;
}

void EditionTable::addDecorations()
{
    m_shadow = add<ImageView>(Image::named("gfx_editionoverview_shadow"));
    m_shadow->setFrame({0, kLowerBandTop - kShadowHeight, kEditionSize.width, kShadowHeight});

    // They keep the status strip legible over a light picture.
    const auto left = make<ImageView>(Image::named("gfx_horizontal_toc_gradient_top_left.png"));
    const auto right = make<ImageView>(Image::named("gfx_horizontal_toc_gradient_top_right.png"));
    right->setAutoresizing(Flexible::LeftMargin);
    setFrameMaxX(right, boundsWidth(this));
    // Just beneath the lower band's wrapper is still above the upper band, which was added
    // earlier. The gradients thus darken the pages but not the article covers.
    insertSubviewBelow(left, m_articleCoverScrollWrapper.get());
    insertSubviewBelow(right, m_articleCoverScrollWrapper.get());
}

void EditionTable::setMenu(ViewPtr menu)
{
    m_menu = std::move(menu);
    insertSubviewBelow(m_menu, m_articleCoverScrollWrapper.get());
}

void EditionTable::setHeaderAlpha(float alpha)
{
    m_headerAlpha = alpha;
    for (const auto& [section, header] : m_headerViews)
        header->setAlpha(alpha);
}

void EditionTable::reloadData()
{
    m_sectionCoverScroll->reloadData();
    m_articleCoverScroll->reloadData();
    // The first reload selects page 0, after both tables have their rows to align to. Later
    // reloads keep the current page.
    if (!m_currentSectionIndex)
        setCurrentSectionIndex(0);

    // Articles that fill no more than two screens get no indicator.
    const float length = std::max(contentSizeHeight(m_articleCoverScroll), 1.f);
    // With articles 4096 long on a width of 1024, the share is 2048 / 4096 = 0.5 and the indicator
    // 50 wide. At 2048 or less the share is capped at 1 and the width is 0. The floor of 1 on the
    // length avoids dividing by zero.
    const float share = std::min(2 * boundsWidth(this) / length, 1.f);
    m_scrollIndicatorView->setIndicatorWidth(kWidestIndicator * (1 - share));
    updateArticleContentsInsets();
}

// Lets even the last section's divider reach the left edge.
void EditionTable::updateArticleContentsInsets()
{
    if (const auto last = hxs_indexOfLastSection(*m_articleCoverScroll)) {
        // A last section 300 long on a width of 1024 needs 1024 - 300 + 1 = 725 of extra room. A
        // section longer than the screen needs none, hence the floor of 0.
        const float missing = boundsWidth(this) - m_articleCoverScroll->rectForSection(*last).height + 1;
        m_articleCoverScroll->setContentInset({.bottom = std::max(missing, 0.f)});
    }
}

TableViewCellPtr EditionTable::dequeue(TableView& band, const QString& identifier, IndexPath path)
{
    TableViewCellPtr cell = band.dequeueCell(identifier);
    cell->setTransform(kTurnUpright);
    cell->setFrame({0, 0, boundsWidth(band), heightForRow(band, path)});
    return cell;
}

int EditionTable::articleCoverIndexOfCellForIndexPath(IndexPath path) const
{
    return hxs_totalNumberOfRowsBeforeRowAtIndexPath(*m_articleCoverScroll, path);
}

int EditionTable::numberOfSections(TableView& band)
{
    // The front page counts as a section of its own in the upper band, so five sections make six
    // pages there. If the delegate is gone, ask() returns 0.
    return ask(&Delegate::numberOfSections) + (isUpper(band) ? firstSectionPage() : 0);
}

int EditionTable::numberOfRows(TableView& band, int section)
{
    return isUpper(band) ? 1 : std::max(ask(&Delegate::numberOfRowsInSection, section), 0);
}

TableViewCellPtr EditionTable::cellForRow(TableView& band, IndexPath path)
{
    TableViewCellPtr cell;
    if (!isUpper(band))
        cell = ask(&Delegate::cellForArticleCover, path);
    else if (path.section < firstSectionPage())
        cell = ask(&Delegate::cellForFrontPage);
    else
        cell = ask(&Delegate::cellForSectionCover, path.section - firstSectionPage());
    // Assigns the turn instead of adding to it, so a cell that dequeue() has already turned stays
    // upright.
    if (cell)
        cell->setTransform(kTurnUpright);
    return cell;
}

float EditionTable::heightForRow(TableView& band, IndexPath path)
{
    return isUpper(band) ? boundsWidth(this) : ask(&Delegate::widthForArticleCover, path, kLowerBandHeight);
}

float EditionTable::heightForHeader(TableView& band, int section)
{
    return isUpper(band) ? 0 : ask(&Delegate::widthForArticleCoverSectionDivider, section);
}

ViewPtr EditionTable::viewForHeader(TableView& band, int section)
{
    ViewPtr header = isUpper(band) ? nullptr : ask(&Delegate::viewForArticleCoverSectionDivider, section);
    if (!header)
        return nullptr;
    header->setTransform(kTurnUpright);
    header->setAlpha(m_headerAlpha);
    if (m_headerViews.size() < kMostCachedHeaders)
        m_headerViews[section] = header;
    return header;
}

void EditionTable::willDisplayCell(TableView&, TableViewCell& cell, IndexPath)
{
    cell.setBackgroundColor(Color::clear());
}

void EditionTable::didEndDisplayingHeader(TableView&, View& header, int section)
{
    ask(&Delegate::didEndDisplayingHeaderView, header, section);
}

void EditionTable::didSelectRow(TableView& band, IndexPath path)
{
    if (!isUpper(band))
        return ask(&Delegate::userTappedToSeeArticle, path);

    m_teaseFrontPageTimer.stop();
    if (path.section < firstSectionPage())
        ask(&Delegate::userTappedFrontpage);
    else
        ask(&Delegate::userTappedToSeeSection, path.section - firstSectionPage());
}

void EditionTable::setCurrentSectionIndex(int index)
{
    // The new index is stored before anything moves, so a scroll callback that arrives with the
    // same index returns here and does not start the alignment again.
    if (std::exchange(m_currentSectionIndex, index) == index)
        return;
    updateSectionScrollToCurrentSectionIndex();
    updateArticleScrollToCurrentSectionIndex();
    // Page 0 beside a front page becomes -1, which is kFrontPage, and page 3 becomes section 2.
    ask(&Delegate::changedCurrentSection, index - firstSectionPage());
}

void EditionTable::updateSectionScrollToCurrentSectionIndex()
{
    TableView& band = *m_sectionCoverScroll;
    if (m_activeScrollView == &band)
        return;
    // A count and not a flag, since a second alignment can start before the first has finished;
    // the guard against passing pages holds until the last one ends.
    ++m_runningAlignments;
    hxs_setContentOffset(band, hxs_contentOffsetForMakingRowAlignTop(band, {m_currentSectionIndex.value_or(0), 0}),
        qelEaseOutCubic, kBandScrollDuration, guarded(this, [this](bool) { --m_runningAlignments; }));
}

void EditionTable::updateArticleScrollToCurrentSectionIndex()
{
    TableView& band = *m_articleCoverScroll;
    const int section = *m_currentSectionIndex - firstSectionPage();
    // Beside the front page, the band waits at its first section.
    const bool waitsAtStart = section == Delegate::kFrontPage && band.numberOfSections() > 1;
    // A negative section has no header to align to, so it passes only as the waiting case, where
    // it is raised to 0. That case also moves the band while it is the active one.
    if (!waitsAtStart && (section < 0 || m_activeScrollView == &band))
        return;
    hxs_setContentOffset(band, hxs_contentOffsetForMakingSectionHeaderAlignTop(band, std::max(section, 0)),
        qelEaseOutCubic, kBandScrollDuration);
}

void EditionTable::scrollViewDidScroll(ScrollView& band)
{
    m_isScrolling = true;
    if (const auto delegate = m_delegate.lock(); !delegate || delegate->transitionInProgress())
        return;

    if (isUpper(band)) {
        updateDragToClose();
        // While a finger is on the lower band, the upper one is merely following, and its position
        // must not choose the page.
        if (articleScrollIsTracking())
            return;
        // The lower band moves in step with the first page turn: at offset 0 it sits at x = 1024,
        // at 300 at 724, and from 1024 on it stays at 0.
        if (m_hasFrontPage)
            placeArticleBand(std::max(0.f, boundsWidth(this) - contentOffsetY(band)));
        updateCurrentSectionIndexAccordingToSectionScroll();
    } else {
        articleScrollDidScroll();
    }
    if (!sectionScrollIsTracking())
        ask(&Delegate::didScrollInScrollView, band);
}

void EditionTable::articleScrollDidScroll()
{
    TableView& band = *m_articleCoverScroll;
    setScrollIndicatorVisible(true);
    // Progress runs from 0 to 1 over the distance the band can travel: content 3072 long on a
    // width of 1024 leaves 2048, so an offset of 512 gives 0.25.
    if (const float range = contentSizeHeight(band) - boundsWidth(this); range > 0)
        m_scrollIndicatorView->setProgress(contentOffsetY(band) / range);
    // The pan back to the front page turns it off.
    if (contentOffsetY(band) > 0)
        band.setBounces(true);

    const auto section = hxs_indexOfVisibleSectionAtTop(band);
    if (section && m_activeScrollView == &band && !m_isScrollingToFront)
        setCurrentSectionIndex(*section + firstSectionPage());
}

void EditionTable::updateCurrentSectionIndexAccordingToSectionScroll()
{
    if (shouldCloseBasedOnOverScroll()) {
        // Stored directly, not through setCurrentSectionIndex(), so neither band is moved during
        // the pull. The exchange reports the state once, and easing back reports the page again
        // because its index differs.
        if (std::exchange(m_currentSectionIndex, Delegate::kAboutToClose) != Delegate::kAboutToClose)
            ask(&Delegate::changedCurrentSection, Delegate::kAboutToClose);
        return;
    }
    // On its way to the current page the band passes others. Making one of those current would turn it back.
    if (m_runningAlignments > 0 && !sectionScrollIsTracking())
        return;
    if (const auto page = hxs_indexOfVisibleSectionAtCenter(*m_sectionCoverScroll))
        setCurrentSectionIndex(*page);
}

void EditionTable::placeArticleBand(float x)
{
    for (const ViewPtr& view : {m_articleCoverScrollWrapper, m_shadow, m_separatorView})
        setFrameMinX(view, x);
}

void EditionTable::setActiveScrollView(ScrollView* band)
{
    m_activeScrollView = band;
    // Paging is off while the lower band leads, and returns when the upper band leads or neither
    // does.
    m_sectionCoverScroll->setPagingEnabled(!band || isUpper(*band));
}

void EditionTable::scrollViewWillBeginDragging(ScrollView& band)
{
    m_teaseFrontPageTimer.stop();
    hxs_cancelAnyOffsetAnimation(band);

    ScrollView& other = isUpper(band) ? *m_articleCoverScroll : *m_sectionCoverScroll;
    // Left to glide on, it would drift away from where it is led.
    if (other.isDecelerating())
        other.setContentOffset(other.contentOffset(), false);
    // One band is driven at a time. The upper band takes touches again when the drag ends, the
    // lower one when the movement has come to rest.
    other.setUserInteractionEnabled(false);

    // A band that is still under a finger keeps the lead, even if the other one begins a drag.
    if (!m_activeScrollView || !m_activeScrollView->isTracking())
        setActiveScrollView(&band);
}

void EditionTable::scrollViewDidEndDragging(ScrollView& band, bool willDecelerate)
{
    if (isUpper(band) && shouldCloseBasedOnOverScroll()) {
        ask(&Delegate::userWantsToClose);
        fadeOutBackground();
    } else if (!isUpper(band) && !m_isScrollingToFront) {
        // The lower band is still the active one here, so the upper band is free to be brought to
        // the page that the drag ended on.
        updateSectionScrollToCurrentSectionIndex();
    }
    m_sectionCoverScroll->setUserInteractionEnabled(true);
    m_isScrolling = false;

    // A band that is let go exactly at rest has no deceleration to end.
    if (!willDecelerate)
        scrollViewDidEndDecelerating(band);
}

void EditionTable::scrollViewDidEndDecelerating(ScrollView& band)
{
    m_isScrolling = false;
    m_isScrollingToFront = false;
    startTimerForHidingScrollIndicator();
    // The other band may have taken the lead in the meantime, and its claim must survive this one
    // coming to rest.
    if (m_activeScrollView == &band)
        setActiveScrollView(nullptr);
    m_articleCoverScroll->setUserInteractionEnabled(true);
}

} // namespace lumora
