// The edition table's gestures and effects.
#include "kits/animation/easing.h"
#include "kits/geometry/accessors.h"
#include "platform/reactive/operators.h"
#include "platform/ui/view_animation.h"
#include "screens/contents/edition/edition_cells.h"
#include "screens/contents/edition/edition_table_view.h"
#include "ui/components/indicators/arrows.h"
#include "ui/components/indicators/scroll_indicator_view.h"

#include <numbers>

namespace lumora {

using EditionTable = QELIssueHorizontalTableView;

namespace {

constexpr float kFullPull = 200;
// The progress reached at 0.8 of the full pull, that is at 0.8 * 200 = 160 points.
constexpr float kArrowProgressThatCloses = 0.5f;
constexpr Size kArrowSize{30, 80};
constexpr float kArrowThickness = 4;
constexpr float kBackdropAlphaAtRest = 0.8f;
constexpr float kBackdropAlphaAtFullPull = 0.4f;
constexpr double kBackdropFadeDuration = 0.1;

constexpr float kPanThatReturns = 70;

constexpr double kTeaseDelay = 8;
constexpr double kTeaseDuration = 1;
// The bands run sideways on the screen, so their y is a horizontal distance here.
constexpr Point kTeaseOffset{0, 100};

constexpr float kIndicatorHidingGap = 5;
constexpr double kIndicatorSlideDuration = 0.3;
constexpr double kIndicatorHideDelay = 0.7;

// The arrow forms quickly, lingers, and then snaps into a cross at 0.8 of the full pull.
float arrowProgressForPull(float pull)
{
    // Maps the stretch from start to end of the pull onto the progress between from and to. Each
    // piece begins where the one before ends, in both pairs, so the arrow does not jump.
    struct Piece {
        float start, end, from, to;
        double (*ease)(double);
    };
    constexpr auto linear = [](double t) { return t; };
    static constexpr Piece pieces[] = {
        {0, 0.1f, 0, 0.1f, linear},
        {0.1f, 0.4f, 0.1f, 0.25f, HXSTimingEaseOutCubic},
        {0.4f, 0.7f, 0.25f, 0.35f, linear},
        {0.7f, 0.8f, 0.35f, 0.5f, HXSTimingEaseInCubic},
        {0.8f, 1, 0.5f, 1, HXSTimingEaseOutBack},
    };
    for (const Piece& piece : pieces) {
        // The first piece whose end lies beyond the pull applies. A pull of 0.25 falls in the
        // second, halfway between 0.1 and 0.4; the cubic ease turns 0.5 into 0.875, and the
        // progress is 0.1 + 0.15 * 0.875 = 0.23.
        if (pull < piece.end)
            return HXSInterpolate(
                piece.from, piece.to, float(piece.ease(HXSRemapToZeroOne(pull, piece.start, piece.end))));
    }
    // A full pull of 1 gets here, since the ends are exclusive.
    return 1;
}

} // namespace

void EditionTable::addEffects()
{
    m_transparentBackground->setAlpha(kBackdropAlphaAtRest);

    m_scrollIndicatorView = QELScrollIndicatorView::scrollIndicatorViewWithWidth(boundsWidth(this));
    m_scrollIndicatorView->setUserInteractionEnabled(false);
    // Parked 5 points below the bottom edge until setScrollIndicatorVisible slides it in.
    setFrameMinY(m_scrollIndicatorView, boundsHeight(this) + kIndicatorHidingGap);
    addSubview(m_scrollIndicatorView);

    // Without a front page there is no arrow, no pan and no tease. The arrow stays null, which the
    // methods below check for.
    if (!m_hasFrontPage)
        return;
    m_dragToCloseArrow = add<QELMorphingArrow>(Rect::ofSize(kArrowSize), kArrowThickness);
    // Centred at -15 with a width of 30, it ends exactly at the left edge, out of sight.
    m_dragToCloseArrow->setCenter({-kArrowSize.width / 2, boundsHeightHalf(this)});
    m_dragToCloseArrow->setAlpha(0.5f);
    m_dragToCloseArrow->setTransform(Transform3D::rotation(std::numbers::pi_v<float>));

    const auto pan = make<PanGestureRecognizer>();
    pan->setDelegate(weak(this));
    // The recognizer is captured by reference, because a shared pointer in its own action would
    // make it keep itself alive.
    pan->addAction(lifetime(), [this, &pan = *pan] { handlePan(pan); });
    m_articleCoverScrollWrapper->addGestureRecognizer(pan);

    if (shouldTeaseFrontPage)
        m_teaseFrontPageTimer.start(kTeaseDelay, [this] { teaseFrontPage(); });
}

// Pulled past its start, the upper band shows the arrow that closes; pushed past the end of a band that its content
// does not outlast, it only moves the menu along. Either way the backdrop lets more of the screen beneath through.
void EditionTable::updateDragToClose()
{
    const TableView& band = *m_sectionCoverScroll;
    const float offset = contentOffsetY(band);
    // Width and length are measured along the band, so they come from heights.
    const float width = boundsHeight(band);
    const float length = contentSizeHeight(band);
    // A band exactly as long as its content has no room to scroll: moved either way, it is pulled.
    const float room = length - width;
    // With a width of 1000 and a length of 3000 the room is 2000: an offset of -50 is a pull, 50
    // is plain scrolling. With a length of 600 the room is -400, and an offset of 50 counts.
    const bool isPulled = room != 0 ? offset / room < 0 : offset != 0;
    if (!isPulled) {
        if (m_menu)
            setFrameMinX(m_menu, 0);
        if (m_dragToCloseArrow) {
            m_dragToCloseArrow->setProgress(0);
            setFrameMinX(m_dragToCloseArrow, -frameWidth(m_dragToCloseArrow));
        }
        return;
    }

    const float pastEnd = offset + width - length;
    const float pull = pastEnd > 0 ? pastEnd : std::abs(offset);
    // A pull of 50 is a share of 50 / 200 = 0.25. Beyond 200 points the share stays at 1.
    const float share = std::min(pull, kFullPull) / kFullPull;
    if (m_menu)
        setFrameMinX(m_menu, pastEnd > 0 ? -pastEnd : -offset);
    if (pastEnd <= 0 && m_dragToCloseArrow) {
        // The arrow's right edge keeps 15 points, half its width, behind the band's edge: at a
        // pull of 50 it spans 5 to 35.
        setFrameMaxX(m_dragToCloseArrow, pull - frameWidthHalf(m_dragToCloseArrow));
        m_dragToCloseArrow->setProgress(arrowProgressForPull(share));
    }
    // During the closing fade the alpha belongs to fadeOutBackground. Otherwise a share of 0.25
    // gives 0.8 - 0.4 * 0.25 = 0.7.
    if (!m_isAnimatingOut)
        m_transparentBackground->setAlpha(HXSInterpolate(kBackdropAlphaAtRest, kBackdropAlphaAtFullPull, share));
}

bool EditionTable::shouldCloseBasedOnOverScroll() const
{
    // The comparison is strict, so the pull has to go beyond 160 points. Without a front page
    // there is no arrow and this is false.
    return m_dragToCloseArrow && m_dragToCloseArrow->progress() > kArrowProgressThatCloses;
}

void EditionTable::fadeOutBackground()
{
    // Set before the fade starts, so that a band still moving does not set the alpha back.
    m_isAnimatingOut = true;
    animate(kBackdropFadeDuration, [this] { m_transparentBackground->setAlpha(0); });
}

bool EditionTable::gestureShouldReceiveTouch(GestureRecognizer&, const Touch&)
{
    // The pan may start only when the lower band is less than a point from its start and the upper
    // one is not being dragged. Otherwise the touch is left to the bands.
    return contentOffsetY(m_articleCoverScroll) < 1 && !sectionScrollIsTracking();
}

// At its start, the lower band can be dragged to the right as a whole, and takes the upper one back with it.
void EditionTable::handlePan(PanGestureRecognizer& pan)
{
    if (pan.state() == GestureState::Ended || pan.state() == GestureState::Cancelled)
        return endPan();

    // The translation is set back to zero after each step, so it holds only the latest movement: a
    // band at 30 that is dragged 12 further goes to 42.
    const float x = frameMinX(m_articleCoverScrollWrapper) + pan.translationInView(this).x;
    const bool startsLeftwards = pan.state() == GestureState::Began && pan.velocityInView(this).x < 0;
    if (startsLeftwards || x < 0) {
        // Back at 0 first: should the switching below report a cancelled pan, endPan finds the
        // band there and does not go to the front page.
        placeArticleBand(0);
        // Switching off and on ends the drag under way but leaves the recognizer ready for the
        // next one.
        pan.setEnabled(false);
        pan.setEnabled(true);
        return;
    }

    m_articleCoverScroll->setBounces(false);
    placeArticleBand(x);
    // At x = 0 the upper band is one table width along, and each point of the drag takes it one
    // point back. With a width of 1000, an x of 300 gives 700.
    setContentOffsetY(m_sectionCoverScroll, boundsWidth(this) - x);
    pan.setTranslation({}, this);
}

void EditionTable::endPan()
{
    // Up to and including 70 points the band returns to its place; anything further goes on to the
    // front page.
    if (frameMinX(m_articleCoverScrollWrapper) <= kPanThatReturns) {
        placeArticleBand(0);
        return updateSectionScrollToCurrentSectionIndex();
    }
    // Keeps a touch on the lower band from disturbing the way to the front.
    m_articleCoverScroll->setUserInteractionEnabled(false);
    m_isScrollingToFront = true;
    // Current at once, or the first half of the way would count as the first section again.
    m_currentSectionIndex = 0;
    updateSectionScrollToCurrentSectionIndex();
    ask(&Delegate::changedCurrentSection, Delegate::kFrontPage);
}

void EditionTable::teaseFrontPage()
{
    m_sectionCoverScroll->setContentOffset(kTeaseOffset, true);
    // The way back starts a second after the way out and uses the same timer, which has just
    // fired.
    m_teaseFrontPageTimer.start(kTeaseDuration, [this] { m_sectionCoverScroll->setContentOffset({}, true); });
}

void EditionTable::setScrollIndicatorVisible(bool visible)
{
    // The old value is swapped out and compared, so a repeated call does not start the slide
    // again.
    if (std::exchange(m_scrollIndicatorVisible, visible) == visible)
        return;
    // With a height of 700 and an indicator 40 high, y is 660 when shown and 705 when hidden.
    const float y = boundsHeight(this) + (visible ? -frameHeight(m_scrollIndicatorView) : kIndicatorHidingGap);
    animate(kIndicatorSlideDuration, [&] { setFrameMinY(m_scrollIndicatorView, y); });
}

void EditionTable::startTimerForHidingScrollIndicator()
{
    m_removeScrollIndicatorTimer.start(kIndicatorHideDelay, [this] { setScrollIndicatorVisible(false); });
}

// Completes when the front page's picture is there and fails with the download's error. It carries
// no values. The cell is looked up on subscribing, not when the signal is made.
Signal<Unit> EditionTable::coverImageIsLoadedSignal()
{
    return Signal<Unit>::defer(guarded(this, [this] {
        const auto cell = std::dynamic_pointer_cast<QELTOCFrontPageCell>(m_sectionCoverScroll->cellForRow({0, 0}));
        // If row 0 has no front page cell at present, or the cell has no picture to load, there is
        // nothing to wait for and the signal completes at once.
        if (!cell || !cell->qelImageView()->sourceImage())
            return Signal<Unit>::empty();

        const QELImageView& cover = *cell->qelImageView();
        const auto failure = [](const std::optional<Error>& error) { return Signal<Unit>::fail(*error); };
        // Whichever comes first, picture or error, settles it. The image itself is dropped, as
        // only the end matters to the subscriber.
        return merge(cover.downloadedImage.signal() | skipNull() | mapToUnit(),
                   cover.downloadError.signal() | skipNull() | flatMap(failure))
            | take(1) | ignoreValues();
    }));
}

} // namespace lumora
