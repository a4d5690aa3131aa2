/*
 * Stacks the loading and failed views over a content view and switches between them by alpha and
 * hidden flag. setState() first unhides the wanted view, then changes the alphas, at once or in an
 * animation, and hides the others only at the end, so that they can be seen fading out. The
 * content stays at alpha 1 at the back and is uncovered as the state views fade. The frames of the
 * state views are set apart from this, in updateLayoutOfSubviews().
 */
#include "ui/components/states/load_fail_and_content_view.h"

#include "platform/base/frame_clock.h"
#include "platform/ui/view_animation.h"
#include "ui/components/extensions/view_extensions.h"

namespace lumora {

// The content is only parked in the member here; setup() adds it to the view.
QELLoadFailAndContentView::QELLoadFailAndContentView(ViewPtr contentView)
    : View(boundsRotatedWithStatusBar())
    , m_contentView(std::move(contentView))
{
}

void QELLoadFailAndContentView::setup()
{
    View::setup();
    m_failView = add<QELLoadingFailedView>(bounds());
    m_loadingView = add<QELLoadingView>(bounds());
    m_failView->setAutoresizing(Flexible::Size);
    m_loadingView->setAutoresizing(Flexible::Size);
    // The override dereferences both state views, so they have to be added before this call.
    setBackgroundColor(kStateContainerColor);
    setState(ContentState::Loading);
    // Emptying the member first keeps setContentView() from treating the same view as an old one
    // to be removed.
    setContentView(std::exchange(m_contentView, nullptr));
}

void QELLoadFailAndContentView::setContentView(ViewPtr view)
{
    if (m_contentView)
        m_contentView->removeFromSuperview();
    m_contentView = std::move(view);
    if (!m_contentView)
        return;
    m_contentView->setFrame(bounds());
    // Index 0 puts the content beneath both state views, which must be able to cover it.
    insertSubview(m_contentView, 0);
    setNeedsLayout();
    if (m_contentState != ContentState::Content)
        m_contentView->setAlpha(1);
}

void QELLoadFailAndContentView::setState(ContentState state, bool animated, Task onDone)
{
    // Someone has waited for the content, or for word that it failed.
    if (std::exchange(m_contentState, state) != state && state != ContentState::Loading)
        bringNextFrameForward();
    // An earlier change may have hidden this view, and a fade would not show then. There is no
    // view for Content as long as no content is set.
    if (View* view = viewForState(state)) {
        view->setHidden(false);
    }
    if (m_contentView)
        m_contentView->setAlpha(1);

    const auto setAlphas = [&] {
        m_failView->setAlpha(state == ContentState::Failed);
        m_loadingView->setAlpha(state == ContentState::Loading);
    };
    // In an animated change this runs after setState() has returned, hence the weak reference and
    // the copies.
    const auto finish = [self = weak(this), state, onDone = std::move(onDone)](bool) {
        // If Failed is requested during a fade to Loading, the end of the first fade finds another
        // state and hides nothing. Otherwise it would cut off the loading view, which is still
        // fading out.
        if (const auto container = self.lock(); container && container->m_contentState == state)
            container->hideInactiveViews();
        if (onDone)
            onDone();
    };
    if (animated) {
        animate({.duration = kStateFadeDuration, .allowsUserInteraction = true}, setAlphas, finish);
    } else {
        setAlphas();
        // Without animation, onDone runs before setState() returns.
        finish(true);
    }
}

View* QELLoadFailAndContentView::viewForState(ContentState state) const
{
    if (state == ContentState::Content)
        return m_contentView.get();
    // The cast gives both branches a common pointer type.
    return state == ContentState::Failed ? static_cast<View*>(m_failView.get()) : m_loadingView.get();
}

void QELLoadFailAndContentView::hideInactiveViews()
{
    for (const ContentState state : {ContentState::Loading, ContentState::Failed, ContentState::Content}) {
        if (View* view = viewForState(state))
            view->setHidden(state != m_contentState);
    }
}

void QELLoadFailAndContentView::setVisibleRect(const std::optional<Rect>& rect)
{
    m_visibleRect = rect;
    setNeedsLayout();
}

void QELLoadFailAndContentView::updateLayoutOfSubviews()
{
    m_loadingView->setFrame(m_visibleRect.value_or(bounds()));
    m_failView->setFrame(m_visibleRect.value_or(bounds()));
}

// A change of size is left to the state views' autoresizing.
void QELLoadFailAndContentView::setFrame(const Rect& newFrame)
{
    // The size has to be compared before the base class takes over the new frame.
    const bool keepsSize = frame().size() == newFrame.size();
    View::setFrame(newFrame);
    if (keepsSize)
        updateLayoutOfSubviews();
}

void QELLoadFailAndContentView::setBounds(const Rect& newBounds)
{
    const bool keepsSize = bounds().size() == newBounds.size();
    View::setBounds(newBounds);
    if (keepsSize)
        updateLayoutOfSubviews();
}

void QELLoadFailAndContentView::setBackgroundColor(Color color)
{
    View::setBackgroundColor(color);
    m_loadingView->setBackgroundColor(color);
    m_failView->setBackgroundColor(color);
}

} // namespace lumora
