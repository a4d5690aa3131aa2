// Follows a drag, once it has gone far enough to be no tap.
#pragma once

#include "platform/ui/gesture_recognizer.h"

namespace lumora {

class PanGestureRecognizer : public GestureRecognizer {
public:
    PanGestureRecognizer();
    ~PanGestureRecognizer() override;

    // Since the finger came down or the translation was last set. Null stands for the screen.
    Point translationInView(const View*) const;
    void setTranslation(Point, const View*);
    // In points a second.
    Point velocityInView(const View*) const;

    void setMinimumNumberOfTouches(int);
    void setMaximumNumberOfTouches(int);

protected:
    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override;
    void touchesEnded(const Touches&) override;
    void reset() override;

private:
    struct Pan;
    const std::unique_ptr<Pan> m_pan;
};

} // namespace lumora
