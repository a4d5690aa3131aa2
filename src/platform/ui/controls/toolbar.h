// A bar with a light, nearly opaque background and a row of items.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

// A view at its own size, or a gap. Flexible gaps share the width that is left.
struct ToolbarItem {
    ViewPtr view = nullptr;
    float width = 0;
    bool isFlexible = false;

    static ToolbarItem flexibleSpace() { return {.isFlexible = true}; }
};

class Toolbar : public View {
public:
    static constexpr float kHeight = 44;

    explicit Toolbar(const Rect& frame = {});
    ~Toolbar() override;

    const std::vector<ToolbarItem>& items() const;
    void setItems(std::vector<ToolbarItem>);
    Color barTintColor() const;
    void setBarTintColor(Color);
    void setTranslucent(bool);

    Size sizeThatFits(Size available) const override { return {available.width, kHeight}; }
    void layoutSubviews() override;

protected:
    void setup() override;

private:
    struct Bar;
    const std::unique_ptr<Bar> m_bar;
};

} // namespace lumora
