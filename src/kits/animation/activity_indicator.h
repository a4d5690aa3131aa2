// A small white spinner made of eight pictures, over an optional dark plate. It spins from the start.
#pragma once

#include "platform/ui/controls/image_view.h"

namespace lumora {

enum class TQActivityIndicatorStyle { WithBackground = 0, Plain = 1 };

class TQActivityIndicatorView final : public View {
public:
    explicit TQActivityIndicatorView(const Rect& frame = {0, 0, 37, 37});

    // Plain unless set.
    TQActivityIndicatorStyle style() const { return m_style; }
    void setStyle(TQActivityIndicatorStyle);
    // Changes nothing that can be seen.
    bool glow = false;

    void startAnimating();
    // For good: startAnimating() does not show it again.
    void stopAnimatingAndHide();

    const std::shared_ptr<ImageView>& spinnerGraphic() const { return m_spinnerGraphic; }
    const std::shared_ptr<ImageView>& background() const { return m_background; }

private:
    void setup() override;

    std::shared_ptr<ImageView> m_background;
    std::shared_ptr<ImageView> m_spinnerGraphic;
    TQActivityIndicatorStyle m_style = TQActivityIndicatorStyle::Plain;
};

} // namespace lumora
