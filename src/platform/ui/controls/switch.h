// An on-off switch of a fixed size. It sends ValueChanged when the reader flips it, never for setOn().
#pragma once

#include "platform/ui/controls/control.h"

namespace lumora {

class Switch : public Control {
public:
    static constexpr Size kSize = {51, 31};

    // Only the origin of the frame counts.
    explicit Switch(const Rect& frame = {});
    ~Switch() override;

    bool isOn() const;
    void setOn(bool on, bool animated = false);
    void setOnTintColor(Color);

    Size sizeThatFits(Size) const override { return kSize; }
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override;

protected:
    void setup() override;
    void controlStateDidChange() override;
    bool beginTracking(const Touch&) override;
    bool continueTracking(const Touch&) override;
    void endTracking(const Touch&) override;
    void cancelTracking() override;

private:
    struct Knob;
    const std::unique_ptr<Knob> m_knob;
};

} // namespace lumora
