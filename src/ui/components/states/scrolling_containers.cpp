/*
 * Lays loading and failed views over a scrolling view, and pads a collection layout whose last
 * section is short. setState() changes only the order and alphas of the overlays, and leaves the
 * cells alone. As the overlays are subviews of what scrolls, setContentOffset() moves them along
 * by the vertical offset to keep them in place.
 */
#include "ui/components/states/scrolling_containers.h"

#include "platform/ui/view_animation.h"

#include <cmath>

namespace lumora {

template<typename Base>
void WithLoadAndFailedViews<Base>::setup()
{
    Base::setup();
    const Rect visible = Rect::ofSize(this->bounds().size());
    m_failView = this->template add<QELLoadingFailedView>(visible);
    m_loadingView = this->template add<QELLoadingView>(visible);
    for (const ViewPtr& view : stateViews()) {
        view->setAutoresizing(Flexible::Size);
        view->setAlpha(0);
    }
    setBackgroundColor(kStateContainerColor);
}

// None while the base class is setting itself up.
template<typename Base>
std::vector<ViewPtr> WithLoadAndFailedViews<Base>::stateViews() const
{
    // Testing one pointer is enough because setup() creates the loading view last: once it is
    // there, so is the failed view.
    return m_loadingView ? std::vector<ViewPtr>{m_loadingView, m_failView} : std::vector<ViewPtr>{};
}

template<typename Base>
void WithLoadAndFailedViews<Base>::setState(ContentState state, bool animated)
{
    // An unchanged state is not skipped: the member starts as Loading while both views are
    // transparent, so the first request for Loading still has work to do.
    m_contentState = state;
    if (state == ContentState::Loading)
        this->bringSubviewToFront(m_loadingView.get());
    else if (state == ContentState::Failed)
        this->bringSubviewToFront(m_failView.get());

    const auto setAlphas = [&] {
        m_loadingView->setAlpha(state == ContentState::Loading);
        m_failView->setAlpha(state == ContentState::Failed);
    };
    if (animated)
        animate({.duration = kStateFadeDuration, .allowsUserInteraction = true}, setAlphas);
    else
        setAlphas();
}

template<typename Base>
void WithLoadAndFailedViews<Base>::setContentOffset(Point offset)
{
    // The base class goes first, and the offset is then read back, so the overlays follow the
    // value it really took.
    Base::setContentOffset(offset);
    for (const ViewPtr& view : stateViews())
        view->setTransform(Transform3D::translation(0, this->contentOffset().y));
}

template<typename Base>
void WithLoadAndFailedViews<Base>::setBackgroundColor(Color color)
{
    Base::setBackgroundColor(color);
    for (const ViewPtr& view : stateViews())
        view->setBackgroundColor(color);
}

// The header declares these instantiations extern, so another base class needs a line here as
// well.
template class WithLoadAndFailedViews<CollectionView>;
template class WithLoadAndFailedViews<TableView>;

Size QELCollectionViewFlowLayout::contentSize()
{
    Size size = FlowLayout::contentSize();
    const int section = collectionView() ? collectionView()->numberOfSections() - 1 : -1;
    if (section < 0)
        return size;

    const auto first = attributesForItem({section, 0});
    const auto last = attributesForItem({section, collectionView()->numberOfItems(section) - 1});
    if (first && last) {
        // With a frame 600 high, a topInset of 64 and last items from 1000 to 1200, the span is
        // 200, 400 is missing and 336 is added. Content that ended at 1200 then ends at 1536, and
        // at the furthest offset, 936, the first item lies 64 below the top.
        const float span = std::trunc(last->frame.maxY() - first->frame.minY());
        const float missing = collectionView()->frame().height - span;
        if (missing > 0)
            size.height += std::max(0.f, missing - topInset);
    }
    return size;
}

} // namespace lumora
