// The reader controller's title bar, with its back button. It starts hidden, just above its frame.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class TolvoMainToolbarDelegate {
public:
    virtual ~TolvoMainToolbarDelegate() = default;

    virtual void dismissButtonTapped() = 0;
};

class TolvoMainToolbar final : public View {
public:
    explicit TolvoMainToolbar(const Rect& frame, QString title = {});

    void setDelegate(std::weak_ptr<TolvoMainToolbarDelegate> delegate) { m_delegate = std::move(delegate); }

    void showToolbar() { slide(true); }
    void hideToolbar() { slide(false); }
    void doneButtonTapped();

protected:
    void setup() override;

private:
    void slide(bool isShown);

    const QString m_title;
    std::weak_ptr<TolvoMainToolbarDelegate> m_delegate;
    bool m_isShown = false;
};

} // namespace lumora
