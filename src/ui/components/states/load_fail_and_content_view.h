// Shows one of three things in the same place: the loading view, the failed view or the content.
#pragma once

#include "ui/components/states/state_views.h"

namespace lumora {

enum class ContentState { Loading = 0, Failed = 1, Content = 2 };

inline constexpr Color kStateContainerColor = Color::gray(0.933f);
inline constexpr double kStateFadeDuration = 0.3;

class QELLoadFailAndContentView : public View {
public:
    using View::View;
    // At the screen's size.
    explicit QELLoadFailAndContentView(ViewPtr contentView);

    const std::shared_ptr<QELLoadingView>& loadingView() const { return m_loadingView; }
    const std::shared_ptr<QELLoadingFailedView>& failView() const { return m_failView; }
    const ViewPtr& contentView() const { return m_contentView; }
    void setContentView(ViewPtr);

    // The last state that was asked for. `onDone` runs also when another request overtakes this one.
    ContentState contentState() const { return m_contentState; }
    void setState(ContentState, bool animated = false, Task onDone = {});
    void showLoadingViewAnimated(bool animated) { setState(ContentState::Loading, animated); }
    void showFailViewAnimated(bool animated) { setState(ContentState::Failed, animated); }
    void showContentViewAnimated(bool animated, Task onDone = {})
    {
        setState(ContentState::Content, animated, std::move(onDone));
    }

    // Where the two state views lie; the whole bounds when there is none.
    const std::optional<Rect>& visibleRect() const { return m_visibleRect; }
    void setVisibleRect(const std::optional<Rect>&);
    void positionLoadAndFailToBeVisibleInRect(const Rect& rect) { setVisibleRect(rect); }
    void updateLayoutOfSubviews();

    void setFrame(const Rect&) override;
    void setBounds(const Rect&) override;
    void setBackgroundColor(Color) override;

protected:
    void setup() override;

private:
    View* viewForState(ContentState) const;
    void hideInactiveViews();

    std::shared_ptr<QELLoadingView> m_loadingView;
    std::shared_ptr<QELLoadingFailedView> m_failView;
    ViewPtr m_contentView;
    ContentState m_contentState = ContentState::Loading;
    std::optional<Rect> m_visibleRect;
};

} // namespace lumora
