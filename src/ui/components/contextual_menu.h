// A radial menu: a long press fans its items out around the finger, and letting go over one of them chooses it.
#pragma once

#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/view.h"

namespace lumora {

class HXContextualMenu;
class LongPressGestureRecognizer;

class HXContextualMenuDataSource {
public:
    virtual ~HXContextualMenuDataSource() = default;
    // Asked at every long press. Without items the menu stays away.
    virtual int numberOfContextualMenuItems() = 0;
};

class HXContextualMenuDelegate {
public:
    virtual ~HXContextualMenuDelegate() = default;
    // An image view is highlighted while it is under the finger.
    virtual ViewPtr viewForMenuItemAtIndex(HXContextualMenu&, int index) = 0;
    // The menu may be replaced from here.
    virtual void didSelectItemAtIndex(HXContextualMenu&, int /* index */) {}
};

enum class HXContextualMenuActivateOption { LongPress = 0 };

// The menu is an empty subview of the view that it serves. What it shows lies in the window, above everything else.
class HXContextualMenu final : public View, public GestureRecognizerDelegate {
public:
    // Replaces the view's earlier menu.
    static std::shared_ptr<HXContextualMenu> addContextualMenuToView(View&, std::weak_ptr<HXContextualMenuDelegate>,
        std::weak_ptr<HXContextualMenuDataSource>,
        HXContextualMenuActivateOption = HXContextualMenuActivateOption::LongPress);
    static void removeContextualMenuFromView(View&);

    ~HXContextualMenu() override;

    void setDelegate(std::weak_ptr<HXContextualMenuDelegate> delegate) { m_delegate = std::move(delegate); }
    // The gap between the circle around the finger and the items.
    void setMenuItemDistancePadding(float padding) { m_itemDistancePadding = padding; }

    void willMoveToSuperview(View*) override;
    void willMoveToWindow(Window*) override;
    bool gestureShouldReceiveTouch(GestureRecognizer&, const Touch&) override;

protected:
    void setup() override;

private:
    class Fan;

    void pressChanged();
    void show();
    void cancelPressesUnderFinger();
    void choose();
    void dismiss();

    std::weak_ptr<HXContextualMenuDelegate> m_delegate;
    std::weak_ptr<HXContextualMenuDataSource> m_dataSource;
    float m_itemDistancePadding = 30;
    std::shared_ptr<LongPressGestureRecognizer> m_press;
    std::weak_ptr<View> m_touchedView;
    std::shared_ptr<Fan> m_fan;
};

} // namespace lumora
