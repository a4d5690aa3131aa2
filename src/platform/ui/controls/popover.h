// Shows a controller's view in a bubble that points at a rectangle. A touch outside it, or Escape, dismisses it.
// It stays alive while it is shown.
#pragma once

#include "platform/ui/view_controller.h"

namespace lumora {

// Up is a bubble below the rectangle. Any takes the side that has room.
enum class PopoverArrow { Up, Down, Any };

class Popover final : public Object {
public:
    explicit Popover(ViewControllerPtr content);
    ~Popover() override;

    // The popover that shows `view`, if any.
    static std::shared_ptr<Popover> containing(const View* view);

    const ViewControllerPtr& contentController() const;
    // The size of the content's view unless set.
    void setContentSize(Size);

    void presentFromRect(const Rect&, View& inView, PopoverArrow = PopoverArrow::Any, bool animated = true);
    void dismiss(bool animated = true);
    bool isVisible() const;
    // Sends when the reader dismisses it, not for dismiss().
    Signal<Unit> dismissedByUser() const;

private:
    struct Bubble;
    const std::unique_ptr<Bubble> m_bubble;
};

} // namespace lumora
