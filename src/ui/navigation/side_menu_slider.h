// Lays the side menu under the container of the screens, and uncovers it by sliding or dragging that container aside.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class Control;
class HXSAnimation;
class QELDirectionPanGestureRecognizer;
class QELViewController;

class SideMenuSlider final : public Object {
public:
    // Adds the menu's place and the container to `parent`.
    explicit SideMenuSlider(View& parent);

    View& container() const { return *m_container; }
    void setMenuView(ViewPtr);

    // Its top bar drags the container, and while the menu is open a tap on the rest of it closes the menu.
    void setTopScreen(const std::shared_ptr<QELViewController>&);

    bool isMenuVisible() const;
    void setMenuHidden(bool hidden, bool animated, double delay);

protected:
    void setup() override;

private:
    float menuWidth() const;
    void handlePan();
    void release(float velocity);
    void slideTo(float left, double duration, double delay);
    void moveTo(float left);
    void comeToRest();

    const ViewPtr m_menu;
    const ViewPtr m_separator;
    const ViewPtr m_shading;
    const ViewPtr m_container;
    const std::shared_ptr<Control> m_tapCatcher;
    const std::shared_ptr<QELDirectionPanGestureRecognizer> m_pan;
    std::weak_ptr<QELViewController> m_topScreen;
    std::shared_ptr<HXSAnimation> m_slide;
    float m_restingLeft = 0;
};

} // namespace lumora
