// While the gallery is open or moving it lies above all of the host's views, and none of those may take its gestures.
#include "screens/gallery/gallery_view_controller.h"

namespace lumora {

void TQGalleryViewController::putGalleryToTopOfUIStack()
{
    if (std::exchange(m_onTopOfViewStack, true))
        return;
    m_parentView = weak(m_blackground->superview());
    View* topView = getTopViewAndDisableScrollingForViewsInbetween(*m_blackground);
    m_parentViewOffset = topView ? getOffsetFromView(*m_blackground, *topView) : Point{};
    m_stackFrame = m_stackFrame.offsetBy(m_parentViewOffset.x, m_parentViewOffset.y);
    if (topView)
        topView->addSubview(m_blackground);
}

void TQGalleryViewController::putGalleryBackIntoParentView()
{
    if (!std::exchange(m_onTopOfViewStack, false))
        return;
    for (const auto& ancestor : std::exchange(m_viewsWithScrollingDisabled, {})) {
        if (const auto scrollView = ancestor.lock())
            scrollView->setScrollEnabled(true);
    }
    if (const ViewPtr parentView = m_parentView.lock())
        parentView->addSubview(m_blackground);
    else
        m_blackground->removeFromSuperview();
    m_stackFrame = m_stackFrame.offsetBy(-m_parentViewOffset.x, -m_parentViewOffset.y);
}

// The top view is the window's first subview: the root controller's. Null when the view lies in no other.
View* TQGalleryViewController::getTopViewAndDisableScrollingForViewsInbetween(View& view)
{
    View* topmost = nullptr;
    for (View* ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        topmost = ancestor;
        if (auto* scrollView = dynamic_cast<ScrollView*>(ancestor); scrollView && scrollView->isScrollEnabled()) {
            scrollView->setScrollEnabled(false);
            m_viewsWithScrollingDisabled.push_back(weak(scrollView));
        }
    }
    if (!topmost)
        return nullptr;
    View* first = topmost->subviews().front().get();
    return first == &view ? topmost : first;
}

// Where the origin of the view's superview lies in the top view, given that the view is at the stack's frame.
Point TQGalleryViewController::getOffsetFromView(const View& view, const View& topView) const
{
    return view.convertPointTo({}, &topView) - m_stackFrame.origin();
}

} // namespace lumora
