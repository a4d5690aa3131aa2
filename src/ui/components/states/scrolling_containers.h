// Collection and table views whose cells are the content, with the loading and failed views floating over them.
#pragma once

#include "platform/ui/scrolling/collection_view.h"
#include "platform/ui/scrolling/table_view.h"
#include "ui/components/states/load_fail_and_content_view.h"

namespace lumora {

// Neither state view shows until a state is asked for.
template<typename Base>
class WithLoadAndFailedViews : public Base {
public:
    using Base::Base;

    const std::shared_ptr<QELLoadingView>& loadingView() const { return m_loadingView; }
    const std::shared_ptr<QELLoadingFailedView>& failView() const { return m_failView; }

    ContentState contentState() const { return m_contentState; }
    void setState(ContentState, bool animated = false);
    void showLoadingViewAnimated(bool animated) { setState(ContentState::Loading, animated); }
    void showFailViewAnimated(bool animated) { setState(ContentState::Failed, animated); }
    void showContentViewAnimated(bool animated) { setState(ContentState::Content, animated); }

    using Base::setContentOffset;
    void setContentOffset(Point) override;
    void setBackgroundColor(Color) override;

protected:
    void setup() override;

private:
    std::vector<ViewPtr> stateViews() const;

    std::shared_ptr<QELLoadingView> m_loadingView;
    std::shared_ptr<QELLoadingFailedView> m_failView;
    ContentState m_contentState = ContentState::Loading;
};

extern template class WithLoadAndFailedViews<CollectionView>;
extern template class WithLoadAndFailedViews<TableView>;
using QELCollectionViewWithLoadAndFailedViews = WithLoadAndFailedViews<CollectionView>;
using QELTableViewWithLoadAndFailedViews = WithLoadAndFailedViews<TableView>;

template<typename Base>
class WithReuseCallback : public Base {
public:
    using Base::Base;

    std::function<void(Base&)> onPrepareForReuse;

    void prepareForReuse() override
    {
        Base::prepareForReuse();
        // A copy, since the callback may replace itself.
        if (const auto callback = onPrepareForReuse)
            callback(*this);
    }
};

using QELCollectionViewCell = WithReuseCallback<CollectionViewCell>;
using QELTableViewCell = WithReuseCallback<TableViewCell>;

// Pads the content, so that the first item of a short last section can be scrolled to `topInset` below the top edge.
class QELCollectionViewFlowLayout final : public FlowLayout {
public:
    float topInset = 0;

    Size contentSize() override;
};

} // namespace lumora
