/*
 * Runs a full screen's top bar, style, main focus and tutorial banner. The bar is made on demand,
 * so a title or a style can be set before anything else has loaded the view. A style change moves
 * the bar through placeTopBar() and then asks the root controller to bring the status strip into
 * line. A tutorial saves the style, slides its banner in and goes bare; closeTutorial() reverses
 * this, also when the base lostMainFocus() calls it.
 */
#include "ui/navigation/view_controller.h"

#include "core/services/favorites/favorite_service.h"
#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/reactive/operators.h"
#include "platform/ui/view_animation.h"
#include "ui/components/indicators/touch_indicator_view.h"
#include "ui/components/states/state_views.h"
#include "ui/components/tutorial/tutorial_view.h"
#include "ui/navigation/main_controller.h"

namespace lumora {

namespace {

Signal<Unit> firstFavoriteAdded()
{
    // Subscribers change views, hence the main queue. Each subscription reacts to one favourite at
    // most.
    return kFavoriteAddedNotification.signal() | take(1) | mapToUnit() | deliverOn(mainQueue());
}

void slideBanner(View& banner, float translation, AnimationCompletion completion = {})
{
    addSpring(*banner.layer(), "animation",
        {.property = layerTranslationYProperty(), .to = translation, .completion = std::move(completion)});
}

} // namespace

const std::shared_ptr<QELTopBarView>& QELViewController::topBar()
{
    if (m_topBar)
        return m_topBar;
    // The member is set before view() is called below. Loading the view runs viewDidLoad(), which
    // calls topBar() again and must find this bar instead of making a second one.
    m_topBar = make<QELTopBarView>(title());
    m_topBar->setAutoresizing(Flexible::Width | Flexible::BottomMargin);
    // Before the view loads, so that a screen can put an item of its own there as it does.
    if (isTablet())
        m_topBar->setRightItem(make<QELTopBarItemViewDate>());
    setFrameWidth(m_topBar, boundsWidth(view()));
    return m_topBar;
}

void QELViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setFrameWidth(topBar(), boundsWidth(view()));
    view()->addSubview(topBar());
}

void QELViewController::setTitle(const QString& title)
{
    // The base takes the title first, because topBar() may make the bar on the next line and reads
    // title() for it.
    ViewController::setTitle(title);
    topBar()->setCenterItem(make<QELTopBarItemViewMainTitle>(title));
}

void QELViewController::setStyle(ScreenStyle style, BarAnimation animation)
{
    // Loads the view before the old style is read. A viewDidLoad() that sets a style would
    // otherwise run later, from topBar(), and overwrite the one stored here.
    view();
    const bool wasVisible = isTopBarVisible();
    m_style = style;
    // Going from Standard (11) to BothBars (3) keeps bit 1, so the bar is left alone and just the
    // status strip is updated.
    if (wasVisible != isTopBarVisible()) {
        const auto placeNewState = [&] { placeTopBar(isTopBarVisible(), animation); };
        if (animation == BarAnimation::None) {
            placeNewState();
        } else {
            // Sets the starting point for this kind of animation. A bar that was hidden without
            // one sits hidden at y 0; to slide in, it must first be unhidden and above the edge.
            placeTopBar(wasVisible, animation);
            animate({.duration = 0.3, .allowsUserInteraction = true}, placeNewState);
        }
    }
    requestStatusBarUpdateWithAnimation(animation);
}

// Each animation has its own way of being out of sight.
void QELViewController::placeTopBar(bool visible, BarAnimation animation)
{
    const auto isAwayBy = [&](BarAnimation way) { return !visible && animation == way; };
    // All three properties are set on each call, so nothing remains of an earlier change made in
    // another way.
    topBar()->setAlpha(isAwayBy(BarAnimation::Fade) ? 0 : 1);
    // A bar 65 high goes to y -70, which leaves its lower edge 5 points above the screen.
    setFrameMinY(topBar(), isAwayBy(BarAnimation::Slide) ? -frameHeight(topBar()) - 5 : 0);
    topBar()->setHidden(isAwayBy(BarAnimation::None));
}

void QELViewController::toggleBetweenStyle(ScreenStyle first, ScreenStyle second, BarAnimation animation)
{
    view();
    setStyle(m_style == first ? second : first, animation);
}

void QELViewController::requestStatusBarUpdateWithAnimation(BarAnimation animation)
{
    QELMainController::getInstance().updateStatusBarVisibilityWithPreferredAnimation(animation);
}

Rect QELViewController::visibleTopBarRect()
{
    // A bar that has slid out ends at y -5, which becomes a height of 0. One that is faded or
    // hidden in place still gives its full rectangle.
    return {0, 0, std::max(0.f, frameMaxX(topBar())), std::max(0.f, frameMaxY(topBar()))};
}

Rect QELViewController::visibleRectWithoutTopBar()
{
    const float top = frameMaxY(topBar());
    return {0, top, boundsWidth(view()), boundsHeight(view()) - top};
}

void QELViewController::setHasMainFocus(bool hasFocus)
{
    if (hasFocus == hasMainFocus())
        return;
    // The flag changes before the hook runs, so hasMainFocus() already gives the new value inside
    // it.
    m_hasMainFocus.set(hasFocus);
    if (hasFocus)
        gainedMainFocus();
    else
        lostMainFocus();
}

void QELViewController::showFavoritingTutorial()
{
    // showTutorial() has this test too, but without it here a second call would still add another
    // subscription below.
    if (m_tutorialView)
        return;
    const QELTutorialStore store = QELTutorialHelper::storeForFavoritingTutorial();
    showTutorial(store);
    // Bound to the screen and not to m_tutorial, so a favourite added after the banner was closed
    // still marks the tutorial as completed.
    firstFavoriteAdded() | subscribe(lifetime(), [this, store] {
        if (m_tutorialView)
            m_tutorialView->updateWithModel(store.viewModelObjects.back());
        QELTutorialHelper::tutorialCompletedForKey(store.tutorialKey);
    });
}

void QELViewController::showTutorial(const QELTutorialStore& store)
{
    if (m_tutorialView)
        return;
    m_tutorialView = view()->add<QELTutorialView>();
    setFrameWidth(m_tutorialView, boundsWidth(view()));
    m_tutorialView->setAutoresizing(Flexible::Width);
    // Starts out of sight, one banner height up, for slideBanner() to bring down to 0.
    m_tutorialView->setTransform(Transform3D::translation(0, -frameHeight(m_tutorialView)));
    m_tutorialView->updateWithModel(store.viewModelObjects.front());
    m_tutorialView->closeButtonAction = guarded(this, [this, key = store.tutorialKey] {
        closeTutorial();
        QELTutorialHelper::tutorialCompletedForKey(key);
    });

    if (View* target = viewForTouchIndicator()) {
        const auto indicator = target->add<QELAnimatedTouchIndicatorView>(target->bounds());
        indicator->startAnimating();
        const Task remove = [indicator] { indicator->removeFromSuperview(); };
        // The indicator goes at the first favourite or when closeTutorial() resets m_tutorial,
        // whichever comes first.
        m_tutorial.add(remove);
        firstFavoriteAdded() | subscribe(m_tutorial, remove);
    }

    // Must come before setStyle() below, which replaces m_style.
    m_styleBeforeTutorial = m_style;
    slideBanner(*m_tutorialView, 0);
    setStyle(ScreenStyle::Bare, BarAnimation::Slide);
}

void QELViewController::closeTutorial()
{
    // Emptying the member first makes a second close do nothing, and lets a new tutorial start
    // while this banner is still sliding away.
    const auto banner = std::exchange(m_tutorialView, nullptr);
    if (!banner)
        return;
    m_tutorial.reset();
    slideBanner(*banner, -frameHeight(banner),
        guarded(banner.get(), [leaving = banner.get()](bool) { leaving->removeFromSuperview(); }));
    setStyle(m_styleBeforeTutorial, BarAnimation::Slide);
}

std::shared_ptr<QELTopBarView> QELChildViewController::topBar() const
{
    QELViewController* screen = parentQELViewController();
    return screen ? screen->topBar() : nullptr;
}

void QELDummyViewController::viewDidLoad()
{
    QELViewController::viewDidLoad();
    view()->setBackgroundColor(Color::gray(0.5f));
}

void QELLoadingSpinnerViewController::viewDidLoad()
{
    QELViewController::viewDidLoad();
    const auto loadingView = make<QELLoadingView>(view()->bounds());
    loadingView->setBackgroundColor(Color::white());
    loadingView->setAutoresizing(Flexible::Size);
    // Index 0 puts the spinner beneath the top bar that the base has already added.
    view()->insertSubview(loadingView, 0);
}

} // namespace lumora
