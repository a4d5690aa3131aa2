/*
 * Fades a spinner and a reload button in and out by driving three alphas, the view's own and one
 * for each child, from a single three-state animation. setup() builds the children first and
 * makeAnimation() then creates the driver, which the three-argument setShowError() sends to a
 * state. The hidden flags of the children are a separate switch, worked by the one-argument
 * setShowError(). A child can be seen only while its alpha, its flag and the view's alpha all
 * allow it.
 */
#include "ui/components/states/load_and_error_view.h"

#include "kits/geometry/accessors.h"
#include "platform/base/assert.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/spinner.h"
#include "ui/components/state_animations.h"

namespace lumora {

namespace {

// The values serve as the state numbers of QELAnimationThreeState, so their order must match the
// three blocks in makeAnimation().
enum Showing { Nothing, Loading, Failure };

// Each change has two halves. Alphas beyond 0 and 1 act as those.
float firstHalf(float progress) { return std::min(1.f, 2 * progress); }
// Stays at 0 until the middle: at progress 0.25 the halves stand at 0.5 and 0, at 0.75 they stand
// at 1 and 0.5.
float secondHalf(float progress) { return std::max(0.f, 2 * progress - 1); }

} // namespace

QELLoadAndErrorView::QELLoadAndErrorView(Task callback, Look look)
    : m_refreshCallback(std::move(callback))
    , m_look(look)
{
    LUMORA_ASSERT(m_refreshCallback, "Callback must be set in order to appoint any target to button");
}

void QELLoadAndErrorView::setup()
{
    View::setup();
    const bool isDark = m_look == Look::Dark;
    m_reloadButton = add<Button>(Rect{0, 0, 60, 60}, ButtonType::System);
    m_reloadButton->setImage(Image::named("gfx_reload_simple.png").asTemplate());
    m_reloadButton->onTap(lifetime(), m_refreshCallback);
    setTintColor(Color::gray(isDark ? 0.9f : 0.2f));
    setBackgroundColor(Color::gray(isDark ? 0.1f : 0.95f));
    m_activityIndicator = add<Spinner>(isDark ? SpinnerStyle::White : SpinnerStyle::Gray);
    m_activityIndicator->startAnimating();

    // All three alphas at 0 match state 0, in which the driver starts, so the first edge begins
    // without a jump.
    setAlphaForErrorContentOnly(0);
    setAlphaForRegularContentOnly(0);
    setAlpha(0);
    makeAnimation();
}

void QELLoadAndErrorView::makeAnimation()
{
    // The blocks rely on fixed alphas for view, spinner and button at rest: 0, 0, 0 in state 0,
    // then 1, 1, 0 and 1, 0, 1. Each block moves just two of them and takes the third as already
    // right. They can ignore the direction, because a backward run only lets the progress fall:
    // from 0 to 2 the view appears first and the button after it.
    m_errorToggleAnimation = make<QELAnimationThreeState>(guarded(this,
                                                              [this](float progress, bool) {
                                                                  setAlpha(firstHalf(progress));
                                                                  setAlphaForRegularContentOnly(secondHalf(progress));
                                                              }),
        guarded(this,
            [this](float progress, bool) {
                setAlphaForRegularContentOnly(1 - firstHalf(progress));
                setAlphaForErrorContentOnly(secondHalf(progress));
            }),
        guarded(this, [this](float progress, bool) {
            setAlpha(1 - secondHalf(progress));
            setAlphaForErrorContentOnly(1 - firstHalf(progress));
        }));
}

void QELLoadAndErrorView::setShowError(bool error, bool hideView, bool animate)
{
    // Records the request even if hideView sends the animation to Nothing, so isShowingError() can
    // be true while nothing is visible.
    m_showingError = error;
    const Showing showing = hideView ? Nothing : error ? Failure : Loading;
    if (animate)
        m_errorToggleAnimation->setState(showing);
    else
        m_errorToggleAnimation->forceStateWithoutAnimation(showing);
}

void QELLoadAndErrorView::setShowError(bool showError)
{
    if (std::exchange(m_showError, showError) == showError)
        return;
    m_reloadButton->setHidden(!showError);
    m_activityIndicator->setHidden(showError);
}

void QELLoadAndErrorView::setAlphaForRegularContentOnly(float alpha) { m_activityIndicator->setAlpha(alpha); }

void QELLoadAndErrorView::setAlphaForErrorContentOnly(float alpha) { m_reloadButton->setAlpha(alpha); }

void QELLoadAndErrorView::setBackgroundColor(Color color)
{
    View::setBackgroundColor(color);
    for (const ViewPtr& subview : subviews())
        subview->setBackgroundColor(color);
}

void QELLoadAndErrorView::layoutSubviews()
{
    // Both children share the centre, since at rest at most one of them has an alpha above 0.
    for (const ViewPtr& subview : subviews())
        subview->setCenter(boundsCenter(this));
}

} // namespace lumora
