// Picks a value by a thumb on a track. It sends ValueChanged as the reader moves it, never for setValue().
#pragma once

#include "platform/ui/controls/control.h"

namespace lumora {

class Slider : public Control {
public:
    explicit Slider(const Rect& frame = {});
    ~Slider() override;

    // From 0 to 1 unless set.
    float value() const;
    void setValue(float, bool animated = false);
    float minimumValue() const;
    void setMinimumValue(float);
    float maximumValue() const;
    void setMaximumValue(float);
    // Otherwise ValueChanged is sent only as the finger lifts.
    void setContinuous(bool);

    void setMinimumTrackTintColor(Color);
    void setMaximumTrackTintColor(Color);
    void setMinimumTrackImage(const Image&);
    void setMaximumTrackImage(const Image&);
    void setThumbImage(const Image&);

    Rect trackRect() const;
    Rect thumbRect() const;

    Size sizeThatFits(Size available) const override;
    void layoutSubviews() override;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override;

protected:
    void setup() override;
    bool beginTracking(const Touch&) override;
    bool continueTracking(const Touch&) override;
    void endTracking(const Touch&) override;

private:
    struct Track;
    const std::unique_ptr<Track> m_track;
};

} // namespace lumora
